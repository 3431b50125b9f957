#pragma once
#include "platform/dialogs/Dialog.h"

#include <string>

constexpr int IDD_ERROR = 353;
constexpr int IDC_ERROR_READ_MORE = 1378;
constexpr int IDC_ERROR_VALUE = 1380;
constexpr int IDC_ERROR_ICON = 1381;

// The calculation's error-tolerance warning: the largest error found, with the stop icon when
// the run was stopped by it and the exclamation icon when it is reported after a finished run.
class CErrorDlg : public CDialog {
public:
    CErrorDlg(bool bError, double dError, wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();
    // "Error = " and the value as "% 6.2le" prints it (blank sign place for positive values).
    static std::string ErrorText(double dError);

    bool m_bError;
    double m_dError;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
};
