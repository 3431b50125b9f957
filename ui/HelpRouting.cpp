#include "ui/HelpRouting.h"

#include "platform/dialogs/Dialog.h"
#include "platform/services/ContextHelpMode.h"
#include "platform/services/HelpService.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "platform/widgets/PaneView.h"
#include "ui/MainFrame.h"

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

// A help request from inside the main window: a click in context-help mode on a control of a
// pane asks for that control, anything else for the pane or the main window.
void OnHelpRequest(wxHelpEvent& e) {
    auto* hit = dynamic_cast<wxWindow*>(e.GetEventObject());
    const bool click = e.GetOrigin() != wxHelpEvent::Origin_Keyboard;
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

void RunContextHelp(CMainFrame*) {
    // A toolbar button or menu item chosen meanwhile is a command: its entry on the commands'
    // page.
    BeginContextHelpMode([](int wxId) {
        CHelpService::ShowTopic(0x10000u + static_cast<unsigned>(FromWxCommandId(wxId)),
                                HELP_COMMANDS);
    });
}

void InstallHelpRouting(CMainFrame* frame) { frame->Bind(wxEVT_HELP, &OnHelpRequest); }
