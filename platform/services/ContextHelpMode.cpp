/*
 * Runs a one-shot mode through an application-wide wx event filter, which sees events before their
 * handlers do. BeginContextHelpMode stores the callback, installs the filter on first use and sets
 * g_active; FilterEvent then turns the next click, command or cancelling input into the matching
 * action. Each of those paths calls EndContextHelpMode before it acts, so help handlers and
 * callbacks run with the mode already off.
 */
#include "platform/services/ContextHelpMode.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

bool g_active = false;
bool g_installed = false;

// The window a click lands on is the one the toolkit delivers it to, so the window on top is
// asked, whatever windows lie below it.
class CContextHelpFilter : public wxEventFilter {
public:
    std::function<void(int)> onCommand;
    bool swallowUp = false;

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        // Tested before g_active because the mode has already ended when the button comes up;
        // otherwise the window would get a release without its press.
        if (type == wxEVT_LEFT_UP && swallowUp) {
            // The release of the click that asked for help.
            swallowUp = false;
            return Event_Processed;
        }
        if (!g_active)
            return Event_Skip;
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
            auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
            if (!window)
                return Event_Skip;
            const auto& mouse = static_cast<wxMouseEvent&>(event);
            const wxPoint at = window->ClientToScreen(mouse.GetPosition());
            EndContextHelpMode();
            // Set before the help event is sent: a handler may run an event loop of its own, and
            // the release could arrive in it.
            Filter().swallowUp = true;
            wxHelpEvent help(wxEVT_HELP, window->GetId(), at, wxHelpEvent::Origin_HelpButton);
            help.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(help);
            return Event_Processed;
        }
        if (type == wxEVT_TOOL || type == wxEVT_MENU) {
            const int id = event.GetId();
            // Copied first, since EndContextHelpMode empties onCommand.
            auto command = onCommand;
            EndContextHelpMode();
            if (command)
                command(id);
            return Event_Processed;
        }
        if (type == wxEVT_RIGHT_DOWN ||
            ((type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK) &&
             static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE)) {
            EndContextHelpMode();
            return Event_Processed;
        }
        return Event_Skip;
    }

    static CContextHelpFilter& Filter() {
        static CContextHelpFilter filter;
        return filter;
    }
};

} // namespace

void BeginContextHelpMode(std::function<void(int)> onCommand) {
    CContextHelpFilter& filter = CContextHelpFilter::Filter();
    filter.onCommand = std::move(onCommand);
    filter.swallowUp = false;
    // The filter stays installed when the mode ends, so a later call must not add it again.
    if (!g_installed) {
        wxEvtHandler::AddFilter(&filter);
        g_installed = true;
    }
    g_active = true;
    wxSetCursor(wxCursor(wxCURSOR_QUESTION_ARROW));
}

bool InContextHelpMode() { return g_active; }

void EndContextHelpMode() {
    CContextHelpFilter& filter = CContextHelpFilter::Filter();
    filter.onCommand = {};
    g_active = false;
    wxSetCursor(wxNullCursor);
}
