#include "platform/drawing/Screenshot.h"

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/window.h>

void PumpEvents(int milliseconds) {
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    do {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            while (loop->Pending())
                loop->Dispatch();
        else
            while (gtk_events_pending())
                gtk_main_iteration_do(FALSE);
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    } while (wxGetLocalTimeMillis() < end);
}

bool SaveWindowScreenshot(wxWindow* window, const std::string& path) {
    if (!window || !window->IsShownOnScreen())
        return false;
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWindow)
        return false;
    const int w = gdk_window_get_width(gdkWindow);
    const int h = gdk_window_get_height(gdkWindow);
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, w, h);
    if (!pixbuf)
        return false;
    const gboolean ok = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
    return ok;
}
