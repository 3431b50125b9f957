/*
 * Runs the core fillers on a real combo box and checks that each call replaces the old items and
 * sets the row height.
 */
#include "core/document/ComboFillers.h"
#include "platform/dialogs/ComboBox.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace {

TEST(ComboBox, FillerOnARealCombo) {
    wxFrame frame(nullptr, wxID_ANY, "combo");
    auto* combo = new CComboBox(&frame, 100, wxPoint(0, 0), wxSize(120, -1), true);
    combo->AddString("stale");
    FillTimeUnitCombo(*combo, 6, 0);
    ASSERT_EQ(combo->GetCount(), 6u);
    EXPECT_EQ(combo->GetLBText(0), "fs");
    EXPECT_EQ(combo->GetLBText(3), "\xB5s");
    EXPECT_EQ(combo->GetLBText(6), "");
    const int text = combo->MeasureTextHeight("O");
    EXPECT_GT(text, 0);
    // The cast drops the fraction, so a text height of 17 gives 18; a height of 9 gives 9 and is
    // raised to 10.
    const int expected = std::max(10, static_cast<int>(text * 1.1));
    EXPECT_EQ(combo->GetItemHeight(0), expected);
    FillTransitionCombo(*combo, 3, 40);
    EXPECT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetItemHeight(0), 40);
    EXPECT_GE(combo->GetSize().y, 40);
}

} // namespace
