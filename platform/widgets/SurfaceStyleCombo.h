#pragma once
#include "platform/dialogs/ComboBox.h"
#include "platform/widgets/OwnerDrawItem.h"

class CDC;

// The two cell rectangles of a surface-style picture inside an item rectangle (device
// pixels): the item less 2 on each side is the picture; each cell is the picture less 4 on the
// left and right and 2 at the top and bottom, the first placed 1 pixel in from the picture's
// top-left corner, the second 1 pixel in from its bottom-right corner.
void SurfaceStyleCells(const CRect& item, CRect* first, CRect* second);

// One item of the surface-style list: light grey C0C0C0 when selected, else white, the focus
// rectangle, then the picture of surface style item.index (0..4) as two overlapping cells:
// style 0 a black diagonal-cross hatch over both, outlined; styles 1 and 3 the second cell
// hidden behind the first; styles 2 and 4 both outlined. Styles 1 and 2 draw the first cell
// red and the second blue, the others both black.
void DrawSurfaceStyleItem(CDC& dc, const COwnerDrawItem& item);

// A drop-down list of the five surface styles of 3D figures; the dialog fills it with five
// empty items.
class CSurfaceStyleCombo : public CComboBox {
public:
    CSurfaceStyleCombo(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
};
