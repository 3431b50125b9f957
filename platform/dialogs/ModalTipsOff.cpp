/*
 * Switches tool tips off throughout the widget trees of the top-level windows other than the given
 * dialog. Only widgets that had tips on are recorded, so the destructor turns on no others.
 */
#include "platform/dialogs/ModalTipsOff.h"

#include <gtk/gtk.h>

#include <wx/toplevel.h>

CModalTipsOff::CModalTipsOff(const wxWindow* dialog) {
    for (wxWindow* w : wxTopLevelWindows)
        if (w != dialog)
            if (GtkWidget* widget = static_cast<GtkWidget*>(w->GetHandle()))
                Collect(widget);
}

CModalTipsOff::~CModalTipsOff() {
    for (GtkWidget* w : m_widgets) {
        gtk_widget_set_has_tooltip(w, TRUE);
        g_object_unref(w);
    }
}

void CModalTipsOff::Visit(GtkWidget* widget, void* self) {
    static_cast<CModalTipsOff*>(self)->Collect(widget);
}

void CModalTipsOff::Collect(GtkWidget* widget) {
    if (gtk_widget_get_has_tooltip(widget)) {
        // The reference keeps the pointer valid for the destructor even if the widget is destroyed
        // meanwhile.
        g_object_ref(widget);
        m_widgets.push_back(widget);
        gtk_widget_set_has_tooltip(widget, FALSE);
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &CModalTipsOff::Visit, this);
}
