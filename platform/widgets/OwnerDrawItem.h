#pragma once
#include "core/base/Types.h"

class CDC;

// What the framework asks of an owner-drawn item: its state and the part to draw.
struct COwnerDrawItem {
    int index = -1;         // the item; negative for an empty control
    CRect rect;             // device pixels of the context
    bool drawEntire = true; // the whole item is to be drawn (ODA_DRAWENTIRE)
    bool selectChanged = false; // only its selection state changed (ODA_SELECT)
    bool focusChanged = false;  // only its focus changed (ODA_FOCUS)
    bool selected = false;  // ODS_SELECTED
    bool focused = false;   // ODS_FOCUS
    bool disabled = false;  // ODS_DISABLED
};

// Whether the item's picture is drawn: a real item whose whole picture or selection state is
// asked for.
inline bool WantsItemPicture(const COwnerDrawItem& item) {
    return item.index >= 0 && (item.drawEntire || item.selectChanged);
}

// The dotted focus rectangle of an item, one pixel inside r.
void DrawFocusRect(CDC& dc, const CRect& r);
