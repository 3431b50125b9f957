#pragma once
#include <memory>
#include <string>

class CFigure;

// The native window of a figure. The user interface makes one when a figure window is created
// and implements the drawing, the menus and the data table; the figure itself (its data,
// colours and record) lives without it, so that documents can be created, calculated, stored
// and loaded with no display.
class IFigureWindow {
public:
    virtual ~IFigureWindow() = default;

    virtual void Show(bool show) = 0;
    virtual bool IsVisible() const = 0;
    // Invalidates the client area with erase; with now the window is also painted at once.
    virtual void Redraw(bool now) = 0;
    // Refreshes the window's controls from the figure (the loading direction of the data
    // exchange).
    virtual void UpdateControls() = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void EnableToolTips(bool on) = 0;
    // Moves the window to its cascade place at 400 x 350 pixels and shows it.
    virtual void SetDefaultPlacement() = 0;
    // The 2D data table: filled flag (false makes the next refresh refill it), refresh with
    // the selected point, and the title of its argument column. 3D windows ignore them.
    virtual void SetDataListSuspended(bool filled) = 0;
    virtual void RefreshDataList(bool invalidate) = 0;
    virtual void SetDataListArgumentTitle(const std::string& title) = 0;
};

// Makes native figure windows; installed by the user interface.
class IFigureWindowFactory {
public:
    virtual ~IFigureWindowFactory() = default;
    // A hidden window for the figure, or null when it cannot be made.
    virtual std::unique_ptr<IFigureWindow> CreateFigureWindow(CFigure& figure) = 0;
};

// The factory that CFigure::CreateFigureWindow uses. Without one (tests, tools) a figure's
// window is created as a headless stand-in that exists, can be shown and hidden, and paints
// nothing. Returns the previous factory.
IFigureWindowFactory* SetFigureWindowFactory(IFigureWindowFactory* factory);
IFigureWindowFactory* GetFigureWindowFactory();

// Whoever keeps the figure (the document): told when the figure's window is destroyed (it
// then removes and deletes the figure) and when a figure is deleted (the document is
// modified: its results are gone).
class IFigureOwner {
public:
    virtual ~IFigureOwner() = default;
    virtual void OnFigureWindowDestroyed(CFigure* figure) = 0;
    virtual void OnFigureDeleted(CFigure* figure) = 0;
};
