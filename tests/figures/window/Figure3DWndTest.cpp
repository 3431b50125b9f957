// The native window of a calculated 3D figure: it opens and paints, drags and arrow keys turn
// the view, a double click switches sketch mode, the menu greys by calculation state, demo
// frames are shown without changing the figure, the 3D Edit Figure dialog writes into the
// figure at once, the Edit Demo dialog composes frames, and the demo player plays them on the
// windows until Escape. Screenshots go to test-output/figure3d-window*.png,
// edit-figure-3d-dialog.png and edit-demo-dialog.png.
#include "core/document/CalcHost.h"
#include "core/settings/DemoFrames.h"
#include "core/calculation/DemoPlayer.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "figures/window/EditDemoDlg.h"
#include "figures/window/EditFig3DDlg.h"
#include "figures/data/Figure3D.h"
#include "figures/window/Figure3DWnd.h"
#include "figures/data/FigureData3D.h"
#include "figures/data/FigureDefaults.h"
#include "figures/window/FigureWnd.h"
#include "figures/window/ResultsFileDlg.h"
#include "figures/data/TextExport.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "platform/drawing/WxDC.h"
#include "tests/platform/GuiTestUtil.h"
#include "platform/widgets/CheckList.h"
#include "tests/platform/widgets/LineListCheck.h"
#include "platform/widgets/LineStyleCombo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>

#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/uiaction.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

namespace {

class CTestHost : public IFigureWindowHost {
public:
    CQRTDoc* doc = nullptr;
    std::vector<unsigned> commands;
    CQRTDoc* GetActiveDoc() override { return doc; }
    bool OnFigureCommand(CFigure&, unsigned id) override {
        commands.push_back(id);
        return true;
    }
    int DefaultFigureOffset(int) override { return 30; }
};

// A host whose event pump reports Escape at a chosen poll and whose clock moves on by a second
// at every reading.
class CDemoHost : public CNullCalcHost {
public:
    int polls = 0;
    int escapeAt = 3;
    std::vector<int> states;
    std::int64_t now = 100;
    PumpResult PumpEvents() override {
        PumpEvents(0);
        return ++polls == escapeAt ? PumpResult::escape : PumpResult::idle;
    }
    void SetCalcState(int state) override { states.push_back(state); }
    std::int64_t Seconds() override { return now++; }

private:
    static void PumpEvents(int ms) { ::PumpEvents(ms); }
};

void Notify(wxWindow* w, wxEventType type) {
    wxCommandEvent e(type, w->GetId());
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

void Slide(CDialog& dlg, int id, int value) {
    auto* s = dynamic_cast<wxSlider*>(dlg.GetDlgItem(id));
    ASSERT_NE(s, nullptr) << id;
    s->SetValue(value);
    Notify(s, wxEVT_SLIDER);
}

void Choose(CDialog& dlg, int id, int index) {
    auto* c = dynamic_cast<CComboBox*>(dlg.GetDlgItem(id));
    ASSERT_NE(c, nullptr) << id;
    c->SetCurSel(index);
    Notify(c, wxEVT_COMBOBOX);
}

struct Look {
    DWORD w0, w1;
    int a, b;
    COLORREF c, bg;
};

Look LookOf(CFigure3D& f) {
    Look l{};
    WORD flags = 0;
    f.ExchangeDemoFrame(0, &l.w0, &l.w1, &l.a, &l.b, &l.c, &l.bg, &flags, 0);
    return l;
}

bool operator==(const Look& x, const Look& y) {
    return x.w0 == y.w0 && x.w1 == y.w1 && x.a == y.a && x.b == y.b && x.c == y.c && x.bg == y.bg;
}

struct Figure3DWndFixture : testing::Test {
    void Open(const char* program) {
        InstallFigureWindowFactory(&host);
        m_oldFrames = SetFigureDemoFrames(&frames);
        frames.LoadFactoryFrames();
        doc = std::make_unique<CQRTDoc>(&CNullCalcHost::Shared());
        host.doc = doc.get();
        ASSERT_TRUE(doc->OnNewDocument());
        // Rabi flopping on the 1-3 transition with the detuning scanned along S.
        doc->m_wAxes = AXIS_TIME | AXIS_S;
        doc->m_AxisPoints = {31, 21, 1, 1};
        doc->m_TimeWindow = {0.0, 3.0, 0.0};
        CInterval& first = doc->m_Intervals[0];
        int transition = 0;
        double amplitude = 0, phase = 0, detuning = 0;
        first.GetGroup(0, 1, transition, amplitude, phase, detuning);
        first.SetGroup(0, 1, transition, amplitude, phase, -3.0);
        first.SetGroup(0, 0, transition, amplitude, phase, 3.0);
        first.SetVarType(0, 2, SCAN_S);
        doc->m_strOutputFunctions = program;
        ASSERT_TRUE(doc->ValidateCalculation());
        doc->Calculate();
        ASSERT_GE(doc->GetFigureCount(), 1);
        figure = dynamic_cast<CFigure3D*>(doc->GetFigure(0));
        ASSERT_NE(figure, nullptr);
        wnd = dynamic_cast<CFigure3DWnd*>(GetFigureWnd(*figure));
        ASSERT_NE(wnd, nullptr);
        figure->Show(true);
        PumpEvents(150);
        data = figure->GetData3D();
    }
    void SetUp() override { Open("Pop(3)"); }
    void TearDown() override {
        doc.reset();
        PumpEvents(20);
        SetFigureDemoFrames(m_oldFrames);
        SetFigureWindowFactory(nullptr);
        SetFigureWindowHost(nullptr);
    }

    CTestHost host;
    CDemoFrames frames;
    std::unique_ptr<CQRTDoc> doc;
    CFigure3D* figure = nullptr;
    CFigure3DWnd* wnd = nullptr;
    CFigureData3D* data = nullptr;

private:
    CDemoFrames* m_oldFrames = nullptr;
};

TEST_F(Figure3DWndFixture, OpensForACalculatedFigureAndPaints) {
    EXPECT_TRUE(wnd->IsShown());
    EXPECT_EQ(data->GetPointCount(), 31 * 21);
    EXPECT_EQ(std::string(wnd->GetTitle().utf8_str()), FigureTitle3D(*data));
    EXPECT_NE(FigureTitle3D(*data).find(" (amplitude)"), std::string::npos);
    CWxMemoryDC dc(400, 350);
    wnd->PaintFigure(dc, CSize{400, 350});
    EXPECT_EQ(figure->m_nDrawResult, 0);
    // The background shows at the corner; the surface covers part of the middle.
    EXPECT_EQ(dc.GetPixelRGB(2, 2), RGB(0x40, 0x40, 0x40));
    int coloured = 0;
    for (int y = 100; y < 250; y += 5)
        for (int x = 100; x < 300; x += 5)
            coloured += dc.GetPixelRGB(x, y) != RGB(0x40, 0x40, 0x40);
    EXPECT_GT(coloured, 100);
    EXPECT_TRUE(dc.SaveToPng(TestOutputPath("figure3d-window-paint.png")));
    EXPECT_TRUE(SaveWindowScreenshot(wnd, TestOutputPath("figure3d-window.png")));
}

TEST_F(Figure3DWndFixture, DraggingAndArrowKeysTurnTheView) {
    data->ViewAngle(10, VIEW_ANGLE_A);
    data->ViewAngle(30, VIEW_ANGLE_B);
    const wxSize c = wnd->GetClientSize();
    // A drag across the whole width turns A by +90 when seen from above.
    wnd->LeftDown(wxPoint(0, 40));
    EXPECT_TRUE(figure->m_bDragging);
    wnd->LeftUp(wxPoint(c.x, 40));
    EXPECT_FALSE(figure->m_bDragging);
    EXPECT_EQ(data->m_nAngleA, 100);
    EXPECT_EQ(data->m_nAngleB, 30);
    // A press and release within 4 pixels is a click.
    wnd->LeftDown(wxPoint(50, 50));
    wnd->LeftUp(wxPoint(53, 46));
    EXPECT_EQ(data->m_nAngleA, 100);
    // A release without a press does nothing.
    wnd->LeftUp(wxPoint(300, 300));
    EXPECT_EQ(data->m_nAngleA, 100);
    // Seen from below the drag turns the other way.
    data->ViewAngle(120, VIEW_ANGLE_B);
    wnd->LeftDown(wxPoint(0, 40));
    wnd->LeftUp(wxPoint(c.x, 40));
    EXPECT_EQ(data->m_nAngleA, 10);
    // Three repeats of the left arrow key turn A by -45; the release repaints.
    data->ViewAngle(30, VIEW_ANGLE_B);
    for (int i = 0; i < 3; ++i)
        wnd->ArrowKeyDown(CArrowKey::left);
    EXPECT_EQ(data->m_nAngleA, -35);
    wnd->ArrowKeyDown(CArrowKey::down);
    EXPECT_EQ(data->m_nAngleB, 45);
    wnd->ArrowKeyUp();
    PumpEvents(50);
}

TEST_F(Figure3DWndFixture, DoubleClickSwitchesSketchModeAndTitle) {
    ASSERT_FALSE(data->IsSketchMode());
    wnd->DoubleClick();
    EXPECT_TRUE(data->IsSketchMode());
    EXPECT_NE(std::string(wnd->GetTitle().utf8_str()).find(", sketch)"), std::string::npos);
    PumpEvents(50);
    wnd->DoubleClick();
    EXPECT_FALSE(data->IsSketchMode());
    EXPECT_EQ(std::string(wnd->GetTitle().utf8_str()).find("sketch"), std::string::npos);
}

TEST_F(Figure3DWndFixture, SuspendedRunGreysDeleteAndDemoItemsButNotWrite) {
    doc->SetCalcStateValue(CALC_INTERRUPTED);
    std::unique_ptr<wxMenu> menu = wnd->BuildContextMenu();
    EXPECT_TRUE(menu->IsEnabled(FigureMenuId(FIGCMD_WRITE)));
    EXPECT_TRUE(menu->IsEnabled(FigureMenuId(FIGCMD_EDIT_3D)));
    for (unsigned id : {FIGCMD_DELETE, FIGCMD_DEMO_EDIT, FIGCMD_DEMO_PLAY, FIGCMD_DEMO_SAVE,
                        FIGCMD_DEMO_LOAD})
        EXPECT_FALSE(menu->IsEnabled(FigureMenuId(id))) << id;
    // Greyed commands do nothing when they arrive anyway.
    EXPECT_TRUE(wnd->ProcessFigureCommand(FIGCMD_DEMO_LOAD));
    EXPECT_TRUE(host.commands.empty());
    doc->SetCalcStateValue(CALC_COMPLETE);
    EXPECT_TRUE(wnd->ProcessFigureCommand(FIGCMD_DEMO_LOAD));
    EXPECT_EQ(host.commands, (std::vector<unsigned>{FIGCMD_DEMO_LOAD}));
}

TEST_F(Figure3DWndFixture, WriteSavesTheShownComponentAsAMatrix) {
    const std::string path = TestOutputPath("figure3d-window-write.txt");
    std::filesystem::remove(path);
    const CResultsFilePromptHook old = SetResultsFilePromptHook([&] { return path; });
    EXPECT_TRUE(wnd->ProcessFigureCommand(FIGCMD_WRITE));
    SetResultsFilePromptHook(old);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), DataFileText3D(data));
    // The header and 31 rows (the time points down, the 21 S points across).
    EXPECT_EQ(text.str().rfind("1st/2nd argum\t", 0), 0u);
    int lines = 0;
    for (char ch : text.str())
        lines += ch == '\n';
    EXPECT_EQ(lines, 1 + 31);
}

TEST_F(Figure3DWndFixture, DemoFrameIsShownButTheFigureKeepsItsLook) {
    const Look own = LookOf(*figure);
    // The frame is painted before the call returns (the figure's own look is back after it).
    int paints = 0;
    DWORD paintedWord0 = 0;
    wnd->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        paintedWord0 = data->GetStyleWord(0);
        e.Skip();
    });
    EXPECT_TRUE(figure->ApplyDemoFrame(5, 0, 0, 0));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(paintedWord0, frames.Words()[20]);
    EXPECT_EQ(figure->m_nDrawResult, 0);
    EXPECT_TRUE(LookOf(*figure) == own);
    EXPECT_TRUE(figure->ApplyDemoFrame(8, 45, -20, 3));
    EXPECT_TRUE(LookOf(*figure) == own);
    // The window shows frame 8 until it is painted again.
    PumpEvents(30);
    EXPECT_TRUE(SaveWindowScreenshot(wnd, TestOutputPath("figure3d-window-frame8.png")));
}

// The label and the box of a check box as the toolkit lays them out: the label's left edge
// and the box's left edge, in the control's own pixels (-1 when not found).
std::pair<int, int> LabelAndBoxX(wxWindow* checkBox) {
    int label = -1, box = -1;
    std::function<void(GtkWidget*)> walk = [&](GtkWidget* w) {
        GtkAllocation a;
        gtk_widget_get_allocation(w, &a);
        if (GTK_IS_LABEL(w))
            label = a.x;
        else if (GTK_IS_CHECK_BUTTON(w) && box < 0)
            box = a.x; // the button's indicator is drawn at its own left edge
        if (GTK_IS_CONTAINER(w)) {
            GList* children = gtk_container_get_children(GTK_CONTAINER(w));
            for (GList* c = children; c; c = c->next)
                walk(GTK_WIDGET(c->data));
            g_list_free(children);
        }
    };
    walk(static_cast<GtkWidget*>(checkBox->GetHandle()));
    return {label, box};
}

TEST(ResultsFileDialog, TheRealSaveDialogHasATitle) {
    // The toolkit's own file dialog, answered with Cancel once it is up.
    std::string title;
    wxTimer poll;
    int tries = 0;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
                const gchar* t = gtk_window_get_title(GTK_WINDOW(w->data));
                title = t ? t : "";
                gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_CANCEL);
                poll.Stop();
            }
        g_list_free(windows);
        if (++tries > 100)
            poll.Stop();
    });
    poll.Start(30);
    EXPECT_EQ(PromptResultsFile(nullptr), "");
    poll.Stop();
    EXPECT_EQ(title, "Save As");
}

TEST_F(Figure3DWndFixture, EditDialogListsShowTheirLinesAndSketchHasItsTextOnTheLeft) {
    CEditFig3D dlg(wnd);
    ASSERT_TRUE(dlg.Create());
    dlg.Move(60, 60);
    dlg.ShowWithoutActivating();
    PumpEvents(200);
    // Line style lists: item i is line style i, style 0 draws nothing.
    ExpectEveryRowShowsItsPicture(dynamic_cast<CLineStyleCombo*>(dlg.GetDlgItem(IDC_EF3_AXIS_LINE)),
                                  1, "edit-3d-axis-line-list.png");
    ExpectEveryRowShowsItsPicture(dynamic_cast<CLineStyleCombo*>(dlg.GetDlgItem(IDC_EF3_MESH_LINE)),
                                  1, "edit-3d-mesh-line-list.png");
    // The colour scales and surface styles opened, for a person to look at.
    for (const auto& [id, name] : {std::pair{IDC_EF3_COLOR_SCALE, "edit-3d-colour-scale-list.png"},
                                   std::pair{IDC_EF3_SURFACE_STYLE, "edit-3d-surface-list.png"}}) {
        auto* combo = dynamic_cast<wxComboCtrl*>(dlg.GetDlgItem(id));
        ASSERT_NE(combo, nullptr) << id;
        combo->Popup();
        PumpEvents(300);
        EXPECT_TRUE(SaveWindowScreenshot(combo->GetPopupControl()->GetControl(), TestOutputPath(name)));
        combo->Dismiss();
        PumpEvents(50);
    }
    const auto [label, box] = LabelAndBoxX(dlg.GetDlgItem(IDC_EF3_SKETCH));
    ASSERT_GE(label, 0);
    ASSERT_GE(box, 0);
    EXPECT_LT(label, box);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_EF3_SKETCH), "Sketch");
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("edit-3d-dialog.png")));
    dlg.Hide();
}

TEST_F(Figure3DWndFixture, EditDialogWritesAtOnceAndClosingKeepsIt) {
    data->ViewAngle(10, VIEW_ANGLE_A);
    data->ViewAngle(20, VIEW_ANGLE_B);
    data->SetStyleWord(1, data->GetStyleWord(1) | (1u << 16)); // bit 48: not in the dialog
    CEditFig3D dlg(wnd);
    RunModal(dlg, [&](CDialog& d) {
        auto& e = static_cast<CEditFig3D&>(d);
        std::string label;
        data->GetLabel(0, label);
        EXPECT_EQ(e.GetDlgItemText(IDC_EF3_TITLE), " " + label);
        EXPECT_EQ(e.GetDlgItemText(IDC_EF3_ANGLE_A_TEXT), "10 deg");
        EXPECT_EQ(e.GetDlgItemText(IDC_EF3_VALUE_MAX).rfind("auto (", 0), 0u);
        EXPECT_TRUE(e.GetDlgItem(IDC_EF3_ALL_FIGURES)->IsShown());
        auto* surface = dynamic_cast<CComboBox*>(e.GetDlgItem(IDC_EF3_SURFACE_STYLE));
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->GetCount(), 5u);
        // "All Figures" changes the caption.
        auto* all = dynamic_cast<wxCheckBox*>(e.GetDlgItem(IDC_EF3_ALL_FIGURES));
        all->SetValue(true);
        Notify(all, wxEVT_CHECKBOX);
        EXPECT_EQ(e.GetDlgItemText(IDC_EF3_TITLE), " All Figures");
        all->SetValue(false);
        Notify(all, wxEVT_CHECKBOX);
        PumpEvents(100);
        EXPECT_TRUE(SaveWindowScreenshot(&e, TestOutputPath("edit-figure-3d-dialog.png")));
        // A slider movement goes into the figure at once, with its label.
        Slide(e, IDC_EF3_ANGLE_A, -60);
        EXPECT_EQ(data->m_nAngleA, -60);
        EXPECT_EQ(e.GetDlgItemText(IDC_EF3_ANGLE_A_TEXT), "-60 deg");
        // The hidden bit is gone after the first saving exchange.
        EXPECT_EQ(data->GetStyleWord(1) & (1u << 16), 0u);
        // A list change waits for Apply.
        Choose(e, IDC_EF3_SURFACE_STYLE, 4);
        EXPECT_EQ(data->GetFlag(FIG3D_SURFACE_STYLE, FLAG_NIBBLE), 0u);
        e.SetDlgItemText(IDC_EF3_VALUE_MIN, "1e-3");
        e.SetDlgItemText(IDC_EF3_VALUE_MAX, "auto");
        Notify(e.GetDlgItem(IDC_EF3_APPLY), wxEVT_BUTTON);
        EXPECT_EQ(data->GetFlag(FIG3D_SURFACE_STYLE, FLAG_NIBBLE), 4u);
        EXPECT_EQ(data->GetAutoBit(0), 0);
        EXPECT_EQ(data->GetLimit(0), 1e-3);
        EXPECT_EQ(data->GetAutoBit(1), 1);
        // The same number twice: -1 and 1, both automatic.
        // (A slider runs the saving exchange without a drawing, which would recompute the
        // automatic limits.)
        e.SetDlgItemText(IDC_EF3_VALUE_MIN, "0.5");
        e.SetDlgItemText(IDC_EF3_VALUE_MAX, "0.5");
        Slide(e, IDC_EF3_PLOT_SIZE, 4);
        EXPECT_EQ(data->GetLimit(0), -1.0);
        EXPECT_EQ(data->GetLimit(1), 1.0);
        EXPECT_EQ(data->GetAutoBit(0), 1);
        EXPECT_EQ(data->GetAutoBit(1), 1);
        // The close box cancels: what was stored stays.
        e.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(data->m_nAngleA, -60);
    EXPECT_EQ(data->GetFlag(FIG3D_SURFACE_STYLE, FLAG_NIBBLE), 4u);
}

TEST_F(Figure3DWndFixture, EditDialogRejectsABadNumber) {
    std::vector<std::string> messages;
    const CMessageBoxHook old = SetMessageBoxHook([&](const std::string& text, unsigned) {
        messages.push_back(text);
        return IDOK;
    });
    CEditFig3D dlg(wnd);
    const int result = RunModal(dlg, [&](CDialog& d) {
        d.SetDlgItemText(IDC_EF3_VALUE_MIN, "1.2.3");
        Notify(d.GetDlgItem(IDOK), wxEVT_BUTTON);
        EXPECT_TRUE(d.IsModal());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(messages.size(), 1u);
    SetMessageBoxHook(old);
}

TEST_F(Figure3DWndFixture, EditDialogForAReportObjectHidesAllFigures) {
    CFigureData3D copy = *data;
    int applied = 0;
    CEditFig3D dlg(&copy, wnd, [&] { ++applied; });
    RunModal(dlg, [&](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_EF3_ALL_FIGURES)->IsShown());
        EXPECT_EQ(d.GetDlgItemText(IDC_EF3_VALUE_MAX), "auto");
        Notify(d.GetDlgItem(IDC_EF3_APPLY), wxEVT_BUTTON);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(applied, 1);
}

struct Figure3DTwoFigures : Figure3DWndFixture {
    void SetUp() override { Open("Pop(3)\nPop(1)"); }
};

TEST_F(Figure3DTwoFigures, OkStoresTheDefaultStyleAndAllFiguresTakeStyleLimitsAndAngles) {
    ASSERT_EQ(doc->GetFigureCount(), 2);
    CFigureData3D* other = dynamic_cast<CFigure3D*>(doc->GetFigure(1))->GetData3D();
    wxTheApp->CallAfter([] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CEditFig3D*>(w); d && d->IsModal()) {
                Choose(*d, IDC_EF3_COLOR_SCALE, 3);
                Slide(*d, IDC_EF3_ANGLE_B, 75);
                auto* all = dynamic_cast<wxCheckBox*>(d->GetDlgItem(IDC_EF3_ALL_FIGURES));
                all->SetValue(true);
                Notify(all, wxEVT_CHECKBOX);
                d->SetDlgItemText(IDC_EF3_VALUE_MIN, "-0.25");
                d->SetDlgItemText(IDC_EF3_VALUE_MAX, "2");
                Notify(d->GetDlgItem(IDOK), wxEVT_BUTTON);
            }
    });
    wnd->ProcessFigureCommand(FIGCMD_EDIT_3D);
    EXPECT_EQ(data->GetFlag(FIG3D_COLOR_SCALE, FLAG_NIBBLE), 3u);
    DWORD user[2];
    UserFigureStyle3D(user);
    EXPECT_EQ(user[0], data->GetStyleWord(0));
    EXPECT_EQ(user[1], data->GetStyleWord(1));
    EXPECT_EQ(other->GetStyleWord(0), data->GetStyleWord(0));
    EXPECT_EQ(other->m_nAngleB, 75);
    EXPECT_EQ(other->GetLimit(0), -0.25);
    EXPECT_EQ(other->GetLimit(1), 2.0);
    EXPECT_EQ(other->GetAutoBit(0), 0);
}

TEST_F(Figure3DWndFixture, EditDemoReplacesShowsAndStoresChecks) {
    frames.Words() = {};
    for (int f = 1; f <= 10; ++f)
        frames.DemoFrameUsed(f, f % 2 == 1, 1);
    const Look own = LookOf(*figure);
    CEditDemo dlg(wnd);
    RunModal(dlg, [&](CDialog& d) {
        auto& e = static_cast<CEditDemo&>(d);
        CCheckList* list = e.FrameList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 10);
        EXPECT_EQ(list->GetText(9), "Frame 10");
        EXPECT_EQ(list->GetCheck(0), 1);
        EXPECT_EQ(list->GetCheck(1), 0);
        PumpEvents(100);
        EXPECT_TRUE(SaveWindowScreenshot(&e, TestOutputPath("edit-demo-dialog.png")));
        // Nothing shown yet: Replace on the third item stores the figure's look in frame 3.
        list->SetCurSel(2);
        Notify(e.GetDlgItem(IDC_DEMO_REPLACE), wxEVT_BUTTON);
        DWORD w0 = 0, w1 = 0;
        int a = 0, b = 0;
        COLORREF c = 0, bg = 0;
        WORD flags = 0;
        figure->ExchangeDemoFrame(3, &w0, &w1, &a, &b, &c, &bg, &flags, 0);
        EXPECT_EQ(w0, own.w0);
        EXPECT_EQ(a, own.a);
        EXPECT_EQ(bg, own.bg);
        // Show the second frame, then Replace on the fifth: frame 5 is a copy of frame 2.
        frames.Words()[5] = 0x08001110u;
        frames.Words()[7] = 0x002B0131u;
        list->SetCurSel(1);
        Notify(e.GetDlgItem(IDC_DEMO_SHOW), wxEVT_BUTTON);
        EXPECT_EQ(e.m_nFrame, 2);
        EXPECT_TRUE(LookOf(*figure) == own);
        list->SetCurSel(4);
        Notify(e.GetDlgItem(IDC_DEMO_REPLACE), wxEVT_BUTTON);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(frames.Words()[20 + k], frames.Words()[5 + k]) << k;
        // OK stores the checks and the random options.
        list->SetCheck(1, 1);
        auto* randomA = dynamic_cast<wxCheckBox*>(e.GetDlgItem(IDC_DEMO_RANDOM_A));
        randomA->SetValue(true);
        Notify(e.GetDlgItem(IDOK), wxEVT_BUTTON);
    });
    EXPECT_TRUE(frames.DemoFrameUsed(2, false, 0));
    EXPECT_TRUE(frames.DemoRandomFlags(1, false));
    EXPECT_FALSE(frames.DemoRandomFlags(2, false));
    // Show changed nothing of the figure itself.
    EXPECT_TRUE(LookOf(*figure) == own);
}

TEST_F(Figure3DWndFixture, ReplaceFigureSettingsKeepsTheFrameShownLast) {
    frames.LoadFactoryFrames();
    CEditDemo dlg(wnd);
    RunModal(dlg, [&](CDialog& d) {
        auto& e = static_cast<CEditDemo&>(d);
        e.FrameList()->SetCurSel(5);
        Notify(e.GetDlgItem(IDC_DEMO_SHOW), wxEVT_BUTTON);
        dynamic_cast<wxCheckBox*>(e.GetDlgItem(IDC_DEMO_REPLACE_FIGURE))->SetValue(true);
        Notify(e.GetDlgItem(IDOK), wxEVT_BUTTON);
    });
    // Frame 6 of the factory table: words 0x08001110, 0x00100103, background 0x00000060.
    EXPECT_EQ(data->GetStyleWord(0), 0x08001110u);
    EXPECT_EQ(data->GetStyleWord(1), 0x00100103u);
    EXPECT_EQ(figure->GetColor(FIGCOL_BACKGROUND), 0x00000060u);
}

TEST_F(Figure3DWndFixture, DemoPlaysFramesOnTheWindowsUntilEscape) {
    CDemoHost demoHost;
    frames.Words() = {};
    frames.LoadFactoryFrames();
    const Look own = LookOf(*figure);
    // The document's own figures, played through a host whose pump reports Escape at the
    // fifth look at the queue (after the first frames have been shown).
    demoHost.escapeAt = 5;
    EXPECT_EQ(PlayDemoFrames(demoHost, doc->GetFigureArray(), frames), CDemoEnd::escape);
    EXPECT_EQ(demoHost.states, (std::vector<int>{CALC_DEMO, 0xE001}));
    EXPECT_EQ(demoHost.polls, 5);
    EXPECT_EQ(figure->m_nDrawResult, 0);
    EXPECT_TRUE(LookOf(*figure) == own);
}

// Real arrow keys from the display (the pointer decides where keys go without a window
// manager); suites named Desktop* run one at a time on a display of their own.
using DesktopFigure3DWnd = Figure3DWndFixture;

TEST_F(DesktopFigure3DWnd, HeldArrowKeyTurnsAndTheReleaseRepaints) {
    data->ViewAngle(0, VIEW_ANGLE_A);
    data->ViewAngle(30, VIEW_ANGLE_B);
    wxUIActionSimulator sim;
    const wxRect r = wnd->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    PumpEvents(100);
    wnd->Raise();
    wnd->SetFocus();
    PumpEvents(200);
    int paints = 0;
    wnd->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    // Three key-downs (as auto-repeat sends them), then the release.
    for (int i = 0; i < 3; ++i)
        sim.KeyDown(WXK_LEFT);
    for (int i = 0; i < 300 && data->m_nAngleA != -45; ++i)
        PumpEvents(10);
    EXPECT_EQ(data->m_nAngleA, -45);
    EXPECT_EQ(paints, 0);
    sim.KeyUp(WXK_LEFT);
    for (int i = 0; i < 300 && paints == 0; ++i)
        PumpEvents(10);
    EXPECT_GE(paints, 1);
    EXPECT_EQ(data->m_nAngleA, -45);
}

} // namespace
