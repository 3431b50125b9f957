/*
 * Takes pictures of windows in two ways and can run the event loop until they are painted.
 * SaveWindowScreenshot reads pixels back from the GDK window, while WindowPaintedImage has the
 * widget draw itself into a cairo surface. Neither pumps events, so a new window needs time to
 * appear first, for example through PumpEvents.
 */
#include "platform/drawing/Screenshot.h"

#include <gtk/gtk.h>

#include <cstdint>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/window.h>

void PumpEvents(int milliseconds) {
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    // At least one pass runs, even for 0 milliseconds; the short sleep keeps the wait from using a
    // whole processor.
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

namespace {

// The caller owns the returned pixbuf and must unref it.
GdkPixbuf* WindowPixbuf(wxWindow* window) {
    if (!window || !window->IsShownOnScreen())
        return nullptr;
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWindow)
        return nullptr;
    return gdk_pixbuf_get_from_window(gdkWindow, 0, 0, gdk_window_get_width(gdkWindow),
                                      gdk_window_get_height(gdkWindow));
}

} // namespace

bool SaveWindowScreenshot(wxWindow* window, const std::string& path) {
    GdkPixbuf* pixbuf = WindowPixbuf(window);
    if (!pixbuf)
        return false;
    const gboolean ok = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
    return ok;
}

wxImage WindowPaintedImage(wxWindow* window) {
    if (!window || !window->IsShownOnScreen())
        return wxImage();
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (!widget)
        return wxImage();
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    if (a.width <= 0 || a.height <= 0)
        return wxImage();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, a.width, a.height);
    cairo_t* cr = cairo_create(surface);
    // White shows wherever the widget paints nothing.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    // Cairo must finish its drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    wxImage image(a.width, a.height, false);
    unsigned char* dst = image.GetData();
    const unsigned char* src = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // An RGB24 pixel is a native-endian 32-bit word, so 0x00FF8000 gives 255, 128, 0. Rows
            // lie stride bytes apart, which can be more than width * 4.
            const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(src + y * stride + x * 4);
            unsigned char* q = dst + (y * a.width + x) * 3;
            q[0] = (p >> 16) & 0xFF;
            q[1] = (p >> 8) & 0xFF;
            q[2] = p & 0xFF;
        }
    cairo_surface_destroy(surface);
    return image;
}
