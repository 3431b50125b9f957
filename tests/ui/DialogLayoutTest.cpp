// Every dialog and pane form of the program, after layout: no two visible controls cover each
// other and every control's text fits it. Screenshots: test-output/layout-*.png (with the
// window manager's frame as well when one runs).
#include "core/document/QRTDoc.h"
#include "core/numbers/NumberText.h"
#include "core/records/Interval.h"
#include "figures/data/Figure.h"
#include "figures/window/EditDemoDlg.h"
#include "figures/window/FigDataListWnd.h"
#include "figures/window/Figure2DWnd.h"
#include "figures/window/Figure3DWnd.h"
#include "figures/window/FigureWnd.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "platform/services/Text1252.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "platform/widgets/ErrorDlg.h"
#include "platform/widgets/PaneView.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/LayoutCheck.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/ColDlgTxt.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"
#include "ui/WelcomeDlg.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/toplevel.h>

#include <cctype>
#include <functional>

namespace {

// The window and, under a window manager, its frame as the screen shows it.
void SaveShots(wxWindow* w, const std::string& name) {
    // Letters and digits are kept in lower case and the rest become hyphens: "Edit Figure 2D"
    // gives "edit-figure-2d". The cast is needed because isalnum is undefined for a negative char.
    std::string file;
    for (char c : name)
        file +=
            std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
    SaveWindowScreenshot(w, TestOutputPath("layout-" + file + ".png"));
    GtkWidget* widget = static_cast<GtkWidget*>(w->GetHandle());
    GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
    // A pane is a child window without a frame of its own, so the plain shot is enough for it.
    if (!gdk || !w->IsTopLevel())
        return;
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gdk, &frame);
    // A frame adds its borders and caption to the window's size. Extents no larger than the window
    // itself mean that nothing was added around it.
    if (frame.width <= gdk_window_get_width(gdk) && frame.height <= gdk_window_get_height(gdk))
        return; // no frame: no window manager
    // The frame belongs to the window manager, so it is cut out of the root window, together with
    // anything that covers it on the screen. The result may be null and is otherwise owned here,
    // hence the unref below.
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), frame.x, frame.y,
                                                 frame.width, frame.height);
    if (shot) {
        gdk_pixbuf_save(shot, TestOutputPath("layout-" + file + "-framed.png").c_str(), "png",
                        nullptr, nullptr);
        g_object_unref(shot);
    }
}

// Findings of all windows are gathered in `problems` and judged at the end, so one run reports
// every window and not just the first bad one.
class DialogLayout : public testing::Test {
protected:
    void SetUp() override {
        m_oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
        m_app = std::make_unique<CQRTApp>(FreshSettingsPath("layout-"));
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        // A fixed size gives the panes the same room at each run; their layout depends on it.
        m_frame->SetSize(1400, 900);
        PumpEvents(200);
    }
    void TearDown() override {
        CloseProgram(m_app);
        SetMessageBoxHook(m_oldBox);
    }

    // Pumps events first, so that layout and painting are done before the controls are measured
    // and the screenshot is taken. Each call adds one to `looked`, which the test compares with
    // the number of windows it expects.
    void Look(wxWindow* w, const std::string& name) {
        PumpEvents(150);
        const auto found = layout_check::CheckWindow(w, name);
        problems.insert(problems.end(), found.begin(), found.end());
        SaveShots(w, name);
        ++looked;
    }

    // Opens a modal dialog through open; looks at it once it is up and cancels it.
    void LookAtModal(const std::string& name, const std::function<void()>& open) {
        // `seen` tells a dialog that fits from one that did not open; without it a command that
        // does nothing would pass unnoticed.
        bool seen = false;
        // Has to be queued before open(), which blocks in the dialog's event loop until EndDialog
        // is called from here.
        wxTheApp->CallAfter([&] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* dlg = dynamic_cast<CDialog*>(w); dlg && dlg->IsModal()) {
                    seen = true;
                    Look(dlg, name);
                    dlg->EndDialog(IDCANCEL);
                    return;
                }
        });
        open();
        // Lets the queued function run even if open() came back without a dialog; it refers to
        // locals of this call and must not outlive it.
        PumpEvents(30);
        EXPECT_TRUE(seen) << name << " did not open";
    }

    // For dialogs the test constructs itself; LookAtModal is for those the program constructs.
    void LookAtDialog(CDialog& dlg, const std::string& name) {
        RunModal(dlg, [&](CDialog& d) {
            Look(&d, name);
            d.EndDialog(IDCANCEL);
        });
    }

    void Command(const std::string& name, int id) {
        LookAtModal(name, [&] { m_frame->SendCommandToFrame(id); });
    }

    // Calculates the document with the given axes and shows its first figure's window.
    CFigureWnd* Calculate(std::uint16_t axes) {
        CQRTDoc& doc = *m_app->GetDocument();
        doc.m_wAxes = axes;
        doc.m_AxisPoints = {31, 11, 1, 1};
        // Both value sets of the first group get the same transition, amplitude and phase, but
        // detuning 3 in one and -3 in the other. Marking value 2, the detuning, as scanned by S
        // then gives the second axis a range to run over.
        if (axes & AXIS_S) {
            CInterval& first = doc.m_Intervals[0];
            int t = 0;
            double amplitude = 0, phase = 0, detuning = 0;
            first.GetGroup(0, 1, t, amplitude, phase, detuning);
            first.SetGroup(0, 1, t, amplitude, phase, -3.0);
            first.SetGroup(0, 0, t, amplitude, phase, 3.0);
            first.SetVarType(0, 2, SCAN_S);
        }
        doc.m_strOutputFunctions = "Pop(1)";
        // A document that fails validation is not calculated; the caller gets null and stops at
        // its own assertion.
        if (!doc.ValidateCalculation())
            return nullptr;
        doc.Calculate();
        if (doc.GetFigureCount() < 1)
            return nullptr;
        CFigure* figure = doc.GetFigure(0);
        figure->Show(true);
        PumpEvents(200);
        return GetFigureWnd(*figure);
    }

    std::unique_ptr<CQRTApp> m_app;
    CMainFrame* m_frame = nullptr;
    CMessageBoxHook m_oldBox;
    std::vector<std::string> problems;
    int looked = 0;
};

TEST_F(DialogLayout, EveryDialogAndPaneFormFitsItsControls) {
    // The panes of the main window.
    for (const auto& [pane, name] :
         {std::pair{PANE_ATOM, "Atom Editor pane"}, std::pair{PANE_FIELD, "Field Editor pane"},
          std::pair{PANE_MANAGER, "set-up pane"}})
        if (CPaneView* view = m_frame->GetView(pane))
            Look(view, name);

    // The dialogs of the menus.
    const std::pair<int, const char*> commands[] = {
        {ID_APP_ABOUT, "About"},
        {ID_FILE_OPEN_SAMPLE, "Open Sample"},
        {ID_OUTPUT, "Output Functions"},
        {ID_LABELS, "Edit Labels"},
        {ID_REPEAT_INTERVALS, "Repeat Intervals"},
        {ID_CUSTOMIZE_COLORS, "Customize Colors"},
        {ID_CUSTOMIZE_LINES, "Customize Lines"},
        {ID_SELECT_COLORS, "Select Colors"},
        {ID_EDIT_TRANSITION, "Edit Transition"},
        {ID_EDIT_INTERVAL, "Edit Interval"},
        {ID_CUSTOMIZE_REPORT, "Customize Report"},
    };
    // The command's name also becomes the screenshot's file name, so the names must stay distinct.
    for (const auto& [id, name] : commands)
        Command(name, id);

    // The dialogs that others open.
    {
        // Each dialog is run to its end before the next is constructed, so LookAtDialog has one of
        // them up at a time.
        CWelcomeDlg welcome(m_frame);
        LookAtDialog(welcome, "Start screen");
        CErrorDlg error(true, 0.0123, m_frame);
        LookAtDialog(error, "Error");
        CCalcErrorDlg calc("Please enter a number or define a variable.", 0x1056F, m_frame);
        LookAtDialog(calc, "Calculation error");
        CColDlgTxt text(nullptr, m_frame);
        LookAtDialog(text, "Textbox Colors");
    }

    // A 2D figure: its dialogs and its data table.
    {
        // With the time axis alone the figure is two-dimensional; the cast to CFigure2DWnd below
        // depends on it.
        CFigureWnd* wnd = Calculate(AXIS_TIME);
        ASSERT_NE(wnd, nullptr);
        LookAtModal("Edit Figure 2D", [&] { wnd->ProcessFigureCommand(FIGCMD_EDIT_2D); });
        LookAtModal("Figure Colors 2D", [&] { wnd->ProcessFigureCommand(FIGCMD_COLORS); });
        auto* wnd2D = dynamic_cast<CFigure2DWnd*>(wnd);
        ASSERT_NE(wnd2D, nullptr);
        wnd2D->ToggleDataList(0);
        wnd2D->Raise();
        PumpEvents(300);
        ASSERT_NE(wnd2D->GetDataList(), nullptr);
        Look(wnd2D->GetDataList(), "data table");
        // Saved without Look, so the figure window itself is neither checked for layout nor
        // counted.
        SaveShots(wnd2D, "2D figure with its data table");
    }
    // A 3D figure: its dialogs.
    {
        // Adding the S axis makes the next figure three-dimensional, which the 3D edit, colour and
        // demo commands need.
        CFigureWnd* wnd = Calculate(AXIS_TIME | AXIS_S);
        ASSERT_NE(wnd, nullptr);
        LookAtModal("Edit Figure 3D", [&] { wnd->ProcessFigureCommand(FIGCMD_EDIT_3D); });
        LookAtModal("Figure Colors 3D", [&] { wnd->ProcessFigureCommand(FIGCMD_COLORS); });
        LookAtModal("Edit Demo", [&] { wnd->ProcessFigureCommand(FIGCMD_DEMO_EDIT); });
    }

    // 3 panes, 11 menu commands, 4 dialogs built here, 3 windows of the 2D figure and 3 of the 3D
    // figure make 24. A pane skipped above because its view is null shows up here as a smaller
    // count.
    EXPECT_GE(looked, 24);
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " layout problems:" << all;
}

} // namespace
