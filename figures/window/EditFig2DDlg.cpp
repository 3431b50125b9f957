/*
 * Edits the look and the axis limits of a 2D figure, for a figure window or, through a callback,
 * for a report. The style words are edited in a local copy, m_Style: ReadStyleWords fetches them,
 * DoDataExchange moves them to and from the controls, and WriteStyleWords returns them to the
 * data. Limits go directly between the text fields and the data. Many controls show only the
 * selected component (m_nComponent) or axes item (m_nItem), so after either changes the controls
 * must be loaded before they are saved. The handlers save first and then call ApplyChanges to
 * redraw.
 */
#include "figures/window/EditFig2DDlg.h"

#include "core/settings/Preferences.h"
#include "core/drawing/DrawingToolkit.h"
#include "figures/window/EditFigCommonDlg.h"
#include "figures/data/EditFigure2D.h"
#include "figures/window/Figure2DWnd.h"
#include "figures/data/FigureData2D.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/widgets/LineStyleCombo.h"
#include "platform/widgets/NumberExchange.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/slider.h>

namespace {

using figdlg::CheckValue;
using figdlg::Item;
using figdlg::SetCheckValue;
using figdlg::SetComboIndex;
using figdlg::Slider;

// The order is that of the component numbers: row c belongs to style bit FIG2D_COMPONENTS + c and
// to the marker size nibble 28 + c.
const char* const kComponentRows[4] = {" Amplitude", " Phase", " Real Part", " Imag. Part"};

struct Tip {
    int id;
    const char* text;
};
const Tip kTips[] = {
    {IDC_EF2_COMPONENTS, "List of functions"},
    {IDC_EF2_LINE, "Line style"},
    {IDC_EF2_MARKER, "Symbol style"},
    {IDC_EF2_AXES_LINE, "Line style"},
    {IDC_EF2_AXES_ITEM, "Items"},
    {IDC_EF2_MARKER_SIZE, "Symbol size"},
    {IDC_EF2_ALL_FIGURES, "Apply to all figures"},
    {IDOK, "Process input, close dialog"},
    {IDC_EF2_LEGEND, "Draw legend"},
    {IDC_EF2_TICK_SIZE, "Tick mark size"},
    {IDC_EF2_ARG_MIN, "Minimum value, horizontal axis (enter a value, or 'a' for automatic)"},
    {IDC_EF2_ARG_MAX, "Maximum value, horizontal axis (enter a value, or 'a' for automatic)"},
    {IDC_EF2_VALUE_MIN, "Minimum value, vertical axis (enter a value, or 'a' for automatic)"},
    {IDC_EF2_VALUE_MAX, "Maximum value, vertical axis (enter a value, or 'a' for automatic)"},
};

// Gives -1 when the control is missing or is no combo box, so callers need no test of their own.
int ComboIndex(const wxWindow* w) {
    auto* c = dynamic_cast<const CComboBox*>(w);
    return c ? c->GetCurSel() : -1;
}

} // namespace

CDialogTemplate EditFig2DTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = 171;
    t.caption = "Edit Figure";
    t.cx = 126;
    t.cy = 223;
    // The title text is replaced by ShowTitle when the dialog opens. The two option boxes have no
    // text here, because DoDataExchange labels them to suit the selected axes item.
    t.items = {
        Item(IDC_EF2_TITLE, K::Static, 6, 4, 114, 12, "Levels 3 - 3, Population"),
        Item(IDC_STATIC, K::GroupBox, 6, 20, 114, 58, "Style"),
        Item(IDC_EF2_COMPONENTS, K::ListBox, 10, 30, 65, 39),
        Item(IDC_EF2_LINE, K::ComboDropList, 77, 30, 37, 116),
        Item(IDC_EF2_MARKER, K::ComboDropList, 77, 46, 37, 113),
        Item(IDC_EF2_MARKER_SIZE, K::Slider, 80, 62, 34, 12),
        Item(IDC_STATIC, K::GroupBox, 6, 78, 114, 63, "Axes"),
        Item(IDC_EF2_AXES_ITEM, K::ComboDropList, 10, 91, 65, 78),
        Item(IDC_EF2_OPTION_A, K::CheckBox, 10, 108, 67, 10),
        Item(IDC_EF2_OPTION_B, K::CheckBox, 10, 118, 65, 10),
        Item(IDC_EF2_LEGEND, K::CheckBox, 10, 128, 45, 10, "Legend"),
        Item(IDC_EF2_AXES_LINE, K::ComboDropList, 77, 91, 37, 106),
        Item(IDC_EF2_TICK_SIZE, K::Slider, 81, 107, 34, 12),
        Item(IDC_STATIC, K::GroupBox, 6, 143, 114, 57, "Limits"),
        Item(IDC_STATIC, K::Static, 12, 153, 51, 11, "Horizontal axis"),
        Item(IDC_STATIC, K::Static, 67, 153, 47, 11, "Vertical axis"),
        Item(IDC_EF2_ARG_MAX, K::Edit, 10, 166, 47, 13),
        Item(IDC_EF2_ARG_MIN, K::Edit, 10, 181, 47, 13),
        Item(IDC_EF2_VALUE_MAX, K::Edit, 67, 166, 47, 13),
        Item(IDC_EF2_VALUE_MIN, K::Edit, 67, 181, 47, 13),
        Item(IDC_EF2_ALL_FIGURES, K::CheckBox, 6, 206, 64, 11, "All Figures"),
        Item(IDOK, K::DefPushButton, 91, 204, 29, 13, "OK"),
    };
    return t;
}

CEditFig2D::CEditFig2D(CFigure2DWnd* figure)
    : CDialog(EditFig2DTemplate(), figure), m_pFigure(figure),
      m_pData(figure ? figure->GetFigureData() : nullptr) {}

// Works on the data without a figure window. Changes are announced through apply, which may be
// empty.
CEditFig2D::CEditFig2D(CFigureData2D* data, wxWindow* parent, std::function<void()> apply)
    : CDialog(EditFig2DTemplate(), parent), m_pData(data), m_apply(std::move(apply)) {}

// Without figure data the style words are all zero, so the rest of the dialog can still work on
// them.
void CEditFig2D::ReadStyleWords() {
    for (unsigned i = 0; i < 4; ++i)
        m_Style[i] = m_pData ? m_pData->GetStyleWord(i) : 0;
}

// Writes back whole words, not single settings. Anything changed in the data since the last
// ReadStyleWords is therefore overwritten.
void CEditFig2D::WriteStyleWords() {
    if (!m_pData)
        return;
    for (unsigned i = 0; i < 4; ++i)
        m_pData->SetStyleWord(i, m_Style[i]);
}

// Exchanges the selected row and the checks with m_nComponent and m_Style. The result matters only
// when saving, where it is that of StoreComponentChecks; loading always returns false.
bool CEditFig2D::ExchangeChecks(bool save) {
    if (!m_pFunctionList)
        return false;
    if (save) {
        // With no row selected the first component is taken, since -1 could not serve as a
        // component number.
        m_nComponent = std::max(m_pFunctionList->GetCurSel(), 0);
        int checks[4];
        for (int c = 0; c < 4; ++c)
            checks[c] = m_pFunctionList->GetCheck(c);
        return StoreComponentChecks(checks, m_Style);
    }
    m_pFunctionList->SetCurSel(m_nComponent);
    for (int c = 0; c < 4; ++c) {
        const int bit = StyleBit(m_Style, FIG2D_COMPONENTS + static_cast<unsigned>(c));
        // A row is touched only when its state differs. The second test is needed for states above
        // 1: a state of 2 has its lowest bit clear and would pass for an unset check.
        if ((m_pFunctionList->GetCheck(c) & 1) != bit || m_pFunctionList->GetCheck(c) > 1)
            m_pFunctionList->SetCheck(c, bit);
    }
    return false;
}

void CEditFig2D::ShowTitle(bool all) {
    std::string label;
    if (all)
        label = "All Figures";
    else if (m_pData)
        m_pData->GetLabel(0, label);
    SetDlgItemText(IDC_EF2_TITLE, " " + label);
}

// A figure window takes precedence over the callback; with neither, the data is changed but
// nothing is redrawn.
void CEditFig2D::ApplyChanges() {
    if (m_pFigure)
        m_pFigure->RedrawFigure(true);
    else if (m_apply)
        m_apply();
}

// The order of the steps matters: the style words are read first, the function list is filled
// before the base class runs the first exchange, and the style lists and sliders are built before
// the second exchange loads them. The events are bound last, when the controls already have their
// values.
bool CEditFig2D::OnInitDialog() {
    m_bInitialising = true;
    ReadStyleWords();

    // The function list.
    m_pFunctionList = static_cast<CCheckList*>(SubclassDlgItem(
        IDC_EF2_COMPONENTS,
        new CCheckList(this, IDC_EF2_COMPONENTS, wxDefaultPosition, wxDefaultSize)));
    if (m_pFunctionList) {
        for (const char* row : kComponentRows)
            m_pFunctionList->AddString(row);
        const int h = static_cast<int>(m_pFunctionList->MeasureTextHeight("O") * 1.1);
        m_pFunctionList->SetItemHeight(std::max(h, 15));
    }
    // The component is chosen before the exchange, because ExchangeChecks selects its row in the
    // list.
    m_nComponent = FirstShownComponent(m_Style);
    ExchangeChecks(false);

    // The axes items (the template's initial data), then the first exchange while the style
    // lists are still empty.
    if (auto* items = dynamic_cast<CComboBox*>(GetDlgItem(IDC_EF2_AXES_ITEM)))
        for (int k = 0; k < EDITFIG2D_AXES_ITEMS; ++k)
            items->AddString(AxesItemName(k));
    CDialog::OnInitDialog();

    SetComboIndex(GetDlgItem(IDC_EF2_AXES_ITEM), m_nItem);
    // A report has no set of open figures to apply the settings to, so the choice is hidden.
    if (IsReport())
        if (wxWindow* all = GetDlgItem(IDC_EF2_ALL_FIGURES))
            all->Hide();
    ShowTitle(false);

    // The three style lists.
    auto makeCombo = [this](int id, int mode, int count, bool data) {
        auto* combo = static_cast<CLineStyleCombo*>(
            SubclassDlgItem(id, new CLineStyleCombo(this, id, wxDefaultPosition, wxDefaultSize)));
        if (!combo)
            return combo;
        combo->SetMode(mode);
        // The rows are added without text, and the row number serves as the style number. The two
        // line lists also keep it as item data.
        for (int i = 0; i < count; ++i) {
            const int row = combo->AddString("");
            if (data)
                combo->SetItemData(row, static_cast<DWORD>(i));
        }
        combo->SetItemHeight(0, 16);
        return combo;
    };
    m_pLineCombo = makeCombo(IDC_EF2_LINE, LINESTYLE_COMBO_LINES, 12, true);
    m_pMarkerCombo = makeCombo(IDC_EF2_MARKER, LINESTYLE_COMBO_MARKERS, MARKER_STYLE_COUNT, false);
    m_pAxesLineCombo = makeCombo(IDC_EF2_AXES_LINE, LINESTYLE_COMBO_LINES, 12, true);
    // A height index of -1 means the closed field of a combo box. It is set from the row height of
    // the axes item list beside it, so a row height of 14 gives 16.
    if (auto* items = dynamic_cast<CComboBox*>(GetDlgItem(IDC_EF2_AXES_ITEM)))
        if (m_pAxesLineCombo && items->GetItemHeight(0) > 0)
            m_pAxesLineCombo->SetItemHeight(-1, items->GetItemHeight(0) + 2);

    // Sliders 0..15 with a tick every 3.
    for (int id : {IDC_EF2_MARKER_SIZE, IDC_EF2_TICK_SIZE})
        figdlg::ReplaceSlider(this, id, 0, 15, 3);

    // The first exchange found no style lists to fill. This one loads their selections and the new
    // sliders.
    UpdateData(false);

    for (const Tip& t : kTips)
        SetToolTipText(t.id, t.text);
    EnableDialogToolTips(this, nullptr);
    RestoreDialogPos(this, POS_EDIT_FIGURE_DLG);

    for (int id : {IDC_EF2_LINE, IDC_EF2_MARKER, IDC_EF2_AXES_LINE, IDC_EF2_AXES_ITEM})
        if (wxWindow* w = GetDlgItem(id))
            w->Bind(wxEVT_COMBOBOX, &CEditFig2D::OnControl, this);
    for (int id : {IDC_EF2_ALL_FIGURES, IDC_EF2_LEGEND, IDC_EF2_OPTION_A, IDC_EF2_OPTION_B})
        if (wxWindow* w = GetDlgItem(id))
            w->Bind(wxEVT_CHECKBOX, &CEditFig2D::OnControl, this);
    // Double clicks are bound too, since either kind of click can change a check or the selection.
    if (m_pFunctionList) {
        m_pFunctionList->Bind(wxEVT_LISTBOX, &CEditFig2D::OnControl, this);
        m_pFunctionList->Bind(wxEVT_LISTBOX_DCLICK, &CEditFig2D::OnControl, this);
    }
    for (int id : {IDC_EF2_MARKER_SIZE, IDC_EF2_TICK_SIZE})
        if (wxWindow* w = GetDlgItem(id))
            w->Bind(wxEVT_SLIDER, &CEditFig2D::OnControl, this);
    m_bInitialising = false;
    return true;
}

// Sends the events of the bound controls to their handlers. Events that come while the dialog is
// being set up are dropped, as they do not stem from the user.
void CEditFig2D::OnControl(wxCommandEvent& e) {
    if (m_bInitialising)
        return;
    switch (e.GetId()) {
    case IDC_EF2_LINE:
    case IDC_EF2_MARKER:
    case IDC_EF2_AXES_LINE:
        OnStyleListChanged();
        break;
    case IDC_EF2_AXES_ITEM:
        OnAxesItemChanged();
        break;
    case IDC_EF2_ALL_FIGURES:
        OnAllFiguresClicked();
        break;
    case IDC_EF2_LEGEND:
    case IDC_EF2_OPTION_A:
    case IDC_EF2_OPTION_B:
        OnOptionClicked();
        break;
    case IDC_EF2_COMPONENTS:
        OnFunctionListChanged();
        break;
    case IDC_EF2_MARKER_SIZE:
    case IDC_EF2_TICK_SIZE:
        OnSlider(e.GetId());
        break;
    default:
        e.Skip();
    }
}

// Saving fails when a limit field holds no valid number; the figure is then not redrawn.
void CEditFig2D::OnStyleListChanged() {
    if (UpdateData(true))
        ApplyChanges();
}

// Only loads. The line, option and tick size controls still show the previous item at this point,
// and saving them after m_nItem has changed would store its settings under the new item.
void CEditFig2D::OnAxesItemChanged() {
    const int k = ComboIndex(GetDlgItem(IDC_EF2_AXES_ITEM));
    if (k < 0)
        return;
    m_nItem = k;
    UpdateData(false);
}

void CEditFig2D::OnOptionClicked() {
    UpdateData(true);
    ApplyChanges();
}

// Changes only the flag and the title; no style or limit is stored here.
void CEditFig2D::OnAllFiguresClicked() {
    m_bAllFigures = CheckValue(GetDlgItem(IDC_EF2_ALL_FIGURES));
    ShowTitle(m_bAllFigures);
}

// The first step takes over the new component and the checks. The controls then have to be loaded
// before they are saved, or the line and marker of the previous component would be stored under
// the new one. The redraw is done only when a check changed, and the fields are loaded again after
// it to show what the data then holds.
void CEditFig2D::OnFunctionListChanged() {
    const bool changed = ExchangeChecks(true);
    UpdateData(false);
    UpdateData(true);
    if (changed) {
        ApplyChanges();
        UpdateData(false);
    }
}

// Reads the style words afresh so that the old value is the one in the data. Since a slider can
// report events without a new value, the figure is redrawn only when the stored nibble really
// changed.
void CEditFig2D::OnSlider(int id) {
    // Only axes items 3 and 4 have a tick size.
    if (id == IDC_EF2_TICK_SIZE && m_nItem != 3 && m_nItem != 4)
        return;
    ReadStyleWords();
    // Tick sizes of items 3 and 4 lie in nibbles 5 and 6, marker sizes of components 0 to 3 in
    // nibbles 28 to 31. The mask keeps the component number in that range.
    const unsigned nibble = id == IDC_EF2_TICK_SIZE ? static_cast<unsigned>(m_nItem + 2)
                                                    : 28u + static_cast<unsigned>(m_nComponent & 3);
    const int old = StyleNibble(m_Style, nibble);
    if (UpdateData(true) && StyleNibble(m_Style, nibble) != old)
        ApplyChanges();
}

// Moves all settings between the controls and m_Style or the data, for the component and axes item
// selected now. The last part runs in both directions and adapts which controls are visible.
void CEditFig2D::DoDataExchange(CDataExchange* pDX) {
    const int c = m_nComponent;
    const int k = m_nItem;
    const bool save = pDX->m_bSaveAndValidate;
    pDX->PrepareCtrl(IDC_EF2_ALL_FIGURES);
    if (save)
        m_bAllFigures = CheckValue(GetDlgItem(IDC_EF2_ALL_FIGURES));
    else
        SetCheckValue(GetDlgItem(IDC_EF2_ALL_FIGURES), m_bAllFigures);

    wxSlider* markerSize = Slider(this, IDC_EF2_MARKER_SIZE);
    wxSlider* tickSize = Slider(this, IDC_EF2_TICK_SIZE);
    CEditFig2DFields f;
    if (!save) {
        f = LoadEditFig2DFields(m_Style, c, k);
        if (markerSize)
            markerSize->SetValue(f.markerSize);
        // For other items the slider keeps its position, as it has no tick size to show.
        if (tickSize && (k == 3 || k == 4))
            tickSize->SetValue(f.tickSize);
        // Relies on the ids of the four limit fields following each other from IDC_EF2_VALUE_MIN
        // on, in the order of the limit numbers. The saving loop below depends on the same order.
        for (int i = 0; i < 4; ++i)
            if (m_pData)
                SetDlgItemText(IDC_EF2_VALUE_MIN + i, LimitFieldText(*m_pData, i, IsReport()));
        SetComboIndex(GetDlgItem(IDC_EF2_LINE), f.line);
        SetComboIndex(GetDlgItem(IDC_EF2_MARKER), f.marker);
        SetCheckValue(GetDlgItem(IDC_EF2_LEGEND), f.legend);
        SetComboIndex(GetDlgItem(IDC_EF2_AXES_LINE), f.axesLine);
        SetCheckValue(GetDlgItem(IDC_EF2_OPTION_A), f.optionA);
        SetCheckValue(GetDlgItem(IDC_EF2_OPTION_B), f.optionB);
    } else {
        pDX->PrepareCtrl(IDC_EF2_LINE);
        f.line = ComboIndex(GetDlgItem(IDC_EF2_LINE));
        f.marker = ComboIndex(GetDlgItem(IDC_EF2_MARKER));
        f.legend = CheckValue(GetDlgItem(IDC_EF2_LEGEND));
        f.axesLine = ComboIndex(GetDlgItem(IDC_EF2_AXES_LINE));
        f.optionA = CheckValue(GetDlgItem(IDC_EF2_OPTION_A));
        f.optionB = CheckValue(GetDlgItem(IDC_EF2_OPTION_B));
        // A missing slider is read as size 0.
        f.markerSize = markerSize ? markerSize->GetValue() : 0;
        f.tickSize = tickSize ? tickSize->GetValue() : 0;
        StoreEditFig2DFields(f, c, k, m_Style);
        if (m_pData) {
            for (int i = 0; i < 4; ++i) {
                pDX->PrepareEditCtrl(IDC_EF2_VALUE_MIN + i);
                // A text that is not accepted brings up a message and fails the exchange.
                // PrepareEditCtrl has named the field beforehand, so that the failure can be tied
                // to it.
                if (!StoreLimitText(*m_pData, i, GetDlgItemText(IDC_EF2_VALUE_MIN + i))) {
                    ShowMessageBox(NumberPromptText(AFX_IDP_PARSE_REAL), MB_OK | MB_ICONEXCLAMATION);
                    pDX->Fail();
                }
            }
            // Runs after all four fields are stored, since a pair can be compared only when both
            // its limits are new.
            FixEqualLimitPairs(*m_pData);
        }
        WriteStyleWords();
    }

    // Uses the marker just loaded or just chosen, so picking another marker style shows or hides
    // its size slider at once.
    const CEditFig2DVisibility v = EditFig2DVisibility(f.marker, k);
    if (markerSize)
        markerSize->Show(v.markerSize);
    if (tickSize)
        tickSize->Show(v.tickSize);
    // Each axes item has its own pair of option texts. For an item without options both texts are
    // cleared and the boxes hidden.
    const CAxesItemOptions& o = AxesItemOptions(k);
    SetDlgItemText(IDC_EF2_OPTION_A, v.options ? o.textA : "");
    SetDlgItemText(IDC_EF2_OPTION_B, v.options ? o.textB : "");
    for (int id : {IDC_EF2_OPTION_A, IDC_EF2_OPTION_B})
        if (wxWindow* w = GetDlgItem(id))
            w->Show(v.options);
}

// Stores the position under the same key from which OnInitDialog restores it.
void CEditFig2D::OnDestroy() { SaveDialogPos(this, POS_EDIT_FIGURE_DLG); }
