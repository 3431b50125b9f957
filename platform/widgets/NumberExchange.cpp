/*
 * Moves numbers, times, ranges and angles between dialog fields and variables, in the direction
 * given by m_bSaveAndValidate. Loading formats a value into the field; saving parses the text into
 * local copies and assigns them to the caller's variables only after success. A refused field ends
 * in Fail, which leaves by an exception, so the statements after it do not run. The DDV functions
 * check a value that has already been read, so they belong after the matching DDX call. The last
 * three functions only inspect a field's text.
 */
#include "platform/widgets/NumberExchange.h"

#include "core/numbers/NumberText.h"
#include "core/editing/ShownRanges.h"
#include "core/numbers/Units.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/widgets/CalcErrorDlg.h"

#include <cmath>

std::string NumberPromptText(unsigned id) {
    switch (id) {
    case AFX_IDP_PARSE_REAL:
        return "Please enter a number.";
    case AFX_IDP_PARSE_REAL_RANGE:
        return "Please enter a number between %1 and %2.";
    case IDS_ENTER_NUMBER_OR_VARIABLE:
        return "Please enter a number or define a variable.";
    default:
        return {};
    }
}

void DDX_Number(CDataExchange* pDX, int nIDC, double& v) {
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->SetText(nIDC, FormatNumber(v, 4, 15, 18, FMT_GENERAL));
        return;
    }
    // Read into a scratch value: the reader writes its partial value even when it refuses,
    // and a refused field must leave the caller's value as it was.
    // "<inf>" is what a field shows for 1e300 and more; it must save back as that value.
    double value = 0;
    const std::string text = pDX->GetText(nIDC);
    if (!ParseNumber(text, value) && !ParseInfText(text, value)) {
        ShowMessageBox(NumberPromptText(AFX_IDP_PARSE_REAL), MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    v = value;
}

// The caller's value stays in microseconds, and only local copies are converted: with milliseconds
// as the unit, 2500 is shown as 2.5, and 2.5 is saved as 2500. When DDX_Number refuses the text,
// its exception passes through here before microseconds is assigned.
void DDX_UnitValue(CDataExchange* pDX, int nIDC, double& microseconds, int unit) {
    if (!pDX->m_bSaveAndValidate) {
        double shown = microseconds;
        ConvertTimeUnit(&shown, TIME_UNIT_US, unit);
        DDX_Number(pDX, nIDC, shown);
        return;
    }
    double entered = 0;
    DDX_Number(pDX, nIDC, entered);
    ConvertTimeUnit(&entered, unit, TIME_UNIT_US);
    microseconds = entered;
}

// Returns the kind of range: the given kind reduced to its low two bits when loading, the parsed
// one when saving. It fails without a message of its own; DDX_Range adds that.
int ExchangeRange(CDataExchange* pDX, int nIDC, double& from, double& to, int kind, int minPrec,
                  int relAcc, int maxPrec, CShownRanges* shown) {
    pDX->PrepareEditCtrl(nIDC);
    kind &= 3;
    if (!pDX->m_bSaveAndValidate) {
        pDX->SetText(nIDC, FormatRange(from, to, kind, minPrec, relAcc, maxPrec));
        // The text is read back from the field, so what is remembered is in the same form as the
        // text that a later save gets from GetText.
        if (shown)
            shown->Remember(nIDC, pDX->GetText(nIDC), from, to, kind);
        return kind;
    }
    double f = from, t = to;
    int k = 0;
    const std::string text = pDX->GetText(nIDC);
    if (!ParseRange(text, f, t, k))
        pDX->Fail();
    // Stands between parsing and assignment, so the values pass through the remembered ranges
    // before the caller receives them.
    if (shown)
        shown->KeepShown(nIDC, text, f, t, k);
    from = f;
    to = t;
    return k;
}

// Wraps ExchangeRange to put a message before the failure. The exception is caught, the error
// dialog is shown over the host window if there is one, and Fail is called again so that the
// surrounding exchange still stops.
int DDX_Range(CDataExchange* pDX, int nIDC, double& from, double& to, int kind, int minPrec,
              int relAcc, int maxPrec, CShownRanges* shown) {
    try {
        return ExchangeRange(pDX, nIDC, from, to, kind, minPrec, relAcc, maxPrec, shown);
    } catch (const CDataExchangeFailure&) {
        ShowCalcErrorDialog(NumberPromptText(IDS_ENTER_NUMBER_OR_VARIABLE),
                            HELP_FIELD_WITHOUT_NUMBER,
                            pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetHostWindow() : nullptr);
        pDX->Fail();
    }
}

int DDX_AngleRange(CDataExchange* pDX, int nIDC, double& from, double& to, int kind) {
    constexpr double kDegrees = 57.29577951308232;
    constexpr double kRadians = 0.017453292519943295;
    // Converted copies: loading must not turn the caller's radians into degrees.
    double f = from * kDegrees;
    double t = to * kDegrees;
    if (!pDX->m_bSaveAndValidate)
        return DDX_Range(pDX, nIDC, f, t, kind, 4, 5, 6);
    const int k = DDX_Range(pDX, nIDC, f, t, kind, 4, 5, 6);
    // Reached only after a successful read. An entry of 90 is stored as 90 * 0.01745... = 1.5708
    // radians.
    from = f * kRadians;
    to = t * kRadians;
    return k;
}

// Shows the prompt with the bounds filled in and fails the exchange; does nothing while loading.
// An id without a text falls back to the range prompt, and a prompt lacking %1 or %2 is shown with
// that bound left out.
void FailMinMaxValue(CDataExchange* pDX, double min, double max, int digits, unsigned prompt) {
    if (!pDX->m_bSaveAndValidate)
        return;
    std::string text = NumberPromptText(prompt);
    if (text.empty())
        text = NumberPromptText(AFX_IDP_PARSE_REAL_RANGE);
    auto put = [&text](const char* mark, const std::string& value) {
        const std::size_t p = text.find(mark);
        if (p != std::string::npos)
            text.replace(p, 2, value);
    };
    put("%1", PrintNumber(min, FMT_GENERAL, digits));
    put("%2", PrintNumber(max, FMT_GENERAL, digits));
    ShowMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDV_MinMaxValue(CDataExchange* pDX, double v, double min, double max) {
    if (!pDX->m_bSaveAndValidate)
        return;
    // The lower bound itself is refused and the upper one accepted: with 0 and 10, 0 fails and 10
    // passes. Writing the second test as !(v <= max) also refuses NaN, for which v > max would be
    // false.
    if (v <= min || !(v <= max))
        FailMinMaxValue(pDX, min, max, 15, AFX_IDP_PARSE_REAL_RANGE);
}

void DDV_MinMaxValueInclusive(CDataExchange* pDX, double v, double min, double max) {
    if (!pDX->m_bSaveAndValidate)
        return;
    // Here the lower bound passes as well; NaN is still caught by the negated comparison.
    if (v < min || !(v <= max))
        FailMinMaxValue(pDX, min, max, 15, AFX_IDP_PARSE_REAL_RANGE);
}

// Blank means holding no number, not being empty: "abc" and "-" are blank, "x1" is not because of
// its digit. The infinity text has no digit, so it needs its own test. A null control counts as
// blank.
bool IsBlankControl(wxWindow* control) {
    if (!control)
        return true;
    const std::string text = GetControlText(control);
    for (char c : text)
        if (c >= '0' && c <= '9')
            return false;
    return text.find("<inf>") == std::string::npos && text.find("<INF>") == std::string::npos;
}

// Narrower than IsBlankControl: the field must be empty, hold only spaces and tabs, or show one of
// the two fixed words. "abc" is therefore blank but no placeholder.
bool IsPlaceholderControl(wxWindow* control) {
    if (!IsBlankControl(control))
        return false;
    if (!control)
        return true;
    const std::string text = GetControlText(control);
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return true;
    const std::size_t last = text.find_last_not_of(" \t");
    // Inner spaces survive the trimming: in "  no decay " first is 2 and last is 9, which gives
    // the 8 characters "no decay".
    const std::string word = text.substr(first, last - first + 1);
    return word == "undefined" || word == "no decay";
}

bool IsBlankField(CDialog* parent, int nIDC) {
    return !parent || IsBlankControl(parent->GetDlgItem(nIDC));
}
