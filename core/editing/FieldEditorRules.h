#pragma once
#include "core/base/Types.h"

#include <cstdint>

class CQRTDoc;

// Rules of the Field Editor pane that need no window: list markers, list and picture layout,
// the settings word, the states of its context menu.

// The scan marker of a list row from the interval's variable-type summary (bit 0 S, bit 1 R):
// 0 (nothing scanned), 'S', 'R' or 'B' (both).
char IntervalMarkerFromVarTypes(int varTypes);
// The marker of the document's interval i (0 outside the intervals).
char IntervalMarkerOf(const CQRTDoc& doc, int i);

// The selection a clamped select leaves: with cur the selected row (-1 none) of a list of rows
// rows, a negative i keeps a present selection; with no rows the result is -1; otherwise i
// clamped to 0 .. rows - 1.
int ClampedSelection(int cur, int i, int rows);

// The settings word of the pane (preference GEN5): bits 0-1 line thickness, bit 2 list shown,
// bit 3 time zoom.
struct CFieldSettings {
    int lineThickness = 0; // 0..3
    bool showList = true;
    bool timeZoom = false;
};
CFieldSettings UnpackFieldSettings(std::uint32_t word);
std::uint32_t PackFieldSettings(const CFieldSettings& s);

// Pen width of the curves (pixels) for a line thickness 0..3: 1, 2, 4, 8.
int FieldPenWidth(int lineThickness);

// Place of the interval list in a pane of client height clientHeight: rows rows of height
// rowHeight (the count of intervals), the widest text widest pixels, the list's left edge
// left. visibleRows receives the rows that fit (at least 1).
CRect FieldListRect(int left, int clientHeight, int rows, int rowHeight, int widest,
                    int& visibleRows);
// Row height of the list for a measured text height: max(15, 1.2 h).
int FieldListRowHeight(int textHeight);

// Layout of the tab row and the picture in the pane rectangle pane: tab0 and tab2 are the
// first and last tab's rectangles in the tab control (tab0 with its top moved to 12 gives the
// row's height). shown: tabs and picture are visible (false when less than 20 pixels remain
// beside the list).
struct CFieldTabsLayout {
    bool shown = false;
    CRect tabs;    // pane pixels
    CRect picture; // pane pixels
};
CFieldTabsLayout FieldTabsLayout(const CRect& pane, const CRect& listRect, bool listShown,
                                 const CRect& tab0, const CRect& tab2);

// Show Scan of the intervals: disabled when no interval has a scanned quantity, else checked
// with showFinal.
void FieldShowScanState(const CQRTDoc& doc, bool showFinal, int& disabled, int& checked);

// The context menu's states.
struct CFieldMenuState {
    bool editEnabled = true;    // Edit Interval, Repeat Intervals, Delete Intervals
    bool undoEnabled = true;    // Undo
    bool timeZoomChecked = false;
    bool showScanEnabled = false;
    bool showScanChecked = false;
    bool listChecked = true;
    int lineChecked = 0;        // 0..3
};
CFieldMenuState FieldMenuState(const CQRTDoc& doc, bool timeZoom, bool showFinal, bool listShown,
                               int lineThickness);
// A calculation runs (19) or is suspended (21): the interval edits are refused.
bool FieldEditsLocked(int calcState);
