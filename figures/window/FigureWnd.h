#pragma once
#include "core/base/Types.h"
#include "figures/data/FigureWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

class CFigure;
class CQRTDoc;
class wxMenu;

// What figure windows need of the running program; the application installs its own at
// start-up. Without one a window has no owner, takes the factory colours and the cascade
// placement, and the commands that belong to the program (Colors, Report, Font, Play) do
// nothing.
class IFigureWindowHost {
public:
    virtual ~IFigureWindowHost() = default;
    // The main window, owner of every figure window.
    virtual wxWindow* GetMainWindow() { return nullptr; }
    // The active document: its calculation state greys menu items, and the Edit Figure
    // dialog's "All Figures" applies through it.
    virtual CQRTDoc* GetActiveDoc() { return nullptr; }
    // True while the Open Sample dialog is up: clicks into figures are ignored meanwhile.
    virtual bool IsSampleDialogOpen() { return false; }
    // Placement (screen pixels) and the 11 colours stored for a figure number; false when
    // nothing is stored (the caller keeps its defaults).
    virtual bool LoadFigureSettings(int figure, CPoint& position, CSize& size,
                                    std::vector<COLORREF>& colours);
    virtual void SaveFigureSettings(int figure, CPoint position, CSize size,
                                    const std::vector<COLORREF>& colours);
    // The cascade offset of a figure number (pixels on both axes).
    virtual int DefaultFigureOffset(int figure);
    // A command of the figure menu that the program handles (Colors, Report, Font, the demo
    // commands); true when it was taken.
    virtual bool OnFigureCommand(CFigure& figure, unsigned id);
    // The status-bar prompt of a highlighted menu item (0xE001 when the menu closes).
    virtual void ShowMenuPrompt(unsigned id);
};

IFigureWindowHost* SetFigureWindowHost(IFigureWindowHost* host);
IFigureWindowHost* GetFigureWindowHost();

// Menu ids: wx takes ids below 32767 only, so the figure commands (32768 and up) are shifted
// down as the main frame shifts them, and back when a command arrives.
constexpr int FigureMenuId(unsigned command) {
    return command >= 32768 ? static_cast<int>(command) - 31000 : static_cast<int>(command);
}
constexpr unsigned FigureCommandFromMenuId(int id) {
    return id >= 1768 && id < 2768 ? static_cast<unsigned>(id + 31000) : static_cast<unsigned>(id);
}

// The factory colours of a figure window (0x00BBGGRR), index FIGCOL_*.
const std::vector<COLORREF>& FactoryFigureColours();

class CFigureWnd;
class CFigureWindowHandle;
// Makes the native window of a 3D figure; until a maker is set, 3D figures get a plain figure
// window that paints its background only.
using CFigure3DWindowMaker = std::function<CFigureWnd*(CFigure& figure, wxWindow* owner)>;
void SetFigure3DWindowMaker(CFigure3DWindowMaker maker);

// Installs the factory of native figure windows (and the host when given); the application
// calls it at start-up, before any document creates its figures.
void InstallFigureWindowFactory(IFigureWindowHost* host = nullptr);

// The native window of a figure, shared by 2D and 3D figures: a top-level frame owned by the
// main window that paints its own background, loads and stores its placement and colours,
// offers the figure menu (greyed by the calculation state) and handles the commands common to
// both kinds. Closing it with the close box hides it; the Delete command destroys it, and
// with it the figure.
class CFigureWnd : public wxFrame {
public:
    CFigureWnd(CFigure& figure, wxWindow* owner);
    ~CFigureWnd() override;

    // The figure, or null once the figure has let go of its window.
    CFigure* GetFigure() const { return m_pFigure; }
    void DetachFigure() { m_pFigure = nullptr; }

    // ---- what the figure asks of its window ----
    virtual void ShowFigureWindow(bool show);
    virtual void RedrawFigure(bool now);
    virtual void UpdateControls() {}
    virtual void SetFigureTitle(const std::string& text);
    virtual void EnableFigureToolTips(bool on);
    virtual void SetDefaultFigurePlacement();
    virtual void SetDataListSuspended(bool) {}
    virtual void RefreshDataList(bool) {}
    virtual void SetDataListArgumentTitle(const std::string&) {}

    // Loads the stored placement and colours and places the window (hidden).
    void InitFigureWindow();
    // Stores placement and colours (before the window goes).
    void SaveFigureSettings();
    // The window's rectangle with its frame (screen pixels): read while it is shown, else the
    // last one it had or was given.
    wxRect GetPlacement();

    // The figure menu as it would pop up now (items greyed by the calculation state, Data
    // checked while the table shows).
    virtual std::unique_ptr<wxMenu> BuildContextMenu() const;
    // A command of the figure menu; true when handled. Delete destroys the window and the
    // figure: nothing may touch this window's figure afterwards.
    virtual bool ProcessFigureCommand(unsigned id);
    // The calculation state of the active document (22 reset without a document).
    int CalcState() const;
    // The bottom band of the client area that a data table takes (client pixels, y down):
    // five list rows and 2 pixels.
    CRect GetDataListRect() const;

protected:
    void OnClose(class wxCloseEvent& e);
    void OnMenu(class wxCommandEvent& e);
    void OnMenuHighlight(class wxMenuEvent& e);
    void OnMenuClose(class wxMenuEvent& e);
    // The figure menu pops up at the pointer, unless a sample dialog is open.
    void OnRightDown(class wxMouseEvent& e);

    CFigure* m_pFigure;

private:
    friend class CFigureWindowHandle;
    // Places the window (frame included) and remembers the placement.
    void Place(const wxRect& rect);
    // Hides the window, keeping its placement.
    void HideKeepingPlacement();
    wxRect m_placement;
    class CFigureWindowHandle* m_pHandle = nullptr;
};

// The native-window handle the figure owns: it forwards to the frame while the frame lives and
// destroys the frame (after storing its settings) when the figure lets go of it.
class CFigureWindowHandle : public IFigureWindow {
public:
    explicit CFigureWindowHandle(CFigureWnd* wnd);
    ~CFigureWindowHandle() override;

    CFigureWnd* Window() const { return m_pWnd; }
    // Called by the frame when it is destroyed by anyone else.
    void OnWindowGone() { m_pWnd = nullptr; }

    void Show(bool show) override;
    bool IsVisible() const override;
    void Redraw(bool now) override;
    void UpdateControls() override;
    void SetTitle(const std::string& text) override;
    void EnableToolTips(bool on) override;
    void SetDefaultPlacement() override;
    void SetDataListSuspended(bool filled) override;
    void RefreshDataList(bool invalidate) override;
    void SetDataListArgumentTitle(const std::string& title) override;

private:
    CFigureWnd* m_pWnd;
};

// The native frame of a figure, or null (headless window, or none).
CFigureWnd* GetFigureWnd(const CFigure& figure);
