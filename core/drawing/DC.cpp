/*
 * Keeps the drawing state of a device context and turns logical drawing calls into calls on the
 * device hooks. Mapping, selected objects, colours, modes and clip sit together in one state
 * value, which SaveDC and RestoreDC copy as a whole; the current position is held outside it.
 * Shapes and text reach the hooks in logical units, while clip regions and picture destinations
 * are converted to device pixels here. Text passes from DrawText through line breaking to
 * ExtTextOut, which works out the corner the hook receives. Positions are mapped when used, so the
 * mapping must be set before clipping or drawing.
 */
#include "core/drawing/DC.h"

#include "core/drawing/PaletteTable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Text sizes and rectangles can come from files: sums and products of them are formed in 64
// bits and saturate in the int range.
int Saturated(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// NaN gives 0, and other values are clamped first because lround has no defined result for a value
// its return type cannot hold. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToInt(double v) {
    if (!(v == v))
        return 0;
    v = std::clamp(v, double(INT_MIN), double(INT_MAX));
    return static_cast<int>(std::lround(v));
}

// Sorts the edges, since a mapping with y growing upwards turns a rectangle's logical top into the
// larger device y.
CRect Normalised(const CRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// The direction of an axis from its two extents: equal signs give 1, different signs -1. With
// viewport -96 and window 1000 the result is -1, so moving down the page lowers the logical y.
int Sign(long long a, long long b) { return (a < 0) == (b < 0) ? 1 : -1; }

// Removes the mnemonic marks: "&&" stands for "&", a single "&" disappears.
std::string StripPrefixes(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            // Skipping the second mark keeps it from being read as the start of another pair:
            // "a&&b" gives "a&b", "&File" gives "File", and a lone mark at the end disappears.
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

} // namespace

CDC::CDC() = default;
CDC::~CDC() = default;

// ---- mapping ----

int CDC::SetMapMode(int mode) {
    const int previous = m_state.mapMode;
    const int px = GetDeviceCaps(LOGPIXELSX);
    const int py = GetDeviceCaps(LOGPIXELSY);
    // One inch is unitsPerInch logical units and px or py device pixels; the minus sign makes
    // logical y grow upwards. In MM_HIENGLISH at 96 pixels per inch, 500 units map to 48 pixels
    // across, and y = 500 lies 48 pixels above the origin.
    auto metric = [&](int unitsPerInch) {
        m_state.windowExt = {unitsPerInch, unitsPerInch};
        m_state.viewportExt = {px, -py};
    };
    switch (mode) {
    case MM_TEXT:
        m_state.windowExt = {1, 1};
        m_state.viewportExt = {1, 1};
        break;
    case MM_LOMETRIC:
        metric(254);
        break;
    case MM_HIMETRIC:
        metric(2540);
        break;
    case MM_LOENGLISH:
        metric(100);
        break;
    case MM_HIENGLISH:
        metric(1000);
        break;
    case MM_TWIPS:
        metric(1440);
        break;
    // The scalable modes start from the extents already in force, which SetWindowExt and
    // SetViewportExt may then change. An unknown mode returns 0 and leaves the state untouched.
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        break;
    default:
        return 0;
    }
    m_state.mapMode = mode;
    OnStateChanged();
    return previous;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    return std::exchange(m_state.windowOrg, {x, y});
}

CPoint CDC::SetViewportOrg(int x, int y) {
    return std::exchange(m_state.viewportOrg, {x, y});
}

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    return SetWindowOrg(m_state.windowOrg.x + dx, m_state.windowOrg.y + dy);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    return SetViewportOrg(m_state.viewportOrg.x + dx, m_state.viewportOrg.y + dy);
}

// Extents can be chosen only in the two scalable modes, and never zero.
CSize CDC::SetExtent(CSize& extent, int cx, int cy) {
    // The old extent is returned whether or not the new one is taken. Zero is refused because
    // LPtoDP divides by the window extent and DPtoLP by the viewport extent; one zero component
    // rejects the pair.
    CSize old = extent;
    if ((m_state.mapMode == MM_ISOTROPIC || m_state.mapMode == MM_ANISOTROPIC) && cx != 0 &&
        cy != 0)
        extent = {cx, cy};
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy) { return SetExtent(m_state.windowExt, cx, cy); }

CSize CDC::SetViewportExt(int cx, int cy) { return SetExtent(m_state.viewportExt, cx, cy); }

// Pen, brush, font, clip and colours stay as they are. The viewport extent is copied as it stands,
// not recomputed from this device's pixels per inch.
void CDC::CopyMapping(const CDC& other) {
    m_state.mapMode = other.m_state.mapMode;
    m_state.windowOrg = other.m_state.windowOrg;
    m_state.viewportOrg = other.m_state.viewportOrg;
    m_state.windowExt = other.m_state.windowExt;
    m_state.viewportExt = other.m_state.viewportExt;
    OnStateChanged();
}

// Works in floating point and multiplies before dividing, so fractions of a pixel survive until
// LPtoDP rounds them. With extents 96 and 1000 and zero origins, x = 5 gives 0.48.
void CDC::LPtoDPExact(double x, double y, double& dx, double& dy) const {
    const State& s = m_state;
    dx = (x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx + s.viewportOrg.x;
    dy = (y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy + s.viewportOrg.y;
}

CPoint CDC::LPtoDP(CPoint p) const {
    double dx = 0, dy = 0;
    LPtoDPExact(p.x, p.y, dx, dy);
    return {RoundToInt(dx), RoundToInt(dy)};
}

// The inverse formula, with origins and extents swapped. A round trip need not return the same
// point: at 96 pixels per 1000 units, logical 5 becomes pixel 0, which comes back as 0.
CPoint CDC::DPtoLP(CPoint p) const {
    const State& s = m_state;
    const double lx =
        double(p.x - s.viewportOrg.x) * s.windowExt.cx / s.viewportExt.cx + s.windowOrg.x;
    const double ly =
        double(p.y - s.viewportOrg.y) * s.windowExt.cy / s.viewportExt.cy + s.windowOrg.y;
    return {RoundToInt(lx), RoundToInt(ly)};
}

void CDC::LPtoDP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i)
        points[i] = LPtoDP(points[i]);
}

void CDC::DPtoLP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i)
        points[i] = DPtoLP(points[i]);
}

CRect CDC::LPtoDP(const CRect& r) const {
    CPoint a = LPtoDP(CPoint{r.left, r.top});
    CPoint b = LPtoDP(CPoint{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

CRect CDC::DPtoLP(const CRect& r) const {
    CPoint a = DPtoLP(CPoint{r.left, r.top});
    CPoint b = DPtoLP(CPoint{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

// Origins play no part in a size. Rounding a size can differ from subtracting rounded corners: at
// 96 pixels per 1000 units a width of 5 gives 0, yet the edges 5 and 10 map to pixels 0 and 1.
CSize CDC::LPtoDP(CSize sz) const {
    const State& s = m_state;
    return {RoundToInt(double(sz.cx) * s.viewportExt.cx / s.windowExt.cx),
            RoundToInt(double(sz.cy) * s.viewportExt.cy / s.windowExt.cy)};
}

CSize CDC::DPtoLP(CSize sz) const {
    const State& s = m_state;
    return {RoundToInt(double(sz.cx) * s.windowExt.cx / s.viewportExt.cx),
            RoundToInt(double(sz.cy) * s.windowExt.cy / s.viewportExt.cy)};
}

int CDC::PenWidthToDevice(int logicalWidth) const {
    if (logicalWidth <= 0)
        return 1;
    const State& s = m_state;
    // The horizontal scale serves for strokes in every direction, and abs covers a mirrored x
    // axis. At 96 pixels per 1000 units, width 20 gives 1.92, so 2 pixels; width 5 rounds to 0 and
    // is raised to 1 below.
    const int w = std::abs(RoundToInt(double(logicalWidth) * s.viewportExt.cx / s.windowExt.cx));
    return std::max(1, w);
}

// ---- state ----

CPen CDC::SelectObject(const CPen& pen) {
    // The new pen is stored before OnStateChanged runs, so an implementation that refreshes a
    // cache there reads the new value. The brush and font overloads keep the same order.
    auto old = std::exchange(m_state.pen, pen);
    OnStateChanged();
    return old;
}

CBrush CDC::SelectObject(const CBrush& brush) {
    auto old = std::exchange(m_state.brush, brush);
    OnStateChanged();
    return old;
}

CFont CDC::SelectObject(const CFont& font) {
    auto old = std::exchange(m_state.font, font);
    OnStateChanged();
    return old;
}

// Only the pointer is kept, here and in states saved by SaveDC, so the table must outlive each
// state that refers to it.
const CPaletteTable* CDC::SelectPalette(const CPaletteTable* palette) {
    return std::exchange(m_state.palette, palette);
}

const CPaletteTable& CDC::GetPalette() const {
    return m_state.palette ? *m_state.palette : CPaletteTable::Program();
}

COLORREF CDC::ResolveColour(COLORREF colour) const { return GetPalette().Resolve(colour); }

COLORREF CDC::SetTextColor(COLORREF c) {
    return std::exchange(m_state.textColour, c);
}

COLORREF CDC::SetBkColor(COLORREF c) {
    return std::exchange(m_state.bkColour, c);
}

int CDC::SetBkMode(int mode) {
    int old = m_state.bkMode;
    // An unknown mode is ignored, but the caller still gets the mode in force.
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_state.bkMode = mode;
    return old;
}

unsigned CDC::SetTextAlign(unsigned align) {
    return std::exchange(m_state.textAlign, align);
}

int CDC::SetPolyFillMode(int mode) {
    int old = m_state.polyFillMode;
    if (mode == ALTERNATE || mode == WINDING)
        m_state.polyFillMode = mode;
    return old;
}

int CDC::SaveDC() {
    // The returned number is the new depth, counted from 1, and can be passed to RestoreDC to come
    // back to exactly this state.
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool CDC::RestoreDC(int saved) {
    const int depth = static_cast<int>(m_saved.size());
    // Negative values count back from the newest state: with three saved, -1 means level 3 and -2
    // level 2. Zero and levels beyond the stack fail without changing anything.
    const int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth)
        return false;
    // Pixels still buffered must go out before the clip they were drawn under is replaced.
    Flush();
    // Copied before the stack shrinks, which drops the restored level and those above it.
    // Restoring level 2 of 3 leaves one saved state.
    m_state = m_saved[level - 1];
    m_saved.resize(level - 1);
    OnStateChanged();
    return true;
}

// ---- clipping ----

CRect CDC::DeviceBounds() const {
    return {0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES)};
}

void CDC::SetClip(const CRgn& deviceRegion) {
    Flush(); // buffered pixels belong to the clip they were set under
    m_state.clip = deviceRegion;
    m_state.hasClip = true;
    OnStateChanged();
}

int CDC::ClipResult() const {
    if (!m_state.hasClip)
        return SIMPLEREGION;
    if (m_state.clip.IsEmpty())
        return NULLREGION;
    return m_state.clip.Root().kind == CRgn::Kind::Rect ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::SelectClipRgn(const CRgn* region) {
    if (!region) {
        Flush();
        m_state.hasClip = false;
        m_state.clip.SetEmpty();
        OnStateChanged();
        return SIMPLEREGION;
    }
    // The region is mapped once, with the mapping of this moment. Later changes of origin or
    // extent do not move the clip.
    SetClip(region->Transformed([this](CPoint p) { return LPtoDP(p); }));
    return ClipResult();
}

// Without a clip the whole device is the region the rectangle is combined with.
int CDC::CombineClipRect(const CRect& r, int mode) {
    CRgn base;
    if (m_state.hasClip)
        base = m_state.clip;
    else
        base.CreateRectRgnIndirect(DeviceBounds());
    CRgn rect;
    // Sorted after mapping, because with y growing upwards the device top and bottom come out
    // swapped.
    rect.CreateRectRgnIndirect(Normalised(LPtoDP(r)));
    CRgn result;
    result.CombineRgn(base, rect, mode);
    SetClip(result);
    return ClipResult();
}

int CDC::IntersectClipRect(const CRect& r) { return CombineClipRect(r, RGN_AND); }

int CDC::ExcludeClipRect(const CRect& r) { return CombineClipRect(r, RGN_DIFF); }

CRect CDC::GetClipBox() const {
    // The box is mapped back without sorting its edges. At 96 pixels per 1000 units with y upwards
    // and zero origins, a box from pixel 0 to 96 gets top 0 and bottom -1000.
    CRect box = m_state.hasClip ? m_state.clip.GetRgnBox() : DeviceBounds();
    return DPtoLP(box);
}

bool CDC::PtVisible(int x, int y) const {
    const CPoint d = LPtoDP(CPoint{x, y});
    if (m_state.hasClip)
        return m_state.clip.PtInRegion(d);
    const CRect b = DeviceBounds();
    // Right and bottom edges are outside: on a device 800 pixels wide, x = 799 is visible and 800
    // is not.
    return d.x >= b.left && d.x < b.right && d.y >= b.top && d.y < b.bottom;
}

// ---- drawing ----

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_position, {x, y});
}

bool CDC::LineTo(int x, int y) {
    // The line starts at the position left by the last MoveTo or LineTo, kept in logical units, so
    // a mapping change in between also moves the start.
    const CPoint pts[2] = {m_position, {x, y}};
    DoPolyline(pts, 2);
    m_position = {x, y};
    return true;
}

bool CDC::Polyline(const CPoint* points, int count) {
    if (!points || count < 2)
        return false;
    DoPolyline(points, count);
    return true;
}

bool CDC::Polygon(const CPoint* points, int count) {
    if (!points || count < 2)
        return false;
    DoPolygon(points, count);
    return true;
}

bool CDC::Rectangle(const CRect& r) {
    DoRectangle(r);
    return true;
}

bool CDC::Ellipse(const CRect& r) {
    DoEllipse(r);
    return true;
}

// Fill and pixel colours are resolved before the hook is called. Pen and brush colours stay
// unresolved in the state, so hooks that read them there must call ResolveColour.
void CDC::FillSolidRect(const CRect& r, COLORREF colour) { DoFillRect(r, ResolveColour(colour)); }

void CDC::FillRect(const CRect& r, const CBrush& brush) {
    if (brush.style == BS_NULL)
        return;
    DoFillRect(r, ResolveColour(brush.colour));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    const COLORREF rgb = ResolveColour(colour);
    DoSetPixel(x, y, rgb);
    return rgb;
}

// ---- text ----

CSize CDC::GetTextExtent(const std::string& text) const { return DoTextExtent(text); }

TEXTMETRIC CDC::GetTextMetrics() const { return DoTextMetrics(); }

bool CDC::TextOut(int x, int y, const std::string& text) {
    return ExtTextOut(x, y, 0, nullptr, text);
}

// Works out the top left corner from the alignment, so the hook can place the text without
// repeating that step. Extents are positive, and xs and ys give them the direction of the logical
// axes.
bool CDC::ExtTextOut(int x, int y, unsigned options, const CRect* rect, const std::string& text) {
    const State& s = m_state;
    const int xs = Sign(s.viewportExt.cx, s.windowExt.cx);
    const int ys = Sign(s.viewportExt.cy, s.windowExt.cy); // +1: logical y grows downwards
    CTextRun run;
    run.reference = {x, y};
    run.align = s.textAlign;
    run.text = text;
    run.options = options;
    // Empty text keeps the font's height and still goes to the hook, so a background rectangle can
    // be passed with no text.
    run.extent = text.empty() ? CSize{0, DoTextMetrics().tmHeight} : DoTextExtent(text);
    if (rect && (options & (ETO_CLIPPED | ETO_OPAQUE))) {
        run.hasRect = true;
        run.rect = *rect;
    }
    int left = x;
    // The masked bits must be compared as a whole: TA_CENTER (6) contains the bit of TA_RIGHT (2),
    // just as TA_BASELINE (24) contains that of TA_BOTTOM (8).
    switch (s.textAlign & 6u) {
    case TA_RIGHT:
        left = x - xs * run.extent.cx;
        break;
    case TA_CENTER:
        left = x - xs * (run.extent.cx / 2);
        break;
    default:
        break;
    }
    int top = y;
    switch (s.textAlign & 24u) {
    case TA_BOTTOM:
        // With y growing upwards ys is -1, so text 120 high whose bottom is at 1000 gets its top
        // at 1120.
        top = y - ys * run.extent.cy;
        break;
    case TA_BASELINE:
        top = y - ys * DoTextMetrics().tmAscent;
        break;
    default:
        break;
    }
    run.topLeft = {left, top};
    DoText(run);
    return true;
}

int CDC::DrawText(const std::string& input, CRect& rect, unsigned format) {
    std::string text = (format & DT_NOPREFIX) ? input : StripPrefixes(input);
    if (format & DT_EXPANDTABS) {
        std::string t;
        for (char c : text) {
            // Fills up to the next multiple of eight: after two characters a tab becomes six
            // blanks, after eight a full eight.
            if (c == '\t')
                t.append(8 - t.size() % 8, ' ');
            else
                t += c;
        }
        text = t;
    }
    const State& s = m_state;
    const int xs = Sign(s.viewportExt.cx, s.windowExt.cx);
    const int ys = Sign(s.viewportExt.cy, s.windowExt.cy);
    const TEXTMETRIC tm = DoTextMetrics();
    const int lineHeight = Saturated(std::max(1LL, 0LL + tm.tmHeight + tm.tmExternalLeading));
    // The rectangle may run backwards on a mirrored axis, so only the distance between its edges
    // counts for wrapping.
    const long long width = std::llabs(0LL + rect.right - rect.left);

    // Lines: paragraphs at line feeds, each wrapped at blanks to the rectangle's width.
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        std::string line;
        for (char c : text)
            if (c != '\r')
                line += (c == '\n') ? ' ' : c;
        lines.push_back(line);
    } else {
        // Starting with one paragraph means empty text still yields one line and has a height. A
        // line feed at the end adds an empty line: "a\n" counts as two.
        std::vector<std::string> paragraphs(1);
        for (char c : text) {
            if (c == '\r')
                continue;
            if (c == '\n')
                paragraphs.emplace_back();
            else
                paragraphs.back() += c;
        }
        for (const std::string& para : paragraphs) {
            if (!(format & DT_WORDBREAK) || para.empty()) {
                lines.push_back(para);
                continue;
            }
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t j = para.find(' ', i);
                if (j == std::string::npos)
                    j = para.size();
                // Two blanks in a row give an empty word here, and joining it to the line with a
                // blank keeps the spacing inside a line.
                const std::string word = para.substr(i, j - i);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // A word that begins a line is accepted at any width. Words are therefore not
                // split, and one wider than the rectangle gets a line of its own.
                if (!line.empty() && DoTextExtent(candidate).cx > width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                i = j + 1;
                // Blanks that begin a line after a break are dropped.
                while (line.empty() && i < para.size() && para[i] == ' ')
                    ++i;
            }
            lines.push_back(line);
        }
    }

    const int total = Saturated(static_cast<long long>(lineHeight) * static_cast<long long>(lines.size()));
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::string& l : lines)
            widest = std::max(widest, l.empty() ? 0 : DoTextExtent(l).cx);
        // Left and top stay fixed while right and bottom move in the axis directions. With y
        // upwards, top 1000 and two lines of 120 give bottom 760.
        rect.right = Saturated(0LL + rect.left + xs * widest);
        rect.bottom = Saturated(0LL + rect.top + ys * total);
        return total;
    }
    DrawTextLines(lines, rect, format, lineHeight);
    return total;
}

bool CDC::DrawTextLines(const std::vector<std::string>& lines, const CRect& rect, unsigned format,
                        int lineHeight) {
    const State& s = m_state;
    const int xs = Sign(s.viewportExt.cx, s.windowExt.cx);
    const int ys = Sign(s.viewportExt.cy, s.windowExt.cy);
    const long long width = std::llabs(0LL + rect.right - rect.left);
    const long long height = std::llabs(0LL + rect.bottom - rect.top);
    long long offset = 0;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            offset = (height - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            offset = height - lineHeight;
    }
    // The positions below are already top left corners, and ExtTextOut would shift them again
    // under the caller's alignment. The old value is put back after the loop.
    const unsigned oldAlign = SetTextAlign(TA_LEFT | TA_TOP);
    const unsigned options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Nothing is drawn, but the line still takes its height, since y is computed from the
        // index i.
        if (line.empty())
            continue;
        const long long w = DoTextExtent(line).cx;
        long long dx = 0;
        // For a width of 300 and a line of 100, dx is 100 when centred and 200 when right-aligned.
        if (format & DT_CENTER)
            dx = (width - w) / 2;
        else if (format & DT_RIGHT)
            dx = width - w;
        const int x = Saturated(rect.left + xs * dx);
        const int y = Saturated(rect.top + ys * (offset + static_cast<long long>(i) * lineHeight));
        ExtTextOut(x, y, options, &rect, line);
    }
    SetTextAlign(oldAlign);
    return true;
}

// ---- pictures ----

bool CDC::StretchBlt(const CRect& dest, const CBitmap& bitmap, const CRect& src) {
    // Both rectangles are sorted, so reversed corners do not mirror the picture.
    return DoBlit(Normalised(LPtoDP(dest)), bitmap, Normalised(src));
}

bool CDC::BitBlt(int x, int y, int cx, int cy, const CBitmap& bitmap, int xSrc, int ySrc) {
    const CRect dest = Normalised(LPtoDP(CRect{x, y, x + cx, y + cy}));
    // The source takes its size from the destination in device pixels, so the copy is one to one:
    // cx = 500 at 96 pixels per 1000 units reads 48 picture pixels, give or take one for rounding
    // of the edges.
    const CRect src{xSrc, ySrc, xSrc + dest.Width(), ySrc + dest.Height()};
    return DoBlit(dest, bitmap, src);
}

int GetDCKind(const CDC& dc) {
    // IsPrinting is asked first because a preview also reports printing; IsPreview then separates
    // it from a real printer.
    if (!dc.IsPrinting())
        return DCK_SCREEN;
    return dc.IsPreview() ? DCK_PREVIEW : DCK_PRINTER;
}

bool IsMonochromePrinter(const CDC& dc) {
    return GetDCKind(dc) == DCK_PREVIEW && dc.GetDeviceCaps(NUMCOLORS) == 2;
}
