/*
 * Runs the dialog that edits one transition of the atom pane: energy, width, two population decay
 * times and a coherence time, each a from/to pair with its own unit. DoDataExchange moves the data
 * both ways, and m_wChanged steers it: bits 0 to 4 mark fields to exchange, the high byte asks a
 * save to hand the transition to the pane, and 0xFFFF makes a show pass load afresh. Handlers set
 * these bits before calling UpdateData, and a finished pass clears them. Steps and the check box
 * store at once, so Cancel runs the pane's undo.
 */
#include "ui/EditTrans.h"

#include "core/numbers/BitFields.h"
#include "core/document/ComboFillers.h"
#include "core/editing/EditTransitionRules.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/physics/TransitionLevels.h"
#include "platform/dialogs/ComboBox.h"
#include "ui/Atom.h"
#include "ui/ColourSwatch.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/MenuPrompt.h"
#include "platform/widgets/NumberExchange.h"
#include "ui/StepSpin.h"
#include "platform/widgets/TextExchange.h"

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

namespace {

// The spin, the swatch and every other control with the text of its string.
const std::pair<int, const char*> kTips[] = {
    {IDC_TRANS_SWATCH, "Levels of the transition"},
    {IDC_TRANS_ENERGY, "Mean energy of the transition (variable)"},
    {IDC_TRANS_WIDTH, "Full width at half maximum of the inhomogeneous distribution (variable)"},
    {IDC_TRANS_DECAY_UP, "Population decay time (variable)"},
    {IDC_TRANS_DECAY_DOWN, "Population decay time (variable)"},
    {IDC_TRANS_COHERENCE, "Coherence decay time (variable)"},
    {IDC_TRANS_UNIT_COMBO + 0, "Display unit of mean energy"},
    {IDC_TRANS_UNIT_COMBO + 1, "Display unit of FWHM"},
    {IDC_TRANS_UNIT_COMBO + 2, "Display unit of population decay time"},
    {IDC_TRANS_UNIT_COMBO + 3, "Display unit of population decay time"},
    {IDC_TRANS_UNIT_COMBO + 4, "Display unit of coherence decay time"},
    {IDC_TRANS_UNIT_LABEL + 0, "Internal unit of mean energy"},
    {IDC_TRANS_UNIT_LABEL + 1, "Internal unit of FWHM"},
    {IDC_TRANS_UNIT_LABEL + 2, "Internal unit of population decay time"},
    {IDC_TRANS_UNIT_LABEL + 3, "Internal unit of population decay time"},
    {IDC_TRANS_UNIT_LABEL + 4, "Internal unit of coherence decay time"},
    {IDC_TRANS_TOTAL, "Reciprocal value of total decay rate from both levels"},
    {IDC_TRANS_TOTAL_LABEL, "Reciprocal value of total decay rate from both levels"},
    {IDC_TRANS_ATOMS, "Number of atoms in the inhomogeneous ensemble"},
    {IDC_TRANS_NO_DECAY, "Suppress population and coherence decay"},
    {IDC_TRANS_SPIN, "Select transition"},
    {IDOK, "Process input, close dialog"},
    {IDCANCEL, "Cancel input"},
};

// Falls back to the given colour when no preferences object exists.
COLORREF PrefColour(int i, COLORREF fallback) {
    const CPreferences* prefs = GetAppPreferences();
    return prefs ? prefs->GetPrefColor(i) : fallback;
}

} // namespace

// The pane serves as parent window and as source and target of the values; the dialog does not
// delete it.
CEditTrans::CEditTrans(CAtom* pane) : CDialog(MakeTemplate(), pane), m_pAtomPane(pane) {}

// The controls made with new in OnInitDialog have this dialog as parent, and wxWidgets deletes
// child windows with their parent.
CEditTrans::~CEditTrans() = default;

// Positions and sizes are in dialog units. The swatch, title and spin stand here as plain statics,
// which OnInitDialog replaces by id, and texts such as "[Unit0]" last only until the first load.
// Unit ids follow the field index, not the order on screen: the downward decay comes first in the
// layout but is field 3, the upward one field 2.
CDialogTemplate CEditTrans::MakeTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_EDIT_TRANSITION;
    t.caption = "Edit Transition";
    t.cx = 202;
    t.cy = 214;
    t.items = {
        {IDC_TRANS_SWATCH, K::Static, 6, 7, 11, 11, ""},
        {IDC_TRANS_TITLE, K::StaticRight, 23, 7, 66, 11, "Levels 3 - 3"},
        {1015, K::GroupBox, 6, 25, 190, 39, "Transition Energy"},
        {1012, K::Static, 19, 35, 36, 9, "Mean"},
        {IDC_TRANS_ENERGY, K::Edit, 13, 47, 46, 12, ""},
        {IDC_TRANS_UNIT_LABEL + 0, K::Static, 61, 35, 36, 9, "[Unit0]"},
        {IDC_TRANS_UNIT_COMBO + 0, K::ComboDropList, 59, 47, 34, 92, ""},
        {1031, K::Static, 103, 35, 39, 9, "FWHM"},
        {IDC_TRANS_WIDTH, K::Edit, 101, 47, 46, 12, ""},
        {IDC_TRANS_UNIT_LABEL + 1, K::Static, 148, 35, 32, 9, "[Unit1]"},
        {IDC_TRANS_UNIT_COMBO + 1, K::ComboDropList, 147, 47, 34, 95, ""},
        {1014, K::GroupBox, 6, 71, 190, 56, "Population Decay"},
        {IDC_TRANS_LABEL_DOWN, K::Static, 12, 81, 43, 9, " Level 3 ---> 2"},
        {IDC_TRANS_DECAY_DOWN, K::Edit, 13, 93, 46, 12, ""},
        {IDC_TRANS_UNIT_LABEL + 3, K::Static, 60, 81, 32, 9, "[Unit3]"},
        {IDC_TRANS_UNIT_COMBO + 3, K::ComboDropList, 59, 93, 34, 59, ""},
        {IDC_TRANS_LABEL_UP, K::Static, 98, 81, 44, 9, " Level 2 ---> 3"},
        {IDC_TRANS_DECAY_UP, K::Edit, 100, 93, 46, 12, ""},
        {IDC_TRANS_UNIT_LABEL + 2, K::Static, 147, 81, 32, 9, "[Unit2]"},
        {IDC_TRANS_UNIT_COMBO + 2, K::ComboDropList, 146, 93, 34, 59, ""},
        {IDC_TRANS_TOTAL_LABEL, K::Static, 13, 112, 55, 9, "Total decay time:"},
        {IDC_TRANS_TOTAL, K::Static, 74, 112, 103, 9, "1.000000 s"},
        {1017, K::GroupBox, 6, 129, 190, 32, "Coherence Decay"},
        {IDC_TRANS_COHERENCE, K::Edit, 13, 142, 46, 12, ""},
        {IDC_TRANS_UNIT_LABEL + 4, K::Static, 99, 135, 32, 9, "[Unit4]"},
        {IDC_TRANS_UNIT_COMBO + 4, K::ComboDropList, 59, 142, 34, 62, ""},
        {IDC_STATIC, K::GroupBox, 6, 162, 190, 27, ""},
        {IDC_STATIC, K::Static, 12, 172, 62, 12, "Number of atoms"},
        {IDC_TRANS_ATOMS, K::Edit, 77, 171, 37, 12, ""},
        {IDC_TRANS_NO_DECAY, K::CheckBox, 133, 172, 55, 11, "No decay"},
        {IDC_TRANS_SPIN, K::Static, 74, 195, 30, 13, ""},
        {IDCANCEL, K::PushButton, 119, 195, 30, 13, "Cancel"},
        {IDOK, K::DefPushButton, 166, 195, 30, 13, "OK"},
    };
    return t;
}

// Null without a pane, so callers test the result before use.
CQRTDoc* CEditTrans::Doc() const { return m_pAtomPane ? m_pAtomPane->GetDocument() : nullptr; }

// Gives null when the control is missing or is no combo box.
CComboBox* CEditTrans::UnitCombo(int k) const {
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_TRANS_UNIT_COMBO + k));
}

// Controls are replaced, filled and bound before the base class's OnInitDialog, because that runs
// the first show pass, which already selects combo entries and colours the swatch.
bool CEditTrans::OnInitDialog() {
    m_pSwatch = new CColourSwatch(this, ToWxId(IDC_TRANS_SWATCH), wxDefaultPosition, wxDefaultSize);
    SubclassDlgItem(IDC_TRANS_SWATCH, m_pSwatch);
    // The transition's row text stands in a sunken field.
    SubclassDlgItem(IDC_TRANS_TITLE,
                    new wxStaticText(this, ToWxId(IDC_TRANS_TITLE), "", wxDefaultPosition,
                                     wxDefaultSize,
                                     wxALIGN_RIGHT | wxST_NO_AUTORESIZE | wxBORDER_SUNKEN));
    m_pSpin = new CStepSpin(this, ToWxId(IDC_TRANS_SPIN), wxDefaultPosition, wxDefaultSize);
    SubclassDlgItem(IDC_TRANS_SPIN, m_pSpin);
    m_pSpin->SetStepHandler([this](int d) { OnStepTransition(d); });

    const wxWindow* energy = GetDlgItem(IDC_TRANS_ENERGY);
    // The popup lists get at least about the width of an edit field, as the combos themselves are
    // narrower; 0 sets no minimum if the field is missing.
    const int w = energy ? energy->GetClientSize().x - 2 : 0;
    for (int k = 0; k < 5; ++k) {
        CComboBox* combo = UnitCombo(k);
        if (!combo)
            continue;
        // Fields 0 and 1 are energies, fields 2 to 4 are times, so the combos need different unit
        // lists.
        if (k < 2)
            FillEnergyUnitCombo(*combo, 0);
        else
            FillTimeUnitCombo(*combo, 11, 0);
        combo->SetPopupMinWidth(w);
        // A narrow drop button leaves the field to the unit's name.
        combo->SetButtonPosition(14, -1, wxRIGHT, 0);
        combo->Bind(wxEVT_COMBOBOX, [this, k](wxCommandEvent&) { OnUnitChange(k); });
    }
    // The five edits have consecutive ids, and the same k selects the edit, its unit, its bit in
    // m_wChanged and its pair in m_values.
    for (int k = 0; k < 5; ++k)
        if (wxWindow* edit = GetDlgItem(IDC_TRANS_ENERGY + k))
            edit->Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) {
                OnValueEdited(k);
                if (k == 2 || k == 3) {
                    // The atom's total no longer matches the fields until they are stored.
                    m_bDecayTyped = true;
                    ShowTotalDecay(false);
                }
            });
    if (wxWindow* box = GetDlgItem(IDC_TRANS_NO_DECAY))
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnNoDecay(); });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { ShowContextMenu(ClientToScreen(e.GetPosition())); });
    // The context menu's commands go to the pane first; one it does not handle is skipped so that
    // other handlers can still get it.
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        if (!m_pAtomPane || !m_pAtomPane->OnPaneCommand(FromWxCommandId(e.GetId())))
            e.Skip();
    });
    BindMenuPrompts(this);

    CDialog::OnInitDialog();

    if (m_toolTip.Create(this)) {
        for (const auto& [id, text] : kTips)
            m_toolTip.AddTool(GetDlgItem(id), text);
        EnableDialogToolTips(this, &m_toolTip);
    }
    RestoreDialogPos(this, POS_EDIT_TRANSITION_DLG);
    return true;
}

void CEditTrans::OnDestroy() { SaveDialogPos(this, POS_EDIT_TRANSITION_DLG); }

// Does nothing if the id belongs to no text control.
void CEditTrans::SetEditable(int id, bool editable) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id)))
        edit->SetEditable(editable);
}

// The size test covers calls made before the first load has filled m_units.
void CEditTrans::UpdateUnitLabel(int k) {
    if (k >= 0 && k < 5 && static_cast<size_t>(k) < m_units.size())
        SetDlgItemText(IDC_TRANS_UNIT_LABEL + k,
                       TransitionUnitLabel(k, static_cast<int>(m_units[static_cast<size_t>(k)])));
}

// IsShown reports the control's own flag, so the answer does not depend on the dialog itself being
// visible.
bool CEditTrans::IsTotalDecayShown() const {
    const wxWindow* total = GetDlgItem(IDC_TRANS_TOTAL);
    return total && total->IsShown();
}

// The text is refreshed only when showing, and from the decay rate stored in the document, not
// from the fields. Typed decay times therefore have to be stored before the total can match them.
void CEditTrans::ShowTotalDecay(bool show) {
    wxWindow* total = GetDlgItem(IDC_TRANS_TOTAL);
    wxWindow* label = GetDlgItem(IDC_TRANS_TOTAL_LABEL);
    if (show) {
        if (const CQRTDoc* doc = Doc())
            SetDlgItemText(IDC_TRANS_TOTAL, TotalDecayText(doc->m_Atom.LevelDecayRate(m_nTrans)));
    }
    if (total)
        total->Show(show);
    if (label)
        label->Show(show);
}

// One routine for both directions: a show pass fills the controls from the members, a save pass
// reads and checks them. Every completed save also writes the number of atoms and the no-decay
// flag to the document and updates the views, even when it was started by a mere unit change; the
// transition itself goes out only on request.
void CEditTrans::DoDataExchange(CDataExchange* pDX) {
    CQRTDoc* doc = Doc();
    if (!doc || !m_pAtomPane)
        return;
    const bool save = pDX->m_bSaveAndValidate;
    // Only the exact value 0xFFFF reloads from the pane. Any other show pass keeps m_values, which
    // lets OnUnitChange display converted numbers without losing them to a reload.
    if (!save && m_wChanged == 0xFFFF) {
        m_nTrans = m_pAtomPane->GetTransitionForDialog(m_values, m_units, m_wScan, m_flags);
        // Levels count from 0 here and from 1 in the labels: lower 1 and upper 2 take the colours
        // PREFCOL_LEVEL1 + 1 and + 2, while the upward label gets 2 and 3.
        const int lower = TransLowerLevel(m_nTrans), upper = TransUpperLevel(m_nTrans);
        m_colorLower = PrefColour(PREFCOL_LEVEL1 + lower, RGB(0, 0, 255));
        m_colorUpper = PrefColour(PREFCOL_LEVEL1 + upper, RGB(0, 255, 0));
        if (m_pSwatch)
            m_pSwatch->SetColours(m_colorLower, m_colorUpper);
        m_strTitle = m_pAtomPane->GetTransitionText(m_nTrans);
        SetDlgItemText(IDC_TRANS_TITLE, m_strTitle);
        SetEditable(IDC_TRANS_ENERGY, Defined());
        SetEditable(IDC_TRANS_WIDTH, Defined());
        SetDlgItemText(IDC_TRANS_LABEL_UP, DecayLevelLabel(lower + 1, upper + 1));
        SetDlgItemText(IDC_TRANS_LABEL_DOWN, DecayLevelLabel(upper + 1, lower + 1));
        for (int k = 0; k < 5; ++k) {
            if (CComboBox* combo = UnitCombo(k))
                combo->SetCurSel(static_cast<int>(m_units[static_cast<size_t>(k)]));
            UpdateUnitLabel(k);
        }
        // All field bits stay set so that the loop below shows every field it may; the high byte
        // is cleared because a load has nothing to store.
        m_wChanged = 0x00FF;
        m_bDecayTyped = false;
        m_nAtoms = doc->GetAxisPoints(3);
        m_bNoDecay = doc->m_bNoDecay;
    }
    DDX_Text(pDX, IDC_TRANS_ATOMS, m_nAtoms);
    DDV_MinMaxInt(pDX, m_nAtoms, 1, 1000000);
    DDX_Check(pDX, IDC_TRANS_NO_DECAY, m_bNoDecay);
    if (!save)
        ShowTotalDecay(!doc->m_bNoDecay && !m_bDecayTyped);
    // "undefined" and "no decay" are no numbers: they go before anything is read. A typed
    // text without a number stays, so that the exchange refuses it.
    for (int id = IDC_TRANS_WIDTH; id <= IDC_TRANS_COHERENCE; ++id)
        if (IsPlaceholderControl(GetDlgItem(id)))
            SetDlgItemText(id, "");
    // 0x1C is bits 2, 3 and 4, the three decay times. While the document suppresses decay their
    // fields hold no numbers, so they must not be exchanged.
    if (doc->m_bNoDecay)
        m_wChanged &= static_cast<std::uint16_t>(~0x1Cu);
    const std::string decayBefore[2] = {GetDlgItemText(IDC_TRANS_DECAY_UP),
                                        GetDlgItemText(IDC_TRANS_DECAY_DOWN)};
    for (int k = 0; k < 5; ++k) {
        if (!TransitionFieldExchanged(k, m_wChanged, doc->m_bNoDecay, Defined(), save))
            continue;
        const CFieldDigits digits = TransitionFieldDigits(k, m_bConverted, Defined());
        // Field k owns elements 2k and 2k + 1, so the coherence time, k = 4, uses 8 and 9. The
        // exchange works on copies, which reach m_values only in a save and after both limit
        // checks.
        double from = m_values[static_cast<size_t>(2 * k)];
        double to = m_values[static_cast<size_t>(2 * k + 1)];
        const int kind = DDX_Range(pDX, IDC_TRANS_ENERGY + k, from, to, Get2Bits16(&m_wScan, k),
                                   digits.minPrec, digits.relAcc, digits.maxPrec, &m_shown);
        if (save) {
            double lo = 0, hi = 0;
            TransitionValueLimits(k, lo, hi);
            DDV_MinMaxValueInclusive(pDX, from, lo, hi);
            DDV_MinMaxValueInclusive(pDX, to, lo, hi);
            m_values[static_cast<size_t>(2 * k)] = from;
            m_values[static_cast<size_t>(2 * k + 1)] = to;
            Set2Bits16(&m_wScan, k, kind);
        }
    }
    // A show pass that gave either decay field a new text, for example after a unit change, hides
    // the total again.
    if (!save && (decayBefore[0] != GetDlgItemText(IDC_TRANS_DECAY_UP) ||
                  decayBefore[1] != GetDlgItemText(IDC_TRANS_DECAY_DOWN)))
        ShowTotalDecay(false);
    // A mean energy of zero leaves the width without meaning. The comparison uses a tiny bound
    // instead of an exact zero, and the word is cleared again before the next exchange reads the
    // field.
    if (std::fabs(m_values[0]) < 1e-100)
        SetDlgItemText(IDC_TRANS_WIDTH, "undefined");
    for (int k = 2; k < 5; ++k) {
        if (doc->m_bNoDecay)
            SetDlgItemText(IDC_TRANS_ENERGY + k, "no decay");
        SetEditable(IDC_TRANS_ENERGY + k, !doc->m_bNoDecay);
        if (wxWindow* combo = GetDlgItem(IDC_TRANS_UNIT_COMBO + k))
            combo->Enable(!doc->m_bNoDecay);
        if (wxWindow* label = GetDlgItem(IDC_TRANS_UNIT_LABEL + k))
            label->Enable(!doc->m_bNoDecay);
    }
    // Without a bit in the high byte the values stay in the dialog's members. Once they are handed
    // over, the atom's total can be shown again.
    if (save && (m_wChanged & 0xFF00u)) {
        m_pAtomPane->SetTransitionFromDialog(m_values, m_units, m_wScan, m_flags, m_nTrans);
        m_bDecayTyped = false;
    }
    // Also drops marks that text events may have set while this pass was filling the fields.
    m_wChanged = 0;
    if (save) {
        // The settings go in before the views are told, so that they show the new ones.
        doc->SetAxisPoints(3, m_nAtoms);
        doc->m_bNoDecay = m_bNoDecay;
        doc->SetModifiedFlag();
        doc->UpdateAllViews(6);
        doc->UpdateAllViews(12);
    }
}

// Marks field k for the next save and takes over the unit selected in its combo; for k = 3 the bit
// is 0x08. Nothing is converted here, so the number in the field must already be meant in that
// unit.
void CEditTrans::OnValueEdited(int k) {
    if (k < 0 || k > 4 || m_units.size() < 5)
        return;
    // An energy edit puts a width combo that disagrees with m_units[1] back to that unit and shows
    // the width anew. OnUnitChange then finds equal units and leaves m_bConverted false. Within a
    // unit change the call would return at once, so it is not tried.
    if (k == 0 && !m_bInUnitChange) {
        CComboBox* width = UnitCombo(1);
        if (width && width->GetCurSel() != static_cast<int>(m_units[1])) {
            width->SetCurSel(static_cast<int>(m_units[1]));
            OnUnitChange(1);
        }
    }
    m_wChanged |= static_cast<std::uint16_t>(1u << k);
    if (CComboBox* combo = UnitCombo(k); combo && combo->GetCurSel() >= 0) {
        m_units[static_cast<size_t>(k)] = static_cast<std::uint32_t>(combo->GetCurSel());
        UpdateUnitLabel(k);
    }
}

// Reads the field in the old unit, converts the pair, shows it and then adopts the new unit.
// m_bInUnitChange keeps the text events raised on the way from starting a second conversion, so
// each way out after it is set must clear it.
void CEditTrans::OnUnitChange(int k) {
    CComboBox* combo = UnitCombo(k);
    if (!combo || m_bInUnitChange || m_units.size() < 5)
        return;
    m_bInUnitChange = true;
    // This has to come before m_units changes, since the typed number still belongs to the old
    // unit. If the input is refused, the combo returns to that unit.
    if (!UpdateData(true)) {
        combo->SetCurSel(static_cast<int>(m_units[static_cast<size_t>(k)]));
        m_bInUnitChange = false;
        return;
    }
    const size_t i = static_cast<size_t>(2 * k);
    const double keepFrom = m_values[i], keepTo = m_values[i + 1];
    const int from = static_cast<int>(m_units[static_cast<size_t>(k)]);
    const int to = combo->GetCurSel();
    ConvertTransitionPair(k, m_values[i], m_values[i + 1], from, to, m_values[0],
                          static_cast<int>(m_units[0]));
    // The save has just cleared the marks, so this bit makes the show pass rewrite field k alone.
    m_wChanged |= static_cast<std::uint16_t>(1u << k);
    m_bConverted = from != to;
    UpdateData(false);
    m_bConverted = false;
    // An energy or width that is not Defined() gets its unit directly and is not marked as edited,
    // so m_values keeps the converted pair. Otherwise the old pair comes back: with a factor of
    // 1000 between the units, a 2 shows as 2000 while m_values holds 2 until the next save reads
    // the field.
    if (k < 2 && !Defined()) {
        m_units[static_cast<size_t>(k)] = static_cast<std::uint32_t>(to);
        UpdateUnitLabel(k);
    } else {
        // The field shows the converted numbers in the new unit; the unit follows the combo
        // and the next save reads the field again.
        m_values[i] = keepFrom;
        m_values[i + 1] = keepTo;
        OnValueEdited(k);
    }
    m_bInUnitChange = false;
}

// Asks for the three decay fields and a store. The document still has its old flag during the
// save: on ticking the box, typed decay times are stored before "no decay" covers them; on
// clearing it, DoDataExchange drops the three bits because the fields hold only that text.
void CEditTrans::OnNoDecay() {
    m_wChanged |= 0xFF1Cu;
    if (!UpdateData(true)) {
        // Withdraws the store request but keeps the field marks, so a later save still reads the
        // edited fields.
        m_wChanged &= 0x00FFu;
        if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(IDC_TRANS_NO_DECAY)))
            box->SetValue(m_bNoDecay);
        return;
    }
    // A full reload brings the numbers back into fields that showed "no decay", or replaces them
    // with it.
    m_wChanged = 0xFFFF;
    UpdateData(false);
}

// The current transition is stored under m_nTrans before the pane selects another; a refused input
// keeps the dialog where it is. A negative target means there is nothing to step to.
void CEditTrans::OnStepTransition(int d) {
    const CQRTDoc* doc = Doc();
    if (!doc || !m_pAtomPane)
        return;
    const int target = StepTransitionTarget(m_nTrans, d, doc->GetTransitionCount(),
                                            doc->m_Atom.GetLevelCount());
    if (target < 0)
        return;
    m_wChanged |= 0xFF00u;
    if (!UpdateData(true)) {
        m_wChanged &= 0x00FFu;
        return;
    }
    // The selection must precede the reload, because the pane decides which transition
    // GetTransitionForDialog returns.
    m_pAtomPane->SelectTransition(target);
    m_pAtomPane->RedrawSchematic();
    m_wChanged = 0xFFFF;
    UpdateData(false);
}

// The first pass checks and reads the fields and, on success, clears m_wChanged. The store request
// is therefore set after it, for the save that the base class's OnOK runs before closing.
void CEditTrans::OnOK() {
    if (!UpdateData(true))
        return;
    m_wChanged |= 0xFF00u;
    CDialog::OnOK();
}

// Closing alone would not be enough, as stepping and the check box have already written to the
// document; the pane's undo command takes that back first.
void CEditTrans::OnCancel() {
    if (m_pAtomPane)
        m_pAtomPane->OnPaneCommand(ID_UNDO_TRANSITIONS);
    CDialog::OnCancel();
}

// The pane updates the items for its current state before they appear. PopupMenu expects client
// coordinates and returns only when the menu has closed, so the menu can be deleted right after
// it.
void CEditTrans::ShowContextMenu(const wxPoint& screen) {
    wxMenu* menu = CAtom::MakeDialogMenu();
    if (m_pAtomPane)
        m_pAtomPane->UpdateContextMenu(*menu);
    PopupMenu(menu, ScreenToClient(screen));
    delete menu;
}
