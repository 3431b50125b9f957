#pragma once
#include <wx/fontdlg.h>

// The font dialog of the main frame's font commands: it opens where it was last closed
// (position slot POS_FONT_DLG), whichever command opened it.
class CFontDialog1 : public wxFontDialog {
public:
    explicit CFontDialog1(wxWindow* parent = nullptr);
    explicit CFontDialog1(const wxFontData& data, wxWindow* parent = nullptr);

    // Shows the dialog at the remembered place and stores where it was when it closed, also
    // after Cancel. Returns IDOK or IDCANCEL.
    int DoModal();
};
