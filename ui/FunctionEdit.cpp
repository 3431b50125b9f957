/*
 * Filters keys in a text control and keeps a single undo step of its own. ReplaceSel records the
 * whole text and selection, UndoReplace puts them back, and OnText drops the step on any other
 * edit.
 */
#include "ui/FunctionEdit.h"

#include "platform/services/Text1252.h"

CFunctionEdit::CFunctionEdit(wxWindow* parent, int id)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_RICH2 | wxHSCROLL | wxVSCROLL | wxTE_DONTWRAP) {
    Bind(wxEVT_CHAR, &CFunctionEdit::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CFunctionEdit::OnKeyDown, this);
    Bind(wxEVT_TEXT, &CFunctionEdit::OnText, this);
}

void CFunctionEdit::ReplaceSel(const std::string& text, bool canUndo) {
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const wxString before = GetValue();
    m_replacing = true;
    if (from != to)
        Remove(from, to);
    WriteText(FromCp1252(text));
    m_replacing = false;
    // With canUndo false an older step goes too, since its saved text no longer precedes this
    // edit.
    m_hasUndo = canUndo;
    if (canUndo) {
        m_undoText = before;
        m_undoFrom = from;
        m_undoTo = to;
    }
}

bool CFunctionEdit::UndoReplace() {
    if (!m_hasUndo)
        return false;
    m_hasUndo = false;
    m_replacing = true;
    ChangeValue(m_undoText);
    SetSelection(m_undoFrom, m_undoTo);
    m_replacing = false;
    return true;
}

void CFunctionEdit::OnText(wxCommandEvent& event) {
    if (!m_replacing)
        m_hasUndo = false;
    event.Skip();
}

void CFunctionEdit::OnChar(wxKeyEvent& event) {
    // Without Skip the character never reaches the control.
    if (IsRefusedChar(event.GetUnicodeKey()))
        return;
    event.Skip();
}

void CFunctionEdit::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        ReplaceSel("\n", false);
        return;
    }
    // Consumed even with nothing to undo, so the control's built-in undo does not see Ctrl+Z.
    if (event.GetKeyCode() == 'Z' && event.GetModifiers() == wxMOD_CONTROL) {
        UndoReplace();
        return;
    }
    event.Skip();
}
