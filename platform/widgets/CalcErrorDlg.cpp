/*
 * Reports a calculation error, either through a modal dialog or through one process-wide hook.
 * ShowCalcErrorDialog looks at the hook first and builds the dialog when none is set. The dialog
 * comes from a template made in code, and OnInitDialog fills in the icon and the text, which the
 * template leaves empty.
 */
#include "platform/widgets/CalcErrorDlg.h"

#include "platform/services/HelpService.h"
#include "platform/dialogs/MessageBox.h"

#include <wx/artprov.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
// The local static is built on first use, so a hook can be set even from another file's static
// initializer.
CCalcErrorHook& Hook() {
    static CCalcErrorHook hook;
    return hook;
}
} // namespace

CCalcErrorDlg::CCalcErrorDlg(const std::string& strText, unsigned nHelpID, wxWindow* pParent)
    : CDialog(MakeTemplate(), pParent), m_strText(strText), m_nHelpID(nHelpID) {}

CDialogTemplate CCalcErrorDlg::MakeTemplate() {
    CDialogTemplate t;
    t.id = IDD_CALC_ERROR;
    t.caption = "Error";
    t.cx = 186;
    t.cy = 66;
    t.items = {
        {IDOK, CDialogItemKind::DefPushButton, 131, 45, 49, 15, "OK"},
        {IDC_CALC_ERROR_READ_MORE, CDialogItemKind::PushButton, 66, 45, 49, 15, "Read More"},
        {IDC_CALC_ERROR_ICON, CDialogItemKind::Icon, 6, 6, 20, 20, ""},
        {IDC_CALC_ERROR_TEXT, CDialogItemKind::Static, 34, 16, 146, 25, ""},
    };
    return t;
}

bool CCalcErrorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTitle(kAppTitle);
    if (auto* icon = dynamic_cast<wxStaticBitmap*>(GetDlgItem(IDC_CALC_ERROR_ICON)))
        icon->SetBitmap(wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX, wxSize(32, 32)));
    SetDlgItemText(IDC_CALC_ERROR_TEXT, m_strText);
    // Wrap breaks the label's present text at the control's width, so it has to come after
    // SetDlgItemText.
    if (auto* text = dynamic_cast<wxStaticText*>(GetDlgItem(IDC_CALC_ERROR_TEXT)))
        text->Wrap(text->GetSize().x);
    if (m_nHelpID == 0)
        if (wxWindow* more = GetDlgItem(IDC_CALC_ERROR_READ_MORE))
            more->Hide();
    return true;
}

bool CCalcErrorDlg::OnCommand(int id) {
    if (id == IDC_CALC_ERROR_READ_MORE) {
        if (m_nHelpID != 0)
            CHelpService::ShowTopic(m_nHelpID);
        // Read More also closes the dialog, with IDOK as its result.
        EndDialog(IDOK);
        return true;
    }
    return CDialog::OnCommand(id);
}

CCalcErrorHook SetCalcErrorHook(CCalcErrorHook hook) {
    // Moving is enough since the slot is overwritten at once; setting an empty hook brings the
    // dialog back.
    CCalcErrorHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

void ShowCalcErrorDialog(const std::string& text, unsigned helpId, wxWindow* parent) {
    if (Hook()) {
        Hook()(text, helpId);
        return;
    }
    CCalcErrorDlg dlg(text, helpId, parent);
    dlg.DoModal();
}
