#pragma once
#include "core/base/Types.h"
#include "core/records/FontRecords.h"

#include <functional>
#include <vector>

class CReportPage;
class wxWindow;

// What the report view asks of the program around it: the preference fonts and their font
// dialogs, the report's colour dialogs, the measurement system and the page margins kept by
// the application, and the page being printed. The program implements it; the report view
// works without one (tests, no application), falling back to its own defaults.
class IReportViewHost {
public:
    virtual ~IReportViewHost() = default;

    // Preference font i (PREFFONT_*).
    virtual void GetPrefFont(int i, CHARFORMAT* out) const = 0;
    // The figure and text-box font dialogs, starting from cf; they apply what was chosen.
    virtual bool ChooseFigureFont(CHARFORMAT* cf) = 0;
    virtual bool ChooseTextboxFont(CHARFORMAT* cf) = 0;
    // Figure Colors for the report's selection: apply is called for Apply; on OK the chosen
    // table is in colours and true is returned.
    virtual bool ChooseFigureColors(CReportPage& page, wxWindow* parent,
                                    const std::function<void(const std::vector<COLORREF>&)>& apply,
                                    std::vector<COLORREF>& colours) = 0;
    // Text box colours: on OK colours holds the text colour and the background.
    virtual bool ChooseTextBoxColors(CReportPage& page, wxWindow* parent,
                                     std::vector<COLORREF>& colours) = 0;
    // Millimetres rather than inches.
    virtual bool IsMetric() const = 0;
    // Margins left, top, right, bottom in twips; raw gives them as stored, otherwise as
    // printed (see the application's page margins). False, out untouched, when no
    // application keeps margins.
    virtual bool GetPageMargins(int out[4], bool raw) const = 0;
    virtual void SetPageMargins(const int in[4]) = 0;
    // The page being printed, printer logical coordinates.
    virtual void SetPrintArea(const CRect& area) = 0;
};
