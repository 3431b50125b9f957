// The start screen with its two thumbnails made by class id from a test registration: the
// timetable drives the controls, a click on a thumbnail opens its sample, and without the
// control the screen still works.
#include "control/OrvistoIds.h"
#include "core/component/ComponentRegistry.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "platform/component/ControlSite.h"
#include "platform/services/HelpService.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "res/StringTable.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/ClickBitmapButton.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"
#include "ui/WelcomeDlg.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <vector>

namespace {

const std::string kModulePath = std::string(ZELKON_BINARY_DIR) + "/" + kOrvistoModuleFile;

class WelcomeDlgTest : public testing::Test {
protected:
    void SetUp() override {
        m_settings = FreshSettingsPath("welcome-");
        m_oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
        m_oldRecorder = CHelpService::SetRecorder([this](unsigned t) { m_topics.push_back(t); });
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        PumpEvents(50);
    }
    void TearDown() override {
        m_dlg.reset();
        CloseProgram(m_app);
        SetMessageBoxHook(m_oldBox);
        CHelpService::SetRecorder(m_oldRecorder);
    }

    // Registers the control class for the program's store, with the module at path.
    void Register(const std::string& path = kModulePath) {
        CComponentRegistry reg(m_app->GetSettingsStore());
        CComponentRegistry::ClassEntry e;
        e.clsid = CLSID_Orvisto;
        e.progId = kOrvistoCtrlProgId;
        e.modulePath = path;
        e.control = true;
        reg.RegisterClass(e);
    }

    CWelcomeDlg& Open() {
        m_dlg = std::make_unique<CWelcomeDlg>(nullptr);
        EXPECT_TRUE(m_dlg->Create());
        m_dlg->Show();
        return *m_dlg;
    }

    static long FigId(COrvisto& figure) {
        CVariant v;
        if (!figure.GetSite() || ComFailed(figure.GetSite()->GetProperty(DISPID_ORVISTO_FIGID, &v)))
            return -100;
        return v.value;
    }

    // The strips' top line (teal) runs along the band at the bottom, 25 pixels up.
    static void ExpectStripsShown(const std::string& png) {
        wxImage image;
        ASSERT_TRUE(image.LoadFile(png, wxBITMAP_TYPE_PNG));
        const int y = image.GetHeight() - 25;
        for (int x : {5, 200, 460}) {
            SCOPED_TRACE(x);
            EXPECT_LT(image.GetRed(x, y), 100);
            EXPECT_GT(image.GetBlue(x, y), 100);
        }
    }

    static void Mouse(wxWindow* w, wxEventType type, int x = 10, int y = 10) {
        wxMouseEvent e(type);
        e.SetEventObject(w);
        e.SetId(w->GetId());
        e.m_x = x;
        e.m_y = y;
        w->GetEventHandler()->ProcessEvent(e);
    }

    std::string m_settings;
    CMessageBoxHook m_oldBox;
    CHelpService::CRecorder m_oldRecorder;
    std::vector<unsigned> m_topics;
    std::unique_ptr<CQRTApp> m_app;
    std::unique_ptr<CWelcomeDlg> m_dlg;
};

} // namespace

TEST_F(WelcomeDlgTest, BuildsTheTemplateWithTwoControlsMadeByClassId) {
    Register();
    CWelcomeDlg& dlg = Open();
    // 316 x 227 dialog units without a caption.
    EXPECT_EQ(dlg.GetClientSize(), wxSize(474, 369));
    EXPECT_FALSE(dlg.HasFlag(wxCAPTION));
    for (int id : {IDC_WELCOME_FIGURE1, IDC_WELCOME_FIGURE2})
        ASSERT_NE(dlg.GetControlSite(id), nullptr) << dlg.ControlError(id);
    wxWindow* first = dlg.Figure(1).GetWindow();
    wxWindow* second = dlg.Figure(2).GetWindow();
    ASSERT_TRUE(first && second);
    // (15, 87) and (166, 102) units, 133 x 92 units = one 200 x 150 thumbnail each.
    EXPECT_EQ(first->GetRect(), wxRect(23, 141, 200, 150));
    EXPECT_EQ(second->GetRect(), wxRect(249, 166, 200, 150));
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    ASSERT_NE(dlg.GetTitleButton(), nullptr);
    EXPECT_TRUE(dlg.GetTitleButton()->HasPictures());
    EXPECT_EQ(dlg.GetTitleButton()->GetRect(), wxRect(0, 0, 474, 127));
    EXPECT_TRUE(dlg.TimerRunning());
    // The tool tips stay on whatever the option says.
    EXPECT_EQ(CToolTipCtrl::ShownTip(first), "Open Zelkon with this sample document");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetTitleButton()), "Open Zelkon");
    PumpEvents(100);
    SaveWindowScreenshot(&dlg, TestOutputPath("welcome-dialog.png"));
}

TEST_F(WelcomeDlgTest, TicksChangeTheThumbnailsInTurnAndCloseAt256) {
    Register();
    CWelcomeDlg& dlg = Open();
    COrvisto& one = dlg.Figure(1);
    COrvisto& two = dlg.Figure(2);
    long last = -1;
    int changes = 0;
    for (int tick = 1; tick <= 256; ++tick) {
        const long before1 = FigId(one), before2 = FigId(two);
        dlg.OnTimer();
        SCOPED_TRACE(tick);
        EXPECT_EQ(dlg.Tick(), tick);
        const bool changed1 = FigId(one) != before1, changed2 = FigId(two) != before2;
        if (tick % 24 == 0) {
            // The first changes to a figure other than the last shown and other than the
            // second's.
            EXPECT_TRUE(changed1);
            EXPECT_FALSE(changed2);
            EXPECT_NE(FigId(one), last);
            EXPECT_NE(FigId(one), FigId(two));
            last = FigId(one);
            ++changes;
        } else if ((tick + 12) % 24 == 0) {
            EXPECT_TRUE(changed2);
            EXPECT_FALSE(changed1);
            EXPECT_NE(FigId(two), last);
            EXPECT_NE(FigId(two), FigId(one));
            last = FigId(two);
            ++changes;
        } else {
            EXPECT_FALSE(changed1 || changed2);
        }
        EXPECT_EQ(dlg.LastFigure(), last);
        // The second thumbnail appears with its first change and stays.
        EXPECT_EQ(dlg.Figure(2).GetWindow()->IsShown(), tick >= 12);
        // The title shows its pushed picture for the tick after every sixth.
        EXPECT_EQ(dlg.GetTitleButton()->GetPushed(), tick % 6 == 0 && tick < 256);
        EXPECT_EQ(dlg.IsShown(), tick < 256);
    }
    EXPECT_EQ(changes, 21);
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_FALSE(dlg.TimerRunning());
}

TEST_F(WelcomeDlgTest, ClickOnAThumbnailOpensItsSampleWithItsHelpWhenWanted) {
    Register();
    m_app->m_prefs.SetPrefOption(OPT_SAMPLE_HELP, true);
    CWelcomeDlg& dlg = Open();
    // Figure 17 shows sample 13.
    CControlSite* site = dlg.Figure(1).GetSite();
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(site->PutProperty(DISPID_ORVISTO_FIGID, CVariant::Long(17)), COM_OK);
    EXPECT_EQ(dlg.Figure(1).GetSampleID(), 13);
    // A press and a release on the control: its Click event reaches the screen.
    wxWindow* w = dlg.Figure(1).GetWindow();
    Mouse(w, wxEVT_LEFT_DOWN);
    EXPECT_TRUE(dlg.IsShown());
    Mouse(w, wxEVT_LEFT_UP);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(m_app->GetDocument()->GetTitle(), "Coherent Population Trapping");
    EXPECT_EQ(m_topics, (std::vector<unsigned>{0x2012Cu + 13}));
}

TEST_F(WelcomeDlgTest, DoubleClickOnTheSecondOpensItsSampleWithoutHelpWhenNotWanted) {
    Register();
    m_app->m_prefs.SetPrefOption(OPT_SAMPLE_HELP, false);
    CWelcomeDlg& dlg = Open();
    for (int tick = 1; tick <= 12; ++tick)
        dlg.OnTimer();
    const long sample = dlg.Figure(2).GetSampleID();
    ASSERT_GE(sample, 0);
    wxWindow* w = dlg.Figure(2).GetWindow();
    Mouse(w, wxEVT_LEFT_DCLICK);
    Mouse(w, wxEVT_LEFT_UP);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_EQ(m_app->GetDocument()->GetTitle(), LoadString(300 + static_cast<int>(sample)));
    EXPECT_TRUE(m_topics.empty());
}

TEST_F(WelcomeDlgTest, PressesOnTheSurfaceCloseAndTheCornerOpensGettingStarted) {
    Register();
    struct Case {
        int x, fromBottom;
        bool help;
    };
    const Case cases[] = {{99, 49, true}, {100, 49, false}, {99, 50, false}, {0, 1, true},
                          {300, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.fromBottom);
        m_topics.clear();
        CWelcomeDlg& dlg = Open();
        dlg.OnSurfacePress(wxPoint(c.x, dlg.GetClientSize().y - c.fromBottom));
        EXPECT_FALSE(dlg.IsShown());
        EXPECT_EQ(dlg.GetResult(), IDOK);
        EXPECT_EQ(m_topics, c.help ? std::vector<unsigned>{0x1059Au} : std::vector<unsigned>{});
    }
    // Presses on the band of the strips count as presses on the surface.
    for (const auto& [x, help] : {std::pair{10, true}, std::pair{150, false}}) {
        m_topics.clear();
        CWelcomeDlg& dlg = Open();
        ASSERT_NE(dlg.GetStripBand(), nullptr);
        Mouse(dlg.GetStripBand(), wxEVT_RIGHT_DOWN, x, 5);
        EXPECT_FALSE(dlg.IsShown());
        EXPECT_EQ(m_topics.size(), help ? 1u : 0u);
    }
    // The title closes on the press of either button.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN}) {
        CWelcomeDlg& dlg = Open();
        Mouse(dlg.GetTitleButton(), type);
        EXPECT_FALSE(dlg.IsShown());
        EXPECT_EQ(dlg.GetResult(), IDOK);
    }
    EXPECT_EQ(m_app->GetDocument()->GetTitle(), "Untitled");  // no sample was opened
}

TEST_F(WelcomeDlgTest, WithoutTheControlTheScreenStillRunsAndCloses) {
    // Not registered at all, and registered to a module that is not there.
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered);
        if (registered)
            Register(TestOutputPath("no-such-module.so"));
        CWelcomeDlg& dlg = Open();
        EXPECT_EQ(dlg.GetControlSite(IDC_WELCOME_FIGURE1), nullptr);
        EXPECT_EQ(dlg.GetControlSite(IDC_WELCOME_FIGURE2), nullptr);
        EXPECT_FALSE(dlg.ControlError(IDC_WELCOME_FIGURE1).empty());
        EXPECT_EQ(dlg.Figure(1).GetSampleID(), -1);
        ASSERT_NE(dlg.GetTitleButton(), nullptr);
        EXPECT_TRUE(dlg.GetTitleButton()->HasPictures());
        for (int tick = 1; tick < 256; ++tick)
            dlg.OnTimer();
        EXPECT_TRUE(dlg.IsShown());
        EXPECT_EQ(dlg.LastFigure(), -1);
        if (!registered) {
            PumpEvents(100);
            SaveWindowScreenshot(&dlg, TestOutputPath("welcome-dialog-no-control.png"));
        }
        dlg.OnTimer();
        EXPECT_FALSE(dlg.IsShown());
        EXPECT_EQ(dlg.GetResult(), IDOK);
    }
}

TEST_F(WelcomeDlgTest, StartUpWithAnEmptyCommandLineShowsItModally) {
    // A second program start in the same process, with nothing on the command line: the screen
    // comes up modally and start-up goes on once it ends.
    Register();
    ASSERT_TRUE(m_app->SaveSettings());
    m_app->GetMainFrame()->Close(true);
    wxTheApp->ProcessIdle();
    m_app.reset();
    m_app = std::make_unique<CQRTApp>(m_settings);
    bool seen = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* dlg = dynamic_cast<CWelcomeDlg*>(w); dlg && dlg->IsModal()) {
                seen = dlg->GetControlSite(IDC_WELCOME_FIGURE1) != nullptr;
                dlg->EndDialog(IDCANCEL);
                poll.Stop();
            }
    });
    poll.Start(100);
    ASSERT_TRUE(m_app->InitInstance({}));
    poll.Stop();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(m_app->StartScreenRequested());
    EXPECT_NE(m_app->GetMainFrame(), nullptr);
}

// Read back from the screen, so alone on a display of its own: the strips show at the bottom
// with the thumbnails and without them.
using DesktopWelcomeDlg = WelcomeDlgTest;
TEST_F(DesktopWelcomeDlg, StripsShowWithAndWithoutThumbnails) {
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered);
        if (registered)
            Register();
        CWelcomeDlg& dlg = Open();
        EXPECT_EQ(dlg.GetControlSite(IDC_WELCOME_FIGURE1) != nullptr, registered);
        PumpEvents(300);
        const std::string shot = TestOutputPath(registered ? "welcome-desktop.png"
                                                           : "welcome-desktop-no-control.png");
        ASSERT_TRUE(SaveWindowScreenshot(&dlg, shot));
        ExpectStripsShown(shot);
        dlg.EndDialog(IDCANCEL);
    }
}

TEST_F(WelcomeDlgTest, EnterIsOkEscapeIsCancelAndTheTipsStayWithTheOptionOff) {
    Register();
    m_app->m_prefs.SetPrefOption(OPT_TOOLTIPS, false);
    struct Case {
        int key;
        int result;
    };
    for (const Case& c : {Case{WXK_RETURN, IDOK}, Case{WXK_ESCAPE, IDCANCEL}}) {
        SCOPED_TRACE(c.key);
        CWelcomeDlg& dlg = Open();
        // The screen's own tips stay on although the option is off.
        EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.Figure(1).GetWindow()),
                  "Open Zelkon with this sample document");
        EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetTitleButton()), "Open Zelkon");
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = c.key;
        key.SetEventObject(&dlg);
        dlg.GetEventHandler()->ProcessEvent(key);
        EXPECT_FALSE(dlg.IsShown());
        EXPECT_EQ(dlg.GetResult(), c.result);
    }
}
