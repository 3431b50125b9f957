#pragma once
#include <wx/textctrl.h>

// The program editor of the Output Functions dialog: a multi-line rich text control in which
// the brackets [ ] { } cannot be typed and Enter inserts a line break instead of closing the
// dialog.
class CFunctionEdit : public wxTextCtrl {
public:
    CFunctionEdit(wxWindow* parent, int id);

    // Replaces the selection with text (Windows-1252) and puts the caret behind it.
    void ReplaceSel(const std::string& text);

    // Whether a typed character is refused.
    static bool IsRefusedChar(int ch) { return ch == '[' || ch == ']' || ch == '{' || ch == '}'; }

private:
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
};
