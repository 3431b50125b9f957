/*
 * Runs the interval editor of a field pane: it steps through a document's intervals and changes,
 * inserts or deletes them. The centre is DoDataExchange, steered by m_wChanged: 0xFFFF on a load
 * asks for a fresh copy from the document, and the bits of 0xF000 on a save ask for a write back
 * to it. Handlers set these bits just before UpdateData, and a completed exchange clears them.
 * Between the two, edits live in m_interval. Steps and deletions reach the document while the
 * dialog is still open.
 */
#include "ui/EditInt.h"

#include "core/numbers/BitFields.h"
#include "core/document/ComboFillers.h"
#include "core/editing/EditIntervalRules.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/physics/TransitionLevels.h"
#include "core/numbers/Units.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/MessageBox.h"
#include "res/StringTable.h"
#include "ui/ColourSwatch.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/Field.h"
#include "ui/FieldTabCtrl.h"
#include "ui/IntervalListBox.h"
#include "ui/ListSelect.h"
#include "ui/MenuPrompt.h"
#include "platform/widgets/NumberExchange.h"
#include "ui/StepSpin.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <cmath>

namespace {

constexpr int kHintIntervalEdit = 8;

const std::pair<int, const char*> kTips[] = {
    {IDC_INT_MODE, "Select mode"},
    {IDC_INT_START, "Beginning of the interval"},
    {IDC_INT_WIDTH, "Temporal width of the interval"},
    {IDC_INT_SWATCH, "Levels of the 1st transition"},
    {IDC_INT_TRANSITION, "Levels of the 1st transition"},
    {IDC_INT_SWATCH + 1, "Levels of the 2nd transition"},
    {IDC_INT_TRANSITION + 1, "Levels of the 2nd transition"},
    {IDC_INT_VALUE + 0, "Amplitude (variable)"},
    {IDC_INT_VALUE + 3, "Amplitude (variable)"},
    {IDC_INT_VALUE + 1, "Phase (variable)"},
    {IDC_INT_VALUE + 4, "Phase (variable)"},
    {IDC_INT_VALUE + 2, "Detuning (variable)"},
    {IDC_INT_VALUE + 5, "Detuning (variable)"},
    {IDC_INT_UNIT_COMBO, "Display unit of detuning"},
    {IDC_INT_UNIT_COMBO + 1, "Display unit of detuning"},
    {IDC_INT_UNIT_LABEL, "Internal unit of detuning"},
    {IDC_INT_UNIT_LABEL + 1, "Internal unit of detuning"},
    {IDC_INT_SPIN, "Select interval"},
    {IDC_INT_DELETE, "Delete the interval"},
    {IDOK, "Process input, close dialog"},
    {IDC_INT_CANCEL, "Cancel input"},
};

// The fallback serves when the program has no preferences object.
COLORREF PrefColour(int i, COLORREF fallback) {
    const CPreferences* prefs = GetAppPreferences();
    return prefs ? prefs->GetPrefColor(i) : fallback;
}

std::string InfinityText() {
    const std::string s = LoadString(IDS_INFINITY);
    return s.empty() ? std::string("infinity") : s;
}

} // namespace

// Doc goes through m_pFieldPane, which the initialiser list has set by the time the body runs.
CEditInt::CEditInt(CField* pane) : CDialog(MakeTemplate(), pane), m_pFieldPane(pane) {
    if (const CQRTDoc* doc = Doc())
        m_nTimeUnit = doc->GetTimeUnit();
}

CEditInt::~CEditInt() = default;

CDialogTemplate CEditInt::MakeTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_EDIT_INTERVAL;
    t.caption = "Edit Interval";
    t.cx = 235;
    t.cy = 154;
    // The ids follow a fixed pattern for the two groups g: swatch, transition and unit ids rise by
    // 1 per group, the value fields by 3. Quantity q (amplitude, phase, detuning) is at
    // IDC_INT_VALUE + 3 * g + q, so the second detuning is at + 5. The loops in the rest of the
    // class rely on it.
    t.items = {
        {1044, K::GroupBox, 7, 7, 221, 38, ""},
        {IDC_INT_MODE, K::ComboDropList, 14, 26, 60, 45, ""},
        {IDC_INT_START_LABEL, K::Static, 94, 13, 51, 12, "Start at [Unit]"},
        {IDC_INT_START, K::Edit, 95, 26, 51, 12, ""},
        {IDC_INT_WIDTH_LABEL, K::Static, 165, 13, 51, 12, "Width [Unit]"},
        {IDC_INT_WIDTH, K::Edit, 166, 26, 51, 12, ""},
        {1033, K::GroupBox, 7, 47, 221, 83, ""},
        {1031, K::Static, 25, 63, 38, 18, "Coupled\nLevels"},
        {1026, K::Static, 78, 53, 63, 10, "Rabi Frequency"},
        {1027, K::Static, 65, 63, 43, 17, "Amplitude\n[MHz]"},
        {1028, K::Static, 105, 63, 40, 18, "Phase\n[deg]"},
        {1030, K::Static, 160, 63, 34, 10, "Detuning"},
        {IDC_INT_UNIT_LABEL, K::Static, 194, 70, 27, 10, "[Unit0]"},
        {IDC_INT_SWATCH, K::Static, 13, 82, 12, 11, ""},
        {IDC_INT_TRANSITION, K::ComboDropList, 30, 82, 32, 81, ""},
        {IDC_INT_VALUE + 0, K::Edit, 65, 82, 40, 13, ""},
        {IDC_INT_VALUE + 1, K::Edit, 105, 82, 40, 13, ""},
        {IDC_INT_VALUE + 2, K::Edit, 148, 82, 40, 13, ""},
        {IDC_INT_UNIT_COMBO, K::ComboDropList, 188, 82, 34, 92, ""},
        {IDC_INT_UNIT_LABEL + 1, K::Static, 194, 98, 27, 10, "[Unit1]"},
        {IDC_INT_SWATCH + 1, K::Static, 13, 110, 12, 11, ""},
        {IDC_INT_TRANSITION + 1, K::ComboDropList, 30, 110, 32, 78, ""},
        {IDC_INT_VALUE + 3, K::Edit, 65, 110, 40, 13, ""},
        {IDC_INT_VALUE + 4, K::Edit, 105, 110, 40, 13, ""},
        {IDC_INT_VALUE + 5, K::Edit, 148, 110, 40, 13, ""},
        {IDC_INT_UNIT_COMBO + 1, K::ComboDropList, 188, 110, 34, 92, ""},
        {IDC_INT_SPIN, K::Static, 64, 135, 30, 12, ""},
        {IDC_INT_DELETE, K::PushButton, 108, 135, 30, 12, "Delete"},
        {IDC_INT_CANCEL, K::PushButton, 152, 135, 30, 12, "Cancel"},
        {IDOK, K::DefPushButton, 198, 135, 30, 12, "OK"},
    };
    return t;
}

std::unique_ptr<wxMenu> CEditInt::MakeDialogMenu() {
    auto menu = std::make_unique<wxMenu>();
    menu->AppendCheckItem(ToWxCommandId(ID_TIME_ZOOM), "Time Zoom");
    menu->AppendCheckItem(ToWxCommandId(ID_SHOW_SCAN_INTERVALS), "Show Scan");
    menu->AppendCheckItem(ToWxCommandId(ID_FIELD_SWITCH_LISTS), "List");
    menu->AppendSeparator();
    // AppendSubMenu hands the submenu over to the menu, which deletes it; only the outer menu
    // needs an owner here.
    auto* lines = new wxMenu;
    for (int k = 0; k < 4; ++k)
        lines->AppendCheckItem(ToWxCommandId(ID_ATOM_LINE_1 + k), wxString::Format("%d", k + 1));
    menu->AppendSubMenu(lines, "Line");
    auto* tabs = new wxMenu;
    tabs->Append(ToWxCommandId(ID_TAB_AMPLITUDE), "Amplitude");
    tabs->Append(ToWxCommandId(ID_TAB_AMPLITUDE + 1), "Phase");
    tabs->Append(ToWxCommandId(ID_TAB_AMPLITUDE + 2), "Detuning");
    menu->AppendSubMenu(tabs, "Tab Control");
    return menu;
}

// Null without a pane, and whatever the pane returns otherwise; callers test the result before
// using it.
CQRTDoc* CEditInt::Doc() const { return m_pFieldPane ? m_pFieldPane->GetDocument() : nullptr; }

CComboBox* CEditInt::Combo(int id) const { return dynamic_cast<CComboBox*>(GetDlgItem(id)); }

bool CEditInt::OnInitDialog() {
    for (int g = 0; g < 2; ++g) {
        m_pSwatch[g] = new CColourSwatch(this, ToWxId(IDC_INT_SWATCH + g), wxDefaultPosition,
                                         wxDefaultSize);
        SubclassDlgItem(IDC_INT_SWATCH + g, m_pSwatch[g]);
    }
    m_pSpin = new CStepSpin(this, ToWxId(IDC_INT_SPIN), wxDefaultPosition, wxDefaultSize);
    SubclassDlgItem(IDC_INT_SPIN, m_pSpin);
    m_pSpin->SetStepHandler([this](int d) { OnStepInterval(d); });

    // This width, 2 pixels less than the amplitude field's inside, becomes the minimum for the
    // popup lists below; 0 if the field is missing.
    const wxWindow* amplitude = GetDlgItem(IDC_INT_VALUE);
    const int w = amplitude ? amplitude->GetClientSize().x - 2 : 0;
    if (CComboBox* mode = Combo(IDC_INT_MODE)) {
        // The order of the entries defines m_nMode: 0 edits or deletes, 1 inserts.
        mode->AddString(" Edit/Delete");
        mode->AddString(" Insert");
        mode->SetButtonPosition(14, -1, wxRIGHT, 0);
        mode->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnModeChange(); });
    }
    for (int g = 0; g < 2; ++g) {
        if (CComboBox* combo = Combo(IDC_INT_TRANSITION + g)) {
            FillTransitionCombo(*combo, 6, 0);
            combo->SetPopupMinWidth(w);
            combo->SetButtonPosition(14, -1, wxRIGHT, 0);
            combo->Bind(wxEVT_COMBOBOX, [this, g](wxCommandEvent&) { OnTransitionChange(g); });
        }
        if (CComboBox* combo = Combo(IDC_INT_UNIT_COMBO + g)) {
            FillEnergyUnitCombo(*combo, 0);
            combo->SetPopupMinWidth(w);
            combo->SetButtonPosition(14, -1, wxRIGHT, 0);
            combo->Bind(wxEVT_COMBOBOX, [this, g](wxCommandEvent&) { OnDetuningUnitChange(g); });
        }
        // Only the detuning fields report their edits, because a number typed there takes on the
        // unit chosen in the combo beside it.
        if (wxWindow* edit = GetDlgItem(IDC_INT_VALUE + 3 * g + 2))
            edit->Bind(wxEVT_TEXT, [this, g](wxCommandEvent&) { OnDetuningEdited(g); });
    }
    Bind(wxEVT_RIGHT_DOWN,
         [this](wxMouseEvent& e) { ShowContextMenu(ClientToScreen(e.GetPosition())); });
    BindMenuPrompts(this);
    // Without a button of the cancel id wx turns Escape into OK; here it is the framework's
    // cancel, which keeps what steps and deletes wrote.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers())
            CDialog::OnCancel();
        else
            e.Skip();
    });

    // Called only now, when the combos have their entries, so that a load which selects entries in
    // them finds them there.
    CDialog::OnInitDialog();
    // Needed here too, because an exchange without a document or a selectable interval returns
    // before it reaches its own call.
    ApplyStartWidthState();
    const std::string unit = TimeUnitName(m_nTimeUnit);
    SetDlgItemText(IDC_INT_START_LABEL, "Start at [" + unit + "]");
    SetDlgItemText(IDC_INT_WIDTH_LABEL, "Width [" + unit + "]");
    if (m_toolTip.Create(this)) {
        for (const auto& [id, text] : kTips)
            m_toolTip.AddTool(GetDlgItem(id), text);
        EnableDialogToolTips(this, &m_toolTip);
    }
    RestoreDialogPos(this, POS_EDIT_INTERVAL_DLG);
    return true;
}

void CEditInt::OnDestroy() { SaveDialogPos(this, POS_EDIT_INTERVAL_DLG); }

// A read-only field still shows its text and lets it be selected, unlike a disabled one. Ids that
// do not belong to a text control are ignored.
void CEditInt::SetReadOnly(int id, bool readOnly) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id)))
        edit->SetEditable(!readOnly);
}

void CEditInt::UpdateUnitLabel(int g) {
    SetDlgItemText(IDC_INT_UNIT_LABEL + g,
                   std::string("[") + EnergyUnitName(m_interval.GetDetuningUnit(g)) + "]");
}

// Colours the swatch by the lower and upper level of the selected transition. Levels beyond 3
// share the last colour, so level 5 uses PREFCOL_LEVEL1 + 3; no selection counts as transition 0.
void CEditInt::UpdateSwatch(int g) {
    const CComboBox* combo = Combo(IDC_INT_TRANSITION + g);
    const int t = combo ? std::max(combo->GetCurSel(), 0) : 0;
    if (m_pSwatch[g])
        m_pSwatch[g]->SetColours(
            PrefColour(PREFCOL_LEVEL1 + std::min(TransLowerLevel(t), 3), RGB(255, 0, 0)),
            PrefColour(PREFCOL_LEVEL1 + std::min(TransUpperLevel(t), 3), RGB(0, 0, 255)));
}

// The state depends on the mode and on whether the interval is the last one, so this has to run
// again whenever either changes. A blank width becomes "0" unless the infinity text is due.
void CEditInt::ApplyStartWidthState() {
    const CStartWidthState s = StartWidthState(m_nMode, m_bLast);
    SetReadOnly(IDC_INT_START, s.startReadOnly);
    SetReadOnly(IDC_INT_WIDTH, s.widthReadOnly);
    if (s.widthInfinity)
        SetDlgItemText(IDC_INT_WIDTH, InfinityText());
    else if (IsBlankField(this, IDC_INT_WIDTH))
        SetDlgItemText(IDC_INT_WIDTH, "0");
    if (wxWindow* label = GetDlgItem(IDC_INT_WIDTH_LABEL))
        label->Enable(!s.widthInfinity);
}

// Locks or opens each group's value fields and unit combo according to its selected transition and
// the document's transition count, which is taken as 0 without a document.
void CEditInt::ApplyGroupStates() {
    const CQRTDoc* doc = Doc();
    const int nT = doc ? doc->GetTransitionCount() : 0;
    for (int g = 0; g < 2; ++g) {
        CComboBox* combo = Combo(IDC_INT_TRANSITION + g);
        if (!combo)
            continue;
        if (combo->GetCurSel() < 0)
            combo->SetCurSel(0);
        const bool editable = GroupEditable(combo->GetCurSel(), nT);
        for (int q = 0; q < 3; ++q)
            SetReadOnly(IDC_INT_VALUE + 3 * g + q, !editable);
        if (wxWindow* unit = GetDlgItem(IDC_INT_UNIT_COMBO + g))
            unit->Enable(editable);
    }
    // A separate pass after the loop above, which sets the lock of all three fields in a group and
    // would otherwise undo this one.
    for (int g = 0; g < 2; ++g)
        if (IsBlankField(this, IDC_INT_VALUE + 3 * g + 2))
            SetReadOnly(IDC_INT_VALUE + 3 * g + 2, true);
}

// Shows "undefined" in a locked field when the transition's nominal energy allows no detuning.
// Otherwise the field is opened and a blank becomes "0", while a number already there is kept.
void CEditInt::ApplyDetuningState(int g) {
    const CQRTDoc* doc = Doc();
    const CComboBox* combo = Combo(IDC_INT_TRANSITION + g);
    const int t = combo ? combo->GetCurSel() : -1;
    const int id = IDC_INT_VALUE + 3 * g + 2;
    if (!doc || DetuningUndefined(doc->m_Atom.GetNominalEnergy(t))) {
        SetDlgItemText(id, "undefined");
        SetReadOnly(id, true);
    } else {
        if (IsBlankField(this, id))
            SetDlgItemText(id, "0");
        SetReadOnly(id, false);
    }
}

// Works in three stages: a load with all bits set fetches the interval, then the fields chosen by
// m_wChanged are moved in either direction, and a save with any bit of 0xF000 applies the result
// to the document. Bits 0 to 5 stand for the six value fields, 0x0100 for the start and 0x0200 for
// the width.
void CEditInt::DoDataExchange(CDataExchange* pDX) {
    CQRTDoc* doc = Doc();
    if (!doc || !m_pFieldPane)
        return;
    const bool save = pDX->m_bSaveAndValidate;
    const int nT = doc->GetTransitionCount();
    // A load with fewer bits, such as 0x003F from OnDeleteInterval, skips this block and shows
    // m_interval as it stands.
    if (!save && m_wChanged == 0xFFFF) {
        m_nInterval = SelectClamped(m_pFieldPane->GetIntervalList(), -1);
        if (m_nInterval < 0)
            return;
        doc->GetInterval(m_nInterval, m_interval);
        PrepareIntervalForDialog(m_interval);
        for (int g = 0; g < 2; ++g) {
            if (CComboBox* unit = Combo(IDC_INT_UNIT_COMBO + g))
                unit->SetCurSel(m_interval.GetDetuningUnit(g));
            UpdateUnitLabel(g);
        }
        m_bLast = m_nInterval == doc->GetIntervalCount() - 1;
        // -1.0 marks a width without a number of its own, as for the last interval. The loaded
        // width is kept beside the shown one so that OnStepInterval can tell whether it was
        // edited.
        m_dWidthShown = m_bLast ? -1.0 : m_interval.m_dWidth;
        m_dStartShown = m_dStartLoaded = m_interval.m_dStart;
        m_dWidthLoaded = m_dWidthShown;
        SeparateGroupTransitions(m_interval, nT);
        // Each group takes four slots in m_Initial and m_Final, the first holding the transition
        // and the fourth the detuning: slots 0 and 3 for group 0, slots 4 and 7 for group 1.
        for (int g = 0; g < 2; ++g) {
            if (CComboBox* combo = Combo(IDC_INT_TRANSITION + g))
                combo->SetCurSel(static_cast<int>(m_interval.m_Initial[4 * static_cast<size_t>(g)]));
            UpdateSwatch(g);
        }
        ApplyGroupStates();
        // Taken after the preparation above, so that the later comparison in OnStepInterval does
        // not mistake the preparation for an edit.
        m_loaded = m_interval;
        m_nMode = 0;
    }
    if (m_interval.m_Initial.size() < 8 || m_interval.m_Final.size() < 8)
        return; // nothing loaded yet (no interval selectable)

    // The mode.
    if (CComboBox* mode = Combo(IDC_INT_MODE)) {
        pDX->PrepareCtrl(IDC_INT_MODE);
        if (save)
            m_nMode = std::max(mode->GetCurSel(), 0);
        else
            mode->SetCurSel(m_nMode);
    }
    // Must follow the mode exchange, since the choice of fields depends on the mode just read.
    m_wChanged = EditExchangeBits(m_wChanged, save, m_nMode, m_bLast);

    if (m_wChanged & 0x0100u) {
        DDX_UnitValue(pDX, IDC_INT_START, m_dStartShown, m_nTimeUnit);
        if (save)
            DDV_MinMaxValueInclusive(pDX, m_dStartShown, kEditStartMin, kEditStartMax);
    }
    if (m_wChanged & 0x0200u) {
        DDX_UnitValue(pDX, IDC_INT_WIDTH, m_dWidthShown, m_nTimeUnit);
        if (save)
            DDV_MinMaxValueInclusive(pDX, m_dWidthShown, kEditWidthMin, kEditWidthMax);
    } else {
        m_dWidthShown = -1.0;
    }
    ApplyStartWidthState();

    // Field k counts amplitude, phase and detuning of group 0, then those of group 1. The slot in
    // the value arrays is a different number, because the slots also include the transitions.
    for (int k = 0; k < 6; ++k) {
        if (!(m_wChanged & (1u << k)))
            continue;
        const int id = IDC_INT_VALUE + k;
        // Placeholder text is removed first, so that DDX_Range meets an empty field and not words;
        // ApplyDetuningState below puts "undefined" back where it is due.
        if (IsPlaceholderControl(GetDlgItem(id)))
            SetDlgItemText(id, "");
        const size_t i = static_cast<size_t>(EditFieldValueIndex(k));
        double from = m_interval.m_Initial[i];
        double to = m_interval.m_Final[i];
        // The word packs two bits for each of the eight slots, 16 in all. On a save the kind that
        // was read goes back to the same place.
        const int kind = Get2Bits16(&m_interval.m_wVarTypes, static_cast<int>(i));
        const int read = m_bConverted ? DDX_Range(pDX, id, from, to, kind, 4, 5, 6, &m_shown)
                                      : DDX_Range(pDX, id, from, to, kind, 4, 15, 18, &m_shown);
        if (save) {
            double lo = 0, hi = 0;
            EditValueLimits(EditFieldQuantity(k), lo, hi);
            // Both ends of the range are checked against the same limits before either is stored.
            DDV_MinMaxValueInclusive(pDX, from, lo, hi);
            DDV_MinMaxValueInclusive(pDX, to, lo, hi);
            m_interval.m_Initial[i] = from;
            m_interval.m_Final[i] = to;
            Set2Bits16(&m_interval.m_wVarTypes, static_cast<int>(i), read);
        }
    }

    for (int g = 0; g < 2; ++g) {
        const size_t base = 4 * static_cast<size_t>(g);
        if (CComboBox* combo = Combo(IDC_INT_TRANSITION + g)) {
            if (save) {
                // The transition does not vary within an interval, so start and end get the same
                // index; no selection counts as 0.
                m_interval.m_Initial[base] = std::max(combo->GetCurSel(), 0);
                m_interval.m_Final[base] = m_interval.m_Initial[base];
            } else {
                combo->SetCurSel(static_cast<int>(m_interval.m_Initial[base]));
            }
        }
        // Comes after the value fields have been written, as it looks at the text now in the
        // detuning field.
        ApplyDetuningState(g);
    }

    if (save) {
        doc->SetModifiedFlag();
        if (m_wChanged & 0xF000u) {
            // The write works on a copy, because PhasesToRadians changes the phases while
            // m_interval has to keep them in the unit that the fields show.
            CInterval out = m_interval;
            // Each message from CheckCouplings becomes a question to the user. Cancel fails the
            // exchange, and the bits are cleared so that the write request does not linger into
            // the next one.
            const bool ok = out.CheckCouplings([](const std::string& message) {
                return ShowMessageBox(message, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
            });
            if (!ok) {
                m_wChanged = 0;
                pDX->Fail();
            }
            out.m_dStart = m_dStartShown;
            out.m_dWidth = m_dWidthShown;
            PhasesToRadians(out);
            if (!ApplyEditedInterval(*doc, m_nInterval, out, m_nMode)) {
                m_wChanged = 0;
                return;
            }
        }
    }
    if (!save || m_nMode == 1)
        if (wxWindow* del = GetDlgItem(IDC_INT_DELETE))
            del->Enable(!m_bLast);
    // The bits hold for one exchange only, so whoever wants fields moved has to set them again
    // before the next UpdateData.
    m_wChanged = 0;
}

// A selection outside the two known modes falls back to 0, in the member and in the combo alike.
void CEditInt::OnModeChange() {
    CComboBox* mode = Combo(IDC_INT_MODE);
    m_nMode = mode ? mode->GetCurSel() : 0;
    if (m_nMode < 0 || m_nMode >= 2) {
        m_nMode = 0;
        if (mode)
            mode->SetCurSel(0);
    }
    ApplyStartWidthState();
}

// ApplyDetuningState opens the detuning field wherever the energy is defined, so ApplyGroupStates
// follows it and has the last word on the lock.
void CEditInt::OnTransitionChange(int g) {
    UpdateSwatch(g);
    ApplyDetuningState(g);
    ApplyGroupStates();
}

void CEditInt::OnDetuningEdited(int g) {
    // Marks the field for exchange: group 1 sets bit 5, which is 0x20.
    m_wChanged |= static_cast<std::uint16_t>(1u << (3 * g + 2));
    // During a unit change the old unit must stay in m_interval, because OnDetuningUnitChange
    // still needs it for the conversion; the new one is recorded at its end.
    if (m_bInUnitChange)
        return;
    if (CComboBox* combo = Combo(IDC_INT_UNIT_COMBO + g); combo && combo->GetCurSel() >= 0) {
        SetNibble(&m_interval.m_dwUnits, 3 * g + 2, combo->GetCurSel());
        UpdateUnitLabel(g);
    }
}

// Converts the shown detuning to the newly chosen unit: the field is read while m_interval still
// has the old unit, both ends of the range are scaled by UnitRatio, and the result is shown. The
// new unit is recorded only in the closing call to OnDetuningEdited.
void CEditInt::OnDetuningUnitChange(int g) {
    CComboBox* combo = Combo(IDC_INT_UNIT_COMBO + g);
    const CQRTDoc* doc = Doc();
    if (!combo || !doc || m_bInUnitChange || m_interval.m_Initial.size() < 8)
        return;
    // Keeps this handler and OnDetuningEdited from acting on events that the exchanges below may
    // cause.
    m_bInUnitChange = true;
    // Input that cannot be read leaves nothing to convert, so the combo returns to the unit still
    // in force.
    if (!UpdateData(true)) {
        combo->SetCurSel(m_interval.GetDetuningUnit(g));
        m_bInUnitChange = false;
        return;
    }
    const size_t i = 4 * static_cast<size_t>(g) + 3;
    const double keepFrom = m_interval.m_Initial[i], keepTo = m_interval.m_Final[i];
    const int from = m_interval.GetDetuningUnit(g);
    const int to = combo->GetCurSel();
    const double energy =
        doc->m_Atom.GetNominalEnergy(static_cast<int>(m_interval.m_Initial[4 * static_cast<size_t>(g)]));
    UnitRatio(&m_interval.m_Initial[i], from, to, energy);
    UnitRatio(&m_interval.m_Final[i], from, to, energy);
    // The save above has cleared m_wChanged; without this bit the load below would not be asked to
    // show the converted field.
    m_wChanged |= static_cast<std::uint16_t>(1u << (3 * g + 2));
    m_bConverted = from != to;
    UpdateData(false);
    m_bConverted = false;
    // The field shows the converted numbers; the unit follows the combo and the next save
    // reads the field again.
    m_interval.m_Initial[i] = keepFrom;
    m_interval.m_Final[i] = keepTo;
    // Has to be cleared before the next call, which would otherwise return without recording the
    // new unit.
    m_bInUnitChange = false;
    OnDetuningEdited(g);
}

// Saves the shown interval to the document, moves the list selection by the step and loads what is
// selected then. If the save fails, the dialog stays on the interval with the input as typed.
void CEditInt::OnStepInterval(int d) {
    CQRTDoc* doc = Doc();
    if (!doc || !m_pFieldPane)
        return;
    m_wChanged |= 0xF000u;
    if (!UpdateData(true)) {
        m_wChanged = 0;
        return;
    }
    // Counted after the save, because a save in insert mode can have changed the number of
    // intervals.
    const int n = doc->GetIntervalCount();
    const int target = EditStepTarget(m_nInterval, d, n);
    if (target >= 0) {
        const int nT = doc->GetTransitionCount();
        // The comparison has to be made before the reload below, which replaces both m_loaded and
        // m_interval.
        int before = 0, now = 0;
        m_loaded.GetVarTypes(nT, before);
        m_interval.GetVarTypes(nT, now);
        const int refresh = EditStepRefresh(m_nMode, m_dWidthShown, m_dWidthLoaded, before, now,
                                            m_nInterval);
        // The selection in the pane's list is what carries the step: the reload asks that list
        // which interval to fetch. A negative target leaves it alone.
        SelectClamped(m_pFieldPane->GetIntervalList(), target);
        m_pFieldPane->AfterIntervalEdit(refresh);
    }
    m_wChanged = 0xFFFF;
    UpdateData(false);
}

void CEditInt::OnDeleteInterval() {
    CQRTDoc* doc = Doc();
    if (!doc || !m_pFieldPane)
        return;
    if (m_nMode == 0) {
        doc->DeleteInterval(m_nInterval);
        m_pFieldPane->AfterIntervalEdit(m_bLast ? -2 : -1);
        // Everything is fetched again, since m_interval still holds the deleted interval.
        m_wChanged = 0xFFFF;
    } else {
        // Insert mode: the shown values are cleared and shown again, the mode kept.
        m_interval.ClearValues();
        PrepareIntervalForDialog(m_interval);
        m_pFieldPane->AfterIntervalEdit(m_bLast ? -2 : -1);
        // These are the six value bits alone. 0xFFFF would fetch the interval from the document
        // and put the mode back to 0.
        m_wChanged = 0x003F;
    }
    UpdateData(false);
}

// Unlike Escape, this button first sends the pane its undo command for the intervals and then
// closes the dialog.
void CEditInt::OnCancelButton() {
    if (m_pFieldPane)
        m_pFieldPane->OnPaneCommand(ID_UNDO_INTERVALS);
    CDialog::OnCancel();
}

// The first UpdateData checks the input and clears m_wChanged when it completes, so the write bits
// can be set only after it. They are meant for the exchange that CDialog::OnOK makes, which then
// writes the interval to the document.
void CEditInt::OnOK() {
    if (!UpdateData(true))
        return;
    m_wChanged |= 0xF000u;
    CDialog::OnOK();
}

// The dialog's own buttons come first, then the tab commands; the rest is offered to the pane, and
// the base class gets only what the pane declines. Commands from the context menu take this path
// too.
bool CEditInt::OnCommand(int id) {
    switch (id) {
    case IDC_INT_DELETE:
        OnDeleteInterval();
        return true;
    case IDC_INT_CANCEL:
        OnCancelButton();
        return true;
    default:
        break;
    }
    if (id >= ID_TAB_AMPLITUDE && id <= ID_TAB_AMPLITUDE + 2) {
        if (m_pFieldPane) {
            // The tab ids are consecutive, so the difference is the tab's index: ID_TAB_AMPLITUDE
            // + 2 selects tab 2.
            m_pFieldPane->GetTabs()->SetCurSel(id - ID_TAB_AMPLITUDE);
            if (CQRTDoc* doc = Doc())
                doc->UpdateAllViews(kHintIntervalEdit);
        }
        return true;
    }
    if (m_pFieldPane && m_pFieldPane->OnPaneCommand(id))
        return true;
    return CDialog::OnCommand(id);
}

void CEditInt::ShowContextMenu(const wxPoint& screen) {
    // Built anew for each call, so the pane can set the item states to match the moment; the menu
    // is deleted on return.
    std::unique_ptr<wxMenu> menu = MakeDialogMenu();
    if (m_pFieldPane)
        m_pFieldPane->UpdateContextMenu(*menu);
    const int chosen = GetPopupMenuSelectionFromUser(*menu, ScreenToClient(screen));
    // Undoes the id mapping that MakeDialogMenu applied, so OnCommand sees the program's own ids.
    // Closing the menu without a choice gives wxID_NONE and does nothing.
    if (chosen != wxID_NONE)
        OnCommand(FromWxCommandId(chosen));
}
