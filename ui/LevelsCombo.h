#pragma once
#include "platform/dialogs/ComboBox.h"

// The Atom Editor's number-of-levels combo: items 0, 1, 2 stand for 2, 3 and 4 levels and are
// drawn as that many cells in the levels' colours; the dropped list adds "%d levels" beside
// the cells, which take the first m_nItemWidth pixels of an item.
class CLevelsCombo : public CComboBox {
public:
    CLevelsCombo(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    int m_nItemWidth = 25;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
};
