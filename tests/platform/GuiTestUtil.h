#pragma once
#include "platform/dialogs/Dialog.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <wx/app.h>
#include <wx/timer.h>

// Runs a dialog modally and lets the driver act on it once it is up. A dialog the driver does
// not end is ended with -2 after a few seconds, so a faulty test cannot hang the suite.
inline int RunModal(CDialog& dlg, std::function<void(CDialog&)> driver) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dlg](wxTimerEvent&) {
        if (dlg.IsModal())
            dlg.EndDialog(-2);
    });
    guard.StartOnce(5000);
    wxTheApp->CallAfter([&dlg, driver] { driver(dlg); });
    return dlg.DoModal();
}

inline std::string TestOutputPath(const std::string& name) {
    std::filesystem::create_directories(ZELKON_TEST_OUTPUT_DIR);
    return std::string(ZELKON_TEST_OUTPUT_DIR) + "/" + name;
}

#include <gtk/gtk.h>

// Whether a control holds the keyboard focus of its dialog (also when the dialog is not the
// active window, as under a display without a window manager).
inline bool HoldsDialogFocus(wxWindow* dialog, wxWindow* control) {
    if (!dialog || !control)
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog->GetHandle()));
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    return focus && widget && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

// Waits up to `seconds` for the child process to end: true with its wait status; otherwise it
// is killed (status then says so) and false is returned.
inline bool WaitForExit(pid_t pid, int seconds, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

// Ends the child as the session does (SIGTERM) and waits for it as WaitForExit does.
inline bool TerminateChild(pid_t pid, int& status, int seconds = 10) {
    kill(pid, SIGTERM);
    return WaitForExit(pid, seconds, status);
}
