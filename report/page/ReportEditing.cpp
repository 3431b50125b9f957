// The report's editing commands: the object clipboard, page breaks, shifting the lower part of
// the report, borders, sketch mode, fonts and colours of the selected objects (members of
// CReportPage).
#include "report/page/ReportPage.h"

#include "core/document/QRTDoc.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawFig3D.h"
#include "report/data/Draw_Objct.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <typeinfo>

namespace {

// Report y grows upwards, so the top is the larger y and the bottom the smaller one, whichever way
// round the corners were stored.
CRect Normalised(const CRect& r) {
    return CRect{std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
                 std::min(r.top, r.bottom)};
}

// Distance of a page break's centre below the report top.
long long BreakDistance(const CDraw_Objct& o) {
    // The edges are added as long long to avoid overflow. A break with top -980 and bottom -1020
    // gives 1000, a positive distance although report coordinates below the top are negative.
    return std::llabs((static_cast<long long>(o.m_rect.top) + o.m_rect.bottom) / 2);
}

}  // namespace

// ---- clipboard and edit commands ----

void CReportPage::EditOperation(int op) {
    // The previous record goes first, along with the old objects it owns, so only the latest
    // command can be undone. The op code doubles as the action code of the new record; without
    // memory for that record the command does nothing.
    m_pUndo.reset();
    try {
        m_pUndo = std::make_unique<CReportUndo>(op);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (op == EDIT_COPY || op == EDIT_CUT) {
        m_Clipboard.clear();
        for (const auto& o : m_doc.GetDrawObjects()) {
            if (!o->IsSelected())
                continue;
            // The clipboard holds hidden clones, so later changes to the originals do not reach
            // it. An object that cannot be cloned is left out, though a cut still removes it
            // below.
            std::unique_ptr<CDraw_Objct> clone = o->Clone();
            if (!clone)
                continue;
            clone->Show(false);
            m_Clipboard.push_back(std::move(clone));
        }
        // A copy leaves its new record with both lists empty, so there is nothing to undo.
        if (op == EDIT_COPY)
            return;
    }
    if (op == EDIT_CUT || op == EDIT_DELETE) {
        // The selected objects are gathered first because removing one changes the list being
        // walked.
        std::vector<CDraw_Objct*> selected;
        for (const auto& o : m_doc.GetDrawObjects())
            if (o->IsSelected())
                selected.push_back(o.get());
        for (CDraw_Objct* obj : selected) {
            // The active object is released while it is still in the document, so m_pActive does
            // not go on pointing to an object that has left it.
            if (obj == m_pActive)
                SetActiveObject(nullptr);
            std::unique_ptr<CDraw_Objct> owned = m_doc.RemoveDrawObject(obj);
            if (!owned)
                continue;
            owned->Show(false);
            m_pHost->Invalidate(REPORT_HINT_OBJECT, owned.get());
            // The record takes ownership here, which empties owned, so hiding and repainting have
            // to come before.
            m_pUndo->AddOldObject(std::move(owned));
        }
        return;
    }
    if (op != EDIT_PASTE)
        return;
    // The top-left corner of the clipboard's contents lands on the insertion point; an
    // insertion point outside the report goes back to its start first.
    const CPoint& p = m_ptInsert;
    // Points inside the report have y between minus its height and 0. This check runs even when
    // the clipboard is empty, so a stray insertion point is reset in either case.
    if (p.x < 0 || p.x > m_doc.GetReportWidth() || p.y > 0 || -p.y > m_doc.GetReportHeight()) {
        // The marker is invalidated at its old place and again at its new one, so that both get
        // repainted.
        m_pHost->Invalidate(REPORT_HINT_MARKER, nullptr);
        m_ptInsert = CPoint{100, -100};
        m_pHost->Invalidate(REPORT_HINT_MARKER, nullptr);
    }
    if (m_Clipboard.empty())
        return;
    // u grows into the rectangle around all clipboard objects. The first one initialises it, as
    // starting from zeros would wrongly include the report's origin.
    CRect u{};
    bool first = true;
    for (const auto& o : m_Clipboard) {
        const CRect r = Normalised(o->m_rect);
        if (first) {
            u = r;
            first = false;
            continue;
        }
        u = CRect{std::min(u.left, r.left), std::max(u.top, r.top), std::max(u.right, r.right),
                  std::min(u.bottom, r.bottom)};
    }
    // One offset serves all the objects, which keeps their relative positions. With u.left 300,
    // u.top -500 and the insertion point at (100, -100), d is (-200, 400).
    const CSize d{m_ptInsert.x - u.left, m_ptInsert.y - u.top};
    for (const auto& o : m_Clipboard) {
        // A fresh clone is inserted each time, so the clipboard stays filled and can be pasted
        // again.
        std::unique_ptr<CDraw_Objct> clone = o->Clone();
        if (!clone)
            continue;
        CDraw_Objct* raw = clone.get();
        raw->MoveBy(d);
        m_doc.AddDrawObject(std::move(clone), false);
        m_doc.SetModifiedFlag();
        raw->Show(true);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, raw);
        // The document owns the pasted object; the record keeps a plain pointer to it, as a new
        // object.
        m_pUndo->AddNewObject(raw);
    }
    CRect none{};
    UpdateExtent(none, true);
}

bool CReportPage::QueryTextBoxCommand(unsigned flag) const {
    // The query flag asks whether the command is possible instead of running it. A true result
    // also proves that m_pActive is set, which the command handlers below rely on when they use it
    // without a check.
    return m_pActive && m_pActive->IsTextBox() && m_pActive->EditCommand(flag | EDITCMD_QUERY);
}

void CReportPage::OnEditClear() {
    // Text inside the active text box takes precedence; whole objects are deleted only when the
    // box has nothing to clear. Copy, cut, paste and select all follow the same order.
    if (m_pActive && m_pActive->IsTextBox() && QueryTextBoxCommand(EDITCMD_CLEAR)) {
        m_pActive->EditCommand(EDITCMD_CLEAR);
        return;
    }
    EditOperation(EDIT_DELETE);
}

void CReportPage::OnEditCopy() {
    if (QueryTextBoxCommand(EDITCMD_COPY)) {
        m_pActive->EditCommand(EDITCMD_COPY);
        return;
    }
    EditOperation(EDIT_COPY);
}

void CReportPage::OnEditCut() {
    if (QueryTextBoxCommand(EDITCMD_CUT)) {
        m_pActive->EditCommand(EDITCMD_CUT);
        return;
    }
    EditOperation(EDIT_CUT);
}

void CReportPage::OnEditPaste() {
    if (QueryTextBoxCommand(EDITCMD_PASTE)) {
        m_pActive->EditCommand(EDITCMD_PASTE);
        return;
    }
    EditOperation(EDIT_PASTE);
}

void CReportPage::OnEditSelectAll() {
    if (QueryTextBoxCommand(EDITCMD_SELECT_ALL)) {
        m_pActive->EditCommand(EDITCMD_SELECT_ALL);
        return;
    }
    SelectAllObjects(true);
}

// True if either route of the matching command has something to work on, the object selection or
// the text of the active box.
bool CReportPage::CanDelete() const { return HasSelection() || QueryTextBoxCommand(EDITCMD_CLEAR); }
bool CReportPage::CanCopy() const { return HasSelection() || QueryTextBoxCommand(EDITCMD_COPY); }
bool CReportPage::CanCut() const { return HasSelection() || QueryTextBoxCommand(EDITCMD_CUT); }
bool CReportPage::CanPaste() const {
    return !m_Clipboard.empty() || QueryTextBoxCommand(EDITCMD_PASTE);
}
bool CReportPage::CanSelectAll() const { return m_doc.HasDrawObjects(); }

// ---- page breaks ----

bool CReportPage::CanInsertPageBreak() const {
    std::vector<std::uint32_t> breaks;
    CollectPageBreaks(breaks);
    const long long y = m_ptInsert.y;
    for (std::uint32_t c : breaks) {
        // c is a distance below the top and y is negative, so c + y is how far the break lies
        // below the insertion point. With y at -3000, a break at 2700 gives -300 and refuses the
        // insertion.
        if (std::llabs(c + y) < 400)
            return false;
        // Stopping here relies on the breaks being in ascending order: once one lies 400 or more
        // below the point, the later ones lie further away still.
        if (c + y >= 400)
            return true;
    }
    return true;
}

void CReportPage::DeletePageBreak() {
    const long long y = m_ptInsert.y;
    for (const auto& o : m_doc.GetDrawObjects()) {
        // The first break in list order whose centre is less than 400 from the insertion point is
        // taken, even if a later one is nearer.
        if (!o->IsPageBreak() || std::llabs(BreakDistance(*o) + y) >= 400)
            continue;
        CDraw_Objct* obj = o.get();
        if (obj == m_pActive)
            m_pActive = nullptr;
        std::unique_ptr<CDraw_Objct> owned = m_doc.RemoveDrawObject(obj);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, owned.get());
        // The object is destroyed when owned goes out of scope at the return, so the page must
        // forget its pointers to it before that.
        ForgetObject(owned.get());
        return;
    }
}

// ---- shifting ----

bool CReportPage::CanShift(int direction, int* gap) const {
    const int y0 = m_ptInsert.y;
    const auto& list = m_doc.GetDrawObjects();
    // Moving down needs no free space, so one object with its top below the line is enough.
    if (direction == SHIFT_DOWN)
        return std::any_of(list.begin(), list.end(),
                           [y0](const auto& o) { return o->m_rect.top < y0; });
    if (direction != SHIFT_UP)
        return false;
    // a becomes the lowest bottom edge above the line, starting from the report top at 0, and b
    // the highest top edge below it. Their difference is the free space: a bottom at -800 and a
    // top at -1600 leave a gap of 800.
    long long a = 0;
    long long b = INT_MIN;
    bool below = false;
    for (const auto& o : list) {
        const int top = o->m_rect.top;
        const int bottom = o->m_rect.bottom;
        if (top < y0 || (top == y0 && bottom > y0)) {
            b = std::max<long long>(b, top);
            below = true;
        } else if (bottom <= y0) {
            return false;  // touches or straddles the line
        } else {
            a = std::min<long long>(a, bottom);
        }
    }
    // With nothing below the line there is nothing to raise, and b still has its start value. As
    // with the other refusals, gap is left unwritten.
    if (!below)
        return false;
    if (gap)
        *gap = static_cast<int>(std::clamp<long long>(a - b, INT_MIN, INT_MAX));
    return true;
}

void CReportPage::ShiftObjects(int direction) {
    int dy = 0;
    if (direction == SHIFT_UP) {
        int gap = 0;
        // Positive dy moves objects up. A step is at most 500 and never more than the gap, so the
        // lower part cannot run into the upper: a gap of 800 moves 500, a gap of 300 moves 300.
        if (CanShift(SHIFT_UP, &gap))
            dy = std::min(gap, 500);
    } else if (direction == SHIFT_DOWN) {
        dy = -500;
    }
    if (dy != 0) {
        const int y0 = m_ptInsert.y;
        for (const auto& o : m_doc.GetDrawObjects()) {
            // Only objects that start strictly below the line move, and all by the same amount, so
            // their spacing is kept.
            if (o->m_rect.top >= y0)
                continue;
            // Invalidated before and after the move, so that both the area left and the area
            // entered are repainted.
            m_pHost->Invalidate(REPORT_HINT_OBJECT, o.get());
            o->MoveBy(CSize{0, dy});
            m_pHost->Invalidate(REPORT_HINT_OBJECT, o.get());
        }
    }
    CRect none{};
    UpdateExtent(none, true);
    m_doc.SetModifiedFlag();
}

// ---- borders, sketch mode, fonts and colours ----

void CReportPage::SetSelectionBorder(int id) {
    constexpr int kFirst = 32978;
    // Eight consecutive ids stand for border styles 0 to 7, so 32980 gives style 2. Other ids are
    // ignored.
    if (id < kFirst || id > kFirst + 7)
        return;
    for (const auto& o : m_doc.GetDrawObjects()) {
        if (!o->IsSelected())
            continue;
        o->SetBorderStyle(id - kFirst);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, o.get());
    }
}

bool CReportPage::GetSketchModeState(bool& checked) const {
    checked = false;
    bool has3D = false;
    for (const auto& o : m_doc.GetDrawObjects()) {
        // One object in sketch mode is enough for the check mark, whether or not it is selected.
        // The return value answers a separate question, whether there is a 3D figure at all.
        checked = checked || o->GetSketchMode();
        has3D = has3D || dynamic_cast<const CDrawFig3D*>(o.get()) != nullptr;
    }
    return has3D;
}

void CReportPage::OnSketchMode() {
    bool any = false;
    GetSketchModeState(any);
    // A mixed state is switched off first: if one of three figures is in sketch mode, this call
    // clears it and the next one turns the mode on for all.
    const bool on = !any;
    for (const auto& o : m_doc.GetDrawObjects()) {
        const bool before = o->GetSketchMode();
        o->SetSketchMode(on);
        // Comparing with the earlier state avoids repainting objects on which the call had no
        // effect.
        if (o->GetSketchMode() != before)
            m_pHost->Invalidate(REPORT_HINT_OBJECT, o.get());
    }
}

void CReportPage::ApplyFigureFont(const LOGFONT& lf) {
    for (const auto& o : m_doc.GetDrawObjects()) {
        if (!o->IsSelected())
            continue;
        o->SetFont(lf);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, o.get());
    }
}

void CReportPage::ApplyTextBoxFont(const CHARFORMAT& cf) {
    for (const auto& o : m_doc.GetDrawObjects()) {
        if (!o->IsSelected())
            continue;
        // Each object gets its own copy, so whatever is done to one cannot carry over to the next
        // or to cf.
        CHARFORMAT copy = cf;
        o->SetCharFormat(copy);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, o.get());
    }
}

void CReportPage::ApplyColorTable(bool toSelection, const std::vector<COLORREF>& colours) {
    // An active figure is required even when the colours go to the selection.
    if (!m_pActive || !m_pActive->IsFigure())
        return;
    if (!toSelection) {
        m_pActive->SetColorTable(colours);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, m_pActive);
        return;
    }
    const auto& list = m_doc.GetDrawObjects();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CDraw_Objct* o = it->get();
        if (!o->IsSelected() || !o->IsFigure())
            continue;
        o->SetColorTable(colours);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, o);
    }
}

void CReportPage::ApplyTextColors(bool toSelection, COLORREF text, COLORREF back) {
    if (!toSelection) {
        // The active object is coloured whatever its kind, whereas the selection branch below
        // passes over everything but text boxes.
        if (m_pActive) {
            m_pActive->SetColors(text, back);
            m_pHost->Invalidate(REPORT_HINT_OBJECT, m_pActive);
        }
        return;
    }
    const auto& list = m_doc.GetDrawObjects();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CDraw_Objct* o = it->get();
        if (!o->IsSelected() || !o->IsTextBox())
            continue;
        o->SetColors(text, back);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, o);
    }
}

void CReportPage::ApplyToSelectedFigures2D(const CFigureData2D* src) {
    if (!src)
        return;
    for (const auto& o : m_doc.GetDrawObjects()) {
        auto* fig = dynamic_cast<CDrawFig2D*>(o.get());
        if (!fig || !fig->IsSelected())
            continue;
        // src may belong to one of the selected figures, and then copying it onto itself is
        // skipped. That figure still has its cache dropped and is repainted like the others.
        if (auto* data = dynamic_cast<CFigureData2D*>(fig->GetFigureData()); data && data != src)
            data->ApplyStyleFrom(*src);
        fig->InvalidateCache();
        m_pHost->Invalidate(REPORT_HINT_OBJECT, fig);
    }
}

void CReportPage::ApplyToSelectedFigures3D(const CFigureData3D* src) {
    if (!src)
        return;
    for (const auto& o : m_doc.GetDrawObjects()) {
        auto* fig = dynamic_cast<CDrawFig3D*>(o.get());
        if (!fig || !fig->IsSelected())
            continue;
        // As for 2D figures, the source is not copied onto itself but is still redrawn.
        if (auto* data = dynamic_cast<CFigureData3D*>(fig->GetFigureData()); data && data != src)
            data->ApplyView(*src);
        fig->InvalidateCache();
        m_pHost->Invalidate(REPORT_HINT_OBJECT, fig);
    }
}

void CReportPage::DeselectOtherKinds(const CDraw_Objct* obj) {
    if (!obj)
        return;
    // References, so that typeid's operands are plain lvalues with no side effects.
    const CDraw_Objct& kept = *obj;
    for (const auto& o : m_doc.GetDrawObjects()) {
        const CDraw_Objct& other = *o;
        // The exact dynamic type decides, so a selected 3D figure is deselected when a 2D figure
        // is kept. obj matches its own type and therefore stays selected.
        if (!other.IsSelected() || typeid(other) == typeid(kept))
            continue;
        o->Select(false);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, o.get());
    }
}

void CReportPage::OnRefresh() {
    CRect none{};
    UpdateExtent(none, false);
    m_pHost->Invalidate(REPORT_HINT_ALL, nullptr);
}

// ---- printing ----

int CReportPage::GetPageCount(int h) {
    ComputePageStarts(0, h, true);
    // The list of page starts has one entry more than there are pages: four entries mean three
    // pages. The signed subtraction and the minimum of 1 make an empty list count as one page.
    return std::max<int>(1, static_cast<int>(m_PageStarts.size()) - 1);
}

void CReportPage::FreePrintCaches() {
    for (const auto& o : m_doc.GetDrawObjects())
        o->FreePrintCache();
}
