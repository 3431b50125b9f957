#pragma once
#include "core/base/Types.h"
#include "platform/dialogs/ComboBox.h"

// A list-only combo of the calculation pane: items on white in black, the selected one on the
// highlight colour in white, grey C0C0C0 with text 808080 while the combo is disabled; the
// text centred both ways.
class CMgrCombo : public CComboBox {
public:
    CMgrCombo(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void SetHighlight(COLORREF highlight) { m_highlight = highlight; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
    COLORREF m_highlight = RGB(0, 0, 128);
};
