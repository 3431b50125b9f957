// Generate Report and the placement of new report objects (members of CReportPage).
#include "report/page/ReportPage.h"

#include "core/document/ComboFillers.h"
#include "core/drawing/DC.h"
#include "core/drawing/FontConversion.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawFig3D.h"
#include "report/data/DrawPageBrk.h"
#include "report/data/DrawText.h"
#include "report/data/CustomizeReportRules.h"
#include "report/data/ReportDefaults.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::uint32_t Pref(int i) { return ReportPreferences().GetPrefValue(i); }

// Upper case in Windows-1252 (letters with accents included; µ and ß have none).
void ToUpper1252(std::string& s) {
    for (char& ch : s) {
        // Made unsigned because plain char may be signed, and the accented letters would then be
        // negative and fail the range tests. For example, 0xE9 becomes 0xC9, while the division
        // sign 0xF7 is left alone.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c = static_cast<unsigned char>(c - 32);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            c = static_cast<unsigned char>(c - 16);
        else if (c == 0xFF)
            c = 0x9F;
        ch = static_cast<char>(c);
    }
}

// An all-zero rectangle counts as empty, which is how the placement functions report that they
// have no place.
bool IsEmpty(const CRect& r) { return r.right == r.left || r.top == r.bottom; }

}  // namespace

int CReportPage::LowestEdge() const {
    // Starts at the report top, so an empty report gives 0. Both edges are compared because a
    // rectangle may be stored upside down, and page breaks are ignored so that they do not push
    // new objects down.
    int y = 0;
    for (const auto& o : m_doc.GetDrawObjects())
        if (!o->IsPageBreak())
            y = std::min({y, o->m_rect.top, o->m_rect.bottom});
    return y;
}

void CReportPage::OnGenerateReport() {
    m_pHost->ResetScroll();
    SetActiveObject(nullptr);
    const std::uint32_t options = Pref(PREF_REPORT_OPTIONS);
    const bool deletePrevious = (options & REPORT_OPT_DELETE_PREVIOUS) != 0;
    SelectAllObjects(deletePrevious);
    CDraw_Objct* active = nullptr;
    // The record is begun before the old objects are deleted, but installed only at the end, once
    // the generated objects are known.
    std::unique_ptr<CReportUndo> record = BeginUndo(UNDO_REPORT, &active);
    if (deletePrevious)
        DeleteAllReportObjects();

    std::vector<CDraw_Objct*> generated;
    // This member points to a local vector, so it has to be reset to null before the function
    // returns.
    m_pGenerated = &generated;
    if (options & REPORT_OPT_TITLE) {
        std::string caption;
        m_doc.Caption(caption, false);
        if (CDrawText* t = AddTextObject(caption, REPORT_TEXT_TITLE, nullptr))
            generated.push_back(t);
    }
    std::string description;
    // The time unit is clamped to 0..5 so that an out-of-range value still yields a name.
    const std::string unit = TimeUnitName(std::clamp(m_doc.GetTimeUnit(), 0, 5));
    if (options & REPORT_OPT_ATOM)
        m_doc.DescribeAtom(-1, description);
    if (options & REPORT_OPT_INTERVALS)
        m_doc.DescribeIntervals(-1, 2, description, unit);
    if (options & REPORT_OPT_INITIAL_STATE)
        m_doc.DescribeInitialState(description, unit);
    if (CDrawText* t = AddTextObject(description, REPORT_TEXT_DESCRIPTION, nullptr))
        generated.push_back(t);
    // Figures are taken by index up to the first missing one, at most 100 of them.
    for (int i = 0; i < 100; ++i) {
        CFigure* figure = m_doc.GetFigure(i);
        if (!figure)
            break;
        CRect slot;
        // The caption is the figure window's title (with a 3D figure's component).
        const std::string title = figure->GetWindowText();
        // The caption comes first because placing it also decides where the figure goes. A filled
        // slot is the place reserved beside the caption; an empty one makes AddFigureObject find a
        // place of its own.
        if (CDrawText* t = AddTextObject(title, REPORT_TEXT_CAPTION, &slot))
            generated.push_back(t);
        if (CDraw_Objct* f = AddFigureObject(figure, &slot))
            generated.push_back(f);
    }
    m_pGenerated = nullptr;
    if (record) {
        record->SetNewObjects(generated);
        SetUndoRecord(std::move(record));
    }
}

CDrawText* CReportPage::AddTextObject(std::string text, int kind, CRect* slot) {
    // Boxes without text go before the new place is worked out, since LowestEdge would otherwise
    // count them.
    DropEmptyTextBoxes();
    CHARFORMAT cf;
    TextBoxPrefFont(cf);
    int place;
    if (kind & REPORT_TEXT_TITLE) {
        // An effect bit counts only if its mask bit is set too, so both fields are changed.
        cf.dwMask |= CFM_BOLD | CFM_UNDERLINE;
        cf.dwEffects |= CFE_BOLD | CFE_UNDERLINE;
        // Done before placement, because the capitals are what gets measured and they usually run
        // wider.
        ToUpper1252(text);
        place = REPORT_TEXT_TITLE;
    } else if (kind & REPORT_TEXT_CAPTION) {
        place = REPORT_TEXT_CAPTION;
    } else if (kind & REPORT_TEXT_DESCRIPTION) {
        place = REPORT_TEXT_DESCRIPTION;
    } else {
        place = REPORT_TEXT_INSERTED;
    }
    // This call also appends a line break to a non-empty text, so the text set below is exactly
    // the one that was measured.
    const CRect r = PlaceNewObject(place, slot, &text, &cf);
    if (IsEmpty(r))
        return nullptr;
    auto box = std::make_unique<CDrawText>(r);
    CDrawText* raw = box.get();
    m_doc.AddDrawObject(std::move(box), false);
    raw->SetCharFormat(cf);
    raw->SetText(text);
    raw->Show(true);
    raw->Select(true);
    m_pHost->Invalidate(REPORT_HINT_OBJECT, raw);
    return raw;
}

CRect CReportPage::PlaceNewObject(int kind, CRect* slot, std::string* text, const CHARFORMAT* cf) {
    constexpr int kTextKinds = REPORT_TEXT_TITLE | REPORT_TEXT_DESCRIPTION | REPORT_TEXT_CAPTION;
    if ((kind & kTextKinds) && !text)
        return CRect{};
    const int W = PlacementWidth();
    // Taken before anything is placed; every automatic position below is an offset downwards from
    // this edge.
    const int ymin = LowestEdge();
    CRect r{};
    if (kind & (kTextKinds | REPORT_TEXT_INSERTED)) {
        CHARFORMAT format;
        if (cf)
            format = *cf;
        else
            TextBoxPrefFont(format);
        LOGFONT lf;
        CharFormatToLogFont(&format, &lf);
        // Converts screen pixels to thousandths of an inch, the unit of MM_HIENGLISH: a height of
        // -16 at 96 pixels per inch becomes -167.
        lf.lfHeight = RoundNearest(lf.lfHeight * 1000.0 / GetScreenLogPixelsY());
        std::string scratch;
        std::string& t = text ? *text : scratch;
        if (!t.empty())
            t += "\n";  // stays in the box's text: every new box ends with an empty line
        // An empty box is measured with sample digits, so that it still gets a usable width and
        // the height of one line.
        const std::string measured = t.empty() ? std::string("1234567890") : t;
        CDC& dc = MeasuringDC();
        dc.SaveDC();
        dc.SetMapMode(MM_HIENGLISH);
        dc.SelectObject(CFont(lf));
        // Lines wrap at 700 less than the placement width but never below 2000: a width of 8000
        // gives 7300, and one of 2500 gives 2000.
        CRect m{0, 0, W - 700 > 2000 ? W - 700 : 2000, 0};
        dc.DrawText(measured, m, DT_CALCRECT | DT_WORDBREAK);
        dc.RestoreDC(-1);
        const int tw = std::abs(m.right - m.left);
        // y grows upwards in this mapping mode, so the computed bottom is negative and only its
        // distance from the top matters.
        const int th = std::abs(m.bottom - m.top);
        if (kind & REPORT_TEXT_TITLE) {
            r.top = ymin - 250;
            r.bottom = r.top - th - 250;
            // The measured text is centred, but kept at least 50 from the left edge. With W 8000
            // and tw 3000 the box runs from 2500 to 6000, including 500 of spare width.
            r.left = (W - tw) / 2 > 50 ? (W - tw) / 2 : 50;
            r.right = r.left + tw + 500;
        } else if (kind & REPORT_TEXT_DESCRIPTION) {
            r = CRect{100, ymin - 350, tw + 600, ymin - 350 - th - 250};
        } else if (kind & REPORT_TEXT_CAPTION) {
            const CRect own{100, ymin - 250, tw + 600, ymin - 250 - th - 150};
            // The caption asks for the figure's place first, by calling this function again
            // without a slot, so the size comes from the preferences. That inner call also handles
            // the page break and the extent for the figure.
            const CRect f = PlaceNewObject(REPORT_PLACE_FIGURE, nullptr, nullptr, nullptr);
            const int dx = f.right + 250 - own.left;
            const int dy = f.top - own.top;
            const CRect beside{own.left + dx, own.top + dy, own.right + dx, own.bottom + dy};
            // Suppose the figure ends at 3100 and tw is 2000: the caption would run from 3350 to
            // 5850. With W 8000 it goes beside the figure; with W 5000 it keeps its own place, and
            // the emptied slot sends the figure below it.
            if (beside.right > W) {
                r = own;
                if (slot)
                    *slot = CRect{};
            } else {
                r = beside;
                if (slot)
                    *slot = f;
            }
        } else {
            const CPoint p = m_ptInsert;
            r = CRect{p.x, p.y, p.x + tw + 500, p.y - th - 150};
        }
    } else if (kind & REPORT_PLACE_FIGURE) {
        if (slot) {
            r = *slot;
        } else {
            // Width in the low word, height in the high word, twips.
            const std::uint32_t size = Pref(PREF_REPORT_FIGURE_SIZE);
            // Twips become thousandths of an inch, rounded to tens: 4320 twips give 3000.
            const long long w = RoundToTens(ReportMulDiv(size & 0xFFFF, 1000, 1440));
            const long long h = RoundToTens(ReportMulDiv(size >> 16, 1000, 1440));
            r = CRect{100, ymin - 300, static_cast<int>(100 + w), static_cast<int>(ymin - 300 - h)};
        }
    }
    AutoPageBreak(r);
    // A copy is passed on, so r is returned as placed whatever happens to the argument.
    CRect extent = r;
    UpdateExtent(extent, true);
    return r;
}

CDraw_Objct* CReportPage::AddFigureObject(CFigure* figure, const CRect* slot) {
    if (!figure)
        return nullptr;
    // A usable slot has already been through PlaceNewObject, so it is taken as it is, without a
    // second page-break check.
    const CRect r = slot && !IsEmpty(*slot)
                        ? *slot
                        : PlaceNewObject(REPORT_PLACE_FIGURE, nullptr, nullptr, nullptr);
    if (IsEmpty(r))
        return nullptr;
    std::unique_ptr<CDraw_Objct> obj = CreateFigureObject(figure, r);
    if (!obj)
        return nullptr;
    const std::uint32_t options = Pref(PREF_REPORT_OPTIONS);
    if (options & REPORT_OPT_APPLY_SETTINGS) {
        const bool threeD = dynamic_cast<CDrawFig3D*>(obj.get()) != nullptr;
        const int first = threeD ? PREF_REPORT_FIG3D_STYLE : PREF_REPORT_FIG2D_STYLE;
        std::vector<std::uint32_t> words(threeD ? 2 : 4);
        // The style words sit at consecutive preference indices, two for a 3D figure and four for
        // a 2D one.
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = Pref(first + static_cast<int>(i));
        obj->SetStyleWords(words);
        std::vector<COLORREF> colours(11);
        for (int i = 0; i < 11; ++i)
            colours[static_cast<std::size_t>(i)] = Pref(PREF_REPORT_FIGURE_COLORS + i);
        obj->SetColorTable(colours);
    } else {
        std::vector<COLORREF> colours(11);
        for (int i = 0; i < 11; ++i)
            colours[static_cast<std::size_t>(i)] = figure->GetColor(i);
        obj->SetColorTable(colours);
    }
    // The border style is packed into bits 4 to 7 of the options: 0x35 gives 3.
    obj->SetBorderStyle(static_cast<int>((options >> 4) & 15));
    obj->Select(true);
    CDraw_Objct* raw = obj.get();
    m_doc.AddDrawObject(std::move(obj), true);
    CRect extent = r;
    UpdateExtent(extent, false);
    m_pHost->Invalidate(REPORT_HINT_OBJECT, raw);
    return raw;
}

std::unique_ptr<CDraw_Objct> CReportPage::CreateFigureObject(CFigure* figure, const CRect& r) {
    std::unique_ptr<CDraw_Objct> obj;
    // The dimension counts the independent axes, so 1 makes a 2D drawing and 2 a 3D one. Other
    // values give null, and no object is added.
    switch (figure->GetDimension()) {
    case 1:
        obj = std::make_unique<CDrawFig2D>(r);
        break;
    case 2:
        obj = std::make_unique<CDrawFig3D>(r);
        break;
    default:
        return nullptr;
    }
    obj->SetFigureData(figure->GetData());
    obj->InvalidateCache();
    return obj;
}

void CReportPage::AutoPageBreak(const CRect& r) {
    if (IsEmpty(r))
        return;
    int width = 0, height = 0;
    if (!m_pHost->GetPrinterSheet(width, height))
        return;
    int margins[4];
    m_pHost->GetPageMargins(margins);
    // The margins are ordered left, top, right, bottom, so entries 1 and 3 reduce the height. If
    // nothing is left, 9000 is used instead.
    long long H = static_cast<long long>(height) - margins[1] - margins[3];
    if (H <= 0)
        H = 9000;
    ComputePageStarts(0, static_cast<int>(std::min<long long>(H, 2147483647LL)), true);
    // Entry 0 is skipped because the first page's start cannot cut an object. The starts are
    // distances below the top and are negated to compare them with report coordinates.
    for (std::size_t i = 1; i < m_PageStarts.size(); ++i) {
        const long long y = -static_cast<long long>(m_PageStarts[i]);
        if (y <= r.bottom)
            break;
        // The page start falls inside the object. For a top of -8500, a bottom of -9700 and a
        // start at 9000, y is -9000, so a break goes in at -8450, just above the object.
        if (y < r.top) {
            // An object taller than a page would be cut wherever it started, so no break is added.
            if (static_cast<long long>(r.top) - r.bottom > H)
                break;
            // InsertPageBreak takes its position from m_ptInsert, so the user's insertion point is
            // replaced for the call and then put back.
            const CPoint saved = m_ptInsert;
            m_ptInsert = CPoint{0, r.top + 50};
            InsertPageBreak();
            m_ptInsert = saved;
            break;
        }
    }
}

CDrawText* CReportPage::InsertTextBox() {
    CDrawText* box = AddTextObject(std::string(), REPORT_TEXT_INSERTED, nullptr);
    if (box)
        SetActiveObject(box);
    return box;
}

CDraw_Objct* CReportPage::InsertPageBreak() {
    auto brk = std::make_unique<CDrawPageBrk>(m_ptInsert.y);
    CDraw_Objct* raw = brk.get();
    m_doc.AddDrawObject(std::move(brk), true);
    m_pHost->Invalidate(REPORT_HINT_OBJECT, raw);
    return raw;
}

void CReportPage::DropEmptyTextBoxes() {
    // Gathered first, because DeleteObject changes the list that is being walked.
    std::vector<CDraw_Objct*> empty;
    for (const auto& o : m_doc.GetDrawObjects())
        if (auto* t = dynamic_cast<CDrawText*>(o.get()); t && t->GetText().empty())
            empty.push_back(t);
    for (CDraw_Objct* o : empty)
        DeleteObject(o);
}

void CReportPage::DeleteAllReportObjects() {
    // The front object is fetched anew each time, as a deletion invalidates iterators into the
    // list. The loop ends only because DeleteObject takes the object out of the document.
    while (m_doc.HasDrawObjects())
        DeleteObject(m_doc.GetDrawObjects().front().get());
}
