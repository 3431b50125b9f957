/*
 * Draws and runs a list whose rows carry a check box, on top of wxVListBox. The rows live in
 * m_rows, and the base class knows only their number, which is set again whenever that vector
 * grows or is cleared. Painting goes from OnDrawItem, which draws the box, through the virtual
 * DrawRow to DrawCheckListRow for the text. Mouse input goes through Click, which may toggle the
 * box and then selects the row; the space key toggles without the selection step. Changes made
 * through SetCheck or SetCurSel send no event from here, while those made by the user are reported
 * to the parent.
 */
#include "platform/widgets/CheckList.h"

#include "core/drawing/DC.h"
#include "platform/services/Text1252.h"
#include "platform/drawing/WxDC.h"
#include "platform/dialogs/Dialog.h"

#include <algorithm>
#include <cstring>

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace {

COLORREF FromWx(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

// Read again for each row drawn, so a changed system theme shows at the next repaint.
CCheckRowColours SystemRowColours() {
    CCheckRowColours c;
    c.windowText = FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    c.window = FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    c.highlightText = FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    c.highlight = FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    return c;
}

} // namespace

void CheckRowColours(const COwnerDrawItem& item, const CCheckRowColours& system,
                     COLORREF& text, COLORREF& background) {
    text = item.disabled ? RGB(0x80, 0x80, 0x80) : system.windowText;
    background = system.window;
    // Disabled wins over selected: a selected row in a disabled list stays grey on the window
    // colour.
    if (!item.disabled && item.selected) {
        text = system.highlightText;
        background = system.highlight;
    }
}

void DrawCheckListRow(CDC& dc, const COwnerDrawItem& item, const std::string& text,
                      int rowHeight, int textHeight, const CCheckRowColours& system) {
    if (WantsItemPicture(item)) {
        COLORREF fg = 0, bg = 0;
        CheckRowColours(item, system, fg, bg);
        const COLORREF oldText = dc.SetTextColor(fg);
        const COLORREF oldBk = dc.SetBkColor(bg);
        // A row of 20 with a text of 13 puts the text 3 pixels down; a text taller than its row
        // starts at the top instead of above it.
        const int y = item.rect.top + std::max(0, (rowHeight - textHeight) / 2);
        // ETO_OPAQUE fills the whole rectangle with the background colour, which also wipes what
        // was drawn there before.
        dc.ExtTextOut(item.rect.left, y, ETO_OPAQUE, &item.rect, text);
        dc.SetTextColor(oldText);
        dc.SetBkColor(oldBk);
    }
    if (item.focused)
        DrawFocusRect(dc, item.rect);
}

CCheckList::CCheckList(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_SUNKEN) {
    UseClassicScrollBars(this);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    // wx reports the second press of a double click as a double-click event, not as another press,
    // so both need a handler for quick clicks to toggle each time.
    Bind(wxEVT_LEFT_DOWN, &CCheckList::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CCheckList::OnLeftDClick, this);
    Bind(wxEVT_CHAR, &CCheckList::OnKey, this);
}

int CCheckList::AddString(const std::string& text) {
    m_rows.push_back(Row{text});
    SetItemCount(m_rows.size());
    Refresh();
    return static_cast<int>(m_rows.size()) - 1;
}

void CCheckList::ResetContent() {
    m_rows.clear();
    SetItemCount(0);
    Refresh();
}

std::string CCheckList::GetText(int row) const {
    return row >= 0 && row < GetCount() ? m_rows[static_cast<size_t>(row)].text : std::string();
}

int CCheckList::GetCheck(int row) const {
    return row >= 0 && row < GetCount() ? m_rows[static_cast<size_t>(row)].check : 0;
}

void CCheckList::SetCheck(int row, int state) {
    if (row < 0 || row >= GetCount() || state < 0 || state > 2)
        return;
    m_rows[static_cast<size_t>(row)].check = state;
    RefreshRow(static_cast<size_t>(row));
}

void CCheckList::EnableRow(int row, bool enable) {
    if (row < 0 || row >= GetCount())
        return;
    m_rows[static_cast<size_t>(row)].enabled = enable;
    RefreshRow(static_cast<size_t>(row));
}

bool CCheckList::IsRowEnabled(int row) const {
    return row >= 0 && row < GetCount() && m_rows[static_cast<size_t>(row)].enabled;
}

void CCheckList::SetCurSel(int row) {
    // A row outside the list clears the selection.
    SetSelection(row >= 0 && row < GetCount() ? row : wxNOT_FOUND);
}

void CCheckList::SetItemHeight(int height) {
    // Kept at 1 or more because 0 in m_rowHeight means that no height was set, and OnMeasureItem
    // then uses the text height plus 2.
    m_rowHeight = std::max(height, 1);
    RefreshAll();
}

int CCheckList::MeasureTextHeight(const std::string& text) const {
    wxClientDC dc(const_cast<CCheckList*>(this));
    dc.SetFont(GetFont());
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(FromCp1252(text), &w, &h);
    return h;
}

wxCoord CCheckList::OnMeasureItem(size_t) const {
    return m_rowHeight > 0 ? m_rowHeight : MeasureTextHeight("O") + 2;
}

int CCheckList::CheckBoxWidth() const {
    const wxSize box = wxRendererNative::Get().GetCheckBoxSize(const_cast<CCheckList*>(this));
    // Leaves 2 pixels on each side of the box, matching the offset of 2 in OnDrawItem: a box 13
    // wide takes 17. HitRow uses the same width, so drawing and clicking agree.
    return box.x + 4;
}

// Left empty on purpose: OnDrawItem paints the full width of the row, and the base class would put
// its selection colour behind the check box.
void CCheckList::OnDrawBackground(wxDC&, const wxRect&, size_t) const {}

void CCheckList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    // Guards the access to m_rows should a paint ask for a row that is no longer there.
    if (n >= m_rows.size())
        return;
    const Row& row = m_rows[n];
    const bool disabled = !IsThisEnabled() || !row.enabled;
    // The box on the window colour, then the rest of the row.
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const int boxWidth = CheckBoxWidth();
    dc.DrawRectangle(rect.x, rect.y, boxWidth, rect.height);
    const wxSize box = wxRendererNative::Get().GetCheckBoxSize(const_cast<CCheckList*>(this));
    int flags = 0;
    if (row.check == CHECK_CHECKED)
        flags |= wxCONTROL_CHECKED;
    else if (row.check == CHECK_INDETERMINATE)
        flags |= wxCONTROL_UNDETERMINED;
    if (disabled)
        flags |= wxCONTROL_DISABLED;
    wxRendererNative::Get().DrawCheckBox(const_cast<CCheckList*>(this), dc,
                                         wxRect(rect.x + 2, rect.y + (rect.height - box.y) / 2,
                                                box.x, box.y),
                                         flags);
    COwnerDrawItem item;
    item.index = static_cast<int>(n);
    item.rect = CRect{rect.x + boxWidth, rect.y, rect.x + rect.width, rect.y + rect.height};
    item.selected = IsSelected(n);
    // The list has no separate focus row; the selected one carries the focus rectangle while the
    // list has the keyboard focus.
    item.focused = item.selected && HasFocus();
    item.disabled = disabled;
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    DrawRow(cdc, item, row.text);
    cdc.Flush();
}

LOGFONT CCheckList::RowFont() const {
    LOGFONT lf;
    // A negative lfHeight asks for the character height rather than the cell height, as in a
    // Windows LOGFONT.
    lf.lfHeight = -std::max(GetFont().GetPixelSize().y, 8);
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    return lf;
}

void CCheckList::DrawRow(CDC& dc, const COwnerDrawItem& item, const std::string& text) const {
    dc.SelectObject(CFont(RowFont()));
    // Measured after the font is selected, and on a fixed letter, so that the texts of all rows
    // sit at the same height whatever they contain.
    const int textHeight = dc.GetTextExtent("O").cy;
    DrawCheckListRow(dc, item, text, item.rect.bottom - item.rect.top, textHeight,
                     SystemRowColours());
}

bool CCheckList::CanToggle(int row) const {
    // IsRowEnabled is false outside the rows, so it has to stand first to protect the index that
    // follows.
    return IsRowEnabled(row) && m_rows[static_cast<size_t>(row)].check != CHECK_INDETERMINATE;
}

int CCheckList::HitRow(const wxPoint& p, bool* onCheckBox) const {
    const int row = VirtualHitTest(p.y);
    // Callers that need just the row may pass null.
    if (onCheckBox)
        *onCheckBox = row != wxNOT_FOUND && p.x >= 0 && p.x < CheckBoxWidth();
    return row == wxNOT_FOUND ? -1 : row;
}

void CCheckList::SelectRow(int row) {
    // Every click tells the parent, also one on the row already selected (as a native list
    // box does), so that a dialog can take the row's check over at once.
    if (row < 0)
        return;
    if (row != GetSelection())
        SetSelection(row);
    wxCommandEvent e(wxEVT_LISTBOX, GetId());
    e.SetEventObject(this);
    e.SetInt(row);
    GetEventHandler()->ProcessEvent(e);
}

void CCheckList::Toggle(int row) {
    // Does not check the row: callers must have asked CanToggle first. Should an override of it
    // allow an indeterminate row, that row becomes checked.
    Row& r = m_rows[static_cast<size_t>(row)];
    r.check = r.check == CHECK_CHECKED ? CHECK_UNCHECKED : CHECK_CHECKED;
    RefreshRow(static_cast<size_t>(row));
    wxCommandEvent e(wxEVT_CHECKLISTBOX, GetId());
    e.SetEventObject(this);
    e.SetInt(row);
    GetEventHandler()->ProcessEvent(e);
}

void CCheckList::Click(const wxPoint& p, bool doubleClick) {
    bool onBox = false;
    const int row = HitRow(p, &onBox);
    if (AcceptsFocus())
        SetFocus();
    if (row < 0)
        return;
    // The check changes before the selection is reported, so a parent handling wxEVT_LISTBOX
    // already reads the new state.
    if (onBox && CanToggle(row))
        Toggle(row);
    SelectRow(row);
    if (doubleClick) {
        wxCommandEvent e(wxEVT_LISTBOX_DCLICK, GetId());
        e.SetEventObject(this);
        e.SetInt(row);
        GetEventHandler()->ProcessEvent(e);
    }
}

// The event is not skipped, so the base class does not handle the click as well; Click therefore
// sets the focus and the selection itself.
void CCheckList::OnLeftDown(wxMouseEvent& e) { Click(e.GetPosition(), false); }

void CCheckList::OnLeftDClick(wxMouseEvent& e) { Click(e.GetPosition(), true); }

void CCheckList::OnKey(wxKeyEvent& e) {
    const int row = GetSelection();
    if (e.GetKeyCode() == WXK_SPACE && row >= 0 && row < GetCount() && CanToggle(row)) {
        Toggle(row);
        return;
    }
    // Other keys, and Space on a row that may not toggle, go on to the default handling.
    e.Skip();
}
