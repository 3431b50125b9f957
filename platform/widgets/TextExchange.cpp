/*
 * Moves text, numbers and check marks between dialog controls and variables, in the direction
 * given by m_bSaveAndValidate. Each exchange prepares its control first, so that a later refusal
 * concerns the right field. Refusals of text and range checks all end in Refuse, which shows the
 * prompt and fails the exchange.
 */
#include "platform/widgets/TextExchange.h"

#include "core/editing/DialogFieldText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace {

// Callers carry on without a return after this call, so Fail has to leave by an exception; the
// message comes first for that reason.
[[noreturn]] void Refuse(CDataExchange* pDX, const std::string& text) {
    ShowMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value, int maxChars) {
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = pDX->GetText(nIDC);
        DDV_MaxChars(pDX, value, maxChars);
    } else {
        if (maxChars > 0)
            if (auto* edit = dynamic_cast<wxTextCtrl*>(pDX->m_pDlgWnd->GetDlgItem(nIDC)))
                edit->SetMaxLength(static_cast<unsigned long>(maxChars));
        pDX->SetText(nIDC, value);
    }
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars) {
    if (pDX->m_bSaveAndValidate && maxChars > 0 && value.size() > static_cast<size_t>(maxChars))
        Refuse(pDX, FormatPrompt(kPromptMaxChars, FormatIntField(maxChars)));
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Parsing into a local keeps the caller's value unchanged when the text is refused.
        double v = 0;
        if (!ParseDoubleField(pDX->GetText(nIDC), v))
            Refuse(pDX, kPromptEnterNumber);
        value = v;
    } else {
        pDX->SetText(nIDC, FormatDoubleField(value));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int v = 0;
        if (!ParseIntField(pDX->GetText(nIDC), v))
            Refuse(pDX, kPromptEnterInteger);
        value = v;
    } else {
        pDX->SetText(nIDC, FormatIntField(value));
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int min, int max) {
    // Both limits are accepted: with 1 and 10, the values 1 and 10 pass while 0 and 11 are
    // refused.
    if (pDX->m_bSaveAndValidate && (value < min || value > max))
        Refuse(pDX, FormatPrompt(kPromptIntegerRange, FormatIntField(min), FormatIntField(max)));
}

void DDX_Check(CDataExchange* pDX, int nIDC, bool& value) {
    pDX->PrepareCtrl(nIDC);
    auto* box = dynamic_cast<wxCheckBox*>(pDX->m_pDlgWnd->GetDlgItem(nIDC));
    // Without a check box under this id, a save leaves the value as it was.
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate)
        value = box->GetValue();
    else
        box->SetValue(value);
}
