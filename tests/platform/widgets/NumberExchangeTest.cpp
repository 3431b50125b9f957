/*
 * Checks how numbers, unit values and ranges travel between an edit field and a variable, and what
 * happens when a text is refused. Each test puts DDX and DDV calls into the exchange function of a
 * small dialog. Save() and Load() then run UpdateData in one direction or the other, which reaches
 * that function through DoDataExchange. Refusals are caught by two hooks, one for message boxes
 * and one for the calculation error dialog, and collected in lists, so no window waits for an
 * answer.
 */
#include "core/numbers/NumberText.h"
#include "core/numbers/Units.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "platform/widgets/NumberExchange.h"
#include "platform/dialogs/MessageBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int IDC_FIELD = 1100;

CDialogTemplate FieldTemplate() {
    CDialogTemplate t;
    t.cx = 120;
    t.cy = 40;
    t.items = {{IDC_FIELD, CDialogItemKind::Edit, 6, 6, 100, 13, ""},
               {IDOK, CDialogItemKind::DefPushButton, 60, 22, 49, 15, "OK"}};
    return t;
}

// A dialog whose exchange is given by the test; message boxes and the calculation error
// dialog are recorded instead of shown.
class NumberExchange : public testing::Test {
protected:
    class CFieldDlg : public CDialog {
    public:
        CFieldDlg() : CDialog(FieldTemplate(), nullptr) {}
        std::function<void(CDataExchange*)> exchange;

    protected:
        void DoDataExchange(CDataExchange* pDX) override {
            // Calling an empty std::function throws, so the check covers an exchange that runs
            // before a test has set one.
            if (exchange)
                exchange(pDX);
        }
    };

    void SetUp() override {
        m_oldBox = SetMessageBoxHook([this](const std::string& text, unsigned type) {
            messages.push_back(text);
            types.push_back(type);
            // The hook's return value stands for the button pressed, so the code under test sees
            // the box as answered with OK.
            return IDOK;
        });
        m_oldCalc = SetCalcErrorHook([this](const std::string& text, unsigned help) {
            calcErrors.push_back(text);
            helpIds.push_back(help);
        });
        ASSERT_TRUE(dlg.Create());
    }
    void TearDown() override {
        // Both hooks capture this fixture, so the earlier ones must be put back before it is
        // destroyed.
        SetMessageBoxHook(m_oldBox);
        SetCalcErrorHook(m_oldCalc);
    }

    // The result is that of UpdateData: false as soon as an exchange or a check refuses the text.
    bool Save(const std::string& text) {
        dlg.SetDlgItemText(IDC_FIELD, text);
        return dlg.UpdateData(true);
    }
    std::string Load() {
        dlg.UpdateData(false);
        return dlg.GetDlgItemText(IDC_FIELD);
    }

    CFieldDlg dlg;
    std::vector<std::string> messages;
    std::vector<unsigned> types;
    std::vector<std::string> calcErrors;
    std::vector<unsigned> helpIds;

private:
    CMessageBoxHook m_oldBox;
    CCalcErrorHook m_oldCalc;
};

// Reading is strict about the number itself but ignores blanks around it, so " 2.5 " is accepted
// without a message.
TEST_F(NumberExchange, NumberShowsTheShortestTextAndReadsStrictly) {
    double v = 0.1;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Number(pDX, IDC_FIELD, v); };
    EXPECT_EQ(Load(), "0.1");
    v = 1234.5;
    EXPECT_EQ(Load(), "1234.5");
    EXPECT_TRUE(Save(" 2.5 "));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(messages.empty());
}

TEST_F(NumberExchange, RefusedNumberWarnsFailsAndKeepsTheValue) {
    double v = 7;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Number(pDX, IDC_FIELD, v); };
    // The refused texts are an empty field, a decimal comma, a negative zero, a blank inside the
    // number and text after the infinity mark.
    for (const char* bad : {"", "1,5", "-0", "2 3", "<inf>x"}) {
        messages.clear();
        EXPECT_FALSE(Save(bad)) << bad;
        ASSERT_EQ(messages.size(), 1u) << bad;
        EXPECT_EQ(messages[0], "Please enter a number.");
        EXPECT_EQ(types[0], MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(v, 7) << bad; // "1,5" reads 1 before the refusal, which must not stick
    }
}

// The mark stands for a magnitude of 1e300 and not for a floating-point infinity, so saving a
// field that shows it gives back the same finite value. The variable is set to 0 in between to
// prove that the value comes from the text.
TEST_F(NumberExchange, InfinityTextSavesBackAsTheHugeValueItShows) {
    double v = 1e300;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Number(pDX, IDC_FIELD, v); };
    EXPECT_EQ(Load(), "<inf>");
    v = 0;
    EXPECT_TRUE(Save("<inf>"));
    EXPECT_EQ(v, 1e300);
    EXPECT_TRUE(Save(" -<inf>"));
    EXPECT_EQ(v, -1e300);
    EXPECT_TRUE(messages.empty());
}

// The variable holds microseconds and the field shows nanoseconds, so 0.002 loads as 2 and a saved
// 5 becomes 0.005. Loading must not write the variable, or repeated loads could let rounding drift
// in.
TEST_F(NumberExchange, UnitValueConvertsFromAndToMicroseconds) {
    double us = 0.002; // 2 ns
    dlg.exchange = [&](CDataExchange* pDX) { DDX_UnitValue(pDX, IDC_FIELD, us, TIME_UNIT_NS); };
    EXPECT_EQ(Load(), "2");
    EXPECT_EQ(us, 0.002);
    EXPECT_TRUE(Save("5"));
    EXPECT_DOUBLE_EQ(us, 0.005);
}

struct RangeCase {
    const char* text;
    double from, to;
    int kind;
};

// Saving a range field: S or R (either case) between two numbers, or one number.
const RangeCase kRanges[] = {{"0.1 S 0.9", 0.1, 0.9, SCAN_S}, {"0.1 r 0.9", 0.1, 0.9, SCAN_R},
                             {"0.5 S 0.5", 0.5, 0.5, SCAN_FIXED}, {"0.5", 0.5, 0.5, SCAN_FIXED},
                             {"-1 s 2e3", -1, 2000, SCAN_S}};

TEST_F(NumberExchange, RangeTextsSave) {
    for (const RangeCase& c : kRanges) {
        // The limits start at 9, which no row expects, so a save that writes nothing cannot pass.
        double from = 9, to = 9;
        int kind = 3;
        dlg.exchange = [&](CDataExchange* pDX) {
            // DDX_Range returns the kind instead of changing it through its argument, so the
            // function has to assign the result. Equal limits count as a single number: "0.5 S
            // 0.5" gives SCAN_FIXED in spite of its letter.
            kind = DDX_Range(pDX, IDC_FIELD, from, to, kind, 4, 5, 6);
        };
        EXPECT_TRUE(Save(c.text)) << c.text;
        EXPECT_EQ(from, c.from) << c.text;
        EXPECT_EQ(to, c.to) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
    }
    EXPECT_TRUE(calcErrors.empty());
}

TEST_F(NumberExchange, RangeLoadsWithItsLetter) {
    double from = 0.1, to = 0.9;
    int kind = SCAN_R;
    dlg.exchange = [&](CDataExchange* pDX) {
        kind = DDX_Range(pDX, IDC_FIELD, from, to, kind, 4, 5, 6);
    };
    EXPECT_EQ(Load(), "0.1 R 0.9");
    EXPECT_EQ(kind, SCAN_R);
    // Equal limits collapse on loading too: the field shows one number and kind becomes
    // SCAN_FIXED. The letter is lost by that, which is why kind is set again before the next load.
    to = from;
    EXPECT_EQ(Load(), "0.1");
    EXPECT_EQ(kind, SCAN_FIXED);
    to = 2;
    kind = SCAN_B;
    EXPECT_EQ(Load(), "0.1 B 2");
}

TEST_F(NumberExchange, FailedRangeShowsTheCalculationErrorAndStaysFailed) {
    double from = 1, to = 2;
    int kind = SCAN_S;
    dlg.exchange = [&](CDataExchange* pDX) {
        kind = DDX_Range(pDX, IDC_FIELD, from, to, kind, 4, 5, 6);
    };
    // The letter B is refused here although a loaded SCAN_B range shows it. The other two texts
    // lack a start value and a readable end value. Each reports once through the calculation error
    // hook and not through a message box, and both limits keep their values.
    for (const char* bad : {"1 B 2", "S 2", "1 S x"}) {
        calcErrors.clear();
        helpIds.clear();
        EXPECT_FALSE(Save(bad)) << bad;
        ASSERT_EQ(calcErrors.size(), 1u) << bad;
        EXPECT_EQ(calcErrors[0], "Please enter a number or define a variable.");
        EXPECT_EQ(helpIds[0], 0x1056Fu);
        EXPECT_EQ(from, 1);
        EXPECT_EQ(to, 2);
    }
    EXPECT_TRUE(messages.empty());
}

// The field works in degrees and the variables in radians: pi/2 to pi loads as 90 S 180, and
// saving 45 S 90 gives pi/4 and pi/2.
TEST_F(NumberExchange, AngleRangeShowsDegreesAndKeepsRadians) {
    double from = M_PI / 2, to = M_PI;
    int kind = SCAN_S;
    dlg.exchange = [&](CDataExchange* pDX) {
        kind = DDX_AngleRange(pDX, IDC_FIELD, from, to, kind);
    };
    EXPECT_EQ(Load(), "90 S 180");
    EXPECT_EQ(from, M_PI / 2); // loading leaves the radians alone
    EXPECT_TRUE(Save("45 S 90"));
    EXPECT_DOUBLE_EQ(from, M_PI / 4);
    EXPECT_DOUBLE_EQ(to, M_PI / 2);
    EXPECT_EQ(kind, SCAN_S);
}

TEST_F(NumberExchange, MinMaxRefusesTheLowerLimitAndNaN) {
    double v = 0;
    bool inclusive = false;
    dlg.exchange = [&](CDataExchange* pDX) {
        // The number has to be read first, because the check that follows works on the value just
        // stored in v.
        DDX_Number(pDX, IDC_FIELD, v);
        // The plain check excludes the lower limit but includes the upper one, so 100 passes and 0
        // fails. The inclusive form accepts 0 as well, while -1e-9 is still refused.
        if (inclusive)
            DDV_MinMaxValueInclusive(pDX, v, 0, 100);
        else
            DDV_MinMaxValue(pDX, v, 0, 100);
    };
    EXPECT_TRUE(Save("100"));
    EXPECT_TRUE(Save("0.5"));
    EXPECT_FALSE(Save("0"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter a number between 0 and 100.");
    EXPECT_EQ(types[0], MB_OK | MB_ICONEXCLAMATION);
    EXPECT_FALSE(Save("100.5"));
    inclusive = true;
    EXPECT_TRUE(Save("0"));
    EXPECT_FALSE(Save("-1e-9"));
    messages.clear();
    // Loading never validates.
    v = -5;
    Load();
    EXPECT_TRUE(messages.empty());
}

// Every ordered comparison with NaN is false, so a check that only looked for values below or
// above the limits would let it through.
TEST_F(NumberExchange, MinMaxRefusesNaNAndPrintsLimitsWithTheDigits) {
    dlg.exchange = [&](CDataExchange* pDX) {
        // No DDX call runs in this exchange, so the field that the check refers to is named here
        // by hand.
        pDX->PrepareEditCtrl(IDC_FIELD);
        DDV_MinMaxValue(pDX, std::nan(""), 0, 1);
    };
    EXPECT_FALSE(Save("1"));
    dlg.exchange = [&](CDataExchange* pDX) {
        // This call takes no value and refuses outright. Its limits are printed with 3 significant
        // digits: 1/3 becomes 0.333 and 2e20 becomes 2e+20.
        FailMinMaxValue(pDX, 1.0 / 3, 2e20, 3, AFX_IDP_PARSE_REAL_RANGE);
    };
    messages.clear();
    EXPECT_FALSE(Save("1"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter a number between 0.333 and 2e+20.");
}

// A field is blank when it holds neither a digit nor an infinity mark, so "-" and "S" are blank
// but "x1" is not. The mark counts in all lower or all upper case with its brackets, which leaves
// "<Inf>" and "inf" blank.
TEST_F(NumberExchange, BlankFields) {
    struct Case {
        const char* text;
        bool blank;
    };
    const Case cases[] = {{"", true},       {"  ", true},     {"-", true},     {"S", true},
                          {"0", false},     {"x1", false},    {"<inf>", false}, {"<INF>", false},
                          {"<Inf>", true},  {"inf", true}};
    for (const Case& c : cases) {
        dlg.SetDlgItemText(IDC_FIELD, c.text);
        EXPECT_EQ(IsBlankField(&dlg, IDC_FIELD), c.blank) << c.text;
    }
    // A control that does not exist counts as blank, whether it is asked for by an unknown id or
    // passed as a null pointer.
    EXPECT_TRUE(IsBlankField(&dlg, 4711));
    EXPECT_TRUE(IsBlankControl(nullptr));
}

} // namespace
