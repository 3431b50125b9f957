// The help book and the program's help window: every help topic the program asks for has a
// page, every link of the book resolves, and each route to help opens its topic in the help
// window (looked at through the page the window shows).
#include "core/editing/CalcSetupRules.h"
#include "core/base/HelpTopicIndex.h"
#include "figures/window/EditDemoDlg.h"
#include "figures/window/EditFig2DDlg.h"
#include "figures/window/EditFig3DDlg.h"
#include "platform/services/HelpService.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "platform/services/ContextHelpMode.h"
#include "report/window/CustomizeReportDlg.h"
#include "report/window/PageSetupDlg.h"
#include "res/MenuResource.h"
#include "res/Samples.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "ui/ColDlgFig.h"
#include "ui/ColDlgGen.h"
#include "ui/ColDlgTxt.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "ui/CustomColorsDlg.h"
#include "ui/CustomLinesDlg.h"
#include "ui/EditInt.h"
#include "ui/EditTrans.h"
#include "platform/widgets/ErrorDlg.h"
#include "ui/HelpRouting.h"
#include "ui/LabelsDlg.h"
#include "ui/Manager.h"
#include "ui/OpenSampleDlg.h"
#include "ui/OutputFunctionsDlg.h"
#include "ui/RepeatIntervalsDlg.h"
#include "ui/WelcomeDlg.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/toolbar.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

struct CAsked {
    unsigned context;
    unsigned owner;
    std::string where;
};

// The templates of every dialog, and of the calculation pane's form.
std::vector<CDialogTemplate> AllTemplates() {
    return {CEditTrans::MakeTemplate(),     CEditInt::MakeTemplate(),
            CRepeatIntervalsDlg::MakeTemplate(), CCustomColorsDlg::MakeTemplate(),
            CWelcomeDlg::MakeTemplate(),    CColDlgGen::MakeTemplate(),
            CColDlgFig::MakeTemplate(),     CColDlgTxt::MakeTemplate(),
            CLabelsDlg::MakeTemplate(),     CCustomizeReport::MakeTemplate(),
            CCustomLinesDlg::MakeTemplate(), CErrorDlg::MakeTemplate(),
            COpenSampleDlg::MakeTemplate(), CCalcErrorDlg::MakeTemplate(),
            COutputFunctionsDlg::MakeTemplate(), EditDemoTemplate(),
            EditFig2DTemplate(),            EditFig3DTemplate(),
            CPageSetupDlg::MakeTemplate(true), ManagerFormTemplate()};
}

std::string Hex(unsigned v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

class HelpTest : public testing::Test {
protected:
    void SetUp() override {
        m_settings = FreshSettingsPath("help-");
        m_oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
        ASSERT_FALSE(CHelpService::HelpDirectory().empty()) << "no help book beside the tests";
    }
    void TearDown() override {
        if (wxFrame* help = CHelpService::HelpFrame())
            help->Close(true);
        CloseProgram(m_app);
        CQRTApp::SetSampleDialogHook({});
        SetMessageBoxHook(m_oldBox);
        PumpEvents(20);
    }
    void Start() {
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        m_frame = m_app->GetMainFrame();
        PumpEvents(50);
    }
    // The help window is up and shows the page (with its anchor, when it was opened at one).
    static void ExpectShown(const std::string& page) {
        PumpEvents(30);
        wxFrame* help = CHelpService::HelpFrame();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->IsShown());
        EXPECT_EQ(CHelpService::ShownPage(), page);
        EXPECT_NE(help->GetTitle().Find("Zelkonia Help: "), wxNOT_FOUND);
    }

    // A press of the left button on the window, as the toolkit delivers it.
    static void Click(wxWindow* w) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(wxPoint(3, 3));
        down.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(up);
    }
    static void Key(CDialog& dlg, wxWindow* focus, int key, int modifiers) {
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = key;
        e.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        e.SetEventObject(focus);
        dlg.GetEventHandler()->ProcessEvent(e);
    }

    std::unique_ptr<CQRTApp> m_app;
    CMainFrame* m_frame = nullptr;
    std::string m_settings;
    CMessageBoxHook m_oldBox;
};

// Everything the program can ask the help for: the windows' own topics, each control of a
// dialog or pane in context-help mode, the toolbar's buttons and the menu's commands, the
// samples, the start screen's corner and the topics of the error messages.
TEST_F(HelpTest, EveryHelpTopicOfTheProgramHasAPage) {
    Start();
    std::vector<CAsked> asked;
    for (const CDialogTemplate& t : AllTemplates()) {
        const unsigned own = 0x20000u + static_cast<unsigned>(t.id);
        asked.push_back({own, 0, "dialog " + std::to_string(t.id)});
        for (const CDialogItem& item : t.items)
            if (item.id > 0)
                asked.push_back({0x10000u + static_cast<unsigned>(item.id), own,
                                 "control " + std::to_string(item.id) + " of " +
                                     std::to_string(t.id)});
    }
    for (int pane = PANE_ATOM; pane <= PANE_REPORT; ++pane) {
        const unsigned own = PaneHelpContext(pane);
        asked.push_back({own, 0, "pane " + std::to_string(pane)});
        for (wxWindow* child : m_frame->GetView(pane)->GetChildren())
            if (int id = FromWxId(child->GetId()); id > 0 && id < 0x8000)
                asked.push_back({0x10000u + static_cast<unsigned>(id), own,
                                 "control " + std::to_string(id) + " of pane " +
                                     std::to_string(pane)});
    }
    asked.push_back({HELP_MAIN_WINDOW, 0, "main window"});
    for (int id : MainToolbarButtons())
        if (id > 0)
            asked.push_back({0x10000u + static_cast<unsigned>(id), HELP_COMMANDS,
                             "toolbar button " + std::to_string(id)});
    for (const CMenuEntry& e : MainMenuEntries())
        if (e.kind == CMenuEntryKind::Item && e.id > 0)
            asked.push_back({0x10000u + static_cast<unsigned>(e.id), HELP_COMMANDS,
                             std::string("menu item ") + e.text});
    for (int i = 0; i < SAMPLE_COUNT; ++i)
        asked.push_back({SampleHelpContext(i), 0, std::string("sample ") + SampleTitle(i)});
    const std::pair<unsigned, const char*> fixed[] = {
        {0x1059A, "Getting Started"},           {0x10562, "Read More of the error dialog"},
        {0x1056F, "a field without a number"},  {0x20082, "no transition defined"},
        {0x10578, "the time window's checks"},  {0x200CB, "the set-up's checks"},
        {0x200A7, "2D figure window"},          {0x200C5, "3D figure window"},
        {0x20064, "About box"}};
    for (const auto& [context, what] : fixed)
        asked.push_back({context, 0, what});

    const CHelpTopicIndex& topics = CHelpService::Topics();
    std::set<std::string> missing;
    for (const CAsked& a : asked) {
        const std::string page = topics.Resolve(a.context, a.owner);
        if (page.empty()) {
            missing.insert(Hex(a.context) + " (" + a.where + ")");
            continue;
        }
        // The page and its anchor are really there.
        const std::size_t hash = page.find('#');
        const std::string file = page.substr(0, hash);
        EXPECT_FALSE(topics.Title(file).empty()) << file << " has no title";
        if (hash != std::string::npos) {
            EXPECT_TRUE(topics.Anchors(file).count(page.substr(hash + 1))) << page;
        }
        // A control's field is on the page of its own window (or the control is a window of
        // its own, with a page of its own).
        if (a.owner != 0 && file != topics.PageWith(a.owner) && topics.PageOf(a.context) != file)
            missing.insert(Hex(a.context) + " (" + a.where + ": on " + file + ", not on " +
                           topics.PageWith(a.owner) + ")");
    }
    std::string list;
    for (const std::string& m : missing)
        list += "  " + m + "\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " topics without a page:\n" << list;
}

// Read the book's own lists: links in pages, the contents and the index name pages that are
// there (and anchors on them), every page is in the contents, and the book names its files.
TEST_F(HelpTest, EveryLinkOfTheBookResolves) {
    const CHelpTopicIndex& topics = CHelpService::Topics();
    const std::vector<std::string> broken = topics.BrokenLinks();
    std::string list;
    for (const std::string& b : broken)
        list += "  " + b + "\n";
    EXPECT_TRUE(broken.empty()) << list;

    const std::filesystem::path dir = CHelpService::HelpDirectory();
    std::set<std::string> inContents;
    for (const char* file : {"contents.hhc", "index.hhk"}) {
        std::ifstream in(dir / file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const std::regex local("name=\"Local\" value=\"([^\"]*)\"", std::regex::icase);
        int entries = 0;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), local); it != std::sregex_iterator();
             ++it, ++entries) {
            const std::string link = (*it)[1];
            const std::size_t hash = link.find('#');
            const std::string page = link.substr(0, hash);
            EXPECT_FALSE(topics.Title(page).empty()) << file << ": " << link;
            if (hash != std::string::npos) {
                EXPECT_TRUE(topics.Anchors(page).count(link.substr(hash + 1))) << file << ": " << link;
            }
            if (std::string(file) == "contents.hhc")
                inContents.insert(page);
        }
        EXPECT_GT(entries, 30) << file;
    }
    // The contents page is the book's own entry, the root of the contents tree.
    for (const std::string& page : topics.Pages())
        EXPECT_TRUE(inContents.count(page) || page == "contents.html")
            << page << " is not in the contents";
}

// Each route to help opens its topic in the help window.
TEST_F(HelpTest, EachRouteOpensItsTopicInTheHelpWindow) {
    Start();
    // F1 with the focus in a pane: the pane's page.
    m_frame->GetView(PANE_FIELD)->SetFocus();
    PumpEvents(20);
    m_frame->SendCommandToFrame(ID_HELP);
    ExpectShown("field-editor.html");
    // Help Topics: the contents.
    m_frame->SendCommandToFrame(ID_HELP_FINDER);
    ExpectShown("contents.html");

    // Context help (the toolbar's question mark, Shift+F1): the next click on a control of a
    // pane opens the control's field on the pane's page, and does nothing else.
    {
        CManager* manager = dynamic_cast<CManager*>(m_frame->GetView(PANE_MANAGER));
        ASSERT_NE(manager, nullptr);
        wxWindow* button = manager->GetDlgItem(IDC_MGR_OUTPUT);
        ASSERT_NE(button, nullptr);
        m_frame->SendCommandToFrame(ID_CONTEXT_HELP);
        EXPECT_TRUE(InContextHelpMode());
        Click(button);
        EXPECT_FALSE(InContextHelpMode());
        ExpectShown("calculation-pane.html#" + CHelpTopicIndex::AnchorName(0x10000 + IDC_MGR_OUTPUT));
    }
    // A toolbar button chosen in context-help mode: its command's entry, and the command is
    // not run.
    {
        wxToolBar* bar = m_frame->GetToolBar();
        ASSERT_NE(bar, nullptr);
        m_frame->SendCommandToFrame(ID_CONTEXT_HELP);
        wxCommandEvent tool(wxEVT_TOOL, ToWxCommandId(ID_CALCULATE));
        tool.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(tool);
        ExpectShown("commands.html#" + CHelpTopicIndex::AnchorName(0x10000 + ID_CALCULATE));
        EXPECT_NE(m_app->GetDocument()->GetCalcState(), CALC_CALCULATING);
        EXPECT_FALSE(InContextHelpMode());
    }
    // In a dialog: Shift+F1 and a click on a field open the field on the dialog's page; F1
    // opens its page.
    {
        CRepeatIntervalsDlg dlg(m_app->GetDocument(), m_frame);
        ASSERT_TRUE(dlg.Create());
        dlg.Show();
        wxWindow* copies = dlg.GetDlgItem(IDC_REPEAT_COPIES);
        ASSERT_NE(copies, nullptr);
        Key(dlg, copies, WXK_F1, wxMOD_SHIFT);
        EXPECT_TRUE(InContextHelpMode());
        Click(copies);
        ExpectShown("repeat-intervals.html#" + CHelpTopicIndex::AnchorName(0x10000 + IDC_REPEAT_COPIES));
        Key(dlg, copies, WXK_F1, wxMOD_NONE);
        ExpectShown("repeat-intervals.html");
        // Escape ends the mode without help.
        Key(dlg, copies, WXK_F1, wxMOD_SHIFT);
        wxKeyEvent esc(wxEVT_KEY_DOWN);
        esc.m_keyCode = WXK_ESCAPE;
        esc.SetEventObject(copies);
        copies->GetEventHandler()->ProcessEvent(esc);
        EXPECT_FALSE(InContextHelpMode());
        dlg.Hide();
    }
    // Read More of the calculation error dialog: the caller's topic.
    {
        CCalcErrorDlg dlg("Please enter a number or define a variable.", 0x1056F, m_frame);
        EXPECT_EQ(RunModal(dlg, [](CDialog& d) {
                      wxCommandEvent click(wxEVT_BUTTON, ToWxId(IDC_CALC_ERROR_READ_MORE));
                      d.GetDlgItem(IDC_CALC_ERROR_READ_MORE)->GetEventHandler()->ProcessEvent(click);
                  }),
                  IDOK);
        ExpectShown(CHelpService::TopicPage(0x1056F));
        EXPECT_EQ(CHelpService::TopicPage(0x1056F), "number-fields.html");
    }
    // Help on a sample from File/Open Sample.
    CQRTApp::SetSampleDialogHook([](bool& openHelp) {
        openHelp = true;
        return 13;
    });
    m_frame->SendCommandToFrame(ID_FILE_OPEN_SAMPLE);
    ExpectShown("sample-13.html");
    EXPECT_EQ(CHelpService::ShownTitle(), "Coherent Population Trapping");

    // The start screen's corner: Getting Started.
    {
        CWelcomeDlg welcome(nullptr);
        ASSERT_TRUE(welcome.Create());
        welcome.Show();
        welcome.OnSurfacePress(wxPoint(10, welcome.GetClientSize().y - 10));
        ExpectShown("getting-started.html");
    }
    wxFrame* help = CHelpService::HelpFrame();
    ASSERT_NE(help, nullptr);
    help->SetSize(60, 60, 1000, 700);
    PumpEvents(100);
    SaveWindowScreenshot(help, TestOutputPath("help-window-getting-started.png"));
}

} // namespace
