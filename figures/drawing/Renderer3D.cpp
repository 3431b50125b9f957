/*
 * Draws a 3D figure either by copying its cached picture or by painting it anew, into a new
 * picture where one can be made and otherwise straight into the context. Draw prepares the target,
 * runs the surface or the cross-section renderer and copies the picture out at the end. Both
 * renderers read values from the figure data, limit them to heights in a unit cube, project them
 * to points and finish with the axes. A renderer's 0 means that Escape set sketch mode in the
 * data, which Draw answers with a second pass. The CFigureData3D methods each build a renderer for
 * one call, and the renderers call back into them for axes and polling.
 */
#include "figures/drawing/Renderer3D.h"

#include "core/numbers/BitFields.h"
#include "core/drawing/ColourScale.h"
#include "core/drawing/DeviceColour.h"
#include "core/drawing/PaletteTable.h"
#include "figures/drawing/Axes3D.h"
#include "figures/drawing/CellDrawing3D.h"
#include "figures/drawing/DrawingPoll.h"
#include "core/drawing/DrawingToolkit.h"
#include "figures/data/FigureData3D.h"
#include "figures/drawing/PictureCache.h"
#include "figures/drawing/Projection3D.h"
#include "figures/drawing/ScaledFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// The largest picture side (device pixels) kept in the cache; a larger figure (only a damaged
// figure rectangle gives one) is drawn straight into the context, where the shading visits
// only the pixels the context shows.
constexpr int kMaxPictureSide = 16384;

CRect Shifted(const CRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Tests for equality rather than order, because the rectangles are y-up: top is normally greater
// than bottom, so a test such as bottom <= top would call ordinary rectangles empty.
bool IsEmptyRect(const CRect& r) {
    return r.left == r.right || r.top == r.bottom;
}

// Height of a value on the value axis vmin..vmax, limited to the cube (0..1). *outside tells
// whether it had to be limited; a value that is not a number gives 0 and *nan.
double ModelHeight(double v, double vmin, double vmax, bool* outside, bool* nan) {
    // For limits 10..20 a value of 15 gives 0.5 and 25 gives 1.5, which is cut to 1. With equal
    // limits the division yields an infinity, which is limited like any other value, or for a
    // value equal to both limits 0/0, which is treated as not a number.
    double y = (v - vmin) / (vmax - vmin);
    *outside = false;
    *nan = false;
    if (y < 0) {
        y = 0;
        *outside = true;
    } else if (y > 1) {
        y = 1;
        *outside = true;
    } else if (!(y >= 0)) {
        // Only a NaN gets here, since it fails both comparisons above. Written as y < 0 || y > 1
        // alone, the test would let it through into the projection and the colour scale.
        y = 0;
        *outside = true;
        *nan = true;
    }
    return y;
}

// Shows the wait cursor for the lifetime of the object.
class CWaitCursor {
public:
    // The poll object may be absent. The pointer is kept so that the destructor switches the
    // cursor off on the same object that switched it on.
    CWaitCursor() : m_pPoll(GetDrawingPoll()) {
        if (m_pPoll)
            m_pPoll->ShowWaitCursor(true);
    }
    ~CWaitCursor() {
        if (m_pPoll)
            m_pPoll->ShowWaitCursor(false);
    }
    // A copy would switch the wait cursor off a second time while the first object still wants it.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    IDrawingPoll* m_pPoll;
};

} // namespace

// The figure data is held by reference and must outlive the renderer; the colours are copied.
CRenderer3D::CRenderer3D(CFigureData3D& data, const std::vector<COLORREF>& colours)
    : m_data(data), m_Colours(colours) {}

// An index outside the colour list gives 0 (black) instead of reading past the vector, and that
// fallback also goes through OutputColor.
COLORREF CRenderer3D::Colour(int i) const {
    const COLORREF c = i >= 0 && i < static_cast<int>(m_Colours.size()) ? m_Colours[i] : 0;
    return OutputColor(c);
}

unsigned CRenderer3D::Nibble(unsigned bit) const {
    return m_data.GetFlag(bit, FLAG_NIBBLE);
}

// The flags store the step less one, so a stored 0 means every grid line and a stored 3 every
// fourth one. A step of 0, which would make the cell counts meaningless, cannot come out. Outside
// sketch mode the stored steps are ignored.
void CRenderer3D::SketchSteps(int* s1, int* s2) const {
    *s1 = *s2 = 1;
    if (m_data.IsSketchMode()) {
        *s1 = static_cast<int>(Nibble(FIG3D_SKETCH_STEP1)) + 1;
        *s2 = static_cast<int>(Nibble(FIG3D_SKETCH_STEP2)) + 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Whole drawing

int CRenderer3D::Draw(CDC& dc, const CRect& rect, int borderStyle, bool noPalette) {
    PrepareDevice(m_data, dc);
    // A usable cached picture ends the call here, before the wait cursor is shown and without
    // touching the cell and section counters.
    if (DrawCached(m_data, dc, rect, borderStyle, kBlack))
        return 0;

    const CWaitCursor wait;
    const CPaletteTable* oldPalette = nullptr;
    if (!noPalette)
        oldPalette = dc.SelectPalette(nullptr);

    dc.FillSolidRect(rect, Colour(4));
    const CRect plot =
        CFigureData::PlotRectForSize(rect, static_cast<int>(Nibble(FIG3D_PLOT_SIZE)));

    // On the picture path everything is drawn into a context on a new picture whose origin
    // is rect's top-left corner.
    std::unique_ptr<CDC> pictureDC;
    // These stay 0 when drawing straight into dc, so the shifted rectangles below then equal the
    // originals.
    int dx = 0, dy = 0;
    if (m_data.m_bUseBitmap) {
        // The extent is taken as top minus bottom because rect is y-up. The mapping can still flip
        // a sign, hence the absolute values. A figure of 4000 by 3000 units (0.001 inch) at 96
        // pixels per inch needs a picture of 384 by 288 pixels.
        const CSize device = dc.LPtoDP(CSize{rect.right - rect.left, rect.top - rect.bottom});
        CFigBitmap* picture = nullptr;
        const CSize side{std::abs(device.cx), std::abs(device.cy)};
        // The size is tested first so that CreateCache is not asked for an oversized picture. If
        // any of these steps fails, pictureDC stays null and the figure is drawn directly.
        if (side.cx <= kMaxPictureSide && side.cy <= kMaxPictureSide &&
            CreateCache(m_data, dc, side, &picture))
            if (CBitmap* bitmap = PictureBitmap(picture))
                pictureDC = dc.CreateBitmapDC(*bitmap);
        if (pictureDC) {
            pictureDC->SelectPalette(&dc.GetPalette());
            // The picture context takes over the mapping of dc, so that the same logical lengths
            // cover the same number of pixels in both. The extents matter only in the two modes
            // that use them, and the window extent goes before the viewport extent, as isotropic
            // mapping requires.
            pictureDC->SetMapMode(dc.GetMapMode());
            if (dc.GetMapMode() == MM_ANISOTROPIC || dc.GetMapMode() == MM_ISOTROPIC) {
                pictureDC->SetWindowExt(dc.GetWindowExt().cx, dc.GetWindowExt().cy);
                pictureDC->SetViewportExt(dc.GetViewportExt().cx, dc.GetViewportExt().cy);
            }
            // Moves the top-left corner of rect to the origin: with left 500 and top 4000 the
            // shifts are -500 and -4000. Both rect and plot must be shifted by them, or the plot
            // would slide against its background.
            dx = -rect.left;
            dy = -rect.top;
        }
    }
    // Without a picture context the cache is dropped, so that DrawCached at the end does not paint
    // an unfinished picture over the direct drawing. Nothing in this class switches m_bUseBitmap
    // on again.
    if (!pictureDC) {
        m_data.m_bUseBitmap = false;
        m_data.InvalidateCache();
    }
    CDC& target = pictureDC ? *pictureDC : dc;
    const CRect r = Shifted(rect, dx, dy);
    const CRect p = Shifted(plot, dx, dy);

    target.FillSolidRect(r, Colour(4));
    // The direct path draws its frame here; on the picture path borderStyle reaches the screen
    // through the final DrawCached call.
    if (!pictureDC)
        DrawFrame(m_data, dc, rect, borderStyle, kBlack);
    target.SetBkMode(TRANSPARENT);
    // The font is scaled for dc, not for the picture. A height of 12 screen pixels at 96 pixels
    // per inch becomes 12 * 10 = 120 logical units.
    const CFont oldFont = target.SelectObject(CreateScaledFont(*m_data.GetLogFont(), 1, 1.0, &dc));

    // A renderer returns 0 only after Escape switched sketch mode on, so the second pass runs
    // without polling and completes.
    const unsigned plotStyle = Nibble(FIG3D_PLOT_STYLE);
    bool restarted = false;
    m_nCellsDrawn = m_nSectionsDrawn = 0;
    long long cells = 0, sections = 0;
    // An empty plot rectangle skips both passes, which leaves the bare background and a result of
    // 0.
    for (int pass = 0; pass < 2 && !IsEmptyRect(p); ++pass) {
        const int done = (plotStyle == 1 || plotStyle == 2) ? DrawCrossSections(target, r, p)
                                                            : DrawSurface(target, r, p);
        // Each renderer sets its own counter back to 0 when it starts, so the totals over both
        // passes are kept here. 300 cells before Escape and 100 on the coarse grid are reported as
        // 400.
        cells += m_nCellsDrawn;
        sections += m_nSectionsDrawn;
        if (done)
            break;
        restarted = true;
    }
    m_nCellsDrawn = cells;
    m_nSectionsDrawn = sections;

    target.SelectObject(oldFont);
    // The context is released before the picture is copied, because a GDI bitmap can be selected
    // into only one memory context at a time.
    pictureDC.reset();
    if (!noPalette)
        dc.SelectPalette(oldPalette);

    // On the picture path this call brings the finished picture to dc. The result is not needed,
    // since on the direct path the drawing is already there.
    DrawCached(m_data, dc, rect, borderStyle, kBlack);
    return restarted ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Surface

namespace {

// One corner of the present cell: its pixel, palette colour and whether its value lay outside
// the value limits (or was not a number).
struct CCorner {
    bool known = false;
    bool outside = false;
    bool nan = false;
    CPoint pixel;
    COLORREF colour = 0;
};

} // namespace

// Walks the grid cell by cell in the order the view asks for and draws each as a projected
// quadrilateral. Neighbouring cells in a row share two corners, which are carried over, so after
// the first cell of a row only two values per cell are fetched and projected.
int CRenderer3D::DrawSurface(CDC& dc, const CRect& rect, const CRect& plot) {
    m_nCellsDrawn = 0;
    int n1 = 0, n2 = 0;
    m_data.GridSize(&n1, &n2);
    int s1 = 1, s2 = 1;
    SketchSteps(&s1, &s2);
    const bool sketch = m_data.IsSketchMode();
    const int perRow = CellCount(n1, s1);
    // The product is formed in 64 bits and then capped at the largest int, because the loop
    // counter is an int. A grid of 70000 by 70000 cells would give 4.9 billion.
    const long long totalCells = static_cast<long long>(perRow) * CellCount(n2, s2);
    const int total = static_cast<int>(std::min<long long>(totalCells, 0x7FFFFFFF));

    // Must precede the two reads below, which would otherwise see the limits of an earlier state
    // of the data.
    m_data.ComputeAutoLimits();
    const double vmin = m_data.GetValueLimit(AXP_VALUE_MIN);
    const double vmax = m_data.GetValueLimit(AXP_VALUE_MAX);

    // From here on in device pixels.
    const int saved = dc.SaveDC();
    // The corners are converted to device units while the old mapping is still set, then back to
    // logical units under MM_TEXT. Switching the mode first would change what the numbers in plot
    // mean.
    const CRect plotDevice = dc.LPtoDP(plot);
    dc.SetMapMode(MM_TEXT);
    const CRect plotPixels = dc.DPtoLP(plotDevice);
    const CView3D view = CView3D::FromDegrees(m_data.m_nAngleA, m_data.m_nAngleB, plotPixels);
    const unsigned order = view.Order();
    const int cx = view.NearX(), cz = view.NearZ();

    const int scale = ColourScaleForDevice(static_cast<int>(Nibble(FIG3D_COLOR_SCALE)));
    int first = 0, last = 0;
    ColourScaleRange(scale, first, last);
    // A colour scale may run downwards, so its ends are sorted before DrawCell uses them as a
    // range.
    const int lo = std::min(first, last), hi = std::max(first, last);
    const int component = static_cast<int>(m_data.GetFlag(FIG3D_COMPONENT, FLAG_NIBBLE));
    const COLORREF lineColour = Colour(component);
    const COLORREF background = Colour(4);
    int surfaceStyle = static_cast<int>(Nibble(FIG3D_SURFACE_STYLE));
    if (surfaceStyle > SURFACE_OUTLINES)
        surfaceStyle = SURFACE_SHADED;
    // Only the shaded surface can do without mesh lines. The other styles replace mesh style 0 by
    // 1.
    int meshStyle = static_cast<int>(Nibble(FIG3D_MESH_STYLE));
    if (surfaceStyle != SURFACE_SHADED && meshStyle == 0)
        meshStyle = 1;
    // GetDeviceCaps reports -1 colours for devices with more than 8 bits per pixel, which are
    // treated as true-colour devices here.
    const bool rgb = dc.GetDeviceCaps(NUMCOLORS) == -1;
    const int logPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    CPen meshPen;
    if (GetLineStyle(meshStyle, m_data.m_nDCKind, logPixelsY, &meshPen))
        meshPen.colour = lineColour;
    else
        meshPen = CPen(PS_NULL, 0, 0);
    dc.SelectObject(meshPen);
    const CPaletteTable& palette = dc.GetPalette();

    CCorner corner[4];
    CPoint pts[4], work[3];
    COLORREF colours[4];
    for (int k = 0; k < total; ++k) {
        int ci = 0, cj = 0;
        CellAtStep(order, &total, &perRow, &k, &ci, &cj);
        for (unsigned q = 0; q < 4; ++q) {
            CCorner& c = corner[q];
            if (c.known)
                continue;
            // CellCornerIndex gets pointers to these, so it works on copies; ci and cj must stay
            // unchanged for the remaining corners of the cell.
            unsigned qq = q;
            int gi = ci, gj = cj, index = 0;
            CellCornerIndex(&qq, &n1, &n2, &s1, &s2, &gi, &gj, &index);
            const double v = m_data.ComponentValue(index, nullptr, nullptr, 2);
            const double y = ModelHeight(v, vmin, vmax, &c.outside, &c.nan);
            c.pixel = view.ProjectPoint(ModelX(gi, n1, cx), y, ModelZ(gj, n2, cz));
            c.colour = ColourScaleIndex(y, scale);
            c.known = true;
        }
        // A cell is dropped when all its corners had to be limited. One with at least one corner
        // inside the limits is drawn, its outside corners lying on the floor or the top of the
        // cube.
        bool allOutside = true, anyNan = false;
        for (int q = 0; q < 4; ++q) {
            allOutside = allOutside && corner[q].outside;
            anyNan = anyNan || corner[q].nan;
            pts[q] = corner[q].pixel;
            colours[q] = corner[q].colour;
        }
        // A corner that is not a number leaves its cells out.
        if (!allOutside && !anyNan) {
            DrawCell(&dc, palette, pts, work, colours, lineColour, background, surfaceStyle,
                     meshStyle, lo, hi, rgb, logPixelsY);
            ++m_nCellsDrawn;
        }
        // Keep the two corners shared with the next cell of the row.
        if ((k + 1) % perRow == 0) {
            // The next cell starts a new row and shares no usable side with this one. With 5 cells
            // per row this happens after k = 4, 9, 14 and so on.
            for (CCorner& c : corner)
                c.known = false;
        } else if (order & 1u) {
            // With bit 0 of the order set, the side 0-3 of this cell is the side 1-2 of the next;
            // otherwise it is the other way round. Corners are marked unknown only after the copy,
            // since known is copied along with them.
            corner[1] = corner[0];
            corner[2] = corner[3];
            corner[0].known = corner[3].known = false;
        } else {
            corner[0] = corner[1];
            corner[3] = corner[2];
            corner[1].known = corner[2].known = false;
        }
        // Sketch mode is tested first, so a coarse pass does not poll and cannot be interrupted.
        // The context is restored before leaving, because the second pass expects logical units
        // again.
        if (!sketch && m_data.CheckEscape()) {
            dc.RestoreDC(saved);
            return 0;
        }
    }
    // The axes take rect and plot in logical units, so the pixel mapping has to be undone first.
    // This also deselects the mesh pen.
    dc.RestoreDC(saved);
    m_data.DrawAxes(&dc, &rect, &plot, view.nearCorner, &view.xmin, &view.xmax, &view.ymin,
                    &view.ymax, &m_Colours);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Cross-sections

int CRenderer3D::DrawCrossSections(CDC& dc, const CRect& rect, const CRect& plot) {
    // Draws each section as a closed polygon: the curve of values, then down to the floor of the
    // cube and back along it. Later sections paint over earlier ones, so the order of the walk
    // decides what hides what.
    m_nSectionsDrawn = 0;
    const bool alongFirst = Nibble(FIG3D_PLOT_STYLE) == 1;
    int n1 = 0, n2 = 0;
    m_data.GridSize(&n1, &n2);
    int s1 = 1, s2 = 1;
    SketchSteps(&s1, &s2);
    const bool sketch = m_data.IsSketchMode();
    // The running argument varies along a section, the fixed one from section to section.
    const int runN = alongFirst ? n1 : n2, runS = alongFirst ? s1 : s2;
    const int fixN = alongFirst ? n2 : n1, fixS = alongFirst ? s2 : s1;
    const int sections = GridLineCount(fixN, fixS);
    const int points = GridLineCount(runN, runS);
    // The two extra places hold the floor points that close the outline.
    std::vector<CPoint> buffer(static_cast<size_t>(points) + 2);

    m_data.ComputeAutoLimits();
    const double vmin = m_data.GetValueLimit(AXP_VALUE_MIN);
    const double vmax = m_data.GetValueLimit(AXP_VALUE_MAX);

    const CView3D view = CView3D::FromDegrees(m_data.m_nAngleA, m_data.m_nAngleB, plot);
    const unsigned order = view.Order();
    // The walk over the fixed argument is reversed for view orders 0 and 1 when the sections run
    // along the first argument, and for 1 and 5 when they run along the second.
    const bool forward = alongFirst ? !(order == 0 || order == 1) : !(order == 1 || order == 5);
    const int cx = view.NearX(), cz = view.NearZ();

    const int scale = ColourScaleForDevice(static_cast<int>(Nibble(FIG3D_COLOR_SCALE)));
    const COLORREF background = Colour(4);
    const int component = static_cast<int>(m_data.GetFlag(FIG3D_COMPONENT, FLAG_NIBBLE));
    const COLORREF componentColour = Colour(component);
    const int style = static_cast<int>(Nibble(FIG3D_SURFACE_STYLE));
    const bool outlineOnly = style == SURFACE_EDGES || style == SURFACE_OUTLINES;
    const bool scaleLines = style == SURFACE_FILLED_EDGES || style == SURFACE_EDGES;
    int meshStyle = static_cast<int>(Nibble(FIG3D_MESH_STYLE));
    if (style != SURFACE_SHADED && meshStyle == 0)
        meshStyle = 1;
    CPen pen;
    const int width = GetLineStyle(meshStyle, m_data.m_nDCKind, 0, &pen) ? pen.width : 0;

    // Maps the running and the fixed index back to the first and second argument. Values are
    // stored with the first argument varying fastest: with n1 = 20, i = 3 and j = 2 the index is
    // 43. Unlike in the surface, a value that is not a number leaves no gap but puts its point on
    // the floor.
    auto point = [&](int run, int fixed, bool floor) {
        const int i = alongFirst ? run : fixed, j = alongFirst ? fixed : run;
        double y = 0.0;
        if (!floor) {
            bool outside = false, nan = false;
            const double v = m_data.ComponentValue(i + n1 * j, nullptr, nullptr, 2);
            y = ModelHeight(v, vmin, vmax, &outside, &nan);
        }
        return view.ProjectPoint(ModelX(i, n1, cx), y, ModelZ(j, n2, cz));
    };

    for (int k = 0; k < sections && points > 0; ++k) {
        const int fixed = GridLineIndex(fixN, fixS, k, forward);
        int run = 0;
        for (int q = 0; q < points; ++q) {
            run = GridLineIndex(runN, runS, q, true);
            buffer[static_cast<size_t>(q)] = point(run, fixed, false);
        }
        // After the loop run still holds the last index of the section, so this point lies
        // straight below the end of the curve. The next one lies below index 0. With 5 points they
        // take places 5 and 6.
        buffer[static_cast<size_t>(points)] = point(run, fixed, true);
        buffer[static_cast<size_t>(points) + 1] = point(0, fixed, true);

        const double t = fixN > 1 ? static_cast<double>(fixed) / (fixN - 1) : 0.0;
        const COLORREF scaleColour = ColourScaleIndex(t, scale);
        const COLORREF fill = style == SURFACE_SHADED ? scaleColour : background;
        const COLORREF line = scaleLines ? scaleColour : componentColour;
        FillSection(&dc, buffer.data(), points + 2, fill, line, width, outlineOnly);
        ++m_nSectionsDrawn;
        if (!sketch && m_data.CheckEscape())
            return 0;
    }
    m_data.DrawAxes(&dc, &rect, &plot, view.nearCorner, &view.xmin, &view.xmax, &view.ymin,
                    &view.ymax, &m_Colours);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Entry points of the figure data

int CFigureData3D::Draw(CDC* dc, const CRect* rect, const std::vector<COLORREF>* colours,
                        int borderStyle, bool noPalette) {
    // The renderer exists only for this call, so its counters are lost with it. The pointers are
    // dereferenced without a test and must not be null.
    return CRenderer3D(*this, *colours).Draw(*dc, *rect, borderStyle, noPalette);
}

int CFigureData3D::DrawSurface(CDC* dc, const CRect* rect, const CRect* plot,
                               const std::vector<COLORREF>* colours) {
    return CRenderer3D(*this, *colours).DrawSurface(*dc, *rect, *plot);
}

int CFigureData3D::DrawCrossSections(CDC* dc, const CRect* rect, const CRect* plot,
                                     const std::vector<COLORREF>* colours) {
    return CRenderer3D(*this, *colours).DrawCrossSections(*dc, *rect, *plot);
}

void CFigureData3D::DrawAxes(CDC* dc, const CRect* rect, const CRect* plot, int nearCorner,
                             const double* xmin, const double* xmax, const double* ymin,
                             const double* ymax, const std::vector<COLORREF>* colours) {
    CAxes3D(*this, *colours).Draw(*dc, *rect, *plot, nearCorner, *xmin, *xmax, *ymin, *ymax);
}

// Asks the keyboard poll whether Escape was pressed and, if so, sets sketch mode in the figure.
// Since the renderers do not poll in that mode, a drawing is interrupted at most once. Without a
// poll object nothing can interrupt it.
bool CFigureData3D::CheckEscape() {
    IDrawingPoll* poll = GetDrawingPoll();
    if (!poll || !poll->DiscardKeysUntilEscape())
        return false;
    // Not SetSketchMode: that would drop the picture this drawing is painting into.
    SetFlag(FIG3D_SKETCH_MODE, 1, 0);
    return true;
}
