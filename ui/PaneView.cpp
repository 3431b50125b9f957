/*
 * Gives a pane its link to the active document and the edit commands of the text fields inside it.
 * OnOwnCommand and OnOwnUpdate both start from FocusedTextField, so an id counts as handled only
 * while a text field of this very pane has the focus; a false result leaves it to the caller.
 * Updates end in a plain repaint unless a derived pane overrides OnUpdate.
 */
#include "ui/PaneView.h"

#include "ui/CalcStateDisplay.h"
#include "ui/CommandIds.h"
#include "ui/MainFrame.h"

#include <wx/textctrl.h>

CPaneView::CPaneView(wxWindow* parent, CMainFrame* frame, int paneNumber)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0),
              wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE),
      m_pFrame(frame), m_nPane(paneNumber) {}

CQRTDoc* CPaneView::GetDocument() const {
    return m_pFrame ? m_pFrame->GetActiveDocument() : nullptr;
}

bool CPaneView::OnPaneCommand(int) { return false; }

// Climbs from the focused window through its parents until it meets this pane, so a field nested
// in a child panel is found too. Null when the focus lies elsewhere or on a control that is no
// text field.
wxTextCtrl* CPaneView::FocusedTextField() const {
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent()) {
        if (w == this)
            return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    }
    return nullptr;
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
        // Without a selection the character after the caret is deleted: caret 3 in a text of 10
        // removes the range 3 to 4. At the end of the text nothing is left to remove.
        if (from == to && from < text->GetLastPosition())
            to = from + 1;
        if (text->IsEditable() && from != to)
            text->Remove(from, to);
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
        ui.enabled = text->CanPaste();
        return true;
    case ID_EDIT_UNDO:
        ui.enabled = text->CanUndo();
        return true;
    case ID_EDIT_SELECT_ALL:
        ui.enabled = text->GetLastPosition() > 0;
        return true;
    case ID_EDIT_CLEAR:
        ui.enabled = text->IsEditable();
        return true;
    default:
        return false;
    }
}

void CPaneView::OnUpdate(int) { Refresh(); }

void CPaneView::OnInitialUpdate() { OnUpdate(0); }

void CPaneView::EnableControls(bool enable) {
    m_bControlsEnabled = enable;
    for (wxWindow* child : GetChildren())
        child->Enable(enable);
}
