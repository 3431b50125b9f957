/*
 * Builds and runs the common part of the colour dialogs: the control list, the swatches and
 * palette bars, colour picking and command routing. OnInitDialog wires the controls and then calls
 * the derived LoadColours to fill the colour tables. Picking a colour changes just m_Colors at
 * CurrentColourIndex; the derived OnApply and OnOKButton decide what happens to it next. The
 * swatch painters look up the current item each time they paint, so a change of item or colour
 * needs a repaint to show.
 */
#include "ui/ColDlgBase.h"

#include "core/drawing/DC.h"
#include "core/editing/PaletteBar.h"
#include "core/drawing/PaletteTable.h"
#include "core/settings/Preferences.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/widgets/DialogHelpers.h"

namespace {
// The position in this table is also the index into ColourDialogBarModes and m_barRects, so the
// three must keep the same order.
constexpr int kBarIds[] = {1205, 1206, 1207, 1208, 1209};
constexpr int IDC_COLOR_LABEL_PRESENT = 1106;
constexpr int IDC_COLOR_LABEL_NEW = 1107;
constexpr int IDC_COLOR_LABEL_RGB = 1227;
} // namespace

CColDlgBase::CColDlgBase(const CDialogTemplate& t, wxWindow* pParent, int itemListId)
    : CDialog(t, pParent), m_itemListId(itemListId) {}

// Static because the derived constructors build their template, through MakeTemplate, before the
// base class is constructed.
std::vector<CDialogItem> CColDlgBase::CommonItems(int itemListId, bool figureExtras) {
    using K = CDialogItemKind;
    std::vector<CDialogItem> items;
    if (itemListId == IDC_COLOR_GEN_ITEMS)
        items.push_back({IDC_COLOR_GROUPS, K::ComboDropList, 7, 7, 90, 80, ""});
    // The general dialog's item list starts at 103 to leave room for the group list, which spans 7
    // to 97; elsewhere the item list takes the left edge itself and is 120 wide.
    items.push_back({itemListId, K::ComboDropList, itemListId == IDC_COLOR_GEN_ITEMS ? 103 : 7, 7,
                     itemListId == IDC_COLOR_GEN_ITEMS ? 90 : 120, 100, ""});
    if (figureExtras)
        items.push_back({IDC_COLOR_FIGURE_NAME, K::Static, 7, 24, 186, 9, ""});
    items.push_back({IDC_COLOR_LABEL_PRESENT, K::Static, 7, 36, 44, 8, "Present"});
    items.push_back({IDC_COLOR_LABEL_NEW, K::Static, 57, 36, 44, 8, "New"});
    items.push_back({IDC_COLOR_PRESENT, K::Static, 7, 46, 44, 16, ""});
    items.push_back({IDC_COLOR_NEW, K::Static, 57, 46, 44, 16, ""});
    if (figureExtras)
        items.push_back({IDC_COLOR_ALL_FIGURES, K::CheckBox, 113, 49, 80, 10, " All Figures "});
    items.push_back({IDC_COLOR_LABEL_RGB, K::Static, 7, 90, 20, 8, "RGB"});
    // The bars start at 68, 80, 92, 104 and 116; being 9 high, they leave gaps of 3, and the last
    // ends at 125, above the buttons at 132.
    for (int i = 0; i < 5; ++i)
        items.push_back({kBarIds[i], K::Static, 30, 68 + 12 * i, 163, 9, ""});
    items.push_back({IDC_COLOR_DEFAULT, K::PushButton, 7, 132, 44, 14, "Default"});
    items.push_back({IDC_COLOR_APPLY, K::PushButton, 78, 132, 44, 14, "Apply"});
    items.push_back({IDOK, K::DefPushButton, 149, 132, 44, 14, "OK"});
    return items;
}

bool CColDlgBase::OnInitDialog() {
    CDialog::OnInitDialog();
    // Set before LoadColours, whose overrides fill the list through this pointer. It is null when
    // the control is not a CComboBox, so its users test it.
    m_pItems = dynamic_cast<CComboBox*>(GetDlgItem(m_itemListId));
    // The swatches: a solid palette-relative colour framed with a raised edge.
    auto swatch = [this](int id, bool present) {
        auto* field = new CColorField(this, id);
        SubclassDlgItem(id, field);
        field->SetPainter([this, present](CDC& dc, const CRect& client) {
            const COLORREF c = present ? CurrentPresentColour() : CurrentNewColour();
            // The mask clears the high byte and 0x02 there marks the colour as palette-relative:
            // 0x000000FF becomes 0x020000FF.
            dc.FillSolidRect(client, (c & 0x00FFFFFFu) | 0x02000000u);
            DrawEdge3D(dc, client, false);
        });
        // Having a click handler keeps a swatch's clicks from going on to OnColorFieldClick.
        // Present goes through the virtual OnCommand, so derived dialogs can change the result;
        // New just repaints.
        if (present)
            field->SetClickHandler([this] { OnCommand(IDC_COLOR_PRESENT); });
        else
            field->SetClickHandler([this] { RepaintSwatches(); });
    };
    swatch(IDC_COLOR_PRESENT, true);
    swatch(IDC_COLOR_NEW, false);
    // The bars get no click handler, so CColorField hands their clicks to this dialog's
    // OnColorFieldClick.
    for (int i = 0; i < 5; ++i) {
        auto* bar = new CColorField(this, kBarIds[i]);
        SubclassDlgItem(kBarIds[i], bar);
        const int mode = ColourDialogBarModes()[static_cast<size_t>(i)];
        bar->SetPainter([mode](CDC& dc, const CRect& client) { DrawPaletteBar(dc, client, mode); });
        // GetRect is relative to the parent, giving the same client coordinates that
        // OnSurfaceClick receives.
        const wxRect r = bar->GetRect();
        m_barRects[static_cast<size_t>(i)] = CRect{r.x, r.y, r.x + r.width, r.y + r.height};
    }
    LoadColours();
    // With no selection CurrentColourIndex gives -1 and picked colours are dropped, so the first
    // item is chosen unless LoadColours has already selected one.
    if (m_pItems && m_pItems->GetCount() > 0 && m_pItems->GetCurSel() < 0)
        m_pItems->SetCurSel(0);
    if (m_pItems)
        m_pItems->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnItemChange(); });
    if (m_toolTip.Create(this)) {
        const std::pair<int, const char*> tips[] = {
            {m_itemListId, "Items"},
            {IDC_COLOR_PRESENT, "Present color button"},
            {IDC_COLOR_NEW, "New color"},
            {1205, "User-defined colors"},
            {1206, "Predefined colors"},
            {1207, "Predefined colors"},
            {1208, "Predefined colors"},
            {1209, "User-defined color bar"},
            {IDC_COLOR_DEFAULT, "Default colors"},
            {IDC_COLOR_APPLY, "Redraw in new colors"},
            {IDOK, "Process input, close dialog"},
            {IDC_COLOR_ALL_FIGURES, "Apply to all figures"},
            {IDC_COLOR_GROUPS, "Item groups"},
        };
        // The table serves all the colour dialogs; a control that this one lacks, such as the
        // group list, is skipped.
        for (const auto& [id, text] : tips)
            if (wxWindow* w = GetDlgItem(id))
                m_toolTip.AddTool(w, text);
        EnableDialogToolTips(this, &m_toolTip);
    }
    // OnDestroy saves under the same key, so the dialogs built on this class share one remembered
    // position.
    RestoreDialogPos(this, POS_COLORS_DLG);
    return true;
}

// Here the list position is itself the colour index. CColDlgGen overrides this because its list
// shows one group at a time.
int CColDlgBase::CurrentColourIndex() const {
    const int sel = m_pItems ? m_pItems->GetCurSel() : -1;
    return sel >= 0 && sel < static_cast<int>(m_Colors.size()) ? sel : -1;
}

COLORREF CColDlgBase::CurrentNewColour() const {
    const int i = CurrentColourIndex();
    // The upper bound is tested again because an override's index need not be limited by the size
    // of m_Colors. Black (0) stands for no colour.
    return i >= 0 && i < static_cast<int>(m_Colors.size()) ? m_Colors[static_cast<size_t>(i)] : 0;
}

COLORREF CColDlgBase::CurrentPresentColour() const {
    const int i = CurrentColourIndex();
    return i >= 0 ? PresentOf(i) : 0;
}

COLORREF CColDlgBase::PresentOf(int index) const {
    return index >= 0 && index < static_cast<int>(m_Present.size())
               ? m_Present[static_cast<size_t>(index)]
               : 0;
}

void CColDlgBase::OnSurfaceClick(CPoint client) {
    COLORREF colour = 0;
    const int i = CurrentColourIndex();
    // The bars are tried first, and a picked colour is stored only if there is a current item to
    // receive it.
    if (PickFromBars(CPaletteTable::Program(), m_barRects, client, colour) && i >= 0)
        m_Colors[static_cast<size_t>(i)] = colour;
    RepaintSwatches();
}

void CColDlgBase::OnColorFieldClick(const wxPoint& screenPoint) {
    // The field reports screen pixels because its own client origin differs from the dialog's;
    // m_barRects needs the dialog's.
    const wxPoint p = ScreenToClient(screenPoint);
    OnSurfaceClick(CPoint{p.x, p.y});
}

void CColDlgBase::OnPresent() {
    const int i = CurrentColourIndex();
    // Reverts the current item alone; other changed items keep their new colours.
    if (i >= 0)
        m_Colors[static_cast<size_t>(i)] = PresentOf(i);
    RepaintSwatches();
}

void CColDlgBase::RepaintSwatches() {
    for (int id : {IDC_COLOR_NEW, IDC_COLOR_PRESENT})
        if (auto* f = dynamic_cast<CColorField*>(GetDlgItem(id)))
            f->Refresh(true);
}

void CColDlgBase::RepaintPresent() {
    if (auto* f = dynamic_cast<CColorField*>(GetDlgItem(IDC_COLOR_PRESENT)))
        f->Refresh(true);
}

bool CColDlgBase::OnCommand(int id) {
    switch (id) {
    case IDC_COLOR_PRESENT:
        OnPresent();
        return true;
    case IDC_COLOR_DEFAULT:
        // The overrides replace the whole of m_Colors and leave repainting to this case. Nothing
        // outside the dialog changes until the colours are applied.
        OnDefault();
        RepaintSwatches();
        return true;
    case IDC_COLOR_APPLY:
        OnApply();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}

void CColDlgBase::OnOK() {
    // Runs before EndDialog, so the overrides can still repaint controls.
    OnOKButton();
    EndDialog(IDOK);
}

void CColDlgBase::OnDestroy() { SaveDialogPos(this, POS_COLORS_DLG); }
