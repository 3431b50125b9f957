#pragma once
#include <string>

class CDataExchange;
class CDialog;
class CShownRanges;
class wxWindow;

// Prompts of the number exchange.
constexpr unsigned AFX_IDP_PARSE_REAL = 61713;  // "Please enter a number."
constexpr unsigned AFX_IDP_PARSE_REAL_RANGE = 61715; // "Please enter a number between %1 and %2."
constexpr unsigned IDS_ENTER_NUMBER_OR_VARIABLE = 158;
constexpr unsigned HELP_FIELD_WITHOUT_NUMBER = 0x1056F;

// The text of one of the prompts above (empty for another id).
std::string NumberPromptText(unsigned id);

// A single number field: shown with the shortest text (4, 15, 18, general); read strictly, a
// refused text shows "Please enter a number." and fails the exchange (the value is kept).
void DDX_Number(CDataExchange* pDX, int nIDC, double& v);
// A time in microseconds shown and entered in a time unit.
void DDX_UnitValue(CDataExchange* pDX, int nIDC, double& microseconds, int unit);
// A scannable range "from S to", "from R to" or a single value; returns the kind. With
// `shown`, a load remembers the text it showed and a save of that same text gives back the
// values behind it rather than the text's rounded numbers. The body alone, failing without a
// message:
int ExchangeRange(CDataExchange* pDX, int nIDC, double& from, double& to, int kind, int minPrec,
                  int relAcc, int maxPrec, CShownRanges* shown = nullptr);
// The same, showing the calculation error dialog (string 158, help 0x1056F) on a failure.
int DDX_Range(CDataExchange* pDX, int nIDC, double& from, double& to, int kind, int minPrec,
              int relAcc, int maxPrec, CShownRanges* shown = nullptr);
// A range held in radians, shown in degrees (4, 5, 6).
int DDX_AngleRange(CDataExchange* pDX, int nIDC, double& from, double& to, int kind);

// Saving only: fails unless min < v <= max (a NaN fails), with the limits in the message.
void DDV_MinMaxValue(CDataExchange* pDX, double v, double min, double max);
// The same with the lower limit allowed (min <= v <= max), for fields whose default is the
// limit itself (a width, decay time or amplitude of 0).
void DDV_MinMaxValueInclusive(CDataExchange* pDX, double v, double min, double max);
// Saving only: the prompt with %1 and %2 replaced by the limits ("%.*g" with the digits), in a
// message box with the exclamation icon; then the exchange fails.
void FailMinMaxValue(CDataExchange* pDX, double min, double max, int digits, unsigned prompt);

// A field is blank when its text has no decimal digit and neither "<inf>" nor "<INF>"; a
// missing control counts as blank.
bool IsBlankField(CDialog* parent, int nIDC);
bool IsBlankControl(wxWindow* control);
// A blank control that holds nothing but what the editors show in place of a number
// ("undefined", "no decay") or white space: such a field is emptied before it is read, while
// any other text without a number is refused by the exchange.
bool IsPlaceholderControl(wxWindow* control);
