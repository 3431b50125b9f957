/*
 * Keeps the row texts in its own vector and paints each row itself, while wxVListBox does the
 * scrolling and selection. Whatever changes the vector passes the new size to SetItemCount, since
 * the base asks for rows by number only. Row numbers also choose the level colours, so rows must
 * stand in the order LevelPairOfIndex expects.
 */
#include "ui/ElementListBox.h"

#include "core/numbers/BitFields.h"
#include "platform/services/Text1252.h"

#include <wx/dcclient.h>

namespace {
wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
} // namespace

CElementListBox::CElementListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_SUNKEN) {
    SetItemCount(0);
}

int CElementListBox::AddString(const std::string& text) {
    m_items.push_back(text);
    SetItemCount(m_items.size());
    Refresh();
    return GetCount() - 1;
}

// A row outside the list is ignored. The selection is held by number and read before the base
// learns of the smaller count: with five rows and row 4 selected, deleting row 1 leaves four, so 4
// is out of range and the selection is cleared.
void CElementListBox::DeleteString(int row) {
    if (row < 0 || row >= GetCount())
        return;
    const int sel = GetSelection();
    m_items.erase(m_items.begin() + row);
    SetItemCount(m_items.size());
    if (sel >= GetCount())
        SetSelection(wxNOT_FOUND);
    Refresh();
}

std::string CElementListBox::GetText(int row) const {
    return row >= 0 && row < GetCount() ? m_items[static_cast<size_t>(row)] : std::string();
}

void CElementListBox::SetCurSel(int row) {
    SetSelection(row >= 0 && row < GetCount() ? row : wxNOT_FOUND);
}

void CElementListBox::SetItemHeight(int height) {
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    // RefreshAll makes the base measure the rows again; a plain Refresh would only repaint them.
    RefreshAll();
}

int CElementListBox::MeasureTextHeight(const std::string& text) const {
    wxClientDC dc(const_cast<CElementListBox*>(this));
    dc.SetFont(GetFont());
    return dc.GetTextExtent(FromCp1252(text)).y;
}

void CElementListBox::SetColours(const COLORREF levels[4], COLORREF highlight) {
    for (int i = 0; i < 4; ++i)
        m_levels[i] = levels[i];
    m_highlight = highlight;
    Refresh();
}

wxCoord CElementListBox::OnMeasureItem(size_t) const { return m_itemHeight; }

void CElementListBox::OnDrawBackground(wxDC&, const wxRect&, size_t) const {
    // OnDrawItem paints the whole row.
}

void CElementListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    const int row = static_cast<int>(n);
    const bool selected = IsSelected(n);
    // The square: its side is the row height less 2, 2 pixels from the left edge.
    const int side = std::max(2, rect.height - 2);
    const wxRect square(rect.x + 2, rect.y + 1, side, side);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(rect);
    int lo = 0, hi = 0;
    LevelPairOfIndex(row, &lo, &hi);
    const int half = side / 2;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(ToColour(m_levels[lo & 3])));
    // The halves share one column so that their black borders fall on a single line: a row 15 high
    // gives side 13 and half 6, so the left half covers columns 0 to 6 and the right one 6 to 12.
    dc.DrawRectangle(square.x, square.y, half + 1, side);
    dc.SetBrush(wxBrush(ToColour(m_levels[hi & 3])));
    dc.DrawRectangle(square.x + half, square.y, side - half, side);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(square);
    // The text area right of the square, 2 pixels apart.
    const wxRect textArea(square.GetRight() + 3, rect.y, rect.GetRight() - square.GetRight() - 2,
                          rect.height);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(selected ? ToColour(m_highlight) : *wxWHITE));
    dc.DrawRectangle(textArea);
    const wxString text = FromCp1252(GetText(row));
    dc.SetFont(GetFont());
    dc.SetTextForeground(selected ? *wxWHITE : *wxBLACK);
    const wxSize t = dc.GetTextExtent(text);
    dc.DrawText(text, textArea.x, textArea.y + (textArea.height - t.y) / 2);
    if (selected && HasFocus()) {
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(textArea);
    }
}
