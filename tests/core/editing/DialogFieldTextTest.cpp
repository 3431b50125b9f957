/*
 * Checks the conversions between numbers and the text of dialog fields, in both directions, and
 * the prompts built by filling values into a template. The two reading tests load the output
 * variable with 77 before every call, so each row checks the returned flag and the value together:
 * a rejected text has to leave the caller's variable as it was.
 */
#include "core/editing/DialogFieldText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// "%.15g" as printf writes it.
TEST(DialogFieldText, DoublesWithFifteenDigits) {
    struct Case {
        double v;
        const char* text;
    };
    // The long integer has 18 digits and is rounded to 15, so ...345678 ends in 346 with exponent
    // 17.
    const Case cases[] = {{0, "0"},           {1.5, "1.5"},       {-2, "-2"},
                          {0.1, "0.1"},       {1e300, "1e+300"},  {-1e300, "-1e+300"},
                          {1.0 / 3, "0.333333333333333"},          {123456789012345678.0, "1.23456789012346e+17"},
                          {1e-5, "1e-05"},    {99, "99"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatDoubleField(c.v), c.text);
}

TEST(DialogFieldText, DoubleReading) {
    struct Case {
        const char* text;
        bool ok;
        double v;
    };
    // Blanks around a number are accepted but not between digits, a comma is no decimal sign, and
    // 1e-400 underflows to 0 yet still counts as read.
    const Case cases[] = {{"1.5", true, 1.5},     {"  -2e3 ", true, -2000}, {"+4", true, 4},
                          {".5", true, 0.5},      {"1e-400", true, 0},      {"", false, 0},
                          {"   ", false, 0},      {"1,5", false, 0},        {"abc", false, 0},
                          {"1.5x", false, 0},     {"--1", false, 0},        {"+", false, 0},
                          {"1 2", false, 0}};
    for (const Case& c : cases) {
        double v = 77;
        EXPECT_EQ(ParseDoubleField(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.v : 77) << c.text;
    }
    // Overflow is no failure either: the result is true and the value infinite, so a caller can't
    // take true to mean finite.
    double huge = 0;
    EXPECT_TRUE(ParseDoubleField("1e400", huge));
    EXPECT_TRUE(std::isinf(huge));
}

TEST(DialogFieldText, IntegerReading) {
    struct Case {
        const char* text;
        bool ok;
        int v;
    };
    // 99999999999 exceeds a 32-bit int and is rejected, not clamped, unlike an overflowing double.
    const Case cases[] = {{"12", true, 12},    {" -3 ", true, -3},   {"+100", true, 100},
                          {"101", true, 101},  {"1.5", false, 0},    {"", false, 0},
                          {"x", false, 0},     {"99999999999", false, 0}};
    for (const Case& c : cases) {
        int v = 77;
        EXPECT_EQ(ParseIntField(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.v : 77) << c.text;
    }
    EXPECT_EQ(FormatIntField(-42), "-42");
}

TEST(DialogFieldText, Prompts) {
    EXPECT_EQ(FormatPrompt(kPromptIntegerRange, "0", "100"),
              "Please enter an integer between 0 and 100.");
    EXPECT_EQ(FormatPrompt(kPromptMaxChars, "100"), "Please enter no more than 100 characters.");
}

} // namespace
