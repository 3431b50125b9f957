/*
 * Keeps a level-count combo, a transition list and a level picture in step with the atom held by
 * the document. User actions change the atom or the pane's own view settings, and the controls are
 * then reloaded from there, so the check marks are a copy and not the source. A reload runs in a
 * fixed order: rows, marks from the atom, blocked rows, then a usable selection. The picture is
 * repainted on request, and DrawSchematic gathers the current selection, settings and validity at
 * that moment. While the edit dialog runs, m_bEditing holds back the list refill that OnUpdate
 * would do.
 */
#include "ui/Atom.h"

#include "core/editing/AtomEditorRules.h"
#include "core/drawing/DC.h"
#include "core/editing/DialogTemplate.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/services/Text1252.h"
#include "ui/AtomSchemeStatic.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/EditTrans.h"
#include "ui/LevelsCombo.h"
#include "ui/MainFrame.h"
#include "ui/MenuPrompt.h"
#include "ui/TransList.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>

namespace {

// Shared by every pane in the process. An empty function makes OnEditTransition fall back to
// DoModal.
CAtom::CEditTransRunner g_runner;

constexpr const char* kTipLevels = "Number of levels";                                 // 1194
constexpr const char* kTipList = "List of transitions (double-click to edit)";          // 1000
constexpr const char* kTipScheme = "Schematic of energy levels and the selected transition"; // 1355

wxPoint DluPoint(int x, int y) { return {DluToPixelsX(x), DluToPixelsY(y)}; }
wxSize DluSize(int cx, int cy) { return {DluToPixelsX(cx), DluToPixelsY(cy)}; }

// Measures with the control's own font, so the font must be set before the call. The height is
// written only when the caller passes a pointer.
int TextWidth(wxWindow* w, const std::string& text, int* height = nullptr) {
    wxClientDC dc(w);
    dc.SetFont(w->GetFont());
    wxCoord cx = 0, cy = 0;
    dc.GetTextExtent(FromCp1252(text), &cx, &cy);
    if (height)
        *height = cy;
    return cx;
}

} // namespace

// Without a preference store the colours keep the defaults of CAtomColours. The four level colours
// are read as PREFCOL_LEVEL1 + 0 to + 3, so their ids must stay consecutive.
CAtomColours PreferenceAtomColours() {
    CAtomColours c;
    const CPreferences* prefs = GetAppPreferences();
    if (!prefs)
        return c;
    c.highlight = prefs->GetPrefColor(PREFCOL_HIGHLIGHT);
    for (int k = 0; k < 4; ++k)
        c.levels[k] = prefs->GetPrefColor(PREFCOL_LEVEL1 + k);
    c.background = prefs->GetPrefColor(PREFCOL_ATOM_BACKGROUND);
    c.lines = prefs->GetPrefColor(PREFCOL_ATOM_LINES);
    return c;
}

void CAtom::SetEditTransRunner(CEditTransRunner runner) { g_runner = std::move(runner); }

// Creates the controls first, then reads the settings, and binds the events last, so the handlers
// can count on all three controls being there. The atom itself is not touched until
// OnInitialUpdate.
CAtom::CAtom(wxWindow* parent, CMainFrame* frame) : CPaneView(parent, frame, PANE_ATOM) {
    SetFont(CDialog::DialogFont());
    // With this style wxWidgets does not erase the background, so OnPaint has to clear the whole
    // pane itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The form: the level-count combo, the transition list and the picture at their places in
    // dialog units; the list's and the picture's sizes follow the pane.
    m_wndLevels = new CLevelsCombo(this, IDC_LEVELS_COMBO, DluPoint(6, 14), wxSize(DluToPixelsX(34), -1));
    // The rows need no text of their own, but their number matters: row i stands for i + 2 levels,
    // so three rows cover 2 to 4 levels.
    for (int i = 0; i < 3; ++i)
        m_wndLevels->AddString("");
    m_wndLevels->m_nItemWidth = m_wndLevels->GetClientSize().x;
    int textHeight = 0;
    const int textWidth = TextWidth(m_wndLevels, "   3 levels   ", &textHeight);
    m_wndLevels->SetPopupMinWidth(m_wndLevels->GetClientSize().x + textWidth);
    m_wndLevels->SetItemHeight(-1, static_cast<int>(1.2 * textHeight));
    m_wndLevels->SetItemHeight(0, static_cast<int>(1.2 * textHeight));

    m_wndTransList = new CTransList(this, IDC_TRANS_LIST, DluPoint(6, 40), DluSize(83, 26));
    // The list asks for the lock state when it needs it, so no one has to tell it that a
    // calculation has started or ended.
    m_wndTransList->SetLockQuery([this] { return Locked(); });
    const wxPoint lp = m_wndTransList->GetPosition();
    const wxSize ls = m_wndTransList->GetSize();
    // Remembers where the list belongs. Left and top stay as placed here, the right edge comes
    // from the widest expected row text plus 70 pixels, and FillTransitionList sets the bottom
    // anew from the pane's height.
    m_rectList = {lp.x, lp.y, lp.x + ls.x, lp.y + ls.y};
    m_rectList.right = m_rectList.left + TextWidth(m_wndTransList, " Levels 3 - 3") + 70;

    m_wndScheme = new CAtomSchemeStatic(this, IDC_ATOM_SCHEME, DluPoint(55, 6), DluSize(36, 29));

    if (const CPreferences* prefs = GetAppPreferences()) {
        // The same packing as in GetSettingsWord: a word of 5 gives thickness 1 with the lists
        // shown, a word of 2 gives thickness 2 with them hidden.
        const std::uint32_t word = prefs->GetPrefValue(PREF_ATOM_EDITOR);
        m_nLineThickness = static_cast<int>(word & 3u);
        m_bShowLists = (word & 4u) != 0;
    }
    m_wndLevels->Show(m_bShowLists);
    m_wndTransList->Show(m_bShowLists);

    if (m_toolTip.Create(this)) {
        m_toolTip.AddTool(m_wndLevels, kTipLevels);
        m_toolTip.AddTool(m_wndTransList, kTipList);
        m_toolTip.AddTool(m_wndScheme, kTipScheme);
        EnableDialogToolTips(this, &m_toolTip);
    }

    // Selecting a row and clicking its check mark share one handler, because both can change what
    // the picture has to show.
    m_wndTransList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnTransitionSelChange(); });
    m_wndTransList->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { OnTransitionSelChange(); });
    m_wndTransList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnTransitionDblClk(); });
    m_wndLevels->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnLevelsChange(); });
    Bind(wxEVT_SIZE, &CAtom::OnSize, this);
    Bind(wxEVT_PAINT, &CAtom::OnPaint, this);
    Bind(wxEVT_RIGHT_DOWN, &CAtom::OnRightDown, this);
    Bind(wxEVT_MENU, &CAtom::OnMenu, this);
    BindMenuPrompts(this);
}

CAtom::~CAtom() { StoreSettingsWord(); }

void CAtom::StoreSettingsWord() const {
    if (CPreferences* prefs = GetAppPreferences())
        prefs->SetPrefValue(PREF_ATOM_EDITOR, GetSettingsWord());
}

// The thickness must stay within 0 to 3 or it would spill into the list bit. The mask on reading
// and the four menu ids keep it there. Thickness 2 with lists shown gives 2 | 4 = 6.
std::uint32_t CAtom::GetSettingsWord() const {
    return static_cast<std::uint32_t>(m_nLineThickness) | (m_bShowLists ? 4u : 0u);
}

// A suspended calculation counts as locked too, since it can still go on with the atom it started
// from. Without a document nothing is locked.
bool CAtom::Locked() const {
    const CQRTDoc* doc = GetDocument();
    if (!doc)
        return false;
    const int state = doc->GetCalcState();
    return state == CALC_CALCULATING || state == CALC_INTERRUPTED;
}

// The set-up part runs once per pane; later calls only refresh. The seeding must come after
// NormalizeAtom, or the draws made there would shift the sequence that follows.
void CAtom::OnInitialUpdate() {
    if (!m_bSetUp) {
        m_bSetUp = true;
        NormalizeAtom();
        ApplyListVisibility();
        // Set-up starts the program's random sequence afresh (the atom's derived widths drew
        // from it).
        CRandom::Shared().Seed(1);
    }
    OnUpdate(HINT_ALL);
}

// Other hints do not concern the atom and leave the pane as it is. The combo row is the level
// count less 2, so 3 levels select row 1.
void CAtom::OnUpdate(int hint) {
    if (hint != 0 && hint != 1 && hint != 6)
        return;
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    m_wndLevels->SetCurSel(doc->m_Atom.GetLevelCount() - 2);
    // A refill during the dialog would rebuild the rows under it; OnEditTransition does the refill
    // once the dialog has closed.
    if (!m_bEditing)
        FillTransitionList();
    RedrawSchematic();
}

// The base class goes first, because the two calls after it take back part of what it did.
void CAtom::EnableControls(bool enable) {
    CPaneView::EnableControls(enable);
    // Only the combo is locked; the list keeps letting the user select (its check marks follow
    // the lock by themselves) and the picture keeps its context menu.
    m_wndTransList->Enable(true);
    m_wndScheme->Enable(true);
}

void CAtom::EnableToolTips(bool enable) { m_toolTip.Activate(enable); }

void CAtom::ApplySettingsWord(std::uint32_t word) {
    if (CPreferences* prefs = GetAppPreferences())
        prefs->SetPrefValue(PREF_ATOM_EDITOR, word);
    m_nLineThickness = static_cast<int>(word & 3u);
    m_bShowLists = (word & 4u) != 0;
    ApplyListVisibility();
}

// ---- the list ----

std::vector<int> CAtom::GetChecks() const {
    std::vector<int> checks(static_cast<size_t>(m_wndTransList->GetCount()));
    for (size_t t = 0; t < checks.size(); ++t)
        checks[t] = m_wndTransList->GetCheck(static_cast<int>(t));
    return checks;
}

// A missing document gives -1, which callers treat like any other invalid set, since they test for
// 1.
int CAtom::CheckListSet() const {
    const CQRTDoc* doc = GetDocument();
    return doc ? ::CheckListSet(GetChecks(), doc->m_Atom) : -1;
}

void CAtom::LoadChecksFromAtom() {
    const CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    const std::vector<int> checks = ::LoadChecksFromAtom(doc->m_Atom);
    // Bounded by both lengths, as the atom and the list can differ in size until the list has been
    // refilled.
    for (size_t t = 0; t < checks.size() && static_cast<int>(t) < m_wndTransList->GetCount(); ++t)
        m_wndTransList->SetCheck(static_cast<int>(t), checks[t]);
}

// Works on the marks now in the list, so LoadChecksFromAtom has to run just before it; otherwise
// stale marks would decide which rows are blocked.
void CAtom::MarkBlockedRows() {
    const CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    std::vector<int> checks = GetChecks();
    ::MarkBlockedRows(checks, doc->m_Atom);
    for (size_t t = 0; t < checks.size(); ++t)
        m_wndTransList->SetCheck(static_cast<int>(t), checks[t]);
}

// Catches both no selection (-1) and an index left over from a longer list, such as row 4 after
// the list has shrunk to one row.
void CAtom::EnsureSelection() {
    const int sel = m_wndTransList->GetCurSel();
    if (sel < 0 || sel >= m_wndTransList->GetCount())
        m_wndTransList->SetCurSel(0);
}

// Rebuilds the list from the atom and sizes it to its rows. It is called on updates, resizes, a
// change of list visibility and after the edit dialog, and keeps the selected row where it still
// exists.
void CAtom::FillTransitionList() {
    CQRTDoc* doc = GetDocument();
    if (!m_wndTransList || !doc)
        return;
    // Must be paired with the Thaw below; an early return in between would leave the list frozen.
    m_wndTransList->Freeze();
    m_rectList.bottom = static_cast<int>(0.95 * GetClientSize().y);
    const int count = doc->GetTransitionCount();
    // The number of visible rows is worked out with the row height in use so far, so it is read
    // before the new one is set. When there is none yet, the text height plus 2 stands in.
    const int oldHeight = m_wndTransList->GetItemHeight() > 0
                              ? m_wndTransList->GetItemHeight()
                              : m_wndTransList->MeasureTextHeight("O") + 2;
    const int rows = VisibleListRows(count, oldHeight, m_rectList.Height());
    // The fraction is cut off and 15 is the least: a text height of 16 gives 19, one of 10 gives
    // 12 and so 15.
    const int rowHeight =
        std::max(15, static_cast<int>(1.2 * m_wndTransList->MeasureTextHeight("O")));
    m_wndTransList->SetItemHeight(rowHeight);

    // Has to be read before the rows are cleared, so that it can be put back after they are added
    // again.
    const int sel = m_wndTransList->GetCurSel();
    m_wndTransList->ResetContent();
    for (int t = 0; t < count; ++t)
        m_wndTransList->AddString(TransitionRowText(t));
    m_wndTransList->SetCurSel(sel);
    for (int t = 0; t < count; ++t) {
        const char marker = ScanMarkerOf(doc->m_Atom, t, count, doc->m_bNoDecay);
        if (marker != m_wndTransList->GetItemData(t)) {
            m_wndTransList->SetItemData(t, marker);
            m_wndTransList->RedrawRow(t);
        }
    }
    // Sized after the rows are known: three rows of 19 pixels give a height of 61, the last 4
    // pixels being extra room.
    m_wndTransList->SetSize(m_rectList.left, m_rectList.top, m_rectList.Width(),
                            rowHeight * rows + 4);
    m_wndTransList->Show(m_bShowLists);
    // Marks from the atom come first, then the blocked rows derived from them.
    LoadChecksFromAtom();
    MarkBlockedRows();
    EnsureSelection();
    m_wndTransList->Thaw();
    m_wndTransList->Refresh();
}

// Passes the clicked marks on to the atom, then reloads the list from the atom, which has the last
// word. While locked the first step is left out, so the reload puts a clicked mark back.
void CAtom::OnTransitionSelChange() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    if (!Locked()) {
        std::vector<int> checks = GetChecks();
        ApplyCheckMarks(checks, doc->m_Atom);
    }
    LoadChecksFromAtom();
    MarkBlockedRows();
    RedrawSchematic();
}

void CAtom::OnTransitionDblClk() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    if (doc->m_Atom.GetLevelCount() == 2)
        m_wndTransList->SetCheck(0, TRANS_CHECK_DEFINED);
    LoadChecksFromAtom();
    MarkBlockedRows();
    // Takes the same way as the menu command, so the lock and the validity check in
    // OnEditTransition apply to a double-click as well.
    OnPaneCommand(ID_EDIT_TRANSITION);
}

void CAtom::SelectTransition(int t) {
    m_wndTransList->SetCurSel(t);
    EnsureSelection();
}

std::string CAtom::GetTransitionText(int t) const { return m_wndTransList->GetText(t); }

// ---- the level count ----

void CAtom::OnLevelsChange() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    // The undo copy must be taken before the level count changes, or it would hold the new atom.
    doc->SaveAtomUndo();
    ApplyLevelCount(doc->m_Atom, m_wndLevels->GetCurSel());
    doc->SetModifiedFlag();
    doc->UpdateAllViews(HINT_ATOM);
}

// The combo is set after the atom is normalized, so that it shows the count the atom ended up
// with.
void CAtom::NormalizeAtom() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    ::NormalizeAtom(doc->m_Atom);
    m_wndLevels->SetCurSel(doc->m_Atom.GetLevelCount() - 2);
}

// ---- commands ----

bool CAtom::OnPaneCommand(int id) {
    // True means the command was handled here; on false OnMenu lets the event travel on.
    switch (id) {
    case ID_EDIT_TRANSITION:
        OnEditTransition();
        return true;
    case ID_UNDO_TRANSITIONS:
        OnUndo();
        return true;
    case ID_SHOW_SCAN_TRANSITIONS:
        m_bShowFinal = !m_bShowFinal;
        RedrawSchematic();
        return true;
    case ID_ATOM_SWITCH_LISTS:
        m_bShowLists = !m_bShowLists;
        StoreSettingsWord();
        // The picture's place depends on whether the lists are shown, so it is worked out again
        // after the flag has flipped.
        PlaceSchematic({0, 0, GetClientSize().x, GetClientSize().y});
        ApplyListVisibility();
        return true;
    default:
        // The four line ids must be consecutive. The offset is the thickness, one less than the
        // menu label: the item labelled 3 stores 2.
        if (id >= ID_ATOM_LINE_1 && id < ID_ATOM_LINE_1 + 4) {
            m_nLineThickness = id - ID_ATOM_LINE_1;
            StoreSettingsWord();
            RedrawSchematic();
            return true;
        }
        return false;
    }
}

// Refuses without a document or while locked, and shows a message when the checked rows are not a
// valid set.
void CAtom::OnEditTransition() {
    CQRTDoc* doc = GetDocument();
    if (!doc || Locked())
        return;
    EnsureSelection();
    if (CheckListSet() != 1) {
        ShowMessageBox(TransitionErrorText(doc->m_Atom.GetLevelCount()),
                       MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Taken only after the checks have passed, so a refused edit leaves the earlier undo copy
    // alone.
    doc->SaveAtomUndo();
    CEditTrans dlg(this);
    m_bEditing = true;
    if (g_runner)
        g_runner(dlg);
    else
        dlg.DoModal();
    m_bEditing = false;
    // A Cancel undid the atom while the list was kept from refilling: the rows' scan markers
    // follow the atom now.
    FillTransitionList();
    RedrawSchematic();
}

void CAtom::OnUndo() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->SwapAtomUndo();
    // Done before the views are told, so they see the restored atom already normalized.
    NormalizeAtom();
    doc->SetModifiedFlag();
    doc->UpdateAllViews(HINT_ATOM);
}

void CAtom::GetShowScanState(int& disabled, int& checked) const {
    disabled = 0;
    checked = 0;
    const CQRTDoc* doc = GetDocument();
    if (!doc) {
        disabled = 1;
        return;
    }
    ShowScanState(doc->m_Atom, CheckListSet(), m_bShowFinal, disabled, checked);
}

// Not const, since it may move the selection to the first row. Without a document it reports no
// error and leaves the text empty.
bool CAtom::GetTransitionError(std::string& text) {
    text.clear();
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return false;
    EnsureSelection();
    if (CheckListSet() != 1)
        text = TransitionErrorText(doc->m_Atom.GetLevelCount());
    return !text.empty();
}

// ---- the dialog's working copy ----

int CAtom::GetTransitionForDialog(std::vector<double>& values, std::vector<std::uint32_t>& units,
                                  std::uint16_t& scan, std::uint8_t& flags) {
    EnsureSelection();
    // Keeps the index at 0 or above even when the list has no selection.
    const int t = std::max(m_wndTransList->GetCurSel(), 0);
    // The last argument gives the direction: true fills the dialog's buffers from the atom, false
    // in SetTransitionFromDialog writes them back.
    if (CQRTDoc* doc = GetDocument())
        doc->m_Atom.ExchangeTransition(t, values, units, scan, flags, true);
    return t;
}

void CAtom::SetTransitionFromDialog(std::vector<double>& values, std::vector<std::uint32_t>& units,
                                    std::uint16_t& scan, std::uint8_t& flags, int t) {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->m_Atom.ExchangeTransition(t, values, units, scan, flags, false);
    // The derived transitions depend on the values just written, and the marker below is read from
    // the finished atom, so this order must hold.
    doc->m_Atom.UpdateDependentTransitions();
    const char marker = ScanMarkerOf(doc->m_Atom, t, doc->GetTransitionCount(), doc->m_bNoDecay);
    if (marker != m_wndTransList->GetItemData(t)) {
        m_wndTransList->SetItemData(t, marker);
        m_wndTransList->RedrawRow(t);
    }
}

// ---- layout and drawing ----

void CAtom::PlaceSchematic(const CRect& pane) {
    if (!m_wndScheme)
        return;
    const CRect r = SchematicRect(m_rectList, pane, m_bShowLists);
    // Too narrow to be of use, so the picture is hidden; it comes back on the next call that finds
    // at least 20 pixels.
    if (r.Width() < 20) {
        m_wndScheme->Hide();
        return;
    }
    const wxRect want(r.left, r.top, r.Width(), std::max(r.Height(), 0));
    // DrawSchematic calls this too, so an unchanged rectangle must not cause another resize and,
    // with it, another repaint.
    if (m_wndScheme->GetRect() != want)
        m_wndScheme->SetSize(want);
    m_wndScheme->Show();
}

// Shows or hides only the combo directly; the list follows inside FillTransitionList.
void CAtom::ApplyListVisibility() {
    m_wndLevels->Show(m_bShowLists);
    RedrawSchematic();
    FillTransitionList();
}

void CAtom::RedrawSchematic() {
    if (m_wndScheme)
        m_wndScheme->Refresh(false);
}

void CAtom::DrawSchematic(CDC& dc) {
    PlaceSchematic({0, 0, GetClientSize().x, GetClientSize().y});
    // Read after the picture has been placed, so the drawing fits its present size.
    const wxSize size = m_wndScheme->GetClientSize();
    CSchematicView view;
    view.width = size.x;
    view.height = size.y;
    view.selected = m_wndTransList->GetCurSel();
    view.showFinal = m_bShowFinal;
    view.lineThickness = m_nLineThickness;
    view.validSet = CheckListSet() == 1;
    const CAtomColours colours = PreferenceAtomColours();
    if (const CQRTDoc* doc = GetDocument()) {
        DrawAtomSchematic(dc, doc->m_Atom, view, colours);
    } else {
        dc.FillSolidRect({0, 0, size.x, size.y}, colours.background | 0x02000000u);
    }
}

// The list is refilled because its height limit follows the pane's height. Skipping the event
// leaves the default size handling in force.
void CAtom::OnSize(wxSizeEvent& e) {
    const wxSize s = e.GetSize();
    PlaceSchematic({0, 0, s.x, s.y});
    FillTransitionList();
    RedrawSchematic();
    e.Skip();
}

void CAtom::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The grey stands in when there is no preference store.
    COLORREF back = RGB(192, 192, 192);
    if (const CPreferences* prefs = GetAppPreferences())
        back = prefs->GetPrefColor(PREFCOL_BACKGROUND);
    dc.SetBackground(wxBrush(wxColour(GetRValue(back), GetGValue(back), GetBValue(back))));
    dc.Clear();
}

// ---- context menus ----

wxMenu* CAtom::MakePaneMenu() {
    // The caller owns the menu and must delete it. The items carry no state yet; UpdateContextMenu
    // sets it before the menu is shown.
    auto* menu = new wxMenu;
    menu->Append(ToWxCommandId(ID_EDIT_TRANSITION), "Edit Transition");
    menu->Append(ToWxCommandId(ID_UNDO_TRANSITIONS), "Undo");
    menu->AppendSeparator();
    menu->AppendCheckItem(ToWxCommandId(ID_SHOW_SCAN_TRANSITIONS), "Show Scan");
    menu->AppendCheckItem(ToWxCommandId(ID_ATOM_SWITCH_LISTS), "List");
    menu->AppendSeparator();
    auto* line = new wxMenu;
    for (int k = 0; k < 4; ++k)
        line->AppendCheckItem(ToWxCommandId(ID_ATOM_LINE_1 + k), wxString::Format("%d", k + 1));
    menu->AppendSubMenu(line, "Line");
    return menu;
}

wxMenu* CAtom::MakeDialogMenu() {
    auto* menu = new wxMenu;
    menu->AppendCheckItem(ToWxCommandId(ID_SHOW_SCAN_TRANSITIONS), "Show Scan");
    menu->AppendCheckItem(ToWxCommandId(ID_ATOM_SWITCH_LISTS), "List");
    menu->AppendSeparator();
    auto* line = new wxMenu;
    for (int k = 0; k < 4; ++k)
        line->AppendCheckItem(ToWxCommandId(ID_ATOM_LINE_1 + k), wxString::Format("%d", k + 1));
    menu->AppendSubMenu(line, "Line");
    return menu;
}

void CAtom::UpdateContextMenu(wxMenu& menu) const {
    const bool locked = Locked();
    const CQRTDoc* doc = GetDocument();
    // The dialog's menu has no Edit or Undo item, hence the lookups. The items handled further
    // down exist in both menus and need none.
    if (menu.FindItem(ToWxCommandId(ID_EDIT_TRANSITION)))
        menu.Enable(ToWxCommandId(ID_EDIT_TRANSITION), !locked);
    if (menu.FindItem(ToWxCommandId(ID_UNDO_TRANSITIONS)))
        menu.Enable(ToWxCommandId(ID_UNDO_TRANSITIONS), !locked && doc && doc->AtomChanged());
    int disabled = 0, checked = 0;
    GetShowScanState(disabled, checked);
    menu.Enable(ToWxCommandId(ID_SHOW_SCAN_TRANSITIONS), disabled == 0);
    menu.Check(ToWxCommandId(ID_SHOW_SCAN_TRANSITIONS), checked != 0);
    menu.Check(ToWxCommandId(ID_ATOM_SWITCH_LISTS), m_bShowLists);
    for (int k = 0; k < 4; ++k)
        menu.Check(ToWxCommandId(ID_ATOM_LINE_1 + k), k == m_nLineThickness);
}

// PopupMenu returns once the menu has closed, so the menu can be deleted right after it.
void CAtom::ShowContextMenu(const wxPoint& screen) {
    wxMenu* menu = MakePaneMenu();
    UpdateContextMenu(*menu);
    PopupMenu(menu, ScreenToClient(screen));
    delete menu;
}

void CAtom::OnRightDown(wxMouseEvent& e) { ShowContextMenu(ClientToScreen(e.GetPosition())); }

// Turns the id back from its wxWidgets form, the reverse of what the menu builders did.
void CAtom::OnMenu(wxCommandEvent& e) {
    if (!OnPaneCommand(FromWxCommandId(e.GetId())))
        e.Skip();
}
