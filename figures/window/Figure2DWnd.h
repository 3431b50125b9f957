#pragma once
#include "core/base/Types.h"
#include "figures/window/FigureWnd.h"

class CDC;
class CFigDataList;
class CFigure2D;
class CFigureData2D;

// The window of a curve figure: paints the figure's data with the 2D renderer (through its
// picture cache) and the selected point's band over it, lets the user pick a point with the
// mouse or in the optional data table at the bottom, and offers the Fig2D menu: Edit (the 2D
// Edit Figure dialog), Data (the table), Write (the results file), Report, Colors, Font,
// Delete.
class CFigure2DWnd : public CFigureWnd {
public:
    CFigure2DWnd(CFigure2D& figure, wxWindow* owner);
    ~CFigure2DWnd() override;

    CFigure2D* GetFigure2D() const;
    CFigureData2D* GetFigureData() const;

    // ---- the figure's operations ----
    void UpdateControls() override;
    void SetDataListSuspended(bool filled) override;
    void RefreshDataList(bool invalidate) override;
    void SetDataListArgumentTitle(const std::string& title) override;

    // Shows or removes the data table (point: the row to select, -1 none); false when the
    // table could not be made.
    bool ToggleDataList(int point);
    CFigDataList* GetDataList() const { return m_pDataList; }
    // Places the table after a resize (move), and keeps its distance from the bottom.
    void LayoutDataList(bool move);
    // Drops the picture and repaints the whole client area.
    void InvalidatePlot();

    // Paints the figure into dc for a client area of the given pixel size: the plot beside or
    // above the table, the figure, the selection band, then the title.
    void PaintFigure(CDC& dc, CSize client);
    // A click at a client pixel (what the left button does).
    void ClickAt(wxPoint p);
    // A row of the table became the focused one.
    void OnDataListItemChanged(int item);

    std::unique_ptr<wxMenu> BuildContextMenu() const override;
    bool ProcessFigureCommand(unsigned id) override;

    // The Edit command: the 2D Edit Figure dialog; after OK the figure's style becomes the
    // default of new figures and "All Figures" passes the limits to every figure.
    void OnEdit();
    // The Write command: the results file dialog, then the file.
    void OnWrite();

private:
    void OnPaint(class wxPaintEvent& e);
    void OnLeftDown(class wxMouseEvent& e);
    void OnSizeEvent(class wxSizeEvent& e);
    void OnHelp(class wxHelpEvent& e);
    void OnKey(class wxKeyEvent& e);
    // The plot rectangle in client pixels (from the last paint).
    wxRect PlotPixels() const;

    CFigDataList* m_pDataList = nullptr;
};
