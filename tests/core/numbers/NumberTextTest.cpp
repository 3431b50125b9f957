#include "core/numbers/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FormatCase {
    double v;
    int minPrec, relAcc, maxPrec, mode;
    const char* text;
    int precision;
};

// Expected texts: the C library's "%.*g"/"%.*f"/"%.*e" output at the first precision that reads
// back within |v| * 10^-relAcc, with the exponent normalised.
const FormatCase kFormatCases[] = {
    {1234.5, 4, 15, 18, FMT_GENERAL, "1234.5", 5},
    {1e-20, 4, 15, 18, FMT_GENERAL, "1e-20", 4},
    {0.1, 4, 15, 18, FMT_GENERAL, "0.1", 4},
    {0.0, 4, 15, 18, FMT_GENERAL, "0", 4},
    // Negative zero is written as 0: "-0" would not read back.
    {-0.0, 4, 15, 18, FMT_GENERAL, "0", 4},
    {-0.0, 0, 15, 18, FMT_EXPONENT, "0", 0},
    {-2.5, 4, 15, 18, FMT_GENERAL, "-2.5", 4},
    {1.5e20, 4, 15, 18, FMT_GENERAL, "1.5e20", 4},
    {123456789.0, 4, 15, 18, FMT_GENERAL, "123456789", 9},
    // 0.6667 is off by 3.3e-5 relative, more than 1e-5: one digit more.
    {2.0 / 3.0, 4, 5, 6, FMT_GENERAL, "0.66667", 5},
    // Never more than maxPrec digits, even when the accuracy is not reached.
    {2.0 / 3.0, 3, 15, 4, FMT_GENERAL, "0.6667", 4},
    {1500.0, 0, 15, 18, FMT_EXPONENT, "1.5e3", 1},
    {2.25, 0, 15, 18, FMT_FIXED, "2.25", 2},
    {1e300, 4, 15, 18, FMT_GENERAL, "<inf>", 0},
    {-1e301, 4, 15, 18, FMT_GENERAL, "-<inf>", 0},
    {kNaN, 4, 15, 18, FMT_GENERAL, "<inf>", 0},
    {9.99e299, 4, 15, 18, FMT_GENERAL, "9.99e299", 4},
};

TEST(NumberText, FormatNumberTable) {
    for (const FormatCase& c : kFormatCases) {
        std::string out = "junk";
        const int p = FormatNumber(c.v, out, c.minPrec, c.relAcc, c.maxPrec, c.mode);
        EXPECT_EQ(out, c.text) << "value " << c.v;
        EXPECT_EQ(p, c.precision) << "value " << c.v;
    }
}

TEST(NumberText, FormattedTextReadsBackWithinTheAccuracy) {
    const double values[] = {
        -0.0, 1.0 / 3.0, -7.123456789012345e-7, 6.02214076e23, 299792458.0, -0.000123, 1e-299};
    for (double v : values) {
        double back = 0.0;
        ASSERT_TRUE(ParseNumber(FormatNumber(v), back)) << v;
        EXPECT_LE(std::fabs(back - v), std::fabs(v) * 1e-15) << v;
    }
}

TEST(NumberText, NormalizeExponent) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"1.5e+003", "1.5e3"}, {"2.5e-010", "2.5e-10"},
                 {"3e+000", "3"},       {"1.5e+03", "1.5e3"},
                 {"12", "12"},          {"7E5", "7e5"},
                 {"e5", "e5"}}; // an exponent letter at the start is no exponent
    for (const auto& c : cases) {
        std::string s = c.in;
        NormalizeExponent(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(NumberText, FormatColumnSwitchesToExponentForWideTextsWithAPoint) {
    // "123456.789" is 10 characters and has a point: exponent mode, where 0.5 is "5e-1" and
    // 123456.789 is "1.23456789e5" (precision 8, 8 decimals).
    const std::vector<double> wide = {0.5, 123456.789};
    int mode = FMT_GENERAL;
    EXPECT_EQ(FormatColumn(wide, 0, 15, 18, mode), (8u << 16) | 8u);
    EXPECT_EQ(mode, FMT_EXPONENT);

    // "123456789" has neither point nor exponent: stays general, precision 9, no decimals.
    const std::vector<double> integers = {1.0, 123456789.0};
    mode = FMT_GENERAL;
    EXPECT_EQ(FormatColumn(integers, 0, 15, 18, mode), 9u);
    EXPECT_EQ(mode, FMT_GENERAL);

    // Short texts: 0.25 and 1.5 in fixed mode give 2 decimals, precision 2.
    const std::vector<double> narrow = {0.25, 1.5};
    mode = FMT_FIXED;
    EXPECT_EQ(FormatColumn(narrow, 0, 15, 18, mode), (2u << 16) | 2u);
    EXPECT_EQ(mode, FMT_FIXED);

    mode = FMT_GENERAL;
    EXPECT_EQ(FormatColumn({}, 0, 15, 18, mode), 0u);
    EXPECT_EQ(mode, FMT_GENERAL);
}

TEST(NumberText, PadDecimals) {
    const struct {
        const char* in;
        int n;
        const char* out;
    } cases[] = {{"1.5e3", 3, "1.500e3"}, {"2", 2, "2.00"},       {"2", 0, "2"},
                 {"2.345", 2, "2.345"},   {"-1e5", 1, "-1.0e5"},  {"0.5", 1, "0.5"},
                 {"<inf>", 2, "<inf>"},   {"-<inf>", 3, "-<inf>"}};
    for (const auto& c : cases) {
        std::string s = c.in;
        PadDecimals(s, c.n);
        EXPECT_EQ(s, c.out) << c.in << " to " << c.n;
    }
}

TEST(NumberText, ParseNumberTable) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {" 2.5 ", true, 2.5},  {"1e3", true, 1000.0},    {"-4", true, -4.0},
        {"0", true, 0.0},      {"0.0", true, 0.0},       {".5", true, 0.5},
        {"\t7\t", true, 7.0},  {"1.5E-3", true, 1.5e-3}, {"+3", true, 3.0},
        {"5.", true, 5.0},     {"0e7", true, 0.0},       {"", false, 0.0},
        {"-0", false, 0.0},    {".0", false, 0.0},       {"+0", false, 0.0},
        {"1,5", false, 1.0},   {"2 3", false, 2.0},      {"<inf>", false, 0.0},
        {"1e", false, 1.0},    {"1e+", false, 1.0},      {"abc", false, 0.0},
        {"0x10", false, 0.0},  {"inf", false, 0.0},      {"nan", false, 0.0},
        {"1.2.3", false, 1.2}, {"--1", false, 0.0},
    };
    for (const auto& c : cases) {
        double v = -99.0;
        EXPECT_EQ(ParseNumber(c.text, v), c.ok) << '"' << c.text << '"';
        // The value of the number prefix is written even when the text is refused.
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, ParseNumberOutsideTheDoubleRange) {
    double v = 0.0;
    EXPECT_TRUE(ParseNumber("1e400", v));
    EXPECT_TRUE(std::isinf(v) && v > 0);
    EXPECT_TRUE(ParseNumber("-2.5e999", v));
    EXPECT_TRUE(std::isinf(v) && v < 0);
    // Underflow to zero is refused like any zero not written with a leading 0.
    EXPECT_FALSE(ParseNumber("1e-400", v));
    EXPECT_EQ(v, 0.0);
}

TEST(NumberText, ParseNumberLenientTable) {
    const struct {
        const char* text;
        bool ok;
        double value;
        const char* trimmed; // the text afterwards
    } cases[] = {
        {"1.5", true, 1.5, "1.5"},
        {"", true, 0.0, ""},
        {"  ", true, 0.0, ""},
        {"<inf>", true, 1e300, "<inf>"},
        {" <INF> ", true, 1e300, "<INF>"},
        {"-<inf>", true, -1e300, "-<inf>"},
        {"- <inf>", true, -1e300, "- <inf>"},
        {"-", true, 0.0, "-"},
        {"1e", true, 0.0, "1e"},
        {" 1e- ", true, 0.0, "1e-"},
        {".", true, 0.0, "."},
        {"abc", false, 0.0, "abc"},
        {"1 2", false, 0.0, "1 2"},
        {"<inf>x", false, 0.0, "<inf>x"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        double v = -99.0;
        EXPECT_EQ(ParseNumberLenient(text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        }
        EXPECT_EQ(text, c.trimmed);
    }
}

TEST(NumberText, InfTextReadsBackAsHugeValue) {
    // A huge decay time shown as "<inf>" must survive a save of the dialog.
    for (double v : {1e300, 5e305, -1e300}) {
        std::string text = FormatNumber(v, 4, 5, 6);
        double back = 0.0;
        ASSERT_TRUE(ParseNumberLenient(text, back)) << text;
        EXPECT_EQ(back, v < 0 ? -kInfValue : kInfValue) << text;
    }
}

TEST(NumberText, RemoveBlanks) {
    std::string s = " Coh( 1 , 2 ) ";
    RemoveBlanks(s);
    EXPECT_EQ(s, "Coh(1,2)");
}

TEST(NumberText, ParseRangeTable) {
    const struct {
        const char* text;
        bool ok;
        double from, to;
        int kind;
    } cases[] = {
        {"0.1 S 0.9", true, 0.1, 0.9, SCAN_S},
        {"0.1 s 0.9", true, 0.1, 0.9, SCAN_S},
        {"0.1 r 0.9", true, 0.1, 0.9, SCAN_R},
        {"-5R5", true, -5.0, 5.0, SCAN_R},
        {"0.5 S 0.5", true, 0.5, 0.5, SCAN_FIXED},
        {"0.5", true, 0.5, 0.5, SCAN_FIXED},
        {"1 S", true, 1.0, 0.0, SCAN_S}, // the end still being typed
        {"<inf> S 1", true, 1e300, 1.0, SCAN_S},
        {"1 B 2", false, 0, 0, 0},
        {"S 0.9", false, 0, 0, 0},
        {"1 S x", false, 0, 0, 0},
        {"1 S 2 R 3", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        double from = -7.0, to = -8.0;
        int kind = 9;
        EXPECT_EQ(ParseRange(c.text, from, to, kind), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(from, c.from) << c.text;
            EXPECT_EQ(to, c.to) << c.text;
            EXPECT_EQ(kind, c.kind) << c.text;
        } else {
            // A refused text changes nothing.
            EXPECT_EQ(from, -7.0);
            EXPECT_EQ(to, -8.0);
            EXPECT_EQ(kind, 9);
        }
    }
}

TEST(NumberText, FormatRangeTable) {
    const struct {
        double from, to;
        int kind;
        const char* text;
        int kindAfter;
    } cases[] = {
        {0.1, 0.9, SCAN_S, "0.1 S 0.9", SCAN_S},
        {-1.0, 2.5, SCAN_R, "-1 R 2.5", SCAN_R},
        {1.0, 2.0, SCAN_B, "1 B 2", SCAN_B},
        {0.5, 0.5, SCAN_R, "0.5", SCAN_FIXED},
        {1.0, 2.0, SCAN_FIXED, "1", SCAN_FIXED},
        {1.0, 2.0, 4 | SCAN_S, "1 S 2", SCAN_S}, // only the two low bits count
        {2.0 / 3.0, 1e300, SCAN_S, "0.66667 S <inf>", SCAN_S},
    };
    for (const auto& c : cases) {
        int kind = c.kind;
        EXPECT_EQ(FormatRange(c.from, c.to, kind, 4, 5, 6), c.text);
        EXPECT_EQ(kind, c.kindAfter) << c.text;
    }
    // The letter B is shown but not read back.
    double from = 0, to = 0;
    int kind = 0;
    int b = SCAN_B;
    EXPECT_FALSE(ParseRange(FormatRange(1.0, 2.0, b, 4, 5, 6), from, to, kind));
}

// Sets the process locale for one test and restores the previous one afterwards.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) {
        const char* old = std::setlocale(LC_ALL, nullptr);
        m_old = old ? old : "C";
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

TEST(NumberText, DecimalCommaLocaleChangesNothing) {
    // Any installed locale whose decimal separator is a comma. Where none is installed (a bare
    // container has only C and POSIX), the case is skipped; LOCPATH may point at a folder made
    // with localedef to run it there.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8",  "de_DE",      "de_DE@euro",
                           "fr_FR.UTF-8", "fr_FR.utf8",  "fr_FR",      "nl_NL.UTF-8",
                           "ru_RU.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8"};
    for (const char* name : names) {
        ScopedLocale scoped(name);
        if (!scoped.ok() || std::localeconv()->decimal_point[0] != ',')
            continue;
        EXPECT_EQ(FormatNumber(1234.5), "1234.5");
        EXPECT_EQ(FormatNumber(2.0 / 3.0, 4, 5, 6), "0.66667");
        EXPECT_EQ(FormatNumber(1.5e-7, 0, 15, 18, FMT_EXPONENT), "1.5e-7");
        double v = 0.0;
        EXPECT_TRUE(ParseNumber("2.5", v));
        EXPECT_EQ(v, 2.5);
        EXPECT_FALSE(ParseNumber("2,5", v));
        int kind = SCAN_S;
        EXPECT_EQ(FormatRange(0.1, 0.9, kind, 4, 5, 6), "0.1 S 0.9");
        double from = 0, to = 0;
        EXPECT_TRUE(ParseRange("0.1 S 0.9", from, to, kind));
        EXPECT_EQ(from, 0.1);
        EXPECT_EQ(to, 0.9);
        const std::vector<double> column = {0.25, 1.5};
        int mode = FMT_FIXED;
        EXPECT_EQ(FormatColumn(column, 0, 15, 18, mode), (2u << 16) | 2u);
        return;
    }
    GTEST_SKIP() << "no locale with a decimal comma is installed";
}

} // namespace
