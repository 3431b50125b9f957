// The 2D Edit Figure dialog on the window of a calculated figure: what it shows, that every
// change reaches the figure at once, that closing keeps what was stored, the limit rules and
// failures, the axes items, the function list and "All Figures". Screenshot:
// test-output/edit-figure-dialog.png.
#include "core/document/CalcHost.h"
#include "core/document/QRTDoc.h"
#include "figures/window/EditFig2DDlg.h"
#include "figures/data/EditFigure2D.h"
#include "figures/data/Figure2D.h"
#include "figures/window/Figure2DWnd.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureDefaults.h"
#include "figures/window/FigureWnd.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "tests/platform/GuiTestUtil.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/LineStyleCombo.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/checkbox.h>
#include <wx/slider.h>

namespace {

// Gives the figure windows the document under test. Only GetActiveDoc is overridden, so the other
// host calls keep the interface's defaults. The pointer is borrowed, and Open must set it before
// the calculation creates figures.
class CTestHost : public IFigureWindowHost {
public:
    CQRTDoc* doc = nullptr;
    CQRTDoc* GetActiveDoc() override { return doc; }
};

// Setting a control's value in code does not run the dialog's handler, so the helpers send the
// event themselves. ProcessEvent runs the handlers before it returns, so a test can check the data
// on the very next line.
void Notify(wxWindow* w, wxEventType type) {
    wxCommandEvent e(type, w->GetId());
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// A failed ASSERT here leaves only this helper, and the calling test goes on. The streamed id
// tells which control was missing.
void Choose(CDialog& dlg, int id, int index) {
    auto* c = dynamic_cast<CComboBox*>(dlg.GetDlgItem(id));
    ASSERT_NE(c, nullptr) << id;
    c->SetCurSel(index);
    Notify(c, wxEVT_COMBOBOX);
}

void Tick(CDialog& dlg, int id, bool on) {
    auto* c = dynamic_cast<wxCheckBox*>(dlg.GetDlgItem(id));
    ASSERT_NE(c, nullptr) << id;
    c->SetValue(on);
    Notify(c, wxEVT_CHECKBOX);
}

// Each test gets a freshly calculated document with a visible figure. The raw pointers are looked
// up through the document and must not be used once TearDown has reset it.
struct EditFig2DFixture : testing::Test {
    // The order matters: the window factory and the host's document must be in place before
    // Calculate, because the figure's window is fetched right after it. When an ASSERT fails in
    // here, gtest skips the test body but still runs TearDown, so no test meets a null figure, wnd
    // or data.
    void Open(const char* program) {
        InstallFigureWindowFactory(&host);
        doc = std::make_unique<CQRTDoc>(&CNullCalcHost::Shared());
        host.doc = doc.get();
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_strOutputFunctions = program;
        ASSERT_TRUE(doc->ValidateCalculation());
        doc->Calculate();
        ASSERT_GE(doc->GetFigureCount(), 1);
        figure = dynamic_cast<CFigure2D*>(doc->GetFigure(0));
        ASSERT_NE(figure, nullptr);
        wnd = dynamic_cast<CFigure2DWnd*>(GetFigureWnd(*figure));
        ASSERT_NE(wnd, nullptr);
        figure->Show(true);
        // The window has to paint once, since the limits shown as "auto (...)" come from the last
        // drawing.
        PumpEvents(100);
        data = figure->GetData2D();
    }
    void SetUp() override { Open("Pop(1)"); }
    void TearDown() override {
        // The document goes first, while the factory and host are still installed. The pump then
        // lets pending window events run before both are cleared.
        doc.reset();
        PumpEvents(20);
        SetFigureWindowFactory(nullptr);
        SetFigureWindowHost(nullptr);
    }
    // Declared before doc, so it is destroyed after it and outlives the windows that call it.
    CTestHost host;
    std::unique_ptr<CQRTDoc> doc;
    CFigure2D* figure = nullptr;
    CFigure2DWnd* wnd = nullptr;
    CFigureData2D* data = nullptr;
};

TEST_F(EditFig2DFixture, OpensWithTheFigureStyle) {
    CEditFig2D dlg(wnd);
    RunModal(dlg, [&](CDialog& d) {
        auto& e = static_cast<CEditFig2D&>(d);
        std::string label;
        data->GetLabel(0, label);
        EXPECT_EQ(e.GetDlgItemText(IDC_EF2_TITLE), " " + label);
        // The rows show the shown components; the first shown one is selected.
        ASSERT_NE(e.FunctionList(), nullptr);
        EXPECT_EQ(e.FunctionList()->GetCount(), 4);
        EXPECT_EQ(e.FunctionList()->GetText(3), " Imag. Part");
        // Flags 32 to 35 are single bits, one for each component, in row order.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(e.FunctionList()->GetCheck(c), static_cast<int>(data->GetFlag(32 + c, 0))) << c;
        EXPECT_EQ(e.m_nComponent, 0);
        EXPECT_EQ(e.LineCombo()->GetCount(), 12u);
        EXPECT_EQ(e.MarkerCombo()->GetCount(), 15u);
        // Item data equal to the index is what lets the next checks compare the selection directly
        // with the stored style number.
        EXPECT_EQ(e.LineCombo()->GetItemData(7), 7u);
        EXPECT_EQ(e.LineCombo()->GetCurSel(), static_cast<int>(data->GetFlag(64, FLAG_NIBBLE)));
        EXPECT_EQ(e.MarkerCombo()->GetCurSel(), static_cast<int>(data->GetFlag(96, FLAG_NIBBLE)));
        // Automatic limits show the value the last drawing chose.
        EXPECT_EQ(e.GetDlgItemText(IDC_EF2_VALUE_MAX).rfind("auto (", 0), 0u);
        EXPECT_EQ(e.GetDlgItemText(IDC_EF2_OPTION_A), "Scale, x-axis");
        EXPECT_FALSE(e.GetDlgItem(IDC_EF2_TICK_SIZE)->IsShown());
        EXPECT_TRUE(e.GetDlgItem(IDC_EF2_ALL_FIGURES)->IsShown());
        PumpEvents(100);
        EXPECT_TRUE(SaveWindowScreenshot(&e, TestOutputPath("edit-figure-dialog.png")));
        e.EndDialog(IDCANCEL);
    });
}

TEST_F(EditFig2DFixture, ChangesApplyAtOnceAndClosingKeepsThem) {
    // A style word holds 32 flag bits, so flag 56 lies in word 1 (56 / 32), flag 64 in word 2 and
    // flag 96 in word 3.
    const DWORD before[4] = {data->GetStyleWord(0), data->GetStyleWord(1), data->GetStyleWord(2),
                             data->GetStyleWord(3)};
    CEditFig2D dlg(wnd);
    const int result = RunModal(dlg, [&](CDialog& d) {
        // Marker style 0: the data takes it at once and the marker size slider goes.
        Choose(d, IDC_EF2_MARKER, 0);
        EXPECT_EQ(data->GetFlag(96, FLAG_NIBBLE), 0u);
        EXPECT_FALSE(d.GetDlgItem(IDC_EF2_MARKER_SIZE)->IsShown());
        // Line style 3 for the amplitude, the legend off.
        Choose(d, IDC_EF2_LINE, 3);
        EXPECT_EQ(data->GetFlag(64, FLAG_NIBBLE), 3u);
        Tick(d, IDC_EF2_LEGEND, false);
        EXPECT_EQ(data->GetFlag(56, 0), 0u);
        PumpEvents(50);
        // The close box: no exchange, nothing undone.
        d.Close();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(data->GetFlag(96, FLAG_NIBBLE), 0u);
    EXPECT_EQ(data->GetFlag(64, FLAG_NIBBLE), 3u);
    // Of the three changes only the legend, flag 56, lies in word 1, so this check needs the
    // legend to be on when the dialog opens.
    EXPECT_NE(data->GetStyleWord(1), before[1]);
}

TEST_F(EditFig2DFixture, AxesItemsShowTheirOptions) {
    CEditFig2D dlg(wnd);
    RunModal(dlg, [&](CDialog& d) {
        Choose(d, IDC_EF2_AXES_ITEM, 1);  // " Vertical grid"
        EXPECT_FALSE(d.GetDlgItem(IDC_EF2_OPTION_A)->IsShown());
        EXPECT_FALSE(d.GetDlgItem(IDC_EF2_OPTION_B)->IsShown());
        EXPECT_FALSE(d.GetDlgItem(IDC_EF2_TICK_SIZE)->IsShown());
        Choose(d, IDC_EF2_AXES_ITEM, 4);  // " Tick marks, y"
        EXPECT_EQ(d.GetDlgItemText(IDC_EF2_OPTION_A), "On the right");
        EXPECT_TRUE(d.GetDlgItem(IDC_EF2_TICK_SIZE)->IsShown());
        // The tick is set to the opposite of the stored flag, so the test holds for either
        // starting style: 0 is ticked and becomes 1, 1 is cleared and becomes 0.
        const unsigned right = data->GetFlag(52, 0);
        Tick(d, IDC_EF2_OPTION_A, right == 0);
        EXPECT_EQ(data->GetFlag(52, 0), right == 0 ? 1u : 0u);
        // The tick size slider edits nibble 6; a notification without a change redraws nothing.
        auto* slider = dynamic_cast<wxSlider*>(d.GetDlgItem(IDC_EF2_TICK_SIZE));
        ASSERT_NE(slider, nullptr);
        // 15 is the largest value a four-bit field can hold, and the slider must not go beyond it.
        EXPECT_EQ(slider->GetMax(), 15);
        slider->SetValue(9);
        Notify(slider, wxEVT_SLIDER);
        EXPECT_EQ(data->GetFlag(24, FLAG_NIBBLE), 9u);
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(EditFig2DFixture, FunctionListShowsAnotherComponent) {
    CEditFig2D dlg(wnd);
    RunModal(dlg, [&](CDialog& d) {
        auto& e = static_cast<CEditFig2D&>(d);
        CCheckList* list = e.FunctionList();
        ASSERT_NE(list, nullptr);
        // Tick the phase row's box: the click selects the row and the phase is shown.
        const int h = list->GetItemHeight();
        // The point is the middle of row 1, counted from 0: with a row height of 16, y is 16 + 8 =
        // 24. The small x lands on the check box and not on the text.
        list->Click(wxPoint(6, h + h / 2), false);
        EXPECT_EQ(list->GetCheck(1), CHECK_CHECKED);
        EXPECT_EQ(e.m_nComponent, 1);
        EXPECT_EQ(data->GetFlag(33, 0), 1u);
        // The style controls now show the phase.
        EXPECT_EQ(e.MarkerCombo()->GetCurSel(), static_cast<int>(data->GetFlag(100, FLAG_NIBBLE)));
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(EditFig2DFixture, LimitsOnOkAndRefusedNumbers) {
    std::vector<std::string> messages;
    // The hook answers OK in place of a real message box, which would otherwise wait for a user
    // and stall the test.
    CMessageBoxHook old = SetMessageBoxHook([&](const std::string& t, unsigned) {
        messages.push_back(t);
        return IDOK;
    });
    CEditFig2D dlg(wnd);
    const int result = RunModal(dlg, [&](CDialog& d) {
        // A refused number keeps the dialog open, with that limit manual.
        d.SetDlgItemText(IDC_EF2_VALUE_MIN, "1,5");
        d.SetDlgItemText(IDC_EF2_VALUE_MAX, "0.8");
        Notify(d.GetDlgItem(IDOK), wxEVT_BUTTON);
        EXPECT_TRUE(d.IsModal());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Please enter a number.");
        EXPECT_EQ(data->GetAutoBit(0), 0);
        // Equal value limits become -1 .. 1, automatic; the argument range is taken.
        d.SetDlgItemText(IDC_EF2_VALUE_MIN, "2");
        d.SetDlgItemText(IDC_EF2_VALUE_MAX, "2");
        d.SetDlgItemText(IDC_EF2_ARG_MIN, "0.2");
        d.SetDlgItemText(IDC_EF2_ARG_MAX, "a");
        Notify(d.GetDlgItem(IDOK), wxEVT_BUTTON);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(data->GetLimit(0), -1.0);
    EXPECT_EQ(data->GetLimit(1), 1.0);
    EXPECT_NE(data->GetAutoBit(0), 0);
    EXPECT_NE(data->GetAutoBit(1), 0);
    EXPECT_EQ(data->GetAutoBit(2), 0);
    EXPECT_EQ(data->GetLimit(2), 0.2);
    EXPECT_NE(data->GetAutoBit(3), 0);
    // The hook refers to the local messages vector, so the old hook must be back before this
    // function returns.
    SetMessageBoxHook(old);
}

// Two output functions, one on each line, give two figures. The base SetUp is replaced and not
// called, so Open runs once.
struct EditFig2DTwoFigures : EditFig2DFixture {
    void SetUp() override { Open("Pop(1)\nPop(2)"); }
};

TEST_F(EditFig2DTwoFigures, AllFiguresTakeTheLimitsAndTheStyleBecomesTheDefault) {
    ASSERT_EQ(doc->GetFigureCount(), 2);
    CFigureData2D* other = dynamic_cast<CFigure2D*>(doc->GetFigure(1))->GetData2D();
    // The Edit command runs the dialog; OK with "All Figures" and a manual value range.
    wxTheApp->CallAfter([] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CEditFig2D*>(w); d && d->IsModal()) {
                Choose(*d, IDC_EF2_LINE, 5);
                Tick(*d, IDC_EF2_ALL_FIGURES, true);
                EXPECT_EQ(d->GetDlgItemText(IDC_EF2_TITLE), " All Figures");
                d->SetDlgItemText(IDC_EF2_VALUE_MIN, "-0.5");
                d->SetDlgItemText(IDC_EF2_VALUE_MAX, "1.5");
                Notify(d->GetDlgItem(IDOK), wxEVT_BUTTON);
            }
    });
    // Returns after the queued OK has closed the dialog, so the checks below see the final state.
    wnd->ProcessFigureCommand(FIGCMD_EDIT_2D);
    EXPECT_EQ(data->GetFlag(64, FLAG_NIBBLE), 5u);
    EXPECT_EQ(other->GetLimit(0), -0.5);
    EXPECT_EQ(other->GetLimit(1), 1.5);
    EXPECT_EQ(other->GetAutoBit(0), 0);
    EXPECT_EQ(other->GetFlag(64, FLAG_NIBBLE), 5u);  // the user's style, now this figure's
    DWORD user[4];
    UserFigureStyle2D(user);
    // Word 2 covers flags 64 to 95 and so includes the line style 5 chosen above.
    EXPECT_EQ(user[2], data->GetStyleWord(2));
}

} // namespace

namespace {

TEST_F(EditFig2DFixture, ReportObjectReadsAutoAndHidesAllFigures) {
    int applied = 0;
    // This constructor takes the data and a callback instead of reading the figure from the
    // window. The callback counts applied changes, and the single tick below must run it once.
    CEditFig2D dlg(data, wnd, [&] { ++applied; });
    RunModal(dlg, [&](CDialog& d) {
        // The text is the bare word, with no drawn value in parentheses as there is for a figure
        // window.
        EXPECT_EQ(d.GetDlgItemText(IDC_EF2_VALUE_MAX), "auto");
        EXPECT_FALSE(d.GetDlgItem(IDC_EF2_ALL_FIGURES)->IsShown());
        Tick(d, IDC_EF2_LEGEND, true);
        EXPECT_EQ(applied, 1);
        d.EndDialog(IDCANCEL);
    });
}

} // namespace
