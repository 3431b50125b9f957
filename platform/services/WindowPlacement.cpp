/*
 * Places, raises and measures top-level windows through their GDK windows, where the window
 * manager's frame can be seen. The functions start from NativeWindow, which gives null until the
 * widget is realized, and then do nothing or fall back to wx's own geometry. GetFrameRect and
 * SetFrameRect both work with the outer rectangle, borders included, so a rectangle read from one
 * can be given to the other.
 */
#include "platform/services/WindowPlacement.h"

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
    // Useful between the creation of the native window and its mapping; a window already visible
    // keeps its place.
    if (!native || gdk_window_is_visible(native))
        return;
    const wxPoint p = window->GetPosition();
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
    // Until the manager has framed it, wx reports the size of the tiny stand-in it mapped
    // first; the manager may also give it another size than the one asked.
    const wxSize size = window->GetSize();
    auto framed = [window, size] {
        const wxSize now = window->GetSize();
        return IsWindowMapped(window) && (now == size || (now.x >= 100 && now.y >= 100));
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Hiding the window or reaching the time limit also ends the wait, so a return does not prove
    // that it is mapped. Events are dispatched meanwhile, and handlers may run.
    while (window->IsShown() && !framed() && std::chrono::steady_clock::now() < end) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

namespace {
// The frame's borders around the client area (left, top, right, bottom) of a mapped window.
bool FrameBorders(const wxTopLevelWindow* window, int out[4]) {
    GdkWindow* native = NativeWindow(window);
    if (!native || !gdk_window_is_visible(native))
        return false;
    GdkRectangle frame{};
    gdk_window_get_frame_extents(native, &frame);
    int x = 0, y = 0;
    gdk_window_get_origin(native, &x, &y);
    const int w = gdk_window_get_width(native), h = gdk_window_get_height(native);
    // A frame at (100, 100) of 650 x 510 around a window at (105, 125) of 640 x 480 gives 5, 25, 5
    // and 5.
    out[0] = x - frame.x;
    out[1] = y - frame.y;
    out[2] = frame.x + frame.width - (x + w);
    out[3] = frame.y + frame.height - (y + h);
    // A negative border means that the two measurements do not fit together, so they are not used.
    return out[0] >= 0 && out[1] >= 0 && out[2] >= 0 && out[3] >= 0;
}
} // namespace

wxRect GetFrameRect(const wxTopLevelWindow* window) {
    GdkWindow* native = NativeWindow(window);
    if (!native || !gdk_window_is_visible(native))
        return window ? window->GetRect() : wxRect();
    GdkRectangle frame{};
    gdk_window_get_frame_extents(native, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

void SetFrameRect(wxTopLevelWindow* window, const wxRect& rect, const wxTopLevelWindow* sameKind) {
    if (!window)
        return;
    int b[4] = {0, 0, 0, 0};
    // A window not yet mapped has no frame to measure, so the borders are borrowed from sameKind,
    // which may be null. If that fails too, wx sets the size without border figures.
    if (!FrameBorders(window, b) && !FrameBorders(sameKind, b)) {
        window->SetSize(rect);
        return;
    }
    window->Move(rect.x, rect.y);
    // The borders come off because this call takes the inner size: 650 x 510 with borders 5, 25, 5
    // and 5 asks for 640 x 480.
    window->SetClientSize(rect.width - b[0] - b[2], rect.height - b[1] - b[3]);
}
