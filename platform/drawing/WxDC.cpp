/*
 * Carries out Windows-style drawing calls on a wxDC, mapping logical coordinates to device pixels
 * on the way. Shapes, text and bitmaps first go through Prepare, which writes out waiting pixels,
 * renews the clip if it changed and sets pen and brush. Single pixels are gathered in a buffer
 * instead and reach the device together in Flush, before the next shape is drawn over them.
 * CWxMemoryDC does the same over a bitmap, and has to flush and deselect that bitmap before its
 * content can be read.
 */
#include "platform/drawing/WxDC.h"

#include "platform/services/Text1252.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <cairo.h>

#include <wx/dcprint.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/window.h>

namespace {

wxColour ToWx(COLORREF rgb) { return wxColour(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)); }

// A mapping whose y axis points up gives rectangles with top below bottom: left 0, top 10, right
// 5, bottom 2 becomes 0, 2, 5, 10, with a positive width and height.
CRect Normalised(const CRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Walks the tree of a combined region from the leaves up. Coordinates are used as device pixels
// without any mapping, a missing operand counts as empty, and an operation other than AND, XOR or
// DIFF unites the two.
wxRegion ToWxRegion(const CRgn::Node& n) {
    switch (n.kind) {
    case CRgn::Kind::Empty:
        return wxRegion();
    case CRgn::Kind::Rect:
        return wxRegion(n.rect.left, n.rect.top, n.rect.Width(), n.rect.Height());
    case CRgn::Kind::Polygon: {
        std::vector<wxPoint> pts;
        pts.reserve(n.points.size());
        for (const CPoint& p : n.points)
            pts.emplace_back(p.x, p.y);
        return wxRegion(pts.size(), pts.data(),
                        n.fillMode == WINDING ? wxWINDING_RULE : wxODDEVEN_RULE);
    }
    case CRgn::Kind::Combine: {
        wxRegion a = n.a ? ToWxRegion(*n.a) : wxRegion();
        const wxRegion b = n.b ? ToWxRegion(*n.b) : wxRegion();
        switch (n.op) {
        case RGN_AND:
            a.Intersect(b);
            break;
        case RGN_XOR:
            a.Xor(b);
            break;
        case RGN_DIFF:
            a.Subtract(b);
            break;
        default:
            a.Union(b);
            break;
        }
        return a;
    }
    }
    return wxRegion();
}

// Covers what MakeFont reads from the LOGFONT, so two fonts with one key look the same. The pixel
// size stands in for lfHeight, because the same height gives another font under another mapping.
// Arial at 16 pixels, weight 700, italic set to 1, gives "Arial|16|700|100".
std::string FontKey(const LOGFONT& lf, int pixels) {
    // The name may fill its array without a closing zero, so the length is bounded by the array.
    std::string key(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    key += '|' + std::to_string(pixels) + '|' + std::to_string(lf.lfWeight) + '|' +
           std::to_string(lf.lfItalic) + std::to_string(lf.lfUnderline) +
           std::to_string(lf.lfStrikeOut);
    return key;
}

// Face names of the templates and documents, mapped to what a Linux desktop has.
wxString FaceFor(const LOGFONT& lf) {
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    if (face.empty() || face == "MS Sans Serif" || face == "MS Shell Dlg" || face == "System")
        return "DejaVu Sans";
    return FromCp1252(face);
}

} // namespace

CWxDeviceInfo CWxDeviceInfo::ForWindow(const wxWindow* window) {
    CWxDeviceInfo info;
    if (window) {
        const wxSize size = window->GetClientSize();
        info.width = size.x;
        info.height = size.y;
    }
    return info;
}

CWxDeviceInfo CWxDeviceInfo::ForSurface(const wxDC& dc) {
    CWxDeviceInfo info;
    const wxSize size = dc.GetSize();
    info.width = size.x;
    info.height = size.y;
    return info;
}

CWxDeviceInfo CWxDeviceInfo::ForPrinter(const wxDC& dc, bool preview) {
    CWxDeviceInfo info;
    const wxSize size = dc.GetSize();
    const wxSize ppi = dc.GetPPI();
    info.width = size.x;
    info.height = size.y;
    // A device that reports no resolution is taken as 600 ppi, which also keeps the divisions in
    // GetDeviceCaps from dividing by zero.
    info.ppiX = ppi.x > 0 ? ppi.x : 600;
    info.ppiY = ppi.y > 0 ? ppi.y : 600;
    info.printing = true;
    info.preview = preview;
    info.physicalWidth = size.x;
    info.physicalHeight = size.y;
    return info;
}

// A bitmap is at least 1 by 1, whatever size is asked for, and 24 bits deep.
CWxBitmap::CWxBitmap(int cx, int cy) : m_bitmap(std::max(1, cx), std::max(1, cy), 24) {}

CSize CWxBitmap::GetSize() const { return {m_bitmap.GetWidth(), m_bitmap.GetHeight()}; }

// ---- CWxDC ----

CWxDC::CWxDC(wxDC& dc, const CWxDeviceInfo& info) : m_info(info) { Attach(dc); }

// Leaves the object without a device until Attach is called; CWxMemoryDC needs this, since it has
// to select its bitmap first.
CWxDC::CWxDC(const CWxDeviceInfo& info) : m_info(info) {}

CWxDC::~CWxDC() {
    if (m_dc)
        Flush();
}

void CWxDC::Attach(wxDC& dc) {
    m_dc = &dc;
    // A size given in the info wins; the device's own size only fills in for a missing one.
    // Buffered pixels are addressed by this width.
    if (m_info.width <= 0 || m_info.height <= 0) {
        const wxSize s = dc.GetSize();
        m_info.width = s.x;
        m_info.height = s.y;
    }
    // Without antialiasing, edges keep the exact colour asked for instead of blending into their
    // surroundings.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
    m_clipDirty = true;
}

int CWxDC::GetDeviceCaps(int index) const {
    switch (index) {
    case HORZRES:
        return m_info.width;
    case VERTRES:
        return m_info.height;
    // Millimetres from pixels in whole numbers: 960 pixels at 96 ppi give 960 * 254 / 960 = 254.
    // Fractions are cut off.
    case HORZSIZE:
        return m_info.width * 254 / (m_info.ppiX * 10);
    case VERTSIZE:
        return m_info.height * 254 / (m_info.ppiY * 10);
    case LOGPIXELSX:
        return m_info.ppiX;
    case LOGPIXELSY:
        return m_info.ppiY;
    case BITSPIXEL:
        return m_info.numColours == 2 ? 1 : 24;
    case NUMCOLORS:
        return m_info.numColours;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT;
    // The physical page values are only given for a printer; other devices answer 0.
    case PHYSICALWIDTH:
        return m_info.printing ? m_info.physicalWidth : 0;
    case PHYSICALHEIGHT:
        return m_info.printing ? m_info.physicalHeight : 0;
    case PHYSICALOFFSETX:
        return m_info.printing ? m_info.offsetX : 0;
    case PHYSICALOFFSETY:
        return m_info.printing ? m_info.offsetY : 0;
    default:
        return 0;
    }
}

void CWxDC::OnStateChanged() {
    // Only a different clip region needs the device's clipping rebuilt; pens, fonts and the
    // mapping are read at each call.
    const State& s = GetState();
    // Regions are told apart by the address of their root node, not by shape, so an equal region
    // in a new node costs one needless rebuild but a changed one is noticed.
    if (s.hasClip != m_appliedHasClip || (s.hasClip && &s.clip.Root() != m_appliedClip))
        m_clipDirty = true;
}

// Replaces the device's clip by the state's region, narrowed to extra (a device rectangle) when
// given: a clip from 0 to 100 and an extra from 50 to 150 leave 50 to 100. When nothing remains it
// sets m_clipEmpty, and the callers must then skip drawing, because no clip is installed.
// Resetting m_clipDirty is also left to them.
void CWxDC::ApplyClip(const CRect* extra) {
    const State& s = GetState();
    m_appliedHasClip = s.hasClip;
    m_appliedRegion = s.clip; // keeps the node alive, so its address identifies it
    m_appliedClip = s.hasClip ? &m_appliedRegion.Root() : nullptr;
    // Setting a clip narrows the one in place, so the old one has to go first.
    m_dc->DestroyClippingRegion();
    m_clipEmpty = false;
    wxRegion region;
    bool clip = false;
    if (s.hasClip) {
        if (s.clip.IsEmpty()) {
            m_clipEmpty = true;
            return;
        }
        region = ToWxRegion(s.clip.Root());
        clip = true;
    }
    if (extra) {
        const wxRegion r(extra->left, extra->top, extra->Width(), extra->Height());
        if (clip)
            region.Intersect(r);
        else
            region = r;
        clip = true;
    }
    if (clip) {
        if (region.IsEmpty()) {
            m_clipEmpty = true;
            return;
        }
        if (dynamic_cast<wxPrinterDC*>(m_dc)) {
            // The toolkit's printer context clips to one rectangle only: the region's own
            // rectangles go straight to its cairo context (device pixels there too).
            if (auto* cr = static_cast<cairo_t*>(m_dc->GetHandle())) {
                // A path left over from earlier drawing would otherwise become part of the clip.
                cairo_new_path(cr);
                for (wxRegionIterator it(region); it; ++it)
                    cairo_rectangle(cr, it.GetX(), it.GetY(), it.GetW(), it.GetH());
                cairo_clip(cr);
            }
            return;
        }
        m_dc->SetDeviceClippingRegion(region);
    }
}

// Readies the device for one drawing call; false means the clip lets nothing through and the
// caller should draw nothing. Waiting pixels are flushed first so that they end up beneath what
// follows. A pen or brush that is not asked for is set transparent, or the one from the previous
// call would still draw.
bool CWxDC::Prepare(bool pen, bool brush) {
    if (m_hasPixels)
        Flush();
    if (m_clipDirty) {
        ApplyClip(nullptr);
        m_clipDirty = false;
    }
    if (m_clipEmpty)
        return false;
    const State& s = GetState();
    if (pen) {
        if (s.pen.style == PS_NULL) {
            m_dc->SetPen(*wxTRANSPARENT_PEN);
        } else {
            const int w = PenWidthToDevice(s.pen.width);
            wxPenStyle style = wxPENSTYLE_SOLID;
            // Dash patterns are for pens one device pixel wide; wider ones are drawn solid, as GDI
            // does with its simple pens.
            if (w == 1) {
                switch (s.pen.style) {
                case PS_DASH:
                    style = wxPENSTYLE_SHORT_DASH;
                    break;
                case PS_DOT:
                    style = wxPENSTYLE_DOT;
                    break;
                case PS_DASHDOT:
                case PS_DASHDOTDOT:
                    style = wxPENSTYLE_USER_DASH;
                    break;
                default:
                    break;
                }
            }
            wxPen p(ToWx(ResolveColour(s.pen.colour)), w, style);
            if (style == wxPENSTYLE_USER_DASH) {
                // wxPen keeps the pointer and does not copy the dashes, so the arrays have to
                // outlive the pen. The numbers alternate between drawn and skipped lengths: 6 on,
                // 3 off, 1 on, 3 off.
                static const wxDash dashDot[] = {6, 3, 1, 3};
                static const wxDash dashDotDot[] = {6, 2, 1, 2, 1, 2};
                if (s.pen.style == PS_DASHDOT)
                    p.SetDashes(4, dashDot);
                else
                    p.SetDashes(6, dashDotDot);
            }
            // Butt caps keep thin dashes at their length, while wide lines get the round ends of a
            // GDI pen.
            p.SetCap(w > 1 ? wxCAP_ROUND : wxCAP_BUTT);
            m_dc->SetPen(p);
        }
    } else {
        m_dc->SetPen(*wxTRANSPARENT_PEN);
    }
    if (brush) {
        if (s.brush.style == BS_NULL)
            m_dc->SetBrush(*wxTRANSPARENT_BRUSH);
        else
            m_dc->SetBrush(wxBrush(ToWx(ResolveColour(s.brush.colour))));
    } else {
        m_dc->SetBrush(*wxTRANSPARENT_BRUSH);
    }
    return true;
}

std::vector<wxPoint> CWxDC::ToDevice(const CPoint* points, int count) const {
    std::vector<wxPoint> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const CPoint d = LPtoDP(points[i]);
        out.emplace_back(d.x, d.y);
    }
    return out;
}

// The order matters: mapping can swap the edges, so they are sorted afterwards.
CRect CWxDC::DeviceRect(const CRect& r) const { return Normalised(LPtoDP(r)); }

void CWxDC::DoPolyline(const CPoint* points, int count) {
    if (!Prepare(true, false))
        return;
    std::vector<wxPoint> pts = ToDevice(points, count);
    m_dc->DrawLines(static_cast<int>(pts.size()), pts.data());
}

void CWxDC::DoPolygon(const CPoint* points, int count) {
    if (!Prepare(true, true))
        return;
    std::vector<wxPoint> pts = ToDevice(points, count);
    m_dc->DrawPolygon(static_cast<int>(pts.size()), pts.data(), 0, 0,
                      GetState().polyFillMode == WINDING ? wxWINDING_RULE : wxODDEVEN_RULE);
}

void CWxDC::DoRectangle(const CRect& r) {
    if (!Prepare(true, true))
        return;
    const CRect d = DeviceRect(r);
    m_dc->DrawRectangle(d.left, d.top, d.Width(), d.Height());
}

void CWxDC::DoEllipse(const CRect& r) {
    if (!Prepare(true, true))
        return;
    const CRect d = DeviceRect(r);
    m_dc->DrawEllipse(d.left, d.top, d.Width(), d.Height());
}

// Prepare has set a transparent pen, so the rectangle has no border and only its inside is
// painted.
void CWxDC::DoFillRect(const CRect& r, COLORREF rgb) {
    if (!Prepare(false, false))
        return;
    const CRect d = DeviceRect(r);
    m_dc->SetBrush(wxBrush(ToWx(rgb)));
    m_dc->DrawRectangle(d.left, d.top, d.Width(), d.Height());
}

// Only records the pixel, since one device call for each would be slow. Points outside the device
// are dropped, which keeps the buffer index in range; the buffer itself is allocated at the first
// pixel and holds one word per device pixel.
void CWxDC::DoSetPixel(int x, int y, COLORREF rgb) {
    const CPoint d = LPtoDP(CPoint{x, y});
    if (d.x < 0 || d.y < 0 || d.x >= m_info.width || d.y >= m_info.height)
        return;
    if (m_pixels.empty())
        m_pixels.assign(static_cast<std::size_t>(m_info.width) * m_info.height, 0);
    // Bit 24 marks the pixel as set, so that black, whose colour is 0, differs from an untouched
    // place. Red is stored as 0x10000FF; at a width of 200 the point (5, 2) goes to index 405.
    m_pixels[static_cast<std::size_t>(d.y) * m_info.width + d.x] = (rgb & 0xFFFFFFu) | 0x1000000u;
    if (!m_hasPixels) {
        // The right and bottom edges are exclusive, so a single pixel makes a rectangle of 1 by 1.
        m_dirty = {d.x, d.y, d.x + 1, d.y + 1};
        m_hasPixels = true;
    } else {
        m_dirty.left = std::min(m_dirty.left, d.x);
        m_dirty.top = std::min(m_dirty.top, d.y);
        m_dirty.right = std::max(m_dirty.right, d.x + 1);
        m_dirty.bottom = std::max(m_dirty.bottom, d.y + 1);
    }
}

// Draws the touched rectangle as one bitmap whose alpha is 0 where no pixel was set, so what is
// already on the device stays visible there. It does nothing when no pixels wait or no device is
// attached.
void CWxDC::Flush() {
    if (!m_hasPixels || !m_dc)
        return;
    m_hasPixels = false;
    if (m_clipDirty) {
        ApplyClip(nullptr);
        m_clipDirty = false;
    }
    const int w = m_dirty.Width();
    const int h = m_dirty.Height();
    wxImage image(w, h, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = &m_pixels[static_cast<std::size_t>(m_dirty.top + y) * m_info.width +
                                       m_dirty.left];
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = row[x];
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            rgb[3 * i] = static_cast<unsigned char>(GetRValue(v));
            rgb[3 * i + 1] = static_cast<unsigned char>(GetGValue(v));
            rgb[3 * i + 2] = static_cast<unsigned char>(GetBValue(v));
            alpha[i] = (v & 0x1000000u) ? 255 : 0;
            // Only the touched part is wiped, which leaves the buffer ready for reuse without
            // clearing all of it.
            row[x] = 0;
        }
    }
    // With an empty clip the pixels are discarded, not kept for later.
    if (!m_clipEmpty)
        m_dc->DrawBitmap(wxBitmap(image), m_dirty.left, m_dirty.top, true);
}

int CWxDC::FontPixels(const LOGFONT& lf) const {
    // The height is in logical units; on the device it is a pixel height. A negative height is
    // the character (em) height, a positive one the cell height, of which the em is about 7/8.
    // Heights come from files: beyond kMaxFontPixels the text system fails (Pango keeps sizes
    // in an int of 1/1024 points, FreeType refuses far smaller ones already), and a size that
    // wrapped to below 0 would stop all text of the window from drawing.
    constexpr long long kMaxFontPixels = 16000;
    // A height of 0 asks for the default size, set here to 13 device pixels whatever the mapping.
    if (lf.lfHeight == 0)
        return 13;
    // The absolute value is taken in 64 bits, as that of the lowest int, 2147483648, does not fit
    // an int; it is cut to INT_MAX.
    const int logical = static_cast<int>(std::min<long long>(std::llabs(lf.lfHeight), INT_MAX));
    long long pixels = std::min(std::llabs(LPtoDP(CSize{0, logical}).cy), kMaxFontPixels);
    // At one pixel per unit a height of 16 gives 14, while -16 stays 16. The limit applies before
    // this step, so cell heights end at 14000.
    if (lf.lfHeight > 0)
        pixels = std::llround(static_cast<double>(pixels) * 0.875);
    // A strongly reduced mapping can bring the height down to 0, so one pixel is the least.
    return static_cast<int>(std::max(1LL, pixels));
}

wxFont CWxDC::MakeFont(const LOGFONT& lf) const {
    wxFontInfo info(wxSize(0, FontPixels(lf)));
    info.FaceName(FaceFor(lf));
    // Weights are reduced to two: 600 and above is bold, and 500 still comes out normal.
    if (lf.lfWeight >= 600)
        info.Bold();
    if (lf.lfItalic)
        info.Italic();
    if (lf.lfUnderline)
        info.Underlined();
    if (lf.lfStrikeOut)
        info.Strikethrough();
    return wxFont(info);
}

// Makes a font once for each key and then takes it from the cache. A changed mapping needs no
// reset, as it leads to another pixel size and so to another key.
const wxFont& CWxDC::CurrentFont() const {
    const LOGFONT& lf = GetState().font.logFont;
    const std::string key = FontKey(lf, FontPixels(lf));
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.emplace(key, MakeFont(lf)).first;
    return it->second;
}

// Measures in device pixels with the font passed along, so the device's selected font does not
// matter, then maps back to logical units. Sizes are made positive because an axis may run the
// other way.
CSize CWxDC::DoTextExtent(const std::string& text) const {
    wxCoord w = 0, h = 0;
    m_dc->GetTextExtent(FromCp1252(text), &w, &h, nullptr, nullptr, &CurrentFont());
    const CSize logical = DPtoLP(CSize{w, h});
    return {std::abs(logical.cx), std::abs(logical.cy)};
}

TEXTMETRIC CWxDC::DoTextMetrics() const {
    const wxFont& font = CurrentFont();
    const wxFont old = m_dc->GetFont();
    // Font metrics are read from the font selected in the device, so it is swapped in for the
    // measurement and the former one put back.
    m_dc->SetFont(font);
    const wxFontMetrics fm = m_dc->GetFontMetrics();
    wxCoord wideW = 0, wideH = 0;
    m_dc->GetTextExtent("W", &wideW, &wideH);
    if (old.IsOk())
        m_dc->SetFont(old);
    auto toLogical = [this](int pixels) { return std::abs(DPtoLP(CSize{0, pixels}).cy); };
    TEXTMETRIC tm;
    tm.tmHeight = toLogical(fm.height);
    tm.tmAscent = toLogical(fm.ascent);
    tm.tmDescent = toLogical(fm.descent);
    tm.tmInternalLeading = toLogical(fm.internalLeading);
    tm.tmExternalLeading = toLogical(fm.externalLeading);
    tm.tmAveCharWidth = std::abs(DPtoLP(CSize{fm.averageWidth, 0}).cx);
    // The width of "W" stands for the widest character; the average is a lower limit, so the
    // maximum cannot fall below it.
    tm.tmMaxCharWidth = std::abs(DPtoLP(CSize{std::max<int>(wideW, fm.averageWidth), 0}).cx);
    return tm;
}

void CWxDC::DoText(const CTextRun& run) {
    if (!Prepare(false, false))
        return;
    const State& s = GetState();
    const CPoint topLeft = LPtoDP(run.topLeft);
    const wxString text = FromCp1252(run.text);
    // The background rectangle is filled before the clip is narrowed and before the text, which
    // would otherwise be painted over.
    if (run.hasRect && (run.options & ETO_OPAQUE)) {
        const CRect d = DeviceRect(run.rect);
        m_dc->SetBrush(wxBrush(ToWx(ResolveColour(s.bkColour))));
        m_dc->DrawRectangle(d.left, d.top, d.Width(), d.Height());
    }
    const bool clipped = run.hasRect && (run.options & ETO_CLIPPED);
    if (clipped) {
        const CRect d = DeviceRect(run.rect);
        ApplyClip(&d);
        m_clipDirty = true; // the context's own clip comes back at the next call
        if (m_clipEmpty)
            return;
    }
    m_dc->SetFont(CurrentFont());
    m_dc->SetTextForeground(ToWx(ResolveColour(s.textColour)));
    // This fills the ground behind the text itself and is separate from the ETO_OPAQUE rectangle
    // above; both can apply to one run.
    if (s.bkMode == OPAQUE) {
        m_dc->SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        m_dc->SetTextBackground(ToWx(ResolveColour(s.bkColour)));
    } else {
        m_dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    m_dc->DrawText(text, topLeft.x, topLeft.y);
}

// Takes dest as device pixels, with no mapping here. False means the bitmap or a rectangle cannot
// be used; a call hidden entirely by the clip still returns true.
bool CWxDC::DoBlit(const CRect& dest, const CBitmap& bitmap, const CRect& src) {
    const auto* picture = dynamic_cast<const CWxBitmap*>(&bitmap);
    if (!picture || !picture->Bitmap().IsOk() || dest.Width() <= 0 || dest.Height() <= 0)
        return false;
    if (!Prepare(false, false))
        return true;
    const wxBitmap& bmp = picture->Bitmap();
    CRect s = src;
    // The source is cut to the bitmap before a part is taken from it. Right and bottom are held at
    // or above left and top, so a source wholly outside gives size 0 and not a negative one.
    s.left = std::clamp(s.left, 0, bmp.GetWidth());
    s.top = std::clamp(s.top, 0, bmp.GetHeight());
    s.right = std::clamp(s.right, s.left, bmp.GetWidth());
    s.bottom = std::clamp(s.bottom, s.top, bmp.GetHeight());
    if (s.Width() <= 0 || s.Height() <= 0)
        return false;
    const wxRect part(s.left, s.top, s.Width(), s.Height());
    if (s.Width() == dest.Width() && s.Height() == dest.Height()) {
        m_dc->DrawBitmap(bmp.GetSubBitmap(part), dest.left, dest.top, false);
    } else {
        wxImage image = bmp.ConvertToImage().GetSubImage(part);
        // Nearest-neighbour scaling repeats or drops pixels and adds no blended colours.
        image.Rescale(dest.Width(), dest.Height(), wxIMAGE_QUALITY_NEAREST);
        m_dc->DrawBitmap(wxBitmap(image), dest.left, dest.top, false);
    }
    return true;
}

std::unique_ptr<CBitmap> CWxDC::CreateCompatibleBitmap(int cx, int cy) {
    // Sizes of 0 or less, or above 16384 on either side, give a null pointer, which callers must
    // expect.
    if (cx <= 0 || cy <= 0 || cx > 16384 || cy > 16384)
        return nullptr;
    auto bmp = std::make_unique<CWxBitmap>(cx, cy);
    if (!bmp->Bitmap().IsOk())
        return nullptr;
    return bmp;
}

std::unique_ptr<CDC> CWxDC::CreateBitmapDC(CBitmap& bitmap) {
    auto* picture = dynamic_cast<CWxBitmap*>(&bitmap);
    if (!picture)
        return nullptr;
    // The new DC refers to the caller's bitmap, which must outlive it, and uses the vertical
    // resolution for both directions.
    return std::make_unique<CWxMemoryDC>(*picture, m_info.ppiY);
}

// ---- CWxMemoryDC ----

CWxMemoryDC::CWxMemoryDC(int width, int height, int ppi)
    : CWxDC(CWxDeviceInfo{width, height, ppi, ppi}),
      m_own(std::make_unique<CWxBitmap>(width, height)), m_picture(m_own.get()) {
    // The bitmap is selected before anything is drawn or attached, as a memory DC has no surface
    // without one.
    m_memory.SelectObject(m_picture->Bitmap());
    m_memory.SetBackground(*wxWHITE_BRUSH);
    // A new bitmap has undefined content, so it starts out white. The other constructor leaves the
    // picture as it is.
    m_memory.Clear();
    Attach(m_memory);
}

CWxMemoryDC::CWxMemoryDC(CWxBitmap& picture, int ppi)
    : CWxDC(CWxDeviceInfo{picture.GetSize().cx, picture.GetSize().cy, ppi, ppi}),
      m_picture(&picture) {
    m_memory.SelectObject(m_picture->Bitmap());
    Attach(m_memory);
}

CWxMemoryDC::~CWxMemoryDC() {
    // Waiting pixels must be drawn while the bitmap is still selected. The base destructor then
    // finds none left, and its own Flush returns at once.
    Flush();
    m_memory.SelectObject(wxNullBitmap);
}

wxImage CWxMemoryDC::GetImage() {
    Flush();
    // The bitmap is taken out of the DC while it is converted and selected again afterwards.
    // Attach then marks the clip for rebuilding and turns antialiasing off again, so drawing can
    // go on.
    m_memory.SelectObject(wxNullBitmap);
    wxImage image = m_picture->Bitmap().ConvertToImage();
    m_memory.SelectObject(m_picture->Bitmap());
    Attach(m_memory);
    return image;
}

bool CWxMemoryDC::SaveToPng(const std::string& path) {
    wxImage image = GetImage();
    // The path is UTF-8, unlike the drawn text. Saving needs wxWidgets' PNG handler to be
    // registered.
    return image.IsOk() && image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

// Every call converts the whole bitmap, so for many pixels take GetImage once. A point outside
// gives 0, the same as black.
COLORREF CWxMemoryDC::GetPixelRGB(int x, int y) {
    wxImage image = GetImage();
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return 0;
    return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
