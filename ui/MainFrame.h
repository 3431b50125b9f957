#pragma once
#include "core/settings/DemoFrames.h"
#include "core/records/FontRecords.h"
#include "core/base/Types.h"
#include "platform/widgets/PaneFrame.h"

#include <functional>
#include <string>

#include <wx/frame.h>

class CQRTApp;
class CQRTDoc;
class CPaneView;
class CAtom;
class CField;
class CManager;
class CCommentView;
class CQRTView;
class CSplitter;
class wxGauge;
class wxToolBar;
struct CCommandFacts;

// The program's top-level window: the five panes in four splitters (left column: Atom Editor |
// Field Editor above the calculation pane over the parameter text; right column: the report),
// the menus, the toolbar, the status bar with the calculation's progress bar, the palette and
// the demo frames. Menu and toolbar commands are offered to the pane holding the keyboard
// focus first, then to the application, then to the frame, which forwards each pane's
// commands to that pane whichever pane has the focus.
class CMainFrame : public wxFrame, public IPaneFrame {
public:
    explicit CMainFrame(CQRTApp* app);
    ~CMainFrame() override;

    // Places and creates the window, its bars, palette, splitters and panes (hidden); false
    // when any part failed.
    bool CreateFrame();

    CQRTApp* GetApp() const { return m_pApp; }
    CQRTDoc* GetActiveDocument() const override;

    // The pane by number: 1 Atom Editor, 2 Field Editor, 3 calculation pane, 4 parameter text,
    // 5 report; null for any other number.
    CPaneView* GetView(int n) const;
    CAtom* GetAtomView() const { return m_pAtomView; }
    CField* GetFieldView() const { return m_pFieldView; }
    CManager* GetManagerView() const { return m_pManagerView; }
    CCommentView* GetCommentView() const { return m_pCommentView; }
    CQRTView* GetReportView() const { return m_pReportView; }
    CSplitter* GetSplitter(int i) const; // 0 main, 1 left, 2 editors, 3 manager

    // Every pane updates itself for the hint (0 everything).
    void UpdateAllViews(int hint);
    // The title: the document's title and the program's.
    void UpdateTitle();

    // ---- calculation state display ----
    // Stores the state in the document and shows it: status text, toolbar and pane locks,
    // progress bar, wait cursor. Status-text ids other than the states only show their text.
    void SetCalcState(unsigned state);
    // 0..1000; ignored while there is no progress bar.
    void SetProgressPos(int position);
    // Status pane 0 shows the prompt of string id (set only when it differs).
    void SetStatusText(unsigned id) override;
    using wxFrame::SetStatusText;
    void ShowProgress(bool show);
    CRect GetProgressRect() const;
    void EnableToolbarButtons(bool enable);
    wxGauge* GetProgressBar() const { return m_pProgress; }
    int GetWaitCursorCount() const { return m_nWaitCursor; }

    // Runs the calculation of the active document from the program (checks first).
    void RunCalculation();
    // Closes the window without the save prompt (the session ends); a running calculation
    // is suspended first.
    void CloseWithoutPrompt();

    // ---- commands ----
    // Handles a command as if it came from the menu; false when nobody took it.
    bool SendCommandToFrame(int id);
    // Sends a command to pane n (the frame's forwarding); false when the pane did not take it.
    bool SendToPane(int pane, int id);
    // Called for every command the frame forwards (tests watch the routing).
    using CommandObserver = std::function<void(int pane, int id)>;
    void SetCommandObserver(CommandObserver observer) { m_observer = std::move(observer); }
    // What the update rules see now.
    CCommandFacts GatherFacts() const;
    // The state a command's menu item or button shows now.
    struct CommandState {
        bool enabled = true;
        bool checked = false;
    };
    CommandState QueryCommandState(int id) const;
    // The recent-file entries of the File menu follow the application's list.
    void RebuildRecentFileMenu();

    // ---- preference services ----
    void GetPrefFont(int i, CHARFORMAT* out) const;
    void SetPrefFont(int i, const CHARFORMAT* in);
    int GetFigurePointsOption() const;
    void SetFigurePointsOption(int option);
    // Font dialogs on a character format: true and the format changed when the user chose OK.
    bool ChooseFigureFont(CHARFORMAT* cf);
    bool ChooseTextboxFont(CHARFORMAT* cf);
    void SetLayout(int leftWidth, int editorsHeight, int atomWidth);
    void ApplyLayout();
    void UpdateToolTips(bool on);

    // ---- palette and demo frames ----
    bool BuildPalette();
    void UpdateGradient();
    CDemoFrames& GetDemoFrames() { return m_demoFrames; }
    bool AnyDemoFrameUsed() const;
    // Demo/Load and Demo/Save: the .dem file chosen in a file dialog replaces the demo frames
    // (a shorter file only the words it holds), or gets them; file errors are ignored.
    void LoadDemo();
    void SaveDemo();
    // Tests answer the .dem file dialog: open (true) or save; the chosen path, empty when
    // cancelled. Without a hook the file dialog is shown.
    using DemoFilePromptHook = std::function<std::string(bool open)>;
    static void SetDemoFilePromptHook(DemoFilePromptHook hook);

    // Saves the layout, placement, demo frames, palette colours and bar state (done when the
    // window closes).
    void SaveWindowState();

private:
    bool CreateBars();
    bool CreateClient();
    void BuildMenuBar();
    void OnCommandEvent(class wxCommandEvent& event);
    void OnUpdateUI(class wxUpdateUIEvent& event);
    void OnCloseWindow(class wxCloseEvent& event);
    void OnMenuOpen(class wxMenuEvent& event);
    void OnSizeOrMove();
    CPaneView* FocusedPane() const;
    bool OnFrameCommand(int id);
    bool ChooseFontDialog(CHARFORMAT* cf);
    void DefaultLayout();
    void SetWaitCursor(int delta);

    CQRTApp* m_pApp;
    wxToolBar* m_pToolBar = nullptr;
    CDemoFrames m_demoFrames;
    CAtom* m_pAtomView = nullptr;
    CCommentView* m_pCommentView = nullptr;
    CField* m_pFieldView = nullptr;
    CManager* m_pManagerView = nullptr;
    CQRTView* m_pReportView = nullptr;
    wxGauge* m_pProgress = nullptr;
    CSplitter* m_wndSplitMain = nullptr;
    CSplitter* m_wndSplitLeft = nullptr;
    CSplitter* m_wndSplitEditors = nullptr;
    CSplitter* m_wndSplitManager = nullptr;
    int m_nWaitCursor = 0;
    bool m_bForceClose = false;
    int m_nRecentItems = 0; // menu items the recent files occupy now
    CommandObserver m_observer;
};

// The main frame of the running program; null before it is created and after it is gone.
CMainFrame* GetMainFrame();
