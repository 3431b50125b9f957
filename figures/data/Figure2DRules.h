#pragma once
#include "core/base/Types.h"

class CFigureData;

// The arithmetic of a 2D figure window and its data table that needs no window: where a click
// lands, where the table goes when the window is resized, and how a refill changes the rows.

// The data point under a click at p (logical units, y up, as the plot rectangle): the plot,
// normalised, must be at least one unit wide and hold p, and the argument step must be at
// least 1e-300 in magnitude. The point is the nearest to the argument at p, truncated toward
// zero after adding a half, and may lie outside the data (negative or beyond the last point).
bool PointAtClick(const CFigureData& data, const CRect& plot, CPoint p, int& point);

// The table's band at the bottom of the client area (pixels, y down) for a list row height
// h: five rows and 2 pixels (a header and four rows).
CRect DataListBand(const CRect& client, int rowHeight);

// Where the table goes when the window's client area changes (pixels, y down). With move it
// keeps its size as far as the client area allows, at least 60 x 40 pixels, with its bottom
// listOffset pixels above the client's bottom; without move it stays where it is. The new
// offset (client bottom - table bottom) is returned in offsetOut.
CRect LayoutDataListRect(const CRect& table, const CRect& client, int listOffset, bool move,
                         int& offsetOut);

// How a refill with n points treats a table of `present` rows: every row removed first when
// more than 200 would have to go, else the surplus rows removed from the end one by one.
struct CDataListRowPlan {
    bool removeAll = false;
    int removeFromEnd = 0;
};
CDataListRowPlan DataListRowPlan(int present, int n);

// Width of each component column: what the argument column leaves of the client width (at
// least 0), shared by the other columns.
int DataListColumnWidth(int clientWidth, int firstColumnWidth, int columns);
