/*
 * Hides the bars of a GTK scrolled window while it is too small for them and restores the former
 * policies once it has grown. The saved policies hang on the widget as object data, so their
 * presence also tells that the bars are hidden now.
 */
#include "platform/dialogs/ToolkitSize.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace {

GtkRequisition MinimumOf(GtkWidget* widget) {
    GtkRequisition minimum{0, 0};
    if (widget)
        gtk_widget_get_preferred_size(widget, &minimum, nullptr);
    return minimum;
}

// The control's own scroll-bar policies, kept while the bars are hidden.
struct CKeptPolicy {
    GtkPolicyType horizontal;
    GtkPolicyType vertical;
};

constexpr const char* kKeptPolicy = "zelkon-kept-scroll-policy";

void ForgetPolicy(gpointer data) { delete static_cast<CKeptPolicy*>(data); }

} // namespace

void FitScrollBarsTo(wxWindow* control, const wxSize& size) {
    GtkWidget* widget = control ? static_cast<GtkWidget*>(control->GetHandle()) : nullptr;
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return;
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(widget);
    auto* kept = static_cast<CKeptPolicy*>(g_object_get_data(G_OBJECT(widget), kKeptPolicy));
    // The bars' own minimum: the vertical bar's length above the horizontal bar, and the
    // horizontal bar's length beside the vertical one.
    const GtkRequisition v = MinimumOf(gtk_scrolled_window_get_vscrollbar(scrolled));
    const GtkRequisition h = MinimumOf(gtk_scrolled_window_get_hscrollbar(scrolled));
    // With bars 30 long and 10 thick the control needs 40 by 40: one bar's length plus the other's
    // thickness each way.
    const bool fits = size.y >= v.height + h.height && size.x >= h.width + v.width;
    if (!fits && !kept) {
        kept = new CKeptPolicy{};
        gtk_scrolled_window_get_policy(scrolled, &kept->horizontal, &kept->vertical);
        g_object_set_data_full(G_OBJECT(widget), kKeptPolicy, kept, ForgetPolicy);
        // EXTERNAL shows no bars but leaves the content scrollable.
        gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_EXTERNAL, GTK_POLICY_EXTERNAL);
    } else if (fits && kept) {
        gtk_scrolled_window_set_policy(scrolled, kept->horizontal, kept->vertical);
        // Clearing the entry runs ForgetPolicy, which deletes kept, so the policies are used
        // first.
        g_object_set_data(G_OBJECT(widget), kKeptPolicy, nullptr);
    }
}
