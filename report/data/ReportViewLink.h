#pragma once
#include "core/base/Types.h"

#include <memory>

class CDrawText;
class ITextBoxEditor;

// What text boxes need of the report view: their editor windows are its children, and their
// rectangles are converted between report units and the view's client pixels with its scales
// and scroll position. The view publishes itself from its construction to its destruction.
class IReportViewLink {
public:
    virtual ~IReportViewLink() = default;
    // A hidden editor window for the box (multi-line rich text, child style, control id 0);
    // null when none can be made (the box then keeps its text in memory).
    virtual std::unique_ptr<ITextBoxEditor> CreateTextBoxEditor(CDrawText* owner) = 0;
    // Report units <-> client pixels; scrolled false converts as if the view were not scrolled.
    virtual CRect ReportToClient(const CRect& r, bool scrolled) const = 0;
    virtual CRect ClientToReport(const CRect& r, bool scrolled) const = 0;
};

// The published view, or null.
IReportViewLink* GetReportViewLink();
// Returns the previous one.
IReportViewLink* SetReportViewLink(IReportViewLink* view);
