/*
 * Runs the font dialog modally between restoring and saving its position, and turns the wx result
 * into IDOK, or IDCANCEL for anything else.
 */
#include "ui/FontDialog1.h"

#include "core/editing/DialogTemplate.h"
#include "core/settings/Preferences.h"
#include "platform/widgets/DialogHelpers.h"

CFontDialog1::CFontDialog1(wxWindow* parent) : wxFontDialog(parent) {}

CFontDialog1::CFontDialog1(const wxFontData& data, wxWindow* parent) : wxFontDialog(parent, data) {}

int CFontDialog1::DoModal() {
    RestoreDialogPos(this, POS_FONT_DLG);
    const int result = ShowModal();
    SaveDialogPos(this, POS_FONT_DLG);
    return result == wxID_OK ? IDOK : IDCANCEL;
}
