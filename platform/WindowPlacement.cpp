/*
 * Works on the GDK window beneath a wxWidgets top-level window to position it before it is mapped,
 * raise it and wait for it to appear. A null window, or one not yet realized, has no GDK window,
 * and the calls then do nothing or report false.
 */
#include "platform/WindowPlacement.h"

#include <chrono>
#include <thread>

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace {
GdkWindow* NativeWindow(const wxTopLevelWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget ? gtk_widget_get_window(widget) : nullptr;
}
} // namespace

void MapAtSetPosition(wxTopLevelWindow* window) {
    GdkWindow* native = NativeWindow(window);
    if (!native || gdk_window_is_visible(native))
        return;
    const wxPoint p = window->GetPosition();
    // Moved while still hidden, so the window is mapped at the position wx holds for it.
    gdk_window_move(native, p.x, p.y);
}

bool IsWindowMapped(const wxTopLevelWindow* window) {
    GdkWindow* native = NativeWindow(window);
    return native && gdk_window_is_visible(native);
}

void RaiseWithoutFocus(wxTopLevelWindow* window) {
    if (GdkWindow* native = NativeWindow(window))
        gdk_window_raise(native);
}

void WaitUntilMapped(wxTopLevelWindow* window, int timeoutMs) {
    if (!window)
        return;
    // Until the manager has framed it, wx reports the size of the stand-in it mapped first.
    const wxSize size = window->GetSize();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The wait ends when the window is mapped at the size it had on entry, is hidden, or the time
    // runs out. Pending events are handled meanwhile, so handlers can run during this call.
    while (window->IsShown() && !(IsWindowMapped(window) && window->GetSize() == size) &&
           std::chrono::steady_clock::now() < end) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
