/*
 * Draws curves, markers, ticks and frames into a device context. A curve gets its pen from
 * GetLineStyle, whose widths come through LineWidthWord from the preferences object set last or,
 * without one, from the factory defaults; DrawMarker then adds the markers over the finished line.
 * For an axis, TickIndexRange gives indices that may reach past the ends, so DrawAxisTicks tests
 * each pixel position before passing it to DrawTick. Routines that select their own pen or brush
 * put the previous one back.
 */
#include "core/drawing/DrawingToolkit.h"

#include "core/numbers/BitFields.h"
#include "core/drawing/FontConversion.h"
#include "core/settings/Preferences.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {
const CPreferences* g_pPrefs = nullptr;
}  // namespace

// Only the pointer is kept, so the object must outlive its use here; null brings back the factory
// values.
void SetDrawingPreferences(const CPreferences* prefs) { g_pPrefs = prefs; }

unsigned LineWidthWord(int style) {
    if (style < 1 || style > 7) return 0;
    if (g_pPrefs) return g_pPrefs->GetPrefValue(PREF_LINE_WIDTHS + style - 1);
    struct Factory {
        int w[7] = {};
        Factory() { GetFactoryDefaults("General", "GEN31", 7, w); }
    };
    // Read once, on the first call made without preferences, and kept for the rest of the run.
    static const Factory factory;
    return static_cast<unsigned>(factory.w[style - 1]);
}

bool PrintBitmapsOption() {
    if (g_pPrefs) return g_pPrefs->GetPrefOption(OPT_PRINT_BITMAPS);
    static const int options = [] {
        int v = 0;
        GetFactoryDefaults("General", "GEN40", 1, &v);
        return v;
    }();
    return (options >> OPT_PRINT_BITMAPS) & 1;
}

// A solid pen of width 0 is set first, so style and width are defined even when the result is
// false.
bool GetLineStyle(int style, int dcKind, int scale, CPen* pen) {
    pen->style = PS_SOLID;
    pen->width = 0;
    if (style >= 1 && style <= 7) {
        const unsigned word = LineWidthWord(style);
        double w = 0.0;
        if (dcKind == DCK_SCREEN) {
            const int dpi = std::max(GetScreenLogPixelsY(), 1);
            w = static_cast<double>(word & 0xFFFFu) * 1000.0 / dpi;
        } else {
            w = static_cast<double>(word >> 16);
        }
        // Example: 2 pixels at 96 per inch give 20.83; with scale 0 that is cut to 20, with scale
        // 500 it becomes ceil(10.42) = 11.
        pen->width = scale > 0 ? static_cast<int>(std::ceil(scale * w * 0.001))
                               : static_cast<int>(w);
        return true;
    }
    switch (style) {
    case 8: pen->style = PS_DASH; return true;
    case 9: pen->style = PS_DOT; return true;
    case 10: pen->style = PS_DASHDOT; return true;
    case 11: pen->style = PS_DASHDOTDOT; return true;
    default: return false;
    }
}

bool PrepareMarkerTools(CDC* dc, CPen* pen, CBrush* brush, COLORREF colour, int markerStyle,
                        int width) {
    if (markerStyle == MARKER_NONE) return false;
    if (!pen->CreatePen(PS_SOLID, width, colour)) return false;
    if (markerStyle == MARKER_CIRCLE)
        *brush = CBrush::Hollow();
    else if (!brush->CreateSolidBrush(colour))
        return false;
    dc->SetPolyFillMode(ALTERNATE);
    return true;
}

int MarkerSizeForMapMode(const CDC* dc, unsigned size, unsigned scale) {
    if (size < 2) return 1;
    switch (dc->GetMapMode()) {
    case MM_TEXT: return static_cast<int>(size);
    case MM_HIMETRIC: return static_cast<int>(size * scale * 0.3);
    case MM_HIENGLISH:
    case MM_ANISOTROPIC: return static_cast<int>(size * scale * 0.1);
    default: return 0;
    }
}

namespace {

void ClosedOutline(CDC* dc, const CPoint* p, int n) {
    dc->MoveTo(p[0]);
    for (int i = 1; i < n; ++i) dc->LineTo(p[i]);
    dc->LineTo(p[0]);
}

void Segment(CDC* dc, CPoint a, CPoint b) {
    dc->MoveTo(a);
    dc->LineTo(b);
}

}  // namespace

void DrawMarker(CDC* dc, const CPoint* at, unsigned size, unsigned style, CPoint work[4],
                const COLORREF* colour) {
    if (size == 0) return;
    if (size == 1) {
        dc->SetPixel(at->x, at->y, *colour);
        return;
    }
    if (style == MARKER_NONE || style >= MARKER_STYLE_COUNT) return;
    const int m = MarkerSizeForMapMode(dc, size, 100);
    // Converted as a size, so only the scale of the mapping counts; abs covers a mapping that
    // flips the sign, and the lower limit keeps tiny markers visible.
    const int s = std::max(std::abs(dc->LPtoDP(CSize{m, m}).cx), 1);
    const CPoint d = dc->LPtoDP(*at);  // device pixels, y downwards
    const int x = d.x;
    const int y = d.y;
    // Each shape fills work with device pixels, and DPtoLP then turns them into logical units in
    // place, as the drawing calls expect.
    auto set = [&](int i, int px, int py) { work[i] = CPoint{px, py}; };
    switch (style) {
    case MARKER_SQUARE:
    case MARKER_SQUARE_FILLED:
        set(0, x - s, y + s); set(1, x + s, y + s); set(2, x + s, y - s); set(3, x - s, y - s);
        dc->DPtoLP(work, 4);
        if (style == MARKER_SQUARE) ClosedOutline(dc, work, 4); else dc->Polygon(work, 4);
        break;
    case MARKER_DIAMOND:
    case MARKER_DIAMOND_FILLED:
        set(0, x - s, y); set(1, x, y + s); set(2, x + s, y); set(3, x, y - s);
        dc->DPtoLP(work, 4);
        if (style == MARKER_DIAMOND) ClosedOutline(dc, work, 4); else dc->Polygon(work, 4);
        break;
    case MARKER_CIRCLE:
    case MARKER_CIRCLE_FILLED:
        set(0, x - s, y - s - 1); set(1, x + s + 1, y + s);
        // Both circles take the same call, so the selected brush alone tells them apart. At pixel
        // (100, 50) with s = 3 the box runs from (97, 46) to (104, 53), 7 pixels each way.
        dc->DPtoLP(work, 2);
        dc->Ellipse(CRect{work[0].x, work[0].y, work[1].x, work[1].y});
        break;
    case MARKER_TRIANGLE_UP:
    case MARKER_TRIANGLE_UP_FILLED:
        set(0, x - s, y + s); set(1, x + s, y + s); set(2, x, y - s - 1);
        dc->DPtoLP(work, 3);
        if (style == MARKER_TRIANGLE_UP) ClosedOutline(dc, work, 3); else dc->Polygon(work, 3);
        break;
    case MARKER_TRIANGLE_DOWN:
    case MARKER_TRIANGLE_DOWN_FILLED:
        set(0, x - s, y - s); set(1, x, y + s + 1); set(2, x + s, y - s);
        dc->DPtoLP(work, 3);
        if (style == MARKER_TRIANGLE_DOWN) ClosedOutline(dc, work, 3); else dc->Polygon(work, 3);
        break;
    // The far ends go one pixel further because a GDI LineTo leaves out its end point: with s = 3
    // each stroke covers 7 pixels.
    case MARKER_PLUS:
        set(0, x, y + s); set(1, x, y - s - 1); set(2, x - s, y); set(3, x + s + 1, y);
        dc->DPtoLP(work, 4);
        Segment(dc, work[0], work[1]);
        Segment(dc, work[2], work[3]);
        break;
    case MARKER_CROSS:
        set(0, x - s, y - s); set(1, x + s + 1, y + s + 1); set(2, x - s, y + s);
        set(3, x + s + 1, y - s - 1);
        dc->DPtoLP(work, 4);
        Segment(dc, work[0], work[1]);
        Segment(dc, work[2], work[3]);
        break;
    case MARKER_VBAR:
        set(0, x, y - s); set(1, x, y + s);
        dc->DPtoLP(work, 2);
        Segment(dc, work[0], work[1]);
        break;
    case MARKER_HBAR:
        set(0, x - s, y); set(1, x + s, y);
        dc->DPtoLP(work, 2);
        Segment(dc, work[0], work[1]);
        break;
    default: break;
    }
}

bool DrawDataPolyline(CDC* dc, const CRect* plot, const double* values, std::size_t count,
                      double vMin, double vMax, double xMin, double xMax, double start,
                      double step, COLORREF colour, int lineStyle, int markerStyle,
                      int markerSize) {
    if (count < 1 || values == nullptr) return true;
    const CPen oldPen = dc->GetCurrentPen();
    const CBrush oldBrush = dc->GetCurrentBrush();
    // A point is drawable when its position is finite before any integer conversion; the
    // rounded mapping then limits it to the 16-bit range.
    auto finitePoint = [&](std::size_t i) {
        const double x = start + static_cast<double>(i) * step;
        return std::isfinite(values[i]) && std::isfinite(MapToPixelF(x, xMin, xMax, plot->left, plot->right)) &&
               std::isfinite(MapToPixelF(values[i], vMin, vMax, plot->bottom, plot->top));
    };
    CPen linePen;
    const bool line = GetLineStyle(lineStyle, GetDCKind(*dc), 0, &linePen);
    if (line) {
        linePen.colour = colour;
        dc->SelectObject(linePen);
        // Runs of finite points as polylines: the same segments as moving to the first point
        // and drawing lines to each following one, with one call per run.
        std::vector<CPoint> run;
        run.reserve(std::min<std::size_t>(count, 65536));
        auto flush = [&] {
            // A run of one point has no segment; such an isolated value shows only through its
            // marker.
            if (run.size() >= 2) dc->Polyline(run.data(), static_cast<int>(run.size()));
            run.clear();
        };
        for (std::size_t i = 0; i < count; ++i) {
            if (!finitePoint(i)) {
                flush();
                continue;
            }
            const double x = start + static_cast<double>(i) * step;
            run.push_back({MapToPixelRounded(x, xMin, xMax, plot->left, plot->right),
                           MapToPixelRounded(values[i], vMin, vMax, plot->bottom, plot->top)});
            if (run.size() >= 65536) {
                // Keep the run connected across the split.
                const CPoint last = run.back();
                flush();
                // Example: 65537 finite points go out as one run of 65536 and one of 2 that share
                // a point.
                run.push_back(last);
            }
        }
        flush();
    }
    CPen markerPen;
    CBrush markerBrush;
    // The marker pen copies the width of the line, or takes 0 when there is none; a false result,
    // as for marker style 0, leaves out all markers.
    if (PrepareMarkerTools(dc, &markerPen, &markerBrush, colour, markerStyle,
                           line ? linePen.width : 0)) {
        dc->SelectObject(markerPen);
        dc->SelectObject(markerBrush);
        CPoint work[4];
        for (std::size_t i = 0; i < count; ++i) {
            if (!finitePoint(i)) continue;
            const double x = start + static_cast<double>(i) * step;
            const int px = std::clamp(MapToPixel(x, xMin, xMax, plot->left, plot->right), -32768, 32767);
            const CPoint at{px, MapToPixelRounded(values[i], vMin, vMax, plot->bottom, plot->top)};
            DrawMarker(dc, &at, static_cast<unsigned>(markerSize), static_cast<unsigned>(markerStyle),
                       work, &colour);
        }
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    return true;
}

void DrawRectOutline(CDC* dc, const CRect* r, bool diagonals) {
    dc->MoveTo(r->left, r->top);
    dc->LineTo(r->right, r->top);
    dc->LineTo(r->right, r->bottom);
    dc->LineTo(r->left, r->bottom);
    dc->LineTo(r->left, r->top);
    if (diagonals) {
        dc->LineTo(r->right, r->bottom);
        dc->MoveTo(r->left, r->bottom);
        dc->LineTo(r->right, r->top);
    }
}

void DrawFrameRectPen(CDC* dc, const CRect* r, const CPen* pen) {
    const CPen old = dc->SelectObject(*pen);
    DrawRectOutline(dc, r, false);
    dc->SelectObject(old);
}

void DrawFrameRect(CDC* dc, const CRect* r, int penStyle, int width, COLORREF colour) {
    const CPen pen(penStyle, width, colour);
    DrawFrameRectPen(dc, r, &pen);
}

// A grid line returns before length is read; for marks a length of 0 draws nothing.
void DrawTick(CDC* dc, const CRect* plot, int x, int y, unsigned flags, const int* length) {
    if (flags & TICK_GRID) {
        dc->MoveTo(x, y);
        if (flags & TICK_Y)
            dc->LineTo(x, plot->top);
        else
            dc->LineTo(plot->right, y);
        return;
    }
    const int len = *length;
    if (len == 0) return;
    if (flags & TICK_Y) {
        dc->MoveTo(x - len, y);
        dc->LineTo(x + len, y);
        if (flags & TICK_MIRROR) {
            // One plot width to the right is the opposite edge only if x is the left edge, as
            // DrawAxisTicks passes it; likewise y has to be the bottom edge for the x axis marks
            // below.
            const int x2 = x + (plot->right - plot->left);
            dc->MoveTo(x2 - len, y);
            dc->LineTo(x2 + len, y);
        }
    } else {
        // Drawn there and back.
        dc->MoveTo(x, y - len);
        dc->LineTo(x, y + len);
        dc->LineTo(x, y - len);
        if (flags & TICK_MIRROR) {
            const int y2 = y + std::abs(plot->bottom - plot->top);
            dc->MoveTo(x, y2 - len);
            dc->LineTo(x, y2 + len);
            dc->LineTo(x, y2 - len);
        }
    }
}

void DrawAxisTicks(CDC* dc, const CRect* plot, const CPen* pen, double lo, double hi,
                   double step, unsigned flags, bool gridInside, const int* length) {
    if (!(std::fabs(step) >= 1e-300) || !(std::fabs(hi - lo) >= 1e-300)) return;
    const bool grid = (flags & TICK_GRID) != 0;
    // True when positions run along y: marks of the y axis or horizontal grid lines. TICK_Y alone
    // cannot decide it, since with TICK_GRID it means vertical lines, whose positions run along x.
    const bool vertical = ((flags & TICK_Y) && !grid) || ((flags & TICK_ALONG_Y) && grid);
    const int p0 = vertical ? plot->bottom : plot->left;
    const int p1 = vertical ? plot->top : plot->right;
    const long long t = (grid && gridInside) ? 0 : 1;
    // The product is negative strictly between the plot edges and 0 on an edge, in whichever order
    // they come, so limit 1 admits edge positions and limit 0 drops them. It is 64-bit because two
    // pixel distances multiplied can exceed an int.
    auto inside = [&](int p) {
        return (static_cast<long long>(p1) - p) * (static_cast<long long>(p0) - p) < t;
    };
    auto draw = [&](int p, const int* len) {
        if (vertical)
            DrawTick(dc, plot, plot->left, p, flags, len);
        else
            DrawTick(dc, plot, p, plot->bottom, flags, len);
    };
    const CPen old = dc->SelectObject(*pen);
    int k0 = 0, k1 = 0;
    if (TickIndexRange(&lo, &hi, &step, &k0, &k1)) {
        for (int k = k0; k <= k1; ++k) {
            const int p = MapToPixelSnapped(k * step, lo, hi, p0, p1);
            if (inside(p)) draw(p, length);
        }
    }
    if ((flags & TICK_MINOR) && step > 1e-300) {
        const double minor = 0.2 * step;
        const int half = *length / 2;
        if (TickIndexRange(&lo, &hi, &minor, &k0, &k1)) {
            for (int j = k0; j <= k1; ++j) {
                const double v = j * minor;
                // For step 2 the minor spacing is 0.4, and j = 5 falls on 2.0, where a major tick
                // already stands.
                if (IsNearlyInteger(v / step)) continue;
                const int p = MapToPixelSnapped(v, lo, hi, p0, p1);
                if (inside(p)) draw(p, &half);
            }
        }
    }
    dc->SelectObject(old);
}

bool IsBetween(const double* a, const double* b, const double* c) {
    return (*a - *c) * (*b - *c) <= 0;
}

// Truncates each end divided by step, then moves the index one further out if its tick still lies
// inside. For the axis 1..9 and step 2 the start is 0 and stays, as 0 lies below 1; the end is 4
// and becomes 5, as 8 lies inside. Callers have to drop ticks outside the axis.
bool TickIndexRange(const double* a, const double* b, const double* step, int* kMin, int* kMax) {
    const double lo = std::min(*a, *b), hi = std::max(*a, *b);
    const double s = *step;
    if (!(std::fabs(s) >= 1e-300))
        return false;
    // Indices beyond the int range (a damaged file, an absurd step) cannot be drawn.
    constexpr double kIndexLimit = 2.0e9;
    // Below the int maximum of 2147483647, so there is room for the move outwards; NaN fails the
    // comparison and is refused too.
    if (!(std::fabs(lo / s) < kIndexLimit && std::fabs(hi / s) < kIndexLimit))
        return false;
    // Pulling an end in by a thousandth of step keeps a tick that lies on it, give or take
    // rounding, from counting as inside and adding a needless index.
    const double loInner = lo + 0.001 * s, hiInner = hi - 0.001 * s;
    *kMin = TruncToInt(lo / s);
    double v = *kMin * s;
    if (IsBetween(&loInner, &hi, &v))
        --*kMin;
    *kMax = TruncToInt(hi / s);
    v = *kMax * s;
    if (IsBetween(&lo, &hiInner, &v))
        ++*kMax;
    double vMin = *kMin * s, vMax = *kMax * s;
    // An end tick still inside would mean missing ticks, so the range is refused; the indices are
    // already written by then and count only with a true result.
    if (IsBetween(&loInner, &hi, &vMin) || IsBetween(&lo, &hiInner, &vMax))
        return false;
    return true;
}

long long RectAreaYUp(const CRect& r) {
    if (r.right > r.left && r.top > r.bottom)
        return static_cast<long long>(r.right - r.left) * (static_cast<long long>(r.top) - r.bottom);
    return 0;
}

// Example as left, top, right, bottom: outer (0, 100, 200, 0) and obstacle (50, 80, 120, 40) give
// 5000 left, 4000 above, 8000 right and 8000 below, so the right part is returned. If no part has
// an area, the left one comes back, empty or inverted.
CRect LargestFreeRect(const CRect& outer, const CRect& obstacle) {
    CRect out = outer;
    out.right = obstacle.left;  // left of the obstacle
    const CRect candidates[3] = {
        {outer.left, outer.top, outer.right, obstacle.top},       // above
        {obstacle.right, outer.top, outer.right, outer.bottom},   // right
        {outer.left, obstacle.bottom, outer.right, outer.bottom}, // below
    };
    for (const CRect& c : candidates)
        if (RectAreaYUp(c) > RectAreaYUp(out)) out = c;
    return out;
}
