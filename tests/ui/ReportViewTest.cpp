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
#include "platform/services/ClipboardWatch.h"
#include "report/window/CustomizeReportDlg.h"
#include "report/window/PageSetupDlg.h"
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

#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/evtloop.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <ctime>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <filesystem>
#include <fstream>

namespace {

class ReportViewTest : public ReportProgramTest {
protected:
    ReportViewTest() : ReportProgramTest("report-view-", 150) {}

    void TearDown() override {
        CQRTView::SetContextMenuHook({});
        ReportProgramTest::TearDown();
    }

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

namespace {

// A page of the report drawn as the print preview draws it (a picture of the sheet, 100 pixels
// per inch), and its count of pixels of pure red and of the grey of red.
void CountPreviewColours(CQRTView& view, const std::string& path, int& red, int& grey) {
    red = grey = 0;
    const int w = 850, h = 1100;
    wxBitmap bitmap(w, h, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // A preview made for the printout (it tells the printout it is previewing); the page is
    // drawn into the picture here as the preview would draw it.
    wxPrintDialogData data(CQRTView::PrintData());
    wxPrintPreview preview(view.CreatePrintout().release(), nullptr, &data);
    wxPrintout* printout = preview.GetPrintout();
    ASSERT_NE(printout, nullptr);
    ASSERT_TRUE(printout->IsPreview());
    printout->SetPPIScreen(96, 96);
    printout->SetPPIPrinter(100, 100);
    printout->SetPageSizePixels(w, h);
    printout->SetPageSizeMM(216, 279);
    printout->SetPaperRectPixels(wxRect(0, 0, w, h));
    printout->SetDC(&dc);
    printout->OnPreparePrinting();
    printout->OnBeginPrinting();
    printout->OnPrintPage(1);
    printout->OnEndPrinting();
    printout->SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
    const wxImage shot = bitmap.ConvertToImage();
    shot.SaveFile(path, wxBITMAP_TYPE_PNG);
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
            red += r > 200 && g < 40 && b < 40;
            grey += std::abs(r - 76) <= 2 && std::abs(g - 76) <= 2 && std::abs(b - 76) <= 2;
        }
}

} // namespace

// The preview of a printer set to print without colour shows colours as grey; a colour
// printer's shows them as they are.
TEST_F(ReportViewTest, PreviewOfAPrinterWithoutColourIsGrey) {
    Generate();
    auto* fig = dynamic_cast<CDrawFig2D*>(FirstOf(&CDraw_Objct::IsFigure));
    ASSERT_NE(fig, nullptr);
    std::vector<COLORREF> colours(11, RGB(255, 0, 0));
    fig->SetColorTable(colours);
    fig->InvalidateCache();
    // The print data is the program's one: a colour printer again whatever happens here.
    struct CColourBack {
        ~CColourBack() { CQRTView::PrintData().SetColour(true); }
    } back;
    for (bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "without colour");
        CQRTView::PrintData().SetColour(colour);
        int red = 0, grey = 0;
        CountPreviewColours(*m_view, TestOutputPath(colour ? "report-preview-colour.png"
                                                           : "report-preview-grey.png"),
                            red, grey);
        if (colour) {
            EXPECT_GT(red, 200);
        } else {
            EXPECT_EQ(red, 0);
            EXPECT_GT(grey, 200);  // red as grey: 30 % of 255
        }
    }
    // The preview window itself opens on that page.
    wxPreviewFrame* frame = m_view->OnFilePrintPreview(false);
    ASSERT_NE(frame, nullptr);
    PumpEvents(200);
    SaveWindowScreenshot(frame, TestOutputPath("report-preview-grey-window.png"));
    frame->Close(true);
    PumpEvents(100);
}

TEST_F(ReportViewTest, PageSetupStoresTheMarginsAndThePaper) {
    Generate();
    const int twips[4] = {1080, 1440, 720, 567};
    m_view->ApplyPageSetup(twips, wxPAPER_A4, wxLANDSCAPE);
    int stored[4];
    m_app->GetPageMargins(stored, true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(stored[i], twips[i]);
    // Kept in the preferences' margin positions for the next start.
    EXPECT_EQ(m_app->m_prefs.GetPrefPosition(POS_MARGINS_LEFT_TOP), (CPoint{1080, 1440}));
    EXPECT_EQ(m_app->m_prefs.GetPrefPosition(POS_MARGINS_RIGHT_BOTTOM), (CPoint{720, 567}));
    int w = 0, h = 0;
    ASSERT_TRUE(m_view->GetPrinterSheet(w, h));
    EXPECT_EQ(w, 2970 * 1000 / 254);  // A4 across: 297 mm
    EXPECT_EQ(h, 2100 * 1000 / 254);
    m_view->ApplyPageSetup(twips, wxPAPER_LETTER, wxPORTRAIT);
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

namespace {

// Presses a dialog button as a click does.
void Press(CDialog& d, int id) {
    wxWindow* button = d.GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(e);
}

} // namespace

// The program's own page setup in the unit of the measurement preference: fractional
// margins, the margin picture, refused input with a message, OK storing twips.
TEST_F(ReportViewTest, PageSetupShowsAndTakesFractionalMarginsInTheMeasurementUnit) {
    struct Case {
        bool inches;
        const char* group;
        const char* shown;  // 1440 twips
        const char* typed;  // the top margin
        int twips;
    } cases[] = {
        {false, "Margins (millimeters)", "25.4", "19.05", 1083},  // 1905 hundredths round to 1910
        {true, "Margins (inches)", "1", "0.75", 1080},
        {true, "Margins (inches)", "1", "1.3", 1872},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int reset[4] = {1440, 1440, 1440, 1440};
        m_app->SetPageMargins(reset);
        m_app->m_prefs.SetPrefOption(OPT_INCHES, c.inches);
        std::vector<std::string> messages;
        SetMessageBoxHook([&messages](const std::string& text, unsigned) {
            messages.push_back(text);
            return IDOK;
        });
        std::string group, left;
        wxRect sheet, margins;
        bool refused = false;
        auto poll = std::make_shared<std::function<void(int)>>();
        *poll = [&, poll](int tries) {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<CPageSetupDlg*>(w); d && d->IsModal()) {
                    group = d->GetDlgItemText(IDC_PSD_MARGINS);
                    left = d->GetDlgItemText(IDC_PSD_LEFT);
                    sheet = d->GetPicture()->GetSheetRect();
                    margins = d->GetPicture()->GetMarginRect();
                    SaveWindowScreenshot(d, TestOutputPath(std::string("page-setup-") +
                                                           (c.inches ? "in" : "mm") + ".png"));
                    // A negative margin is refused and the dialog stays.
                    d->SetDlgItemText(IDC_PSD_BOTTOM, "-2");
                    Press(*d, IDOK);
                    refused = d->IsModal() && messages.size() == 1;
                    d->SetDlgItemText(IDC_PSD_BOTTOM, left);
                    d->SetDlgItemText(IDC_PSD_TOP, c.typed);
                    Press(*d, IDOK);
                    return;
                }
            if (tries > 0)
                wxTheApp->CallAfter([poll, tries] { (*poll)(tries - 1); });
        };
        wxTheApp->CallAfter([poll] { (*poll)(2000); });
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<CPageSetupDlg*>(w); d && d->IsModal())
                    d->EndDialog(IDCANCEL);
        });
        guard.StartOnce(5000);
        m_view->OnPaneCommand(ID_FILE_PAGE_SETUP);
        SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(left, c.shown);
        EXPECT_TRUE(refused);
        // The margin rectangle lies inside the sheet, an inch in on letter paper.
        EXPECT_TRUE(sheet.Contains(margins));
        EXPECT_NEAR(margins.x - sheet.x, sheet.width / 8.5, 2.0);
        int twips[4];
        m_app->GetPageMargins(twips, true);
        EXPECT_EQ(twips[0], 1440);
        EXPECT_EQ(twips[1], c.twips);
        EXPECT_EQ(twips[3], 1440);
    }
    m_app->m_prefs.SetPrefOption(OPT_INCHES, false);
}

namespace {

// What the toolkit does when the program's window becomes active again (after a dialog): the
// widget that holds the window's focus gets it back.
void GiveFocusBackToTheWindow(wxWindow* w) {
    GtkWidget* top = gtk_widget_get_toplevel(static_cast<GtkWidget*>(w->GetHandle()));
    GtkWidget* focus = top && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    if (!focus || !gtk_widget_get_window(focus))
        return;
    for (gboolean in : {FALSE, TRUE}) {
        GdkEvent* e = gdk_event_new(GDK_FOCUS_CHANGE);
        e->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(focus)));
        e->focus_change.send_event = TRUE;
        e->focus_change.in = in;
        gtk_widget_send_focus_change(focus, e);
        gdk_event_free(e);
    }
}

// Another program holding text on the clipboard: its own connection to the display, which
// answers the clipboard questions of the program under test from the main loop.
class CForeignClipboardOwner {
public:
    CForeignClipboardOwner() {
        m_dpy = XOpenDisplay(nullptr);
        if (!m_dpy)
            return;
        m_window = XCreateSimpleWindow(m_dpy, DefaultRootWindow(m_dpy), 0, 0, 1, 1, 0, 0, 0);
        m_clipboard = XInternAtom(m_dpy, "CLIPBOARD", False);
        m_targets = XInternAtom(m_dpy, "TARGETS", False);
        m_utf8 = XInternAtom(m_dpy, "UTF8_STRING", False);
        XSetSelectionOwner(m_dpy, m_clipboard, m_window, CurrentTime);
        XFlush(m_dpy);
        GIOChannel* channel = g_io_channel_unix_new(ConnectionNumber(m_dpy));
        m_watch = g_io_add_watch(channel, G_IO_IN, &CForeignClipboardOwner::OnInput, this);
        g_io_channel_unref(channel);
    }
    ~CForeignClipboardOwner() {
        if (m_watch)
            g_source_remove(m_watch);
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    bool Holds() const { return m_dpy && XGetSelectionOwner(m_dpy, m_clipboard) == m_window; }
    int Answered() const { return m_answered; }

private:
    static gboolean OnInput(GIOChannel*, GIOCondition, gpointer self) {
        static_cast<CForeignClipboardOwner*>(self)->Serve();
        return TRUE;
    }
    void Serve() {
        while (XPending(m_dpy)) {
            XEvent e;
            XNextEvent(m_dpy, &e);
            if (e.type != SelectionRequest)
                continue;
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.display = r.display;
            reply.requestor = r.requestor;
            reply.selection = r.selection;
            reply.target = r.target;
            reply.time = r.time;
            reply.property = r.property ? r.property : r.target;
            if (r.target == m_targets) {
                const Atom offered[2] = {m_targets, m_utf8};
                XChangeProperty(m_dpy, r.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered), 2);
            } else if (r.target == m_utf8) {
                const char text[] = "held elsewhere";
                XChangeProperty(m_dpy, r.requestor, reply.property, m_utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text), sizeof text - 1);
            } else {
                reply.property = None;
            }
            XSendEvent(m_dpy, r.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
            XFlush(m_dpy);
            ++m_answered;
        }
    }

    Display* m_dpy = nullptr;
    Window m_window = 0;
    Atom m_clipboard = 0, m_targets = 0, m_utf8 = 0;
    guint m_watch = 0;
    int m_answered = 0;
};

// The process's own processor time in seconds.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The program's main loop for a while, as it runs between the user's actions (idle
// processing and update passes included).
void RunMainLoopFor(int ms) {
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(ms);
    loop.Run();
}

} // namespace

// Closing a dialog gives the window its focus back; the generated report stays selected and
// no text box becomes active, even when an editor had the focus before.
TEST_F(ReportViewTest, ClosingADialogKeepsTheSelection) {
    Generate();
    auto* box = static_cast<CDrawText*>(FirstOf(&CDraw_Objct::IsTextBox));
    auto* edit = dynamic_cast<CTextBoxEditWnd*>(box->GetEditor());
    ASSERT_NE(edit, nullptr);
    edit->GetControl()->SetFocus();
    PumpEvents(100);
    ASSERT_EQ(m_view->GetPage()->GetActiveObject(), box);
    // Generate again: the old objects stay, the new ones are selected, none is active.
    ASSERT_TRUE(m_frame->SendCommandToFrame(ID_GENERATE_REPORT));
    PumpEvents(100);
    ASSERT_EQ(m_view->GetPage()->GetActiveObject(), nullptr);
    std::vector<const CDraw_Objct*> selected;
    for (const auto& o : Doc().GetDrawObjects())
        if (o->IsSelected())
            selected.push_back(o.get());
    ASSERT_FALSE(selected.empty());
    // Customize Report, cancelled.
    wxTimer cancel;
    cancel.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CDialog*>(w); d && d->IsModal())
                d->EndDialog(IDCANCEL);
    });
    cancel.Start(200);
    ASSERT_TRUE(m_frame->SendCommandToFrame(ID_CUSTOMIZE_REPORT));
    cancel.Stop();
    GiveFocusBackToTheWindow(m_frame);
    m_view->SetFocus();
    PumpEvents(200);
    EXPECT_EQ(m_view->GetPage()->GetActiveObject(), nullptr);
    for (const auto& o : Doc().GetDrawObjects())
        EXPECT_EQ(o->IsSelected(),
                  std::find(selected.begin(), selected.end(), o.get()) != selected.end());
}

// A new, unsaved document is "Untitled": its generated report has the title box and the
// Customize Report dialog shows the title.
TEST_F(ReportViewTest, NewDocumentReportHasTheUntitledTitle) {
    ASSERT_TRUE(m_frame->SendCommandToFrame(ID_FILE_NEW));
    CPreferences& prefs = m_app->m_prefs;
    prefs.SetPrefValue(PREF_REPORT_OPTIONS, prefs.GetPrefValue(PREF_REPORT_OPTIONS) | REPORT_OPT_TITLE);
    Generate();
    bool titled = false;
    for (const auto& o : Doc().GetDrawObjects())
        if (auto* t = dynamic_cast<CDrawText*>(o.get()))
            titled = titled || t->GetText() == "UNTITLED\n";
    EXPECT_TRUE(titled);
    std::string shown;
    auto guard = AnswerNextDialog<CCustomizeReport>(
        [&shown](CCustomizeReport& d) { shown = d.GetDlgItemText(IDC_REPORT_TITLE); });
    m_view->OnPaneCommand(ID_CUSTOMIZE_REPORT);
    EXPECT_EQ(shown, "Untitled");
}

// Desktop*: the real pointer and keyboard, or a display of its own.
using DesktopReportView = ReportViewTest;

// At rest the program uses next to no processor time: with a text box active and after a
// calculation, nothing keeps waking the idle processing (no clipboard query per update pass).
// On a display of its own: other programs' windows coming and going would wake it.
TEST_F(DesktopReportView, RestsWithATextBoxActiveAfterACalculation) {
    m_frame->Show();
    Generate();
    ASSERT_TRUE(m_frame->SendCommandToFrame(ID_INSERT_TEXTBOX));
    auto* box = dynamic_cast<CDrawText*>(m_view->GetPage()->GetActiveObject());
    ASSERT_NE(box, nullptr);
    // Another program holds text on the clipboard.
    CForeignClipboardOwner owner;
    ASSERT_TRUE(owner.Holds());
    RunMainLoopFor(500);  // the first update passes and their answers
    const int requests = CClipboardWatch::RequestCount();
    const int answered = owner.Answered();
    const double before = ProcessCpuSeconds();
    RunMainLoopFor(3000);
    const double used = ProcessCpuSeconds() - before;
    // About 0.01 s here; asking the clipboard on every update pass took about 0.06 s even with
    // an owner that answers at once.
    EXPECT_LT(used, 0.04) << "seconds of processor time in 3 s at rest";
    EXPECT_TRUE(m_frame->QueryCommandState(ID_EDIT_PASTE).enabled);
    EXPECT_EQ(CClipboardWatch::RequestCount(), requests);
    EXPECT_EQ(owner.Answered(), answered) << "clipboard questions at rest";
    EXPECT_EQ(m_view->GetPage()->GetActiveObject(), box);
}

// Typing after a click on empty paper goes into no text box.
TEST_F(DesktopReportView, TypingAfterAClickOnEmptyPaperChangesNoTextBox) {
    m_frame->SetSize(20, 20, 1500, 1000);
    m_frame->Show();
    Generate();
    auto* box = static_cast<CDrawText*>(FirstOf(&CDraw_Objct::IsTextBox));
    auto* edit = dynamic_cast<CTextBoxEditWnd*>(box->GetEditor());
    ASSERT_NE(edit, nullptr);
    wxUIActionSimulator sim;
    const wxRect r = edit->GetControl()->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    PumpEvents(100);
    sim.MouseClick();
    PumpEvents(200);
    ASSERT_EQ(m_view->GetPage()->GetActiveObject(), box);
    sim.Text("A");
    PumpEvents(200);
    EXPECT_NE(box->GetText().find('A'), std::string::npos);
    // Empty paper near the bottom of the view.
    const wxRect v = m_view->GetScreenRect();
    sim.MouseMove(v.x + 40, v.y + v.height - 40);
    PumpEvents(100);
    sim.MouseClick();
    PumpEvents(200);
    EXPECT_EQ(m_view->GetPage()->GetActiveObject(), nullptr);
    sim.Text("QQ");
    PumpEvents(300);
    for (const auto& o : Doc().GetDrawObjects()) {
        if (o->IsTextBox()) {
            EXPECT_EQ(static_cast<CDrawText*>(o.get())->GetText().find("QQ"), std::string::npos);
        }
    }
}
