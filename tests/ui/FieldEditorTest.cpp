// The Field Editor pane in the real program: its list and picture for a new document and a
// sample, its commands with their hints, its settings word and context menu.
#include "core/document/ComboFillers.h"
#include "core/editing/FieldEditorRules.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Units.h"
#include "platform/services/EventPump.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "res/Samples.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "platform/widgets/CommandIds.h"
#include "ui/ColDlgGen.h"
#include "core/editing/ColourDialogRules.h"
#include "ui/EditInt.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "platform/dialogs/ComboBox.h"
#include "ui/Field.h"
#include "ui/FieldSchematic.h"
#include "ui/FieldTabCtrl.h"
#include "ui/IntervalListBox.h"
#include "ui/MainFrame.h"
#include "ui/ProgramCalcHost.h"
#include "ui/QRTApp.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/textctrl.h>

#include <cmath>

#include <filesystem>

namespace {

// The program's host, recording the hints the document sends.
class CHintRecorder : public CProgramCalcHost {
public:
    using CProgramCalcHost::CProgramCalcHost;
    // Records first and then forwards, so the views still refresh and a test can check both the
    // hint and the resulting list.
    void UpdateAllViews(int hint) override {
        hints.push_back(hint);
        CProgramCalcHost::UpdateAllViews(hint);
    }
    std::vector<int> hints;
};

// Drives the pane in a complete program, with the document's host replaced by a recorder. SetUp
// does this last, so hints sent while the program starts are not in the record.
class FieldEditorTest : public testing::Test {
protected:
    void SetUp() override {
        m_settings = FreshSettingsPath("field-");
        m_oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_frame->SetSize(1200, 800);
        PumpEvents(200);
        m_pane = m_frame->GetFieldView();
        ASSERT_NE(m_pane, nullptr);
        m_recorder = std::make_unique<CHintRecorder>(*m_app);
        // The document keeps working with whichever host it was given, so the one it had is
        // remembered for TearDown.
        m_oldHost = &Doc().GetHost();
        Doc().SetHost(m_recorder.get());
    }

    void TearDown() override {
        // The runner is static and outlives a test, while the functions set as runners refer to
        // the test's locals. It is cleared before anything else.
        CField::SetEditIntervalRunner({});
        // TearDown also runs when an assertion in SetUp failed, so the program or its frame may
        // not exist.
        if (m_app && m_app->GetMainFrame()) {
            // The recorder is taken out before the window closes; hints sent during closing go to
            // the original host again.
            Doc().SetHost(m_oldHost);
            // Tests leave the document changed. With the flag cleared, closing has no unsaved
            // changes to deal with.
            Doc().SetModifiedFlag(false);
            m_app->GetMainFrame()->Close(true);
        }
        // Close only schedules the frame for deletion; wxWidgets deletes it at idle time. That has
        // to happen before the program object goes.
        if (wxTheApp)
            wxTheApp->ProcessIdle();
        m_app.reset();
        SetMessageBoxHook(m_oldBox);
    }

    CQRTDoc& Doc() { return *m_app->GetDocument(); }
    CIntervalListBox& List() { return *m_pane->GetIntervalList(); }

    // Compares each row with the text the document gives for that one interval, in its current
    // time unit, and with its scan marker. The counts are asserted first, so the loop index is
    // valid on both sides. A failed assertion leaves this helper, not the calling test.
    void ExpectListMatchesDocument() {
        ASSERT_EQ(List().GetCount(), Doc().GetIntervalCount());
        const std::string unit = TimeUnitName(Doc().GetTimeUnit());
        for (int i = 0; i < List().GetCount(); ++i) {
            std::string text;
            ASSERT_TRUE(Doc().DescribeIntervals(i, 1, text, unit));
            EXPECT_EQ(List().GetText(i), text);
            EXPECT_EQ(List().GetMarker(i), IntervalMarkerOf(Doc(), i));
        }
        EXPECT_GE(List().GetSize().x, 120);
    }

    // Pixels of the picture in a colour.
    int PicturePixels(COLORREF colour) {
        // Counts exact matches in the schematic's own bitmap; a pixel blended from two colours
        // does not count. Tests therefore ask whether a colour occurs at all, not how often.
        wxImage image = m_pane->GetSchematic()->GetPicture().ConvertToImage();
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += image.GetRed(x, y) == GetRValue(colour) &&
                     image.GetGreen(x, y) == GetGValue(colour) &&
                     image.GetBlue(x, y) == GetBValue(colour);
        return n;
    }
    COLORREF Pref(int i) { return m_app->m_prefs.GetPrefColor(i); }

    std::string m_settings;
    CMessageBoxHook m_oldBox;
    std::unique_ptr<CQRTApp> m_app;
    CMainFrame* m_frame = nullptr;
    CField* m_pane = nullptr;
    std::unique_ptr<CHintRecorder> m_recorder;
    ICalcHost* m_oldHost = nullptr;
};

TEST_F(FieldEditorTest, NewDocumentListsAndDrawsItsIntervals) {
    ExpectListMatchesDocument();
    EXPECT_EQ(List().GetCount(), 3);
    // One tab for each quantity of a field, in the order of the dialog's values: amplitude, phase,
    // detuning. Index 2 is therefore the detuning.
    EXPECT_EQ(m_pane->GetTabs()->GetItemCount(), 3);
    EXPECT_EQ(m_pane->GetTabs()->GetItemText(2), "Detuning");
    EXPECT_TRUE(m_pane->GetSchematic()->IsShown());
    EXPECT_GT(PicturePixels(Pref(PREFCOL_FIELD_BACKGROUND)), 0);
    EXPECT_GT(PicturePixels(Pref(PREFCOL_FIELD_MAIN)), 0);
    EXPECT_TRUE(SaveWindowScreenshot(m_frame, TestOutputPath("field-editor-new.png")));
}

TEST_F(FieldEditorTest, SampleListsItsIntervalsWithScanMarkers) {
    bool sawMarker = false;
    // Stops at the first sample that has a marked interval. The samples before it are checked for
    // their lists alone, those after it not at all.
    for (int k = 0; k < SAMPLE_COUNT; ++k) {
        ASSERT_TRUE(Doc().OpenFromBytes(LoadSampleFile(k), SampleTitle(k)));
        // The test sends the refresh itself after loading, so list and picture show the new sample
        // before they are compared.
        Doc().UpdateAllViews(HINT_ALL);
        ExpectListMatchesDocument();
        for (int i = 0; i < List().GetCount(); ++i)
            sawMarker |= List().GetMarker(i) != 0;
        if (sawMarker) {
            // The command toggles, so sending it with the zoom already on would switch it off.
            if (!m_pane->IsTimeZoom())
                m_pane->OnPaneCommand(ID_TIME_ZOOM);
            PumpEvents(200);
            EXPECT_GT(PicturePixels(Pref(PREFCOL_FIELD_ZOOM)), 0);
            // The sample's figure windows would cover the pane in the picture.
            for (wxWindow* top : wxTopLevelWindows)
                if (top != m_frame)
                    top->Hide();
            PumpEvents(200);
            EXPECT_TRUE(SaveWindowScreenshot(m_frame, TestOutputPath("field-editor-sample.png")));
            break;
        }
    }
    EXPECT_TRUE(sawMarker) << "some sample scans an interval value";
}

TEST_F(FieldEditorTest, DeleteAndUndoChangeTheIntervalsAndSendHint10) {
    m_pane->OnPaneCommand(ID_DELETE_INTERVALS);
    // Deleting does not empty the document: one interval of width 1 remains in place of the three.
    EXPECT_EQ(Doc().GetIntervalCount(), 1);
    EXPECT_EQ(Doc().GetIntervalWidth(0), 1.0);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(m_recorder->hints, std::vector<int>{HINT_INTERVALS});
    EXPECT_EQ(List().GetCount(), 1);
    // Cleared so that the next comparison sees the hints of the undo alone.
    m_recorder->hints.clear();
    m_pane->OnPaneCommand(ID_UNDO_INTERVALS);
    EXPECT_EQ(Doc().GetIntervalCount(), 3);
    EXPECT_EQ(m_recorder->hints, std::vector<int>{HINT_INTERVALS});
    ExpectListMatchesDocument();
}

TEST_F(FieldEditorTest, EditIntervalMakesTheUndoCopyAndIsRefusedWhileCalculating) {
    int runs = 0;
    // Takes the place of the dialog. Inside it the intervals still equal the undo copy, which
    // shows that the copy was made before the runner was called; the new width then makes them
    // differ. Returning true stands for OK.
    CField::SetEditIntervalRunner([&](CField& pane) {
        ++runs;
        CQRTDoc& doc = *pane.GetDocument();
        EXPECT_FALSE(doc.IntervalsChanged());
        doc.SetIntervalWidth(0, 2.0);
        return true;
    });
    m_pane->OnPaneCommand(ID_EDIT_INTERVAL);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Doc().IntervalsChanged());
    EXPECT_EQ(m_recorder->hints, (std::vector<int>{8, 12}));
    ExpectListMatchesDocument();
    // While a calculation runs or is interrupted, the command must not reach the runner, so the
    // count stays at 1, and the menu state must show editing as disabled.
    for (int state : {CALC_CALCULATING, CALC_INTERRUPTED}) {
        Doc().SetCalcStateValue(state);
        m_pane->OnPaneCommand(ID_EDIT_INTERVAL);
        EXPECT_EQ(runs, 1) << state;
        const CFieldMenuState s = FieldMenuState(Doc(), false, false, true, 0);
        EXPECT_FALSE(s.editEnabled);
    }
    Doc().SetCalcStateValue(22);
}

TEST_F(FieldEditorTest, ToggleCommandsAndSettingsWord) {
    // The word combines flags and a number: 4 shows the list and the low part, here 2, is the line
    // thickness. Together they are the 6 found in the preferences.
    m_pane->ApplySettingsWord(4 | 2);
    EXPECT_TRUE(m_pane->IsListShown());
    EXPECT_EQ(m_pane->GetLineThickness(), 2);
    EXPECT_EQ(m_app->m_prefs.GetPrefValue(PREF_FIELD_EDITOR), 6u);
    m_pane->OnPaneCommand(ID_FIELD_SWITCH_LISTS);
    EXPECT_FALSE(List().IsShown());
    m_pane->OnPaneCommand(ID_TIME_ZOOM);
    m_pane->OnPaneCommand(ID_ATOM_LINE_1 + 3);
    // From 6, hiding the list takes away 4, the zoom adds 8 and the line command changes the
    // thickness from 2 to 3, which gives 3 | 8 = 11.
    EXPECT_EQ(m_pane->GetSettingsWord(), 3u | 8u);
    std::unique_ptr<wxMenu> menu = m_pane->MakeContextMenu();
    EXPECT_TRUE(menu->IsChecked(ToWxCommandId(ID_TIME_ZOOM)));
    EXPECT_FALSE(menu->IsChecked(ToWxCommandId(ID_FIELD_SWITCH_LISTS)));
    EXPECT_TRUE(menu->IsChecked(ToWxCommandId(ID_ATOM_LINE_1 + 3)));
    // No interval was edited in this test, so there is nothing to undo.
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_UNDO_INTERVALS)));
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_SHOW_SCAN_INTERVALS)));
    EXPECT_TRUE(menu->IsEnabled(ToWxCommandId(ID_EDIT_INTERVAL)));
    m_pane->OnPaneCommand(ID_FIELD_SWITCH_LISTS);
    EXPECT_TRUE(List().IsShown());
}

TEST_F(FieldEditorTest, ToolTipsFollowTheOption) {
    m_app->m_prefs.SetPrefOption(OPT_TOOLTIPS, true);
    // The option is stored first and the frame is then told to apply it to controls that already
    // exist.
    m_frame->UpdateToolTips(true);
    EXPECT_EQ(CToolTipCtrl::ShownTip(&List()), "List of intervals (double-click to edit)");
    EXPECT_EQ(CToolTipCtrl::ShownTip(m_pane->GetSchematic()),
              "Schematic of excitation pulses (intervals)");
    m_app->m_prefs.SetPrefOption(OPT_TOOLTIPS, false);
    m_frame->UpdateToolTips(false);
    EXPECT_EQ(CToolTipCtrl::ShownTip(&List()), "");
}

TEST_F(FieldEditorTest, TabsChooseTheQuantity) {
    // The tab is selected from code and the redraw asked for directly; the pane is expected to
    // take its quantity from the selected tab.
    m_pane->GetTabs()->SetCurSel(1);
    m_pane->RedrawPicture();
    EXPECT_EQ(m_pane->GetQuantity(), 1);
}

// The picture's pixels in rows from..to (exclusive) as one string, to compare drawings.
std::string PictureRows(CField* pane, int from, int to) {
    // wxImage holds three bytes a pixel, row after row. With a width of 200 a row is 600 bytes, so
    // rows 10 to 12 are the 1200 bytes from offset 6000. `to` is cut to the height, and an empty
    // range gives an empty string.
    wxImage image = pane->GetSchematic()->GetPicture().ConvertToImage();
    const unsigned char* data = image.GetData();
    const size_t row = static_cast<size_t>(image.GetWidth()) * 3;
    to = std::min(to, image.GetHeight());
    return std::string(reinterpret_cast<const char*>(data) + row * static_cast<size_t>(from),
                       row * static_cast<size_t>(std::max(0, to - from)));
}

void SendSelection(CIntervalListBox& list, int row) {
    // Setting the selection from code sends no event in wxWidgets, so the event a user's click
    // would cause is sent by hand.
    list.SetSelection(row);
    wxCommandEvent e(wxEVT_LISTBOX, list.GetId());
    e.SetEventObject(&list);
    e.SetInt(row);
    list.ProcessWindowEvent(e);
}

TEST_F(FieldEditorTest, SelectingAnIntervalRedrawsOnlyTheZoomView) {
    if (!m_pane->IsTimeZoom())
        m_pane->OnPaneCommand(ID_TIME_ZOOM);
    SendSelection(List(), 0);
    m_pane->RedrawPicture();
    const int h = m_pane->GetSchematic()->GetPicture().GetHeight();
    // Makes sure both bands compared below have rows; two empty strings would be equal whatever
    // was drawn.
    ASSERT_GT(h, 40);
    // The main view is compared in the top 45 percent and the zoom view below 55 percent. With a
    // height of 100 that is rows 0 to 44 and 56 to 99; the strip between them is left out.
    const std::string mainBefore = PictureRows(m_pane, 0, static_cast<int>(0.45 * h));
    const std::string zoomBefore = PictureRows(m_pane, static_cast<int>(0.55 * h) + 1, h);
    SendSelection(List(), 1);
    EXPECT_EQ(m_pane->GetSchematic()->GetMode(), 0xFFFFu);
    EXPECT_EQ(PictureRows(m_pane, 0, static_cast<int>(0.45 * h)), mainBefore);
    EXPECT_NE(PictureRows(m_pane, static_cast<int>(0.55 * h) + 1, h), zoomBefore);
    // Without zoom a selection leaves the picture as it is.
    m_pane->OnPaneCommand(ID_TIME_ZOOM);
    // With the zoom off the whole height is compared, since no part of the picture depends on the
    // selection any more.
    const std::string all = PictureRows(m_pane, 0, h);
    SendSelection(List(), 0);
    EXPECT_EQ(PictureRows(m_pane, 0, h), all);
}

// Sends the button's event straight to its handler, so no pointer, focus or visible button is
// needed.
void Click(CDialog& dlg, int id) {
    wxWindow* button = dlg.GetDlgItem(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(e);
}

// Select Colors with a chosen set of new colours.
class CColoursChosen : public CColDlgGen {
public:
    using CColDlgGen::CColDlgGen;
    // Writes the dialog's colour table directly, in place of picking a colour by hand; nothing is
    // applied until the Apply button is clicked.
    void Choose(int index, COLORREF colour) { m_Colors[static_cast<size_t>(index)] = colour; }
};

// Pixels of a colour in what a window paints.
int ScreenPixels(wxWindow* window, COLORREF colour) {
    // Looks at what the window paints, where PicturePixels looks at the bitmap behind it. A bitmap
    // redrawn without a repaint of the window would pass there and fail here.
    const wxImage shot = WindowPaintedImage(window);
    int n = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x)
            n += shot.GetRed(x, y) == GetRValue(colour) && shot.GetGreen(x, y) == GetGValue(colour) &&
                 shot.GetBlue(x, y) == GetBValue(colour);
    return n;
}

TEST_F(FieldEditorTest, SelectColorsApplyRepaintsThePictureInTheNewColours) {
    m_frame->Raise();
    PumpEvents(100);
    CFieldSchematic* picture = m_pane->GetSchematic();
    const COLORREF oldBack = Pref(PREFCOL_FIELD_BACKGROUND);
    const COLORREF newBack = RGB(0x12, 0x9A, 0x34);
    const COLORREF newCurves = RGB(0xE0, 0x10, 0xB0);
    // The old colour must be visible and the new one absent beforehand; otherwise the counts after
    // Apply would prove nothing.
    ASSERT_GT(ScreenPixels(picture, oldBack), 0);
    ASSERT_EQ(ScreenPixels(picture, newBack), 0);
    CColoursChosen dlg(m_frame);
    RunModal(dlg, [&](CDialog& d) {
        dlg.Choose(PREFCOL_FIELD_BACKGROUND, newBack);
        dlg.Choose(PREFCOL_FIELD_MAIN, newCurves);
        Click(d, IDC_COLOR_APPLY);
        d.EndDialog(IDCANCEL); // what Apply applied stays
    });
    PumpEvents(200);
    EXPECT_GT(ScreenPixels(picture, newBack), 0);
    EXPECT_GT(ScreenPixels(picture, newCurves), 0);
    EXPECT_EQ(ScreenPixels(picture, oldBack), 0);
    EXPECT_TRUE(SaveWindowScreenshot(m_frame, TestOutputPath("field-editor-after-colours.png")));
}

TEST_F(FieldEditorTest, DoubleClickOnTheListOpensEditInterval) {
    int runs = 0;
    // Returning false stands for a cancelled dialog, so the pane must send no hints.
    CField::SetEditIntervalRunner([&](CField&) {
        ++runs;
        return false;
    });
    wxCommandEvent e(wxEVT_LISTBOX_DCLICK, List().GetId());
    e.SetEventObject(&List());
    List().ProcessWindowEvent(e);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(m_recorder->hints.empty()); // no OK: nothing to refresh
}

TEST_F(FieldEditorTest, NarrowPaneHidesTabsAndPicture) {
    const wxSize old = m_pane->GetSize();
    // Leaves 10 pixels to the right of the list, too little for the tabs and the picture. The old
    // size is put back below to see the picture return.
    m_pane->SetSize(m_pane->GetListRect().right + 10, old.y);
    m_pane->LayoutTabsAndPicture();
    EXPECT_FALSE(m_pane->GetSchematic()->IsShown());
    EXPECT_FALSE(m_pane->GetTabs()->IsShown());
    m_pane->SetSize(old);
    m_pane->LayoutTabsAndPicture();
    EXPECT_TRUE(m_pane->GetSchematic()->IsShown());
}

// ---- the Edit Interval dialog, opened through the pane's command ----

bool IsEditable(CDialog& dlg, int id) {
    // Also false when the control is missing or is no text field, so an expected false does not
    // prove that the field exists.
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg.GetDlgItem(id));
    return edit && edit->IsEditable();
}

// Adds the real Edit Interval dialog to the pane tests, run by a function that acts as its user.
class EditIntervalTest : public FieldEditorTest {
protected:
    // Opens the dialog on row `row` through Edit Interval and lets the driver act; returns
    // the dialog's result.
    int Edit(int row, std::function<void(CEditInt&)> driver) {
        // The command works on the selected row, so the selection has to be made first.
        List().SetSelection(row);
        int result = -1;
        // Set anew by each call. The function refers to `result` and `driver`, which last until
        // Edit returns; the command runs it before that.
        CField::SetEditIntervalRunner([&](CField& pane) {
            CEditInt dlg(&pane);
            result = RunModal(dlg, [&](CDialog& d) {
                driver(static_cast<CEditInt&>(d));
                // A driver that leaves the dialog open would hang the test. The dialog is then
                // ended with -3, which differs from OK, from Cancel and from the -1 that means no
                // dialog ran.
                if (d.IsModal())
                    d.EndDialog(-3);
            });
            return result == IDOK;
        });
        m_pane->OnPaneCommand(ID_EDIT_INTERVAL);
        return result;
    }
    // For the first group, index 1 is the amplitude, 2 the phase and 3 the detuning. A value the
    // interval does not have reads as 0, so a 0 alone does not show that it is stored.
    double Initial(int i, int k) {
        CInterval iv;
        Doc().GetInterval(i, iv);
        return k < static_cast<int>(iv.m_Initial.size()) ? iv.m_Initial[static_cast<size_t>(k)]
                                                         : 0.0;
    }
    std::vector<std::string> m_boxes;
};

TEST_F(EditIntervalTest, LoadsTheSelectedIntervalInItsUnits) {
    const int result = Edit(0, [&](CEditInt& dlg) {
        EXPECT_EQ(dlg.GetShownInterval(), 0);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_START), "0");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_WIDTH), "1");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_VALUE), "1");     // amplitude, MHz
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_VALUE + 1), "0"); // phase, degrees
        // \xB5 is the micro sign in code page 1252, the encoding of the dialog's texts here. The
        // escape ends before the s, which is no hexadecimal digit.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_START_LABEL), "Start at [\xB5s]");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_UNIT_LABEL), "[MHz]");
        // In Edit mode the start is fixed and the width can be typed; Insert mode opens the start
        // as well.
        EXPECT_FALSE(IsEditable(dlg, IDC_INT_START));
        EXPECT_TRUE(IsEditable(dlg, IDC_INT_WIDTH));
        EXPECT_TRUE(dlg.GetDlgItem(IDC_INT_DELETE)->IsEnabled());
        EXPECT_EQ(dlg.Combo(IDC_INT_MODE)->GetCurSel(), 0);
        EXPECT_EQ(dlg.Combo(IDC_INT_MODE)->GetLBText(1), " Insert");
        EXPECT_EQ(dlg.GetTitle(), "Edit Interval");
        PumpEvents(200);
        EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("edit-interval-dialog.png")));
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // OK sends both hints even though no field was altered.
    EXPECT_EQ(m_recorder->hints, (std::vector<int>{8, 12}));
}

TEST_F(EditIntervalTest, PhaseEnteredInDegreesIsStoredInRadians) {
    Edit(0, [&](CEditInt& dlg) {
        dlg.SetDlgItemText(IDC_INT_VALUE + 1, "90");
        dlg.SetDlgItemText(IDC_INT_VALUE, "2.5");
        Click(dlg, IDOK);
    });
    // 90 degrees become pi/2, about 1.5708, by calculation, hence the tolerance. The amplitude is
    // stored as typed and compared exactly.
    EXPECT_NEAR(Initial(0, 2), M_PI / 2, 1e-12);
    EXPECT_EQ(Initial(0, 1), 2.5);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(EditIntervalTest, LastIntervalShowsInfinityAndCannotBeDeleted) {
    Edit(2, [&](CEditInt& dlg) {
        EXPECT_TRUE(dlg.IsLast());
        // The last interval is open-ended: it has no width to type, and its width label and Delete
        // button are disabled too.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_WIDTH), "infinity");
        EXPECT_FALSE(IsEditable(dlg, IDC_INT_WIDTH));
        EXPECT_FALSE(dlg.GetDlgItem(IDC_INT_WIDTH_LABEL)->IsEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_INT_DELETE)->IsEnabled());
        // In Insert mode the width can be entered.
        dlg.Combo(IDC_INT_MODE)->SetCurSel(1);
        dlg.OnModeChange();
        EXPECT_TRUE(IsEditable(dlg, IDC_INT_WIDTH));
        EXPECT_TRUE(IsEditable(dlg, IDC_INT_START));
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(Doc().GetIntervalCount(), 3);
}

TEST_F(EditIntervalTest, ValueOutsideItsLimitsIsRefusedAndTheDialogStays) {
    std::vector<std::string> boxes;
    SetMessageBoxHook([&](const std::string& text, unsigned) {
        boxes.push_back(text);
        return IDOK;
    });
    const int result = Edit(0, [&](CEditInt& dlg) {
        // A negative amplitude is refused first. It is then put back to 1, so the second refusal
        // can come from the width of -2 alone; that makes two boxes.
        dlg.SetDlgItemText(IDC_INT_VALUE, "-1");
        Click(dlg, IDOK);
        EXPECT_TRUE(dlg.IsModal());
        dlg.SetDlgItemText(IDC_INT_VALUE, "1");
        dlg.SetDlgItemText(IDC_INT_WIDTH, "-2");
        Click(dlg, IDOK);
        EXPECT_TRUE(dlg.IsModal());
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(boxes.size(), 2u);
    // Neither refused value may have reached the document, although OK was clicked twice.
    EXPECT_EQ(Initial(0, 1), 1.0);
    EXPECT_EQ(Doc().GetIntervalWidth(0), 1.0);
}

// A value field whose text has no number is refused, not read as 0; only the dialog's own
// "undefined" counts as blank.
TEST_F(EditIntervalTest, TextWithoutANumberInAValueFieldIsRefused) {
    std::vector<std::string> errors;
    // This error goes through the calculation-error hook, not the message-box hook of the fixture,
    // so it needs its own recorder.
    const CCalcErrorHook old = SetCalcErrorHook(
        [&](const std::string& text, unsigned) { errors.push_back(text); });
    bool open = false;
    Edit(0, [&](CEditInt& dlg) {
        dlg.SetDlgItemText(IDC_INT_VALUE, "abc");
        Click(dlg, IDOK);
        // Read before EndDialog, since the dialog is closed afterwards in either case.
        open = dlg.IsModal();
        dlg.EndDialog(IDCANCEL);
    });
    // Put back before `errors` goes out of scope, as the hook refers to it.
    SetCalcErrorHook(old);
    EXPECT_TRUE(open);
    EXPECT_EQ(errors, std::vector<std::string>{"Please enter a number or define a variable."});
    EXPECT_EQ(Initial(0, 1), 1.0);
}

TEST_F(EditIntervalTest, StepSavesTheShownIntervalAndCancelTakesItBack) {
    Edit(0, [&](CEditInt& dlg) {
        dlg.SetDlgItemText(IDC_INT_VALUE, "3");
        // Stepping stores the shown interval in the document at once: the 3 is there while the
        // dialog is still open. It is the dialog's own Cancel button, IDC_INT_CANCEL, that
        // restores the 1.
        dlg.OnStepInterval(+1);
        EXPECT_EQ(dlg.GetShownInterval(), 1);
        EXPECT_EQ(List().GetCurSel(), 1);
        EXPECT_EQ(Initial(0, 1), 3.0);
        // Stepping back beyond the first interval saves and reloads it.
        dlg.OnStepInterval(-1);
        dlg.OnStepInterval(-1);
        EXPECT_EQ(dlg.GetShownInterval(), 0);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_VALUE), "3");
        Click(dlg, IDC_INT_CANCEL);
    });
    EXPECT_EQ(Initial(0, 1), 1.0);
}

TEST_F(EditIntervalTest, EscapeAfterAStepKeepsTheChanges) {
    Edit(0, [&](CEditInt& dlg) {
        dlg.SetDlgItemText(IDC_INT_VALUE, "4");
        dlg.OnStepInterval(+1);
        dlg.Close(); // the caption's close box: the framework's cancel without the undo
    });
    EXPECT_EQ(Initial(0, 1), 4.0);
}

TEST_F(EditIntervalTest, DeleteRemovesTheIntervalOrClearsInInsertMode) {
    Edit(1, [&](CEditInt& dlg) {
        // In Edit mode Delete removes the interval and the dialog stays open. In Insert mode the
        // same button just resets the fields: the 7 becomes 0 and the count stays at 2.
        Click(dlg, IDC_INT_DELETE);
        EXPECT_EQ(Doc().GetIntervalCount(), 2);
        EXPECT_EQ(List().GetCount(), 2);
        dlg.Combo(IDC_INT_MODE)->SetCurSel(1);
        dlg.OnModeChange();
        dlg.SetDlgItemText(IDC_INT_VALUE, "7");
        Click(dlg, IDC_INT_DELETE);
        EXPECT_EQ(Doc().GetIntervalCount(), 2);
        EXPECT_EQ(dlg.GetMode(), 1);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_VALUE), "0");
        dlg.EndDialog(IDCANCEL);
    });
}

TEST_F(EditIntervalTest, InsertSplitsTheIntervalAtTheStart) {
    Edit(1, [&](CEditInt& dlg) {
        dlg.Combo(IDC_INT_MODE)->SetCurSel(1);
        dlg.OnModeChange();
        // A start of 2 lies inside the second interval, which is cut in two around the new one: 3
        // intervals become 3 + 1 + 1 = 5.
        dlg.SetDlgItemText(IDC_INT_START, "2");
        dlg.SetDlgItemText(IDC_INT_WIDTH, "1");
        dlg.SetDlgItemText(IDC_INT_VALUE, "5");
        Click(dlg, IDOK);
    });
    // 0-1, 1-2, the new 2-3 with 5 MHz, 3-5, 5-open.
    ASSERT_EQ(Doc().GetIntervalCount(), 5);
    EXPECT_EQ(Doc().GetIntervalStart(2), 2.0);
    EXPECT_EQ(Initial(2, 1), 5.0);
    EXPECT_EQ(List().GetCount(), 5);
}

TEST_F(EditIntervalTest, TransitionMissingFromTheAtomMakesItsGroupReadOnly) {
    Edit(0, [&](CEditInt& dlg) {
        ASSERT_EQ(Doc().GetTransitionCount(), 3);
        // Each group has three value fields, so the second group's are IDC_INT_VALUE + 3 to + 5.
        // Selecting from code sends no notice, hence the direct call of OnTransitionChange.
        dlg.Combo(IDC_INT_TRANSITION + 1)->SetCurSel(4); // 2-4 with three levels
        dlg.OnTransitionChange(1);
        EXPECT_FALSE(IsEditable(dlg, IDC_INT_VALUE + 3));
        EXPECT_FALSE(IsEditable(dlg, IDC_INT_VALUE + 5));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_VALUE + 5), "undefined");
        EXPECT_FALSE(dlg.GetDlgItem(IDC_INT_UNIT_COMBO + 1)->IsEnabled());
        // Going back to a transition the atom has must make the fields editable again.
        dlg.Combo(IDC_INT_TRANSITION + 1)->SetCurSel(2);
        dlg.OnTransitionChange(1);
        EXPECT_TRUE(IsEditable(dlg, IDC_INT_VALUE + 3));
        dlg.EndDialog(IDCANCEL);
    });
}

TEST_F(EditIntervalTest, DetuningUnitChangeConvertsTheShownValue) {
    Edit(0, [&](CEditInt& dlg) {
        dlg.SetDlgItemText(IDC_INT_VALUE + 2, "1000");
        dlg.OnDetuningEdited(0); // as typing tells the dialog
        dlg.Combo(IDC_INT_UNIT_COMBO)->SetCurSel(ENERGY_UNIT_GHZ);
        // 1000 MHz is shown as 1 GHz. After OK the document holds the value in the chosen unit, so
        // 1 is stored along with the unit, not 1000.
        dlg.OnDetuningUnitChange(0);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_VALUE + 2), "1");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_INT_UNIT_LABEL), "[GHz]");
        Click(dlg, IDOK);
    });
    int unit = -1;
    Doc().GetIntervalDetuningUnit(0, 0, unit);
    EXPECT_EQ(unit, ENERGY_UNIT_GHZ);
    EXPECT_EQ(Initial(0, 3), 1.0);
}

TEST_F(EditIntervalTest, TwoFieldsOnOneTransitionAskBeforeTheSecondIsDropped) {
    std::vector<std::string> boxes;
    // The hook refers to this variable, so the driver can change the answer while the dialog is
    // open.
    int answer = IDCANCEL;
    SetMessageBoxHook([&](const std::string& text, unsigned) {
        boxes.push_back(text);
        return answer;
    });
    const int result = Edit(0, [&](CEditInt& dlg) {
        // Gives the second group the transition of the first, which makes the duplicate the save
        // must ask about. With Cancel the save fails; with OK it goes through without the second
        // group.
        const int t = dlg.Combo(IDC_INT_TRANSITION)->GetCurSel();
        dlg.Combo(IDC_INT_TRANSITION + 1)->SetCurSel(t);
        dlg.OnTransitionChange(1);
        dlg.SetDlgItemText(IDC_INT_VALUE + 3, "2");
        Click(dlg, IDOK);
        EXPECT_TRUE(dlg.IsModal()); // refused: the save failed
        answer = IDOK;
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], CInterval::kDuplicateCouplingMessage);
    CInterval iv;
    Doc().GetInterval(0, iv);
    // One leading value and the three of the first group make 4.
    EXPECT_EQ(iv.m_Initial.size(), 4u); // the second group dropped
}

// The real Escape key from the display (the pointer decides where keys go without a window
// manager); suites named Desktop* run one at a time on a display of their own.
using DesktopEditInterval = EditIntervalTest;

TEST_F(DesktopEditInterval, EscapeAfterAStepKeepsTheSteppedOverChanges) {
    const int result = Edit(0, [&](CEditInt& dlg) {
        dlg.SetDlgItemText(IDC_INT_VALUE, "6");
        dlg.OnStepInterval(+1);
        wxUIActionSimulator sim;
        const wxRect r = dlg.GetDlgItem(IDC_INT_VALUE)->GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        PumpEvents(100);
        dlg.Raise();
        dlg.GetDlgItem(IDC_INT_VALUE)->SetFocus();
        PumpEvents(200);
        sim.Char(WXK_ESCAPE);
        // The key arrives through the display, so its effect has to be waited for. If it does not
        // come, the loop ends, Edit closes the dialog with -3 and the check for IDCANCEL fails.
        for (int i = 0; i < 300 && dlg.IsModal(); ++i)
            PumpEvents(10);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Initial(0, 1), 6.0);
}

} // namespace

// The detuning shown in another unit is rounded to 5-6 digits; OK with the text as shown
// keeps the stored value (converted to the new unit), not the rounded one.
TEST_F(EditIntervalTest, DetuningUnitSwitchKeepsTheStoredValue) {
    Edit(0, [&](CEditInt& dlg) {
        // Nine significant digits, more than the field shows after a unit switch, so storing the
        // shown text would be noticed.
        dlg.SetDlgItemText(IDC_INT_VALUE + 2, "1234.5678");
        dlg.OnDetuningEdited(0); // as typing tells the dialog
        Click(dlg, IDOK);
    });
    ASSERT_EQ(Initial(0, 3), 1234.5678);
    const struct {
        int unit;
        double value; // the stored detuning in that unit
        const char* text;
    } steps[] = {{ENERGY_UNIT_GHZ, 1.2345678, "1.23457"},
                 {ENERGY_UNIT_KHZ, 1234567.8, "1.23457e6"},
                 {ENERGY_UNIT_MHZ, 1234.5678, "1234.57"}};
    // Each step starts from the unit the step before it stored, so the value goes from MHz to GHz,
    // kHz and back to MHz, and a loss in one step would carry into the next.
    for (const auto& step : steps) {
        std::string text;
        Edit(0, [&](CEditInt& dlg) {
            dlg.Combo(IDC_INT_UNIT_COMBO)->SetCurSel(step.unit);
            dlg.OnDetuningUnitChange(0);
            // Taken before OK closes the dialog; it proves that the display was indeed rounded.
            text = dlg.GetDlgItemText(IDC_INT_VALUE + 2);
            Click(dlg, IDOK);
        });
        int unit = -1;
        Doc().GetIntervalDetuningUnit(0, 0, unit);
        EXPECT_EQ(unit, step.unit);
        EXPECT_EQ(text, step.text);
        // The tolerance is relative and leaves room for a few floating-point roundings. Storing
        // the shown 1.23457 in place of 1.2345678 would be off by about 2e-6 and fail.
        EXPECT_NEAR(Initial(0, 3), step.value, step.value * 1e-14) << step.text;
    }
}
