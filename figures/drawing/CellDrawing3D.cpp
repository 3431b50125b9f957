/*
 * Paints surface cells, cross-sections and coloured edges into a device context. DrawCell combines
 * flat polygons and coloured edges, or two triangles, according to the surface style. The triangle
 * filler walks pixel columns, takes each span from EdgeY, cuts it to the visible box and hands
 * interpolated palette positions to CShadePixel, which in RGB mode blends entries through
 * PaletteColorAt. Changed pens, brushes and fill modes are put back before returning, since
 * DrawCell reads the mesh pen from the context.
 */
#include "figures/drawing/CellDrawing3D.h"

#include "core/numbers/BitFields.h"
#include "core/drawing/PaletteTable.h"
#include "core/drawing/DrawingToolkit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

void PaletteColorAt(const CPaletteTable& palette, double t, CPaletteRGB out[2]) {
    const int k = TruncToInt(t);
    CPaletteTable::Entry e0, e1;
    const bool has0 = palette.GetEntry(k, e0);
    const bool has1 = palette.GetEntry(k + 1, e1);
    if (!has1)
        e1 = e0;
    if (!has0)
        e0 = e1;
    // The fraction weights the upper entry: t = 2.25 between reds 100 and 200 gives 100 + 0.25 *
    // 100 = 125. A non-finite t gets weight 0, which keeps NaN out of the products.
    const double f = std::isfinite(t) ? t - std::trunc(t) : 0.0;
    out[0] = {static_cast<unsigned>(TruncToInt(e0.red + f * (e1.red - e0.red))),
              static_cast<unsigned>(TruncToInt(e0.green + f * (e1.green - e0.green))),
              static_cast<unsigned>(TruncToInt(e0.blue + f * (e1.blue - e0.blue)))};
    out[1] = {e1.red, e1.green, e1.blue};
}

// At x = 1 the edge (0,10)-(4,20) gives 10 + 10 * 1 / 4 = 12.5, cut to 12. A vertical edge has no
// single y and yields the first point's, so the argument order matters there.
int EdgeY(const CPoint* a, const CPoint* b, int x) {
    if (a->x == b->x)
        return a->y;
    return TruncToInt(a->y + static_cast<double>(b->y - a->y) * (x - a->x) /
                                 static_cast<double>(b->x - a->x));
}

double PointDistance(const CPoint* a, const CPoint* b) {
    return std::hypot(static_cast<double>(a->x) - b->x, static_cast<double>(a->y) - b->y);
}

double PointDistance(const CPoint* a, int x, int y) {
    return std::hypot(static_cast<double>(a->x) - x, static_cast<double>(a->y) - y);
}

namespace {

// Sets one shaded pixel: v clamped to lo..hi (NaN reads as lo).
class CShadePixel {
public:
    CShadePixel(CDC* dc, const CPaletteTable& palette, int lo, int hi, bool rgb)
        : m_dc(dc), m_palette(palette), m_lo(lo), m_hi(hi), m_rgb(rgb) {}

    void operator()(int x, int y, double v) const {
        // Negated because comparisons with NaN are false: NaN ends up here and is replaced before
        // TruncToInt sees it.
        if (!(v >= m_lo))
            v = m_lo;
        else if (v > m_hi)
            v = m_hi;
        if (!m_rgb) {
            m_dc->SetPixel(x, y, PALETTEINDEX(static_cast<unsigned>(TruncToInt(v))));
            return;
        }
        CPaletteRGB e[2];
        PaletteColorAt(m_palette, v, e);
        m_dc->SetPixel(x, y, RGB(e[0].r, e[0].g, e[0].b));
    }
    void Index(int x, int y, int index) const {
        m_dc->SetPixel(x, y, PALETTEINDEX(static_cast<unsigned>(index)));
    }

private:
    CDC* m_dc;
    const CPaletteTable& m_palette;
    int m_lo, m_hi;
    bool m_rgb;
};

void OrderedSpan(int ya, int yb, int* from, int* to) {
    *from = std::min(ya, yb);
    *to = std::max(ya, yb);
}

// The logical pixels the context can show (its clip box, or the whole device), inclusive on
// both ends: the shading loops visit no pixel outside it, so that a cell far larger than the
// device (a damaged figure rectangle) costs no more than the device's own pixels.
struct CVisibleBox {
    int xLo, xHi, yLo, yHi;

    explicit CVisibleBox(const CDC& dc) {
        // The right and bottom edges are exclusive, and one pixel can only be taken off in device
        // units, hence the trip there and back. Either conversion may flip an axis, so the bounds
        // are sorted after both.
        CRect d = dc.LPtoDP(dc.GetClipBox());
        if (d.left > d.right)
            std::swap(d.left, d.right);
        if (d.top > d.bottom)
            std::swap(d.top, d.bottom);
        const CPoint a = dc.DPtoLP(CPoint{d.left, d.top});
        const CPoint b = dc.DPtoLP(CPoint{d.right - 1, d.bottom - 1});
        xLo = std::min(a.x, b.x);
        xHi = std::max(a.x, b.x);
        yLo = std::min(a.y, b.y);
        yHi = std::max(a.y, b.y);
        // An empty clip box puts each upper bound one below its lower bound, so the loops run zero
        // times.
        if (d.right <= d.left || d.bottom <= d.top) {
            xHi = xLo - 1; // nothing visible
            yHi = yLo - 1;
        }
    }
    // The part of from..to inside the box (empty when from > to afterwards).
    void ClampY(int* from, int* to) const {
        *from = std::max(*from, yLo);
        *to = std::min(*to, yHi);
    }
};

} // namespace

void FillShadedTriangle(CDC* dc, const CPaletteTable& palette, CPoint p[3], COLORREF a[3], int lo,
                        int hi, bool rgb) {
    for (int k = 0; k < 3; ++k)
        a[k] &= 0xFFFFu;
    const int avg = static_cast<int>((a[0] + a[1] + a[2]) / 3);
    if (hi < lo)
        std::swap(lo, hi);
    // Three compare-and-swap steps sort the corners by x, each colour index moving with its
    // corner. Both arrays are the caller's, so a caller that still needs its order must pass
    // copies.
    auto order = [&](int u, int v) {
        if (p[u].x > p[v].x) {
            std::swap(p[u], p[v]);
            std::swap(a[u], a[v]);
        }
    };
    order(0, 1);
    order(1, 2);
    order(0, 1);

    const double x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[1].y, x2 = p[2].x, y2 = p[2].y;
    const double a0 = a[0], a1 = a[1], a2 = a[2];
    // Twice the signed area, zero for collinear corners. The coordinates are whole numbers, so a
    // real triangle gives at least 1 in size and the threshold only sorts out the degenerate ones.
    const double det = x0 * y1 + x2 * y0 + x1 * y2 - x2 * y1 - x0 * y2 - x1 * y0;
    const bool plane = std::fabs(det) > 1e-8;
    // The plane through (x_k, y_k, a_k): value = (-A x - B y - D) / det.
    const double A = y0 * a1 + y1 * a2 + y2 * a0 - y0 * a2 - y1 * a0 - y2 * a1;
    const double B = x0 * a2 + x1 * a0 + x2 * a1 - x1 * a2 - x0 * a1 - x2 * a0;
    const double D =
        x2 * y1 * a0 + x0 * y2 * a1 + x1 * y0 * a2 - x2 * y0 * a1 - x1 * y2 * a0 - x0 * y1 * a2;
    // Corners (0,0), (0,4), (4,0) with indices 0, 0, 8 give det = -16, A = 32 and B = D = 0, so
    // pixel (1,1) gets -32 / -16 = 2.
    auto planeValue = [&](int x, int y) { return (-A * x - B * y - D) / det; };

    const CShadePixel put(dc, palette, lo, hi, rgb);
    const CVisibleBox box(*dc);
    const double d01 = PointDistance(&p[0], &p[1]);
    const double d12 = PointDistance(&p[1], &p[2]);
    const double d02 = PointDistance(&p[0], &p[2]);

    // With three different columns the long edge p0-p2 bounds every span, while the other bound
    // changes from p0-p1 to p1-p2 at the middle corner. Different columns also keep d01 and d12
    // above zero.
    if (p[0].x != p[1].x && p[1].x != p[2].x) {
        int from = 0, to = 0;
        for (int x = std::max(p[0].x, box.xLo), end = std::min(p[1].x, box.xHi); x <= end; ++x) {
            OrderedSpan(EdgeY(&p[0], &p[2], x), EdgeY(&p[1], &p[0], x), &from, &to);
            box.ClampY(&from, &to);
            for (int y = from; y <= to; ++y)
                put(x, y,
                    plane ? planeValue(x, y) : a0 + (a1 - a0) * PointDistance(&p[0], x, y) / d01);
        }
        // Starts one column further on, because the first loop has already painted the middle
        // corner's column.
        for (int x = std::max(p[1].x + 1, box.xLo), end = std::min(p[2].x, box.xHi); x <= end;
             ++x) {
            OrderedSpan(EdgeY(&p[0], &p[2], x), EdgeY(&p[1], &p[2], x), &from, &to);
            box.ClampY(&from, &to);
            for (int y = from; y <= to; ++y)
                put(x, y,
                    plane ? planeValue(x, y) : a1 + (a2 - a1) * PointDistance(&p[1], x, y) / d12);
        }
        return;
    }
    // After the sort, equal outer columns put all three corners in one. EdgeY cannot give a span
    // there, so it comes from the extreme y values.
    if (p[0].x == p[2].x) {
        // All three on one column.
        int from = std::min({p[0].y, p[1].y, p[2].y});
        int to = std::max({p[0].y, p[1].y, p[2].y});
        const int x = p[0].x;
        if (x < box.xLo || x > box.xHi)
            return;
        box.ClampY(&from, &to);
        for (int y = from; y <= to; ++y) {
            // When the first and last corners coincide, the average index replaces an
            // interpolation that would divide by zero.
            if (d02 > 0)
                put(x, y, a0 + (a2 - a0) * PointDistance(&p[0], x, y) / d02);
            else
                put.Index(x, y, avg);
        }
        return;
    }
    // Exactly two on one column.
    const CPoint* e0 = &p[1];
    // The second edge joins p1 to the corner outside its column, so it is not vertical; with p0-p2
    // it bounds the whole triangle in one sweep.
    const CPoint* e1 = p[0].x == p[1].x ? &p[2] : &p[0];
    int from = 0, to = 0;
    for (int x = std::max(p[0].x, box.xLo), end = std::min(p[2].x, box.xHi); x <= end; ++x) {
        OrderedSpan(EdgeY(&p[0], &p[2], x), EdgeY(e0, e1, x), &from, &to);
        box.ClampY(&from, &to);
        for (int y = from; y <= to; ++y)
            put(x, y, plane ? planeValue(x, y) : a0 + (a2 - a0) * PointDistance(&p[0], x, y) / d02);
    }
}

namespace {

void ClosedOutline(CDC* dc, const CPoint* p, int n) {
    CPoint line[5];
    // The buffer holds four corners and the closing point.
    n = std::min(n, 4);
    for (int k = 0; k < n; ++k)
        line[k] = p[k];
    line[n] = p[0];
    dc->Polyline(line, n + 1);
}

} // namespace

void DrawFlatPolygon(CDC* dc, const CPoint* p, int n, COLORREF fill, COLORREF lineColour,
                     int lineStyle, bool outlineOnly, int logPixelsY) {
    CPen pen;
    if (n < 2 || !GetLineStyle(lineStyle, GetDCKind(*dc), logPixelsY, &pen))
        return;
    pen.colour = lineColour;
    const CPen oldPen = dc->SelectObject(pen);
    if (outlineOnly) {
        dc->MoveTo(p[0]);
        for (int k = 1; k < n; ++k)
            dc->LineTo(p[k]);
        dc->LineTo(p[0]);
    } else {
        const CBrush oldBrush = dc->SelectObject(CBrush(fill));
        dc->Polygon(p, n);
        dc->SelectObject(oldBrush);
    }
    dc->SelectObject(oldPen);
}

void DrawColoredEdge(CDC* dc, const CPoint* p0, const CPoint* p1, const COLORREF* c0,
                     const COLORREF* c1, int width) {
    const int i0 = static_cast<int>(*c0 & 0xFFFFu), i1 = static_cast<int>(*c1 & 0xFFFFu);
    const COLORREF flags = *c0 & 0xFF000000u;
    // One piece per colour step: indices 10 and 13 give n = 4 and f = 1/3, so the pieces take 10,
    // 11, 12, 13 and end at 1/4, 2/4, 3/4 and the full length. Equal indices give a single piece,
    // where f = 0 avoids a division by zero.
    const int n = std::abs(i0 - i1) + 1;
    const double f = n > 1 ? 1.0 / (n - 1) : 0.0;
    // Saved up front, since SelectObject in the loop returns the previous piece's pen rather than
    // the caller's.
    const CPen oldPen = dc->GetCurrentPen();
    dc->MoveTo(*p0);
    for (int s = 0; s < n; ++s) {
        // A hair above the product so that the last piece lands exactly on c1.
        const int index = TruncToInt((1 - s * f) * i0 + s * f * i1 + 1e-9);
        dc->SelectObject(CPen(PS_SOLID, width, flags | static_cast<COLORREF>(index)));
        const double t = static_cast<double>(s + 1) / n;
        dc->LineTo(TruncToInt(p0->x + t * (p1->x - p0->x) + 0.5),
                   TruncToInt(p0->y + t * (p1->y - p0->y) + 0.5));
    }
    dc->SelectObject(oldPen);
}

void DrawCell(CDC* dc, const CPaletteTable& palette, const CPoint p[4], CPoint work[3],
              const COLORREF c[4], COLORREF lineColour, COLORREF background, int surfaceStyle,
              int meshStyle, int lo, int hi, bool rgb, int logPixelsY) {
    (void)lineColour; // the mesh pen selected by the renderer carries it
    const bool meshPen = dc->GetCurrentPen().style != PS_NULL;
    auto edges = [&] {
        // meshStyle serves as the pen width here, and the modulo joins corner 3 back to corner 0.
        for (int k = 0; k < 4; ++k)
            DrawColoredEdge(dc, &p[k], &p[(k + 1) % 4], &c[k], &c[(k + 1) % 4], meshStyle);
    };
    switch (surfaceStyle) {
    case SURFACE_FILLED_EDGES:
        // The fill must precede the edges, which it would otherwise cover.
        DrawFlatPolygon(dc, p, 4, background, background, meshStyle, false, logPixelsY);
        edges();
        break;
    case SURFACE_EDGES:
        edges();
        break;
    case SURFACE_FILLED:
        DrawFlatPolygon(dc, p, 4, background, background, meshStyle, false, logPixelsY);
        if (meshPen)
            ClosedOutline(dc, p, 4);
        break;
    case SURFACE_OUTLINES:
        if (meshPen)
            ClosedOutline(dc, p, 4);
        break;
    default: {
        // Shaded: the triangles (p0, p1, p2) and (p0, p3, p2).
        COLORREF a[3] = {c[0], c[1], c[2]};
        // FillShadedTriangle reorders its corners and colours, so it gets copies, and both are
        // loaded afresh for the second triangle. The two triangles share the diagonal p0-p2.
        work[0] = p[0];
        work[1] = p[1];
        work[2] = p[2];
        FillShadedTriangle(dc, palette, work, a, lo, hi, rgb);
        COLORREF b[3] = {c[0], c[3], c[2]};
        work[0] = p[0];
        work[1] = p[3];
        work[2] = p[2];
        FillShadedTriangle(dc, palette, work, b, lo, hi, rgb);
        // The mesh goes on last, or the shading would paint over it.
        if (meshStyle != 0 && meshPen)
            ClosedOutline(dc, p, 4);
        break;
    }
    }
}

void FillSection(CDC* dc, const CPoint* p, int n, COLORREF fill, COLORREF line, int width,
                 bool outlineOnly) {
    if (n < 2)
        return;
    if (!outlineOnly) {
        const CPen oldPen = dc->SelectObject(CPen(PS_NULL, 0, 0));
        const CBrush oldBrush = dc->SelectObject(CBrush(fill));
        // Where a curve overlaps itself in the same direction, the winding rule keeps the overlap
        // filled; alternate filling would leave a hole.
        const int oldMode = dc->SetPolyFillMode(WINDING);
        dc->Polygon(p, n);
        dc->SetPolyFillMode(oldMode);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    if (width != 0) {
        // Polyline does not close a figure, so a copy gets the first point appended; the caller's
        // array is read-only.
        std::vector<CPoint> closed(p, p + n);
        closed.push_back(p[0]);
        const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, width, line));
        dc->Polyline(closed.data(), static_cast<int>(closed.size()));
        dc->SelectObject(oldPen);
    }
}
