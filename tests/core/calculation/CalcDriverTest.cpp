#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "tests/core/ScriptedCalcHost.h"

#include "figures/data/Figure.h"
#include "figures/data/FigureData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <new>

#include <sys/resource.h>
#include <unistd.h>

namespace {

class CalcDriverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }

    // Validates and gives the message shown ("" when the checks pass).
    std::string Validate() {
        host.m_Messages.clear();
        host.m_HelpIds.clear();
        const bool ok = doc.ValidateCalculation();
        EXPECT_EQ(ok, host.m_Messages.empty());
        return host.m_Messages.empty() ? std::string() : host.m_Messages.back();
    }
    int LastHelp() const { return host.m_HelpIds.empty() ? 0 : host.m_HelpIds.back(); }

    CScriptedCalcHost host;
    CQRTDoc doc{&host};
};

// For its lifetime the process may map only `extra` bytes beyond what it maps now: a larger
// allocation fails with std::bad_alloc, and no memory is touched.
class CAddressSpaceLimit {
public:
    explicit CAddressSpaceLimit(std::size_t extra) {
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        getrlimit(RLIMIT_AS, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + extra;
        m_set = setrlimit(RLIMIT_AS, &lower) == 0;
    }
    ~CAddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_old); }
    bool IsSet() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(MaxDataPoints, Table) {
    const int limits[] = {-1, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000, -1};
    for (int option = 0; option <= 9; ++option)
        EXPECT_EQ(MaxDataPoints(option), limits[option]) << option;
    EXPECT_EQ(MaxDataPoints(-3), -1);
}

TEST_F(CalcDriverTest, NewDocumentPasses) { EXPECT_EQ(Validate(), ""); }

TEST_F(CalcDriverTest, DefinedTransitionsMustFormATree) {
    doc.m_Atom.SetDefinedFlag(2, 1); // 1-2, 1-3 and 2-3: a loop
    EXPECT_EQ(Validate(), "Please check 2 transitions in the list of Atom Editor.\n");
    EXPECT_EQ(LastHelp(), 131202);
}

TEST_F(CalcDriverTest, TimeLimits) {
    doc.m_TimeWindow[0] = doc.m_TimeWindow[1] = 1.2;
    EXPECT_EQ(Validate(), "Please specify time limits.");
    EXPECT_EQ(LastHelp(), 131275);
    // Only S swept: the time window plays no part.
    doc.m_wAxes = AXIS_S;
    EXPECT_EQ(Validate(), "");
}

TEST_F(CalcDriverTest, NumberOfSweptAxes) {
    doc.m_wAxes = 0;
    EXPECT_EQ(Validate(), "Please enter the number of data points.");
    doc.m_wAxes = AXIS_TIME;
    doc.m_AxisPoints[0] = 1;
    EXPECT_EQ(Validate(), "Please enter the number of data points.");
    doc.m_wAxes = AXIS_TIME | AXIS_S | AXIS_R;
    doc.m_AxisPoints = {11, 11, 11, 1};
    EXPECT_EQ(Validate(), "Please enter the number of data points.");
}

TEST_F(CalcDriverTest, PointLimits) {
    struct Case {
        std::uint16_t axes;
        int t, s, r;
        int option;
        const char* message;
    };
    const Case cases[] = {
        // Time and S with 101 and 1 points: one swept axis, P = 101.
        {AXIS_TIME | AXIS_S, 101, 1, 1, 1, ""},
        {AXIS_TIME, 501, 1, 1, 1, "Please specify up to 500 data points.\nCurrently 501 points.\n"},
        {AXIS_S | AXIS_R, 1, 1111, 101, 5,
         "Please specify up to 50000 data points.\nCurrently 1111 * 101 = 112211 points.\n"},
        {AXIS_S | AXIS_R, 1, 1111, 101, 0, ""},
        // The product beyond 32 bits is refused even with no limit.
        {AXIS_S | AXIS_R, 1, 100000, 100000, 0,
         "Please specify up to 2147483647 data points.\nCurrently 100000 * 100000 = "
         "10000000000 points.\n"},
        // The time axis switched on with one point counts as p1 and leaves R out of P, but
        // the swept S and R points beyond 32 bits are still refused (the run could not start).
        {AXIS_TIME | AXIS_S | AXIS_R, 1, 1111, 101, 5, ""},
        {AXIS_TIME | AXIS_S | AXIS_R, 1, 50000, 50000, 0,
         "Please specify up to 2147483647 data points.\nCurrently 50000 * 50000 = "
         "2500000000 points.\n"},
    };
    for (const Case& c : cases) {
        doc.m_wAxes = c.axes;
        doc.m_AxisPoints = {c.t, c.s, c.r, 1};
        host.m_Nibbles[0] = c.option;
        EXPECT_EQ(Validate(), c.message);
        if (*c.message) {
            EXPECT_EQ(LastHelp(), 98505);
        }
    }
}

TEST_F(CalcDriverTest, InitialStateChecks) {
    struct Case {
        int levels;
        double p1, p2, c12; // rows 0, 1, 2
        bool valid;
    };
    const Case cases[] = {
        {2, 0.5, 0.0, 0.5, true},        // 0.5 × 0.5 ≥ 0.25 − 1e-12
        {2, 0.5, 0.0, 0.5000001, false},
        {2, -0.1, 0.0, 0.0, false},
        {3, 0.7, 0.4, 0.0, false},       // sum 1.1
        {3, 0.6, 0.4, 0.0, true},
        {4, 0.25, 0.25, 0.25, true},
        {5, 1.0, 0.0, 0.0, false},       // no such atom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, " << c.p1 << ", " << c.p2);
        ASSERT_TRUE(doc.OnNewDocument());
        if (c.levels <= 4)
            doc.m_Atom.SetLevelCount(c.levels);
        else
            doc.m_Atom.m_nLevels = c.levels;
        doc.SetInitialStateValue(0, 0, c.p1);
        doc.SetInitialStateValue(1, 0, c.p2);
        doc.SetInitialStateValue(2, 0, c.c12);
        EXPECT_EQ(doc.CheckInitialState(), c.valid);
    }
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetInitialStateValue(0, 0, 0.5);
    doc.SetInitialStateValue(1, 0, 0.5);
    doc.SetInitialStateValue(1, 0, 0.5);
    EXPECT_TRUE(doc.CheckInitialState());
    doc.SetInitialStateValue(0, 0, 1.5);
    EXPECT_EQ(Validate(), "Please enter a valid initial state.");
    EXPECT_EQ(LastHelp(), 66936);
}

TEST_F(CalcDriverTest, InitialStateCheckedAtEveryScanCorner) {
    // An R-type population whose end value is negative fails at corners 2 and 3 only.
    doc.SetInitialStateValue(0, 0, 0.5);
    doc.SetInitialStateValue(0, 2, -0.5);
    doc.SetInitialVarTypes(0, SCAN_R);
    EXPECT_FALSE(doc.CheckInitialState());
    doc.SetInitialStateValue(0, 2, 0.25);
    EXPECT_TRUE(doc.CheckInitialState());
}

} // namespace

// "No limit" of the figure points lets a run of more points through than the memory holds:
// the checks refuse it in the calculation error dialog, and the document and its figure are
// as they were. Should the run start all the same, it stops before its first point.
TEST_F(CalcDriverTest, PointsTheMemoryCannotHoldAreRefused) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer maps its own memory beyond any limit";
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
    ASSERT_EQ(doc.GetFigureCount(), 1);
    const std::vector<double> values = doc.GetFigure(0)->GetData()->m_Re;
    host.m_Nibbles[0] = 0; // figure points: no limit
    const struct {
        WORD axes;
        int points[3];
        long long perSweep;
    } cases[] = {{AXIS_TIME, {400000000, 101, 101}, 400000000LL},
                 {AXIS_S | AXIS_R, {101, 20000, 20000}, 400000000LL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perSweep);
        doc.SetAxes(c.axes);
        for (int axis = 0; axis < 3; ++axis)
            doc.SetAxisPoints(axis, c.points[axis]);
        doc.SetModifiedFlag(false);
        const std::vector<std::uint8_t> before = doc.SaveToBytes();
        std::string message;
        {
            CAddressSpaceLimit limit(512u << 20);
            ASSERT_TRUE(limit.IsSet());
            message = Validate();
        }
        EXPECT_EQ(message, "Not enough memory for " + std::to_string(c.perSweep) +
                               " data points.\nPlease specify fewer data points.\n");
        EXPECT_EQ(LastHelp(), 98505);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.SaveToBytes(), before);
        ASSERT_EQ(doc.GetFigureCount(), 1);
        EXPECT_EQ(doc.GetFigure(0)->GetData()->m_Re, values);
        EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    }
    // The time axis alone keeps the 2D figure for the run: it keeps its points too.
    doc.SetAxes(AXIS_TIME);
    doc.SetAxisPoints(0, 400000000);
    host.m_Messages.clear();
    {
        CAddressSpaceLimit limit(512u << 20);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_NO_THROW(doc.Calculate());
    }
    ASSERT_EQ(host.m_Messages.size(), 1u);
    EXPECT_EQ(host.m_Messages[0].rfind("Not enough memory for 400000000 data points.", 0), 0u);
    EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    ASSERT_EQ(doc.GetFigureCount(), 1);
    EXPECT_EQ(doc.GetFigure(0)->GetData()->m_Re, values);
    EXPECT_EQ(doc.GetFigure(0)->GetData()->m_Im.size(), values.size());
    EXPECT_EQ(doc.GetOutputFunctionCount(), 0);
}
