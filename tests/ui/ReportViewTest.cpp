// The report pane of the running program: a generated report of the default document shown,
// selected and dragged through the view's mouse handlers, its repaint hints, its context
// menus, scrolling, printing into a PDF file and the print preview.
#include "core/document/CalcHost.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawText.h"
#include "report/window/QRTView.h"
#include "report/window/TextBoxEditWnd.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "ui/ColDlgFig.h"
#include "ui/ColDlgTxt.h"
#include "platform/widgets/CommandRouting.h"
#include "platform/widgets/CommandIds.h"
#include "ui/FigureWindowHost.h"
#include "figures/data/Figure.h"
#include "figures/data/Figure3D.h"
#include "figures/data/FigureData3D.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"

#include <gtest/gtest.h>

#include <wx/generic/prntdlgg.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <filesystem>
#include <fstream>

namespace {

class ReportViewTest : public testing::Test {
protected:
    void SetUp() override {
        m_settings = FreshSettingsPath("report-view-");
        m_oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
        m_oldCalcError = SetCalcErrorHook([](const std::string&, unsigned) {});
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_view = m_frame->GetReportView();
        ASSERT_NE(m_view, nullptr);
        PumpEvents(150);
    }

    void TearDown() override {
        CQRTView::SetContextMenuHook({});
        CloseProgram(m_app);
        SetMessageBoxHook(m_oldBox);
        SetCalcErrorHook(m_oldCalcError);
    }

    CQRTDoc& Doc() { return *m_app->GetDocument(); }

    // The default document calculated and its report generated.
    void Generate() {
        ASSERT_TRUE(m_frame->SendCommandToFrame(ID_CALCULATE));
        ASSERT_TRUE(Doc().HasFigures());
        ASSERT_TRUE(m_frame->SendCommandToFrame(ID_GENERATE_REPORT));
        PumpEvents(200);
    }

    CDraw_Objct* FirstOf(bool (CDraw_Objct::*is)() const) {
        for (const auto& o : Doc().GetDrawObjects())
            if ((o.get()->*is)())
                return o.get();
        return nullptr;
    }

    std::string m_settings;
    std::unique_ptr<CQRTApp> m_app;
    CMainFrame* m_frame = nullptr;
    CQRTView* m_view = nullptr;
    CMessageBoxHook m_oldBox;
    CCalcErrorHook m_oldCalcError;
};

}  // namespace

TEST_F(ReportViewTest, ShowsTheGeneratedReportWithEditorsOverItsTextBoxes) {
    Generate();
    const auto& list = Doc().GetDrawObjects();
    ASSERT_GE(list.size(), 3u);  // title, description, caption, figure
    int boxes = 0;
    for (const auto& o : list) {
        auto* box = dynamic_cast<CDrawText*>(o.get());
        if (!box)
            continue;
        ++boxes;
        auto* edit = dynamic_cast<CTextBoxEditWnd*>(box->GetEditor());
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->IsVisible());
        EXPECT_EQ(edit->GetControl()->GetParent(), m_view);
        // The editor sits 6 pixels inside the box's client rectangle.
        const CRect client = m_view->TrackerRect(box);
        const CRect w = edit->GetWindowRect();
        EXPECT_NEAR(w.left, client.left + 6, 2);
        EXPECT_NEAR(w.top, client.top + 6, 2);
        EXPECT_FALSE(box->GetText().empty());
    }
    EXPECT_GE(boxes, 2);  // the description and the caption; the title when it is chosen
    // Everything generated is selected, nothing is active; the menu rules follow the view.
    EXPECT_TRUE(m_view->HasSelection());
    EXPECT_EQ(m_view->GetUndoText(), "Undo Report\tCtrl+Z");
    EXPECT_TRUE(m_frame->QueryCommandState(ID_EDIT_COPY).enabled);
    m_frame->SetSize(20, 20, 1500, 1000);
    m_frame->Raise();
    PumpEvents(300);
    m_view->Refresh();
    m_view->Update();
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowScreenshot(m_frame, TestOutputPath("report-pane.png")));
}

TEST_F(ReportViewTest, ClickSelectsAndDragMovesAboveTheThreshold) {
    Generate();
    CDraw_Objct* fig = FirstOf(&CDraw_Objct::IsFigure);
    ASSERT_NE(fig, nullptr);
    const CRect before = fig->m_rect;
    const CRect client = m_view->TrackerRect(fig);
    const CPoint inside{(client.left + client.right) / 2, (client.top + client.bottom) / 2};

    // A click on empty paper deselects all and sets the insertion point there.
    m_view->OnLButtonDown(false, CPoint{5, client.bottom + 40});
    m_view->OnLButtonUp(CPoint{5, client.bottom + 40});
    EXPECT_FALSE(m_view->HasSelection());
    EXPECT_EQ(m_view->GetPage()->m_ptInsert, m_view->ClientToReportPt({5, client.bottom + 40}, true));

    // 4 pixels are about 42 units: ignored.
    m_view->OnLButtonDown(false, inside);
    EXPECT_EQ(m_view->GetPage()->GetActiveObject(), fig);
    EXPECT_TRUE(m_view->IsTracking());
    m_view->OnMouseMove(CPoint{inside.x + 4, inside.y});
    m_view->OnLButtonUp(CPoint{inside.x + 4, inside.y});
    EXPECT_EQ(m_view->GetPage()->GetActiveObject()->m_rect, before);

    // 30 pixels right and 20 down: a move of (312, -208) units (312.5 rounds toward zero) with one record.
    m_view->OnLButtonDown(false, inside);
    m_view->OnMouseMove(CPoint{inside.x + 15, inside.y + 10});
    m_view->OnLButtonUp(CPoint{inside.x + 30, inside.y + 20});
    CDraw_Objct* moved = m_view->GetPage()->GetActiveObject();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->m_rect.left, before.left + 312);
    EXPECT_EQ(moved->m_rect.top, before.top - 208);
    EXPECT_EQ(moved->m_rect.right - moved->m_rect.left, before.right - before.left);
    EXPECT_EQ(m_view->GetUndoText(), "Undo Shift\tCtrl+Z");
    EXPECT_TRUE(Doc().IsModified());
    m_frame->SendCommandToFrame(ID_EDIT_UNDO);
    EXPECT_EQ(FirstOf(&CDraw_Objct::IsFigure)->m_rect, before);

    // A drag to above the report top is undone at once.
    const CRect c2 = m_view->TrackerRect(FirstOf(&CDraw_Objct::IsFigure));
    const CPoint in2{(c2.left + c2.right) / 2, (c2.top + c2.bottom) / 2};
    m_view->OnLButtonDown(false, in2);
    m_view->OnLButtonUp(CPoint{in2.x, in2.y - c2.bottom - 50});
    EXPECT_EQ(FirstOf(&CDraw_Objct::IsFigure)->m_rect, before);
}

TEST_F(ReportViewTest, ResizeKeepsTheOppositeSideAndRubberBandSelects) {
    Generate();
    m_view->GetPage()->SelectAllObjects(false);
    CDraw_Objct* fig = FirstOf(&CDraw_Objct::IsFigure);
    ASSERT_NE(fig, nullptr);
    const CRect before = fig->m_rect;
    CRect c = m_view->TrackerRect(fig);
    m_view->OnLButtonDown(false, CPoint{c.left + 5, c.top + 5});  // makes it active
    m_view->OnLButtonUp(CPoint{c.left + 5, c.top + 5});
    int hit = -1;
    // The bottom-right handle sits just outside the tracker.
    const CPoint handle{c.right + 2 + 3, c.bottom + 2 + 3};
    EXPECT_EQ(m_view->HitTestObject(handle, &hit), m_view->GetPage()->GetActiveObject());
    EXPECT_EQ(hit, 2);
    m_view->OnLButtonDown(false, handle);
    m_view->OnLButtonUp(CPoint{handle.x + 48, handle.y + 24});
    CDraw_Objct* sized = m_view->GetPage()->GetActiveObject();
    EXPECT_EQ(sized->m_rect.left, before.left);
    EXPECT_EQ(sized->m_rect.top, before.top);
    EXPECT_EQ(sized->m_rect.right, before.right + 500);
    EXPECT_EQ(sized->m_rect.bottom, before.bottom - 250);
    EXPECT_EQ(m_view->GetUndoText(), "Undo Reshape\tCtrl+Z");

    // A band from empty paper across the figure's corner selects it, and only it.
    m_view->GetPage()->SelectAllObjects(false);
    c = m_view->TrackerRect(sized);
    m_view->OnLButtonDown(false, CPoint{c.right + 30, c.bottom + 30});
    m_view->OnMouseMove(CPoint{c.right - 10, c.bottom - 10});
    m_view->OnLButtonUp(CPoint{c.right - 10, c.bottom - 10});
    int selected = 0;
    for (const auto& o : Doc().GetDrawObjects())
        selected += o->IsSelected();
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(sized->IsSelected());
}

TEST_F(ReportViewTest, HintsRepaintWhatTheyName) {
    Generate();
    m_view->TakeRepaintLog();
    m_view->OnUpdate(1);
    m_view->OnUpdate(12);
    EXPECT_TRUE(m_view->TakeRepaintLog().empty());
    m_view->OnUpdate(0);
    auto log = m_view->TakeRepaintLog();
    ASSERT_EQ(log.size(), 1u);
    const wxSize client = m_view->GetClientSize();
    EXPECT_EQ(log[0], (CRect{0, 0, client.x, client.y}));

    // The insertion marker: a square of 13 pixels round it, then the margin strip.
    m_view->GetPage()->m_ptInsert = m_view->ClientToReportPt({100, 100}, true);
    m_view->OnUpdate(5);
    log = m_view->TakeRepaintLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], (CRect{94, 94, 107, 107}));
    EXPECT_EQ(log[1].right - log[1].left, 2);  // the right-margin strip

    // A frame change of an object that overlaps nothing repaints four strips round it.
    CDraw_Objct* fig = FirstOf(&CDraw_Objct::IsFigure);
    m_view->Invalidate(REPORT_HINT_FRAME, fig);
    log = m_view->TakeRepaintLog();
    ASSERT_GE(log.size(), 4u);
    const CRect own = m_view->TrackerRect(fig);
    EXPECT_EQ(log[0].right, own.left);
    EXPECT_EQ(log[1].bottom, own.top);
    EXPECT_EQ(log[2].left, own.right);
    EXPECT_EQ(log[3].top, own.bottom);
    m_view->Invalidate(REPORT_HINT_OBJECT, fig);
    log = m_view->TakeRepaintLog();
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0].left, own.left - 14);
    EXPECT_EQ(log[0].bottom, own.bottom + 14);
}

TEST_F(ReportViewTest, ScrollStepsAndTheEditorsFollow) {
    Generate();
    m_view->SetSize(400, 300);
    m_view->UpdateScrollSizes();
    EXPECT_EQ(m_view->GetScrollRange(wxVERTICAL), 1152);  // 12000 units at 96 per inch
    m_view->OnScroll(wxVERTICAL, CQRTView::LineDown);
    EXPECT_EQ(m_view->GetScrollPosition(), (CPoint{0, 58}));  // 600 units
    m_view->OnScroll(wxVERTICAL, CQRTView::PageDown);
    EXPECT_EQ(m_view->GetScrollPosition(), (CPoint{0, 58 + 576}));  // 6000 units
    m_view->OnScroll(wxVERTICAL, CQRTView::LineUp);
    EXPECT_EQ(m_view->GetScrollPosition(), (CPoint{0, 576}));
    m_view->OnScroll(wxHORIZONTAL, CQRTView::LineDown);
    EXPECT_EQ(m_view->GetScrollPosition(), (CPoint{29, 576}));  // 300 units
    m_view->OnScroll(wxHORIZONTAL, CQRTView::Thumb, 100000);
    EXPECT_EQ(m_view->GetScrollPosition().x, m_view->GetScrollLimit().cx);
    EXPECT_EQ(m_view->ReportToClientPt({0, 0}, true), (CPoint{-m_view->GetScrollLimit().cx, -576}));
    m_view->Update();
    PumpEvents(100);
    // After the repaint the editors sit where their boxes are now.
    for (const auto& o : Doc().GetDrawObjects())
        if (auto* box = dynamic_cast<CDrawText*>(o.get())) {
            const CRect c = m_view->TrackerRect(box);
            EXPECT_NEAR(box->GetEditor()->GetWindowRect().top, c.top + 6, 2);
        }
    m_view->ResetScroll();
    EXPECT_EQ(m_view->GetScrollPosition(), (CPoint{0, 0}));
}

TEST_F(ReportViewTest, ContextMenusFollowTheStateOfTheReport) {
    Generate();
    std::vector<std::pair<int, bool>> items;
    CQRTView::SetContextMenuHook([&items](wxMenu& menu) {
        items.clear();
        std::function<void(wxMenu&)> walk = [&](wxMenu& m) {
            for (wxMenuItem* item : m.GetMenuItems()) {
                if (item->IsSubMenu())
                    walk(*item->GetSubMenu());
                else if (!item->IsSeparator())
                    items.emplace_back(FromWxCommandId(item->GetId()), item->IsEnabled());
            }
        };
        walk(menu);
    });
    auto state = [&items](int id) {
        for (auto& [i, on] : items)
            if (i == id)
                return on ? 1 : 0;
        return -1;
    };
    // Empty paper far below the report: no object menu; the report menu with its rules.
    m_view->OnRButtonDown(CPoint{5, m_view->GetClientSize().y - 5});
    EXPECT_EQ(m_view->GetPage()->GetActiveObject(), nullptr);
    EXPECT_EQ(state(ID_EDIT_UNDO), 1);
    EXPECT_EQ(state(ID_GENERATE_REPORT), 1);
    EXPECT_EQ(state(ID_EDIT_PASTE), 0);
    EXPECT_EQ(state(ID_SKETCH_MODE), 0);  // no 3D figure
    EXPECT_EQ(state(ID_INSERT_PAGE_BREAK) + state(ID_DELETE_PAGE_BREAK), 1);
    EXPECT_EQ(state(ID_BORDER_0), 1);  // the generated objects are selected
    // A 2D figure: its own menu only.
    CDraw_Objct* fig = FirstOf(&CDraw_Objct::IsFigure);
    const CRect c = m_view->TrackerRect(fig);
    m_view->OnRButtonDown(CPoint{c.left + 10, c.top + 10});
    EXPECT_EQ(m_view->GetPage()->GetActiveObject(), fig);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].first, ID_REPORT_EDIT_FIG2D);
    EXPECT_EQ(items[3].first, ID_REPORT_WRITE_FIG2D);
    // A right click into a text box's editor: the box's menu (Colors, Font), the box active.
    CDraw_Objct* box = FirstOf(&CDraw_Objct::IsTextBox);
    auto* edit = dynamic_cast<CTextBoxEditWnd*>(static_cast<CDrawText*>(box)->GetEditor());
    ASSERT_NE(edit, nullptr);
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetPosition(wxPoint(5, 5));
    right.SetEventObject(edit->GetControl());
    edit->GetControl()->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(m_view->GetPage()->GetActiveObject(), box);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, ID_REPORT_TEXTBOX_COLORS);
    EXPECT_EQ(items[1].first, ID_FONT_TEXTBOX);
    // While a run is suspended empty paper shows no menu.
    items.clear();
    Doc().SetCalcStateValue(21);
    m_view->OnRButtonDown(CPoint{5, m_view->GetClientSize().y - 5});
    EXPECT_TRUE(items.empty());
    Doc().SetCalcStateValue(20);
}

TEST_F(ReportViewTest, PrintsTheGeneratedReportIntoAPdfFile) {
    Generate();
    // The figure once more from its window: it starts page 2 after an automatic page break.
    ASSERT_TRUE(CAppFigureWindowHost::Shared().OnFigureCommand(*Doc().GetFigure(0), FIGCMD_REPORT));
    const std::string pdf = TestOutputPath("report-print.pdf");
    std::filesystem::remove(pdf);
    std::string error;
    ASSERT_TRUE(m_view->PrintToFile(pdf, &error)) << error;
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 2000u);
    EXPECT_EQ(m_view->GetPrintPageCount(), 2);
    // Pictures of the pages for a person to look at.
    const std::string prefix = TestOutputPath("report-print");
    const std::string cmd = "pdftoppm -r 50 -png '" + pdf + "' '" + prefix + "' 2>/dev/null";
    if (std::system(cmd.c_str()) == 0) {
        EXPECT_TRUE(std::filesystem::exists(prefix + "-1.png"));
        EXPECT_TRUE(std::filesystem::exists(prefix + "-2.png"));
    }
    // Editors and objects are back where the screen shows them.
    for (const auto& o : Doc().GetDrawObjects())
        EXPECT_LE(o->m_rect.top, 0);
}

TEST_F(ReportViewTest, PreviewOpensOnThePages) {
    Generate();
    wxPreviewFrame* frame = m_view->OnFilePrintPreview(false);
    ASSERT_NE(frame, nullptr);
    PumpEvents(300);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(m_view->GetPrintPageCount(), 1);
    SaveWindowScreenshot(frame, TestOutputPath("report-preview.png"));
    frame->Close(true);
    PumpEvents(100);
}

TEST_F(ReportViewTest, PageSetupKeepsUnchangedMarginsAndTakesNewOnes) {
    Generate();
    wxPageSetupDialogData data(CQRTView::PrintData());
    data.SetMarginTopLeft(wxPoint(25, 25));      // 1440 twips show as 25 mm
    data.SetMarginBottomRight(wxPoint(25, 10));  // the bottom margin changes
    m_view->ApplyPageSetup(data);
    int twips[4];
    m_app->GetPageMargins(twips, true);
    EXPECT_EQ(twips[0], 1440);
    EXPECT_EQ(twips[1], 1440);
    EXPECT_EQ(twips[2], 1440);
    EXPECT_EQ(twips[3], 567);  // 10 mm
}

namespace {

// Ends the first modal dialog of type T that comes up with OK (after act has run on it). The
// returned guard cancels it after a few seconds if it was missed, so the suite cannot hang.
template <class T>
std::unique_ptr<wxTimer> AnswerNextDialog(std::function<void(T&)> act = {}) {
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [act, poll](int tries) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<T*>(w); d && d->IsModal()) {
                if (act)
                    act(*d);
                d->EndDialog(IDOK);
                return;
            }
        if (tries > 0)
            wxTheApp->CallAfter([poll, tries] { (*poll)(tries - 1); });
    };
    wxTheApp->CallAfter([poll] { (*poll)(2000); });
    auto guard = std::make_unique<wxTimer>();
    guard->Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<T*>(w); d && d->IsModal())
                d->EndDialog(IDCANCEL);
    });
    guard->StartOnce(5000);
    return guard;
}

}  // namespace

TEST_F(ReportViewTest, ColourDialogsColourTheActiveObjectsAndStoreTheDefaults) {
    CQRTView::SetContextMenuHook([](wxMenu&) {});
    Generate();
    CDraw_Objct* fig = FirstOf(&CDraw_Objct::IsFigure);
    const CRect c = m_view->TrackerRect(fig);
    m_view->OnRButtonDown(CPoint{c.left + 10, c.top + 10});
    std::vector<COLORREF> shown;
    auto guard = AnswerNextDialog<CColDlgFig>([&shown](CColDlgFig& d) { shown = d.GetColors(); });
    m_view->OnPaneCommand(ID_REPORT_FIGURE_COLORS);
    ASSERT_EQ(shown.size(), 11u);
    CPreferences& prefs = m_app->m_prefs;
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(prefs.GetPrefValue(PREF_REPORT_FIGURE_COLORS + i), shown[static_cast<std::size_t>(i)]);
    EXPECT_EQ(m_view->GetUndoText(), "Undo Change Colors\tCtrl+Z");

    // A text box: its colours, the text-box background and the text colour of the font.
    CDraw_Objct* box = FirstOf(&CDraw_Objct::IsTextBox);
    const CRect b = m_view->TrackerRect(box);
    m_view->OnRButtonDown(CPoint{b.left + 1, b.top + 1});
    ASSERT_EQ(m_view->GetPage()->GetActiveObject(), box);
    guard = AnswerNextDialog<CColDlgTxt>();
    m_view->OnPaneCommand(ID_REPORT_TEXTBOX_COLORS);
    COLORREF text = 1, back = 1;
    box->GetColors(&text, &back);
    EXPECT_EQ(prefs.GetPrefValue(PREF_TEXTBOX_BACKGROUND), back);
    CHARFORMAT cf;
    prefs.GetFontRecord(PREFFONT_TEXTBOX, &cf);
    EXPECT_EQ(cf.crTextColor, text);
}

TEST_F(ReportViewTest, FigureWindowReportCommandPlacesTheFigureBelowEverything) {
    Generate();
    const std::size_t before = Doc().GetDrawObjects().size();
    int lowest = 0;
    for (const auto& o : Doc().GetDrawObjects())
        lowest = std::min({lowest, o->m_rect.top, o->m_rect.bottom});
    ASSERT_TRUE(CAppFigureWindowHost::Shared().OnFigureCommand(*Doc().GetFigure(0), FIGCMD_REPORT));
    // With a page break above it when it would cross the end of page 1.
    ASSERT_GE(Doc().GetDrawObjects().size(), before + 1);
    const CDraw_Objct* added = Doc().GetDrawObjects().back().get();
    EXPECT_TRUE(added->IsFigure());
    EXPECT_EQ(added->m_rect.left, 100);
    EXPECT_EQ(added->m_rect.top, lowest - 300);
}

TEST_F(ReportViewTest, Prints3DFiguresAsPicturesWithUseBitmaps) {
    Generate();
    // A 3D figure as a figure window sends it: cos(x) cos(y) on a 21 x 21 grid.
    {
        CFigure3D surface;
        surface.PrepareData(true, 21 * 21, 21);
        CFigureData3D* d = surface.GetData3D();
        d->LoadDefaultStyle();
        for (int j = 0; j < 21; ++j)
            for (int i = 0; i < 21; ++i)
                d->m_Re[static_cast<std::size_t>(j * 21 + i)] =
                    std::cos((i - 10) * 0.3) * std::cos((j - 10) * 0.3);
        d->SetLabel(0, "Surface");
        ASSERT_NE(m_view->AddFigureObject(&surface), nullptr);
    }
    bool enabled = false, checked = true;
    m_view->GetSketchModeState(enabled, checked);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    m_app->m_prefs.SetPrefOption(OPT_PRINT_BITMAPS, true);
    const std::string pdf = TestOutputPath("report-print-bitmaps.pdf");
    std::filesystem::remove(pdf);
    std::string error;
    ASSERT_TRUE(m_view->PrintToFile(pdf, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(pdf), 2000u);
    const std::string prefix = TestOutputPath("report-print-bitmaps");
    const std::string cmd = "pdftoppm -r 50 -png '" + pdf + "' '" + prefix + "' 2>/dev/null";
    if (std::system(cmd.c_str()) == 0) {
        EXPECT_TRUE(std::filesystem::exists(prefix + "-2.png"));
    }
    m_app->m_prefs.SetPrefOption(OPT_PRINT_BITMAPS, false);
}

TEST_F(ReportViewTest, PageSetupDialogShowsTheMarginsInMillimetres) {
    std::string shown;
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [&shown, poll](int tries) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxGenericPageSetupDialog*>(w); d && d->IsModal()) {
                shown = d->m_marginLeftText->GetValue().ToStdString();
                d->m_marginTopText->SetValue("30");
                d->TransferDataFromWindow();
                d->EndModal(wxID_OK);
                return;
            }
        if (tries > 0)
            wxTheApp->CallAfter([poll, tries] { (*poll)(tries - 1); });
    };
    wxTheApp->CallAfter([poll] { (*poll)(2000); });
    // A dialog the poll missed is cancelled after a few seconds, so the suite cannot hang.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxGenericPageSetupDialog*>(w); d && d->IsModal())
                d->EndModal(wxID_CANCEL);
    });
    guard.StartOnce(5000);
    m_view->OnPaneCommand(ID_FILE_PAGE_SETUP);
    EXPECT_EQ(shown, "25");  // 1440 twips = 25.4 mm
    int twips[4];
    m_app->GetPageMargins(twips, true);
    EXPECT_EQ(twips[0], 1440);
    EXPECT_EQ(twips[1], 1701);  // 30 mm
}
