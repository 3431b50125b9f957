/*
 * Maps between points and tool ids by asking the GTK toolbar where its items lie. Both public
 * functions find the native bar with NativeBar, pair a GTK item with its wx tool by their common
 * position, and measure it with ItemRect.
 */
#include "platform/services/ToolBarHit.h"

#include <gtk/gtk.h>
#include <wx/toolbar.h>

namespace {

// The GTK toolbar holds one item per wx tool, separators included, in the same order.
GtkToolbar* NativeBar(wxToolBar* bar) {
    GtkWidget* widget = bar ? bar->GetHandle() : nullptr;
    if (widget && !GTK_IS_TOOLBAR(widget) && GTK_IS_CONTAINER(widget)) {
        // wx may wrap the toolbar in a box; take the toolbar inside it.
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        GtkWidget* inner = nullptr;
        for (GList* c = children; c; c = c->next)
            if (GTK_IS_TOOLBAR(c->data))
                inner = GTK_WIDGET(c->data);
        // Frees the list cells alone; the child widgets still belong to the container.
        g_list_free(children);
        widget = inner;
    }
    return widget && GTK_IS_TOOLBAR(widget) ? GTK_TOOLBAR(widget) : nullptr;
}

// The item's rectangle relative to the wx window's client area.
bool ItemRect(wxToolBar* bar, GtkToolItem* item, wxRect& rect) {
    GtkWidget* w = GTK_WIDGET(item);
    // A hidden or unmapped item is not on screen, so its allocation must not count as a hit.
    if (!gtk_widget_get_visible(w) || !gtk_widget_get_mapped(w))
        return false;
    GtkAllocation a;
    gtk_widget_get_allocation(w, &a);
    // Carries the item's own corner (0, 0) into the coordinates of the bar's widget; the
    // allocation supplies just the size.
    int x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(w, bar->GetHandle(), 0, 0, &x, &y))
        return false;
    rect = wxRect(x, y, a.width, a.height);
    return true;
}

} // namespace

int ToolIdAtPoint(wxToolBar* bar, const wxPoint& client) {
    GtkToolbar* native = NativeBar(bar);
    if (!native)
        return wxID_NONE;
    const int n = gtk_toolbar_get_n_items(native);
    // Bounded by both counts, so that neither toolkit is asked for a position it does not have.
    for (int i = 0; i < n && i < static_cast<int>(bar->GetToolsCount()); ++i) {
        wxRect r;
        if (ItemRect(bar, gtk_toolbar_get_nth_item(native, i), r) && r.Contains(client)) {
            const wxToolBarToolBase* tool = bar->GetToolByPos(i);
            return tool && !tool->IsSeparator() ? tool->GetId() : wxID_NONE;
        }
    }
    return wxID_NONE;
}

wxPoint ToolCentre(wxToolBar* bar, int toolId) {
    GtkToolbar* native = NativeBar(bar);
    if (!native)
        return wxPoint(-1, -1);
    const int pos = bar->GetToolPos(toolId);
    wxRect r;
    // An id the bar does not know gives a negative position.
    if (pos < 0 || pos >= gtk_toolbar_get_n_items(native) ||
        !ItemRect(bar, gtk_toolbar_get_nth_item(native, pos), r))
        return wxPoint(-1, -1);
    // Halves are rounded down: x 40 with width 25 gives 52.
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}
