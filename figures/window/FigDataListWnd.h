#pragma once
#include <string>
#include <vector>

#include <wx/listctrl.h>
#include <wx/panel.h>

class CFigure2DWnd;
class CFigureData;

// Id of the data table inside a 2D figure window.
constexpr int IDC_FIGURE_DATA_LIST = 1180;

// The report list inside the data table: rows are the points, cells are asked for when drawn.
class CFigDataListView : public wxListCtrl {
public:
    CFigDataListView(wxWindow* parent, class CFigDataList& table);
    wxString OnGetItemText(long item, long column) const override;

private:
    CFigDataList& m_table;
};

// The optional table of a 2D figure window: one row per data point with the argument, the
// amplitude, the phase in degrees, the real and the imaginary part, written as in the results
// file. The argument column and the row count are taken at a refill; the component cells are
// formatted whenever they are drawn, so they follow the data live. The user can drag the
// table's top edge to change its height; selecting a row moves the figure's selection.
class CFigDataList : public wxPanel {
public:
    explicit CFigDataList(CFigure2DWnd* owner);
    ~CFigDataList() override;

    // Refills the rows unless they are filled already, then selects point (when >= 0, at most
    // the last row); with invalidate the table is repainted with erase.
    void Refresh(int point, bool invalidate);
    using wxPanel::Refresh;
    void RenameFirstColumn(const std::string& title);
    // With deleteItems every row first; then every column, last to first.
    void DeleteAllColumns(bool deleteItems);

    bool m_bFilled = false;

    // The text of a cell (column 0: the argument stored at the refill).
    std::string CellText(long row, long column) const;
    int GetRowCount() const;
    int GetColumnCount() const;
    std::string GetColumnTitle(int column) const;
    int GetSelectedRow() const;
    // Selects and focuses a row and scrolls it into view (the figure follows).
    void SelectRow(int row);
    wxListCtrl* List() const { return m_pList; }
    // Height of the sizing edge at the top (pixels).
    static constexpr int kEdge = 5;

private:
    const CFigureData* Data() const;
    void OnSize(wxSizeEvent& e);
    void OnItemSelected(wxListEvent& e);
    void OnEdgeMouse(wxMouseEvent& e);
    void OnPaintEdge(wxPaintEvent& e);

    CFigure2DWnd* m_pOwner;
    CFigDataListView* m_pList;
    std::vector<unsigned> m_ColumnFlags;  // per column: the row flags of its cells
    std::vector<std::string> m_Arguments; // argument texts of the rows
    bool m_dragging = false;
    int m_dragStartY = 0;  // screen y at the press
    wxRect m_dragStartRect;
};
