// The Field Editor pane in the real program: its list and picture for a new document and a
// sample, its commands with their hints, its settings word and context menu.
#include "core/ComboFillers.h"
#include "core/FieldEditorRules.h"
#include "core/Preferences.h"
#include "core/QRTDoc.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/Screenshot.h"
#include "res/Samples.h"
#include "tests/platform/GuiTestUtil.h"
#include "ui/CommandIds.h"
#include "ui/Field.h"
#include "ui/FieldSchematic.h"
#include "ui/FieldTabCtrl.h"
#include "ui/IntervalListBox.h"
#include "ui/MainFrame.h"
#include "ui/ProgramCalcHost.h"
#include "ui/QRTApp.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <filesystem>

namespace {

// The program's host, recording the hints the document sends.
class CHintRecorder : public CProgramCalcHost {
public:
    using CProgramCalcHost::CProgramCalcHost;
    void UpdateAllViews(int hint) override {
        hints.push_back(hint);
        CProgramCalcHost::UpdateAllViews(hint);
    }
    std::vector<int> hints;
};

class FieldEditorTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_settings = TestOutputPath("field-" + name + ".ini");
        std::filesystem::remove(m_settings);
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
        m_oldHost = &Doc().GetHost();
        Doc().SetHost(m_recorder.get());
    }

    void TearDown() override {
        CField::SetEditIntervalRunner({});
        if (m_app && m_app->GetMainFrame()) {
            Doc().SetHost(m_oldHost);
            Doc().SetModifiedFlag(false);
            m_app->GetMainFrame()->Close(true);
        }
        if (wxTheApp)
            wxTheApp->ProcessIdle();
        m_app.reset();
        SetMessageBoxHook(m_oldBox);
    }

    CQRTDoc& Doc() { return *m_app->GetDocument(); }
    CIntervalListBox& List() { return *m_pane->GetIntervalList(); }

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
    EXPECT_EQ(m_pane->GetTabs()->GetItemCount(), 3);
    EXPECT_EQ(m_pane->GetTabs()->GetItemText(2), "Detuning");
    EXPECT_TRUE(m_pane->GetSchematic()->IsShown());
    EXPECT_GT(PicturePixels(Pref(PREFCOL_FIELD_BACKGROUND)), 0);
    EXPECT_GT(PicturePixels(Pref(PREFCOL_FIELD_MAIN)), 0);
    EXPECT_TRUE(SaveWindowScreenshot(m_frame, TestOutputPath("field-editor-new.png")));
}

TEST_F(FieldEditorTest, SampleListsItsIntervalsWithScanMarkers) {
    bool sawMarker = false;
    for (int k = 0; k < SAMPLE_COUNT; ++k) {
        ASSERT_TRUE(Doc().OpenFromBytes(LoadSampleFile(k), SampleTitle(k)));
        Doc().UpdateAllViews(HINT_ALL);
        ExpectListMatchesDocument();
        for (int i = 0; i < List().GetCount(); ++i)
            sawMarker |= List().GetMarker(i) != 0;
        if (sawMarker) {
            if (!m_pane->IsTimeZoom())
                m_pane->OnPaneCommand(ID_TIME_ZOOM);
            PumpEvents(200);
            EXPECT_GT(PicturePixels(Pref(PREFCOL_FIELD_ZOOM)), 0);
            EXPECT_TRUE(SaveWindowScreenshot(m_frame, TestOutputPath("field-editor-sample.png")));
            break;
        }
    }
    EXPECT_TRUE(sawMarker) << "some sample scans an interval value";
}

TEST_F(FieldEditorTest, DeleteAndUndoChangeTheIntervalsAndSendHint10) {
    m_pane->OnPaneCommand(ID_DELETE_INTERVALS);
    EXPECT_EQ(Doc().GetIntervalCount(), 1);
    EXPECT_EQ(Doc().GetIntervalWidth(0), 1.0);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(m_recorder->hints, std::vector<int>{HINT_INTERVALS});
    EXPECT_EQ(List().GetCount(), 1);
    m_recorder->hints.clear();
    m_pane->OnPaneCommand(ID_UNDO_INTERVALS);
    EXPECT_EQ(Doc().GetIntervalCount(), 3);
    EXPECT_EQ(m_recorder->hints, std::vector<int>{HINT_INTERVALS});
    ExpectListMatchesDocument();
}

TEST_F(FieldEditorTest, EditIntervalMakesTheUndoCopyAndIsRefusedWhileCalculating) {
    int runs = 0;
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
    m_pane->ApplySettingsWord(4 | 2);
    EXPECT_TRUE(m_pane->IsListShown());
    EXPECT_EQ(m_pane->GetLineThickness(), 2);
    EXPECT_EQ(m_app->m_prefs.GetPrefValue(PREF_FIELD_EDITOR), 6u);
    m_pane->OnPaneCommand(ID_FIELD_SWITCH_LISTS);
    EXPECT_FALSE(List().IsShown());
    m_pane->OnPaneCommand(ID_TIME_ZOOM);
    m_pane->OnPaneCommand(ID_ATOM_LINE_1 + 3);
    EXPECT_EQ(m_pane->GetSettingsWord(), 3u | 8u);
    std::unique_ptr<wxMenu> menu = m_pane->MakeContextMenu();
    EXPECT_TRUE(menu->IsChecked(ToWxCommandId(ID_TIME_ZOOM)));
    EXPECT_FALSE(menu->IsChecked(ToWxCommandId(ID_FIELD_SWITCH_LISTS)));
    EXPECT_TRUE(menu->IsChecked(ToWxCommandId(ID_ATOM_LINE_1 + 3)));
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_UNDO_INTERVALS)));
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_SHOW_SCAN_INTERVALS)));
    EXPECT_TRUE(menu->IsEnabled(ToWxCommandId(ID_EDIT_INTERVAL)));
    m_pane->OnPaneCommand(ID_FIELD_SWITCH_LISTS);
    EXPECT_TRUE(List().IsShown());
}

TEST_F(FieldEditorTest, TabsChooseTheQuantityAndSelectionRedrawsTheZoom) {
    m_pane->GetTabs()->SetCurSel(1);
    m_pane->RedrawPicture();
    EXPECT_EQ(m_pane->GetQuantity(), 1);
    if (!m_pane->IsTimeZoom())
        m_pane->OnPaneCommand(ID_TIME_ZOOM);
    List().SetSelection(1);
    wxCommandEvent e(wxEVT_LISTBOX, List().GetId());
    e.SetEventObject(&List());
    List().ProcessWindowEvent(e);
    EXPECT_EQ(m_pane->GetSchematic()->GetMode(), 0xFFFFu);
}

} // namespace
