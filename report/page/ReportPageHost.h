#pragma once
#include "core/base/Types.h"

class CDC;
class CDraw_Objct;

// Repaint hints of the report view.
constexpr int REPORT_HINT_ALL = 0;
constexpr int REPORT_HINT_REPAINT = 2;  // page setup, text-box font: everything
constexpr int REPORT_HINT_OBJECT = 3;   // an object changed, appeared or disappeared
constexpr int REPORT_HINT_FRAME = 4;    // an object's selection or activation changed
constexpr int REPORT_HINT_MARKER = 5;   // the insertion marker moved

// What the report page asks of its window and of the printer. The report view implements it;
// this base is the page without a window: nothing is repainted, there is no printer, the
// margins come from the preferences, and text is measured with a recording context at 96
// pixels per inch.
class CReportPageHost {
public:
    virtual ~CReportPageHost() = default;

    // Repaints the object's area (hint 3), its frame (4), the insertion marker (5, no object)
    // or everything (0 and 2, no object).
    virtual void Invalidate(int /*hint*/, const CDraw_Objct* /*obj*/) {}
    // The report extent changed: the scroll bars follow.
    virtual void UpdateScrollSizes() {}
    // Scrolls to the top-left.
    virtual void ResetScroll() {}
    // The current printer's physical sheet width and height in report units (device metrics 7
    // and 8); false when there is no printer.
    virtual bool GetPrinterSheet(int& /*width*/, int& /*height*/) { return false; }
    // Page margins left, top, right, bottom in report units.
    virtual void GetPageMargins(int margins[4]);
    // A context in MM_HIENGLISH that measures text as a client context of the view does;
    // null: the page's own recording context.
    virtual CDC* GetMeasuringDC() { return nullptr; }
};
