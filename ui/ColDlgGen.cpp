/*
 * Edits the program-wide colours kept in CPreferences, using a group list that narrows the item
 * list. The chosen group and item together give an index into m_Colors, which covers every
 * preference colour whichever group is shown. PresentOf reads the preferences directly, so
 * m_Present is not used here. Apply and OK both write the colours back and then refresh the main
 * frame's panes.
 */
#include "ui/ColDlgGen.h"

#include "core/settings/Preferences.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/MainFrame.h"
#include "platform/widgets/PaneView.h"

CColDlgGen::CColDlgGen(wxWindow* pParent)
    : CColDlgBase(MakeTemplate(), pParent, IDC_COLOR_GEN_ITEMS) {}

CDialogTemplate CColDlgGen::MakeTemplate() {
    CDialogTemplate t;
    t.id = IDD_SELECT_COLORS;
    t.caption = "Select Colors";
    t.cx = 200;
    t.cy = 152;
    t.items = CommonItems(IDC_COLOR_GEN_ITEMS, false);
    return t;
}

CComboBox* CColDlgGen::GetGroupList() const {
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOR_GROUPS));
}

void CColDlgGen::LoadColours() {
    // Filled to full size even without preferences, because OnApply reads PREFCOL_COUNT entries.
    m_Colors.assign(PREFCOL_COUNT, 0);
    if (CPreferences* prefs = GetAppPreferences())
        for (int i = 0; i < PREFCOL_COUNT; ++i)
            m_Colors[static_cast<size_t>(i)] = prefs->GetPrefColor(i);
    if (CComboBox* groups = GetGroupList()) {
        groups->ResetContent();
        for (const char* g : SelectColorsGroups())
            groups->AddString(g);
        // Bound here because OnInitDialog calls LoadColours once; a second call would add a second
        // handler.
        groups->Bind(wxEVT_COMBOBOX,
                     [this](wxCommandEvent&) { SelectGroup(GetGroupList()->GetCurSel()); });
    }
    SelectGroup(0);
}

void CColDlgGen::SelectGroup(int group) {
    CComboBox* groups = GetGroupList();
    if (group < 0)
        group = 0;
    // When the user picked the group, the list already shows it; this brings it into line for
    // calls from code.
    if (groups && groups->GetCurSel() != group)
        groups->SetCurSel(group);
    if (m_pItems) {
        m_pItems->ResetContent();
        for (const CColourItem& item : SelectColorsItems(group))
            m_pItems->AddString(std::string(" ") + item.text);
        // Refilling the list drops the old selection, so the new group starts at its first item.
        m_pItems->SetCurSel(0);
    }
    RepaintSwatches();
}

int CColDlgGen::CurrentColourIndex() const {
    const CComboBox* groups = GetGroupList();
    const int group = groups ? groups->GetCurSel() : 0;
    const int sel = m_pItems ? m_pItems->GetCurSel() : -1;
    const auto items = SelectColorsItems(group);
    // The list position is translated to the item's own index: position 2 in a group gives
    // items[2].index, not 2.
    return sel >= 0 && sel < static_cast<int>(items.size()) ? items[static_cast<size_t>(sel)].index
                                                            : -1;
}

COLORREF CColDlgGen::PresentOf(int index) const {
    CPreferences* prefs = GetAppPreferences();
    return prefs ? prefs->GetPrefColor(index) : 0;
}

void CColDlgGen::OnDefault() {
    const auto factory = FactoryProgramColours();
    // The factory set must have PREFCOL_COUNT entries, since OnApply reads that many.
    m_Colors.assign(factory.begin(), factory.end());
}

void CColDlgGen::OnApply() {
    if (CPreferences* prefs = GetAppPreferences())
        for (int i = 0; i < PREFCOL_COUNT; ++i)
            prefs->SetPrefColor(i, m_Colors[static_cast<size_t>(i)]);
    // Comes after the preferences are written, because the Present swatch takes its colour from
    // them.
    RepaintPresent();
    // The editor panes repaint in the new colours; the parameter pane rebuilds its text.
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentWnd())) {
        for (int pane = 1; pane <= 3; ++pane)
            if (CPaneView* view = frame->GetView(pane))
                view->Refresh(true);
        if (CPaneView* params = frame->GetView(4))
            params->OnUpdate(0);
    }
}

void CColDlgGen::OnOKButton() { OnApply(); }
