/*
 * Runs the combo box fillers against an in-memory target, so their texts and heights can be
 * checked without a window or a font. The target answers each height query with a number fixed by
 * the test and records the strings, the measured text and the heights it is given. The tests then
 * compare these records with literal lists and worked heights.
 */
#include "core/document/ComboFillers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

class CFakeCombo : public CComboTarget {
public:
    explicit CFakeCombo(int textHeight) : m_textHeight(textHeight) {}
    void ResetContent() override { items.clear(); }
    int AddString(const std::string& text) override {
        items.push_back(text);
        return static_cast<int>(items.size()) - 1;
    }
    int MeasureTextHeight(const std::string& text) const override {
        measured = text;
        return m_textHeight;
    }
    // A negative index sets the height of the closed field, any other index that of the list rows;
    // both start at -1, so a height that was not set shows up.
    void SetItemHeight(int index, int height) override {
        (index < 0 ? fieldHeight : itemHeight) = height;
    }
    std::vector<std::string> items;
    int fieldHeight = -1;
    int itemHeight = -1;
    mutable std::string measured;

private:
    int m_textHeight;
};

TEST(ComboFillers, AxisTypesInTypeOrder) {
    CFakeCombo combo(13);
    // The leftover entry proves that a fill clears the combo before adding.
    combo.items = {"old"};
    FillAxisTypeCombo(combo, 0);
    EXPECT_EQ(combo.items, (std::vector<std::string>{"Time", "S-Axis", "R-Axis", "Time and S-Axis",
                                                     "Time and R-Axis", "S-Axis and R-Axis"}));
    EXPECT_EQ(combo.measured, "O");
    EXPECT_EQ(combo.itemHeight, 14); // trunc(13 x 1.1) = 14
    EXPECT_EQ(combo.fieldHeight, 14);
}

struct HeightCase {
    int text, minHeight, expected;
};

// The text also becomes the test name, so it must stay unique and hold only letters, digits and
// underscores; a negative number would break that.
void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << "text_" << c.text << "_min_" << c.minHeight;
}

// h = max(trunc(1.1 x text), minHeight), at least 10.
const HeightCase kHeights[] = {{8, 0, 10}, {9, 0, 10}, {10, 0, 11}, {20, 0, 22}, {13, 18, 18},
                               {13, 5, 14}, {0, 0, 10}};

class ComboHeight : public testing::TestWithParam<HeightCase> {};

TEST_P(ComboHeight, FollowsTheFontWithAFloor) {
    CFakeCombo combo(GetParam().text);
    // For text 13 and minimum 18, trunc(14.3) = 14 is raised to 18; for text 8 and minimum 0, 8 is
    // raised to 10.
    FillEnergyUnitCombo(combo, GetParam().minHeight);
    EXPECT_EQ(combo.itemHeight, GetParam().expected);
    EXPECT_EQ(combo.fieldHeight, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ComboHeight, testing::ValuesIn(kHeights),
                         testing::PrintToStringParamName());

TEST(ComboFillers, UnitsAndTheTimeUnitCount) {
    CFakeCombo combo(12);
    FillEnergyUnitCombo(combo, 0);
    // The micro sign is the single byte B5, not UTF-8; the escape ends at the m because m is no
    // hex digit.
    EXPECT_EQ(combo.items,
              (std::vector<std::string>{"nm", "\xB5m", "GHz", "MHz", "kHz", "1/cm", "eV"}));
    FillTimeUnitCombo(combo, 6, 0);
    EXPECT_EQ(combo.items, (std::vector<std::string>{"fs", "ps", "ns", "\xB5s", "ms", "s"}));
    // A count above six runs on from the time units into frequencies, Hz at index 6.
    FillTimeUnitCombo(combo, 11, 0);
    ASSERT_EQ(combo.items.size(), 11u);
    EXPECT_EQ(combo.items[6], "Hz");
    EXPECT_EQ(combo.items[10], "THz");
}

TEST(ComboFillers, TransitionsStopAtSix) {
    CFakeCombo combo(12);
    FillTransitionCombo(combo, 1, 0);
    EXPECT_EQ(combo.items, (std::vector<std::string>{"1 - 2"}));
    // Pairs are ordered by their upper level, and four levels give 4 x 3 / 2 = 6 of them, so
    // asking for 10 adds no more.
    FillTransitionCombo(combo, 10, 0);
    EXPECT_EQ(combo.items, (std::vector<std::string>{"1 - 2", "1 - 3", "2 - 3", "1 - 4", "2 - 4",
                                                     "3 - 4"}));
}

TEST(ComboFillers, FramesAreTheFourteenDescriptions) {
    CFakeCombo combo(12);
    FillFrameCombo(combo, 0);
    ASSERT_EQ(combo.items.size(), 14u);
    for (const std::string& s : combo.items)
        EXPECT_FALSE(s.empty());
}

} // namespace
