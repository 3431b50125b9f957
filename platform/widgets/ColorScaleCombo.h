#pragma once
#include "platform/dialogs/ComboBox.h"
#include "platform/widgets/OwnerDrawItem.h"

class CDC;

// The palette bar mode that shows colour scale k (0..7): k even forward, k odd reversed; -1
// for any other item.
int ColourScaleBarMode(int k);

// One item of the colour-scale list (device pixels): grey C0C0C0 when selected, else white,
// the focus rectangle, and the scale's palette bar inset by 2 pixels.
void DrawColorScaleItem(CDC& dc, const COwnerDrawItem& item);

// A drop-down list of the eight colour scales; item k is drawn as the bar of scale k. The
// dialog fills it with eight empty items.
class CColorScaleCombo : public CComboBox {
public:
    CColorScaleCombo(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
};
