#pragma once
#include <string>
#include <vector>

#include <wx/vlbox.h>

// The Field Editor's list of intervals: one text row per interval with its scan marker (0,
// 'S', 'R' or 'B') in a box at the left. Rows have a fixed height.
class CIntervalListBox : public wxVListBox {
public:
    CIntervalListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    int AddString(const std::string& text, char marker); // Windows-1252; returns the row
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    std::string GetText(int row) const;
    char GetMarker(int row) const;                       // 0 outside the rows
    void SetMarker(int row, char marker);
    int GetCurSel() const { return GetSelection(); }
    void SetItemHeight(int height);
    int GetItemHeight() const { return m_rowHeight; }
    // Width and height of a text in the list's font.
    wxSize MeasureText(const std::string& text) const;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    struct Row {
        std::string text;
        char marker = 0;
    };
    std::vector<Row> m_rows;
    int m_rowHeight = 15;
};
