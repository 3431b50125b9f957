#include "platform/dialogs/OpenDialogs.h"

#include <gtk/gtk.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <vector>

namespace {

class COpenDialogsHook : public wxModalDialogHook {
public:
    std::vector<wxDialog*> m_open; // innermost last

protected:
    int Enter(wxDialog* dialog) override {
        m_open.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { std::erase(m_open, dialog); }
};

COpenDialogsHook& Hook() {
    static COpenDialogsHook hook;
    return hook;
}

} // namespace

void COpenDialogs::Install() {
    static bool installed = false;
    if (!installed)
        Hook().Register();
    installed = true;
}

int COpenDialogs::CancelAll() {
    const std::vector<wxDialog*> open = Hook().m_open;
    for (wxDialog* dialog : open) {
        // Native boxes (messages, files) run GTK's dialog; a response ends them as their
        // button would. The program's own dialogs end through the framework.
        auto* widget = static_cast<GtkWidget*>(dialog->GetHandle());
        if (widget && GTK_IS_DIALOG(widget))
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
        else if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
    return static_cast<int>(open.size());
}
