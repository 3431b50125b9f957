#pragma once
#include "core/base/Types.h"

#include <string>
#include <vector>

#include <wx/vlbox.h>

// The list of density-matrix elements of the calculation pane. Each row shows a square at the
// left (2 pixels in, 1 pixel from top and bottom) whose halves carry the level colours of the
// element's two levels, framed in black, and the element's name on white, or on the highlight
// colour in white when selected. A selection change sends wxEVT_LISTBOX.
class CElementListBox : public wxVListBox {
public:
    CElementListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int AddString(const std::string& text); // Windows-1252; returns the row
    void DeleteString(int row);
    std::string GetText(int row) const;
    int GetCurSel() const { return GetSelection(); }
    void SetCurSel(int row);
    void SetItemHeight(int height);
    int GetItemHeight() const { return m_itemHeight; }
    int MeasureTextHeight(const std::string& text) const;
    // Level colours 1..4 and the highlight colour (COLORREF).
    void SetColours(const COLORREF levels[4], COLORREF highlight);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    std::vector<std::string> m_items;
    int m_itemHeight = 15;
    COLORREF m_levels[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    COLORREF m_highlight = RGB(0, 0, 128);
};
