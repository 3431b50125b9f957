/*
 * Joins three child controls to the document: the interval list, the quantity tabs and the
 * schematic. A command or an edit changes the document, has it recompute start times where needed
 * and broadcasts a hint; OnUpdate then refills the list and redraws the picture. The drawing runs
 * by way of the schematic's Redraw, which calls back into DrawSchematic with a mode.
 * FillIntervalList sets m_rectList, which LayoutTabsAndPicture reads, so the list has to be filled
 * first. The settings word is read from the preferences in SetUp and written back by the
 * destructor.
 */
#include "ui/Field.h"
#include "ui/MainFrame.h"

#include "core/document/ComboFillers.h"
#include "core/drawing/DC.h"
#include "core/editing/DialogTemplate.h"
#include "core/editing/FieldEditorDrawing.h"
#include "core/editing/FieldEditorRules.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "platform/dialogs/Dialog.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/EditInt.h"
#include "ui/FieldSchematic.h"
#include "ui/FieldTabCtrl.h"
#include "ui/IntervalListBox.h"
#include "ui/ListSelect.h"
#include "ui/MenuPrompt.h"
#include "ui/RepeatIntervalsDlg.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/menu.h>

namespace {
// In this pane's OnUpdate, 7 refills the list and redraws the picture, 8 only redraws the picture,
// and 12 does nothing.
constexpr int kHintSize = 7;
constexpr int kHintIntervalEdit = 8;
constexpr int kHintSetup = 12;

CField::EditIntervalRunner& Runner() {
    static CField::EditIntervalRunner runner;
    return runner;
}

COLORREF Pref(int i, COLORREF fallback) {
    const CPreferences* prefs = GetAppPreferences();
    return prefs ? prefs->GetPrefColor(i) : fallback;
}

wxRect ToWx(const CRect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }
// CRect's right and bottom lie one past the last pixel, so they come from x + width and y +
// height; wxRect's GetRight would be one less.
CRect FromWx(const wxRect& r) { return CRect{r.x, r.y, r.x + r.width, r.y + r.height}; }
} // namespace

void CField::SetEditIntervalRunner(EditIntervalRunner runner) { Runner() = std::move(runner); }

CField::CField(wxWindow* parent, CMainFrame* frame) : CPaneView(parent, frame, PANE_FIELD) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(CDialog::DialogFont());
    // The controls of form 182 at their template places; set-up moves and sizes them.
    m_wndIntervals = new CIntervalListBox(
        this, IDC_FIELD_LIST, wxPoint(DluToPixelsX(6), DluToPixelsY(35)),
        wxSize(DluToPixelsX(77), DluToPixelsY(32)));
    m_wndTabs = new CFieldTabCtrl(this, IDC_FIELD_TABS, wxPoint(DluToPixelsX(87), DluToPixelsY(6)),
                                  wxSize(DluToPixelsX(79), DluToPixelsY(18)));
    m_wndScheme = new CFieldSchematic(this, IDC_FIELD_SCHEME,
                                      wxPoint(DluToPixelsX(88), DluToPixelsY(26)),
                                      wxSize(DluToPixelsX(36), DluToPixelsY(29)));
    m_wndIntervals->SetFont(CDialog::DialogFont());
    m_wndTabs->SetFont(CDialog::DialogFont());
    m_wndScheme->SetPainter([this](CDC& dc, unsigned mode) { DrawSchematic(dc, mode); });
    m_wndScheme->SetRightClickHandler([this](const wxPoint& p) { ShowContextMenu(p); });
    m_wndIntervals->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnIntervalSelChange(); });
    m_wndIntervals->Bind(wxEVT_LISTBOX_DCLICK,
                         [this](wxCommandEvent&) { OnPaneCommand(ID_EDIT_INTERVAL); });
    m_wndIntervals->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        ShowContextMenu(m_wndIntervals->ClientToScreen(e.GetPosition()));
    });
    m_wndTabs->SetSelChangeHandler([this] { RedrawPicture(); });
    Bind(wxEVT_PAINT, &CField::OnPaint, this);
    // Bound only after the three controls exist, because OnSize and the layout it starts use them
    // without a null check.
    Bind(wxEVT_SIZE, &CField::OnSize, this);
    Bind(wxEVT_RIGHT_DOWN, &CField::OnRightDown, this);
    BindMenuPrompts(this);
    // Comes last: it already draws the picture, so the controls and the painter must be in place.
    SetUp();
}

CField::~CField() {
    if (CPreferences* prefs = GetAppPreferences())
        prefs->SetPrefValue(PREF_FIELD_EDITOR, GetSettingsWord());
}

void CField::SetUp() {
    if (m_bSetUp)
        return;
    m_bSetUp = true;
    // Taken while the list still stands at its template place; later fills pass its left edge on
    // to FieldListRect.
    m_rectList = FromWx(m_wndIntervals->GetRect());
    if (CQRTDoc* doc = GetDocument())
        doc->RecomputeStartTimes();
    m_wndTabs->InsertItem(0, "Amplitude");
    m_wndTabs->InsertItem(1, "Phase");
    m_wndTabs->InsertItem(2, "Detuning");
    m_wndTabs->SetCurSel(0);
    m_nQuantity = 0;
    if (const CPreferences* prefs = GetAppPreferences()) {
        const CFieldSettings s = UnpackFieldSettings(prefs->GetPrefValue(PREF_FIELD_EDITOR));
        m_nLineThickness = s.lineThickness;
        m_bShowList = s.showList;
        m_bTimeZoom = s.timeZoom;
    }
    ApplyListVisibility();
    if (m_toolTip.Create(this)) {
        m_toolTip.AddTool(m_wndIntervals, "List of intervals (double-click to edit)");
        m_toolTip.AddTool(m_wndScheme, "Schematic of excitation pulses (intervals)");
        EnableDialogToolTips(this, &m_toolTip);
    }
}

void CField::OnInitialUpdate() {
    if (CQRTDoc* doc = GetDocument())
        doc->RecomputeStartTimes();
    OnUpdate(0);
}

// m_bShowFinal is not packed, so Show Scan starts switched off in a new pane.
std::uint32_t CField::GetSettingsWord() const {
    CFieldSettings s;
    s.lineThickness = m_nLineThickness;
    s.showList = m_bShowList;
    s.timeZoom = m_bTimeZoom;
    return PackFieldSettings(s);
}

void CField::ApplySettingsWord(std::uint32_t word) {
    if (CPreferences* prefs = GetAppPreferences())
        prefs->SetPrefValue(PREF_FIELD_EDITOR, word);
    const CFieldSettings s = UnpackFieldSettings(word);
    m_bShowList = s.showList;
    m_nLineThickness = s.lineThickness;
    m_bTimeZoom = s.timeZoom;
    ApplyListVisibility();
}

void CField::ApplyListVisibility() {
    m_wndIntervals->Show(m_bShowList);
    LayoutTabsAndPicture();
    Refresh();
    // Refresh has just dropped the kept picture; drawing it here at once normally makes it valid
    // again, so that the next paint only has to copy it.
    RedrawPicture();
}

void CField::LayoutTabsAndPicture() {
    const wxSize client = GetClientSize();
    const CRect pane{0, 0, client.x, client.y};
    const CFieldTabsLayout l = FieldTabsLayout(pane, m_rectList, m_bShowList,
                                               FromWx(m_wndTabs->GetItemRect(0)),
                                               FromWx(m_wndTabs->GetItemRect(2)));
    m_wndTabs->Show(l.shown);
    m_wndScheme->Show(l.shown);
    if (l.tabs.Width() > 0 && l.tabs.Height() > 0)
        m_wndTabs->SetSize(ToWx(l.tabs));
    if (l.picture.Width() > 0 && l.picture.Height() > 0)
        m_wndScheme->SetSize(ToWx(l.picture));
}

void CField::FillIntervalList() {
    CQRTDoc* doc = GetDocument();
    if (!m_wndIntervals || !doc)
        return;
    m_wndIntervals->Freeze();
    const int selected = m_wndIntervals->GetCurSel();
    m_wndIntervals->ResetContent();
    const std::string unit = TimeUnitName(doc->GetTimeUnit());
    int widest = 0, textHeight = 0;
    std::string text;
    // The comma expression empties text before each call, so nothing of the row before is left in
    // it; the loop ends at the first index for which DescribeIntervals returns false.
    for (int i = 0; (text.clear(), doc->DescribeIntervals(i, 1, text, unit)); ++i) {
        m_wndIntervals->AddString(text, IntervalMarkerOf(*doc, i));
        const wxSize e = m_wndIntervals->MeasureText(text);
        widest = std::max(widest, e.x);
        textHeight = e.y;
    }
    const int rowHeight = FieldListRowHeight(textHeight);
    m_wndIntervals->SetItemHeight(rowHeight);
    int visible = 1;
    // The list's size follows from its contents: row count, row height and widest text. The tabs
    // and the picture are not moved here, but at the next LayoutTabsAndPicture.
    m_rectList = FieldListRect(m_rectList.left, GetClientSize().y, m_wndIntervals->GetCount(),
                               rowHeight, widest, visible);
    m_wndIntervals->SetSize(ToWx(m_rectList));
    SelectClamped(m_wndIntervals, selected);
    m_wndIntervals->Thaw();
    m_wndIntervals->Refresh();
}

void CField::Refresh(bool eraseBackground, const wxRect* rect) {
    CPaneView::Refresh(eraseBackground, rect);
    // Only a full erase drops the picture; a partial or non-erasing refresh keeps the bitmap.
    // m_wndScheme is null until the constructor has created it.
    if (eraseBackground && !rect && m_wndScheme)
        m_wndScheme->Invalidate();
}

void CField::RedrawPicture() {
    if (m_wndScheme)
        m_wndScheme->Redraw(0xFFFF);
}

void CField::DrawSchematic(CDC& dc, unsigned mode) {
    const CQRTDoc* doc = GetDocument();
    // Laid out before the client size is read below, since the layout may resize the picture
    // window.
    if (mode & FSM_LAYOUT)
        LayoutTabsAndPicture();
    m_nQuantity = std::max(0, m_wndTabs->GetCurSel());
    CFieldSchematicView view;
    const wxSize size = m_wndScheme->GetClientSize();
    view.width = size.x;
    view.height = size.y;
    view.quantity = m_nQuantity;
    view.showFinal = m_bShowFinal;
    view.timeZoom = m_bTimeZoom;
    view.lineThickness = m_nLineThickness;
    int s = m_wndIntervals->GetCurSel();
    // A missing or outdated selection falls back to interval 0, and the list is made to show it
    // too. Without a document s may stay negative, but then it is not used.
    if (doc && (s < 0 || s >= doc->GetIntervalCount())) {
        s = 0;
        if (m_wndIntervals->GetCount() > 0)
            m_wndIntervals->SetSelection(0);
    }
    view.selected = s;
    CFieldColours c;
    c.background = Pref(PREFCOL_BACKGROUND, c.background);
    c.text = Pref(PREFCOL_TEXT, c.text);
    c.highlight = Pref(PREFCOL_HIGHLIGHT, c.highlight);
    for (int k = 0; k < 4; ++k)
        c.levels[k] = Pref(PREFCOL_LEVEL1 + k, c.levels[k]);
    c.main = Pref(PREFCOL_FIELD_MAIN, c.main);
    c.zoom = Pref(PREFCOL_FIELD_ZOOM, c.zoom);
    c.pictureBackground = Pref(PREFCOL_FIELD_BACKGROUND, c.pictureBackground);
    c.lines = Pref(PREFCOL_FIELD_LINES, c.lines);
    c.axes = Pref(PREFCOL_FIELD_AXES, c.axes);
    c.marker = Pref(PREFCOL_FIELD_MARKER, c.marker);
    if (!doc) {
        dc.FillSolidRect(CRect{0, 0, view.width, view.height}, c.pictureBackground);
        return;
    }
    DrawFieldSchematic(dc, *doc, view, mode & ~FSM_LAYOUT, c);
}

void CField::OnIntervalSelChange() {
    if (!m_bTimeZoom)
        return;
    // This mode draws over the kept picture instead of building it anew. Redraw leaves the stored
    // mode alone; setting that to 0xFFFF makes sure that a later rebuild in the schematic's
    // OnPaint draws everything.
    m_wndScheme->Redraw(FSM_ZOOM_ONLY);
    m_wndScheme->SetMode(0xFFFF);
}

void CField::EditInterval() {
    CQRTDoc* doc = GetDocument();
    if (!doc || FieldEditsLocked(doc->GetCalcState()))
        return;
    // The undo copy has to be taken before the dialog can change an interval.
    doc->SaveIntervalsUndo();
    bool ok = false;
    if (Runner()) {
        ok = Runner()(*this);
    } else {
        CEditInt dlg(this);
        ok = dlg.DoModal() == IDOK;
    }
    if (ok)
        AfterIntervalEdit(-1);
}

void CField::AfterIntervalEdit(int i) {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->RecomputeStartTimes();
    doc->MakeTimesRelative();
    // With three rows, i = 1 replaces only the marker of row 1 and keeps its text, i = 3 or -1
    // refills the list, and i = -2 leaves the list as it is.
    if (i >= 0 && i < m_wndIntervals->GetCount()) {
        m_wndIntervals->SetMarker(i, IntervalMarkerOf(*doc, i));
        RedrawRow(m_wndIntervals, i);
    } else if (i != -2) {
        FillIntervalList();
    }
    doc->UpdateAllViews(kHintIntervalEdit);
    doc->UpdateAllViews(kHintSetup);
}

// Returns true for each command it knows, even when EditInterval declines because of the
// calculation state, and false for others. Without a document nothing is handled, not even the
// view switches.
bool CField::OnPaneCommand(int id) {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return false;
    switch (id) {
    case ID_EDIT_INTERVAL:
        EditInterval();
        return true;
    case ID_REPEAT_INTERVALS: {
        CRepeatIntervalsDlg dlg(doc, this);
        dlg.SetSelectionSink([this](int row) {
            if (row >= 0)
                SelectClamped(m_wndIntervals, row);
        });
        if (dlg.DoModal() == IDOK) {
            doc->RecomputeStartTimes();
            doc->MakeTimesRelative();
            doc->UpdateAllViews(HINT_INTERVALS);
        }
        return true;
    }
    case ID_DELETE_INTERVALS:
        // Copied before the reset, which otherwise would leave nothing for Undo to bring back.
        doc->SaveIntervalsUndo();
        doc->ResetIntervals();
        doc->SetModifiedFlag();
        doc->UpdateAllViews(HINT_INTERVALS);
        return true;
    case ID_UNDO_INTERVALS:
        doc->SwapIntervalsUndo();
        doc->RecomputeStartTimes();
        doc->SetModifiedFlag();
        doc->UpdateAllViews(HINT_INTERVALS);
        return true;
    // The view switches from here on touch only the pane's state, so the document is not marked as
    // modified.
    case ID_TIME_ZOOM:
        m_bTimeZoom = !m_bTimeZoom;
        RedrawPicture();
        return true;
    case ID_SHOW_SCAN_INTERVALS:
        m_bShowFinal = !m_bShowFinal;
        RedrawPicture();
        return true;
    case ID_FIELD_SWITCH_LISTS:
        m_bShowList = !m_bShowList;
        ApplyListVisibility();
        Refresh();
        return true;
    default:
        break;
    }
    // The four line commands have consecutive ids: ID_ATOM_LINE_1 + 2 stores 2, which the menu
    // shows as 3.
    if (id >= ID_ATOM_LINE_1 && id < ID_ATOM_LINE_1 + 4) {
        m_nLineThickness = id - ID_ATOM_LINE_1;
        RedrawPicture();
        return true;
    }
    return false;
}

void CField::OnUpdate(int hint) {
    // Hints 0, 1 and 7 to 10 pass. Of these, 8 skips the list and 9 skips the picture, while 10,
    // say, refills and redraws. The list goes first because its rectangle feeds the layout of the
    // picture.
    if (hint != 0 && hint != 1 && (hint < 7 || hint > 10))
        return;
    if (hint != 8)
        FillIntervalList();
    if (hint != 9)
        RedrawPicture();
}

void CField::GetScanState(int& nothing, int& final) const {
    nothing = final = 0;
    if (const CQRTDoc* doc = GetDocument())
        FieldShowScanState(*doc, m_bShowFinal, nothing, final);
    else
        nothing = 1;
}

std::unique_ptr<wxMenu> CField::MakeContextMenu() {
    auto menu = std::make_unique<wxMenu>();
    auto add = [&](wxMenu* m, int id, const char* text, bool check) {
        if (check)
            m->AppendCheckItem(ToWxCommandId(id), text);
        else
            m->Append(ToWxCommandId(id), text);
    };
    add(menu.get(), ID_EDIT_INTERVAL, "Edit Interval", false);
    add(menu.get(), ID_REPEAT_INTERVALS, "Repeat Intervals", false);
    add(menu.get(), ID_DELETE_INTERVALS, "Delete Intervals", false);
    add(menu.get(), ID_UNDO_INTERVALS, "Undo", false);
    menu->AppendSeparator();
    add(menu.get(), ID_TIME_ZOOM, "Time Zoom", true);
    add(menu.get(), ID_SHOW_SCAN_INTERVALS, "Show Scan", true);
    add(menu.get(), ID_FIELD_SWITCH_LISTS, "List", true);
    menu->AppendSeparator();
    // The parent menu owns the submenu once it is appended, so this plain pointer is not deleted
    // here.
    auto* lines = new wxMenu;
    for (int k = 0; k < 4; ++k)
        lines->AppendCheckItem(ToWxCommandId(ID_ATOM_LINE_1 + k), wxString::Format("%d", k + 1));
    menu->AppendSubMenu(lines, "Line");
    UpdateContextMenu(*menu);
    return menu;
}

void CField::UpdateContextMenu(wxMenu& menu) const {
    const CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    const CFieldMenuState s =
        FieldMenuState(*doc, m_bTimeZoom, m_bShowFinal, m_bShowList, m_nLineThickness);
    // A menu may hold just some of the commands, as ids not found are skipped. FindItem looks into
    // submenus too, which is how the line items are reached; check = -1 leaves the check mark
    // alone.
    auto set = [&](int id, bool enable, int check) {
        wxMenuItem* item = menu.FindItem(ToWxCommandId(id));
        if (!item)
            return;
        item->Enable(enable);
        if (check >= 0 && item->IsCheckable())
            item->Check(check != 0);
    };
    set(ID_EDIT_INTERVAL, s.editEnabled, -1);
    set(ID_REPEAT_INTERVALS, s.editEnabled, -1);
    set(ID_DELETE_INTERVALS, s.editEnabled, -1);
    set(ID_UNDO_INTERVALS, s.undoEnabled, -1);
    set(ID_TIME_ZOOM, true, s.timeZoomChecked);
    set(ID_SHOW_SCAN_INTERVALS, s.showScanEnabled, s.showScanChecked);
    set(ID_FIELD_SWITCH_LISTS, true, s.listChecked);
    for (int k = 0; k < 4; ++k)
        set(ID_ATOM_LINE_1 + k, true, k == s.lineChecked);
}

void CField::ShowContextMenu(const wxPoint& screen) {
    std::unique_ptr<wxMenu> menu = MakeContextMenu();
    // The popup wants client coordinates and blocks until it closes; wxID_NONE means it was
    // dismissed. The chosen wx id is turned back into the pane's own command id, the reverse of
    // ToWxCommandId in MakeContextMenu.
    const int chosen = GetPopupMenuSelectionFromUser(*menu, ScreenToClient(screen));
    if (chosen != wxID_NONE)
        OnPaneCommand(FromWxCommandId(chosen));
}

void CField::OnRightDown(wxMouseEvent& event) {
    ShowContextMenu(ClientToScreen(event.GetPosition()));
}

void CField::OnSize(wxSizeEvent& event) {
    event.Skip();
    LayoutTabsAndPicture();
    Refresh();
    // The list's rectangle is worked out from the client height, so hint 7 has OnUpdate refill the
    // list for the new size.
    if (CQRTDoc* doc = GetDocument())
        doc->UpdateAllViews(kHintSize);
}

void CField::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const COLORREF back = Pref(PREFCOL_BACKGROUND, RGB(0, 0, 128));
    dc.SetBackground(wxBrush(wxColour(GetRValue(back), GetGValue(back), GetBValue(back))));
    dc.Clear();
}
