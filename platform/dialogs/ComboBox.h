#pragma once
#include "core/document/ComboFillers.h"

#include <wx/odcombo.h>

// A drop-down list whose item height can be set, as the dialogs' fillers expect. readOnly
// gives a list-only combo; otherwise the field can be edited.
class CComboBox : public wxOwnerDrawnComboBox, public CComboTarget {
public:
    CComboBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, bool readOnly);

    void ResetContent() override;
    int AddString(const std::string& text) override;
    int MeasureTextHeight(const std::string& text) const override;
    void SetItemHeight(int index, int height) override;

    int GetItemHeight(int index) const;
    std::string GetLBText(int index) const; // Windows-1252
    int GetCurSel() const { return GetSelection(); }
    void SetCurSel(int index) { SetSelection(index); }

protected:
    // One line of the toolkit's entry high (or the field height set through SetItemHeight).
    wxSize DoGetBestSize() const override;
    wxCoord OnMeasureItem(size_t item) const override;
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
    int m_itemHeight = 0;  // 0: the font's
    int m_fieldHeight = 0; // 0: the control's
};
