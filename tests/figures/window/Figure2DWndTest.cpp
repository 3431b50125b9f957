// The native window of a calculated 2D figure: it opens and paints, a click selects the
// nearest point and opens the data table, the table shows the values as the results file
// writes them, the menu greys by calculation state, Write writes the file, Delete removes the
// figure. Screenshots go to test-output/figure-window*.png.
#include "core/document/CalcHost.h"
#include "core/document/QRTDoc.h"
#include "figures/window/FigDataListWnd.h"
#include "figures/data/Figure2D.h"
#include "figures/window/Figure2DWnd.h"
#include "figures/data/FigureData2D.h"
#include "figures/window/FigureWnd.h"
#include "figures/window/ResultsFileDlg.h"
#include "figures/data/TextExport.h"
#include "platform/services/HelpService.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "platform/drawing/WxDC.h"
#include "tests/platform/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include <wx/dcclient.h>
#include <wx/menu.h>

namespace {

class CTestHost : public IFigureWindowHost {
public:
    CQRTDoc* doc = nullptr;
    std::vector<unsigned> commands;
    int saved = 0;
    CQRTDoc* GetActiveDoc() override { return doc; }
    bool OnFigureCommand(CFigure&, unsigned id) override {
        commands.push_back(id);
        return true;
    }
    int DefaultFigureOffset(int) override { return 30; }
    void SaveFigureSettings(int, CPoint, CSize, const std::vector<COLORREF>&) override { ++saved; }
};

struct Figure2DWndFixture : testing::Test {
    void SetUp() override {
        InstallFigureWindowFactory(&host);
        doc = std::make_unique<CQRTDoc>(&CNullCalcHost::Shared());
        host.doc = doc.get();
        ASSERT_TRUE(doc->OnNewDocument());
        ASSERT_TRUE(doc->ValidateCalculation());
        doc->Calculate();
        ASSERT_EQ(doc->GetFigureCount(), 1);
        figure = dynamic_cast<CFigure2D*>(doc->GetFigure(0));
        ASSERT_NE(figure, nullptr);
        wnd = dynamic_cast<CFigure2DWnd*>(GetFigureWnd(*figure));
        ASSERT_NE(wnd, nullptr);
        figure->Show(true);
        PumpEvents(150);
    }
    void TearDown() override {
        doc.reset();
        PumpEvents(20);
        SetFigureWindowFactory(nullptr);
        SetFigureWindowHost(nullptr);
    }
    // The client pixel of point i's argument at mid-height of the plot.
    wxPoint PixelOfPoint(double i) const {
        const CFigureData2D* d = figure->GetData2D();
        const double arg = d->GetParam(AXP_START | AXP_ARG1) + i * d->GetParam(AXP_STEP | AXP_ARG1);
        const double lo = d->GetParam(AXP_VIEW_MIN | AXP_ARG1);
        const double hi = d->GetParam(AXP_VIEW_MAX | AXP_ARG1);
        const CRect& p = figure->m_rcPlot;
        const int x = static_cast<int>(std::lround(p.left + (arg - lo) / (hi - lo) * (p.right - p.left)));
        const int y = (p.top + p.bottom) / 2;
        wxClientDC dc(wnd);
        CWxDC cdc(dc, CWxDeviceInfo::ForWindow(wnd));
        cdc.SetMapMode(MM_HIENGLISH);
        const CPoint d2 = cdc.LPtoDP(CPoint{x, y});
        return wxPoint(d2.x, d2.y);
    }

    CTestHost host;
    std::unique_ptr<CQRTDoc> doc;
    CFigure2D* figure = nullptr;
    CFigure2DWnd* wnd = nullptr;
};

TEST_F(Figure2DWndFixture, OpensForACalculatedFigureAndPaints) {
    EXPECT_TRUE(wnd->IsShown());
    EXPECT_TRUE(figure->IsVisible());
    // The window took the factory colours and its cascade place; the paint found a plot.
    EXPECT_EQ(figure->GetColor(FIGCOL_BACKGROUND), 0x404040u);
    EXPECT_EQ(wnd->GetPosition(), wxPoint(30, 30));
    EXPECT_GT(figure->m_rcPlot.right - figure->m_rcPlot.left, 1000);  // over 1 inch wide
    EXPECT_GT(figure->m_rcPlot.top - figure->m_rcPlot.bottom, 1000);
    // The title is the output function's label.
    std::string label;
    figure->GetData()->GetLabel(0, label);
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(std::string(wnd->GetTitle().utf8_str()), label);
    // The same paint into a picture: background dark grey, the plot black inside.
    CWxMemoryDC dc(400, 350);
    wnd->PaintFigure(dc, CSize{400, 350});
    EXPECT_EQ(dc.GetPixelRGB(2, 2), RGB(0x40, 0x40, 0x40));
    EXPECT_TRUE(dc.SaveToPng(TestOutputPath("figure-window-paint.png")));
    EXPECT_TRUE(SaveWindowScreenshot(wnd, TestOutputPath("figure-window.png")));
}

TEST_F(Figure2DWndFixture, ClickSelectsTheNearestPointAndOpensTheTable) {
    ASSERT_EQ(wnd->GetDataList(), nullptr);
    wnd->ClickAt(PixelOfPoint(40.2));
    PumpEvents(50);
    ASSERT_NE(wnd->GetDataList(), nullptr);
    EXPECT_EQ(figure->m_nSelPoint, 40);
    EXPECT_EQ(figure->GetData2D()->GetSelectedPoint(), 40);
    EXPECT_EQ(wnd->GetDataList()->GetSelectedRow(), 40);
    // The plot made room for the table above it.
    const wxRect table = wnd->GetDataList()->GetRect();
    EXPECT_EQ(table.GetBottom() + 1, wnd->GetClientSize().y);
    // The next click moves the selection; a row chosen in the table moves it too.
    wnd->ClickAt(PixelOfPoint(69.7));
    EXPECT_EQ(figure->m_nSelPoint, 70);
    EXPECT_EQ(wnd->GetDataList()->GetSelectedRow(), 70);
    wnd->OnDataListItemChanged(12);
    EXPECT_EQ(figure->m_nSelPoint, 12);
    // A click outside the plot changes nothing.
    wnd->ClickAt(wxPoint(1, 1));
    EXPECT_EQ(figure->m_nSelPoint, 12);
    PumpEvents(50);
    EXPECT_TRUE(SaveWindowScreenshot(wnd, TestOutputPath("figure-window-selection.png")));
}

TEST_F(Figure2DWndFixture, TableShowsTheValuesAsTheFileWritesThem) {
    EXPECT_TRUE(wnd->ProcessFigureCommand(FIGCMD_DATA));
    CFigDataList* table = wnd->GetDataList();
    ASSERT_NE(table, nullptr);
    const CFigureData2D* d = figure->GetData2D();
    ASSERT_EQ(table->GetRowCount(), d->GetPointCount());
    ASSERT_EQ(table->GetColumnCount(), 5);
    std::string arg;
    d->GetLabel(1, arg);
    EXPECT_EQ(table->GetColumnTitle(0), arg.substr(0, 14));
    EXPECT_EQ(table->GetColumnTitle(1), "Amplitude");
    EXPECT_EQ(table->GetColumnTitle(2), "Phase [deg]");
    EXPECT_EQ(table->GetColumnTitle(4), "Imaginary Part");
    for (int i : {0, 10, 100}) {
        std::string row;
        FormatDataRow2D(d, i, EXPORT_ARGUMENT, row);
        EXPECT_EQ(table->CellText(i, 0), row);
        EXPECT_EQ(table->CellText(i, 1), FormatExportValue(std::hypot(d->m_Re[i], d->m_Im[i])));
        EXPECT_EQ(table->CellText(i, 3), FormatExportValue(d->m_Re[i]));
    }
    // The component cells follow the data at once; the argument column waits for a refill.
    figure->GetData2D()->m_Re[10] = 0.25;
    figure->GetData2D()->m_Im[10] = 0.0;
    EXPECT_EQ(table->CellText(10, 1), " 2.500000e-001");
    // A refill with fewer points after the document cleared the filled flag.
    figure->PrepareData(true, 3, 1);
    figure->SetDataListSuspended(false);
    figure->RefreshDataList(true);
    EXPECT_EQ(table->GetRowCount(), 3);
    // Data again removes the table and the selection.
    EXPECT_TRUE(wnd->ProcessFigureCommand(FIGCMD_DATA));
    EXPECT_EQ(wnd->GetDataList(), nullptr);
    EXPECT_EQ(figure->m_nSelPoint, -1);
}

TEST_F(Figure2DWndFixture, ScreenshotWithTheTable) {
    wnd->ClickAt(PixelOfPoint(25));
    PumpEvents(150);
    EXPECT_TRUE(SaveWindowScreenshot(wnd, TestOutputPath("figure-window-table.png")));
}

TEST_F(Figure2DWndFixture, ResizingKeepsTheTableAtItsDistanceFromTheBottom) {
    wnd->ProcessFigureCommand(FIGCMD_DATA);
    CFigDataList* table = wnd->GetDataList();
    ASSERT_NE(table, nullptr);
    // Lift the table by 20 pixels, then grow the window.
    wxRect r = table->GetRect();
    table->SetSize(r.x, r.y - 20, r.width, r.height);
    wnd->LayoutDataList(false);
    EXPECT_EQ(figure->m_nListOffset, 20);
    wnd->SetClientSize(500, 450);
    PumpEvents(50);
    r = table->GetRect();
    EXPECT_EQ(wnd->GetClientSize().y - (r.y + r.height), 20);
    // Shrinking far keeps at least 60 x 40.
    wnd->SetClientSize(50, 30);
    PumpEvents(50);
    r = table->GetRect();
    EXPECT_GE(r.width, std::min(60, wnd->GetClientSize().x));
    EXPECT_GE(r.height, std::min(40, wnd->GetClientSize().y));
}

TEST_F(Figure2DWndFixture, MenuGreysByCalculationState) {
    struct Case {
        int state;
        bool writeGreyed, deleteGreyed;
    } cases[] = {{20, false, false}, {19, true, true}, {21, false, true}, {22, false, false}};
    for (const Case& c : cases) {
        doc->SetCalcStateValue(c.state);
        std::unique_ptr<wxMenu> menu = wnd->BuildContextMenu();
        EXPECT_EQ(!menu->IsEnabled(FigureMenuId(FIGCMD_WRITE)), c.writeGreyed) << c.state;
        EXPECT_EQ(!menu->IsEnabled(FigureMenuId(FIGCMD_DELETE)), c.deleteGreyed) << c.state;
        EXPECT_TRUE(menu->IsEnabled(FigureMenuId(FIGCMD_EDIT_2D)));
        EXPECT_TRUE(menu->IsEnabled(FigureMenuId(FIGCMD_DATA)));
        EXPECT_FALSE(menu->IsChecked(FigureMenuId(FIGCMD_DATA)));
    }
    doc->SetCalcStateValue(20);
    wnd->ProcessFigureCommand(FIGCMD_DATA);
    EXPECT_TRUE(wnd->BuildContextMenu()->IsChecked(FigureMenuId(FIGCMD_DATA)));
    // Colors, Report and Font go to the program.
    for (unsigned id : {FIGCMD_COLORS, FIGCMD_REPORT, FIGCMD_FONT})
        EXPECT_TRUE(wnd->ProcessFigureCommand(id));
    EXPECT_EQ(host.commands, (std::vector<unsigned>{FIGCMD_COLORS, FIGCMD_REPORT, FIGCMD_FONT}));
}

TEST_F(Figure2DWndFixture, WriteAsksForTheFileAndWritesTheData) {
    const std::string path = TestOutputPath("figure-window-results.txt");
    std::remove(path.c_str());
    int asked = 0;
    CResultsFilePromptHook old = SetResultsFilePromptHook([&] {
        ++asked;
        return path;
    });
    EXPECT_TRUE(wnd->ProcessFigureCommand(FIGCMD_WRITE));
    EXPECT_EQ(asked, 1);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), DataFileText2D(figure->GetData()));
    EXPECT_NE(text.str().find("\r\n"), std::string::npos);
    // Cancel writes nothing; a file that cannot be made is reported.
    SetResultsFilePromptHook([] { return std::string(); });
    std::remove(path.c_str());
    wnd->ProcessFigureCommand(FIGCMD_WRITE);
    EXPECT_FALSE(std::ifstream(path).good());
    std::vector<std::string> messages;
    CMessageBoxHook oldBox = SetMessageBoxHook([&](const std::string& t, unsigned) {
        messages.push_back(t);
        return IDOK;
    });
    SetResultsFilePromptHook([] { return TestOutputPath("no-such-folder/x/results.txt"); });
    wnd->ProcessFigureCommand(FIGCMD_WRITE);
    EXPECT_EQ(messages.size(), 1u);
    // Write is greyed while calculating.
    doc->SetCalcStateValue(19);
    messages.clear();
    wnd->ProcessFigureCommand(FIGCMD_WRITE);
    EXPECT_TRUE(messages.empty());
    SetMessageBoxHook(oldBox);
    SetResultsFilePromptHook(old);
}

TEST_F(Figure2DWndFixture, CloseBoxHidesAndDeleteRemovesTheFigure) {
    wnd->Close();
    PumpEvents(20);
    EXPECT_FALSE(figure->IsVisible());
    EXPECT_EQ(doc->GetFigureCount(), 1);
    figure->Show(true);
    EXPECT_TRUE(figure->IsVisible());
    // Delete is greyed (and refused) while suspended.
    doc->SetCalcStateValue(21);
    wnd->ProcessFigureCommand(FIGCMD_DELETE);
    EXPECT_EQ(doc->GetFigureCount(), 1);
    doc->SetCalcStateValue(20);
    const int saved = host.saved;
    wnd->ProcessFigureCommand(FIGCMD_DELETE);
    EXPECT_EQ(doc->GetFigureCount(), 0);
    EXPECT_EQ(host.saved, saved + 1);  // placement and colours stored as the window went
    PumpEvents(20);
}

TEST_F(Figure2DWndFixture, HelpOpensTheFigureTopic) {
    unsigned topic = 0;
    CHelpService::CRecorder old = CHelpService::SetRecorder([&](unsigned t) { topic = t; });
    wxHelpEvent e(wxEVT_HELP, wnd->GetId());
    e.SetEventObject(wnd);
    wnd->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(topic, 0x200A7u);
    CHelpService::SetRecorder(old);
}

} // namespace

namespace {

TEST_F(Figure2DWndFixture, TableEdgeCases) {
    // A long argument label is cut to 14 characters in the title until the document renames
    // the column with the full label.
    figure->GetData()->SetLabel(1, "Detuning of field 1, MHz");
    wnd->ProcessFigureCommand(FIGCMD_DATA);
    CFigDataList* table = wnd->GetDataList();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColumnTitle(0), "Detuning of fi");
    figure->SetAxes("Detuning of field 1, MHz", "", 0.0, 1.0, 0.0, 1.0);
    EXPECT_EQ(table->GetColumnTitle(0), "Detuning of field 1, MHz");
    // Start 0 and step 1: whole-number arguments.
    figure->SetDataListSuspended(false);
    figure->RefreshDataList(false);
    EXPECT_EQ(table->CellText(2, 0), "2");
    // Point 10 of a 5-point table selects the last row.
    figure->PrepareData(true, 5, 1);
    table->m_bFilled = false;
    table->Refresh(10, false);
    EXPECT_EQ(table->GetRowCount(), 5);
    EXPECT_EQ(table->GetSelectedRow(), 4);
    // A refill without points leaves the table empty, with no columns.
    figure->PrepareData(true, 0, 1);
    table->m_bFilled = false;
    table->Refresh(-1, true);
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(table->GetColumnCount(), 0);
}

} // namespace

namespace {

TEST_F(Figure2DWndFixture, MenuEventsReachTheCommands) {
    // A menu event carries the shifted id; the window turns it back into the command.
    wxCommandEvent e(wxEVT_MENU, FigureMenuId(FIGCMD_DATA));
    e.SetEventObject(wnd);
    wnd->GetEventHandler()->ProcessEvent(e);
    EXPECT_NE(wnd->GetDataList(), nullptr);
    wxCommandEvent colours(wxEVT_MENU, FigureMenuId(FIGCMD_COLORS));
    colours.SetEventObject(wnd);
    wnd->GetEventHandler()->ProcessEvent(colours);
    EXPECT_EQ(host.commands, std::vector<unsigned>{FIGCMD_COLORS});
    EXPECT_EQ(FigureCommandFromMenuId(FigureMenuId(FIGCMD_FONT)), FIGCMD_FONT);
    EXPECT_LT(FigureMenuId(FIGCMD_FONT), 0x7FFF);
}

} // namespace
