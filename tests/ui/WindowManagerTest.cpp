// The program's windows under a real window manager, read back from the X server: figures stay
// above the main window, dialogs and figures come back where and as large as they were, the
// layout survives a restart and shows the whole set-up pane. Screenshots of each step go to
// the test output folder.
#include "core/document/QRTDoc.h"
#include "core/settings/Preferences.h"
#include "figures/data/Figure.h"
#include "figures/window/FigureWnd.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "platform/widgets/CommandIds.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "tests/ui/WindowManagerUtil.h"
#include "ui/CustomLinesDlg.h"
#include "ui/MainFrame.h"
#include "ui/Manager.h"
#include "ui/QRTApp.h"
#include "ui/Splitter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <wx/timer.h>

namespace {

// Runs events until the condition holds (at most timeoutMs); whether it came to hold.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        PumpEvents(20);
    }
    return true;
}

// A click of the real pointer at a screen point.
void ClickAt(wxPoint p) {
    const std::string cmd =
        "xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

wxPoint CentreOnScreen(wxWindow* w) {
    return w->GetScreenPosition() + wxPoint(w->GetSize().x / 2, w->GetSize().y / 2);
}

class DesktopWindowManager : public testing::Test {
protected:
    void SetUp() override {
        if (!WindowManagerRunning())
            GTEST_SKIP() << "needs a window manager on the display (scripts/with-wm.sh)";
        m_settings = FreshSettingsPath("wm-");
        m_oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
    }

    void TearDown() override {
        Stop();
        SetMessageBoxHook(m_oldBox);
    }

    // Starts the program on the test's settings (no start screen) and waits until the manager
    // has framed the main window.
    void Start(const std::vector<std::string>& args = {"-test"}) {
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance(args));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        ASSERT_TRUE(PumpUntil([this] { return StackIndex(XidOf(m_frame)) >= 0; }, 5000));
        PumpEvents(400);
    }

    // Closes the window (storing layout and placement) and ends the program, writing the
    // settings file.
    void Stop() {
        if (!m_app)
            return;
        if (m_app->GetMainFrame()) {
            m_app->GetDocument()->SetModifiedFlag(false);
            m_app->GetMainFrame()->Close(true);
        }
        wxTheApp->ProcessIdle();
        m_app->ExitInstance();
        m_app.reset();
        m_frame = nullptr;
        PumpEvents(100);
    }

    CQRTDoc& Doc() { return *m_app->GetDocument(); }
    wxWindow* ReportWindow() { return m_frame->GetSplitter(0)->GetWindow2(); }

    std::vector<CFigureWnd*> FigureWindows() {
        std::vector<CFigureWnd*> out;
        for (CFigure* f : Doc().GetFigureArray())
            if (CFigureWnd* w = f ? GetFigureWnd(*f) : nullptr)
                out.push_back(w);
        return out;
    }

    // Every shown figure window lies above the main window in the manager's stacking order.
    void ExpectFiguresAboveTheMainWindow(const char* when) {
        const int main = StackIndex(XidOf(m_frame));
        ASSERT_GE(main, 0);
        for (CFigureWnd* w : FigureWindows()) {
            if (w->IsShown()) {
                EXPECT_GT(StackIndex(XidOf(w)), main)
                    << when << ": figure \"" << w->GetTitle() << "\" lies below the main window";
            }
        }
    }

    void Calculate() {
        ASSERT_TRUE(m_frame->SendCommandToFrame(ID_CALCULATE));
        ASSERT_EQ(Doc().GetCalcState(), CALC_COMPLETE);
        ASSERT_TRUE(PumpUntil(
            [this] {
                for (CFigureWnd* w : FigureWindows())
                    if (StackIndex(XidOf(w)) < 0)
                        return false;
                return !FigureWindows().empty();
            },
            5000));
        PumpEvents(300);
    }

    std::filesystem::path m_settings;
    std::unique_ptr<CQRTApp> m_app;
    CMainFrame* m_frame = nullptr;
    CMessageBoxHook m_oldBox;
};

} // namespace

// A click on the main window (its report pane, its Calculate button) leaves every figure in
// front of it, and a calculation brings its figures to the front; Switch Figures shows them in
// front again.
TEST_F(DesktopWindowManager, FiguresStayAboveTheMainWindow) {
    Start();
    SaveScreenShot(TestOutputPath("wm-start-up.png"));
    m_app->OpenSampleDocument(0);
    PumpEvents(200);
    Calculate();
    ASSERT_FALSE(FigureWindows().empty());
    ExpectFiguresAboveTheMainWindow("after the calculation");

    ClickAt(CentreOnScreen(ReportWindow()));
    PumpEvents(400);
    ExpectFiguresAboveTheMainWindow("after a click on the report");

    // Calculate again with the real button: the press stacks the main window up first.
    wxWindow* button = m_frame->GetManagerView()->GetDlgItem(ID_CALCULATE);
    ASSERT_NE(button, nullptr);
    ClickAt(CentreOnScreen(button));
    ASSERT_TRUE(PumpUntil([this] { return Doc().GetCalcState() == CALC_COMPLETE; }, 30000));
    PumpEvents(400);
    ExpectFiguresAboveTheMainWindow("after Calculate");
    SaveScreenShot(TestOutputPath("wm-sample-calculated.png"));

    m_frame->SendCommandToFrame(ID_SWITCH_FIGURES);
    PumpEvents(300);
    for (CFigureWnd* w : FigureWindows())
        EXPECT_FALSE(w->IsShown());
    ClickAt(CentreOnScreen(ReportWindow()));
    PumpEvents(200);
    m_frame->SendCommandToFrame(ID_SWITCH_FIGURES);
    PumpEvents(400);
    ExpectFiguresAboveTheMainWindow("after Switch Figures");
    SaveScreenShot(TestOutputPath("wm-switch-figures.png"));
}

// The program started with a document on the command line: the document's figures open above
// the main window.
TEST_F(DesktopWindowManager, FiguresOfTheCommandLineDocumentOpenAboveTheMainWindow) {
    Start();
    m_app->OpenSampleDocument(0);
    PumpEvents(200);
    Calculate();
    const std::string path = TestOutputPath("wm-command-line.zkn");
    ASSERT_TRUE(Doc().OnSaveDocument(path));
    Stop();

    const std::string settings = TestOutputPath("wm-command-line.ini");
    std::filesystem::remove(settings);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("ZELKON_SETTINGS_FILE", settings.c_str(), 1);
        const std::string program = std::string(ZELKON_BINARY_DIR) + "/zelkon";
        execl(program.c_str(), program.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    auto windows = [pid](const std::string& name) {
        std::vector<unsigned long> ids;
        std::istringstream in(CommandOutput("xdotool search --all --onlyvisible --pid " +
                                            std::to_string(pid) + " --name '" + name +
                                            "' 2>/dev/null"));
        std::string id;
        while (in >> id)
            ids.push_back(std::strtoul(id.c_str(), nullptr, 10));
        return ids;
    };
    unsigned long main = 0;
    std::vector<unsigned long> figures;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<unsigned long> mains = windows("Zelkonia");
        main = mains.empty() ? 0 : mains.front();
        figures.clear();
        for (unsigned long id : windows(""))
            if (id != main && StackIndex(id) >= 0)
                figures.push_back(id);
        if (main && StackIndex(main) >= 0 && !figures.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_NE(main, 0u) << "the main window did not appear";
    EXPECT_FALSE(figures.empty()) << "no figure window appeared";
    SaveScreenShot(TestOutputPath("wm-command-line.png"));
    for (unsigned long id : figures)
        EXPECT_GT(StackIndex(id), StackIndex(main)) << "a figure lies below the main window";
    int status = 0;
    TerminateChild(pid, status);
}

// A figure's own dialog (its Edit Figure dialog) stays above the figure and the main window
// while it is open, also when the user clicks on the main window meanwhile.
TEST_F(DesktopWindowManager, AFiguresDialogStaysAboveItsFigureAndTheMainWindow) {
    Start();
    m_app->OpenSampleDocument(0);
    PumpEvents(200);
    Calculate();
    ASSERT_FALSE(FigureWindows().empty());
    CFigureWnd* figure = FigureWindows().front();
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CDialog* dialog = nullptr;
        PumpUntil(
            [&] {
                for (wxWindow* w : wxTopLevelWindows)
                    if (auto* d = dynamic_cast<CDialog*>(w); d && d->IsModal())
                        dialog = d;
                return dialog && StackIndex(XidOf(dialog)) >= 0;
            },
            5000);
        if (!dialog)
            return;
        ClickAt(CentreOnScreen(ReportWindow()));
        PumpEvents(400);
        SaveScreenShot(TestOutputPath("wm-figure-dialog.png"));
        EXPECT_GT(StackIndex(XidOf(dialog)), StackIndex(XidOf(m_frame)));
        EXPECT_GT(StackIndex(XidOf(dialog)), StackIndex(XidOf(figure)));
        checked = true;
        dialog->EndDialog(IDCANCEL);
    });
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CDialog*>(w); d && d->IsModal())
                d->EndDialog(IDCANCEL);
    });
    guard.StartOnce(10000);
    ASSERT_TRUE(figure->ProcessFigureCommand(FIGCMD_EDIT_2D));
    EXPECT_TRUE(checked) << "the Edit Figure dialog did not come up";
}

// A dialog that stores its position comes back exactly there, opening after opening, and a
// figure window closed with its close box comes back with the same frame when the document is
// opened again.
TEST_F(DesktopWindowManager, DialogAndFigurePlacementsRoundTrip) {
    Start();
    // Where the user left it last time.
    m_app->m_prefs.SetPrefPosition(POS_CUSTOM_LINES_DLG, 321, 234);
    std::vector<wxRect> dialogFrames;
    for (int i = 0; i < 10; ++i) {
        CCustomLinesDlg dlg(m_frame);
        RunModal(dlg, [&](CDialog& d) {
            PumpUntil([&] { return StackIndex(XidOf(&d)) >= 0; }, 3000);
            PumpEvents(250);
            dialogFrames.push_back(ManagedFrameRect(XidOf(&d)));
            d.EndDialog(IDCANCEL);
        });
        const CPoint stored = m_app->m_prefs.GetPrefPosition(POS_CUSTOM_LINES_DLG);
        ASSERT_EQ(dialogFrames.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(wxPoint(stored.x, stored.y), dialogFrames.back().GetTopLeft())
            << "opening " << i + 1 << ": the stored place is not where the dialog was";
    }
    EXPECT_EQ(dialogFrames[0].GetTopLeft(), wxPoint(321, 234));
    for (std::size_t i = 1; i < dialogFrames.size(); ++i)
        EXPECT_EQ(dialogFrames[i], dialogFrames[0]) << "opening " << i + 1;

    Calculate();
    const std::string path = TestOutputPath("wm-reopened-figures.zkn");
    ASSERT_TRUE(Doc().OnSaveDocument(path));
    std::vector<wxRect> figureFrames;
    for (int i = 0; i < 10; ++i) {
        std::vector<CFigureWnd*> windows = FigureWindows();
        ASSERT_FALSE(windows.empty());
        figureFrames.push_back(ManagedFrameRect(XidOf(windows.front())));
        // The close box hides it; opening the file again replaces it by a new window.
        windows.front()->Close();
        PumpEvents(200);
        ASSERT_TRUE(m_app->OpenDocumentFile(path));
        ASSERT_TRUE(PumpUntil(
            [this] {
                std::vector<CFigureWnd*> now = FigureWindows();
                return !now.empty() && StackIndex(XidOf(now.front())) >= 0;
            },
            5000));
        PumpEvents(300);
    }
    figureFrames.push_back(ManagedFrameRect(XidOf(FigureWindows().front())));
    // Where the factory placement puts the first figure, frame included.
    EXPECT_EQ(figureFrames[0].GetSize(), wxSize(400, 350));
    for (std::size_t i = 1; i < figureFrames.size(); ++i)
        EXPECT_EQ(figureFrames[i], figureFrames[0]) << "reopening " << i;
}

// The factory layout shows every control of the set-up pane inside the main window; after a
// restart the window and the left column come back as they were; after the window was made
// small and large again the panes have their sizes back.
TEST_F(DesktopWindowManager, LayoutSurvivesARestartAndAResize) {
    Start();
    const wxRect frame = ManagedFrameRect(XidOf(m_frame));
    EXPECT_EQ(m_frame->GetSplitter(0)->GetFirstPaneSize(), 645);
    CManager* manager = m_frame->GetManagerView();
    const wxRect client(m_frame->GetClientAreaOrigin() + m_frame->GetScreenPosition(),
                        m_frame->GetClientSize());
    const wxRect pane(manager->GetScreenPosition(), manager->GetClientSize());
    for (wxWindow* child : manager->GetChildren()) {
        if (!child->IsShown())
            continue;
        const wxRect r(child->GetScreenPosition(), child->GetSize());
        EXPECT_TRUE(pane.Contains(r) && client.Contains(r))
            << "control " << child->GetId() << " \"" << child->GetLabel() << "\" at " << r.x << ","
            << r.y << " " << r.width << "x" << r.height << " is cut off";
    }
    wxWindow* calculate = manager->GetDlgItem(ID_CALCULATE);
    ASSERT_NE(calculate, nullptr);
    EXPECT_TRUE(pane.Contains(wxRect(calculate->GetScreenPosition(), calculate->GetSize())));

    Stop();
    Start();
    EXPECT_EQ(m_app->m_prefs.GetPrefValue(PREF_LAYOUT_LEFT_WIDTH), 645u);
    EXPECT_EQ(m_frame->GetSplitter(0)->GetFirstPaneSize(), 645);
    EXPECT_EQ(ManagedFrameRect(XidOf(m_frame)), frame) << "the main window moved or changed";
    SaveScreenShot(TestOutputPath("wm-restart.png"));

    m_frame->SetSize(500, 300);
    PumpEvents(500);
    SaveScreenShot(TestOutputPath("wm-resized-small.png"));
    m_frame->SetSize(1100, 800);
    PumpEvents(500);
    SaveScreenShot(TestOutputPath("wm-resized-large.png"));
    EXPECT_EQ(m_frame->GetSplitter(0)->GetFirstPaneSize(), 645);
    EXPECT_EQ(m_frame->GetSplitter(1)->GetFirstPaneSize(), 199);
    EXPECT_EQ(m_frame->GetSplitter(2)->GetFirstPaneSize(), 238);
    EXPECT_EQ(m_frame->GetSplitter(3)->GetFirstPaneSize(), 150);
}
