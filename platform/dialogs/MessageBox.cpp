/*
 * Shows a modal message box, turning the MB_ type bits into wxWidgets styles and the wxWidgets
 * result back into an ID code. A hook, when set, answers instead, before any window is looked up
 * or made.
 */
#include "platform/dialogs/MessageBox.h"

#include "core/editing/DialogTemplate.h"
#include "platform/dialogs/ModalTipsOff.h"
#include "platform/services/Text1252.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

namespace {
CMessageBoxHook& Hook() {
    static CMessageBoxHook hook;
    return hook;
}
} // namespace

CMessageBoxHook SetMessageBoxHook(CMessageBoxHook hook) {
    // Moving from a std::function leaves its content unspecified; the assignment that follows
    // gives the slot a definite value again, empty if the new hook is empty.
    CMessageBoxHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

int ShowMessageBox(const std::string& text, unsigned type) {
    if (Hook())
        return Hook()(text, type);
    long style = 0;
    // For type 0x34 this switch sees 0x4 (Yes and No) and the next sees 0x30 (exclamation icon).
    // An unlisted button value gives OK alone.
    switch (type & 0xF) {
    case MB_OKCANCEL:
        style = wxOK | wxCANCEL;
        break;
    case MB_YESNOCANCEL:
        style = wxYES_NO | wxCANCEL;
        break;
    case MB_YESNO:
        style = wxYES_NO;
        break;
    default:
        style = wxOK;
        break;
    }
    switch (type & 0xF0) {
    case MB_ICONHAND:
        style |= wxICON_ERROR;
        break;
    case MB_ICONQUESTION:
        style |= wxICON_QUESTION;
        break;
    case MB_ICONEXCLAMATION:
        style |= wxICON_EXCLAMATION;
        break;
    case MB_ICONINFORMATION:
        style |= wxICON_INFORMATION;
        break;
    default:
        break;
    }
    // Owned by the window the user works in (a figure, a dialog), else the main window, so
    // that it opens above it.
    wxWindow* parent = wxGetActiveWindow();
    if (parent)
        parent = wxGetTopLevelParent(parent);
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    wxMessageDialog dlg(parent, FromCp1252(text), kAppTitle, style);
    // Declared after dlg, so it is destroyed first, and the tips return on each of the return
    // paths below.
    const CModalTipsOff tipsOff(&dlg);
    switch (dlg.ShowModal()) {
    case wxID_CANCEL:
        return IDCANCEL;
    case wxID_YES:
        return IDYES;
    case wxID_NO:
        return IDNO;
    default:
        return IDOK;
    }
}
