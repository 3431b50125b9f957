/*
 * Runs the application: its settings, its single document and the commands that create, open,
 * import and save. InitInstance loads the store, lends the preferences to the figure, drawing and
 * report code, then builds document and frame; the destructor withdraws what was lent. Commands
 * enter through OnAppCommand, and those that replace the document pass SaveModified first. Changes
 * to preferences, margins and recent files reach the settings file through SaveSettings, which
 * ExitInstance calls.
 */
#include "ui/QRTApp.h"

#include "core/document/CalcHost.h"
#include "core/document/QRTDoc.h"
#include "figures/drawing/DrawingPoll.h"
#include "figures/data/FigureDefaults.h"
#include "platform/dialogs/Dialog.h"
#include "platform/services/DrawingKeyPoll.h"
#include "platform/services/HelpService.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/services/Text1252.h"
#include "report/data/ReportDefaults.h"
#include "platform/services/WindowPlacement.h"
#include "res/IconPictures.h"
#include "res/Samples.h"
#include "res/StringTable.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/DesktopRegistration.h"
#include "ui/FigureWindowHost.h"
#include "ui/HelpRouting.h"
#include "ui/MainFrame.h"
#include "ui/OpenSampleDlg.h"
#include "platform/widgets/PaneView.h"
#include "ui/PictureBitmap.h"
#include "ui/ProgramCalcHost.h"
#include "ui/WelcomeDlg.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <cstdio>

// The drawing toolkit's line widths and bitmap option come from the application's store.
void SetDrawingPreferences(const CPreferences* prefs);

bool g_bSampleDialogOpen = false;

namespace {

// The title of a new, unsaved document, as the report and the save prompt show it.
constexpr const char* kUntitled = "Untitled";

// Set by the constructor and cleared by the destructor, so GetQRTApp returns null outside the
// lifetime of an application object.
CQRTApp* g_pApp = nullptr;

// The hooks live in function-local statics, which are built at first use, so they can be set
// before an application object exists. An empty hook means that the normal dialog or loader runs.
CQRTApp::StartScreenHook& StartScreen() {
    static CQRTApp::StartScreenHook hook;
    return hook;
}
CQRTApp::SampleDialogHook& SampleDialog() {
    static CQRTApp::SampleDialogHook hook;
    return hook;
}
CQRTApp::SampleBytesHook& SampleBytes() {
    static CQRTApp::SampleBytesHook hook;
    return hook;
}
CQRTApp::FilePromptHook& FilePrompt() {
    static CQRTApp::FilePromptHook hook;
    return hook;
}

constexpr const char* kRecentSection = "Recent File List";
constexpr const char* kFigureSection = "Figure";
constexpr const char* kPaletteSection = "Palette";

// The figure colours under "Figure" in their order, with their defaults.
struct FigureColourKey {
    const char* suffix;
    COLORREF fallback;
};
// The position in this table is also the index into the colour vector that FigureSettings
// exchanges, so the order must stay in step with its users. A COLORREF keeps red in the lowest
// byte: 0x0000FF is red and 0xFFFF00 is cyan.
constexpr FigureColourKey kFigureColours[FIGURE_COLOR_COUNT] = {
    {"CRV_1_COL", 0x0000FF}, {"CRV_2_COL", 0xFF00FF}, {"CRV_3_COL", 0xFFFF00},
    {"CRV_4_COL", 0x00FF00}, {"BKG_COL", 0x404040},   {"BK2_COL", 0x000000},
    {"AXS_COL", 0xFFFFFF},   {"GRD_COL", 0xC0C0C0},   {"LBS_COL", 0xFFFFFF},
    {"NMB_COL", 0x00FFFF},   {"MRK_COL", 0x808000},
};

// Slot 2 with "POS" gives "FIG_2_POS". These names are the keys in the settings file, so another
// format would no longer find the values saved earlier.
std::string FigureKey(unsigned slot, const char* suffix) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "FIG_%u_%s", slot, suffix);
    return buf;
}

// The About box: the program's name and version.
CDialogTemplate AboutTemplate() {
    CDialogTemplate t;
    t.id = 100;
    t.caption = "About Zelkonia (Zelkon)";
    t.cx = 217;
    t.cy = 55;
    t.items = {
        {IDC_STATIC, CDialogItemKind::Icon, 11, 17, 20, 20, ""},
        {IDC_STATIC, CDialogItemKind::Static, 40, 10, 119, 8, "Zelkonia (Zelkon)"},
        {IDC_STATIC, CDialogItemKind::Static, 40, 25, 119, 8, "Version 2.2"},
        {IDOK, CDialogItemKind::DefPushButton, 178, 7, 32, 14, "OK"},
    };
    return t;
}

} // namespace

// Staggers figures so that they do not cover each other. Numbers 0 to 999 repeat every ten: 3 and
// 13 both give (3 * 5 + 10) * 4 = 100. From 1000 on they repeat every five and continue beyond
// that range: 1000 gives 240 and 1004 gives 320. A negative number gets the same 40 as number 0.
int DefaultFigureOffset(int n) {
    if (n >= 1000)
        return (((n - 1000) % 5 + 10) * 5 + 10) * 4;
    if (n < 0)
        return 40;
    return (n % 10 * 5 + 10) * 4;
}

// The first argument that is neither empty nor a switch becomes the file name; later ones are
// ignored. The empty flag looks at the argument count instead, so a lone switch leaves fileName
// empty but still suppresses the start screen.
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args) {
    CCommandLineInfo info;
    info.empty = args.empty();
    for (const std::string& a : args) {
        if (a.empty() || a[0] == '-')
            continue; // a switch (a leading '/' is a path here)
        info.fileName = a;
        break;
    }
    return info;
}

CQRTApp* GetQRTApp() { return g_pApp; }

void CQRTApp::SetStartScreenHook(StartScreenHook hook) { StartScreen() = std::move(hook); }
void CQRTApp::SetSampleDialogHook(SampleDialogHook hook) { SampleDialog() = std::move(hook); }
void CQRTApp::SetSampleBytesHook(SampleBytesHook hook) { SampleBytes() = std::move(hook); }
void CQRTApp::SetFilePromptHook(FilePromptHook hook) { FilePrompt() = std::move(hook); }

// The calculation host gets this object while it is still being constructed, which works because
// its constructor only keeps the reference.
CQRTApp::CQRTApp(std::filesystem::path settingsFile)
    : m_store(std::move(settingsFile)), m_prefs(m_store),
      m_pHost(std::make_unique<CProgramCalcHost>(*this)) {
    g_pApp = this;
}

CQRTApp::~CQRTApp() {
    if (CMainFrame* frame = m_pMainFrame) {
        // The member is cleared before the delete, so code that runs during the frame's
        // destruction finds no main frame instead of a half-destroyed one. The document is
        // released afterwards, because the panes reach it through the frame.
        m_pMainFrame = nullptr;
        delete frame; // a frame that was never closed
    }
    m_pDoc.reset();
    // Withdrawn only while it still points to this object's preferences; a pointer that someone
    // else has installed since stays in place. The key poll, the window host and the control
    // container are compared in the same way.
    if (GetAppPreferences() == &m_prefs)
        SetAppPreferences(nullptr);
    SetFigurePreferences(nullptr);
    SetDrawingPreferences(nullptr);
    SetReportPreferences(nullptr);
    if (GetDrawingPoll() == &CDrawingKeyPoll::Shared())
        SetDrawingPoll(nullptr);
    if (GetFigureWindowHost() == &CAppFigureWindowHost::Shared()) {
        SetFigureWindowFactory(nullptr);
        SetFigureWindowHost(nullptr);
    }
    if (CDialog::ControlContainer() == &m_store)
        CDialog::EnableControlContainer(nullptr);
    if (g_pApp == this)
        g_pApp = nullptr;
}

// The comparison keeps a late notice about another frame from clearing the current pointer.
void CQRTApp::OnMainFrameDestroyed(CMainFrame* frame) {
    if (m_pMainFrame == frame)
        m_pMainFrame = nullptr;
}

bool& CQRTApp::DesktopRegistration() {
    static bool on = false;
    return on;
}

void CQRTApp::EnableDesktopRegistration(bool on) { DesktopRegistration() = on; }

// Returns false when the frame cannot be created or the document cannot be set up, with the frame
// deleted and m_pMainFrame null again. The preferences lent out before that point stay installed
// until the destructor takes them back, so the object must be destroyed after a failure as well.
bool CQRTApp::InitInstance(const std::vector<std::string>& args) {
    // The per-user installation steps: the document type and the program with the desktop,
    // the installed control module into the settings file (before the program reads it).
    if (DesktopRegistration())
        RegisterWithDesktop(m_store.Path());
    // The settings file takes the registry's place (company "Tessaly", program "Zelkonia");
    // an unreadable file leaves the store empty, so the factory values serve this run.
    std::string error;
    if (!m_store.Load(&error))
        std::fprintf(stderr, "zelkon: %s\n", error.c_str());
    // Dialogs make their component controls by class id from the registrations in the store.
    CDialog::EnableControlContainer(&m_store);
    // Every value missing from the store is written from the built-in table, then all load.
    m_prefs.LoadPreferences();
    SetAppPreferences(&m_prefs);
    SetFigurePreferences(&m_prefs);
    SetDrawingPreferences(&m_prefs);
    SetReportPreferences(&m_prefs);
    // Long 3D drawings watch the keyboard for Escape (sketch mode) without dispatching.
    SetDrawingPoll(&CDrawingKeyPoll::Shared());
    // Figures get native windows from here on.
    InstallFigureWindowFactory(&CAppFigureWindowHost::Shared());
    // Two position slots hold the four margins. The array order is left, top, right, bottom, and
    // SetPageMargins writes them back by the same rule.
    const CPoint m0 = m_prefs.GetPrefPosition(POS_MARGINS_LEFT_TOP);
    const CPoint m1 = m_prefs.GetPrefPosition(POS_MARGINS_RIGHT_BOTTOM);
    m_nPageMargins[0] = m0.x;
    m_nPageMargins[1] = m0.y;
    m_nPageMargins[2] = m1.x;
    m_nPageMargins[3] = m1.y;
    LoadRecentFiles();

    // The document with its frame and panes; the frame exists before the document is filled,
    // so that a loaded document can show its state.
    m_cmdInfo = ParseCommandLine(args);
    m_pDoc = std::make_unique<CQRTDoc>(m_pHost.get());
    auto* frame = new CMainFrame(this);
    m_pMainFrame = frame;
    if (!frame->CreateFrame()) {
        m_pMainFrame = nullptr;
        delete frame;
        return false;
    }
    const bool opened = m_cmdInfo.fileName.empty() ? m_pDoc->OnNewDocument()
                                                   : m_pDoc->OnOpenDocument(m_cmdInfo.fileName);
    if (m_cmdInfo.fileName.empty())
        m_pDoc->SetTitle(kUntitled);
    if (!opened) {
        m_pMainFrame = nullptr;
        delete frame;
        return false;
    }
    // A file enters the recent list only after it has opened. The menu is rebuilt separately below
    // because a start without a file adds nothing to the list but still has to show the loaded
    // entries.
    if (!m_cmdInfo.fileName.empty())
        AddToRecentFileList(m_pDoc->GetPathName());
    frame->RebuildRecentFileMenu();
    frame->UpdateTitle();
    // The panes get their first update only now that the document is filled; numbers without a
    // pane are skipped.
    for (int n = 1; n <= 5; ++n)
        if (CPaneView* pane = frame->GetView(n))
            pane->OnInitialUpdate();

    InstallHelpRouting(frame);
    frame->Show(true);
    MapAtSetPosition(frame);
    // The windows it owns (start screen, figures) come after it, or the manager stacks them
    // below it.
    WaitUntilMapped(frame, 2000);
    frame->DragAcceptFiles(true);
    // Only the first of several dropped files is opened. It takes the same path as the Open
    // command's choice, including the question about unsaved changes.
    frame->Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& e) {
        if (e.GetNumberOfFiles() > 0)
            OpenDocumentFile(ToCp1252(e.GetFiles()[0]));
    });

    // A document saved while its calculation was suspended shows how far the run had come.
    if (m_pDoc->GetCalcState() == CALC_INTERRUPTED) {
        frame->SetCalcState(CALC_INTERRUPTED);
        frame->SetProgressPos(m_pDoc->ResumeProgress());
    }
    // The start screen is shown only when nothing at all was given on the command line.
    m_bStartScreenShown = m_cmdInfo.empty;
    if (m_cmdInfo.empty) {
        if (StartScreen())
            StartScreen()(*this);
        else
            RunStartScreen(frame);
    }
    if (m_pDoc)
        m_pDoc->CreateLoadedFigures();
    m_nImportMode = IMPORT_NONE;
    return true;
}

int CQRTApp::ExitInstance() {
    SaveSettings();
    return 0;
}

// Everything is put into the store first and the file is written last, since Save can only write
// what the store holds by then. The result tells whether that writing succeeded.
bool CQRTApp::SaveSettings(std::string* error) {
    SaveRecentFiles();
    m_prefs.SavePreferences(m_nPageMargins);
    m_bSettingsSaved = true;
    return m_store.Save(error);
}

// ---- recent files ----

void CQRTApp::LoadRecentFiles() {
    m_recentFiles.clear();
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const std::string path = m_store.GetStringOr(kRecentSection, "File" + std::to_string(i), "");
        if (!path.empty())
            m_recentFiles.push_back(path);
    }
}

void CQRTApp::SaveRecentFiles() {
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const std::string key = "File" + std::to_string(i);
        if (i <= static_cast<int>(m_recentFiles.size()))
            m_store.PutString(kRecentSection, key, m_recentFiles[static_cast<std::size_t>(i - 1)]);
        else
            m_store.Remove(kRecentSection, key);
    }
}

// The path is made absolute so that a relative and a full spelling of the same file compare equal;
// if that fails, it is used as given. Removing it before the insertion moves a known file to the
// front: adding C to A, B, C gives C, A, B. The oldest entries beyond kRecentFileCount fall off.
void CQRTApp::AddToRecentFileList(const std::string& path) {
    if (path.empty())
        return;
    std::error_code ec;
    std::string full = std::filesystem::absolute(path, ec).string();
    if (ec)
        full = path;
    std::erase(m_recentFiles, full);
    m_recentFiles.insert(m_recentFiles.begin(), full);
    if (m_recentFiles.size() > static_cast<std::size_t>(kRecentFileCount))
        m_recentFiles.resize(kRecentFileCount);
    if (m_pMainFrame)
        m_pMainFrame->RebuildRecentFileMenu();
}

void CQRTApp::RemoveRecentFile(int index) {
    if (index < 0 || index >= static_cast<int>(m_recentFiles.size()))
        return;
    m_recentFiles.erase(m_recentFiles.begin() + index);
    if (m_pMainFrame)
        m_pMainFrame->RebuildRecentFileMenu();
}

// ---- commands ----

bool CQRTApp::OnAppCommand(int id) {
    // What replaces or stores the document waits while a calculation runs on it, however the
    // command came (its menu item and button are greyed then).
    const bool calculating = m_pDoc && m_pDoc->GetCalcState() == CALC_CALCULATING;
    // The command counts as handled although nothing is done, so it is not offered to anyone else.
    if (calculating && CommandWaitsForCalculation(id))
        return true;
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount) {
        const int i = id - ID_FILE_MRU_FILE1;
        if (i < static_cast<int>(m_recentFiles.size())) {
            // A copy is needed here: a successful open moves this file to the front of the list,
            // and a reference would then name another entry.
            const std::string path = m_recentFiles[static_cast<std::size_t>(i)];
            // The entry is dropped only if the open failed and the file is gone. Cancelling the
            // save question also returns false, but then the file still exists and stays listed. A
            // failed open does not reorder the list, so i still fits.
            if (!OpenDocumentFile(path) && !std::filesystem::exists(path))
                RemoveRecentFile(i);
        }
        return true;
    }
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_FILE_SAVE:
        OnFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        OnFileSaveAs();
        return true;
    case ID_FILE_OPEN_SAMPLE:
        OnFileOpenSample();
        return true;
    case ID_IMPORT_ATOMS:
        OnImport(IMPORT_ATOMS);
        return true;
    case ID_IMPORT_FIELDS:
        OnImport(IMPORT_FIELDS);
        return true;
    case ID_TOOL_TIPS:
        OnToolTips();
        return true;
    case ID_UNIT_MILLIMETERS:
        // One option bit stands for both units; IsMetric is simply its inverse.
        m_prefs.SetPrefOption(OPT_INCHES, false);
        return true;
    case ID_UNIT_INCHES:
        m_prefs.SetPrefOption(OPT_INCHES, true);
        return true;
    case ID_APP_ABOUT:
        OnAppAbout();
        return true;
    case ID_APP_EXIT:
        if (m_pMainFrame)
            m_pMainFrame->Close();
        return true;
    default:
        return false;
    }
}

// An empty result means that the user cancelled. A hook replaces the whole dialog, and its answer
// is returned unchanged, without the extension step below.
std::string CQRTApp::PromptFile(const std::string& title, const std::string& name, bool open) {
    if (FilePrompt())
        return FilePrompt()(title, name, open);
    const wxFileName proposed(FromCp1252(name));
    wxFileDialog dialog(m_pMainFrame, FromCp1252(title), proposed.GetPath(),
                        proposed.GetFullName(),
                        "Zelkon Files (*.zkn)|*.zkn|All Files (*.*)|*.*",
                        open ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST)
                             : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
    if (dialog.ShowModal() != wxID_OK)
        return {};
    std::string path = ToCp1252(dialog.GetPath());
    // A name typed without an extension gets one when saving: "run1" becomes "run1.zkn", while
    // "run1.txt" stays as it is.
    if (!open && wxFileName(dialog.GetPath()).GetExt().empty())
        path += ".zkn";
    return path;
}

// True means that the caller may replace the document: it was unmodified, was saved, or the user
// gave up the changes. After Yes the result of the save counts, so a failed save or a cancelled
// Save As stops the caller just as Cancel does.
bool CQRTApp::SaveModified() {
    if (!m_pDoc || !m_pDoc->IsModified())
        return true;
    const std::string title = m_pDoc->GetTitle().empty() ? "Untitled" : m_pDoc->GetTitle();
    switch (ShowMessageBox("Save changes to " + title + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return OnFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CQRTApp::OnFileNew() {
    if (!m_pDoc || !SaveModified())
        return;
    m_pDoc->OnNewDocument();
    m_pDoc->SetTitle(kUntitled);
    if (m_pMainFrame) {
        m_pMainFrame->UpdateTitle();
        m_pMainFrame->UpdateAllViews(HINT_ALL);
    }
}

void CQRTApp::OnFileOpen() {
    m_nImportMode = IMPORT_NONE;
    const std::string name = m_recentFiles.empty() ? std::string() : m_recentFiles[0];
    const std::string path = PromptFile(LoadString(IDS_OPEN_TITLE), name, true);
    if (!path.empty())
        OpenDocumentFile(path);
}

// False covers both a user who kept the current document and a file that could not be read. The
// recent list, title and views change only after a successful load.
bool CQRTApp::OpenDocumentFile(const std::string& path) {
    if (!m_pDoc || !SaveModified())
        return false;
    if (!m_pDoc->OnOpenDocument(path))
        return false;
    AddToRecentFileList(m_pDoc->GetPathName());
    if (m_pMainFrame) {
        m_pMainFrame->UpdateTitle();
        m_pMainFrame->UpdateAllViews(HINT_ALL);
    }
    return true;
}

bool CQRTApp::OnFileSave() {
    if (!m_pDoc)
        return false;
    // New documents and samples have no path, so their first save asks for a name.
    if (m_pDoc->GetPathName().empty())
        return OnFileSaveAs();
    if (!m_pDoc->OnSaveDocument(m_pDoc->GetPathName()))
        return false;
    if (m_pMainFrame)
        m_pMainFrame->UpdateTitle();
    return true;
}

bool CQRTApp::OnFileSaveAs() {
    if (!m_pDoc)
        return false;
    std::string name = m_pDoc->GetPathName();
    // Without a path the title supplies the proposal: "Argon" is offered as "Argon.zkn".
    if (name.empty())
        name = m_pDoc->GetTitle().empty() ? "Untitled.zkn" : m_pDoc->GetTitle() + ".zkn";
    const std::string path = PromptFile("Save As", name, false);
    if (path.empty() || !m_pDoc->OnSaveDocument(path))
        return false;
    AddToRecentFileList(path);
    if (m_pMainFrame)
        m_pMainFrame->UpdateTitle();
    return true;
}

void CQRTApp::OnFileOpenSample() {
    // Stays set while the dialog runs and the chosen sample loads, for code that checks the flag
    // from outside.
    g_bSampleDialogOpen = true;
    bool openHelp = false;
    // Tests put their own choice in place of the dialog through the hook.
    const int index = SampleDialog() ? SampleDialog()(openHelp) : RunOpenSampleDialog(openHelp);
    if (index >= 0) {
        OpenSampleDocument(index);
        // Help topics run parallel to the sample numbers: index 3 opens topic 0x2012F.
        if (openHelp)
            CHelpService::ShowTopic(0x2012Cu + static_cast<unsigned>(index));
    }
    g_bSampleDialogOpen = false;
}

void CQRTApp::OpenSampleDocument(int i) {
    if (i < 0 || i >= kSampleCount || !m_pDoc)
        return;
    std::vector<std::uint8_t> bytes;
    if (SampleBytes()) {
        if (!SampleBytes()(i, bytes))
            return;
    } else {
        bytes = LoadSampleFile(i);
    }
    if (bytes.empty())
        return;
    // Asked only after the bytes have arrived, so a sample that cannot be loaded does not bother
    // the user with a save question.
    if (!SaveModified())
        return;
    // The sample is read from its bytes: no file is written, so nothing in the current folder
    // is touched and the recent-file list keeps no temporary entry.
    m_nImportMode = IMPORT_NONE;
    if (!m_pDoc->OpenFromBytes(bytes, LoadString(IDS_SAMPLE_TITLE_FIRST + i)))
        return;
    // With an empty path the next Save goes to Save As, so the sample cannot overwrite the file
    // that was open before it.
    m_pDoc->SetPathName({});
    if (m_pMainFrame) {
        m_pMainFrame->UpdateTitle();
        m_pMainFrame->UpdateAllViews(HINT_ALL);
    }
}

void CQRTApp::OnImport(int mode) {
    // The mode is visible to the document through the calculation host, so it has to be set before
    // ImportFile runs. Both ways out put it back to IMPORT_NONE, or a later ordinary open could be
    // taken for an import.
    m_nImportMode = mode;
    const std::string name = m_recentFiles.empty() ? std::string() : m_recentFiles[0];
    const std::string path = PromptFile(
        LoadString(mode == IMPORT_ATOMS ? IDS_IMPORT_ATOMS_TITLE : IDS_IMPORT_FIELDS_TITLE), name,
        true);
    if (path.empty() || !m_pDoc) {
        m_nImportMode = IMPORT_NONE;
        return;
    }
    m_pDoc->ImportFile(path, mode);
    m_nImportMode = IMPORT_NONE;
    m_pDoc->UpdateAllViews(HINT_ALL);
}

void CQRTApp::OnToolTips() {
    const bool on = !m_prefs.GetPrefOption(OPT_TOOLTIPS);
    m_prefs.SetPrefOption(OPT_TOOLTIPS, on);
    if (m_pMainFrame)
        m_pMainFrame->UpdateToolTips(on);
}

void CQRTApp::OnAppAbout() {
    CDialog dialog(AboutTemplate(), m_pMainFrame);
    // The dialog is created before DoModal because its child controls must exist before the icon
    // can be put into them.
    if (!dialog.Create())
        return;
    const wxIcon icon = PictureIcon(IconPicture(ICON_PROGRAM));
    for (wxWindow* child : dialog.GetChildren())
        if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
            picture->SetIcon(icon);
    dialog.SetIcon(icon);
    dialog.DoModal();
}

// ---- services ----

void CQRTApp::GetPageMargins(int out[4], bool raw) const {
    // Raw values are returned as stored; otherwise 1440 stored units become 1000, so 720 gives
    // 500. Multiplying first keeps the precision that an early integer division would lose.
    for (int i = 0; i < 4; ++i)
        out[i] = raw ? m_nPageMargins[i] : m_nPageMargins[i] * 1000 / 1440;
}

// Expects the stored units, as GetPageMargins returns them with raw set; scaled values would
// shrink the margins.
void CQRTApp::SetPageMargins(const int in[4]) {
    std::copy_n(in, 4, m_nPageMargins);
    // The report reads the margins from their position slots as well.
    m_prefs.SetPrefPosition(POS_MARGINS_LEFT_TOP, in[0], in[1]);
    m_prefs.SetPrefPosition(POS_MARGINS_RIGHT_BOTTOM, in[2], in[3]);
}

bool CQRTApp::IsMetric() const { return !m_prefs.GetPrefOption(OPT_INCHES); }

void CQRTApp::FigureSettings(bool save, unsigned figure, CPoint* position, CSize* size,
                             std::vector<COLORREF>* colours, unsigned mask) {
    // Five slots serve all figures, so figure 7 shares the settings of figure 2.
    const unsigned slot = figure % 5;
    if (save) {
        if ((mask & FIGSET_PLACEMENT) && position && size) {
            // Each coordinate is stored in 16 bits, where -5 would come back as 65531, so negative
            // positions are raised to 0. This also changes the caller's point. The vertical value
            // goes into the upper half: x 100 and y 40 are stored as 0x00280064.
            position->x = std::max(position->x, 0);
            position->y = std::max(position->y, 0);
            m_store.PutInt(kFigureSection, FigureKey(slot, "POS"),
                           (static_cast<std::uint32_t>(position->y) << 16) |
                               (static_cast<std::uint32_t>(position->x) & 0xFFFFu));
            m_store.PutInt(kFigureSection, FigureKey(slot, "SZE"),
                           (static_cast<std::uint32_t>(size->cy) << 16) |
                               (static_cast<std::uint32_t>(size->cx) & 0xFFFFu));
        }
        // A colour vector that is too short is not saved at all, which keeps the stored set
        // complete.
        if ((mask & FIGSET_COLORS) && colours && colours->size() >= FIGURE_COLOR_COUNT)
            for (int k = 0; k < FIGURE_COLOR_COUNT; ++k)
                m_store.PutInt(kFigureSection, FigureKey(slot, kFigureColours[k].suffix),
                               (*colours)[static_cast<std::size_t>(k)]);
        return;
    }
    if ((mask & FIGSET_PLACEMENT) && position && size) {
        // A slot without a saved position gets the staggered default for both coordinates: slot 2
        // starts at 80, 80. The default size below unpacks to 400 wide (0x0190) and 350 high
        // (0x015E).
        const std::uint32_t off = static_cast<std::uint32_t>(DefaultFigureOffset(static_cast<int>(slot)));
        const std::uint32_t pos = m_store.GetIntOr(kFigureSection, FigureKey(slot, "POS"),
                                                   (off << 16) | off);
        const std::uint32_t sze = m_store.GetIntOr(kFigureSection, FigureKey(slot, "SZE"),
                                                   0x015E0190u);
        position->x = static_cast<int>(pos & 0xFFFFu);
        position->y = static_cast<int>(pos >> 16);
        size->cx = static_cast<int>(sze & 0xFFFFu);
        size->cy = static_cast<int>(sze >> 16);
    }
    if ((mask & FIGSET_COLORS) && colours) {
        // The vector is brought to full size first, so the caller may pass an empty one; each
        // missing key falls back to its own table colour.
        colours->resize(FIGURE_COLOR_COUNT);
        for (int k = 0; k < FIGURE_COLOR_COUNT; ++k)
            (*colours)[static_cast<std::size_t>(k)] = m_store.GetIntOr(
                kFigureSection, FigureKey(slot, kFigureColours[k].suffix), kFigureColours[k].fallback);
    }
}

void CQRTApp::PaletteSettings(bool save, std::vector<COLORREF>* colours) {
    if (!colours)
        return;
    if (!save)
        colours->resize(12);
    // Loading fills twelve entries, while saving writes at most twelve and leaves the keys beyond
    // a shorter vector untouched. Missing entries load as dark blue, except the last, which is
    // green.
    for (int k = 0; k < 12 && k < static_cast<int>(colours->size()); ++k) {
        const std::string key = "PAL_COL_" + std::to_string(k);
        if (save)
            m_store.PutInt(kPaletteSection, key, (*colours)[static_cast<std::size_t>(k)]);
        else
            (*colours)[static_cast<std::size_t>(k)] =
                m_store.GetIntOr(kPaletteSection, key, k == 11 ? 0x00FF00u : 0x400000u);
    }
}

void CQRTApp::DemoSettings(bool save, std::vector<std::uint32_t>* words) {
    if (!words)
        return;
    CDemoFrames frames;
    if (save) {
        // Words beyond DEMO_WORD_COUNT are ignored, and a shorter vector leaves the remaining
        // words as a new CDemoFrames holds them. Loading replaces the caller's vector entirely.
        std::copy_n(words->begin(), std::min<std::size_t>(words->size(), DEMO_WORD_COUNT),
                    frames.Words().begin());
        frames.SaveSettings(m_store);
    } else {
        frames.LoadSettings(m_store);
        words->assign(frames.Words().begin(), frames.Words().end());
    }
}
