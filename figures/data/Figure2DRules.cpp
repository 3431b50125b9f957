/*
 * Works out click positions, table placement and row changes for the 2D figure window from plain
 * numbers, without touching a window or keeping state. The plot rectangle has y up, the table
 * rectangles y down.
 */
#include "figures/data/Figure2DRules.h"

#include "core/numbers/BitFields.h"
#include "figures/data/FigureData.h"

#include <algorithm>
#include <cmath>

bool PointAtClick(const CFigureData& data, const CRect& plot, CPoint p, int& point) {
    const int left = std::min(plot.left, plot.right);
    const int right = std::max(plot.left, plot.right);
    const int bottom = std::min(plot.top, plot.bottom);
    const int top = std::max(plot.top, plot.bottom);
    const double step = data.GetParam(AXP_STEP | AXP_ARG1);
    const int width = right - left;
    // The negated comparison also turns away a NaN step, which a plain "less than" would let
    // through.
    if (width < 1 || !(std::fabs(step) >= 1e-300))
        return false;
    if (p.x < left || p.x >= right || p.y < bottom || p.y >= top)
        return false;
    const double lo = data.GetParam(AXP_VIEW_MIN | AXP_ARG1);
    const double hi = data.GetParam(AXP_VIEW_MAX | AXP_ARG1);
    // A plot from 100 to 300 showing 0..10 puts a click at 150 at 2.5; with start 0 and step 0.5
    // that is 5 + 0.5, truncated to point 5.
    const double x = lo + (hi - lo) * (p.x - left) / width;
    const double start = data.GetParam(AXP_START | AXP_ARG1);
    point = TruncToInt((x - start) / step + 0.5);
    return true;
}

CRect DataListBand(const CRect& client, int rowHeight) {
    CRect r = client;
    r.top = r.bottom - 5 * rowHeight - 2;
    return r;
}

CRect LayoutDataListRect(const CRect& table, const CRect& client, int listOffset, bool move,
                         int& offsetOut) {
    CRect r = table;
    if (move) {
        const int height = table.bottom - table.top;
        r.right = std::min(r.right, client.right);
        if (r.right - r.left < 60) {
            r.right = std::min(r.left + 60, client.right);
            if (r.right - r.left < 60)
                r.left = 0;
        }
        r.bottom = std::min(client.bottom - listOffset, client.bottom);
        r.top = std::max(r.bottom - height, client.top);
        // With a client of 0..300, an offset of 280 and a table 100 high, bottom is 20 and top 0;
        // the minimum moves bottom to 40, and offsetOut becomes 260.
        if (r.bottom - r.top < 40) {
            r.bottom = std::min(r.top + 40, client.bottom);
            if (r.bottom - r.top < 40)
                r.top = std::max(r.bottom - 40, client.top);
        }
    }
    offsetOut = client.bottom - r.bottom;
    return r;
}

CDataListRowPlan DataListRowPlan(int present, int n) {
    CDataListRowPlan plan;
    if (n < present) {
        if (present - n > 200)
            plan.removeAll = true;
        else
            plan.removeFromEnd = present - n;
    }
    return plan;
}

int DataListColumnWidth(int clientWidth, int firstColumnWidth, int columns) {
    // One column alone would divide by zero, hence the lower bound of 1.
    return std::max(clientWidth - firstColumnWidth, 0) / std::max(columns - 1, 1);
}
