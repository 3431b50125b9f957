#include "ui/MainFrame.h"
#include "ui/ProgramReportHost.h"

#include "figures/data/Figure3D.h"

#include "core/editing/DialogTemplate.h"
#include "core/drawing/FontConversion.h"
#include "core/drawing/PaletteTable.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "platform/services/EventPump.h"
#include "platform/services/HelpService.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/services/Text1252.h"
#include "platform/services/WindowPlacement.h"
#include "report/window/QRTView.h"
#include "res/IconPictures.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"
#include "res/ToolbarPictures.h"
#include "ui/Atom.h"
#include "platform/widgets/CalcStateDisplay.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "ui/ColDlgGen.h"
#include "ui/CommentView.h"
#include "ui/CustomColorsDlg.h"
#include "ui/CustomLinesDlg.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/Field.h"
#include "ui/FontDialog1.h"
#include "ui/HelpRouting.h"
#include "ui/Manager.h"
#include "ui/PictureBitmap.h"
#include "ui/QRTApp.h"
#include "ui/Splitter.h"

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace {

CMainFrame* g_pMainFrame = nullptr;

// The document's reset of its resume data, once the document offers it.
template <class Doc> void ResetDocumentCalculation(Doc& doc) {
    if constexpr (requires(Doc& d) { d.ResetCalculation(); })
        doc.ResetCalculation();
}

// The document's calculation run, once the document offers it; false when it does not.
template <class Doc> bool CalculateDocument(Doc& doc) {
    if constexpr (requires(Doc& d) { d.Calculate(); }) {
        doc.Calculate();
        return true;
    } else {
        return false;
    }
}

wxString MenuText(const char* text) {
    // "&&" stays a literal ampersand in wx as well.
    return FromCp1252(text ? text : "");
}

int WxKeyOf(int key) {
    switch (key) {
    case VKEY_BACK:
        return WXK_BACK;
    case VKEY_INSERT:
        return WXK_INSERT;
    case VKEY_DELETE:
        return WXK_DELETE;
    case VKEY_F1:
        return WXK_F1;
    case VKEY_F6:
        return WXK_F6;
    default:
        return key;
    }
}

// A character format as a wx font of the screen, and back (points x 20 = twips).
wxFont CharFormatToFont(const CHARFORMAT& cf) {
    const int points = cf.yHeight > 0 ? std::max(1, (cf.yHeight + 10) / 20) : 10;
    wxFontInfo info(points);
    if (cf.szFaceName[0])
        info.FaceName(FromCp1252(cf.szFaceName));
    if ((cf.dwEffects & CFE_BOLD) != 0)
        info.Bold();
    if ((cf.dwEffects & CFE_ITALIC) != 0)
        info.Italic();
    return wxFont(info);
}

void FontIntoCharFormat(const wxFont& font, CHARFORMAT& cf) {
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_SIZE | CFM_FACE;
    cf.dwEffects = (font.GetWeight() >= wxFONTWEIGHT_BOLD ? CFE_BOLD : 0u) |
                   (font.GetStyle() == wxFONTSTYLE_ITALIC ? CFE_ITALIC : 0u);
    cf.yHeight = font.GetPointSize() * 20;
    {
        const std::string face = ToCp1252(font.GetFaceName());
        SetFaceName(cf.szFaceName, face.c_str(), face.size());
    }
    cf.yOffset = 0;
}

} // namespace

CMainFrame* GetMainFrame() { return g_pMainFrame; }

CMainFrame::CMainFrame(CQRTApp* app) : m_pApp(app) {}

CMainFrame::~CMainFrame() {
    if (GetFigureDemoFrames() == &m_demoFrames)
        SetFigureDemoFrames(nullptr);
    if (m_nWaitCursor > 0)
        wxEndBusyCursor();
    m_nWaitCursor = 0;
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
    if (m_pApp)
        m_pApp->OnMainFrameDestroyed(this);
}

CQRTDoc* CMainFrame::GetActiveDocument() const { return m_pApp ? m_pApp->GetDocument() : nullptr; }

bool CMainFrame::CreateFrame() {
    CPreferences& prefs = m_pApp->m_prefs;
    // Placement: the stored corners when they are plausible on this screen, else the factory
    // place and size of the defaults table.
    const CPoint tl = prefs.GetPrefPosition(POS_MAIN_TOPLEFT);
    const CPoint br = prefs.GetPrefPosition(POS_MAIN_BOTTOMRIGHT);
    std::vector<std::uint32_t> demo;
    m_pApp->DemoSettings(false, &demo);
    std::copy_n(demo.begin(), std::min<std::size_t>(demo.size(), DEMO_WORD_COUNT),
                m_demoFrames.Words().begin());
    // 3D figures read and store their demo frames here.
    SetFigureDemoFrames(&m_demoFrames);
    const wxRect screen = wxDisplay(0u).GetGeometry();
    int factory[2] = {0, 0};
    GetFactoryDefaults("Positions", "POS0", 2, factory);
    const CPoint fpos = UnpackPoint(static_cast<std::uint32_t>(factory[0]));
    const CPoint fsize = UnpackPoint(static_cast<std::uint32_t>(factory[1]));
    const CRect r = ChooseMainWindowRect(tl, br, screen.width, screen.height, fpos,
                                         CSize{fsize.x, fsize.y});
    if (!wxFrame::Create(nullptr, wxID_ANY, FromCp1252(LoadString(IDS_APP_TITLE)),
                         wxPoint(r.left, r.top), wxSize(r.Width(), r.Height()),
                         wxDEFAULT_FRAME_STYLE))
        return false;
    g_pMainFrame = this;
    BuildMenuBar();
    if (!CreateBars() || !BuildPalette())
        return false;
    if (!CreateClient())
        return false;
    Bind(wxEVT_MENU, &CMainFrame::OnCommandEvent, this);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUI, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseWindow, this);
    Bind(wxEVT_MENU_OPEN, &CMainFrame::OnMenuOpen, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        CallAfter([this] { OnSizeOrMove(); });
    });
    UpdateTitle();
    return true;
}

void CMainFrame::BuildMenuBar() {
    auto* bar = new wxMenuBar;
    std::vector<wxMenu*> stack;
    std::vector<wxString> titles;
    for (const CMenuEntry& e : MainMenuEntries()) {
        switch (e.kind) {
        case CMenuEntryKind::Popup:
            stack.push_back(new wxMenu);
            titles.push_back(MenuText(e.text));
            break;
        case CMenuEntryKind::EndPopup: {
            wxMenu* menu = stack.back();
            const wxString title = titles.back();
            stack.pop_back();
            titles.pop_back();
            if (stack.empty())
                bar->Append(menu, title);
            else
                stack.back()->AppendSubMenu(menu, title);
            break;
        }
        case CMenuEntryKind::Separator:
            stack.back()->AppendSeparator();
            break;
        case CMenuEntryKind::Item: {
            const wxItemKind kind = IsCheckableCommand(e.id) ? wxITEM_CHECK : wxITEM_NORMAL;
            wxMenuItem* item = stack.back()->Append(ToWxCommandId(e.id), MenuText(e.text),
                                                    FromCp1252(PromptText(e.id)), kind);
            if (e.id == ID_FILE_MRU_FILE1)
                item->Enable(false);
            break;
        }
        }
    }
    SetMenuBar(bar);
    m_nRecentItems = 1;

    std::vector<wxAcceleratorEntry> accels;
    for (const CAccelEntry& a : MainAccelerators()) {
        int flags = 0;
        if (a.modifiers & ACCEL_CTRL)
            flags |= wxACCEL_CTRL;
        if (a.modifiers & ACCEL_SHIFT)
            flags |= wxACCEL_SHIFT;
        if (a.modifiers & ACCEL_ALT)
            flags |= wxACCEL_ALT;
        accels.emplace_back(flags, WxKeyOf(a.key), ToWxCommandId(a.id));
    }
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(accels.size()), accels.data()));
}

void CMainFrame::RebuildRecentFileMenu() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    wxMenu* file = bar->GetMenu(0);
    // The recent entries sit where the "Recent File" item was: find the first of them.
    int pos = -1;
    for (int id = ID_FILE_MRU_FILE1; id < ID_FILE_MRU_FILE1 + kRecentFileCount && pos < 0; ++id) {
        size_t p = 0;
        if (file->FindChildItem(ToWxCommandId(id), &p))
            pos = static_cast<int>(p);
    }
    if (pos < 0)
        return;
    for (int i = 0; i < m_nRecentItems; ++i)
        file->Destroy(file->FindItemByPosition(static_cast<size_t>(pos)));
    const auto& files = m_pApp->GetRecentFiles();
    if (files.empty()) {
        file->Insert(static_cast<size_t>(pos), ToWxCommandId(ID_FILE_MRU_FILE1), "Recent File")->Enable(false);
        m_nRecentItems = 1;
        return;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const wxString text = wxString::Format("&%d ", static_cast<int>(i + 1)) +
                              FromCp1252(files[i]);
        file->Insert(static_cast<size_t>(pos) + i,
                     ToWxCommandId(ID_FILE_MRU_FILE1 + static_cast<int>(i)), text,
                     "Open this document");
    }
    m_nRecentItems = static_cast<int>(files.size());
}

bool CMainFrame::CreateBars() {
    SetIcon(PictureIcon(IconPicture(ICON_PROGRAM)));
    m_pToolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, ToWxCommandId(ID_VIEW_TOOLBAR));
    if (!m_pToolBar)
        return false;
    m_pToolBar->SetToolBitmapSize(wxSize(TOOLBAR_PICTURE_WIDTH, TOOLBAR_PICTURE_HEIGHT));
    for (int id : MainToolbarButtons()) {
        if (id == 0) {
            m_pToolBar->AddSeparator();
            continue;
        }
        // The label is not shown on the bar; it names the tool in the bar's overflow menu.
        const wxBitmap picture =
            PictureBitmap(ToolbarPicture(id), TOOLBAR_PICTURE_WIDTH, TOOLBAR_PICTURE_HEIGHT);
        m_pToolBar->AddTool(ToWxCommandId(id), FromCp1252(TipText(id)), picture,
                            FromCp1252(TipText(id)), wxITEM_NORMAL);
        m_pToolBar->SetToolLongHelp(ToWxCommandId(id), FromCp1252(PromptText(id)));
    }
    m_pToolBar->SetName("Main");
    m_pToolBar->Realize();
    wxStatusBar* status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY);
    if (!status)
        return false;
    SetStatusBarPane(0);
    SetStatusText(static_cast<unsigned>(IDS_IDLE_MESSAGE));
    // The bar state of the last run.
    CSettingsStore& store = m_pApp->GetSettingsStore();
    if (store.GetIntOr("Bars", "Toolbar", 1) == 0)
        m_pToolBar->Hide();
    if (store.GetIntOr("Bars", "StatusBar", 1) == 0)
        status->Hide();
    return true;
}

bool CMainFrame::CreateClient() {
    m_wndSplitMain = new CSplitter(this, false);
    m_wndSplitLeft = new CSplitter(m_wndSplitMain, true);
    m_wndSplitEditors = new CSplitter(m_wndSplitLeft, true);
    m_wndSplitManager = new CSplitter(m_wndSplitLeft, true);
    m_pReportView = new CQRTView(m_wndSplitMain, this, std::make_unique<CProgramReportHost>(this));
    m_pAtomView = new CAtom(m_wndSplitEditors, this);
    m_pFieldView = new CField(m_wndSplitEditors, this);
    m_pManagerView = new CManager(m_wndSplitManager, this);
    m_pCommentView = new CCommentView(m_wndSplitManager, this);
    const CPreferences& prefs = m_pApp->m_prefs;
    m_wndSplitMain->SplitVertically(m_wndSplitLeft, m_pReportView,
                                    static_cast<int>(prefs.GetPrefValue(PREF_LAYOUT_LEFT_WIDTH)));
    m_wndSplitLeft->SplitHorizontally(
        m_wndSplitEditors, m_wndSplitManager,
        static_cast<int>(prefs.GetPrefValue(PREF_LAYOUT_EDITORS_HEIGHT)));
    m_wndSplitEditors->SplitVertically(m_pAtomView, m_pFieldView,
                                       static_cast<int>(prefs.GetPrefValue(PREF_LAYOUT_ATOM_WIDTH)));
    m_wndSplitManager->SplitHorizontally(
        m_pManagerView, m_pCommentView,
        static_cast<int>(prefs.GetPrefValue(PREF_LAYOUT_MANAGER_HEIGHT)));
    ApplyLayout();
    return true;
}

CSplitter* CMainFrame::GetSplitter(int i) const {
    switch (i) {
    case 0:
        return m_wndSplitMain;
    case 1:
        return m_wndSplitLeft;
    case 2:
        return m_wndSplitEditors;
    case 3:
        return m_wndSplitManager;
    default:
        return nullptr;
    }
}

void CMainFrame::ApplyLayout() {
    const CPreferences& prefs = m_pApp->m_prefs;
    auto value = [&prefs](int i) { return static_cast<int>(prefs.GetPrefValue(i)); };
    m_wndSplitMain->SetPaneMinimums(40, 0);
    m_wndSplitMain->SetFirstPaneSize(value(PREF_LAYOUT_LEFT_WIDTH));
    m_wndSplitLeft->SetPaneMinimums(80, 50);
    m_wndSplitLeft->SetFirstPaneSize(value(PREF_LAYOUT_EDITORS_HEIGHT));
    m_wndSplitEditors->SetPaneMinimums(20, 0);
    m_wndSplitEditors->SetFirstPaneSize(value(PREF_LAYOUT_ATOM_WIDTH));
    m_wndSplitManager->SetPaneMinimums(40, 10);
    m_wndSplitManager->SetFirstPaneSize(value(PREF_LAYOUT_MANAGER_HEIGHT));
}

void CMainFrame::SetLayout(int leftWidth, int editorsHeight, int atomWidth) {
    CPreferences& prefs = m_pApp->m_prefs;
    prefs.SetPrefValue(PREF_LAYOUT_LEFT_WIDTH, static_cast<std::uint32_t>(leftWidth));
    prefs.SetPrefValue(PREF_LAYOUT_EDITORS_HEIGHT, static_cast<std::uint32_t>(editorsHeight));
    prefs.SetPrefValue(PREF_LAYOUT_ATOM_WIDTH, static_cast<std::uint32_t>(atomWidth));
    ApplyLayout();
}

CPaneView* CMainFrame::GetView(int n) const {
    switch (n) {
    case PANE_ATOM:
        return m_pAtomView;
    case PANE_FIELD:
        return m_pFieldView;
    case PANE_MANAGER:
        return m_pManagerView;
    case PANE_COMMENT:
        return m_pCommentView;
    case PANE_REPORT:
        return m_pReportView;
    default:
        return nullptr;
    }
}

void CMainFrame::UpdateAllViews(int hint) {
    for (int n = PANE_ATOM; n <= PANE_REPORT; ++n)
        if (CPaneView* pane = GetView(n))
            pane->OnUpdate(hint);
}

void CMainFrame::UpdateTitle() {
    const CQRTDoc* doc = GetActiveDocument();
    std::string title = doc && !doc->GetTitle().empty() ? doc->GetTitle() : "Untitled";
    SetTitle(FromCp1252(title + " - " + LoadString(IDS_APP_TITLE)));
}

// ---- calculation state display ----

void CMainFrame::SetWaitCursor(int delta) {
    if (delta > 0) {
        ++m_nWaitCursor;
        wxBeginBusyCursor();
    } else if (delta < 0 && m_nWaitCursor > 0) {
        --m_nWaitCursor;
        wxEndBusyCursor();
    }
}

void CMainFrame::SetCalcState(unsigned state) {
    CQRTDoc* doc = GetActiveDocument();
    if (!doc)
        return;
    using S = CCalcStateEffect::Switch;
    const CCalcStateEffect e = CalcStateEffect(static_cast<int>(state));
    if (e.storeState)
        doc->SetCalcStateValue(static_cast<int>(state));
    if (e.toolbar != S::keep)
        EnableToolbarButtons(e.toolbar == S::on);
    if (e.resetDocument)
        ResetDocumentCalculation(*doc);
    if (e.panes != S::keep) {
        m_pAtomView->EnableControls(e.panes == S::on);
        m_pManagerView->EnableControls(e.panes == S::on);
        // A control that is locked loses the keyboard focus, and without a focus the window
        // would not see the Escape that suspends the run: the report pane takes it.
        if (e.panes == S::off) {
            wxWindow* focus = wxWindow::FindFocus();
            if (!focus || !focus->IsEnabled() || !focus->IsShownOnScreen())
                m_pReportView->SetFocus();
        }
    }
    if (e.progress != S::keep)
        ShowProgress(e.progress == S::on);
    SetWaitCursor(e.cursor);
    SetStatusText(static_cast<unsigned>(e.statusId));
}

void CMainFrame::SetProgressPos(int position) {
    if (m_pProgress)
        m_pProgress->SetValue(std::clamp(position, 0, 1000));
}

void CMainFrame::SetStatusText(unsigned id) {
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return;
    const wxString text = FromCp1252(PromptText(static_cast<int>(id)));
    if (status->GetStatusText(0) != text)
        status->SetStatusText(text, 0);
}

CRect CMainFrame::GetProgressRect() const {
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return {};
    wxRect field;
    status->GetFieldRect(0, field);
    const int textWidth = status->GetTextExtent(FromCp1252(PromptText(CALC_CALCULATING))).x;
    return ProgressRect({field.x, field.y, field.x + field.width, field.y + field.height},
                        textWidth);
}

void CMainFrame::ShowProgress(bool show) {
    if (!show) {
        if (m_pProgress)
            m_pProgress->Destroy();
        m_pProgress = nullptr;
        return;
    }
    if (m_pProgress || !GetStatusBar())
        return;
    const CRect r = GetProgressRect();
    m_pProgress = new wxGauge(GetStatusBar(), wxID_ANY, 1000, wxPoint(r.left, r.top),
                              wxSize(std::max(r.Width(), 0), std::max(r.Height(), 1)),
                              wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_pProgress->Show(r.Width() > 0);
}

void CMainFrame::OnSizeOrMove() {
    if (!m_pProgress)
        return;
    const CRect r = GetProgressRect();
    m_pProgress->SetSize(r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 1));
    m_pProgress->Show(r.Width() > 0);
}

void CMainFrame::EnableToolbarButtons(bool enable) {
    if (!m_pToolBar)
        return;
    for (int id : CalcLockedToolbarButtons())
        m_pToolBar->EnableTool(ToWxCommandId(id), enable);
}

void CMainFrame::RunCalculation() {
    CQRTDoc* doc = GetActiveDocument();
    if (!doc || doc->GetCalcState() == CALC_CALCULATING)
        return;
    if (!doc->ValidateCalculation())
        return;
    if (!CalculateDocument(*doc))
        return;
    // A close request that arrived while the run polled suspended it; carry it out now.
    if (CEventPump::TakeQuit())
        CallAfter([this] { Close(m_bForceClose); });
}

// ---- commands ----

CPaneView* CMainFrame::FocusedPane() const {
    for (int n = PANE_ATOM; n <= PANE_REPORT; ++n)
        if (CPaneView* pane = GetView(n); pane && pane->HoldsFocus())
            return pane;
    return nullptr;
}

void CMainFrame::CloseWithoutPrompt() {
    m_bForceClose = true;
    Close(true);
}

bool CMainFrame::SendToPane(int pane, int id) {
    if (m_observer)
        m_observer(pane, id);
    CPaneView* view = GetView(pane);
    return view && view->OnPaneCommand(id);
}

bool CMainFrame::SendCommandToFrame(int id) {
    if (!m_pApp)
        return false;
    if (CPaneView* pane = FocusedPane(); pane && pane->OnOwnCommand(id))
        return true;
    if (IsApplicationCommand(id))
        return m_pApp->OnAppCommand(id);
    return OnFrameCommand(id);
}

void CMainFrame::OnCommandEvent(wxCommandEvent& event) {
    if (!m_pApp || !SendCommandToFrame(FromWxCommandId(event.GetId())))
        event.Skip();
}

bool CMainFrame::OnFrameCommand(int id) {
    CPreferences& prefs = m_pApp->m_prefs;
    if (id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW || id == ID_FILE_PAGE_SETUP) {
        // Printing goes through the GTK print system, which always offers a printer (at least
        // printing to a file).
        SendToPane(PANE_REPORT, id);
        return true;
    }
    if (const auto forwards = ForwardedCommands(id); !forwards.empty()) {
        for (const CForwardedCommand& f : forwards)
            SendToPane(f.pane, f.id);
        return true;
    }
    if (id >= ID_FIGURE_POINTS_NO_LIMIT && id <= ID_FIGURE_POINTS_LAST) {
        SetFigurePointsOption(id - ID_FIGURE_POINTS_NO_LIMIT);
        return true;
    }
    switch (id) {
    case ID_RESET:
        SetCalcState(CALC_RESET);
        return true;
    case ID_DEMO_LOAD:
        LoadDemo();
        return true;
    case ID_DEMO_SAVE:
        SaveDemo();
        return true;
    case ID_VIEW_TOOLBAR:
        m_pToolBar->Show(!m_pToolBar->IsShown());
        SendSizeEvent();
        return true;
    case ID_VIEW_STATUS_BAR:
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        SendSizeEvent();
        return true;
    case ID_FONT_FIGURE: {
        CHARFORMAT cf;
        GetPrefFont(PREFFONT_FIGURE, &cf);
        ChooseFigureFont(&cf);
        return true;
    }
    case ID_FONT_TEXTBOX: {
        CHARFORMAT cf;
        GetPrefFont(PREFFONT_TEXTBOX, &cf);
        ChooseTextboxFont(&cf);
        return true;
    }
    case ID_FONT_PARAMETERS:
    case ID_FONT_CALCULATOR: {
        const int which = id == ID_FONT_PARAMETERS ? PREFFONT_PARAMS : PREFFONT_CALCULATOR;
        CHARFORMAT cf;
        GetPrefFont(which, &cf);
        if (ChooseFontDialog(&cf)) {
            SetPrefFont(which, &cf);
            if (which == PREFFONT_PARAMS)
                if (CQRTDoc* doc = GetActiveDocument())
                    doc->UpdateAllViews(12);
        }
        return true;
    }
    case ID_DEFAULT_LAYOUT:
        DefaultLayout();
        return true;
    case ID_USE_BITMAPS:
        prefs.SetPrefOption(OPT_PRINT_BITMAPS, !prefs.GetPrefOption(OPT_PRINT_BITMAPS));
        return true;
    case ID_SHOW_MARGINS:
        prefs.SetPrefOption(OPT_SHOW_MARGINS, !prefs.GetPrefOption(OPT_SHOW_MARGINS));
        SendToPane(PANE_REPORT, ID_REFRESH_REPORT);
        return true;
    case ID_HELP_FINDER:
        CHelpService::ShowContents();
        return true;
    case ID_HELP:
        ShowHelpForFocus(this);
        return true;
    case ID_CONTEXT_HELP:
        RunContextHelp(this);
        return true;
    case ID_NEXT_PANE:
    case ID_PREV_PANE: {
        // The panes in splitter order; the focus moves to the next or previous one.
        static constexpr int order[] = {PANE_ATOM, PANE_FIELD, PANE_MANAGER, PANE_COMMENT,
                                        PANE_REPORT};
        CPaneView* focused = FocusedPane();
        int at = 0;
        for (int i = 0; i < 5; ++i)
            if (focused && GetView(order[i]) == focused)
                at = i;
        const int next = (at + (id == ID_NEXT_PANE ? 1 : 4)) % 5;
        GetView(order[next])->SetFocus();
        return true;
    }
    case ID_CUSTOMIZE_COLORS: {
        CCustomColorsDlg dlg(this);
        dlg.DoModal();
        return true;
    }
    case ID_SELECT_COLORS: {
        CColDlgGen dlg(this);
        dlg.DoModal();
        return true;
    }
    case ID_CUSTOMIZE_LINES: {
        CCustomLinesDlg dlg(this);
        dlg.DoModal();
        m_pReportView->RedrawSelection();
        return true;
    }
    default:
        return false;
    }
}

CCommandFacts CMainFrame::GatherFacts() const {
    CCommandFacts f;
    const CPreferences& prefs = m_pApp->m_prefs;
    const CQRTDoc* doc = GetActiveDocument();
    f.haveDocument = doc != nullptr;
    if (doc) {
        f.calcState = doc->GetCalcState();
        f.atomChanged = doc->AtomChanged();
        f.intervalsChanged = doc->IntervalsChanged();
        f.hasFigures = doc->HasFigures();
    }
    f.canPlay3DDemo = m_pManagerView && m_pManagerView->CanPlay3DDemo();
    if (m_pAtomView)
        m_pAtomView->GetShowScanState(f.atomScan[0], f.atomScan[1]);
    if (m_pFieldView) {
        m_pFieldView->GetScanState(f.fieldScan[0], f.fieldScan[1]);
        f.timeZoom = m_pFieldView->IsTimeZoom();
    }
    f.errorCheckMode = prefs.GetPrefNibble(NIB_ERROR_CHECK);
    f.errorTolerance = prefs.GetPrefNibble(NIB_ERROR_TOLERANCE);
    f.updateFigures = prefs.GetPrefOption(OPT_UPDATE_FIGURES);
    f.figurePoints = GetFigurePointsOption();
    f.printBitmaps = prefs.GetPrefOption(OPT_PRINT_BITMAPS);
    f.showMargins = prefs.GetPrefOption(OPT_SHOW_MARGINS);
    f.hasPrinter = true;
    f.toolbarVisible = m_pToolBar && m_pToolBar->IsShown();
    f.statusBarVisible = GetStatusBar() && GetStatusBar()->IsShown();
    f.toolTips = prefs.GetPrefOption(OPT_TOOLTIPS);
    f.inches = prefs.GetPrefOption(OPT_INCHES);
    f.recentFiles = static_cast<int>(m_pApp->GetRecentFiles().size());
    if (const CQRTView* r = m_pReportView) {
        f.canDelete = r->CanDelete();
        f.canCopy = r->CanCopy();
        f.canCut = r->CanCut();
        f.canPaste = r->CanPaste();
        f.canSelectAll = r->CanSelectAll();
        f.hasSelection = r->HasSelection();
        f.canInsertPageBreak = r->CanInsertPageBreak();
        f.canShiftDown = r->CanShiftDown();
        f.canShiftUp = r->CanShiftUp();
        r->GetSketchModeState(f.sketchEnabled, f.sketchChecked);
        f.undoText = r->GetUndoText();
    }
    return f;
}

CMainFrame::CommandState CMainFrame::QueryCommandState(int id) const {
    if (!m_pApp)
        return {false, false};
    CCommandUi ui = CommandUiRule(id, GatherFacts());
    if (CPaneView* pane = FocusedPane())
        pane->OnOwnUpdate(id, ui);
    return {ui.enabled, ui.checked};
}

void CMainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
    if (!m_pApp) {
        event.Skip();
        return;
    }
    // Menus and the toolbar carry the shifted ids.
    wxObject* source = event.GetEventObject();
    const bool bar = dynamic_cast<wxMenu*>(source) || dynamic_cast<wxToolBar*>(source) ||
                     source == this || source == nullptr;
    if (!bar) {
        // The panes' own controls follow their pane's rules, not the menus'.
        event.Skip();
        return;
    }
    const int id = FromWxCommandId(event.GetId());
    CCommandUi ui = CommandUiRule(id, GatherFacts());
    CPaneView* pane = FocusedPane();
    const bool own = pane && pane->OnOwnUpdate(id, ui);
    if (!ui.known && !own) {
        event.Skip();
        return;
    }
    event.Enable(ui.enabled);
    if (ui.checkable)
        event.Check(ui.checked);
    if (ui.setText)
        event.SetText(FromCp1252(ui.text));
    if (ui.showStatus21)
        SetStatusText(static_cast<unsigned>(CALC_INTERRUPTED));
}

void CMainFrame::OnMenuOpen(wxMenuEvent& event) {
    event.Skip();
    if (m_pReportView)
        m_pReportView->SetFocus();
}

// ---- preference services ----

void CMainFrame::GetPrefFont(int i, CHARFORMAT* out) const {
    if (i >= 0 && i < PREFFONT_COUNT && out)
        m_pApp->m_prefs.GetFontRecord(i, out);
}

void CMainFrame::SetPrefFont(int i, const CHARFORMAT* in) {
    if (i >= 0 && i < PREFFONT_COUNT && in)
        m_pApp->m_prefs.SetFontRecord(i, in);
}

int CMainFrame::GetFigurePointsOption() const {
    return m_pApp->m_prefs.GetPrefNibble(NIB_FIGURE_POINTS);
}

void CMainFrame::SetFigurePointsOption(int option) {
    m_pApp->m_prefs.SetPrefNibble(NIB_FIGURE_POINTS, option);
}

bool CMainFrame::ChooseFontDialog(CHARFORMAT* cf) {
    wxFontData data;
    data.SetInitialFont(CharFormatToFont(*cf));
    data.EnableEffects(false);
    CFontDialog1 dialog(data, this);
    if (dialog.DoModal() != IDOK)
        return false;
    FontIntoCharFormat(dialog.GetFontData().GetChosenFont(), *cf);
    return true;
}

bool CMainFrame::ChooseFigureFont(CHARFORMAT* cf) {
    GetPrefFont(PREFFONT_FIGURE, cf);
    if (!ChooseFontDialog(cf))
        return false;
    SetPrefFont(PREFFONT_FIGURE, cf);
    LOGFONT lf;
    CharFormatToLogFont(cf, &lf);
    if (CQRTDoc* doc = GetActiveDocument())
        doc->ApplyFigureSettings(false, false, 0, 0, 0, 0, 0, false, 0, 0, true, &lf);
    m_pReportView->ApplyFigureFont(lf);
    return true;
}

bool CMainFrame::ChooseTextboxFont(CHARFORMAT* cf) {
    if (!ChooseFontDialog(cf))
        return false;
    SetPrefFont(PREFFONT_TEXTBOX, cf);
    m_pReportView->ApplyTextBoxFont(*cf);
    if (CQRTDoc* doc = GetActiveDocument())
        doc->UpdateAllViews(2);
    return true;
}

void CMainFrame::UpdateToolTips(bool on) {
    (void)on; // the panes read the stored option themselves
    EnableDialogToolTips(m_pAtomView, nullptr);
    EnableDialogToolTips(m_pFieldView, nullptr);
    EnableDialogToolTips(m_pManagerView, nullptr);
    if (CQRTDoc* doc = GetActiveDocument())
        doc->EnableFigureToolTips(m_pApp->m_prefs.GetPrefOption(OPT_TOOLTIPS));
}

void CMainFrame::DefaultLayout() {
    CPreferences& prefs = m_pApp->m_prefs;
    int g0 = 0, g1 = 0, g2 = 0, g4 = 0, g5 = 0;
    prefs.GetDefaultLayout(&g0, &g1, &g2, &g4, &g5);
    SetLayout(g0, g1, g2);
    m_pToolBar->Show(true);
    GetStatusBar()->Show(true);
    SendSizeEvent();
    prefs.ResetPositions();
    CPoint m0 = prefs.GetPrefPosition(POS_MARGINS_LEFT_TOP);
    CPoint m1 = prefs.GetPrefPosition(POS_MARGINS_RIGHT_BOTTOM);
    const int margins[4] = {m0.x, m0.y, m1.x, m1.y};
    m_pApp->SetPageMargins(margins);
    m_pAtomView->ApplySettingsWord(static_cast<std::uint32_t>(g4));
    m_pFieldView->ApplySettingsWord(static_cast<std::uint32_t>(g5));
    if (CQRTDoc* doc = GetActiveDocument())
        doc->ResetFigurePlacement();
}

// ---- palette and demo frames ----

bool CMainFrame::BuildPalette() {
    std::vector<COLORREF> colours;
    m_pApp->PaletteSettings(false, &colours);
    std::array<COLORREF, CPaletteTable::kUserColours> user{};
    std::copy_n(colours.begin(), std::min(colours.size(), user.size()), user.begin());
    CPaletteTable::Program().Build(user);
    return true;
}

void CMainFrame::UpdateGradient() { CPaletteTable::Program().UpdateGradient(); }

namespace {

CMainFrame::DemoFilePromptHook& DemoFilePrompt() {
    static CMainFrame::DemoFilePromptHook hook;
    return hook;
}

std::string PromptDemoFile(wxWindow* parent, bool open) {
    if (DemoFilePrompt())
        return DemoFilePrompt()(open);
    wxFileDialog dialog(parent, open ? "Open" : "Save As", wxEmptyString, "Zelkon Demo",
                        "Zelkon 3D Graphics Demo (*.dem)|*.dem|All Files (*.*)|*.*",
                        open ? wxFD_OPEN : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
    if (dialog.ShowModal() != wxID_OK)
        return {};
    std::string path = ToCp1252(dialog.GetPath());
    if (!open && wxFileName(dialog.GetPath()).GetExt().empty())
        path += ".dem";
    return path;
}

} // namespace

void CMainFrame::SetDemoFilePromptHook(DemoFilePromptHook hook) {
    DemoFilePrompt() = std::move(hook);
}

void CMainFrame::LoadDemo() {
    const std::string path = PromptDemoFile(this, true);
    if (!path.empty())
        m_demoFrames.LoadFile(FromCp1252(path).ToStdString(wxConvUTF8)); // errors are ignored
}

void CMainFrame::SaveDemo() {
    const std::string path = PromptDemoFile(this, false);
    if (!path.empty())
        m_demoFrames.SaveFile(FromCp1252(path).ToStdString(wxConvUTF8)); // errors are ignored
}

bool CMainFrame::AnyDemoFrameUsed() const {
    return const_cast<CDemoFrames&>(m_demoFrames).DemoFrameUsed(0, false, 2);
}

// ---- closing ----

void CMainFrame::SaveWindowState() {
    CPreferences& prefs = m_pApp->m_prefs;
    prefs.SetPrefValue(PREF_LAYOUT_LEFT_WIDTH,
                       static_cast<std::uint32_t>(m_wndSplitMain->GetFirstPaneSize()));
    prefs.SetPrefValue(PREF_LAYOUT_EDITORS_HEIGHT,
                       static_cast<std::uint32_t>(m_wndSplitLeft->GetFirstPaneSize()));
    prefs.SetPrefValue(PREF_LAYOUT_ATOM_WIDTH,
                       static_cast<std::uint32_t>(m_wndSplitEditors->GetFirstPaneSize()));
    prefs.SetPrefValue(PREF_LAYOUT_MANAGER_HEIGHT,
                       static_cast<std::uint32_t>(m_wndSplitManager->GetFirstPaneSize()));
    // The frame as the window manager drew it, so that the next start opens it the same.
    const wxRect r = GetFrameRect(this);
    prefs.SetPrefPosition(POS_MAIN_TOPLEFT, r.x, r.y);
    prefs.SetPrefPosition(POS_MAIN_BOTTOMRIGHT, r.x + r.width, r.y + r.height);
    std::vector<std::uint32_t> demo(m_demoFrames.Words().begin(), m_demoFrames.Words().end());
    m_pApp->DemoSettings(true, &demo);
    const auto user = CPaletteTable::Program().GetUserColours();
    std::vector<COLORREF> colours(user.begin(), user.end());
    m_pApp->PaletteSettings(true, &colours);
    CSettingsStore& store = m_pApp->GetSettingsStore();
    store.PutInt("Bars", "Toolbar", m_pToolBar->IsShown() ? 1u : 0u);
    store.PutInt("Bars", "StatusBar", GetStatusBar()->IsShown() ? 1u : 0u);
}

void CMainFrame::OnCloseWindow(wxCloseEvent& event) {
    if (m_pApp) {
        SaveWindowState();
        if (event.CanVeto() && !m_pApp->SaveModified()) {
            event.Veto();
            return;
        }
        // From here on the frame is going: the application no longer reaches it, and events
        // still waiting for it find no application.
        m_pApp->OnMainFrameDestroyed(this);
        m_pApp = nullptr;
    }
    if (m_nWaitCursor > 0)
        wxEndBusyCursor();
    m_nWaitCursor = 0;
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
    Destroy();
}
