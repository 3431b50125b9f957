#pragma once
#include "core/settings/FileSettingsStore.h"
#include "core/settings/Preferences.h"
#include "core/base/Types.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQRTDoc;
class CMainFrame;
class CProgramCalcHost;

// The cascade offset (pixels, the same on both axes) of figure window n: function figures
// (n >= 1000) at 240..320, element figures at 40..220, negative numbers at 40.
int DefaultFigureOffset(int n);

// Mask bits of CQRTApp::FigureSettings.
constexpr unsigned FIGSET_PLACEMENT = 1;
constexpr unsigned FIGSET_COLORS = 2;
constexpr int FIGURE_COLOR_COUNT = 11;

// The parsed command line: the document to open, and whether anything was given at all.
struct CCommandLineInfo {
    bool empty = true;     // no argument at all
    std::string fileName;  // the first argument that is not a switch
};
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args);

// The application object: starts the program in a fixed order and serves the rest of the
// system with the preference store, page margins, unit system, import mode, sample opening and
// the stored placement of figures, palette colours and demo frames. There is one per process
// (GetQRTApp); the wx application object owns it.
class CQRTApp {
public:
    // settingsFile: the settings store's file (the per-user file unless a test gives another).
    explicit CQRTApp(std::filesystem::path settingsFile = CFileSettingsStore::DefaultPath());
    ~CQRTApp();
    CQRTApp(const CQRTApp&) = delete;
    CQRTApp& operator=(const CQRTApp&) = delete;

    // Start-up: settings store and preferences (missing values written from the defaults
    // table), page margins, recent files, the document with its frame and panes, the command
    // line's document (or a new one), the window shown, a suspended calculation's progress,
    // the start screen when the command line is empty, the loaded document's figures. False
    // when the program cannot start (the window could not be made, the document not opened).
    bool InitInstance(const std::vector<std::string>& args);
    // End: the preference store and the recent files are written to the settings file.
    int ExitInstance();
    // Writes the preference store (with the page margins) and the settings file now.
    bool SaveSettings(std::string* error = nullptr);

    CQRTDoc* GetDocument() const { return m_pDoc.get(); }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    void OnMainFrameDestroyed(CMainFrame* frame);
    CSettingsStore& GetSettingsStore() { return m_store; }
    CProgramCalcHost& GetHost() { return *m_pHost; }

    // ---- commands ----
    // The application's commands; false when the id is not one of them.
    bool OnAppCommand(int id);
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnFileOpenSample();
    void OnImport(int mode);
    void OnToolTips();
    void OnAppAbout();
    // Opens a document file into the document (the save-changes prompt first); true when the
    // document now holds it.
    bool OpenDocumentFile(const std::string& path);
    // Asks whether to save a modified document; false when the user cancelled.
    bool SaveModified();

    // ---- services ----
    int GetImportMode() const { return m_nImportMode; }
    void SetImportMode(int mode) { m_nImportMode = mode; }
    // The four margins (left, top, right, bottom): twips when raw, else 0.001 inch (truncated).
    void GetPageMargins(int out[4], bool raw) const;
    void SetPageMargins(const int in[4]);
    // Measurements in millimetres (option OPT_INCHES clear).
    bool IsMetric() const;
    // Opens built-in sample i (0..23) as the document, titled with the sample's title.
    void OpenSampleDocument(int i);
    // A figure window's placement and its 11 colours under "Figure", slot figure mod 5.
    void FigureSettings(bool save, unsigned figure, CPoint* position, CSize* size,
                        std::vector<COLORREF>* colours, unsigned mask);
    // The 12 user palette colours under "Palette".
    void PaletteSettings(bool save, std::vector<COLORREF>* colours);
    // The 50 demo words under "Demo".
    void DemoSettings(bool save, std::vector<std::uint32_t>* words);

    // ---- recent files (4 entries, newest first) ----
    const std::vector<std::string>& GetRecentFiles() const { return m_recentFiles; }
    void AddToRecentFileList(const std::string& path);
    void RemoveRecentFile(int index);

    // ---- hooks for the parts that plug in later and for tests ----
    // The start screen, shown modally at start-up when the command line is empty.
    using StartScreenHook = std::function<void(CQRTApp&)>;
    static void SetStartScreenHook(StartScreenHook hook);
    // The Open Sample dialog: the chosen sample index (or -1) and whether its help is wanted.
    using SampleDialogHook = std::function<int(bool& openHelp)>;
    static void SetSampleDialogHook(SampleDialogHook hook);
    // The bytes of built-in sample i; false when there is none.
    using SampleBytesHook = std::function<bool(int index, std::vector<std::uint8_t>& bytes)>;
    static void SetSampleBytesHook(SampleBytesHook hook);
    // The file prompt: title, proposed name, open (true) or save; the chosen path, empty when
    // cancelled. Without a hook the common file dialog is shown.
    using FilePromptHook =
        std::function<std::string(const std::string& title, const std::string& name, bool open)>;
    static void SetFilePromptHook(FilePromptHook hook);
    // Whether start-up came to the start screen (the command line was empty).
    bool StartScreenRequested() const { return m_bStartScreenShown; }

    // Members the other parts read.
    CFileSettingsStore m_store;
    CPreferences m_prefs;
    int m_nPageMargins[4] = {1440, 1440, 1440, 1440}; // twips
    CCommandLineInfo m_cmdInfo;
    CRect m_rcPrintArea{};  // the page being printed, printer logical coordinates
    int m_nImportMode = 0;  // IMPORT_NONE, IMPORT_ATOMS, IMPORT_FIELDS

private:
    std::string PromptFile(const std::string& title, const std::string& name, bool open);
    void LoadRecentFiles();
    void SaveRecentFiles();

    std::unique_ptr<CProgramCalcHost> m_pHost;
    std::unique_ptr<CQRTDoc> m_pDoc;
    CMainFrame* m_pMainFrame = nullptr;
    std::vector<std::string> m_recentFiles;
    bool m_bStartScreenShown = false;
    bool m_bSettingsSaved = false;
};

// The application object of the running program; null when there is none.
CQRTApp* GetQRTApp();

// TRUE while the Open Sample dialog is up: figure windows ignore some mouse clicks meanwhile.
extern bool g_bSampleDialogOpen;
