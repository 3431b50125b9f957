#pragma once
#include <wx/textctrl.h>

// The program editor of the Output Functions dialog: a multi-line rich text control in which
// the brackets [ ] { } cannot be typed and Enter inserts a line break instead of closing the
// dialog.
class CFunctionEdit : public wxTextCtrl {
public:
    CFunctionEdit(wxWindow* parent, int id);

    // Replaces the selection with text (Windows-1252) and puts the caret behind it. An
    // undoable replacement can be taken back with Undo (Ctrl+Z); one that is not, and any
    // typing, forgets what could be undone.
    void ReplaceSel(const std::string& text, bool canUndo = true);
    // Takes the last undoable replacement back; false when there is none.
    bool UndoReplace();
    bool CanUndoReplace() const { return m_hasUndo; }

    // Whether a typed character is refused.
    static bool IsRefusedChar(int ch) { return ch == '[' || ch == ']' || ch == '{' || ch == '}'; }

private:
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnText(class wxCommandEvent& event);

    // The text and selection before the last undoable replacement.
    bool m_hasUndo = false;
    bool m_replacing = false;
    wxString m_undoText;
    long m_undoFrom = 0, m_undoTo = 0;
};
