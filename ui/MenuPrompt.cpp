/*
 * Shows the prompt of a highlighted context-menu item in the main frame's status text. Handlers
 * bound to a window turn its menu events into calls of ShowMenuPrompt, which does nothing while no
 * main frame exists.
 */
#include "ui/MenuPrompt.h"

#include "platform/widgets/CommandIds.h"
#include "ui/MainFrame.h"

#include <wx/menu.h>
#include <wx/window.h>

void ShowMenuPrompt(int id, bool popupItem, bool menuClosed) {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    if (menuClosed || popupItem || id <= 0)
        frame->SetStatusText(static_cast<unsigned>(IDS_IDLE_MESSAGE));
    else
        frame->SetStatusText(static_cast<unsigned>(id));
}

void BindMenuPrompts(wxWindow* window) {
    window->Bind(wxEVT_MENU_HIGHLIGHT, [](wxMenuEvent& e) {
        const int id = e.GetMenuId();
        // A negative id counts as a sub-menu unless the menu finds the item and tells its kind.
        bool popup = id < 0;
        if (wxMenu* menu = e.GetMenu())
            if (wxMenuItem* item = menu->FindItem(id))
                popup = item->IsSubMenu();
        ShowMenuPrompt(FromWxCommandId(id), popup, false);
    });
    window->Bind(wxEVT_MENU_CLOSE, [](wxMenuEvent& e) {
        ShowMenuPrompt(0, false, true);
        e.Skip();
    });
}
