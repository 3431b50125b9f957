#include "ui/HelpRouting.h"

#include "platform/dialogs/Dialog.h"
#include "platform/services/HelpService.h"
#include "platform/services/ToolBarHit.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "ui/MainFrame.h"
#include "platform/widgets/PaneView.h"

#include <wx/cshelp.h>
#include <wx/toolbar.h>

unsigned PaneHelpContext(int paneNumber) {
    switch (paneNumber) {
    case PANE_ATOM:
        return 0x20000 + 130;
    case PANE_FIELD:
        return 0x20000 + 182;
    case PANE_MANAGER:
        return 0x20000 + 203;
    case PANE_COMMENT:
        return 0x10000 + 32967;
    case PANE_REPORT:
        return 0x20000 + 261;
    default:
        return HELP_MAIN_WINDOW;
    }
}

namespace {

CPaneView* PaneOf(wxWindow* w, wxWindow** child) {
    wxWindow* below = nullptr;
    for (; w; below = w, w = w->GetParent())
        if (auto* pane = dynamic_cast<CPaneView*>(w)) {
            if (child)
                *child = below;
            return pane;
        }
    return nullptr;
}

void OnHelpRequest(CMainFrame* frame, wxHelpEvent& e) {
    auto* hit = dynamic_cast<wxWindow*>(e.GetEventObject());
    const bool click = e.GetOrigin() != wxHelpEvent::Origin_Keyboard;
    if (auto* bar = dynamic_cast<wxToolBar*>(hit); bar && click) {
        const int tool = ToolIdAtPoint(bar, bar->ScreenToClient(e.GetPosition()));
        if (tool > 0) {
            CHelpService::ShowTopic(0x10000u + static_cast<unsigned>(FromWxCommandId(tool)),
                                    HELP_COMMANDS);
            return;
        }
    }
    wxWindow* control = nullptr;
    if (CPaneView* pane = PaneOf(hit, &control)) {
        const unsigned paneContext = PaneHelpContext(pane->GetPaneNumber());
        const int id = control ? FromWxId(control->GetId()) : 0;
        if (click && id > 0)
            CHelpService::ShowTopic(0x10000u + static_cast<unsigned>(id), paneContext);
        else
            CHelpService::ShowTopic(paneContext);
        return;
    }
    (void)frame;
    CHelpService::ShowTopic(HELP_MAIN_WINDOW);
}

} // namespace

void ShowHelpForFocus(CMainFrame* frame) {
    // The pane that holds the focus of the main window, also while another window is active.
    for (int n = PANE_ATOM; n <= PANE_REPORT; ++n)
        if (CPaneView* pane = frame->GetView(n); pane && pane->HoldsFocus()) {
            CHelpService::ShowTopic(PaneHelpContext(n));
            return;
        }
    CHelpService::ShowTopic(HELP_MAIN_WINDOW);
}

void RunContextHelp(CMainFrame* frame) { wxContextHelp help(frame); }

void InstallHelpRouting(CMainFrame* frame) {
    frame->Bind(wxEVT_HELP, [frame](wxHelpEvent& e) { OnHelpRequest(frame, e); });
}
