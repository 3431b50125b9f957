#pragma once
#include "platform/dialogs/Dialog.h"

#include <functional>
#include <string>

constexpr int IDD_CALC_ERROR = 404;
constexpr int IDC_CALC_ERROR_READ_MORE = 1398;
constexpr int IDC_CALC_ERROR_TEXT = 1399;
constexpr int IDC_CALC_ERROR_ICON = 1381;

// The message of a failed check before a calculation, or of a dialog field without a number:
// the text with the stop icon, and a "Read More" button opening a help topic (hidden when
// there is none).
class CCalcErrorDlg : public CDialog {
public:
    CCalcErrorDlg(const std::string& strText, unsigned nHelpID, wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();

    std::string m_strText; // Windows-1252
    unsigned m_nHelpID;    // help context, 0 for none

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
};

// Shows the dialog modally. While a hook is set (tests, or a host that reports elsewhere) the
// hook is called instead. SetCalcErrorHook returns the previous hook.
using CCalcErrorHook = std::function<void(const std::string& text, unsigned helpId)>;
void ShowCalcErrorDialog(const std::string& text, unsigned helpId, wxWindow* parent = nullptr);
CCalcErrorHook SetCalcErrorHook(CCalcErrorHook hook);
