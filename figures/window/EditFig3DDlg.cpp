/*
 * Builds and runs the modal editor for the look of a 3D figure, using working copies of two style
 * words and two view angles that sit between the controls and the figure data. Initialisation
 * takes the copies from the figure data, fills or replaces the list and slider controls, and then
 * lets the base class go on. After that DoDataExchange carries values both ways: loading unpacks
 * the style words into the controls, saving packs them again and passes limits, angles and words
 * to the figure data. Slider moves and Apply both start with a saving exchange, but Apply also
 * redraws and reloads.
 */
#include "figures/window/EditFig3DDlg.h"

#include "core/settings/Preferences.h"
#include "figures/window/EditFigCommonDlg.h"
#include "figures/data/EditFigure2D.h"
#include "figures/data/Figure3DRules.h"
#include "figures/window/Figure3DWnd.h"
#include "figures/data/FigureData3D.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/widgets/ColorScaleCombo.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/widgets/LineStyleCombo.h"
#include "platform/widgets/NumberExchange.h"
#include "platform/widgets/SurfaceStyleCombo.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/slider.h>

namespace {

using figdlg::CheckValue;
using figdlg::Item;
using figdlg::SetCheckValue;
using figdlg::SetComboIndex;
using figdlg::Slider;

struct Tip {
    int id;
    const char* text;
};
// OnInitDialog walks this table, so a new control gets its tip by adding a row here and nothing
// else.
const Tip kTips[] = {
    {IDC_EF3_COMPONENT, "Functions"},
    {IDC_EF3_PLOT_STYLE, "Plot style"},
    {IDC_EF3_COLOR_SCALE, "Color scheme"},
    {IDC_EF3_SURFACE_STYLE, "Surface style"},
    {IDC_EF3_MESH_LINE, "Mesh line style"},
    {IDC_EF3_AXIS_LINE, "Line style"},
    {IDC_EF3_TICK_SIZE, "Tick mark size"},
    {IDC_EF3_PLOT_SIZE, "Plot size"},
    {IDC_EF3_ANGLE_A, "Orientation angle around the vertical axis"},
    {IDC_EF3_ANGLE_B, "Orientation angle around the horizontal axis"},
    {IDC_EF3_STEP1, "Grid size in the sketch mode, 1st axis"},
    {IDC_EF3_STEP2, "Grid size in the sketch mode, 2nd axis"},
    {IDC_EF3_VALUE_MIN, "Minimum value, vertical axis (enter a value, or 'a' for automatic)"},
    {IDC_EF3_VALUE_MAX, "Maximum value, vertical axis (enter a value, or 'a' for automatic)"},
    {IDOK, "Process input, close dialog"},
    {IDC_EF3_ALL_FIGURES, "Apply to all figures"},
    {IDC_EF3_APPLY, "Redraw"},
    {IDC_EF3_SKETCH, "Sketch mode"},
};

// GetCurSel gives -1 when nothing is selected. That is raised to 0, so an empty selection, like a
// missing combo, is saved as the first entry and a negative index never reaches the style words.
int ComboIndex(const wxWindow* w) {
    auto* c = dynamic_cast<const CComboBox*>(w);
    return c ? std::max(c->GetCurSel(), 0) : 0;
}

// A missing slider reads as 0, which lies inside each of the four slider ranges used here.
int SliderValue(const CDialog* dlg, int id) {
    const wxSlider* s = Slider(dlg, id);
    return s ? s->GetValue() : 0;
}

void SetSliderValue(const CDialog* dlg, int id, int v) {
    if (wxSlider* s = Slider(dlg, id))
        s->SetValue(v);
}

} // namespace

CDialogTemplate EditFig3DTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = 199;
    t.caption = "Edit Figure";
    t.cx = 167;
    t.cy = 246;
    // The rows are 155 units wide from x = 6, which leaves the same margin of 6 on the right (6 +
    // 155 + 6 = 167). The height of a drop-down list includes its opened part, so the component
    // combo at y 28 with height 70 may overlap the row at y 45. The maximum edit stands above the
    // minimum, although its id is the higher one.
    t.items = {
        Item(IDC_EF3_TITLE, K::Static, 6, 4, 155, 11, "Levels 3 - 3, Population"),
        Item(IDC_EF3_PARS0, K::Static, 6, 4, 10, 8, "m_FDPars[0]", true),
        Item(IDC_EF3_PARS1, K::Static, 6, 4, 10, 8, "m_FDPars[1]", true),
        Item(IDC_STATIC, K::GroupBox, 6, 17, 155, 63, "Style"),
        Item(IDC_EF3_COMPONENT, K::ComboDropList, 12, 28, 70, 70),
        Item(IDC_EF3_PLOT_STYLE, K::ComboDropList, 86, 28, 69, 60),
        Item(IDC_EF3_COLOR_SCALE, K::ComboDropList, 12, 45, 70, 120),
        Item(IDC_EF3_SURFACE_STYLE, K::ComboDropList, 86, 45, 69, 100),
        Item(IDC_EF3_MESH_LINE, K::ComboDropList, 86, 62, 69, 120),
        Item(IDC_STATIC, K::GroupBox, 6, 82, 155, 45, "Axes"),
        Item(IDC_EF3_AXIS_LINE, K::ComboDropList, 12, 93, 70, 150),
        Item(IDC_EF3_SCALE, K::CheckBox, 88, 94, 32, 10, "Scale"),
        Item(IDC_EF3_LABELS, K::CheckBox, 122, 94, 36, 10, "Labels"),
        Item(IDC_EF3_TICK_LABEL, K::Static, 12, 112, 40, 10, "Tick marks"),
        Item(IDC_EF3_TICK_SIZE, K::Slider, 54, 109, 101, 14),
        Item(IDC_STATIC, K::GroupBox, 6, 129, 155, 56, "Size and Orientation"),
        Item(IDC_EF3_PLOT_SIZE, K::Slider, 12, 139, 143, 14),
        Item(IDC_EF3_ANGLE_A, K::Slider, 12, 154, 110, 14),
        Item(IDC_EF3_ANGLE_A_TEXT, K::StaticRight, 122, 156, 33, 10, "0 deg"),
        Item(IDC_EF3_ANGLE_B, K::Slider, 12, 169, 110, 14),
        Item(IDC_EF3_ANGLE_B_TEXT, K::StaticRight, 122, 171, 33, 10, "0 deg"),
        Item(IDC_STATIC, K::GroupBox, 6, 187, 76, 40, "Limits"),
        Item(IDC_EF3_VALUE_MAX, K::Edit, 12, 197, 64, 12),
        Item(IDC_EF3_VALUE_MIN, K::Edit, 12, 211, 64, 12),
        Item(IDC_STATIC, K::GroupBox, 86, 187, 75, 40, "Sketch Mode"),
        Item(IDC_EF3_SKETCH, K::CheckBoxLeftText, 92, 197, 60, 10, "Sketch"),
        Item(IDC_EF3_STEP1, K::ComboDropList, 92, 210, 30, 120),
        Item(IDC_EF3_STEP2, K::ComboDropList, 125, 210, 30, 120),
        Item(IDC_EF3_ALL_FIGURES, K::CheckBox, 6, 232, 60, 10, "All Figures"),
        Item(IDC_EF3_APPLY, K::PushButton, 90, 229, 33, 14, "Apply"),
        Item(IDOK, K::DefPushButton, 128, 229, 33, 14, "OK"),
    };
    return t;
}

// A null figure leaves m_pData null as well. The dialog then treats itself as a report, and a save
// stops after updating the members.
CEditFig3D::CEditFig3D(CFigure3DWnd* figure)
    : CDialog(EditFig3DTemplate(), figure), m_pFigure(figure),
      m_pData(figure ? figure->GetFigureData() : nullptr) {}

// m_pFigure stays null here, and that is what IsReport() tests. The data pointer is kept but not
// owned, so the data must outlive the dialog.
CEditFig3D::CEditFig3D(CFigureData3D* data, wxWindow* parent, std::function<void()> apply)
    : CDialog(EditFig3DTemplate(), parent), m_pData(data), m_apply(std::move(apply)) {}

// The all-figures state takes precedence over the figure's own label. With neither that state nor
// data, the title is a single space.
void CEditFig3D::ShowTitle() {
    std::string label;
    if (m_bAllFigures)
        label = "All Figures";
    else if (m_pData)
        m_pData->GetLabel(0, label);
    SetDlgItemText(IDC_EF3_TITLE, " " + label);
}

bool CEditFig3D::OnInitDialog() {
    m_bInitialising = true;
    // Loading exchanges read these members, not the figure data, so they must be set before the
    // controls are first loaded.
    if (m_pData) {
        m_nAngleA = m_pData->m_nAngleA;
        m_nAngleB = m_pData->m_nAngleB;
        m_Style[0] = m_pData->GetStyleWord(0);
        m_Style[1] = m_pData->GetStyleWord(1);
    }
    auto fill = [this](int id, std::initializer_list<const char*> texts) {
        if (auto* c = dynamic_cast<CComboBox*>(GetDlgItem(id)))
            for (const char* s : texts)
                c->AddString(s);
    };
    fill(IDC_EF3_COMPONENT, {"Amplitude", "Phase", "Real Part", "Imag. Part"});
    fill(IDC_EF3_PLOT_STYLE, {"Surface", "Cross-sections 1", "Cross-sections 2"});
    // The entries start at 1 but the fields hold list indexes, so choosing "5" stores 4.
    for (int id : {IDC_EF3_STEP1, IDC_EF3_STEP2})
        fill(id, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});

    // The owner-drawn lists.
    auto lineCombo = [this](int id, int count) {
        // The template's plain combo is replaced by an owner-drawn one. The entry texts stay
        // empty, and each entry carries its line style number as item data, equal to its index.
        auto* combo = static_cast<CLineStyleCombo*>(
            SubclassDlgItem(id, new CLineStyleCombo(this, id, wxDefaultPosition, wxDefaultSize)));
        if (!combo)
            return;
        combo->SetMode(LINESTYLE_COMBO_LINES);
        for (int i = 0; i < count; ++i)
            combo->SetItemData(combo->AddString(""), static_cast<DWORD>(i));
        combo->SetItemHeight(0, 16);
    };
    lineCombo(IDC_EF3_AXIS_LINE, 12);
    lineCombo(IDC_EF3_MESH_LINE, 8);
    if (auto* c = static_cast<CColorScaleCombo*>(SubclassDlgItem(
            IDC_EF3_COLOR_SCALE,
            new CColorScaleCombo(this, IDC_EF3_COLOR_SCALE, wxDefaultPosition, wxDefaultSize)))) {
        for (int i = 0; i < 8; ++i)
            c->AddString("");
        c->SetItemHeight(0, 16);
    }
    if (auto* c = static_cast<CSurfaceStyleCombo*>(SubclassDlgItem(
            IDC_EF3_SURFACE_STYLE, new CSurfaceStyleCombo(this, IDC_EF3_SURFACE_STYLE,
                                                          wxDefaultPosition, wxDefaultSize)))) {
        for (int i = 0; i < 5; ++i)
            c->AddString("");
        c->SetItemHeight(0, 18);
    }

    // Sliders with their ranges and tick frequencies.
    struct Range {
        int id, lo, hi, tick;
    };
    // Both angle sliders span -180 to 180 with a tick every 30, giving 12 intervals with 0 in the
    // middle.
    for (const Range& r : {Range{IDC_EF3_TICK_SIZE, 0, 15, 3}, Range{IDC_EF3_PLOT_SIZE, 0, 10, 2},
                           Range{IDC_EF3_ANGLE_A, -180, 180, 30},
                           Range{IDC_EF3_ANGLE_B, -180, 180, 30}})
        figdlg::ReplaceSlider(this, r.id, r.lo, r.hi, r.tick);

    // The lists and sliders must be complete before values are loaded: SetComboIndex ignores an
    // index outside its list, so loading into an empty combo would select nothing, and a slider
    // replaced later would be back at 0.
    CDialog::OnInitDialog();
    if (IsReport())
        if (wxWindow* all = GetDlgItem(IDC_EF3_ALL_FIGURES))
            all->Hide();
    ShowTitle();

    for (const Tip& t : kTips)
        SetToolTipText(t.id, t.text);
    EnableDialogToolTips(this, nullptr);
    RestoreDialogPos(this, POS_EDIT_FIGURE_DLG);

    // Handlers are bound after the replacements, because the sliders are new windows and a binding
    // made on the old ones would not carry over.
    for (int id : {IDC_EF3_TICK_SIZE, IDC_EF3_PLOT_SIZE, IDC_EF3_ANGLE_A, IDC_EF3_ANGLE_B})
        if (wxWindow* w = GetDlgItem(id))
            w->Bind(wxEVT_SLIDER, &CEditFig3D::OnControl, this);
    if (wxWindow* w = GetDlgItem(IDC_EF3_ALL_FIGURES))
        w->Bind(wxEVT_CHECKBOX, &CEditFig3D::OnControl, this);
    // Until this point OnControl drops events, so setting up the controls cannot trigger a save of
    // half-loaded values.
    m_bInitialising = false;
    return true;
}

void CEditFig3D::OnControl(wxCommandEvent& e) {
    if (m_bInitialising)
        return;
    if (e.GetId() == IDC_EF3_ALL_FIGURES)
        OnAllFiguresClicked();
    else
        OnSlider(e.GetId());
}

// A slider move saves the whole dialog, limits included, and not just the moved value. If the
// exchange fails, the angle text stays as it was. The text is set here because a saving exchange
// does not write to the labels.
void CEditFig3D::OnSlider(int id) {
    if (!UpdateData(true))
        return;
    if (id == IDC_EF3_ANGLE_A)
        SetDlgItemText(IDC_EF3_ANGLE_A_TEXT, AngleLabel(m_nAngleA));
    else if (id == IDC_EF3_ANGLE_B)
        SetDlgItemText(IDC_EF3_ANGLE_B_TEXT, AngleLabel(m_nAngleB));
}

// Reads just this check box and does not run an exchange, so a half-typed limit is not checked
// when the box is clicked.
void CEditFig3D::OnAllFiguresClicked() {
    m_bAllFigures = CheckValue(GetDlgItem(IDC_EF3_ALL_FIGURES));
    ShowTitle();
}

// The redraw needs the stored values, so a failed save ends here without one. The final load shows
// the limits as they now stand in the figure data, which can differ from the typed text after
// FixEqualValueLimits.
void CEditFig3D::OnApply() {
    if (!UpdateData(true))
        return;
    if (m_pFigure)
        m_pFigure->RedrawFigure(true);
    else if (m_apply)
        m_apply();
    UpdateData(false);
}

// Returning true marks Apply as handled and keeps the dialog open; other ids, OK among them, go to
// the base class.
bool CEditFig3D::OnCommand(int id) {
    if (id == IDC_EF3_APPLY) {
        OnApply();
        return true;
    }
    return CDialog::OnCommand(id);
}

// Loading and saving must stay in step: a field added to one half needs its partner in the other,
// or the next save would overwrite it with the default in CEditFig3DFields.
void CEditFig3D::DoDataExchange(CDataExchange* pDX) {
    const bool save = pDX->m_bSaveAndValidate;
    pDX->PrepareCtrl(IDC_EF3_ALL_FIGURES);
    if (!save) {
        const CEditFig3DFields f = LoadEditFig3DFields(m_Style);
        SetSliderValue(this, IDC_EF3_PLOT_SIZE, f.plotSize);
        SetSliderValue(this, IDC_EF3_TICK_SIZE, f.tickSize);
        SetDlgItemText(IDC_EF3_ANGLE_A_TEXT, AngleLabel(m_nAngleA));
        SetDlgItemText(IDC_EF3_ANGLE_B_TEXT, AngleLabel(m_nAngleB));
        // Limit i uses edit IDC_EF3_VALUE_MIN + i, so 0 is the minimum and 1 the maximum; the two
        // ids must stay consecutive. Without data the edits are left alone.
        if (m_pData)
            for (int i = 0; i < 2; ++i)
                SetDlgItemText(IDC_EF3_VALUE_MIN + i, LimitFieldText(*m_pData, i, IsReport()));
        SetCheckValue(GetDlgItem(IDC_EF3_ALL_FIGURES), m_bAllFigures);
        SetComboIndex(GetDlgItem(IDC_EF3_COMPONENT), f.component);
        SetComboIndex(GetDlgItem(IDC_EF3_PLOT_STYLE), f.plotStyle);
        SetComboIndex(GetDlgItem(IDC_EF3_STEP1), f.step1);
        SetComboIndex(GetDlgItem(IDC_EF3_STEP2), f.step2);
        SetComboIndex(GetDlgItem(IDC_EF3_AXIS_LINE), f.axisLine);
        SetCheckValue(GetDlgItem(IDC_EF3_SCALE), f.scale);
        SetCheckValue(GetDlgItem(IDC_EF3_LABELS), f.labels);
        SetComboIndex(GetDlgItem(IDC_EF3_COLOR_SCALE), f.colourScale);
        SetCheckValue(GetDlgItem(IDC_EF3_SKETCH), f.sketch);
        SetComboIndex(GetDlgItem(IDC_EF3_SURFACE_STYLE), f.surfaceStyle);
        SetComboIndex(GetDlgItem(IDC_EF3_MESH_LINE), f.meshLine);
        SetSliderValue(this, IDC_EF3_ANGLE_A, m_nAngleA);
        SetSliderValue(this, IDC_EF3_ANGLE_B, m_nAngleB);
        return;
    }
    m_bAllFigures = CheckValue(GetDlgItem(IDC_EF3_ALL_FIGURES));
    CEditFig3DFields f;
    f.component = ComboIndex(GetDlgItem(IDC_EF3_COMPONENT));
    f.plotStyle = ComboIndex(GetDlgItem(IDC_EF3_PLOT_STYLE));
    f.step1 = ComboIndex(GetDlgItem(IDC_EF3_STEP1));
    f.step2 = ComboIndex(GetDlgItem(IDC_EF3_STEP2));
    f.axisLine = ComboIndex(GetDlgItem(IDC_EF3_AXIS_LINE));
    f.scale = CheckValue(GetDlgItem(IDC_EF3_SCALE));
    f.labels = CheckValue(GetDlgItem(IDC_EF3_LABELS));
    f.colourScale = ComboIndex(GetDlgItem(IDC_EF3_COLOR_SCALE));
    f.sketch = CheckValue(GetDlgItem(IDC_EF3_SKETCH));
    f.surfaceStyle = ComboIndex(GetDlgItem(IDC_EF3_SURFACE_STYLE));
    f.meshLine = ComboIndex(GetDlgItem(IDC_EF3_MESH_LINE));
    f.plotSize = SliderValue(this, IDC_EF3_PLOT_SIZE);
    f.tickSize = SliderValue(this, IDC_EF3_TICK_SIZE);
    m_nAngleA = SliderValue(this, IDC_EF3_ANGLE_A);
    m_nAngleB = SliderValue(this, IDC_EF3_ANGLE_B);
    // The members are updated even when there is no figure data, so a later load still shows the
    // user's choices.
    StoreEditFig3DFields(f, m_Style);
    if (!m_pData)
        return;
    // Limits are checked before the angles and style words go to the figure data, so a rejected
    // number is reported first. PrepareEditCtrl names the edit that a failure refers to.
    for (int i = 0; i < 2; ++i) {
        pDX->PrepareEditCtrl(IDC_EF3_VALUE_MIN + i);
        if (!StoreLimitText(*m_pData, i, GetDlgItemText(IDC_EF3_VALUE_MIN + i))) {
            ShowMessageBox(NumberPromptText(AFX_IDP_PARSE_REAL), MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
    // Runs after the loop because it compares the two limits and needs both in place.
    FixEqualValueLimits(*m_pData);
    m_pData->ViewAngle(m_nAngleA, VIEW_ANGLE_A);
    m_pData->ViewAngle(m_nAngleB, VIEW_ANGLE_B);
    m_pData->SetStyleWord(0, m_Style[0]);
    m_pData->SetStyleWord(1, m_Style[1]);
}

// Uses the same key as RestoreDialogPos in OnInitDialog, so the dialog reopens where it was
// closed.
void CEditFig3D::OnDestroy() { SaveDialogPos(this, POS_EDIT_FIGURE_DLG); }
