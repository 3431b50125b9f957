#include "ui/FunctionEdit.h"

#include "platform/Text1252.h"

CFunctionEdit::CFunctionEdit(wxWindow* parent, int id)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_RICH2 | wxHSCROLL | wxVSCROLL | wxTE_DONTWRAP) {
    Bind(wxEVT_CHAR, &CFunctionEdit::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CFunctionEdit::OnKeyDown, this);
}

void CFunctionEdit::ReplaceSel(const std::string& text) {
    long from = 0, to = 0;
    GetSelection(&from, &to);
    if (from != to)
        Remove(from, to);
    WriteText(FromCp1252(text));
}

void CFunctionEdit::OnChar(wxKeyEvent& event) {
    if (IsRefusedChar(event.GetUnicodeKey()))
        return;
    event.Skip();
}

void CFunctionEdit::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        ReplaceSel("\n");
        return;
    }
    event.Skip();
}
