/*
 * Builds the small warning box that reports a calculation's error value. The template leaves the
 * icon and the value line empty; OnInitDialog fills them from m_bError and m_dError, so both must
 * be set before the dialog opens. ErrorText formats the value without needing a dialog, and
 * OnCommand handles the help button and leaves the other ids to CDialog.
 */
#include "platform/widgets/ErrorDlg.h"

#include "platform/services/HelpService.h"
#include "platform/dialogs/MessageBox.h"

#include <charconv>
#include <cmath>

#include <wx/artprov.h>
#include <wx/statbmp.h>

namespace {
constexpr unsigned kReadMoreTopic = 0x10000 + IDC_ERROR_READ_MORE;
}

CErrorDlg::CErrorDlg(bool bError, double dError, wxWindow* pParent)
    : CDialog(MakeTemplate(), pParent), m_bError(bError), m_dError(dError) {}

CDialogTemplate CErrorDlg::MakeTemplate() {
    CDialogTemplate t;
    t.id = IDD_ERROR;
    t.caption = "Error";
    t.cx = 186;
    t.cy = 66;
    t.items = {
        {IDOK, CDialogItemKind::DefPushButton, 131, 45, 49, 15, "OK"},
        {IDC_ERROR_READ_MORE, CDialogItemKind::PushButton, 66, 45, 49, 15, "Read More"},
        {IDC_ERROR_ICON, CDialogItemKind::Icon, 6, 6, 20, 20, ""},
        {IDC_STATIC, CDialogItemKind::Static, 43, 6, 129, 10, "Error exceeds the error tolerance."},
        {IDC_ERROR_VALUE, CDialogItemKind::Static, 43, 24, 94, 10, ""},
    };
    return t;
}

std::string CErrorDlg::ErrorText(double dError) {
    // "% 6.2le" in the "C" notation: sign or blank, mantissa with two decimals, exponent with
    // at least two digits, the whole at least 6 characters wide.
    std::string number;
    if (std::isnan(dError) || std::isinf(dError)) {
        number = std::isnan(dError) ? "nan" : "inf";
        number.insert(0, std::signbit(dError) ? "-" : " ");
    } else {
        char buf[64];
        // The magnitude is printed and the sign place added by hand, because to_chars writes no
        // blank for a positive number: 0.01234 gives "1.23e-02", then " 1.23e-02".
        auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(dError),
                               std::chars_format::scientific, 2);
        number.assign(buf, r.ptr);
        number.insert(0, std::signbit(dError) ? "-" : " ");
    }
    // Only the words are this short: " inf" has 4 characters and gets two more blanks, while a
    // finite value has at least 9 with its sign place.
    if (number.size() < 6)
        number.insert(0, 6 - number.size(), ' ');
    return "Error = " + number;
}

bool CErrorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* icon = dynamic_cast<wxStaticBitmap*>(GetDlgItem(IDC_ERROR_ICON)))
        icon->SetBitmap(wxArtProvider::GetBitmap(m_bError ? wxART_ERROR : wxART_WARNING,
                                                 wxART_MESSAGE_BOX, wxSize(32, 32)));
    SetTitle(kAppTitle);
    SetDlgItemText(IDC_ERROR_VALUE, ErrorText(m_dError));
    return true;
}

bool CErrorDlg::OnCommand(int id) {
    if (id == IDC_ERROR_READ_MORE) {
        CHelpService::ShowTopic(kReadMoreTopic);
        // Ending with IDOK gives the caller the same result as the OK button.
        EndDialog(IDOK);
        return true;
    }
    return CDialog::OnCommand(id);
}
