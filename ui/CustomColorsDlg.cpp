/*
 * Lets the user change the palette's user colours with three sliders, writing each movement
 * straight into the program's shared table. OnInitDialog attaches painted colour fields and
 * sliders to the template's items and gives them handlers that lead back into the dialog. The
 * parts meet in m_nCurrent: a click on a colour button sets it, UpdateSliders loads the sliders
 * from that entry, and OnSlider writes to it. There is no working copy, so closing the dialog has
 * nothing to store but its position.
 */
#include "ui/CustomColorsDlg.h"

#include "core/drawing/DC.h"
#include "core/editing/PaletteBar.h"
#include "core/drawing/PaletteTable.h"
#include "core/settings/Preferences.h"
#include "ui/ColorField.h"
#include "platform/widgets/DialogHelpers.h"

#include <wx/slider.h>

namespace {
// Red, green and blue in this order: OnInitDialog pairs the ids with the slider colours by index,
// and UpdateSliders pairs them with the entry's components.
constexpr int kSliderIds[] = {IDC_CUSTOM_RED, IDC_CUSTOM_GREEN, IDC_CUSTOM_BLUE};
// The order is also that of m_barRects, because OnInitDialog stores the rectangle of the bar at
// index i under the same index.
constexpr int kBarIds[] = {IDC_CUSTOM_BAR_SCALE, IDC_CUSTOM_BAR_DARK, IDC_CUSTOM_BAR_GREY,
                           IDC_CUSTOM_BAR_GRADIENT};
} // namespace

// m_palette is a reference to the program's table, not a copy, so that table has to outlive the
// dialog.
CCustomColorsDlg::CCustomColorsDlg(wxWindow* pParent)
    : CDialog(MakeTemplate(), pParent), m_palette(CPaletteTable::Program()) {}

CDialogTemplate CCustomColorsDlg::MakeTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_CUSTOM_COLORS;
    t.caption = "Customize Colors";
    t.cx = 220;
    t.cy = 186;
    t.items.push_back({IDC_CUSTOM_GROUP, K::GroupBox, 7, 4, 206, 34, "Custom colors"});
    // The buttons are 14 units wide and stand 16 apart, so button 3 starts at 13 + 16 * 3 = 61.
    // Their ids must run on without gaps, since OnCommand gets the index back by subtracting
    // IDC_CUSTOM_COLOR_0.
    for (int k = 0; k < CPaletteTable::kUserColours; ++k)
        t.items.push_back({IDC_CUSTOM_COLOR_0 + k, K::Static, 13 + 16 * k, 16, 14, 14, ""});
    t.items.push_back({IDC_CUSTOM_RED, K::Slider, 7, 44, 206, 14, ""});
    t.items.push_back({IDC_CUSTOM_GREEN, K::Slider, 7, 60, 206, 14, ""});
    t.items.push_back({IDC_CUSTOM_BLUE, K::Slider, 7, 76, 206, 14, ""});
    t.items.push_back({IDC_CUSTOM_BAR_GRADIENT, K::Static, 7, 94, 206, 12, ""});
    t.items.push_back({IDC_PREDEFINED_GROUP, K::GroupBox, 7, 110, 206, 50, "Predefined colors"});
    t.items.push_back({IDC_CUSTOM_BAR_SCALE, K::Static, 13, 122, 194, 9, ""});
    t.items.push_back({IDC_CUSTOM_BAR_DARK, K::Static, 13, 134, 194, 9, ""});
    t.items.push_back({IDC_CUSTOM_BAR_GREY, K::Static, 13, 146, 194, 9, ""});
    t.items.push_back({IDOK, K::DefPushButton, 170, 166, 43, 14, "OK"});
    return t;
}

// The cast yields null for a missing control as well as for one of another kind, so callers have
// to test the result.
wxSlider* CCustomColorsDlg::GetSlider(int id) const {
    return dynamic_cast<wxSlider*>(GetDlgItem(id));
}

CColorField* CCustomColorsDlg::GetColorButton(int k) const {
    return dynamic_cast<CColorField*>(GetDlgItem(IDC_CUSTOM_COLOR_0 + k));
}

CColorField* CCustomColorsDlg::GetBar(int id) const {
    return dynamic_cast<CColorField*>(GetDlgItem(id));
}

bool CCustomColorsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int k = 0; k < CPaletteTable::kUserColours; ++k) {
        auto* button = new CColorField(this, IDC_CUSTOM_COLOR_0 + k);
        SubclassDlgItem(IDC_CUSTOM_COLOR_0 + k, button);
        // The painter reads m_nCurrent when it draws, not when it is installed. Moving the sunken
        // edge therefore takes no more than a refresh of the buttons concerned.
        button->SetPainter([this, k](CDC& dc, const CRect& client) {
            // The user colour with an edge: sunken for the current one, raised for the others.
            dc.FillSolidRect(client, PALETTEINDEX(static_cast<unsigned>(k)));
            DrawEdge3D(dc, client, k == m_nCurrent);
        });
        button->SetClickHandler([this, k] { OnCommand(IDC_CUSTOM_COLOR_0 + k); });
    }
    for (int id : kBarIds) {
        auto* bar = new CColorField(this, id);
        SubclassDlgItem(id, bar);
        bar->SetPainter([id](CDC& dc, const CRect& client) {
            switch (id) {
            case IDC_CUSTOM_BAR_SCALE:
                DrawPaletteBar(dc, client, PALETTE_BAR_SCALE);
                break;
            case IDC_CUSTOM_BAR_DARK:
                DrawPaletteBar(dc, client, PALETTE_BAR_DARK);
                break;
            case IDC_CUSTOM_BAR_GREY:
                DrawPaletteBar(dc, client, PALETTE_BAR_GREY | PALETTE_BAR_REVERSED);
                break;
            default: // the gradient, one pixel inside the control
                DrawPaletteBar(dc,
                               CRect{client.left + 1, client.top + 1, client.right - 1,
                                     client.bottom - 1},
                               PALETTE_BAR_GRADIENT);
                break;
            }
        });
        // The predefined bars only show the palette.
        bar->SetClickHandler([] {});
    }
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue, matching
    // the order of kSliderIds.
    const COLORREF sliderColours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int i = 0; i < 3; ++i) {
        auto* slider = new wxSlider(this, kSliderIds[i], 0, 0, 255);
        SubclassDlgItem(kSliderIds[i], slider);
        const COLORREF c = sliderColours[i];
        slider->SetBackgroundColour(wxColour(GetRValue(c), GetGValue(c), GetBValue(c)));
        // Ten page steps of 26 cross the whole range from 0 to 255.
        slider->SetPageSize(26);
        slider->Bind(wxEVT_SLIDER, &CCustomColorsDlg::OnSlider, this);
    }
    // The sliders were created at 0 and are looked up by id, so this has to follow the loop that
    // makes them.
    UpdateSliders();
    for (size_t i = 0; i < m_barRects.size(); ++i)
        if (wxWindow* bar = GetDlgItem(kBarIds[i])) {
            // wxRect holds a size where CRect holds edges: x = 10 with a width of 100 becomes left
            // 10 and right 110.
            const wxRect r = bar->GetRect();
            m_barRects[i] = CRect{r.x, r.y, r.x + r.width, r.y + r.height};
        }
    if (m_toolTip.Create(this)) {
        m_toolTip.AddTool(GetDlgItem(IDOK), "Process input, close dialog");
        m_toolTip.AddTool(GetDlgItem(IDC_CUSTOM_RED), "Adjust red component");
        m_toolTip.AddTool(GetDlgItem(IDC_CUSTOM_GREEN), "Adjust green component");
        m_toolTip.AddTool(GetDlgItem(IDC_CUSTOM_BLUE), "Adjust blue component");
        m_toolTip.AddTool(GetDlgItem(IDC_CUSTOM_BAR_GRADIENT), "User-defined color bar");
        for (int id : {IDC_CUSTOM_BAR_SCALE, IDC_CUSTOM_BAR_DARK, IDC_CUSTOM_BAR_GREY})
            m_toolTip.AddTool(GetDlgItem(id), "Predefined colors (for reference)");
        for (int k = 0; k < CPaletteTable::kUserColours; ++k)
            m_toolTip.AddTool(GetDlgItem(IDC_CUSTOM_COLOR_0 + k), "Custom color button");
        EnableDialogToolTips(this, &m_toolTip);
    }
    RestoreDialogPos(this, POS_CUSTOM_COLORS_DLG);
    return true;
}

// Loads the sliders from the current palette entry; if the table gives no entry they keep their
// positions. SetValue raises no slider event, so this does not run back through OnSlider and write
// to the palette.
void CCustomColorsDlg::UpdateSliders() {
    CPaletteTable::Entry e;
    if (!m_palette.GetEntry(m_nCurrent, e))
        return;
    const int components[] = {e.red, e.green, e.blue};
    for (int i = 0; i < 3; ++i)
        if (wxSlider* s = GetSlider(kSliderIds[i]))
            s->SetValue(components[i]);
}

// One handler serves all three sliders: the id of the control that sent the event tells
// ApplySliderToPalette which component to change.
void CCustomColorsDlg::OnSlider(wxCommandEvent& event) {
    auto* slider = dynamic_cast<wxSlider*>(event.GetEventObject());
    if (!slider)
        return;
    if (!ApplySliderToPalette(m_palette, m_nCurrent, slider->GetId(), slider->GetValue()))
        return;
    // The button is painted through a palette index, so it has to be redrawn before it can show
    // the changed entry.
    if (CColorField* button = GetColorButton(m_nCurrent))
        button->RedrawNow();
    if (m_nCurrent == 10 || m_nCurrent == 11)
        if (CColorField* bar = GetBar(IDC_CUSTOM_BAR_GRADIENT))
            bar->RedrawNow();
}

bool CCustomColorsDlg::OnCommand(int id) {
    if (id >= IDC_CUSTOM_COLOR_0 && id < IDC_CUSTOM_COLOR_0 + CPaletteTable::kUserColours) {
        // Both buttons need repainting, the old one to lose its sunken edge and the new one to
        // gain it, so the former index is kept before it is overwritten.
        const int previous = m_nCurrent;
        m_nCurrent = id - IDC_CUSTOM_COLOR_0;
        for (int k : {m_nCurrent, previous})
            if (CColorField* button = GetColorButton(k))
                button->Refresh(true);
        // Only after m_nCurrent has changed, since the sliders are loaded from the entry it names.
        UpdateSliders();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CCustomColorsDlg::OnDestroy() { SaveDialogPos(this, POS_CUSTOM_COLORS_DLG); }
