/*
 * Holds the interval rows itself and lets wxVListBox scroll, select and ask for the drawing of
 * single rows. The base class knows only a row count, so each change in the number of rows must be
 * passed on with SetItemCount. Drawing reads text and marker straight from m_rows.
 */
#include "ui/IntervalListBox.h"

#include "core/editing/FieldEditorDrawing.h"
#include "core/settings/Preferences.h"
#include "platform/services/Text1252.h"
#include "platform/drawing/WxDC.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/widgets/OwnerDrawItem.h"
#include "platform/dialogs/Dialog.h"

#include <algorithm>
#include <cstring>

#include <wx/dcclient.h>

CIntervalListBox::CIntervalListBox(wxWindow* parent, int id, const wxPoint& pos,
                                   const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_SIMPLE) {
    UseClassicScrollBars(this);
    SetBackgroundColour(*wxWHITE);
}

int CIntervalListBox::AddString(const std::string& text, char marker) {
    m_rows.push_back(Row{text, marker});
    SetItemCount(m_rows.size());
    return static_cast<int>(m_rows.size()) - 1;
}

void CIntervalListBox::ResetContent() {
    m_rows.clear();
    SetItemCount(0);
    Refresh();
}

std::string CIntervalListBox::GetText(int row) const {
    return row >= 0 && row < GetCount() ? m_rows[static_cast<size_t>(row)].text : std::string();
}

char CIntervalListBox::GetMarker(int row) const {
    return row >= 0 && row < GetCount() ? m_rows[static_cast<size_t>(row)].marker : 0;
}

void CIntervalListBox::SetMarker(int row, char marker) {
    // Changes only the stored marker; the caller asks for the repaint, for instance with
    // RedrawRow.
    if (row >= 0 && row < GetCount())
        m_rows[static_cast<size_t>(row)].marker = marker;
}

void CIntervalListBox::SetItemHeight(int height) {
    // A height of zero or less becomes 1, so that rows always take up space.
    m_rowHeight = std::max(height, 1);
    RefreshAll();
}

wxSize CIntervalListBox::MeasureText(const std::string& text) const {
    wxClientDC dc(const_cast<CIntervalListBox*>(this));
    dc.SetFont(GetFont());
    wxCoord w = 0, h = 0;
    // An empty text still needs a line height, so "S" is measured in its place and the width is
    // then returned as 0.
    dc.GetTextExtent(FromCp1252(text.empty() ? std::string("S") : text), &w, &h);
    return wxSize(text.empty() ? 0 : w, h);
}

wxCoord CIntervalListBox::OnMeasureItem(size_t) const { return m_rowHeight; }

// Left empty to keep the base class from painting its own selection colour under the rows.
void CIntervalListBox::OnDrawBackground(wxDC&, const wxRect&, size_t) const {}

void CIntervalListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    if (n >= m_rows.size())
        return;
    CFieldColours colours;
    if (const CPreferences* prefs = GetAppPreferences())
        colours.highlight = prefs->GetPrefColor(PREFCOL_HIGHLIGHT);
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    LOGFONT lf;
    lf.lfHeight = -std::max(GetFont().GetPixelSize().y, 8);
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    const CRect r{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    const bool selected = IsSelected(n);
    DrawIntervalListRow(cdc, r, m_rows[n].text, m_rows[n].marker, true, selected, lf, colours);
    // The focus frame leaves out the square marker box at the left: in a row 15 pixels high it
    // starts at x 16.
    if (selected && HasFocus())
        DrawFocusRect(cdc, CRect{r.bottom - r.top + 1, r.top, r.right, r.bottom});
    cdc.Flush();
}
