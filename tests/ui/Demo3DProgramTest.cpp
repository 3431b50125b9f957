// The 3D demo in the running program: the figure window's Demo/Save and Demo/Load write and
// read the main frame's demo frames through the file dialog, and Play 3D Demo plays them on
// the figure windows until an Escape key arrives through the event queue.
#include "core/settings/DemoFrames.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "figures/data/Figure3D.h"
#include "figures/window/Figure3DWnd.h"
#include "figures/data/FigureData3D.h"
#include "figures/window/FigureWnd.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "platform/services/Text1252.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "platform/widgets/CommandIds.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <wx/statusbr.h>

namespace {

class Demo3DProgramTest : public testing::Test {
protected:
    void SetUp() override {
        m_settings = FreshSettingsPath("demo3d-");
        m_oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        PumpEvents(100);
    }
    void TearDown() override {
        CMainFrame::SetDemoFilePromptHook({});
        CloseProgram(m_app);
        SetMessageBoxHook(m_oldBox);
    }

    // A calculated surface: Pop(3) over time and the S-scanned detuning.
    CFigure3D* Calculate3D() {
        CQRTDoc& doc = *m_app->GetDocument();
        doc.m_wAxes = AXIS_TIME | AXIS_S;
        doc.m_AxisPoints = {21, 11, 1, 1};
        doc.m_TimeWindow = {0.0, 3.0, 0.0};
        CInterval& first = doc.m_Intervals[0];
        int transition = 0;
        double amplitude = 0, phase = 0, detuning = 0;
        first.GetGroup(0, 1, transition, amplitude, phase, detuning);
        first.SetGroup(0, 1, transition, amplitude, phase, -3.0);
        first.SetGroup(0, 0, transition, amplitude, phase, 3.0);
        first.SetVarType(0, 2, SCAN_S);
        doc.m_strOutputFunctions = "Pop(3)";
        if (!doc.ValidateCalculation())
            return nullptr;
        doc.Calculate();
        PumpEvents(100);
        return doc.GetFigureCount() == 1 ? dynamic_cast<CFigure3D*>(doc.GetFigure(0)) : nullptr;
    }

    std::string m_settings;
    std::unique_ptr<CQRTApp> m_app;
    CMainFrame* m_frame = nullptr;

private:
    CMessageBoxHook m_oldBox;
};

TEST_F(Demo3DProgramTest, DemoFilesSaveAndLoadThroughTheFigureMenu) {
    CFigure3D* figure = Calculate3D();
    ASSERT_NE(figure, nullptr);
    auto* wnd = dynamic_cast<CFigure3DWnd*>(GetFigureWnd(*figure));
    ASSERT_NE(wnd, nullptr);
    CDemoFrames& frames = m_frame->GetDemoFrames();
    // The figures use the main frame's frames.
    EXPECT_EQ(GetFigureDemoFrames(), &frames);
    const auto saved = frames.Words();
    const std::string path = TestOutputPath("demo3d-frames.dem");
    std::filesystem::remove(path);
    std::vector<bool> asked;
    CMainFrame::SetDemoFilePromptHook([&](bool open) {
        asked.push_back(open);
        return path;
    });
    EXPECT_TRUE(wnd->ProcessFigureCommand(FIGCMD_DEMO_SAVE));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 200u);
    // Changed frames come back from the file.
    frames.Words().fill(0);
    EXPECT_TRUE(wnd->ProcessFigureCommand(FIGCMD_DEMO_LOAD));
    EXPECT_EQ(frames.Words(), saved);
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    // A 100-byte file replaces frames 1..5 and keeps frames 6..10.
    {
        std::ofstream half(path, std::ios::binary | std::ios::trunc);
        const std::vector<char> zeros(100, 0);
        half.write(zeros.data(), 100);
    }
    EXPECT_TRUE(wnd->ProcessFigureCommand(FIGCMD_DEMO_LOAD));
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(frames.Words()[i], 0u) << i;
    for (int i = 25; i < 50; ++i)
        EXPECT_EQ(frames.Words()[i], saved[i]) << i;
    // A file that cannot be read changes nothing and says nothing; a cancelled dialog neither.
    const auto before = frames.Words();
    CMainFrame::SetDemoFilePromptHook([](bool) { return std::string("/nonexistent/x.dem"); });
    m_frame->LoadDemo();
    m_frame->SaveDemo();
    CMainFrame::SetDemoFilePromptHook([](bool) { return std::string(); });
    m_frame->LoadDemo();
    EXPECT_EQ(frames.Words(), before);
}

TEST_F(Demo3DProgramTest, PlayRunsUntilEscapeArrivesInTheQueue) {
    CFigure3D* figure = Calculate3D();
    ASSERT_NE(figure, nullptr);
    CFigureData3D* data = figure->GetData3D();
    const DWORD w0 = data->GetStyleWord(0);
    const int a = data->m_nAngleA;
    m_frame->GetDemoFrames().LoadFactoryFrames();
    // Each frame shown and the view restored are paints of the window.
    auto* wnd = GetFigureWnd(*figure);
    ASSERT_NE(wnd, nullptr);
    int paints = 0;
    wnd->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    // Escape waits in the queue: the first look at it during the wait ends the demo, after the
    // first frame was shown.
    auto* key = new wxKeyEvent(wxEVT_KEY_DOWN);
    key->m_keyCode = WXK_ESCAPE;
    key->SetEventObject(m_frame);
    wxQueueEvent(m_frame, key);
    EXPECT_TRUE(m_frame->SendCommandToFrame(ID_PLAY_3D_DEMO));
    EXPECT_GE(paints, 2);
    // The figure is back to its own view and the idle prompt shows.
    EXPECT_EQ(data->GetStyleWord(0), w0);
    EXPECT_EQ(data->m_nAngleA, a);
    EXPECT_EQ(ToCp1252(m_frame->GetStatusBar()->GetStatusText(0)), "For Help, press F1");
    EXPECT_EQ(m_frame->GetWaitCursorCount(), 0);
}

} // namespace
