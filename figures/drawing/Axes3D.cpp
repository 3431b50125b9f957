/*
 * Draws the three axes of a 3D figure with their ticks, numbers and labels, and remembers where
 * they landed. Draw projects the axis lines, builds the region outside the cube's silhouette, then
 * handles the axes one after another: choose a tick step, draw each tick, place its number, and
 * last place the axis label. The regions object is shared by all these steps: each text placed
 * adds its rectangle, and later ticks and texts keep off it. The order of drawing thus decides
 * which text wins when space is short.
 */
#include "figures/drawing/Axes3D.h"

#include "core/numbers/BitFields.h"
#include "core/drawing/DeviceColour.h"
#include "core/numbers/NumberText.h"
#include "core/drawing/DrawingToolkit.h"
#include "figures/data/FigureData3D.h"
#include "figures/drawing/PictureCache.h"
#include "figures/drawing/Projection3D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// Sums in 64 bits, saturated: text extents and offsets come from fonts of any size.
int Add(int a, long long d) {
    return static_cast<int>(std::clamp<long long>(a + d, INT_MIN, INT_MAX));
}

CRect Shifted(const CRect& r, int dx, int dy) {
    // Each edge saturates by itself, so a rectangle pushed against the int limit shrinks instead
    // of wrapping round.
    return {Add(r.left, dx), Add(r.top, dy), Add(r.right, dx), Add(r.bottom, dy)};
}

CRect ShiftedBy(const CRect& r, double dx, double dy) {
    return Shifted(r, TruncToInt(dx), TruncToInt(dy));
}

// Takes the edges in either order, since top is the larger number where y grows upwards. Points on
// an edge count as inside.
bool RectHolds(const CRect& r, CPoint p) {
    return p.x >= std::min(r.left, r.right) && p.x <= std::max(r.left, r.right) &&
           p.y >= std::min(r.top, r.bottom) && p.y <= std::max(r.top, r.bottom);
}

// Summed in 64 bits, because two large coordinates of the same sign can overflow an int.
int Mid(int a, int b) {
    return static_cast<int>((static_cast<std::int64_t>(a) + b) / 2);
}

// Whether logical y grows upwards on the screen in this context.
bool YUp(const CDC& dc) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    dc.LPtoDPExact(0, 0, x0, y0);
    dc.LPtoDPExact(0, 1000, x1, y1);
    return y1 < y0;
}

// The screen vector of a unit model step along the tick axis (1: x, 2: z), pointing away from
// the cube: positive when the tick point's coordinate along it is at least 0.5.
void TickVector(const CView3D& view, const double model[3], int tickAxis, double* vx, double* vy) {
    // Projecting the step and the origin and subtracting them removes the shift of the projection
    // and leaves the pure direction and length on the screen. A point at x = 1 steps by +1, one at
    // x = 0 by -1.
    double vec[3] = {0, 0, 0};
    const int coord = tickAxis == 1 ? 0 : 2;
    vec[coord] = model[coord] >= 0.5 ? 1.0 : -1.0;
    double ox = 0, oy = 0;
    view.Project(0, 0, 0, &ox, &oy);
    view.Project(vec[0], vec[1], vec[2], vx, vy);
    *vx -= ox;
    *vy -= oy;
}

// A zero vector gives (0, 0) instead of a division by zero; Draw reads that pair as "no direction
// yet".
void UnitOf(double vx, double vy, double* ux, double* uy) {
    const double len = std::hypot(vx, vy);
    *ux = len > 0 ? vx / len : 0.0;
    *uy = len > 0 ? vy / len : 0.0;
}

} // namespace

// Strict comparisons: rectangles that only share an edge do not touch. Spans 0..10 and 10..20 give
// 10 < 10, which is false, so texts may stand side by side.
bool CAxisRegions::Touches(const CRect& r) const {
    const int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
    const int lo = std::min(r.top, r.bottom), hi = std::max(r.top, r.bottom);
    for (const CRect& u : used) {
        const int ul = std::min(u.left, u.right), ur = std::max(u.left, u.right);
        const int ulo = std::min(u.top, u.bottom), uhi = std::max(u.top, u.bottom);
        if (std::max(l, ul) < std::min(rr, ur) && std::max(lo, ulo) < std::min(hi, uhi))
            return true;
    }
    return false;
}

bool CAxisRegions::InUsed(CPoint p) const {
    for (const CRect& u : used)
        if (RectHolds(u, p))
            return true;
    return false;
}

// Tests the middle as well as the corners, because a text larger than the cube could cover it with
// all four corners clear.
bool RectInsideRegion(const CRect& r, const CRgn& region) {
    return region.PtInRegion(Mid(r.left, r.right), Mid(r.top, r.bottom)) &&
           region.PtInRegion(r.left, r.top) && region.PtInRegion(r.right, r.top) &&
           region.PtInRegion(r.left, r.bottom) && region.PtInRegion(r.right, r.bottom);
}

// Searches a free place for one text and draws it there. Numbers start from the axis middle, are
// moved clear of the line and the cube, and that offset is then carried over to the anchor; labels
// search around the axis middle itself. Returns false, with nothing drawn, when the place found
// fails the final tests. The caller must have set bottom-left text alignment.
bool PlaceAxisLabel(CDC& dc, CFigureData& data, CAxisRegions& regions, CPoint anchor,
                    CPoint axisMid, double tickDirX, double tickDirY, double dirX, double dirY,
                    std::string text, int mode, CRect* placed) {
    // The blanks count in the measured extent, so they keep a margin to neighbouring texts.
    if (mode == AXIS_TEXT_LABEL)
        text = "   " + text + "   ";
    const CSize extent = dc.GetTextExtent(text);
    // The search runs 15 (or 30) steps whatever the extent: counted in 64 bits, so that a
    // step near the top of the int range cannot wrap the count.
    const long long L = std::max(0, TruncToInt(1.5 * extent.cx));
    // For a text 100 units wide L is 150 and the step 10. The minimum of 1 keeps the loops
    // advancing when the text is very narrow or empty.
    const long long step = std::max<long long>(L / 15, 1);

    // The normal of the axis direction that points the way the ticks point.
    double nx = -dirY, ny = dirX;
    // Of the two perpendiculars the one with a positive dot product is kept: for an axis along (1,
    // 0) with ticks along (0, -1), the normal (0, 1) is turned into (0, -1).
    if (nx * tickDirX + ny * tickDirY < 0) {
        nx = -nx;
        ny = -ny;
    }

    // The text rectangle centred on the axis middle; top is its upper edge on the screen.
    const bool yUp = YUp(dc);
    CRect base;
    base.left = Add(axisMid.x, -(extent.cx / 2));
    base.right = Add(base.left, extent.cx);
    // Bottom must be the lower edge on the screen in both mappings, because the text is drawn from
    // r.bottom.
    if (yUp) {
        base.bottom = Add(axisMid.y, -(extent.cy / 2));
        base.top = Add(base.bottom, extent.cy);
    } else {
        base.top = Add(axisMid.y, -(extent.cy / 2));
        base.bottom = Add(base.top, extent.cy);
    }

    CRect r = base;
    if (mode == AXIS_TEXT_END || mode == AXIS_TEXT_TICK) {
        // Off the axis line along the ticks, then outwards until clear of the cube.
        for (long long k = step; k < L; k += step) {
            // Starts one step out, since the centred text covers the axis middle. If no step frees
            // it, base stays centred.
            const CRect moved = ShiftedBy(base, k * tickDirX, k * tickDirY);
            if (!RectHolds(moved, axisMid)) {
                base = moved;
                break;
            }
        }
        CRect out = base;
        for (long long k = 0; k < L; k += step) {
            out = ShiftedBy(base, k * nx, k * ny);
            if (RectInsideRegion(out, regions.outside))
                break;
        }
        // Two more units leave a small gap to the cube. When even that place is not clear, the
        // outward search is dropped and base keeps its place from the loop above.
        const CRect further = ShiftedBy(out, 2 * nx, 2 * ny);
        if (RectInsideRegion(further, regions.outside))
            base = further;
        // The offset found at the axis middle, applied at the tick.
        base = ShiftedBy(base, double(anchor.x) - axisMid.x, double(anchor.y) - axisMid.y);
        r = base;
        // End numbers may also slide along the axis until they clear earlier texts. Other tick
        // numbers stay put and are left out if they collide.
        if (mode == AXIS_TEXT_END) {
            for (long long k = 0; k < L; k += step) {
                r = ShiftedBy(base, k * dirX, k * dirY);
                if (!regions.Touches(r))
                    break;
            }
        }
    } else {
        bool found = false;
        for (long long k = step; k < 2 * L && !found; k += step) {
            // Nearest places first, and at each distance straight out before up, down and the two
            // diagonals. With the normal (1, 0) and k = 10 the tries are (10, 0), (0, 5), (0, -5),
            // (5, 5) and (5, -5).
            const double offsets[5][2] = {{k * nx, k * ny},
                                          {0, k / 2.0},
                                          {0, -k / 2.0},
                                          {k * nx / 2, k * (ny + 1) / 2},
                                          {k * nx / 2, k * (ny - 1) / 2}};
            for (const auto& o : offsets) {
                r = ShiftedBy(base, o[0], o[1]);
                if (!regions.Touches(r) && RectInsideRegion(r, regions.outside)) {
                    // The break leaves only the inner loop; the flag ends the outer one.
                    found = true;
                    break;
                }
            }
        }
    }
    // Reported even when the text is then refused, so the return value must be checked to know
    // whether it was drawn.
    if (placed)
        *placed = r;

    // Repeats the tests for every mode, because a search that ran out of steps leaves its last try
    // in r. End numbers are allowed to overlap the cube, but not to leave the figure or cover
    // another text.
    if (!RectInsideRegion(r, regions.figure) || regions.Touches(r) ||
        (mode != AXIS_TEXT_END && !RectInsideRegion(r, regions.outside)))
        return false;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    RecordTextOut(data, dc, r.left, r.bottom, 0, nullptr, text);
    dc.SetBkMode(oldMode);
    // Recorded only once drawn, so a refused text does not block the ones after it.
    regions.used.push_back(r);
    return true;
}

// ---------------------------------------------------------------------------------------------

CAxes3D::CAxes3D(CFigureData3D& data, const std::vector<COLORREF>& colours)
    : m_data(data), m_Colours(colours) {}

COLORREF CAxes3D::Colour(int i) const {
    // An index outside the colour list gives 0, which is black.
    const COLORREF c = i >= 0 && i < static_cast<int>(m_Colours.size()) ? m_Colours[i] : 0;
    return OutputColor(c);
}

// Draws a tick centred on the model point and returns its outer end, where the number is anchored,
// even if the line itself is left out. The length is in model units: with 0.05 and a unit step of
// 400 on the screen, each half is 0.025 * 400 = 10. The unit direction goes back to the caller for
// placing texts.
CPoint DrawTick3D(CDC& dc, const CAxisRegions& regions, const CView3D& view, const double model[3],
                  int tickAxis, double tickLength, double* unitX, double* unitY) {
    double vx = 0, vy = 0;
    TickVector(view, model, tickAxis, &vx, &vy);
    UnitOf(vx, vy, unitX, unitY);
    const double half = std::fabs(tickLength / 2);
    const CPoint h{TruncToInt(half * vx), TruncToInt(half * vy)};
    const CPoint p = view.ProjectPoint(model[0], model[1], model[2]);
    const CPoint a{Add(p.x, -static_cast<long long>(h.x)), Add(p.y, -static_cast<long long>(h.y))};
    const CPoint b{Add(p.x, h.x), Add(p.y, h.y)};
    // A tick with either end in a placed text is left out, so that it does not strike through a
    // number.
    if (!regions.InUsed(a) && !regions.InUsed(b)) {
        dc.MoveTo(a);
        dc.LineTo(b);
    }
    return b;
}

void CAxes3D::Draw(CDC& dc, const CRect& rect, const CRect& plot, int nearCorner, double xmin,
                   double xmax, double ymin, double ymax) {
    for (CAxisDrawn& a : m_Axes)
        a = CAxisDrawn{};
    // Results of the previous drawing are cleared before the pen is looked up, so the early return
    // leaves no old ticks or regions behind.
    m_Regions = CAxisRegions{};
    const bool scale = m_data.GetFlag(FIG3D_SCALE, 0) != 0;
    const bool labels = m_data.GetFlag(FIG3D_LABELS, 0) != 0;
    CPen pen;
    if (!GetLineStyle(static_cast<int>(m_data.GetFlag(FIG3D_AXES_STYLE, FLAG_NIBBLE)),
                      m_data.m_nDCKind, 0, &pen))
        return;
    pen.colour = Colour(6);

    // From here the context is changed, so every path must reach the restoring calls at the end;
    // that is why the tick loop uses break and not return.
    const CPen oldPen = dc.SelectObject(pen);
    const unsigned oldAlign = dc.SetTextAlign(TA_BOTTOM | TA_LEFT);
    const COLORREF oldText = dc.SetTextColor(RGB(0, 0, 0));
    const COLORREF oldBk = dc.SetBkColor(Colour(4));

    CView3D view;
    view.a = m_data.m_nAngleA * kDegreesToRadians;
    view.b = m_data.m_nAngleB * kDegreesToRadians;
    view.xmin = xmin;
    view.xmax = xmax;
    view.ymin = ymin;
    view.ymax = ymax;
    view.nearCorner = nearCorner;
    view.plot = plot;
    const bool below = std::abs(m_data.m_nAngleB) > 90;
    const int c = nearCorner;
    // The corner number packs x, y and z into bits 0, 1 and 2, as in the corner loop below: corner
    // 5 has x = 1, y = 0, z = 1.
    const int cx = c & 1, cz = (c >> 2) & 1;

    // The axis lines.
    CPoint mid[3];
    double dir[3][2];
    // Axis 0 carries the values along y, axis 1 the first argument along x, axis 2 the second
    // along z. All lines are drawn before any text.
    for (int a = 0; a < 3; ++a) {
        double x = 0, y = 0, z = 0;
        AxisEnd(c, a, 1, below, &x, &y, &z);
        const CPoint p1 = view.ProjectPoint(x, y, z);
        AxisEnd(c, a, 0, below, &x, &y, &z);
        const CPoint p0 = view.ProjectPoint(x, y, z);
        dc.MoveTo(p1);
        dc.LineTo(p0);
        m_Axes[a].start = p1;
        m_Axes[a].end = p0;
        mid[a] = {Mid(p0.x, p1.x), Mid(p0.y, p1.y)};
        double dx = static_cast<double>(p0.x) - p1.x, dy = static_cast<double>(p0.y) - p1.y;
        double len = std::hypot(dx, dy);
        // An axis seen end-on projects to a single point; the floor of 1 avoids dividing by zero.
        if (len < 1)
            len = 1;
        dir[a][0] = dx / len;
        dir[a][1] = dy / len;
    }

    // The outside of the cube.
    CPoint corners[8];
    for (int k = 0; k < 8; ++k)
        corners[k] = view.ProjectPoint(k & 1, (k >> 1) & 1, (k >> 2) & 1);
    // Corners are listed round each face, neighbours differing in one bit, so that the polygon
    // does not cross itself.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    m_Regions.figure.CreateRectRgnIndirect(rect);
    m_Regions.outside.CreateRectRgnIndirect(rect);
    // Taking away all six projected faces, hidden ones included, leaves the figure rectangle
    // without the cube's silhouette.
    for (const auto& face : kFaces) {
        const CPoint poly[4] = {corners[face[0]], corners[face[1]], corners[face[2]],
                                corners[face[3]]};
        CRgn faceRegion, rest;
        faceRegion.CreatePolygonRgn(poly, 4, ALTERNATE);
        rest.CombineRgn(m_Regions.outside, faceRegion, RGN_DIFF);
        m_Regions.outside = rest;
    }

    const double tickLength = m_data.GetFlag(FIG3D_TICK_SIZE, FLAG_NIBBLE) * 0.0125;
    const double vmin = m_data.GetValueLimit(AXP_VALUE_MIN);
    const double vmax = m_data.GetValueLimit(AXP_VALUE_MAX);
    for (int a = 0; a < 3; ++a) {
        const int arg = a == 1 ? AXP_ARG1 : AXP_ARG2;
        const double lo = a == 0 ? vmin : m_data.GetParam(AXP_VIEW_MIN | arg);
        const double hi = a == 0 ? vmax : m_data.GetParam(AXP_VIEW_MAX | arg);
        double clo = lo, chi = hi;
        // The range is rounded on copies and only the step is used; lo and hi keep the true
        // limits, to which the ticks are scaled.
        const double step = AutoAxisRange(&clo, &chi, false, false, true);
        int kmin = 0, kmax = 0;
        // Without a usable tick range this axis and the ones after it get no ticks or texts, but
        // the context is still restored.
        if (!TickIndexRange(&lo, &hi, &step, &kmin, &kmax) || kmax < kmin)
            break;

        // One number format for the whole axis.
        std::vector<double> values;
        const int sample = std::min(kmax - kmin + 1, 20);
        // At most 20 values decide the format, which bounds the work on a dense axis. Adding 0.0
        // turns a negative zero into plain zero, so no "-0" appears.
        for (int t = 0; t < sample; ++t)
            values.push_back(TickLabelOrder(t, &kmin, &kmax) * step + 0.0);
        int numberMode = FMT_FIXED;
        const std::uint32_t format = FormatColumn(values, 0, 15, 18, numberMode);
        // Precision sits in the low 16 bits and the number of decimals in the high ones:
        // 0x00020005 means precision 5 with 2 decimals.
        const int precision = static_cast<int>(format & 0xFFFFu);
        const int decimals = static_cast<int>(format >> 16);

        // Value ticks point along whichever of x and z looks longer on the screen, x on a tie, so
        // they do not collapse when one is seen end-on. Ticks of each argument axis point along
        // the other argument's direction.
        const int tickAxis = a == 0 ? (ProjectedAxisLength(2, &view.b, &view.a) >
                                               ProjectedAxisLength(1, &view.b, &view.a)
                                           ? 2
                                           : 1)
                                    : (a == 1 ? 2 : 1);
        double start[3];
        AxisEnd(c, a, 1, below, &start[0], &start[1], &start[2]);
        double unitX = 0, unitY = 0;
        // The loop follows TickLabelOrder, not rising values, because the first two ticks get the
        // end placing and claim their space before the rest.
        for (int t = 0; t <= kmax - kmin; ++t) {
            const int index = TickLabelOrder(t, &kmin, &kmax);
            const double value = index * step;
            double model[3] = {start[0], start[1], start[2]};
            if (a == 0) {
                model[1] = (value - vmin) / (vmax - vmin);
            } else {
                const double pos = (value - lo) / (hi - lo);
                // Five percent of the edge stays free at the near corner's side: x runs 0.05..1
                // when cx is 0 and 0..0.95 when it is 1. The second argument runs backwards, so
                // with cz = 0 its lowest value lies at z = 1 and its highest at 0.05.
                if (a == 1)
                    model[0] = 0.95 * pos + 0.05 * (1 - cx);
                else
                    model[2] = 0.95 * (1 - pos) + 0.05 * (1 - cz);
            }
            // The small tolerance keeps end ticks that rounding has pushed just past the cube.
            bool inside = true;
            for (double m : model)
                inside = inside && m >= -0.000001 && m <= 1.000001;
            if (!inside)
                continue; // also a position that is not a number
            const CPoint outer =
                DrawTick3D(dc, m_Regions, view, model, tickAxis, tickLength, &unitX, &unitY);
            // Kept for each tick inside the cube, whether or not its number is shown or finds
            // room.
            m_Axes[a].tickValues.push_back(value);
            m_Axes[a].tickPoints.push_back(view.ProjectPoint(model[0], model[1], model[2]));
            if (scale) {
                std::string number;
                FormatNumber(value + 0.0, number, precision, 15, 18, numberMode);
                PadDecimals(number, decimals);
                dc.SetTextColor(Colour(9));
                const int mode = t < 2 ? AXIS_TEXT_END : AXIS_TEXT_TICK;
                // The two end numbers slide in opposite directions along the axis: tick 0 along
                // dir and tick 1 against it, the other way round for the second argument.
                double sign = t == 1 ? -1.0 : 1.0;
                if (a == 2 && t < 2)
                    sign = -sign;
                // The result is ignored on purpose of layout: a number without room is left out
                // while its tick stays.
                PlaceAxisLabel(dc, m_data, m_Regions, outer, mid[a], unitX, unitY, sign * dir[a][0],
                               sign * dir[a][1], " " + number + " ", mode);
            }
        }
        dc.SetTextColor(Colour(8));
        // Only the argument axes are labelled here. The label comes after its own axis's numbers,
        // so it gives way to them, but before the numbers of the next axis.
        if (labels && a != 0) {
            std::string label;
            m_data.GetLabel(a, label);
            if (!label.empty()) {
                if (unitX == 0 && unitY == 0) {
                    // No tick inside the cube: the direction its ticks would have.
                    double vx = 0, vy = 0;
                    TickVector(view, start, tickAxis, &vx, &vy);
                    UnitOf(vx, vy, &unitX, &unitY);
                }
                PlaceAxisLabel(dc, m_data, m_Regions, mid[a], mid[a], unitX, unitY, dir[a][0],
                               dir[a][1], label, AXIS_TEXT_LABEL);
            }
        }
    }

    dc.SetBkColor(oldBk);
    dc.SetTextColor(oldText);
    dc.SetTextAlign(oldAlign);
    dc.SelectObject(oldPen);
}
