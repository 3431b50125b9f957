/*
 * Connects figures with their native windows. A factory chooses the window class for a figure and
 * returns a handle, through which the figure side shows, redraws and titles the frame. The base
 * frame keeps placement, colours and the context menu, and asks a host object for stored settings,
 * the active document and commands it does not handle itself. Frame and handle point at each
 * other, and whichever goes first saves the settings and breaks the link. InitFigureWindow has to
 * follow construction, as it applies colours and position.
 */
#include "figures/window/FigureWnd.h"

#include "core/document/QRTDoc.h"
#include "figures/data/Figure2D.h"
#include "figures/data/FigureData.h"
#include "platform/services/Text1252.h"
#include "platform/services/WindowPlacement.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include "figures/window/Figure2DWnd.h"
#include "figures/data/Figure3D.h"
#include "figures/window/Figure3DWnd.h"

namespace {

IFigureWindowHost g_defaultHost;
IFigureWindowHost* g_host = nullptr;
CFigure3DWindowMaker g_make3D;

// There is a host at any time: the built-in one answers while g_host is null.
IFigureWindowHost& Host() { return g_host ? *g_host : g_defaultHost; }

// The state in which no figure command is greyed.
constexpr int kStateReset = 22;

class CFigureWindowFactory : public IFigureWindowFactory {
public:
    std::unique_ptr<IFigureWindow> CreateFigureWindow(CFigure& figure) override {
        wxWindow* owner = Host().GetMainWindow();
        CFigureWnd* wnd = nullptr;
        // Dimension 2 means a surface figure. An installed maker comes first, then the 3D window
        // for a CFigure3D, then the plain frame. The inner chain ends with its own else, so the
        // last else belongs to the dimension test; a figure there that is not a CFigure2D gets no
        // window.
        if (figure.GetDimension() == 2)
            if (g_make3D)
                wnd = g_make3D(figure, owner);
            else if (auto* f3 = dynamic_cast<CFigure3D*>(&figure))
                wnd = new CFigure3DWnd(*f3, owner);
            else
                wnd = new CFigureWnd(figure, owner);
        else if (auto* f2 = dynamic_cast<CFigure2D*>(&figure))
            wnd = new CFigure2DWnd(*f2, owner);
        // Also covers a maker that returns null.
        if (!wnd)
            return nullptr;
        wnd->InitFigureWindow();
        return std::make_unique<CFigureWindowHandle>(wnd);
    }
};

CFigureWindowFactory g_factory;

} // namespace

// ---- host defaults ----

bool IFigureWindowHost::LoadFigureSettings(int, CPoint&, CSize&, std::vector<COLORREF>&) {
    // The arguments are left untouched, so the caller's defaults stay in force.
    return false;
}
void IFigureWindowHost::SaveFigureSettings(int, CPoint, CSize, const std::vector<COLORREF>&) {}
int IFigureWindowHost::DefaultFigureOffset(int figure) {
    // Function figures cascade by 20 pixels from 240, element figures from 40.
    if (figure >= FIGURE_FIRST_FUNCTION)
        return 240 + 20 * ((figure - FIGURE_FIRST_FUNCTION) % 5);
    // The offset repeats after ten element figures: number 13 gives 40 + 20 * 3 = 100, the same as
    // number 3. Function figures repeat after five, so the one 7 places after the first gets 240 +
    // 20 * 2 = 280. A negative number gives 40.
    if (figure >= 0)
        return 40 + 20 * (figure % 10);
    return 40;
}
// False means the command was not handled; OnMenu then skips the event.
bool IFigureWindowHost::OnFigureCommand(CFigure&, unsigned) { return false; }
void IFigureWindowHost::ShowMenuPrompt(unsigned) {}

// The host is not owned. The previous pointer is returned so that a caller can put it back, and
// null brings back the built-in host.
IFigureWindowHost* SetFigureWindowHost(IFigureWindowHost* host) {
    IFigureWindowHost* old = g_host;
    g_host = host;
    return old;
}

IFigureWindowHost* GetFigureWindowHost() { return &Host(); }

const std::vector<COLORREF>& FactoryFigureColours() {
    // A COLORREF has red in its lowest byte, so 0x0000FF is red. The position in the list is the
    // colour index given to SetColor.
    static const std::vector<COLORREF> colours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00,
                                                  0x404040, 0x000000, 0xFFFFFF, 0xC0C0C0,
                                                  0xFFFFFF, 0x00FFFF, 0x808000};
    return colours;
}

void SetFigure3DWindowMaker(CFigure3DWindowMaker maker) { g_make3D = std::move(maker); }

void InstallFigureWindowFactory(IFigureWindowHost* host) {
    // A null host keeps the one already set and installs only the factory.
    if (host)
        SetFigureWindowHost(host);
    SetFigureWindowFactory(&g_factory);
}

CFigureWnd* GetFigureWnd(const CFigure& figure) {
    // A figure without a window gives null, since dynamic_cast passes a null pointer through.
    auto* handle = dynamic_cast<CFigureWindowHandle*>(figure.GetNativeWindow());
    return handle ? handle->Window() : nullptr;
}

// ---- CFigureWnd ----

CFigureWnd::CFigureWnd(CFigure& figure, wxWindow* owner)
    // Owned by the main window: the window manager keeps it above its owner, so a click on the
    // main window cannot bury it (it has no taskbar entry to find it by).
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 350),
              wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN | wxFRAME_NO_TASKBAR |
                  (owner ? wxFRAME_FLOAT_ON_PARENT : 0L)),
      m_pFigure(&figure) {
    // Every paint fills its own background.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_CLOSE_WINDOW, &CFigureWnd::OnClose, this);
    Bind(wxEVT_MENU, &CFigureWnd::OnMenu, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &CFigureWnd::OnMenuHighlight, this);
    Bind(wxEVT_MENU_CLOSE, &CFigureWnd::OnMenuClose, this);
    Bind(wxEVT_RIGHT_DOWN, &CFigureWnd::OnRightDown, this);
    m_placement = GetRect();
}

CFigureWnd::~CFigureWnd() {
    // Destroyed by its owner (the main frame going) while the figure still holds it: the
    // placement and colours are stored now, and the figure's handle forgets the window.
    if (m_pHandle) {
        // The settings are read from the figure, so they are saved before the link is given up.
        // When the handle went first, m_pHandle is already null and nothing is saved twice.
        SaveFigureSettings();
        m_pHandle->OnWindowGone();
    }
}

void CFigureWnd::InitFigureWindow() {
    if (!m_pFigure)
        return;
    const int n = m_pFigure->GetFigureNumber();
    const int offset = Host().DefaultFigureOffset(n);
    CPoint pos{offset, offset};
    CSize size{400, 350};
    std::vector<COLORREF> colours = FactoryFigureColours();
    // Position, size and colours hold their defaults before the call, so the result needs no
    // check: what the host does not change stays valid.
    Host().LoadFigureSettings(n, pos, size, colours);
    // Stops at the shorter of the two, so a stored list with fewer colours leaves the remaining
    // ones of the figure unchanged.
    for (int i = 0; i < FIGCOL_COUNT && i < static_cast<int>(colours.size()); ++i)
        m_pFigure->SetColor(i, colours[static_cast<size_t>(i)]);
    // A stored size of 10 by 10 becomes 60 by 40, so the window cannot shrink to nothing.
    Place(wxRect(pos.x, pos.y, std::max(size.cx, 60), std::max(size.cy, 40)));
}

void CFigureWnd::Place(const wxRect& rect) {
    // Remembered here because GetPlacement answers from this member while the window is hidden or
    // not yet mapped.
    m_placement = rect;
    // The owner has the same frame; wx's own guess of it can come from a dialog's.
    SetFrameRect(this, rect, dynamic_cast<wxTopLevelWindow*>(GetParent()));
}

wxRect CFigureWnd::GetPlacement() {
    // The real frame is read only while the window is on the screen; otherwise the last known
    // rectangle is returned.
    if (IsShown() && IsWindowMapped(this))
        m_placement = GetFrameRect(this);
    return m_placement;
}

void CFigureWnd::HideKeepingPlacement() {
    // Called for its effect on m_placement, and before Hide, because afterwards the frame is no
    // longer read.
    GetPlacement();
    Hide();
}

void CFigureWnd::SaveFigureSettings() {
    if (!m_pFigure)
        return;
    const wxRect r = GetPlacement();
    Host().SaveFigureSettings(m_pFigure->GetFigureNumber(), CPoint{r.x, r.y},
                              CSize{r.width, r.height}, m_pFigure->m_Colors);
}

void CFigureWnd::ShowFigureWindow(bool show) {
    if (!show) {
        HideKeepingPlacement();
        return;
    }
    Show(true);
    MapAtSetPosition(this);
    // Shown or filled by the document: in front of the other windows.
    RaiseWithoutFocus(this);
}

void CFigureWnd::RedrawFigure(bool now) {
    // Refresh only queues the repaint; with now set, Update carries it out before returning.
    Refresh(true);
    if (now)
        Update();
}

void CFigureWnd::SetFigureTitle(const std::string& text) {
    const wxString t = FromCp1252(text);
    // Both PaintFigure methods update the title, so a text that has not changed is not set again.
    if (GetTitle() != t)
        SetTitle(t);
}

void CFigureWnd::EnableFigureToolTips(bool) {
    // A figure window has no controls with tips of its own.
}

void CFigureWnd::SetDefaultFigurePlacement() {
    const int offset = m_pFigure ? Host().DefaultFigureOffset(m_pFigure->GetFigureNumber()) : 40;
    Place(wxRect(offset, offset, 400, 350));
    Show(true);
    MapAtSetPosition(this);
}

int CFigureWnd::CalcState() const {
    CQRTDoc* doc = Host().GetActiveDoc();
    // Without an active document the commands are treated as in the reset state, where none is
    // greyed.
    return doc ? doc->GetCalcState() : kStateReset;
}

CRect CFigureWnd::GetDataListRect() const {
    // The row height of a report list in this window's font: measured on a hidden list with
    // one item, as the table will show it.
    auto* probe = new wxListCtrl(const_cast<CFigureWnd*>(this), wxID_ANY, wxDefaultPosition,
                                 wxSize(100, 100), wxLC_REPORT | wxLC_SINGLE_SEL);
    probe->Hide();
    probe->InsertColumn(0, "0");
    probe->InsertItem(0, "0");
    wxRect item;
    int h = 0;
    if (probe->GetItemRect(0, item))
        h = item.height;
    probe->Destroy();
    // When the list gives no item rectangle, the height is estimated from the window's font.
    if (h <= 0)
        h = GetCharHeight() + 4;
    const wxSize client = GetClientSize();
    CRect r{0, 0, client.x, client.y};
    // The table takes the full width and five row heights plus 2 pixels at the bottom: a client
    // height of 350 and rows of 20 put its top at 350 - 100 - 2 = 248.
    r.top = r.bottom - 5 * h - 2;
    return r;
}

void CFigureWnd::OnRightDown(wxMouseEvent& e) {
    if (GetFigureWindowHost()->IsSampleDialogOpen())
        return;
    // PopupMenu does not take the menu over, so it is freed here after the popup closes. The call
    // is virtual, which lets the 2D window tick its Data item.
    std::unique_ptr<wxMenu> menu = BuildContextMenu();
    PopupMenu(menu.get(), e.GetPosition());
}

std::unique_ptr<wxMenu> CFigureWnd::BuildContextMenu() const {
    auto menu = std::make_unique<wxMenu>();
    const int state = CalcState();
    struct Item {
        unsigned id;
        const char* text;
    };
    const bool is3D = m_pFigure && m_pFigure->GetDimension() == 2;
    std::vector<Item> items;
    if (is3D) {
        items = {{FIGCMD_EDIT_3D, "Edit"}, {FIGCMD_WRITE, "Write"}, {FIGCMD_REPORT, "Report"}};
    } else {
        items = {{FIGCMD_EDIT_2D, "Edit"}, {FIGCMD_DATA, "Data"},     {FIGCMD_WRITE, "Write"},
                 {FIGCMD_REPORT, "Report"}};
    }
    for (const Item& it : items) {
        if (it.id == FIGCMD_DATA)
            menu->AppendCheckItem(FigureMenuId(it.id), it.text);
        else
            menu->Append(FigureMenuId(it.id), it.text);
    }
    if (is3D) {
        // Created with new because the parent menu owns it from AppendSubMenu on.
        auto* demo = new wxMenu;
        demo->Append(FigureMenuId(FIGCMD_DEMO_EDIT), "Edit");
        demo->Append(FigureMenuId(FIGCMD_DEMO_PLAY), "Play");
        demo->Append(FigureMenuId(FIGCMD_DEMO_SAVE), "Save");
        demo->Append(FigureMenuId(FIGCMD_DEMO_LOAD), "Load");
        for (unsigned id : {FIGCMD_DEMO_EDIT, FIGCMD_DEMO_PLAY, FIGCMD_DEMO_SAVE, FIGCMD_DEMO_LOAD})
            demo->Enable(FigureMenuId(id), !IsFigureCommandGreyed(id, state));
        menu->AppendSubMenu(demo, "Demo");
    }
    menu->Append(FigureMenuId(FIGCMD_COLORS), "Colors");
    menu->Append(FigureMenuId(FIGCMD_FONT), "Font");
    menu->Append(FigureMenuId(FIGCMD_DELETE), "Delete");
    // The list holds the ids of both kinds of figure, and FindItem leaves out those this menu does
    // not have.
    for (unsigned id : {FIGCMD_EDIT_2D, FIGCMD_EDIT_3D, FIGCMD_DATA, FIGCMD_WRITE, FIGCMD_REPORT,
                        FIGCMD_COLORS, FIGCMD_FONT, FIGCMD_DELETE})
        if (menu->FindItem(FigureMenuId(id)))
            menu->Enable(FigureMenuId(id), !IsFigureCommandGreyed(id, state));
    return menu;
}

// The last step for commands the derived windows do not take: Delete is done here and the rest
// goes to the host. False leaves the event to other handlers.
bool CFigureWnd::ProcessFigureCommand(unsigned id) {
    if (!m_pFigure)
        return false;
    if (id == FIGCMD_DELETE) {
        if (IsFigureCommandGreyed(id, CalcState()))
            return true;
        // The figure lets go of this window (which stores its settings and goes) and its owner
        // deletes the figure.
        m_pFigure->DestroyFigureWindow();
        // No member is used after the call, since the window is on its way out by then.
        return true;
    }
    return Host().OnFigureCommand(*m_pFigure, id);
}

void CFigureWnd::OnClose(wxCloseEvent& e) {
    // The close box hides the window; the figure keeps it.
    if (e.CanVeto() && m_pFigure) {
        // The veto keeps the frame alive, so showing the figure again brings back the same window
        // at its remembered place.
        e.Veto();
        HideKeepingPlacement();
        return;
    }
    // Reached when the close cannot be refused or the figure is already detached. The destructor
    // saves the settings if a handle is still linked.
    Destroy();
}

void CFigureWnd::OnMenu(wxCommandEvent& e) {
    if (!ProcessFigureCommand(FigureCommandFromMenuId(e.GetId())))
        e.Skip();
}

void CFigureWnd::OnMenuHighlight(wxMenuEvent& e) {
    const int id = e.GetMenuId();
    Host().ShowMenuPrompt(id == wxID_NONE || id < 0 ? 0u : FigureCommandFromMenuId(id));
}

void CFigureWnd::OnMenuClose(wxMenuEvent& e) {
    Host().ShowMenuPrompt(0xE001);
    e.Skip();
}

// ---- CFigureWindowHandle ----

CFigureWindowHandle::CFigureWindowHandle(CFigureWnd* wnd) : m_pWnd(wnd) {
    // Sets the back link through which the frame tells the handle that it is gone.
    if (m_pWnd)
        m_pWnd->m_pHandle = this;
}

CFigureWindowHandle::~CFigureWindowHandle() {
    if (!m_pWnd)
        return;
    CFigureWnd* wnd = m_pWnd;
    m_pWnd = nullptr;
    // The order matters: saving needs the figure, so it comes before DetachFigure. Clearing
    // m_pHandle keeps the frame's destructor from saving again or calling this handle. Destroy on
    // a top-level window is delayed, so the frame is detached and hidden first, and a late paint
    // finds no figure.
    wnd->SaveFigureSettings();
    wnd->m_pHandle = nullptr;
    wnd->DetachFigure();
    wnd->HideKeepingPlacement();
    wnd->Destroy();
}

// Like the other calls of the handle, this does nothing once the frame is gone, so the figure side
// need not check.
void CFigureWindowHandle::Show(bool show) {
    if (m_pWnd)
        m_pWnd->ShowFigureWindow(show);
}

// False both for a hidden window and for one that no longer exists.
bool CFigureWindowHandle::IsVisible() const { return m_pWnd && m_pWnd->IsShown(); }

void CFigureWindowHandle::Redraw(bool now) {
    if (m_pWnd)
        m_pWnd->RedrawFigure(now);
}

void CFigureWindowHandle::UpdateControls() {
    if (m_pWnd)
        m_pWnd->UpdateControls();
}

void CFigureWindowHandle::SetTitle(const std::string& text) {
    if (m_pWnd)
        m_pWnd->SetFigureTitle(text);
}

void CFigureWindowHandle::EnableToolTips(bool on) {
    if (m_pWnd)
        m_pWnd->EnableFigureToolTips(on);
}

void CFigureWindowHandle::SetDefaultPlacement() {
    if (m_pWnd)
        m_pWnd->SetDefaultFigurePlacement();
}

void CFigureWindowHandle::SetDataListSuspended(bool filled) {
    if (m_pWnd)
        m_pWnd->SetDataListSuspended(filled);
}

// CFigure2DWnd overrides this to refill its table; after SetDataListSuspended(true) the refill
// returns at once.
void CFigureWindowHandle::RefreshDataList(bool invalidate) {
    if (m_pWnd)
        m_pWnd->RefreshDataList(invalidate);
}

void CFigureWindowHandle::SetDataListArgumentTitle(const std::string& title) {
    if (m_pWnd)
        m_pWnd->SetDataListArgumentTitle(title);
}
