#pragma once
#include "ui/ColDlgBase.h"

constexpr int IDD_SELECT_COLORS = 219;

// Select Colors: the 17 program-wide colours of the editor panes and the parameter pane, in
// four item groups. The colour in force is the preference colour itself; Apply and OK store
// the new colours and repaint the panes.
class CColDlgGen : public CColDlgBase {
public:
    explicit CColDlgGen(wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();

    CComboBox* GetGroupList() const;
    int CurrentColourIndex() const override;
    // Fills the item list with the group's items (a negative group selects group 0 first).
    void SelectGroup(int group);

protected:
    void LoadColours() override;
    COLORREF PresentOf(int index) const override;
    void OnDefault() override;
    void OnApply() override;
    void OnOKButton() override;
};
