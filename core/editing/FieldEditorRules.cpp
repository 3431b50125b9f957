/*
 * Works out the Field Editor's list markers, selection, layout and menu states as plain values,
 * without touching a window. The scan marker feeds the Show Scan state, which together with the
 * edit lock feeds the menu state. The list rectangle has to be computed before the tab layout,
 * which takes its margins from it.
 */
#include "core/editing/FieldEditorRules.h"

#include "core/document/QRTDoc.h"

#include <algorithm>

char IntervalMarkerFromVarTypes(int varTypes) {
    // Bits above the low two are ignored, so 4 counts as nothing scanned and 7 gives 'B'.
    switch (varTypes & 3) {
    case 1:
        return 'S';
    case 2:
        return 'R';
    case 3:
        return 'B';
    default:
        return 0;
    }
}

char IntervalMarkerOf(const CQRTDoc& doc, int i) {
    int types = 0;
    if (!doc.GetIntervalVarTypes(i, types))
        return 0;
    return IntervalMarkerFromVarTypes(types);
}

int ClampedSelection(int cur, int i, int rows) {
    // A negative i without a valid current row falls through to the clamp: cur -1, i -1 and 5 rows
    // select row 0.
    if (i < 0 && cur >= 0 && cur < rows)
        return cur;
    if (rows <= 0)
        return -1;
    return std::clamp(i, 0, rows - 1);
}

CFieldSettings UnpackFieldSettings(std::uint32_t word) {
    CFieldSettings s;
    // Only the low four bits are read; 13 (binary 1101) gives thickness 1, list shown and time
    // zoom on.
    s.lineThickness = static_cast<int>(word & 3);
    s.showList = (word & 4) != 0;
    s.timeZoom = (word & 8) != 0;
    return s;
}

std::uint32_t PackFieldSettings(const CFieldSettings& s) {
    return static_cast<std::uint32_t>(s.lineThickness & 3) | (s.showList ? 4u : 0u) |
           (s.timeZoom ? 8u : 0u);
}

int FieldPenWidth(int lineThickness) { return 1 << std::clamp(lineThickness, 0, 3); }

int FieldListRowHeight(int textHeight) {
    return std::max(15, static_cast<int>(1.2 * textHeight));
}

CRect FieldListRect(int left, int clientHeight, int rows, int rowHeight, int widest,
                    int& visibleRows) {
    const int room = std::max(0, clientHeight - 24);
    int visible = rows;
    // The 4 extra pixels are counted here and in the top edge below, so both must change together.
    // With height 100, 10 rows of 15 pixels have 76 pixels of room: 5 rows need 79, 4 need 64, so
    // 4 stay and the list spans 24 to 88.
    while (visible > 1 && visible * rowHeight + 4 > room)
        --visible;
    visible = std::max(visible, 1);
    int width = std::max(120, widest + 28);
    if (visible < rows)
        width += 18; // the vertical scroll bar
    CRect r;
    r.left = left;
    r.right = left + width;
    r.bottom = std::max(clientHeight - 12, 12);
    r.top = std::max(r.bottom - (visible * rowHeight + 4), 12);
    visibleRows = visible;
    return r;
}

CFieldTabsLayout FieldTabsLayout(const CRect& pane, const CRect& listRect, bool listShown,
                                 const CRect& tab0, const CRect& tab2) {
    CFieldTabsLayout out;
    CRect r0 = tab0;
    // The bottom moves by the same amount as the top, and must do so first, while r0.top still
    // holds the old value.
    r0.bottom += 12 - r0.top;
    r0.top = 12;
    // The list's left edge doubles as the margin: a list from 12 to 132 puts the tabs at 144, and
    // a pane 400 wide ends them at 388.
    const int left = listRect.left + (listShown ? listRect.right : 0);
    const int right = pane.right - listRect.left - pane.left;
    out.shown = right - left >= 20;
    out.tabs = CRect{left, r0.top, left + tab2.right + 1, r0.bottom};
    out.picture = CRect{left, r0.bottom + 2, right, pane.bottom - 12};
    return out;
}

void FieldShowScanState(const CQRTDoc& doc, bool showFinal, int& disabled, int& checked) {
    disabled = 0;
    checked = 0;
    for (int i = 0; i < doc.GetIntervalCount(); ++i)
        if (IntervalMarkerOf(doc, i) != 0) {
            checked = showFinal ? 1 : 0;
            return;
        }
    disabled = 1;
}

bool FieldEditsLocked(int calcState) {
    return calcState == CALC_CALCULATING || calcState == CALC_INTERRUPTED;
}

CFieldMenuState FieldMenuState(const CQRTDoc& doc, bool timeZoom, bool showFinal, bool listShown,
                               int lineThickness) {
    CFieldMenuState s;
    const bool locked = FieldEditsLocked(doc.GetCalcState());
    s.editEnabled = !locked;
    // Undo needs changed intervals as well as an unlocked document.
    s.undoEnabled = !locked && doc.IntervalsChanged();
    s.timeZoomChecked = timeZoom;
    int disabled = 0, checked = 0;
    FieldShowScanState(doc, showFinal, disabled, checked);
    s.showScanEnabled = disabled == 0;
    s.showScanChecked = checked != 0;
    s.listChecked = listShown;
    s.lineChecked = std::clamp(lineThickness, 0, 3);
    return s;
}
