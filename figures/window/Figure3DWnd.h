#pragma once
#include "core/base/Types.h"
#include "figures/data/Figure3DRules.h"
#include "figures/window/FigureWnd.h"

class CDC;
class CFigure3D;
class CFigureData3D;

// The window of a surface figure: paints the figure's 3D data through its picture cache, turns
// the view by dragging with the left button and by the arrow keys, switches sketch mode by a
// double click, and offers the Fig3D menu: Edit (the 3D Edit Figure dialog), Write (the
// results file), Report, the Demo items (Edit, Play, Save, Load), Colors, Font, Delete.
class CFigure3DWnd : public CFigureWnd {
public:
    CFigure3DWnd(CFigure3D& figure, wxWindow* owner);
    ~CFigure3DWnd() override;

    CFigure3D* GetFigure3D() const;
    CFigureData3D* GetFigureData() const;

    // Paints the figure into dc for a client area of the given pixel size and keeps the
    // drawing's result in the figure (1: Escape switched it to sketch mode); then the title.
    void PaintFigure(CDC& dc, CSize client);

    // What the mouse does (client pixels).
    void LeftDown(wxPoint p);
    void LeftUp(wxPoint p);
    void DoubleClick();
    // An arrow key went down (auto-repeat turns again) or up (the picture is redrawn).
    void ArrowKeyDown(CArrowKey key);
    void ArrowKeyUp();

    bool ProcessFigureCommand(unsigned id) override;

    // The Edit command: the 3D Edit Figure dialog; after OK the figure's style words become
    // the default of new 3D figures, and "All Figures" passes style, limits and angles to every
    // figure of the document.
    void OnEdit();
    // The Write command: the results file dialog, then the file.
    void OnWrite();
    // The Demo/Edit command: the Edit Demo dialog.
    void OnEditDemo();

private:
    void OnPaint(class wxPaintEvent& e);
    void OnLeftDownEvent(class wxMouseEvent& e);
    void OnLeftUpEvent(class wxMouseEvent& e);
    void OnDoubleClickEvent(class wxMouseEvent& e);
    void OnSizeEvent(class wxSizeEvent& e);
    void OnHelp(class wxHelpEvent& e);
    void OnCharHook(class wxKeyEvent& e);
    void OnKeyUp(class wxKeyEvent& e);
};
