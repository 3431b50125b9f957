// What the opened list of a line-style combo shows on the screen, row by row.
#pragma once

#include "platform/drawing/Screenshot.h"
#include "tests/platform/GuiTestUtil.h"
#include "platform/widgets/LineStyleCombo.h"

#include <gtest/gtest.h>

#include <string>

#include <wx/image.h>
#include <wx/vlbox.h>

// Opens the combo's list and checks each row: the rows before firstWithPicture show nothing
// dark right of their number (line style 0, marker 0, item 0 of a style list), every other row
// its line (right half) or marker (middle). The list is written to shotName for a person.
inline void ExpectEveryRowShowsItsPicture(CLineStyleCombo* combo, int firstWithPicture,
                                          const std::string& shotName) {
    ASSERT_NE(combo, nullptr);
    combo->Popup();
    PumpEvents(300);
    auto* list = dynamic_cast<wxVListBox*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    const wxImage shot = WindowPaintedImage(list);
    ASSERT_TRUE(shot.IsOk());
    shot.SaveFile(TestOutputPath(shotName), wxBITMAP_TYPE_PNG);
    const int border = (shot.GetWidth() - list->GetClientSize().x) / 2;
    const int left = combo->GetMode() == LINESTYLE_COMBO_MARKERS ? shot.GetWidth() / 3
                                                                 : shot.GetWidth() / 2;
    for (int row = 0; row < static_cast<int>(combo->GetCount()); ++row) {
        const wxRect r = list->GetItemRect(static_cast<size_t>(row));
        ASSERT_LE(border + r.GetBottom(), shot.GetHeight()) << row;
        // Inside the row's focus rectangle.
        int dark = 0;
        for (int y = border + r.GetTop() + 2; y < border + r.GetBottom() - 1; ++y)
            for (int x = left; x < shot.GetWidth() - 4; ++x)
                if (shot.GetRed(x, y) < 80 && shot.GetGreen(x, y) < 80 && shot.GetBlue(x, y) < 80)
                    ++dark;
        if (row < firstWithPicture)
            EXPECT_EQ(dark, 0) << "row " << row;
        else
            EXPECT_GT(dark, 0) << "row " << row;
    }
    combo->Dismiss();
    PumpEvents(50);
}
