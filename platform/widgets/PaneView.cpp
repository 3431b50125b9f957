/*
 * Gives the panes their shared behaviour, above all the routing of edit commands to a text field
 * inside the pane. The focused GTK widget is taken from the top-level window, tested for lying
 * inside the pane, and then traced down through the child windows to a text control. The command
 * and update handlers repeat that search at each call and cover the same ids; false hands the
 * decision back to the frame.
 */
#include "platform/widgets/PaneView.h"

#include "platform/widgets/CommandIds.h"
#include "platform/services/ClipboardWatch.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

CPaneView::CPaneView(wxWindow* parent, IPaneFrame* frame, int paneNumber, long extraStyle)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0),
              wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE | extraStyle),
      m_pFrame(frame), m_nPane(paneNumber) {}

CQRTDoc* CPaneView::GetDocument() const {
    // Null without a frame, so callers test the result before using it.
    return m_pFrame ? m_pFrame->GetActiveDocument() : nullptr;
}

bool CPaneView::OnPaneCommand(int) { return false; }

namespace {

// The widget holding the keyboard focus of the window's top-level window, whether or not that
// window is the active one (without a window manager none is).
GtkWidget* TopLevelFocus(const wxWindow* window) {
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
    GtkWidget* handle = top ? static_cast<GtkWidget*>(top->GetHandle()) : nullptr;
    return handle && GTK_IS_WINDOW(handle) ? gtk_window_get_focus(GTK_WINDOW(handle)) : nullptr;
}

bool Holds(GtkWidget* focus, const wxWindow* window) {
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    // A wx control can consist of several nested GTK widgets with the focus on an inner one, so
    // descendants of the handle count too.
    return focus && widget && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

wxTextCtrl* FindFocusedText(const wxWindow* root, GtkWidget* focus) {
    for (wxWindow* child : root->GetChildren()) {
        if (!Holds(focus, child))
            continue;
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            return text;
        // The focus lies in one branch only, so the siblings need no search once this child holds
        // it.
        return FindFocusedText(child, focus);
    }
    return nullptr;
}

} // namespace

bool CPaneView::HoldsFocus() const { return Holds(TopLevelFocus(this), this); }

wxTextCtrl* CPaneView::FocusedTextField() const {
    GtkWidget* focus = TopLevelFocus(this);
    return Holds(focus, this) ? FindFocusedText(this, focus) : nullptr;
}

bool CPaneView::OnOwnCommand(int id) {
    wxTextCtrl* text = FocusedTextField();
    if (!text)
        return false;
    switch (id) {
    case ID_EDIT_COPY:
        text->Copy();
        return true;
    case ID_EDIT_CUT:
        text->Cut();
        return true;
    case ID_EDIT_PASTE:
        text->Paste();
        return true;
    case ID_EDIT_UNDO:
        text->Undo();
        return true;
    case ID_EDIT_SELECT_ALL:
        text->SelectAll();
        return true;
    case ID_EDIT_CLEAR: {
        long from = 0, to = 0;
        text->GetSelection(&from, &to);
        // With nothing selected the character after the caret goes: a caret at 3 in a text of 6
        // removes 3..4, while at the end the range stays empty.
        if (from == to && from < text->GetLastPosition())
            to = from + 1;
        if (text->IsEditable() && from != to)
            text->Remove(from, to);
        // Handled even when nothing was removed, which keeps the frame from applying the command
        // elsewhere while a field has the focus.
        return true;
    }
    default:
        return false;
    }
}

bool CPaneView::OnOwnUpdate(int id, CCommandUi& ui) {
    wxTextCtrl* text = FocusedTextField();
    if (!text)
        return false;
    switch (id) {
    case ID_EDIT_COPY:
        ui.enabled = text->CanCopy();
        return true;
    case ID_EDIT_CUT:
        ui.enabled = text->CanCut();
        return true;
    case ID_EDIT_PASTE:
        // Not the control's own query: it asks the clipboard owner on every update pass.
        ui.enabled = text->IsEditable() && CClipboardWatch::HasText();
        return true;
    case ID_EDIT_UNDO:
        ui.enabled = text->CanUndo();
        return true;
    case ID_EDIT_SELECT_ALL:
        ui.enabled = text->GetLastPosition() > 0;
        return true;
    case ID_EDIT_CLEAR:
        // No selection is needed, since the command can also remove the character after the caret.
        ui.enabled = text->IsEditable();
        return true;
    default:
        return false;
    }
}

void CPaneView::OnUpdate(int) { Refresh(); }

// Goes through the virtual OnUpdate, so a derived pane's own version does the first full update.
void CPaneView::OnInitialUpdate() { OnUpdate(0); }

void CPaneView::EnableControls(bool enable) {
    m_bControlsEnabled = enable;
    // Disabling a direct child also disables the windows inside it; the pane itself stays enabled.
    for (wxWindow* child : GetChildren())
        child->Enable(enable);
}
