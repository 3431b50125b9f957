/*
 * Paints a 2D figure with its legend, axis numbers, grid and curves, and later redraws one column
 * of it to mark a selected point. Draw serves a kept picture if there is one; otherwise it picks
 * the target context, selects the font, computes the layout from that font's metrics and paints
 * the parts. The plot body has to come before the axis numbers, because it settles the limits and
 * tick steps and widens the value column at the plot's expense. The private methods draw through
 * m_pDC, which both public drawing methods set on entry and clear before they return. Optional
 * parts that find no room collapse to empty rectangles, and their drawing methods return early on
 * those.
 */
#include "figures/drawing/Renderer2D.h"

#include "core/numbers/BitFields.h"
#include "core/drawing/DeviceColour.h"
#include "core/numbers/NumberText.h"
#include "core/drawing/DrawingToolkit.h"
#include "figures/data/FigureData2D.h"
#include "figures/drawing/PictureCache.h"
#include "figures/drawing/ScaledFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Shared by all renderers, because the report sets it per page while a renderer lives for a single
// call. It is read only when the figure is not being drawn on the screen.
CRect g_PrintArea;

CRect Shifted(const CRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The width keeps its sign, so a rectangle whose edges have crossed counts as having no room. The
// height is taken absolute because top is larger than bottom in these y-up coordinates.
int WidthOf(const CRect& r) { return r.right - r.left; }
int HeightOf(const CRect& r) { return std::abs(r.top - r.bottom); }

// Ten times a tick size: the reach of a tick mark in 0.001 inch.
int TickReach(unsigned size) { return static_cast<int>(100 * size * 0.1); }

constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

void SetPrintArea(const CRect& area) { g_PrintArea = area; }
CRect GetPrintArea() { return g_PrintArea; }

// On failure it returns false and leaves both label and region untouched, so the caller simply
// omits the label. Example: a horizontal label 600 wide has reach 150 and step 10 and is tried at
// 0, +10, -10, +20 and so on up to 150 either way; with LABEL_FAR the reach is 300 and the step
// 20.
bool FindLabelPlace(CRgn& freeRegion, CRect& label, unsigned flags) {
    const int w = std::abs(label.right - label.left);
    const int h = std::abs(label.top - label.bottom);
    const bool vertical = (flags & LABEL_VERTICAL) != 0;
    int reach = (vertical ? h : w) / 4;
    if (flags & LABEL_FAR) reach *= 2;
    // The step must be at least 1: with a reach below 15 the division gives 0, the offset would
    // stay 0, and a blocked label would keep the loop running for ever.
    const int step = std::max(reach / 15, 1);
    for (int i = 0;; ++i) {
        const int k = (i + 1) / 2;  // 0, +1, -1, +2, -2, ... steps
        const int offset = (i % 2 == 1 ? k : -k) * step;
        if (std::abs(offset) > reach) return false;
        const CRect r = vertical ? Shifted(label, 0, offset) : Shifted(label, offset, 0);
        const int cx = r.left + (r.right - r.left) / 2;
        const int cy = r.bottom + (r.top - r.bottom) / 2;
        if (freeRegion.PtInRegion(r.left + 1, r.top - 1) && freeRegion.PtInRegion(cx, cy) &&
            freeRegion.PtInRegion(r.right - 1, r.bottom + 1)) {
            CRgn taken;
            // The removed rectangle is larger than the label, which keeps later labels at a
            // distance from this one. With y up, adding to top and subtracting from bottom
            // enlarges it.
            taken.CreateRectRgn(r.left - w / 4, r.top + h / 4, r.right + w / 4, r.bottom - h / 4);
            CRgn rest;
            rest.CombineRgn(freeRegion, taken, RGN_DIFF);
            freeRegion = rest;
            label = r;
            return true;
        }
    }
}

CRenderer2D::CRenderer2D(CFigureData2D& data, const std::vector<COLORREF>& colours)
    : m_data(data), m_Colours(colours) {}

// An index outside the colour list gives black instead of reading past its end, so a short list is
// tolerated.
COLORREF CRenderer2D::Colour(int i) const {
    const COLORREF c = i >= 0 && i < static_cast<int>(m_Colours.size()) ? m_Colours[i] : 0;
    return OutputColor(c);
}

// Reads a four-bit field. The line and marker settings of the four components lie in consecutive
// fields, which is why callers add 4 * c to the bit number of the first one.
unsigned CRenderer2D::Nibble(unsigned bit) const { return m_data.GetFlag(bit, FLAG_NIBBLE); }
bool CRenderer2D::Flag(unsigned bit) const { return m_data.GetFlag(bit, 0) != 0; }
bool CRenderer2D::Shown(int c) const { return Flag(FIG2D_COMPONENTS + c); }
// The phase gets its own number column only when it shares the plot with another component. Shown
// alone, it is read off the ordinary value axis.
bool CRenderer2D::PhaseWithOthers() const {
    return Shown(COMP_PHASE) && (Shown(COMP_AMPLITUDE) || Shown(COMP_REAL) || Shown(COMP_IMAGINARY));
}

void CRenderer2D::DrawText(int x, int y, unsigned options, const CRect* clip,
                           const std::string& text) {
    RecordTextOut(m_data, *m_pDC, x, y, options, clip, text);
}

// ---------------------------------------------------------------------------------------------
// Layout

CLayout2D CRenderer2D::ComputeLayout(CDC& dc, const CRect& rect) const {
    // Everything is laid out from a top-left corner at (0, 0) with y negative downwards, stacked
    // from the bottom edge up, and moved to rect at the end. Example with h = 100, H = 2000, all
    // bands on and no markers: the legend spans -1950 to -1800, the argument label reaches up to
    // -1650 and the argument numbers up to -1500. The font must already be selected into dc, since
    // all sizes follow from its metrics.
    const TEXTMETRIC tm = dc.GetTextMetrics();
    const int h = tm.tmHeight;
    const int m = tm.tmMaxCharWidth;
    const int W = rect.right - rect.left;
    const int H = std::abs(rect.top - rect.bottom);
    const int band = 3 * h / 2;  // 1.5 text heights

    bool legend = Flag(FIG2D_LEGEND);
    const bool argScale = Flag(FIG2D_SCALE_X);
    bool argNumbers = argScale;
    bool argLabel = argScale;
    bool valueScale = Flag(FIG2D_SCALE_Y);
    bool phaseAxis = PhaseWithOthers() && valueScale;

    // Vertical room.
    if (argScale) {
        // Parts are given up in order of importance, the numbers last. With h = 100 a band is 150:
        // a height of 250 keeps only the argument numbers, and a height of 140 keeps none of the
        // three.
        if (band > H) {
            legend = argNumbers = argLabel = false;
        } else if (2 * band > H) {
            legend = argLabel = false;
        }
    }
    // Horizontal room.
    if (4 * m > W) {
        valueScale = phaseAxis = false;
    } else if (phaseAxis && 8 * m > W) {
        phaseAxis = false;
    }

    CLayout2D L;
    // Legend band, its bottom half a text height above the bottom edge.
    int s = 0;
    for (int c = 0; c < 4; ++c) {
        const unsigned style = Nibble(FIG2D_MARKER_STYLE + 4 * c);
        if (Shown(c) && style != MARKER_NONE && style != MARKER_HBAR)
            s = std::max(s, MarkerSizeForMapMode(&dc, Nibble(FIG2D_MARKER_SIZE + 4 * c), 100));
    }
    const int legendBottom = -H + h / 2;
    // The band must hold the taller of the text and the largest marker shown, plus half a text
    // height of air.
    const int legendHeight = std::max(h, s) + h / 2;
    if (legend && (argScale ? band : 0) + legendHeight > H) legend = false;
    // A part that is off gets a top equal to its bottom. The parts above then move down into its
    // place, and its zero height tells the drawing method to do nothing.
    L.legend = {m, legendBottom + (legend ? legendHeight : 0), W - m, legendBottom};

    L.argLabel = {m / 2, L.legend.top + (argLabel ? band : 0), W - m, L.legend.top};
    L.argNumbers = {m / 2, L.argLabel.top + (argNumbers ? band : 0), W - m / 2, L.argLabel.top};

    const int right = W - m;
    if (phaseAxis) {
        const int pw = std::max(dc.GetTextExtent("[deg]").cx, dc.GetTextExtent("-180").cx);
        L.phaseNumbers = {right - pw, -4, right, L.argNumbers.top};
    } else {
        L.phaseNumbers = {right, L.argNumbers.top, right, L.argNumbers.top};
    }
    // The column starts with no width because the number texts are not known yet; DrawPlotBody
    // widens it later. Until then its height alone tells whether the value scale is wanted, so a
    // column that is off gets height 0.
    if (valueScale)
        L.valueNumbers = {m / 2, -4, m / 2, L.argNumbers.top};
    else
        L.valueNumbers = {m / 2, L.argNumbers.top, m / 2, L.argNumbers.top};

    const int xTick = TickReach(Nibble(FIG2D_XTICK_SIZE));
    const int yTick = TickReach(Nibble(FIG2D_YTICK_SIZE));
    L.plot.left = L.valueNumbers.right + yTick + (valueScale ? m / 2 : 0);
    L.plot.top = -(h / 2 + (Flag(FIG2D_XTICKS_ABOVE) ? xTick : 0));
    // With a phase axis the plot starts at least 1.5 text heights down, which leaves room at the
    // head of the phase column for the "[deg]" label.
    if (phaseAxis) L.plot.top = std::min(L.plot.top, -band);
    L.plot.right = L.phaseNumbers.left - (Flag(FIG2D_YTICKS_RIGHT) ? yTick : 0) -
                   (phaseAxis ? m / 2 : 0);
    L.plot.bottom = L.argNumbers.top + xTick + h / 4;

    // If the margins have used up the plot, all areas are emptied together, so that no legend or
    // numbers are left standing without a plot.
    if (L.plot.right <= L.plot.left || L.plot.top <= L.plot.bottom) {
        const CRect none{0, 0, 0, 0};
        L = {none, none, none, none, none, none};
    }
    for (CRect* r : {&L.plot, &L.valueNumbers, &L.phaseNumbers, &L.argNumbers, &L.argLabel, &L.legend})
        *r = Shifted(*r, rect.left, rect.top);
    return L;
}

// ---------------------------------------------------------------------------------------------
// Whole drawing

void CRenderer2D::Draw(CDC& dc, const CRect& rect, CRect* plotOut, int borderStyle) {
    PrepareDevice(m_data, dc);
    if (DrawCached(m_data, dc, rect, borderStyle, kBlack)) return;

    dc.FillSolidRect(rect, Colour(4));

    // On the picture path everything is drawn into a context on a new picture whose origin
    // is rect's top-left corner.
    std::unique_ptr<CDC> pictureDC;
    int dx = 0, dy = 0;
    if (m_data.m_bUseBitmap) {
        // The picture is sized in device pixels. The conversion can turn the height negative
        // because the logical y axis points up, hence the absolute values below.
        const CSize device = dc.LPtoDP(CSize{rect.right - rect.left, rect.top - rect.bottom});
        CFigBitmap* picture = nullptr;
        if (CreateCache(m_data, dc, CSize{std::abs(device.cx), std::abs(device.cy)}, &picture))
            if (CBitmap* bitmap = PictureBitmap(picture)) pictureDC = dc.CreateBitmapDC(*bitmap);
        if (pictureDC) {
            // The picture takes over the mapping of dc, so the same logical units fit both.
            // Extents are copied only in the two modes where they can be set; the window extent
            // goes first, as MM_ISOTROPIC requires.
            pictureDC->SetMapMode(dc.GetMapMode());
            if (dc.GetMapMode() == MM_ANISOTROPIC || dc.GetMapMode() == MM_ISOTROPIC) {
                pictureDC->SetWindowExt(dc.GetWindowExt().cx, dc.GetWindowExt().cy);
                pictureDC->SetViewportExt(dc.GetViewportExt().cx, dc.GetViewportExt().cy);
            }
            dx = -rect.left;
            dy = -rect.top;
        }
    }
    // Reached when no picture was wanted as well as when creating one failed. Drawing then goes
    // straight to dc with zero offsets.
    if (!pictureDC) {
        m_data.m_bUseBitmap = false;
        m_data.InvalidateCache();
    }
    m_pDC = pictureDC ? pictureDC.get() : &dc;
    CDC& target = *m_pDC;

    // The font is selected before ComputeLayout, which reads its metrics. It is scaled for the
    // real dc even when the target is the picture.
    const CFont oldFont = target.SelectObject(CreateScaledFont(*m_data.GetLogFont(), 1, 1.0, &dc));
    const CRect r = Shifted(rect, dx, dy);
    CLayout2D L = ComputeLayout(target, r);

    target.FillSolidRect(r, Colour(4));
    // On the picture path the outer frame is not drawn here; its style goes to DrawCached instead.
    if (!pictureDC) DrawFrame(m_data, dc, rect, borderStyle, kBlack);
    target.SetBkMode(TRANSPARENT);

    DrawLegend(L.legend);
    DrawArgumentLabel(L.argLabel);
    CAxisFormat valueFormat;
    // Must run before the three calls below: it sets the tick steps they use, moves the left edge
    // of the plot, widens the value column and finds the value format.
    DrawPlotBody(L.plot, L.valueNumbers, &valueFormat);
    DrawAxisNumbers(L.plot, L.argNumbers, CAxisFormat{}, 9, 1);
    DrawAxisNumbers(L.plot, L.valueNumbers, valueFormat, 9, 0);
    DrawAxisNumbers(L.plot, L.phaseNumbers, CAxisFormat{}, 1, 2);

    target.SelectObject(oldFont);
    // The picture's context is closed before DrawCached uses the picture, since GDI allows a
    // bitmap to be selected into only one context at a time. The old font has been put back by
    // then.
    m_pDC = nullptr;
    pictureDC.reset();

    DrawCached(m_data, dc, rect, borderStyle, kBlack);
    if (plotOut) *plotOut = Shifted(L.plot, -dx, -dy);
}

// ---------------------------------------------------------------------------------------------
// Numbers

bool CRenderer2D::FindFormat(double step, int kLo, int kHi, CAxisFormat* format) const {
    // One format is chosen for up to 20 labels, taken in the order in which they will be placed,
    // so all numbers of an axis look alike. An empty index range gives false and leaves the format
    // as it was.
    const int n = std::min(kHi - kLo + 1, 20);
    if (n < 1) return false;
    std::vector<double> values;
    values.reserve(static_cast<size_t>(n));
    // Adding 0.0 turns a negative zero into a plain zero, so no label reads "-0".
    for (int k = 0; k < n; ++k) values.push_back(TickLabelOrder(k, &kLo, &kHi) * step + 0.0);
    int mode = FMT_FIXED;
    const std::uint32_t f = FormatColumn(values, 0, 15, 18, mode);
    format->valid = true;
    format->mode = mode;
    // The result packs two numbers: 0x00020005 would mean precision 5 and 2 decimals.
    format->precision = static_cast<int>(f & 0xFFFFu);
    format->decimals = static_cast<int>(f >> 16);
    return true;
}

// Both the measuring in DrawPlotBody and the drawing in DrawAxisNumbers go through here, so the
// column is sized with the same texts that are drawn.
std::string CRenderer2D::FormatTick(double v, const CAxisFormat& format) const {
    std::string s;
    FormatNumber(v + 0.0, s, format.precision, 15, format.precision, format.mode);
    PadDecimals(s, format.decimals);
    return s;
}

// The parameter which selects the axis: 0 value, 1 argument, 2 phase. Each label placed takes its
// space out of the region, so labels drawn earlier win and a later one that finds no free place is
// dropped.
void CRenderer2D::DrawAxisNumbers(const CRect& plot, const CRect& area, const CAxisFormat& given,
                                  int colour, int which) {
    if (WidthOf(area) <= 0 || HeightOf(area) == 0) return;
    CDC& dc = *m_pDC;
    CRgn region;
    region.CreateRectRgnIndirect(area);

    const bool argument = which == 1;
    const double lo = argument ? m_data.GetParam(AXP_VIEW_MIN | AXP_ARG1)
                               : m_data.GetValueLimit(AXP_VALUE_MIN);
    const double hi = argument ? m_data.GetParam(AXP_VIEW_MAX | AXP_ARG1)
                               : m_data.GetValueLimit(AXP_VALUE_MAX);
    const int p0 = argument ? plot.left : plot.bottom;
    const int p1 = argument ? plot.right : plot.top;
    // Written as a negated comparison so that NaN limits also end here, along with a range too
    // small to divide by.
    if (!(std::fabs(hi - lo) >= 1e-300)) return;

    dc.SetTextColor(Colour(colour));
    dc.SetTextAlign(which == 2 ? (TA_LEFT | TA_BOTTOM) : (TA_RIGHT | TA_BOTTOM));

    if (which == 2) {
        int kLo = 0, kHi = 0;
        double bandLo = 0, bandHi = 0;
        if (!m_data.PhaseBand(&m_valueStep, &kLo, &kHi, &bandLo, &bandHi)) return;
        struct Label {
            const char* text;
            double value;
        };
        // The two ends of the phase band come first, so in a tight column the 0 and then the unit
        // are the ones to be dropped.
        const Label labels[3] = {{"-180", bandLo}, {"180", bandHi}, {"0", (bandLo + bandHi) / 2}};
        auto place = [&](CRect r, const std::string& text) {
            if (FindLabelPlace(region, r, LABEL_VERTICAL | LABEL_FAR))
                DrawText(r.left, r.bottom, ETO_CLIPPED, &r, text);
        };
        for (const Label& l : labels) {
            const int th = dc.GetTextExtent(l.text).cy;
            const int pos = MapToPixelRounded(l.value, lo, hi, p0, p1);
            place(CRect{area.left, pos + th / 2, area.right, pos + th / 2 - th}, l.text);
        }
        const int th = dc.GetTextExtent("[deg]").cy;
        place(CRect{area.left, area.top, area.right, area.top - th}, "[deg]");
        return;
    }

    const double step = argument ? m_argStep : m_valueStep;
    int kLo = 0, kHi = 0;
    if (!TickIndexRange(&lo, &hi, &step, &kLo, &kHi)) return;
    CAxisFormat format = given;
    if (!format.valid && !FindFormat(step, kLo, kHi, &format)) return;
    const int pMin = std::min(p0, p1), pMax = std::max(p0, p1);
    const int midY = area.bottom + (area.top - area.bottom) / 2;
    for (int k = 0; k <= kHi - kLo; ++k) {
        const double v = TickLabelOrder(k, &kLo, &kHi) * step;
        const std::string text = FormatTick(v, format);
        const CSize ext = dc.GetTextExtent(text);
        const int pos = MapToPixelSnapped(v, lo, hi, p0, p1);
        if (pos < pMin || pos > pMax) continue;
        CRect r;
        unsigned flags = 0;
        if (argument) {
            // The right edge is derived from the left one, so the width stays exact for odd sizes:
            // a text 75 wide at 1000 spans 963 to 1038.
            r = {pos - ext.cx / 2, midY + ext.cy / 2, pos - ext.cx / 2 + ext.cx, midY + ext.cy / 2 - ext.cy};
        } else {
            r = {area.left, pos + ext.cy / 2, area.right, pos + ext.cy / 2 - ext.cy};
            flags |= LABEL_VERTICAL;
        }
        // The first two labels in placing order may move twice as far as the rest, which makes
        // them the least likely to be lost.
        if (k < 2) flags |= LABEL_FAR;
        if (FindLabelPlace(region, r, flags)) DrawText(r.right, r.bottom, 0, nullptr, text);
    }
}

// ---------------------------------------------------------------------------------------------
// Plot

void CRenderer2D::LimitClipForPrinting() {
    // Called after the curves to undo their clipping to the plot, so that the frame and the axis
    // numbers are not cut. Away from the screen the print area takes its place instead of no
    // clipping at all.
    CDC& dc = *m_pDC;
    dc.SelectClipRgn(nullptr);
    if (m_data.m_nDCKind != DCK_SCREEN) {
        CRgn area;
        area.CreateRectRgnIndirect(g_PrintArea);
        dc.SelectClipRgn(&area);
    }
}

void CRenderer2D::DrawPlotBody(CRect& plot, CRect& valueNumbers, CAxisFormat* format) {
    CDC& dc = *m_pDC;
    int first = 0, last = 0;
    m_valueStep = 0.0;
    m_argStep = 0.0;
    // Must come before any limit is read here, as it settles the visible point range and the two
    // tick steps that the later stages share.
    m_data.ComputeAutoLimits(&first, &last, &m_valueStep, &m_argStep);

    if (HeightOf(valueNumbers) > 0) {
        int kLo = 0, kHi = 0;
        const double vLo = m_data.GetValueLimit(AXP_VALUE_MIN);
        const double vHi = m_data.GetValueLimit(AXP_VALUE_MAX);
        if (!TickIndexRange(&vLo, &vHi, &m_valueStep, &kLo, &kHi))
            return;
        FindFormat(m_valueStep, kLo, kHi, format);
        int widest = 0;
        const int n = std::min(kHi - kLo + 1, 20);
        for (int k = 0; k < n; ++k) {
            const double v = TickLabelOrder(k, &kLo, &kHi) * m_valueStep;
            widest = std::max(widest, dc.GetTextExtent(FormatTick(v, *format)).cx);
        }
        // Both edges move by the same amount, so the gap kept for tick marks between numbers and
        // plot is preserved. The plot may vanish through this, which is why its size is checked
        // again below.
        valueNumbers.right += widest;
        plot.left += widest;
    }
    if (plot.right <= plot.left || plot.top <= plot.bottom) return;

    dc.FillSolidRect(plot, Colour(5));
    DrawGridAndTicks(plot, m_valueStep, m_argStep);
    // Nothing of the data is visible when the shown range holds no point (no value step).
    if (m_valueStep != 0.0) DrawCurves(plot, first, last, m_valueStep);
    LimitClipForPrinting();

    CPen pen;
    if (GetLineStyle(static_cast<int>(Nibble(FIG2D_FRAME_STYLE)), m_data.m_nDCKind, 0, &pen)) {
        pen.colour = Colour(6);
        DrawFrameRectPen(&dc, &plot, &pen);
    }
}

void CRenderer2D::DrawGridAndTicks(const CRect& plot, double valueStep, double argStep) {
    CDC& dc = *m_pDC;
    dc.SetBkMode(OPAQUE);
    // The gaps of dotted and dashed lines show the plot background.
    dc.SetBkColor(Colour(5));
    const bool inside = Nibble(FIG2D_FRAME_STYLE) != 0;
    const double aLo = m_data.GetParam(AXP_VIEW_MIN | AXP_ARG1);
    const double aHi = m_data.GetParam(AXP_VIEW_MAX | AXP_ARG1);
    const double vLo = m_data.GetValueLimit(AXP_VALUE_MIN);
    const double vHi = m_data.GetValueLimit(AXP_VALUE_MAX);
    // Draws one family of lines, or nothing if its style yields no pen. Grid lines pass length 0
    // and ignore sizeBit, whereas a tick size of 0 means there are no ticks to draw.
    auto row = [&](unsigned styleBit, int colour, double lo, double hi, double step,
                   unsigned flags, bool grid, unsigned sizeBit) {
        CPen pen;
        if (!GetLineStyle(static_cast<int>(Nibble(styleBit)), m_data.m_nDCKind, 0, &pen)) return;
        const int length = grid ? 0 : TickReach(Nibble(sizeBit));
        if (!grid && length == 0) return;
        pen.colour = Colour(colour);
        DrawAxisTicks(&dc, &plot, &pen, lo, hi, step, flags, inside, &length);
    };
    row(FIG2D_VGRID_STYLE, 7, aLo, aHi, argStep, TICK_Y | TICK_GRID, true, 0);
    row(FIG2D_XTICK_STYLE, 6, aLo, aHi, argStep,
        TICK_ALONG_Y | (Flag(FIG2D_XTICKS_ABOVE) ? TICK_MIRROR : 0) |
            (Flag(FIG2D_XTICKS_MINOR) ? TICK_MINOR : 0),
        false, FIG2D_XTICK_SIZE);
    row(FIG2D_HGRID_STYLE, 7, vLo, vHi, valueStep, TICK_ALONG_Y | TICK_GRID, true, 0);
    row(FIG2D_YTICK_STYLE, 6, vLo, vHi, valueStep,
        TICK_Y | (Flag(FIG2D_YTICKS_RIGHT) ? TICK_MIRROR : 0) |
            (Flag(FIG2D_YTICKS_MINOR) ? TICK_MINOR : 0),
        false, FIG2D_YTICK_SIZE);
    // The axis numbers that follow have no background of their own.
    dc.SetBkMode(TRANSPARENT);
}

// The range may reach beyond the data at either end and is cut to the existing points. The
// clipping set here stays in force on return, so the caller has to lift it: DrawPlotBody resets
// the clip region and DrawSelection restores the saved context.
void CRenderer2D::DrawCurves(const CRect& plot, int first, int last, double valueStep) {
    CDC& dc = *m_pDC;
    const int n = m_data.GetPointCount();
    if (n <= 0) return;
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    if (first > last) return;
    dc.IntersectClipRect(plot);

    int kLo = 0, kHi = 0;
    double bandLo = 0, bandHi = 0;
    const bool band = m_data.PhaseBand(&valueStep, &kLo, &kHi, &bandLo, &bandHi);
    const double vMin = m_data.GetValueLimit(AXP_VALUE_MIN);
    const double vMax = m_data.GetValueLimit(AXP_VALUE_MAX);
    const double xMin = m_data.GetParam(AXP_VIEW_MIN | AXP_ARG1);
    const double xMax = m_data.GetParam(AXP_VIEW_MAX | AXP_ARG1);
    const double step = m_data.GetParam(AXP_STEP | AXP_ARG1);
    // The argument of the first point drawn, not of the whole data: with start 10, step 0.5 and
    // first = 4 it is 12.
    const double start = m_data.GetParam(AXP_START | AXP_ARG1) + first * step;

    // Imaginary, real, phase, amplitude: the amplitude lies on top.
    for (int c = 3; c >= 0; --c) {
        if (!Shown(c)) continue;
        m_Values.clear();
        for (int i = first; i <= last; ++i) {
            double v = CFigureData::Component(m_data.m_Re[static_cast<size_t>(i)],
                                              m_data.m_Im[static_cast<size_t>(i)], c);
            // Maps -180 to 180 degrees onto the band on the value axis. With a band from 0 to 10,
            // a phase of 90 becomes 90 * 10 / 360 + 5 = 7.5, and the ends land on 0 and 10.
            if (c == COMP_PHASE && band) v = v * (bandHi - bandLo) / 360.0 + (bandHi + bandLo) / 2;
            m_Values.push_back(v);
        }
        DrawDataPolyline(&dc, &plot, m_Values.data(), m_Values.size(), vMin, vMax, xMin, xMax,
                         start, step, Colour(c),
                         static_cast<int>(Nibble(FIG2D_LINE_STYLE + 4 * c)),
                         static_cast<int>(Nibble(FIG2D_MARKER_STYLE + 4 * c)),
                         static_cast<int>(Nibble(FIG2D_MARKER_SIZE + 4 * c)));
    }
}

// ---------------------------------------------------------------------------------------------
// Legend and label

void CRenderer2D::DrawLegend(const CRect& band) {
    // Measures the entries without drawing, from form 3 down to form 1, and takes the first form
    // whose total width fits. If none fits, form 0 is drawn anyway, with names only and no line or
    // marker samples.
    if (HeightOf(band) == 0) return;
    int form = 0;
    for (int f = 3; f >= 1; --f) {
        int sum = 0;
        for (int c = 0; c < 4; ++c) sum += DrawLegendEntry(band, c, f, false);
        if (sum <= WidthOf(band)) {
            form = f;
            break;
        }
    }
    int x = band.left;
    for (int c = 0; c < 4; ++c)
        x += DrawLegendEntry(CRect{x, band.top, band.right, band.bottom}, c, form, true);
}

// Returns the width the entry takes, 0 for a hidden component, so the caller can measure and
// advance with the same call. With H = 200 and a sample, the line runs from 97 to 403, the marker
// sits at its middle, 250, the name starts at 500, and 100 remain free after it.
int CRenderer2D::DrawLegendEntry(const CRect& r, int c, int form, bool draw) {
    if (!Shown(c)) return 0;
    CDC& dc = *m_pDC;
    std::string name;
    CFigureData2D::ComponentName(c, std::max(form - 1, 0), name);
    const int H = HeightOf(r);
    const CSize ext = dc.GetTextExtent(name);
    const int width = form == 0 ? H / 2 + ext.cx : 3 * H + ext.cx;
    if (!draw) return width;
    const int middle = r.bottom + (r.top - r.bottom) / 2;
    const COLORREF colour = Colour(c);
    if (form > 0) {
        CPen line;
        int lineWidth = 0;
        if (GetLineStyle(static_cast<int>(Nibble(FIG2D_LINE_STYLE + 4 * c)), m_data.m_nDCKind, 0,
                         &line)) {
            line.colour = colour;
            lineWidth = line.width;
            const CPen old = dc.SelectObject(line);
            dc.MoveTo(r.left + H / 2 - 3, middle);
            dc.LineTo(r.left + 2 * H + 3, middle);
            dc.SelectObject(old);
        }
        const int style = static_cast<int>(Nibble(FIG2D_MARKER_STYLE + 4 * c));
        CPen pen;
        CBrush brush;
        if (PrepareMarkerTools(&dc, &pen, &brush, colour, style, lineWidth)) {
            const CPen oldPen = dc.SelectObject(pen);
            const CBrush oldBrush = dc.SelectObject(brush);
            const CPoint at{r.left + 5 * H / 4, middle};
            CPoint work[4];
            DrawMarker(&dc, &at, Nibble(FIG2D_MARKER_SIZE + 4 * c), static_cast<unsigned>(style),
                       work, &colour);
            dc.SelectObject(oldPen);
            dc.SelectObject(oldBrush);
        }
    }
    dc.SetTextColor(colour);
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    DrawText(r.left + (form == 0 ? H / 2 : 5 * H / 2), middle - ext.cy / 2, 0, nullptr, name);
    return width;
}

void CRenderer2D::DrawArgumentLabel(const CRect& band) {
    if (HeightOf(band) == 0) return;
    CDC& dc = *m_pDC;
    std::string label;
    m_data.GetLabel(1, label);
    const CSize ext = dc.GetTextExtent(label);
    // A label that is too wide starts at the left edge, so clipping cuts its end and not its
    // beginning.
    const int x = ext.cx <= WidthOf(band) ? band.left + (WidthOf(band) - ext.cx) / 2 : band.left;
    const int middle = band.bottom + (band.top - band.bottom) / 2;
    dc.SetTextColor(Colour(8));
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    DrawText(x, middle - ext.cy / 2, ETO_CLIPPED, &band, label);
}

// ---------------------------------------------------------------------------------------------
// The figure data's entry points

void CFigureData2D::Draw(CDC* dc, const CRect* rect, CRect* plotOut,
                         const std::vector<COLORREF>* colours, int borderStyle, bool) {
    // The renderer is a temporary, so anything that must outlast the call is kept in the figure
    // data. The context, rectangle and colour list are dereferenced here and must not be null;
    // plotOut may be.
    CRenderer2D(*this, *colours).Draw(*dc, *rect, plotOut, borderStyle);
}

void CFigureData2D::DrawSelection(CDC* dc, const CRect* plot, int point,
                                  const std::vector<COLORREF>* colours) {
    CRenderer2D(*this, *colours).DrawSelection(*dc, *plot, point);
}

// ---------------------------------------------------------------------------------------------
// Selection

void CRenderer2D::DrawSelection(CDC& dc, const CRect& plot, int point) {
    if (GetDCKind(dc) != DCK_SCREEN || point < 0 || plot.right - plot.left <= 0) return;
    m_pDC = &dc;
    m_data.m_nDCKind = DCK_SCREEN;
    m_data.m_bUseBitmap = false;  // straight onto the window, over the copied picture
    const double start = m_data.GetParam(AXP_START | AXP_ARG1);
    const double step = m_data.GetParam(AXP_STEP | AXP_ARG1);
    const double xMin = m_data.GetParam(AXP_VIEW_MIN | AXP_ARG1);
    const double xMax = m_data.GetParam(AXP_VIEW_MAX | AXP_ARG1);

    // 1. The band over the point's column, in device pixels: from the argument half a step
    // before the point to half a step after it, at least one pixel wide, the plot's height.
    const CRect device = dc.LPtoDP(plot);
    // Edges are sorted because the conversion from y-up units can swap them.
    const int dLeft = std::min(device.left, device.right), dRight = std::max(device.left, device.right);
    const int dTop = std::min(device.top, device.bottom), dBottom = std::max(device.top, device.bottom);
    const double a = MapToPixelCentered(start + (point - 0.5) * step, xMin, xMax, dLeft, dRight);
    const double b = MapToPixelCentered(start + (point + 0.5) * step, xMin, xMax, dLeft, dRight);
    // NaN or infinity, for instance from an unusable argument range, must not reach the integer
    // conversions below, whose result would be undefined.
    if (!std::isfinite(a) || !std::isfinite(b)) {
        m_pDC = nullptr;
        return;
    }
    const int x0 = static_cast<int>(std::clamp(std::min(a, b), -32768.0, 32767.0));
    const int x1 = std::max(static_cast<int>(std::clamp(std::max(a, b), -32768.0, 32767.0)), x0 + 1);
    const int saved = dc.SaveDC();
    // Clipping uses plot in logical units, so it has to be set before the mapping is switched to
    // pixels for an exact fill. RestoreDC removes it again.
    dc.IntersectClipRect(plot);
    const CPoint wo = dc.GetWindowOrg(), vo = dc.GetViewportOrg();
    const int mode = dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.FillSolidRect(CRect{x0, dTop, x1, dBottom}, Colour(10));
    CRect bandLogical{x0, dTop, x1, dBottom};
    dc.SetMapMode(mode);
    dc.SetWindowOrg(wo.x, wo.y);
    dc.SetViewportOrg(vo.x, vo.y);
    bandLogical = dc.DPtoLP(bandLogical);

    // 2. Grid lines and tick marks again within the band, with the steps of the present limits.
    dc.IntersectClipRect(bandLogical);
    double lo = xMin, hi = xMax;
    // Works on copies of the limits: only the steps are wanted, and the figure's own limits must
    // stay as drawn.
    const double argStep = AutoAxisRange(&lo, &hi, false, false, true);
    double vLo = m_data.GetValueLimit(AXP_VALUE_MIN), vHi = m_data.GetValueLimit(AXP_VALUE_MAX);
    const double valueStep = AutoAxisRange(&vLo, &vHi, false, false, true);
    m_valueStep = valueStep;
    DrawGridAndTicks(plot, valueStep, argStep);
    dc.RestoreDC(saved);

    // 3. The curves near the point again, so that markers reaching into the band lie on top.
    int extent = 0;
    for (int c = 0; c < 4; ++c) {
        const unsigned style = Nibble(FIG2D_MARKER_STYLE + 4 * c);
        if (Shown(c) && style != MARKER_NONE) {
            const int m = MarkerSizeForMapMode(&dc, Nibble(FIG2D_MARKER_SIZE + 4 * c), 100);
            // The widest marker in pixels decides how far away a point may lie and still touch the
            // band.
            extent = std::max(extent, std::abs(dc.LPtoDP(CSize{m, m}).cx));
        }
    }
    // Pixels covered by 100 points, used to turn a reach in pixels into a number of points.
    // Example: at 500 pixels per 100 points, a marker size of 12 and a band 5 wide, the reach is
    // 14.5 * 100 / 500 = 2.9, so r = 4 and point 50 redraws points 46 to 54.
    double hundred = std::fabs(MapToPixelF(start + 100 * step, xMin, xMax, dLeft, dRight) -
                               MapToPixelF(start, xMin, xMax, dLeft, dRight));
    if (!(hundred >= 1.0)) hundred = 1.0;  // also NaN
    double reach = (extent + (x1 - x0) / 2.0) * 100.0 / hundred;
    // Caps the value before it is converted to int, as a larger one would not fit.
    if (!(reach <= 1e9)) reach = 1e9;
    const int r = 2 + static_cast<int>(reach);
    // Computed in 64 bits because point + r can exceed the int range. The upper end is only cut to
    // the largest int here; DrawCurves limits it to the data.
    const long long first = std::max<long long>(0, static_cast<long long>(point) - r);
    const long long last = std::min<long long>(static_cast<long long>(point) + r, 0x7FFFFFFF);
    // Saved separately so that the clipping DrawCurves leaves behind is gone before the frame is
    // drawn.
    const int savedCurves = dc.SaveDC();
    DrawCurves(plot, static_cast<int>(first), static_cast<int>(last), valueStep);
    dc.RestoreDC(savedCurves);

    // 4. The frame again.
    CPen pen;
    if (GetLineStyle(static_cast<int>(Nibble(FIG2D_FRAME_STYLE)), DCK_SCREEN, 0, &pen)) {
        pen.colour = Colour(6);
        DrawFrameRectPen(&dc, &plot, &pen);
    }
    // Recorded only after the whole selection has been drawn; the early returns above leave the
    // previous value.
    m_data.m_nSelPoint = point;
    m_pDC = nullptr;
}
