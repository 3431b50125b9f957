/*
 * Runs the pane where a calculation is set up: initial state, axes, time limits, reference frame
 * and output. DoDataExchange carries the values between the document and the controls in both
 * directions, and most handlers change one thing and then call UpdateData, with true to store and
 * false to show. The constructor builds and fills the controls; text events and document updates
 * are ignored until OnInitialUpdate sets m_bSetUp. Commands from the context menu and from
 * StartCalculation's callers arrive at OnPaneCommand. The selected element, m_nSelElement, decides
 * which amplitude and phase the edits stand for, so it has to be set before an exchange.
 */
#include "ui/Manager.h"

#include "core/numbers/BitFields.h"
#include "core/editing/CalcSetupRules.h"
#include "core/document/ComboFillers.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Units.h"
#include "figures/data/Figure.h"
#include "platform/services/Text1252.h"
#include "platform/dialogs/TemplateLayout.h"
#include "res/StringTable.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/ElementListBox.h"
#include "ui/LabelsDlg.h"
#include "ui/MainFrame.h"
#include "ui/MgrButton.h"
#include "ui/MgrCombo.h"
#include "platform/widgets/NumberExchange.h"
#include "ui/OutputFunctionsDlg.h"
#include "platform/widgets/TextExchange.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

using K = CDialogItemKind;

wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The edits whose every change is exchanged or previewed.
constexpr int kEdits[] = {IDC_MGR_TIME_FROM, IDC_MGR_TIME_TO, IDC_MGR_TIME_AT, IDC_MGR_POINTS1,
                          IDC_MGR_POINTS2,   IDC_MGR_AMPLITUDE, IDC_MGR_PHASE};

// The controls a calculation locks (the element list and Labels stay usable).
constexpr int kLockedControls[] = {IDC_MGR_AMPLITUDE, IDC_MGR_PHASE,     IDC_MGR_POINTS1,
                                   IDC_MGR_POINTS2,   IDC_MGR_TIME_FROM, IDC_MGR_TIME_TO,
                                   IDC_MGR_TIME_AT,   IDC_MGR_DEFAULT,   IDC_MGR_TIME_UNIT,
                                   IDC_MGR_AXES,      IDC_MGR_FRAME,     IDC_MGR_OUTPUT};

CPreferences* Prefs() { return GetAppPreferences(); }

// The fallback serves only while there is no preferences object; with one, its colour is taken as
// it is.
COLORREF PrefColour(int i, COLORREF fallback) {
    const CPreferences* p = Prefs();
    return p ? p->GetPrefColor(i) : fallback;
}

} // namespace

// Positions and sizes are in dialog units. The end of the time window and the output instant are
// given the same rectangle (279, 52, 40, 12) on purpose, as only one of the two is shown at a
// time. The lists, combos, buttons and the level swatch are plain placeholders here: the
// constructor reads their geometry and puts the pane's own control classes in their place.
CDialogTemplate ManagerFormTemplate() {
    CDialogTemplate t;
    t.id = 203;
    t.cx = 430;
    t.cy = 92;
    t.items = {
        {IDC_MGR_INITIAL_GROUP, K::GroupBox, 3, 1, 196, 89, "Initial State"},
        {IDC_MGR_ELEMENTS, K::ListBox, 8, 11, 92, 75, ""},
        {IDC_MGR_AMPLITUDE_LABEL, K::Static, 104, 11, 60, 8, "Amplitude"},
        {IDC_MGR_AMPLITUDE, K::Edit, 104, 20, 90, 12, ""},
        {IDC_MGR_PHASE_LABEL, K::Static, 104, 35, 30, 17, "Phase\n[deg]"},
        {IDC_MGR_PHASE, K::Edit, 134, 37, 60, 12, ""},
        {IDC_MGR_LEVELS, K::Static, 104, 55, 24, 12, ""},
        {IDC_MGR_DEFAULT, K::PushButton, 150, 54, 44, 14, "Default"},
        {IDC_MGR_STATE_INVALID, K::Static, 104, 72, 92, 9, "Initial state not valid"},
        {IDC_MGR_AXES_GROUP, K::GroupBox, 202, 1, 122, 89, "Axes"},
        {IDC_MGR_AXES, K::ComboDropList, 207, 10, 112, 80, ""},
        {IDC_MGR_POINTS1, K::Edit, 207, 27, 38, 12, ""},
        {IDC_MGR_POINTS2, K::Edit, 248, 27, 38, 12, ""},
        {IDC_MGR_LABELS, K::PushButton, 289, 26, 30, 14, "Labels"},
        {IDC_MGR_LIMITS_LABEL, K::Static, 207, 42, 112, 8, "Time limits [Unit]"},
        {IDC_MGR_FROM_LABEL, K::Static, 207, 54, 20, 8, "From"},
        {IDC_MGR_TIME_FROM, K::Edit, 227, 52, 40, 12, ""},
        {IDC_MGR_TO_LABEL, K::Static, 270, 54, 9, 8, "to"},
        {IDC_MGR_TIME_TO, K::Edit, 279, 52, 40, 12, ""},
        {IDC_MGR_UNIT_LABEL, K::Static, 207, 71, 48, 8, "Unit of time"},
        {IDC_MGR_TIME_UNIT, K::ComboDropList, 257, 68, 62, 60, ""},
        {IDC_MGR_TIME_LABEL, K::StaticRight, 227, 54, 48, 8, "Time [Unit]"},
        {IDC_MGR_TIME_AT, K::Edit, 279, 52, 40, 12, ""},
        {IDC_MGR_OUTPUT_GROUP, K::GroupBox, 327, 1, 100, 89, "Output Functions"},
        {IDC_MGR_FRAME, K::ComboDropList, 331, 10, 92, 80, ""},
        {IDC_MGR_OUTPUT, K::PushButton, 331, 30, 92, 16, "Output"},
        {ID_CALCULATE, K::PushButton, 331, 52, 92, 16, "Calculate"},
    };
    return t;
}

// The cast holds because the constructor takes nothing but a CMainFrame. Callers still test the
// result for null.
CMainFrame* CManager::MainFrame() const { return static_cast<CMainFrame*>(GetFrame()); }

CManager::CManager(wxWindow* parent, CMainFrame* frame)
    : CPaneView(parent, frame, PANE_MANAGER), CFormItems(ManagerFormTemplate()) {
    // Has to come first: everything below finds its control by id among the items created here.
    CreateFormItems(this);
    auto edit = [this](int id) { return dynamic_cast<wxTextCtrl*>(GetDlgItem(id)); };
    // Only the width is taken from the placeholder. Its height in the template, such as 80, is not
    // used; the combo gets 12 dialog units plus 2 pixels instead.
    auto combo = [this](int id) {
        wxWindow* old = GetDlgItem(id);
        auto* c = static_cast<CMgrCombo*>(SubclassDlgItem(
            id, new CMgrCombo(this, id, old->GetPosition(), wxSize(old->GetSize().x, -1))));
        // One line of the form, as the edits beside it (the toolkit would ask for more).
        c->SetSize(c->GetSize().x, DluToPixelsY(12) + 2);
        return c;
    };
    // The placeholder's position, size and caption are read before it is replaced, with the
    // caption turned back into code page 1252 for the button class.
    auto button = [this](int id) {
        wxWindow* old = GetDlgItem(id);
        return static_cast<CMgrButton*>(SubclassDlgItem(
            id, new CMgrButton(this, id, ToCp1252(old->GetLabel()), old->GetPosition(),
                               old->GetSize())));
    };
    m_comboTimeUnit = combo(IDC_MGR_TIME_UNIT);
    m_btnLabels = button(IDC_MGR_LABELS);
    m_btnDefault = button(IDC_MGR_DEFAULT);
    m_btnOutput = button(IDC_MGR_OUTPUT);
    m_btnCalculate = button(ID_CALCULATE);
    m_editTimeFrom = edit(IDC_MGR_TIME_FROM);
    m_editTimeTo = edit(IDC_MGR_TIME_TO);
    m_editTimeAt = edit(IDC_MGR_TIME_AT);
    m_editPoints1 = edit(IDC_MGR_POINTS1);
    m_editPoints2 = edit(IDC_MGR_POINTS2);
    m_editAmplitude = edit(IDC_MGR_AMPLITUDE);
    m_editPhase = edit(IDC_MGR_PHASE);
    {
        // The swatch needs a plain window, since PaintSwatch draws it. wxBG_STYLE_PAINT tells the
        // toolkit not to erase the background first, which would flicker; in return the handler
        // has to cover the whole area.
        wxWindow* old = GetDlgItem(IDC_MGR_LEVELS);
        auto* swatch = new wxWindow(this, IDC_MGR_LEVELS, old->GetPosition(), old->GetSize(),
                                    wxBORDER_SIMPLE);
        m_staticLevels = SubclassDlgItem(IDC_MGR_LEVELS, swatch);
        m_staticLevels->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_staticLevels->Bind(wxEVT_PAINT, &CManager::PaintSwatch, this);
    }
    {
        wxWindow* old = GetDlgItem(IDC_MGR_ELEMENTS);
        m_listElements = static_cast<CElementListBox*>(SubclassDlgItem(
            IDC_MGR_ELEMENTS,
            new CElementListBox(this, IDC_MGR_ELEMENTS, old->GetPosition(), old->GetSize())));
    }
    m_comboAxes = combo(IDC_MGR_AXES);
    m_comboFrame = combo(IDC_MGR_FRAME);

    // Each edit is exchanged as its text changes, not when it loses the focus. Other code relies
    // on this: OnElementSelected and OnAxisTypeChanged load new values without saving the shown
    // ones.
    for (int id : kEdits)
        if (wxWindow* w = GetDlgItem(id))
            w->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) {
                // Filling the controls during construction can raise text events too; without this
                // test half-filled controls would be written to the document.
                if (!m_bSetUp)
                    return;
                CQRTDoc* doc = GetDocument();
                if (!doc)
                    return;
                switch (id) {
                case IDC_MGR_POINTS1:
                case IDC_MGR_POINTS2:
                    // The exchange demands a count from 2 to 100000, yet typing 150 passes through
                    // 1. Text that PointsTextExchanges turns down stays in the edit, and the
                    // document is neither changed nor marked as modified.
                    if (PointsTextExchanges(GetDlgItemText(id))) {
                        UpdateData(true);
                        doc->SetModifiedFlag();
                    }
                    break;
                case IDC_MGR_TIME_FROM:
                case IDC_MGR_TIME_TO:
                case IDC_MGR_TIME_AT:
                    // Times have a path of their own, because the other panes must also be told
                    // when the texts stand for no valid window.
                    OnTimeTextChanged();
                    break;
                default:
                    UpdateData(true);
                    doc->SetModifiedFlag();
                    break;
                }
            });
    m_comboFrame->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        if (CQRTDoc* doc = GetDocument()) {
            UpdateData(true);
            doc->SetModifiedFlag();
        }
    });
    m_comboAxes->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnAxisTypeChanged(); });
    m_comboTimeUnit->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnTimeUnitChanged(); });
    m_listElements->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnElementSelected(); });
    // Button clicks reach the pane as command events passed up from its children. Calculate goes
    // by way of the frame, so it is routed like the same command from the menu; the other three
    // are handled by this pane directly. Any other id is skipped so that further handlers can see
    // it.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        switch (e.GetId()) {
        case ID_CALCULATE:
            if (CMainFrame* f = MainFrame())
                f->SendCommandToFrame(ID_CALCULATE);
            break;
        case IDC_MGR_DEFAULT:
        case IDC_MGR_OUTPUT:
        case IDC_MGR_LABELS:
            OnPaneCommand(e.GetId());
            break;
        default:
            e.Skip();
        }
    });
    // Mouse events are not passed up to the parent window, so this catches clicks on the pane's
    // own background and not those on its controls.
    Bind(wxEVT_RIGHT_DOWN, &CManager::OnContextMenu, this);
    // The context menu's highlighted item shows its prompt in the status bar.
    Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& e) {
        // wxID_NONE means that no item is highlighted; it becomes 0 instead of being converted as
        // if it were a command id.
        if (CMainFrame* f = MainFrame())
            f->SetStatusText(static_cast<unsigned>(
                e.GetMenuId() == wxID_NONE ? 0 : FromWxCommandId(e.GetMenuId())));
    });
    Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& e) {
        if (CMainFrame* f = MainFrame())
            f->SetStatusText(static_cast<unsigned>(IDS_IDLE_MESSAGE));
        e.Skip();
    });
    // The order counts: the controls are filled first, then fitted to their text, and coloured
    // last, once their enabled and read-only states can be read.
    SetUpControls();
    FitControlsToText(this);
    ApplyColours();
}

void CManager::SetUpControls() {
    // Step 1-3: the combos are filled; the list height follows its font.
    const int minHeight = 0;
    FillTimeUnitCombo(*m_comboTimeUnit, 6, minHeight);
    FillAxisTypeCombo(*m_comboAxes, minHeight);
    m_comboAxes->SetCurSel(0);
    FillFrameCombo(*m_comboFrame, minHeight);
    m_comboFrame->SetCurSel(0);
    if (const CQRTDoc* doc = GetDocument())
        m_comboTimeUnit->SetCurSel(doc->GetTimeUnit());
    // Start and end share their place with the output instant: which set shows depends on
    // the axes.
    const wxRect to = m_editTimeTo->GetRect();
    // The instant edit is laid exactly over the end edit and starts hidden; ShowTimeControls later
    // decides which of them is seen.
    m_editTimeAt->SetSize(to);
    m_editTimeAt->Hide();
    if (wxWindow* label = GetDlgItem(IDC_MGR_TIME_LABEL)) {
        const wxSize size = label->GetSize();
        // The label ends 5 pixels left of the edit and sits 2 pixels lower. With the edit at x =
        // 400 and a label 70 wide it starts at 325 and ends at 395.
        label->SetPosition(wxPoint(to.x - 5 - size.x, to.y + 2));
        label->Hide();
    }
    // Tool tips: the string of each control's id.
    m_tip.Create(this);
    static constexpr int kTips[] = {IDC_MGR_ELEMENTS, IDC_MGR_LEVELS,    IDC_MGR_AMPLITUDE,
                                    IDC_MGR_PHASE,    IDC_MGR_DEFAULT,   IDC_MGR_AXES,
                                    IDC_MGR_POINTS1,  IDC_MGR_POINTS2,   IDC_MGR_TIME_FROM,
                                    IDC_MGR_TIME_TO,  IDC_MGR_TIME_UNIT, IDC_MGR_TIME_AT,
                                    IDC_MGR_FRAME};
    for (int id : kTips)
        m_tip.AddTool(GetDlgItem(id), LoadString(id));
    // Labels shows its string on two lines; Output has a string of its own.
    m_tip.AddTool(m_btnLabels, LoadString(IDC_MGR_LABELS));
    m_tip.AddTool(m_btnOutput, LoadString(1430));
    EnableDialogToolTips(this, &m_tip);
}

void CManager::EnableToolTips(bool enable) { m_tip.Activate(enable); }

// Colours are read from the preferences on each call, so a changed preference shows after the next
// one. The greying depends on the enabled and read-only states at that moment, so those have to be
// set before the call.
void CManager::ApplyColours() {
    const COLORREF back = PrefColour(PREFCOL_BACKGROUND, RGB(0, 128, 128));
    const COLORREF text = PrefColour(PREFCOL_TEXT, RGB(255, 255, 255));
    const COLORREF highlight = PrefColour(PREFCOL_HIGHLIGHT, RGB(0, 0, 128));
    SetBackgroundColour(ToColour(back));
    const CSetupColours colours{back, text};
    for (const CDialogItem& item : FormTemplate().items) {
        wxWindow* w = GetDlgItem(item.id);
        if (!w && item.id != IDC_STATIC)
            continue;
        // A null window can get this far for IDC_STATIC; both casts then give null and nothing is
        // coloured. Edits, lists and buttons fail the casts as well and are coloured separately
        // below.
        if (dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxStaticBox*>(w))
            w->SetForegroundColour(ToColour(SetupStaticTextColour(item.id, colours)));
    }
    for (int id : kEdits) {
        auto* e = dynamic_cast<wxTextCtrl*>(GetDlgItem(id));
        if (!e)
            continue;
        // IsThisEnabled asks for the edit's own state, so a disabled parent window does not by
        // itself count here.
        const bool greyed = SetupFieldGreyed(id, e->IsThisEnabled(), !e->IsEditable());
        e->SetBackgroundColour(greyed ? wxColour(0xC0, 0xC0, 0xC0) : *wxWHITE);
        e->SetForegroundColour(*wxBLACK);
        e->Refresh();
    }
    for (CMgrButton* b : {m_btnLabels, m_btnDefault, m_btnOutput, m_btnCalculate})
        b->SetColours(back, text);
    for (CMgrCombo* c : {m_comboAxes, m_comboFrame, m_comboTimeUnit})
        c->SetHighlight(highlight);
    COLORREF levels[4];
    // Relies on the four level colours having consecutive preference numbers starting at
    // PREFCOL_LEVEL1.
    for (int i = 0; i < 4; ++i)
        levels[i] = PrefColour(PREFCOL_LEVEL1 + i, RGB(255, 0, 0));
    m_listElements->SetColours(levels, highlight);
    Refresh();
}

void CManager::OnInitialUpdate() {
    if (const CQRTDoc* doc = GetDocument())
        m_comboTimeUnit->SetCurSel(doc->GetTimeUnit());
    // The flag has to be set before OnUpdate, which returns at once without it. The unit combo is
    // set before that, so it already agrees with the document when text events begin to count.
    m_bSetUp = true;
    OnUpdate(HINT_ALL);
}

// ---- data exchange ----

void CManager::DoDataExchange(CDataExchange* pDX) {
    // One routine serves both directions, and on saving it writes to the document step by step. If
    // a later field is refused, the values of earlier steps are already stored: a bad end time,
    // for example, does not undo a new amplitude. The steps also build on each other, since the
    // axes stored in step 4 come before the time mode is read in step 7.
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    const bool save = pDX->m_bSaveAndValidate;
    // 1. Time unit, by index (the document's unit changes only through its combo's handler).
    m_nTimeUnit = doc->GetTimeUnit();
    pDX->PrepareCtrl(IDC_MGR_TIME_UNIT);
    if (save)
        m_nTimeUnit = m_comboTimeUnit->GetCurSel();
    else
        m_comboTimeUnit->SetCurSel(m_nTimeUnit);

    // 2. Amplitude of the selected element.
    const int e = m_nSelElement;
    const int levels = doc->m_Atom.GetLevelCount();
    if (e == DerivedElementForLevels(levels)) {
        // The amplitude of this element is derived from the others, so it is displayed but not
        // read back. Saving passes over it, and when there is nothing to show the edit is emptied.
        if (!save) {
            const CSetupRange r = AmplitudeShown(*doc, e);
            if (r.shown) {
                double from = r.from, to = r.to;
                DDX_Range(pDX, IDC_MGR_AMPLITUDE, from, to, 0, 4, 5, 6);
            } else {
                SetDlgItemText(IDC_MGR_AMPLITUDE, "");
            }
        }
    } else {
        // The two ends and the kind belong together: the exchange fills the ends and returns the
        // kind. Both ends must lie in 0 to 1, limits included, before any of it is stored.
        CSetupRange r = AmplitudeShown(*doc, e);
        r.kind = DDX_Range(pDX, IDC_MGR_AMPLITUDE, r.from, r.to, r.kind, 4, 5, 6);
        if (save) {
            DDV_MinMaxValueInclusive(pDX, r.from, 0.0, 1.0);
            DDV_MinMaxValueInclusive(pDX, r.to, 0.0, 1.0);
            StoreAmplitude(*doc, e, r);
        }
    }

    // 3. Phase of a coherence (radians stored, degrees shown).
    if (!IsPopulationElement(e)) {
        // Populations have no phase and skip this step. The bounds of 1e100 leave the angle
        // practically free; it is not reduced to one turn here.
        CSetupRange p = PhaseShown(*doc, e);
        p.kind = DDX_AngleRange(pDX, IDC_MGR_PHASE, p.from, p.to, p.kind);
        if (save) {
            DDV_MinMaxValueInclusive(pDX, p.from, -1e100, 1e100);
            DDV_MinMaxValueInclusive(pDX, p.to, -1e100, 1e100);
            StorePhase(*doc, e, p);
        }
    }

    // 4. Axes and points.
    CAxesChoice axes = AxesChoiceOfWord(doc->GetAxes());
    // With a single axis, axes.second is negative and m_nPoints2 keeps its earlier value. That
    // matters because the second edit is exchanged and range-checked below even while it is
    // hidden.
    if (!save) {
        m_nPoints1 = doc->GetAxisPoints(axes.first);
        if (axes.second >= 0)
            m_nPoints2 = doc->GetAxisPoints(axes.second);
    }
    pDX->PrepareCtrl(IDC_MGR_AXES);
    int type = axes.type;
    // A combo without a selection reports -1, which is taken as type 0.
    if (save)
        type = std::max(0, m_comboAxes->GetCurSel());
    else
        m_comboAxes->SetCurSel(type);
    DDX_Text(pDX, IDC_MGR_POINTS1, m_nPoints1);
    DDV_MinMaxInt(pDX, m_nPoints1, 2, 100000);
    DDX_Text(pDX, IDC_MGR_POINTS2, m_nPoints2);
    DDV_MinMaxInt(pDX, m_nPoints2, 2, 100000);
    if (save)
        StoreAxes(*doc, type, m_nPoints1, m_nPoints2);

    // 5.
    ShowSecondAxisPoints();
    // Comes after the axes are stored, because the controls are chosen by the document's time
    // mode, the same one that step 7 uses to decide which edits to exchange.
    ShowTimeControls();
    UpdateTimeLabels();

    // 6. Reference frame.
    pDX->PrepareCtrl(IDC_MGR_FRAME);
    if (save)
        doc->SetFrame(std::max(0, m_comboFrame->GetCurSel()));
    else
        m_comboFrame->SetCurSel(doc->GetFrame());

    // 7. Time window in the document's unit (held in µs), checked in the shown unit.
    const int unit = doc->GetTimeUnit();
    const int mode = doc->GetTimeMode();
    // Takes its argument by value, so the conversion touches a copy and the time to be stored
    // stays in µs. In a unit a thousand times longer, 2500 µs is checked as 2.5.
    auto shown = [unit](double us) {
        ConvertTimeUnit(&us, TIME_UNIT_US, unit);
        return us;
    };
    // Slots 0 and 1 of the time window hold its start and end, slot 2 the output instant. In any
    // other mode no time is exchanged and the slots keep their values. The start is handled first
    // because the end is checked against it.
    if (mode == 1) {
        double start = doc->GetTimeWindow(0);
        DDX_UnitValue(pDX, IDC_MGR_TIME_FROM, start, unit);
        if (save)
            DDV_MinMaxValueInclusive(pDX, shown(start), 0.0, 1e100);
        doc->SetTimeWindow(0, start);
        double end = doc->GetTimeWindow(1);
        DDX_UnitValue(pDX, IDC_MGR_TIME_TO, end, unit);
        if (save)
            DDV_MinMaxValue(pDX, shown(end), shown(start), 1e100);
        doc->SetTimeWindow(1, end);
    } else if (mode == 2) {
        double at = doc->GetTimeWindow(2);
        DDX_UnitValue(pDX, IDC_MGR_TIME_AT, at, unit);
        if (save)
            DDV_MinMaxValueInclusive(pDX, shown(at), 0.0, 1e100);
        doc->SetTimeWindow(2, at);
    }

    // 8.
    ShowStateValidity();
    // The validity message and the element's controls look at the document, so they follow the
    // steps that stored the amplitude and phase.
    ShowElementControls();

    // 9. The parameter text follows.
    if (save)
        doc->UpdateAllViews(12);
}

// Having no document counts as success, since there is nothing that could be refused.
bool CManager::ExchangeData(bool saveToDocument) {
    if (!GetDocument())
        return true;
    return UpdateData(saveToDocument);
}

// ---- what shows ----

void CManager::Show(int id, bool show) {
    if (wxWindow* w = GetDlgItem(id))
        w->Show(show);
}

bool CManager::IsShown(int id) const {
    const wxWindow* w = GetDlgItem(id);
    // Tells the control's own visibility, which can be true while the pane around it is hidden; a
    // missing control counts as not shown.
    return w && w->IsShown();
}

void CManager::ShowSecondAxisPoints() {
    // The type is read from the combo and not from the document; during an exchange the combo has
    // already been set or read when this runs.
    const int type = std::max(0, m_comboAxes->GetCurSel());
    Show(IDC_MGR_POINTS2, AxesChoiceOfType(type).second >= 0);
}

void CManager::ShowTimeControls() {
    const CQRTDoc* doc = GetDocument();
    // Without a document the controls are chosen as for time mode 0.
    const CTimeControls c = TimeControlsFor(doc ? doc->GetTimeMode() : 0);
    for (int id : {IDC_MGR_TIME_FROM, IDC_MGR_TIME_TO, IDC_MGR_FROM_LABEL, IDC_MGR_TO_LABEL,
                   IDC_MGR_LIMITS_LABEL})
        Show(id, c.window);
    Show(IDC_MGR_TIME_AT, c.instant);
    Show(IDC_MGR_TIME_LABEL, c.instant);
}

void CManager::UpdateTimeLabels() {
    const CQRTDoc* doc = GetDocument();
    const int unit = doc ? doc->GetTimeUnit() : TIME_UNIT_US;
    SetDlgItemText(IDC_MGR_LIMITS_LABEL, TimeLimitsLabel(unit));
    SetDlgItemText(IDC_MGR_TIME_LABEL, TimeInstantLabel(unit));
}

void CManager::ShowElementControls() {
    const CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    // The calculation state is one of the inputs, so this has to run again when a run starts,
    // stops or is suspended; EnableControls sees to that.
    const CElementControls c =
        ElementControlsFor(m_nSelElement, doc->m_Atom.GetLevelCount(), doc->GetCalcState());
    Show(IDC_MGR_AMPLITUDE, c.amplitude);
    Show(IDC_MGR_AMPLITUDE_LABEL, c.amplitude);
    m_editAmplitude->SetEditable(!c.amplitudeReadOnly);
    Show(IDC_MGR_PHASE, c.phase);
    Show(IDC_MGR_PHASE_LABEL, c.phase);
    // Selecting another element can change the read-only state without a call to ApplyColours, so
    // the amplitude's background is set here too, by the same rule.
    const bool greyed = SetupFieldGreyed(IDC_MGR_AMPLITUDE, m_editAmplitude->IsThisEnabled(),
                                         c.amplitudeReadOnly);
    m_editAmplitude->SetBackgroundColour(greyed ? wxColour(0xC0, 0xC0, 0xC0) : *wxWHITE);
    m_editAmplitude->Refresh();
}

void CManager::ShowStateValidity() {
    const CQRTDoc* doc = GetDocument();
    Show(IDC_MGR_STATE_INVALID, doc && !doc->CheckInitialState());
}

void CManager::RefreshControls() {
    const CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    // Items are added or removed at the end instead of refilling the list. Going from 4 items to 6
    // adds numbers 4 and 5, and a selected item that remains keeps its index.
    const int wanted = ElementCountForLevels(doc->m_Atom.GetLevelCount());
    while (m_listElements->GetCount() < wanted)
        m_listElements->AddString(ElementListItem(m_listElements->GetCount()));
    while (m_listElements->GetCount() > wanted)
        m_listElements->DeleteString(m_listElements->GetCount() - 1);
    m_listElements->SetItemHeight(ElementItemHeight(m_listElements->MeasureTextHeight("O")));
    // The selection is gone when the list was empty before or the selected item was among those
    // removed. Element 0 then takes over, and the edits are loaded again because they still show
    // the previous element.
    if (m_listElements->GetCurSel() < 0) {
        m_nSelElement = 0;
        m_listElements->SetCurSel(0);
        UpdateData(false);
    }
}

void CManager::OnUpdate(int hint) {
    // The pane's own notices, hints 7, 8 and 12, are not in this set. Otherwise each typed
    // character would come back as an update and overwrite the edit in use.
    if (hint != 0 && hint != 1 && hint != 11)
        return;
    if (!m_bSetUp)
        return;
    UpdateData(false);
    RefreshControls();
    m_staticLevels->Refresh();
}

void CManager::EnableControls(bool enable) {
    // Works in three passes: the base class sets every child, the loop enables them all again, and
    // the list of locked controls then gets the wanted state. A new control therefore stays usable
    // during a run unless it is added to kLockedControls.
    CPaneView::EnableControls(enable);
    // CPaneView locks every child; the element list and Labels stay usable.
    for (wxWindow* child : GetChildren())
        child->Enable(true);
    for (int id : kLockedControls)
        if (wxWindow* w = GetDlgItem(id))
            w->Enable(enable);
    // Calculate resumes a suspended run; only a running one locks it.
    const CQRTDoc* doc = GetDocument();
    // While a run is suspended, enable may be false but the state is not CALC_CALCULATING, so the
    // button works. It is locked only when enable is false and a document is calculating.
    m_btnCalculate->Enable(enable || !doc || doc->GetCalcState() != CALC_CALCULATING);
    // The read-only state has to be settled before ApplyColours, which takes the greying from it.
    // Update then repaints at once instead of waiting for the event loop.
    ShowElementControls();
    ApplyColours();
    Update();
}

// ---- notifications ----

void CManager::OnTimeTextChanged() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    // The visibility goes along with each text because hidden edits keep their contents, so the
    // check can tell which times are in use.
    CTimeTexts texts;
    texts.startShown = m_editTimeFrom->IsShown();
    texts.start = GetDlgItemText(IDC_MGR_TIME_FROM);
    texts.endShown = m_editTimeTo->IsShown();
    texts.end = GetDlgItemText(IDC_MGR_TIME_TO);
    texts.instantShown = m_editTimeAt->IsShown();
    texts.instant = GetDlgItemText(IDC_MGR_TIME_AT);
    const bool valid = TimeTextsValid(texts);
    // For texts that are not valid the document's three times are set aside and replaced by -1
    // while the panes are notified. Times of 0, 10 and 5 read -1, -1, -1 during the notice and are
    // 0, 10 and 5 again afterwards.
    double kept[3] = {};
    if (valid) {
        UpdateData(true);
    } else {
        // The Field Editor shows no window while the texts stand for none.
        for (int i = 0; i < 3; ++i) {
            kept[i] = doc->GetTimeWindow(i);
            doc->SetTimeWindow(i, -1.0);
        }
    }
    doc->UpdateAllViews(8);
    if (texts.instantShown)
        doc->UpdateAllViews(12);
    // The times may be put back only after the last notice, since the panes read them from the
    // document while they update. The document thus keeps the last valid window.
    if (!valid)
        for (int i = 0; i < 3; ++i)
            doc->SetTimeWindow(i, kept[i]);
    doc->SetModifiedFlag();
}

void CManager::OnAxisTypeChanged() {
    CQRTDoc* doc = GetDocument();
    const int type = m_comboAxes->GetCurSel();
    if (!doc || type < 0)
        return;
    // The new axes go into the document before the controls are loaded, so the load fetches the
    // point counts of these axes. A save at this point would hand StoreAxes the new type together
    // with the counts of the old axes.
    doc->SetAxes(AxesWordForType(doc->GetAxes(), type));
    UpdateData(false);
    ShowTimeControls();
    // The load above sends no notice, as the exchange does so only when saving; both hints are
    // therefore sent here.
    doc->UpdateAllViews(8);
    doc->UpdateAllViews(12);
    doc->SetModifiedFlag();
}

void CManager::OnTimeUnitChanged() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    // The combo already shows the new choice, so it is remembered before the old unit is put back
    // for the exchange.
    const int chosen = m_comboTimeUnit->GetCurSel();
    // The shown times are read in the old unit first; a refused one keeps the old unit.
    m_comboTimeUnit->SetCurSel(doc->GetTimeUnit());
    if (!UpdateData(true)) {
        m_comboTimeUnit->SetCurSel(doc->GetTimeUnit());
        return;
    }
    if (chosen < 0) {
        m_comboTimeUnit->SetCurSel(doc->GetTimeUnit());
        return;
    }
    // With the new unit set, the load rewrites the times: 2500 µs appears as 2.5 in a unit a
    // thousand times longer. The save that follows reads these texts back, so the document agrees
    // with what is shown, and it also sends hint 12.
    doc->SetTimeUnit(chosen);
    UpdateData(false);
    UpdateData(true);
    UpdateTimeLabels();
    doc->UpdateAllViews(7);
    doc->SetModifiedFlag();
}

void CManager::OnElementSelected() {
    const int sel = m_listElements->GetCurSel();
    // The new index has to be set before the load. The previous element is not saved here: its
    // edits were stored as they changed, and a save now would write their texts to the newly
    // selected element.
    if (sel >= 0)
        m_nSelElement = sel;
    UpdateData(false);
    m_staticLevels->Refresh();
    m_staticLevels->Update();
}

void CManager::PaintSwatch(wxPaintEvent&) {
    wxPaintDC dc(m_staticLevels);
    const wxSize size = m_staticLevels->GetClientSize();
    int lo = 0, hi = 0;
    const int sel = m_listElements->GetCurSel();
    // Without a selection the swatch shows the pair of element 0. The mask & 3 keeps the colour
    // number within the four level colours, so level 4 would use colour 0 again.
    LevelPairOfIndex(sel >= 0 ? sel : 0, &lo, &hi);
    // The left half, the dividing line and the right half fill the area without a gap. At a width
    // of 24, mid is 12: the left part covers 0 to 11, the line is at 12 and the right part, 11
    // wide, covers 13 to 23.
    const int mid = size.x / 2;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToColour(PrefColour(PREFCOL_LEVEL1 + (lo & 3), RGB(255, 0, 0)))));
    dc.DrawRectangle(0, 0, mid, size.y);
    dc.SetBrush(wxBrush(ToColour(PrefColour(PREFCOL_LEVEL1 + (hi & 3), RGB(0, 255, 0)))));
    dc.DrawRectangle(mid + 1, 0, size.x - mid - 1, size.y);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(mid, 0, mid, size.y);
}

wxMenu* CManager::CreateContextMenu() const {
    const CQRTDoc* doc = GetDocument();
    // No menu is offered while a run is going on or suspended; the caller has to expect null.
    // Otherwise the returned menu belongs to the caller.
    if (!doc || doc->GetCalcState() == CALC_CALCULATING || doc->GetCalcState() == CALC_INTERRUPTED)
        return nullptr;
    auto* menu = new wxMenu;
    auto item = [](wxMenu& m, int id, const char* text) {
        return m.Append(ToWxCommandId(id), FromCp1252(text));
    };
    item(*menu, ID_OUTPUT, "&Output");
    item(*menu, ID_LABELS, "&Labels");
    item(*menu, ID_CALCULATE, "&Calculate");
    menu->AppendSeparator();
    auto* check = new wxMenu;
    static const char* const kCheck[] = {"&Interrupt", "&Warn", "&None"};
    // The position in the submenu is also the stored preference value: Warn, at position 1, is
    // checked when the preference is 1, and choosing it stores 1. Reordering the entries would
    // change the meaning of saved settings; the same goes for the tolerances below.
    for (int i = 0; i < 3; ++i)
        check->AppendCheckItem(ToWxCommandId(ID_CHECK_ERRORS_FIRST + i), kCheck[i])
            ->Check(IsErrorCheckMode(i));
    menu->AppendSubMenu(check, "Check &Errors");
    auto* tolerance = new wxMenu;
    static const char* const kTolerance[] = {"0.1",      "0.01",
                                             "&0.001",   "0.00000&1",
                                             "10 to the power of -&9", "10 to the power of -1&2"};
    for (int i = 0; i < 6; ++i)
        tolerance->AppendCheckItem(ToWxCommandId(ID_ERROR_TOLERANCE_FIRST + i), kTolerance[i])
            ->Check(IsErrorTolerance(i));
    menu->AppendSubMenu(tolerance, "Error &Tolerance");
    menu->AppendCheckItem(ToWxCommandId(ID_UPDATE_FIGURES), "&Update Figures")
        ->Check(IsUpdateFigures());
    menu->AppendSeparator();
    item(*menu, ID_SWITCH_FIGURES, "Switch &Figures")->Enable(doc->HasFigures());
    item(*menu, ID_PLAY_3D_DEMO, "Play 3D &Demo")->Enable(CanPlay3DDemo());
    // Reset is for a suspended run, and the menu is not offered then.
    item(*menu, ID_RESET, "Re&set")->Enable(doc->GetCalcState() == CALC_INTERRUPTED);
    return menu;
}

void CManager::OnContextMenu(wxMouseEvent& e) {
    std::unique_ptr<wxMenu> menu(CreateContextMenu());
    if (!menu)
        return;
    // Waits until the user chooses or dismisses the menu, and in the second case returns
    // wxID_NONE. The menu is not taken over by this call, hence the unique_ptr. The choice is
    // turned back into the program's own id and handled by this pane, without going through the
    // frame.
    const int chosen = GetPopupMenuSelectionFromUser(*menu, e.GetPosition());
    if (chosen != wxID_NONE)
        OnPaneCommand(FromWxCommandId(chosen));
}

// ---- commands ----

void CManager::StartCalculation() {
    CMainFrame* frame = MainFrame();
    // A refused field stops the start here, so a run does not begin with values that failed the
    // checks.
    if (!frame || !UpdateData(true))
        return;
    // The stored values are shown again, so the edits display what the document holds when the run
    // begins.
    UpdateData(false);
    frame->RunCalculation();
}

// True means that the command was taken, even if a dialog it opened was cancelled; false tells the
// caller that the command is not one of this pane's. Without a document or a frame nothing is
// taken.
bool CManager::OnPaneCommand(int id) {
    CQRTDoc* doc = GetDocument();
    CMainFrame* frame = MainFrame();
    if (!doc || !frame)
        return false;
    if (id >= ID_CHECK_ERRORS_FIRST && id <= ID_CHECK_ERRORS_LAST) {
        OnCheckErrors(id);
        return true;
    }
    if (id >= ID_ERROR_TOLERANCE_FIRST && id <= ID_ERROR_TOLERANCE_LAST) {
        OnErrorTolerance(id);
        return true;
    }
    switch (id) {
    case ID_CALCULATE:
        StartCalculation();
        return true;
    case ID_SWITCH_FIGURES:
        doc->ShowFigures(4, true);
        return true;
    case ID_PLAY_3D_DEMO:
        doc->PlayDemo();
        return true;
    case ID_OUTPUT: {
        COutputFunctionsDlg dlg(doc, this);
        if (dlg.DoModal() == IDOK)
            doc->SetModifiedFlag();
        return true;
    }
    case ID_LABELS: {
        CLabelsDlg dlg(doc, this);
        if (dlg.DoModal() == IDOK)
            doc->UpdateFigureAxes();
        return true;
    }
    case IDC_MGR_DEFAULT:
        // The defaults go straight into the document, so the controls are loaded from it
        // afterwards; a save would put the old texts back.
        SetDefaultInitialState(*doc);
        UpdateData(false);
        return true;
    case ID_RESET:
        frame->SetCalcState(CALC_RESET);
        return true;
    case ID_UPDATE_FIGURES:
        // Switches the option to its opposite; the check mark follows because the menu is built
        // anew each time and asks IsUpdateFigures.
        if (CPreferences* prefs = Prefs())
            prefs->SetPrefOption(OPT_UPDATE_FIGURES, !prefs->GetPrefOption(OPT_UPDATE_FIGURES));
        return true;
    default:
        return false;
    }
}

bool CManager::IsErrorCheckMode(int mode) const {
    const CPreferences* prefs = Prefs();
    // Without preferences no mode matches, so none of the entries is checked.
    return prefs && prefs->GetPrefNibble(NIB_ERROR_CHECK) == mode;
}

bool CManager::IsErrorTolerance(int index) const {
    const CPreferences* prefs = Prefs();
    return prefs && prefs->GetPrefNibble(NIB_ERROR_TOLERANCE) == index;
}

bool CManager::IsUpdateFigures() const {
    const CPreferences* prefs = Prefs();
    return prefs && prefs->GetPrefOption(OPT_UPDATE_FIGURES);
}

bool CManager::CanPlay3DDemo() const {
    const CQRTDoc* doc = GetDocument();
    const CMainFrame* frame = MainFrame();
    // Needs both a visible 3D figure to play in and at least one demo frame in use.
    return doc && frame && doc->IsAny3DFigureVisible() && frame->AnyDemoFrameUsed();
}

void CManager::OnCheckErrors(int id) {
    if (id < ID_CHECK_ERRORS_FIRST || id > ID_CHECK_ERRORS_LAST)
        return;
    // The distance from the first id is the stored value, so the ids must run in the order of the
    // menu entries: the third entry, ID_CHECK_ERRORS_FIRST + 2, stores 2.
    if (CPreferences* prefs = Prefs())
        prefs->SetPrefNibble(NIB_ERROR_CHECK, id - ID_CHECK_ERRORS_FIRST);
}

void CManager::OnErrorTolerance(int id) {
    if (id < ID_ERROR_TOLERANCE_FIRST || id > ID_ERROR_TOLERANCE_LAST)
        return;
    // Stores the entry's position in the tolerance list, not the tolerance itself: choosing 0.01
    // stores 1.
    if (CPreferences* prefs = Prefs())
        prefs->SetPrefNibble(NIB_ERROR_TOLERANCE, id - ID_ERROR_TOLERANCE_FIRST);
}
