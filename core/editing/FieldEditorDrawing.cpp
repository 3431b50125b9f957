/*
 * Draws the field schematic, a stack of step curves of one quantity over time, one per shown
 * transition, in a main view and optionally in an enlarged view round the selected interval; it
 * also draws the editor's list rows and tabs. For the schematic, the window size gives the
 * rectangles, the document gives the value and time ranges, and BandsOf turns both into one band
 * per transition. Curves, zero lines and level tags all read these bands, and curves, marks and
 * zoom lines share the time limits, which keeps them aligned. Nothing is cached: each run of
 * DrawFieldSchematic works it all out again.
 */
#include "core/editing/FieldEditorDrawing.h"

#include "core/numbers/BitFields.h"
#include "core/drawing/DC.h"
#include "core/editing/FieldEditorRules.h"
#include "core/document/QRTDoc.h"
#include "core/physics/TransitionLevels.h"
#include "core/drawing/DrawingToolkit.h"

#include <algorithm>
#include <cmath>

namespace {

double QuantityOf(int q, double amplitude, double phase, double detuning) {
    return q == 0 ? amplitude : (q == 1 ? phase : detuning);
}

// A one-pixel frame inside r in the colour.
void FrameBox(CDC& dc, const CRect& r, COLORREF colour) {
    // The right and bottom of a rectangle lie outside it, so the last row and column are at bottom
    // - 1 and right - 1. Filling four strips leaves the selected pen alone.
    dc.FillSolidRect(CRect{r.left, r.top, r.right, r.top + 1}, colour);
    dc.FillSolidRect(CRect{r.left, r.bottom - 1, r.right, r.bottom}, colour);
    dc.FillSolidRect(CRect{r.left, r.top, r.left + 1, r.bottom}, colour);
    dc.FillSolidRect(CRect{r.right - 1, r.top, r.right, r.bottom}, colour);
}

// min/max of quantity q per transition over the groups on it; has[t]: some group is on t.
void CollectRanges(const CQRTDoc& doc, int q, bool showFinal, int nTransitions, double* lo,
                   double* hi, bool* has) {
    for (int t = 0; t < 6; ++t) {
        lo[t] = hi[t] = 0.0;
        has[t] = false;
    }
    const int n = doc.GetIntervalCount();
    for (int i = 0; i < n; ++i)
        for (int g = 0; g < 2; ++g)
            for (int pass = 0; pass < (showFinal ? 2 : 1); ++pass) {
                int t = 0;
                double a = 0, p = 0, d = 0;
                if (!doc.GetIntervalGroup(i, g, pass == 0 ? 1 : 6, t, a, p, d))
                    continue;
                // The arrays have six slots, so t is checked against 6 as well as the atom's count
                // before it is used as an index.
                if (t < 0 || t >= nTransitions || t >= 6)
                    continue;
                const double v = QuantityOf(q, a, p, d);
                // One infinite value would make the common span infinite and ruin the scale of
                // every band.
                if (!std::isfinite(v))
                    continue;
                if (!has[t]) {
                    lo[t] = hi[t] = v;
                    has[t] = true;
                } else {
                    lo[t] = std::min(lo[t], v);
                    hi[t] = std::max(hi[t], v);
                }
            }
    for (int t = 0; t < 6; ++t)
        if (has[t]) {
            // Zero is drawn into the range so that the zero line lies inside the band. Values 3 to
            // 5 give 0 to 5, and a constant 3 gives 0 to 3; only a quantity that is zero
            // throughout keeps an empty range.
            lo[t] = std::min(lo[t], 0.0);
            hi[t] = std::max(hi[t], 0.0);
        }
}

// A time outside the view lands one pixel beyond its edge, where the clipping in DrawTimeMark
// hides it. The result is not negative for the views used here, since their left edge is at least
// 20, so a bracket with one end outside still shows its inner part.
int TimeToX(double t, double from, double to, const CRect& v) {
    if (t < from)
        return v.left - 1;
    if (t > to)
        return v.right + 1;
    return MapToPixel(t, from, to, v.left + 4, v.right);
}

// The strip of one transition t in device pixels: yb is its lower edge, yt its upper edge (the
// smaller y) and zero the row of value 0.
struct Band {
    int t = 0;
    int yb = 0, yt = 0, zero = 0;
};

std::vector<Band> BandsOf(const CFieldRanges& ranges, const CRect& v, int penWidth) {
    std::vector<Band> bands;
    const int m = ranges.count;
    if (m <= 0)
        return bands;
    // Bands are stacked downwards in transition order. For a view from 20 to 220 with two
    // transitions and pen width 2, b is 100: the first band runs from yb = 117 up to yt = 32, the
    // second from 217 up to 132. The factor 0.85 leaves the gap between them; a single band needs
    // none.
    const double b = static_cast<double>(v.bottom - v.top) / m;
    const double f = m == 1 ? 1.0 : 0.85;
    int k = 0;
    for (int t = 0; t < 6; ++t) {
        if (!ranges.shown[t])
            continue;
        ++k;
        Band band;
        band.t = t;
        band.yb = static_cast<int>(k * b) + v.top - 3;
        const int p = static_cast<int>(std::min(b - penWidth / 2.0 - 4.0, f * b));
        band.yt = band.yb - p;
        // Each band covers the common span from its own minimum, not just up to its own maximum,
        // so equal heights mean equal differences in every transition. With a span of 10, a range
        // of 0 to 5 fills half its band.
        band.zero = MapToPixelRounded(0.0, ranges.min[t], ranges.min[t] + ranges.span, band.yb,
                                      band.yt);
        bands.push_back(band);
    }
    return bands;
}

// Uses the same mapping as band.zero, so a value of 0 falls exactly on the zero line.
int ValueToY(const CFieldRanges& ranges, const Band& band, double v) {
    return MapToPixelRounded(v, ranges.min[band.t], ranges.min[band.t] + ranges.span, band.yb,
                             band.yt);
}

// The step curve of one transition in one view (groupMode 1 initial, 6 end values).
void DrawCurve(CDC& dc, const CQRTDoc& doc, const CFieldRanges& ranges, const Band& band,
               const CRect& v, double from, double to, int q, int groupMode) {
    // Starting at the zero line makes the first interval's vertical edge rise from it.
    int prevY = band.zero;
    const int n = doc.GetIntervalCount();
    for (int i = 0; i < n; ++i) {
        const double start = doc.GetIntervalStart(i);
        const int x0 = MapToPixel(start, from, to, v.left + 4, v.right);
        const int x1 = MapToPixel(start + doc.GetIntervalWidth(i), from, to, v.left + 4, v.right);
        double value = 0.0;
        // An interval without a group on this transition counts as 0. If both groups are on it,
        // the first nonzero finite value wins: 0 in group 0 and 5 in group 1 draw 5.
        for (int g = 0; g < 2; ++g) {
            int t = 0;
            double a = 0, p = 0, d = 0;
            if (!doc.GetIntervalGroup(i, g, groupMode, t, a, p, d) || t != band.t)
                continue;
            const double w = QuantityOf(q, a, p, d);
            if (w != 0.0 && std::isfinite(w)) {
                value = w;
                break;
            }
        }
        const int y = ValueToY(ranges, band, value);
        if (x0 >= v.left && x0 <= v.right) {
            dc.MoveTo(x0, prevY);
            dc.LineTo(x0, y);
        }
        const bool in0 = x0 >= v.left + 4 && x0 <= v.right;
        const bool in1 = x1 >= v.left + 4 && x1 <= v.right;
        // An interval with one end in view is cut at the border; one with both ends outside gets
        // no horizontal line.
        if (in0 || in1) {
            dc.MoveTo(std::max(x0, v.left + 4), y);
            dc.LineTo(std::min(x1, v.right), y);
        }
        // Updated for intervals out of view as well, so the first visible step starts from the
        // height of its predecessor.
        prevY = y;
    }
}

} // namespace

// For 300 x 200 pixels with zoom, xL is 30, yT 20 and xR 284; the main view covers rows 20 to 90,
// the zoom view 110 to 180, and the strip for its time marks 182 to 196.
CFieldSchematicGeometry FieldSchematicGeometry(int w, int h, bool zoom) {
    CFieldSchematicGeometry g;
    g.xL = std::clamp(static_cast<int>(0.1 * w), 20, 32);
    g.yT = std::clamp(static_cast<int>(0.12 * h), 10, 20);
    // The right margin is 16 pixels from a width of 160 up, a tenth of the width below that, but
    // at least 4 pixels.
    g.xR = std::min(w - 4, std::max(w - 16, static_cast<int>(0.9 * w)));
    g.y45 = static_cast<int>(0.45 * h);
    g.y55 = static_cast<int>(0.55 * h);
    g.main = zoom ? CRect{g.xL, g.yT, g.xR, g.y45} : CRect{g.xL, g.yT, g.xR, h - g.yT};
    if (zoom) {
        g.zoom = CRect{g.xL, g.y55, g.xR, h - g.yT};
        g.bottom = CRect{g.xL, h - g.yT + 2, g.xR, h - 4};
    }
    g.top = CRect{g.xL, 4, g.xR, g.yT - 2};
    g.left = CRect{2, 4, g.xL, h - 4};
    return g;
}

CFieldRanges FieldQuantityRanges(const CQRTDoc& doc, int quantity, bool showFinal) {
    CFieldRanges r;
    const int nT = std::min(doc.GetTransitionCount(), 6);
    bool has[6];
    CollectRanges(doc, quantity, showFinal, nT, r.min, r.max, has);
    double span = 0.0;
    for (int t = 0; t < 6; ++t)
        if (has[t])
            span = std::max(span, r.max[t] - r.min[t]);
    double amin[6], amax[6];
    bool ahas[6];
    CollectRanges(doc, 0, showFinal, nT, amin, amax, ahas);
    // A span of 1 stands in when no transition has any extent, so the value mapping never gets an
    // empty range.
    const double fill = span > 0.0 ? span : 1.0;
    for (int t = 0; t < 6; ++t) {
        const bool empty = !has[t] || !(r.max[t] > r.min[t]);
        const bool ampEmpty = !ahas[t] || !(amax[t] > amin[t]);
        // A transition with an amplitude keeps its band even when the chosen quantity is zero
        // throughout, for example a zero detuning. Its range is centred on 0: with a span of 10 it
        // becomes -5 to 5. For quantity 0 both tests agree and this never applies.
        if (empty && !ampEmpty) {
            r.min[t] = -fill / 2.0;
            r.max[t] = fill / 2.0;
        }
        r.shown[t] = r.max[t] > r.min[t];
        if (r.shown[t])
            ++r.count;
    }
    r.span = fill;
    return r;
}

// Needs at least one interval and s within 0..n - 1; neither is checked here, DrawFieldSchematic
// sees to both.
void FieldTimeRanges(const CQRTDoc& doc, int s, double& mainFrom, double& mainTo,
                     double& zoomFrom, double& zoomTo) {
    const int n = doc.GetIntervalCount();
    mainFrom = doc.GetIntervalStart(0);
    mainTo = doc.GetIntervalStart(n - 1) + doc.GetIntervalWidth(n - 1);
    const double start = doc.GetIntervalStart(s);
    const double width = doc.GetIntervalWidth(s);
    // The zoom range adds half a width on either side, cut to the main range: start 10 and width 4
    // give 8 to 16. The first interval gets no margin on the left, the last none on the right.
    zoomFrom = s == 0 ? start : std::max(mainFrom, start - width / 2.0);
    zoomTo = std::min(mainTo, start + width + (s == n - 1 ? 0.0 : width / 2.0));
}

// In flags, 0x01 turns the mark downwards (for a strip above its view), 0x10 draws a marker at xa
// and 0x20 a bracket from xa to xb.
void DrawTimeMark(CDC& dc, const CRect& strip, int xa, int xb, COLORREF colour, int width,
                  unsigned flags) {
    if (xa < 0 || xb < 0)
        return;
    const int saved = dc.SaveDC();
    // The clip confines marks that start or end outside the view; RestoreDC at the end lifts it
    // again for later drawing.
    dc.IntersectClipRect(strip);
    const bool down = (flags & 1) != 0;
    if ((flags & 0x10) && xa >= strip.left && xa <= strip.right) {
        const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, colour));
        const CBrush oldBrush = dc.SelectObject(CBrush(colour));
        const CPoint at{xa, down ? strip.bottom - 4 : strip.top + 4};
        CPoint work[4];
        DrawMarker(&dc, &at, 3, down ? 10u : 8u, work, &colour);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }
    if (flags & 0x20) {
        const int ym = (strip.top + strip.bottom) / 2;
        const int e = down ? 1 : -1;
        const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, width, colour));
        // LineTo leaves out its end point. The first leg is drawn towards the corner and the
        // second away from it, so the second goes to 3 * e for both to be equally long.
        dc.MoveTo(xa, ym + 2 * e);
        dc.LineTo(xa, ym);
        dc.LineTo(xb, ym);
        dc.LineTo(xb, ym + 3 * e);
        dc.SelectObject(oldPen);
    }
    dc.RestoreDC(saved);
}

void DrawFieldSchematic(CDC& dc, const CQRTDoc& doc, const CFieldSchematicView& view,
                        unsigned mode, const CFieldColours& colours,
                        const std::function<void()>& layout) {
    constexpr unsigned kFirstRun = 0x01 | 0x02 | 0x04 | 0x20 | 0x40 | 0x80;
    const int d = FieldPenWidth(view.lineThickness);
    // Half of a one-pixel pen would be 0, hence the lower limit of 1.
    const int thin = std::max(1, d / 2);
    for (int run = 0; run < 2; ++run) {
        // Each flag is handled in just one of the two runs, so whatever belongs to the second
        // group is painted over the first.
        const unsigned m = run == 0 ? (mode & kFirstRun) : (mode & ~kFirstRun);
        const bool zoom = view.timeZoom;
        if ((m & FSM_LAYOUT) && layout)
            layout();
        // The size is read after layout() has run, so a change the callback makes to the view's
        // width or height takes effect in the same run.
        const int W = view.width, H = view.height;
        const CFieldSchematicGeometry g = FieldSchematicGeometry(W, H, zoom);
        if (m & FSM_MAIN_BACKGROUND)
            dc.FillSolidRect(zoom ? CRect{0, 0, W, g.y45} : CRect{0, 0, W, H},
                             colours.pictureBackground);
        if ((m & FSM_ZOOM_BACKGROUND) && zoom)
            dc.FillSolidRect(CRect{g.xL, g.y45, W, H}, colours.pictureBackground);
        if (m & FSM_STRIP_BACKGROUND)
            dc.FillSolidRect(CRect{0, 0, g.xL, H}, colours.pictureBackground);
        const int n = doc.GetIntervalCount();
        // This exit comes after the backgrounds, so a document without intervals still clears its
        // area.
        if (n <= 0)
            continue;
        // An invalid selection falls back to interval 0, because FieldTimeRanges uses the index
        // unchecked.
        const int s = view.selected >= 0 && view.selected < n ? view.selected : 0;
        const CFieldRanges ranges = FieldQuantityRanges(doc, view.quantity, view.showFinal);
        if (ranges.count == 0)
            continue;
        double mainFrom = 0, mainTo = 0, zoomFrom = 0, zoomTo = 0;
        FieldTimeRanges(doc, s, mainFrom, mainTo, zoomFrom, zoomTo);
        // Written as negated comparisons so that NaN limits are turned away along with empty
        // ranges, neither of which can be mapped to pixels.
        if (!(mainTo > mainFrom) || !(zoomTo > zoomFrom))
            continue;
        const std::vector<Band> mainBands = BandsOf(ranges, g.main, d);
        const std::vector<Band> zoomBands = zoom ? BandsOf(ranges, g.zoom, d) : std::vector<Band>{};

        // Curves: the end values under the initial ones.
        auto curves = [&](const CRect& v, const std::vector<Band>& bands, double from, double to,
                          COLORREF colour) {
            const CPen old = dc.SelectObject(CPen(PS_SOLID, d, colour));
            for (int pass = view.showFinal ? 0 : 1; pass < 2; ++pass)
                for (const Band& band : bands)
                    DrawCurve(dc, doc, ranges, band, v, from, to, view.quantity,
                              pass == 0 ? 6 : 1);
            dc.SelectObject(old);
        };
        if (m & FSM_MAIN_CURVES)
            curves(g.main, mainBands, mainFrom, mainTo, colours.main);
        if ((m & FSM_ZOOM_CURVES) && zoom)
            curves(g.zoom, zoomBands, zoomFrom, zoomTo, colours.zoom);

        auto zeroLines = [&](const CRect& v, const std::vector<Band>& bands) {
            const CPen old = dc.SelectObject(CPen(PS_SOLID, thin, colours.axes));
            for (const Band& band : bands) {
                dc.MoveTo(v.left - 4, band.zero);
                dc.LineTo(v.right, band.zero);
            }
            dc.SelectObject(old);
        };
        if (m & FSM_MAIN_ZERO)
            zeroLines(g.main, mainBands);
        if ((m & FSM_ZOOM_ZERO) && zoom)
            zeroLines(g.zoom, zoomBands);

        // Time-window marks.
        const int timeMode = doc.GetTimeMode();
        auto marks = [&](const CRect& v, const CRect& strip, double from, double to,
                         unsigned down) {
            if (timeMode == 1) {
                const double a = doc.GetTimeWindow(0), b = doc.GetTimeWindow(1);
                if (a < b && a >= 0 && b >= 0)
                    DrawTimeMark(dc, strip, TimeToX(a, from, to, v), TimeToX(b, from, to, v),
                                 colours.marker, 1, 0x20 | down);
            } else if (timeMode == 2) {
                const double c = doc.GetTimeWindow(2);
                if (c >= 0) {
                    // A single time needs one position only; it is passed for both ends, and flag
                    // 0x10 makes DrawTimeMark use the first.
                    const int x = TimeToX(c, from, to, v);
                    DrawTimeMark(dc, strip, x, x, colours.marker, 1, 0x10 | down);
                }
            }
        };
        // The marks depend on no flag and are drawn in both runs, so a background filled in either
        // run does not leave them erased.
        marks(g.main, g.top, mainFrom, mainTo, 1);
        if (zoom)
            marks(g.zoom, g.bottom, zoomFrom, zoomTo, 0);

        // Zoom lines from the selected interval's ends in the main view to the zoom view.
        if ((m & FSM_ZOOM_ZERO) && zoom) {
            // Each line drops from the main view, slants across the gap between the views and runs
            // down through the zoom view. At a height of 200, gap is 6 and the points lie at rows
            // 92, 96, 104 and 182.
            const int gap = static_cast<int>((g.y55 - g.y45 - 2) / 3);
            const double ends[2] = {doc.GetIntervalStart(s),
                                    doc.GetIntervalStart(s) + doc.GetIntervalWidth(s)};
            const CPen old = dc.SelectObject(CPen(PS_SOLID, thin, colours.lines));
            for (double e : ends) {
                const int xm = MapToPixel(e, mainFrom, mainTo, g.main.left + 4, g.main.right);
                const int xz = MapToPixel(e, zoomFrom, zoomTo, g.zoom.left + 4, g.zoom.right);
                const CPoint pts[4] = {{xm, g.y45 + 2},
                                       {xm, g.y45 + gap},
                                       {xz, g.y55 - gap},
                                       {xz, std::min(H - 2, H - g.yT + 2)}};
                dc.Polyline(pts, 4);
            }
            dc.SelectObject(old);
        }

        // Level tags: the two levels of each shown transition beside its zero line.
        auto tags = [&](const std::vector<Band>& bands) {
            const int xr = std::max(g.xL - 4, 15);
            for (const Band& band : bands) {
                if (band.zero <= 0)
                    continue;
                // The tag is 12 pixels high and ends just under the zero line: for zero at row 100
                // it covers 89 to 101. It starts no higher than row 8.
                const int ty = std::max(band.zero - 11, 8);
                // Clamped because the level indexes the colour table.
                const int lower = std::clamp(TransLowerLevel(band.t), 0, 3);
                const int upper = std::clamp(TransUpperLevel(band.t), 0, 3);
                // With xr = 26 the lower level fills columns 13 to 18 and the upper 20 to 25.
                // Column 19 stays free for the left edge of the second frame, which divides the
                // two.
                dc.FillSolidRect(CRect{xr - 13, ty, xr - 7, ty + 12}, colours.levels[lower]);
                dc.FillSolidRect(CRect{xr - 6, ty, xr, ty + 12}, colours.levels[upper]);
                FrameBox(dc, CRect{xr - 13, ty, xr, ty + 12}, colours.axes);
                FrameBox(dc, CRect{xr - 7, ty, xr, ty + 12}, colours.axes);
            }
        };
        // m holds only the flags of the current run, so tags are drawn where FSM_TAGS and a view's
        // curve flag come up in the same run.
        if (m & FSM_TAGS) {
            if (m & FSM_MAIN_CURVES)
                tags(mainBands);
            if ((m & FSM_ZOOM_CURVES) && zoom)
                tags(zoomBands);
        }
    }
}

void DrawIntervalListRow(CDC& dc, const CRect& r, const std::string& text, char marker,
                         bool picture, bool selected, const LOGFONT& font,
                         const CFieldColours& colours) {
    if (!picture)
        return;
    const int h = r.bottom - r.top;
    // The marker box takes its width from the row height: a row 16 pixels high has its box in
    // columns 2 to 15 and its text from column 18.
    const CRect box{2, r.top + 1, h, r.bottom - 1};
    const CRect textArea{h + 2, r.top + 1, r.right - 1, r.bottom - 1};
    const CRect focus{h + 1, r.top, r.right, r.bottom};
    const CFont oldFont = dc.SelectObject(CFont(font));
    const CSize letter = dc.GetTextExtent("S");
    const COLORREF back = selected ? colours.highlight : RGB(255, 255, 255);
    const COLORREF fore = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const COLORREF oldText = dc.SetTextColor(fore);
    const COLORREF oldBk = dc.SetBkColor(back);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const unsigned oldAlign = dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    // The white area is one pixel larger than the text area on each side, which leaves a white rim
    // round a highlighted row.
    dc.FillSolidRect(focus, RGB(255, 255, 255));
    dc.FillSolidRect(textArea, back);
    // Under TA_BOTTOM, y is the lower edge of the text, so half the letter height is added to the
    // middle: for rows 1 to 15 and a height of 12, the text ends at 14.
    dc.ExtTextOut(textArea.left, (textArea.top + textArea.bottom) / 2 + letter.cy / 2,
                  ETO_CLIPPED, &textArea, text);
    // A marker is white on the highlight colour whether or not the row is selected; without one
    // the inside of the box is cleared, which removes an earlier marker.
    if (marker != 0) {
        dc.FillSolidRect(box, colours.highlight);
        const std::string m(1, marker);
        const CSize e = dc.GetTextExtent(m);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.ExtTextOut((box.left + box.right - e.cx) / 2, (box.top + box.bottom) / 2 + e.cy / 2,
                      ETO_CLIPPED, &box, m);
    } else {
        dc.FillSolidRect(CRect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                         RGB(255, 255, 255));
    }
    FrameBox(dc, box, RGB(0, 0, 0));
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBk);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldFont);
}

void DrawFieldTab(CDC& dc, const CRect& r, const std::string& text, bool selected,
                  const LOGFONT& font, const CFieldColours& colours) {
    dc.FillSolidRect(r, colours.background);
    const CFont oldFont = dc.SelectObject(CFont(font));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.SetTextColor(colours.text);
    const COLORREF oldBk = dc.SetBkColor(colours.background);
    const unsigned oldAlign = dc.SetTextAlign(TA_LEFT);
    const std::string shown = text.substr(0, 32);
    const CSize e = dc.GetTextExtent(shown);
    // The height comes from a fixed text, so it does not depend on the tab's own text, even an
    // empty one.
    const int textHeight = dc.GetTextExtent("Str").cy;
    int x = r.left + (r.right - r.left - e.cx) / 2;
    int y = r.top + std::max(0, (r.bottom - r.top - textHeight) / 2);
    // Text of 30 x 12 in a 60 x 20 tab at the origin starts at (15, 4) when selected and at (16,
    // 5) otherwise, so it shifts by a pixel as the selection changes.
    if (!selected) {
        ++x;
        ++y;
    }
    dc.TextOut(x, y, shown);
    dc.SetTextAlign(oldAlign);
    dc.SetBkColor(oldBk);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}
