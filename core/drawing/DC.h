#pragma once
#include "core/drawing/DeviceColour.h"
#include "core/records/FontRecords.h"
#include "core/drawing/Rgn.h"
#include "core/base/Types.h"

#include <memory>
#include <string>
#include <vector>

class CPaletteTable;

// ---------------------------------------------------------------------------------------
// The drawing surface all figure, report and editor drawing goes through. It knows nothing
// of any window system: the wx implementations (screen, memory bitmap, printer) live in the
// platform layer, and CRecordingDC (core/drawing/RecordingDC.h) records what was drawn for tests.
//
// Coordinates given to drawing calls are logical units; the mapping to device pixels is kept
// here, the same on every device (the window system's own mapping is never used):
//   device = (logical - window origin) * viewport extent / window extent + viewport origin,
// rounded to the nearest pixel (halves away from zero). MM_HIENGLISH is thousandths of an inch
// with y growing upwards, MM_TEXT plain pixels with y growing downwards.
//
// Pens, brushes and fonts are plain values: select one and keep the returned previous value to
// select it back. A pen's width is in logical units and scales with the mapping; width 0 is
// always one device pixel. Dashed styles are drawn dashed only at one device pixel, wider pens
// draw them solid. Fonts are sized by their height in logical units (LOGFONT::lfHeight).
//
// Colours may be plain RGB, palette-relative (0x02BBGGRR) or palette indices
// (0x01000000 | entry); indices are resolved through the selected CPaletteTable (by default
// CPaletteTable::Program()).
// ---------------------------------------------------------------------------------------

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

// Brush styles.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment: one horizontal and one vertical flag.
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

// ExtTextOut options.
constexpr unsigned ETO_OPAQUE = 2;
constexpr unsigned ETO_CLIPPED = 4;

// DrawText formats.
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;

// GetDeviceCaps indices.
constexpr int HORZSIZE = 4;        // millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;         // device pixels
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int NUMCOLORS = 24;      // -1: more than 256 colours
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;     // pixels per inch
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110; // printers: the sheet in device pixels
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int RC_BITBLT = 1;
constexpr int RC_STRETCHBLT = 0x800;

struct CPen {
    int style = PS_SOLID;
    int width = 0;             // logical units; 0 is one device pixel
    COLORREF colour = 0;

    CPen() = default;
    CPen(int penStyle, int penWidth, COLORREF penColour)
        : style(penStyle), width(penWidth), colour(penColour) {}
    bool CreatePen(int penStyle, int penWidth, COLORREF penColour) {
        *this = CPen(penStyle, penWidth, penColour);
        return true;
    }
    friend bool operator==(const CPen&, const CPen&) = default;
};

struct CBrush {
    int style = BS_SOLID;
    COLORREF colour = RGB(255, 255, 255);

    CBrush() = default;
    CBrush(int brushStyle, COLORREF brushColour) : style(brushStyle), colour(brushColour) {}
    explicit CBrush(COLORREF solid) : style(BS_SOLID), colour(solid) {}
    bool CreateSolidBrush(COLORREF c) {
        *this = CBrush(BS_SOLID, c);
        return true;
    }
    static CBrush Hollow() { return CBrush(BS_NULL, 0); }
    friend bool operator==(const CBrush&, const CBrush&) = default;
};

struct CFont {
    LOGFONT logFont;

    CFont() = default;
    explicit CFont(const LOGFONT& lf) : logFont(lf) {}
    bool CreateFontIndirect(const LOGFONT& lf) {
        logFont = lf;
        return true;
    }
};

// Font metrics in logical units.
struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

// An off-screen picture made by a device context; its size is in device pixels.
class CBitmap {
public:
    virtual ~CBitmap() = default;
    virtual CSize GetSize() const = 0;
};

// One line of text as it goes to the device, already aligned.
struct CTextRun {
    CPoint reference;   // the point the caller gave (logical)
    unsigned align = 0; // the alignment in effect
    CPoint topLeft;     // the corner that appears at the device's top left (logical)
    CSize extent;       // logical, positive
    std::string text;   // Windows-1252
    unsigned options = 0;
    bool hasRect = false;
    CRect rect;         // logical: clip rectangle (ETO_CLIPPED), background (ETO_OPAQUE)
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // ---- device ----
    virtual int GetDeviceCaps(int index) const = 0;
    // Printing is true for a printer and for the print preview; preview only for the latter.
    virtual bool IsPrinting() const { return false; }
    virtual bool IsPreview() const { return false; }
    // Hands pixels buffered by SetPixel to the device (drawing calls do this themselves).
    virtual void Flush() {}

    // ---- mapping ----
    int SetMapMode(int mode);
    int GetMapMode() const { return m_state.mapMode; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetViewportOrg(int x, int y);
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetWindowOrg() const { return m_state.windowOrg; }
    CPoint GetViewportOrg() const { return m_state.viewportOrg; }
    // Extents change only in MM_ISOTROPIC and MM_ANISOTROPIC, as on the display.
    CSize SetWindowExt(int cx, int cy);
    CSize SetViewportExt(int cx, int cy);
    CSize GetWindowExt() const { return m_state.windowExt; }
    CSize GetViewportExt() const { return m_state.viewportExt; }
    // Takes over another context's mapping mode, origins and extents.
    void CopyMapping(const CDC& other);

    CPoint LPtoDP(CPoint p) const;
    CPoint DPtoLP(CPoint p) const;
    void LPtoDP(CPoint* points, int count) const;
    void DPtoLP(CPoint* points, int count) const;
    CRect LPtoDP(const CRect& r) const; // corners mapped, edges kept in order (not normalised)
    CRect DPtoLP(const CRect& r) const;
    CSize LPtoDP(CSize s) const;        // extents only, signs kept
    CSize DPtoLP(CSize s) const;
    // Unrounded device position of a logical point.
    void LPtoDPExact(double x, double y, double& dx, double& dy) const;
    // Device pixels of a logical pen width (at least one).
    int PenWidthToDevice(int logicalWidth) const;

    // ---- state ----
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    CFont SelectObject(const CFont& font);
    const CPen& GetCurrentPen() const { return m_state.pen; }
    const CBrush& GetCurrentBrush() const { return m_state.brush; }
    const CFont& GetCurrentFont() const { return m_state.font; }
    // The table palette-index colours are resolved through; nullptr selects the program's.
    const CPaletteTable* SelectPalette(const CPaletteTable* palette);
    const CPaletteTable& GetPalette() const;
    COLORREF ResolveColour(COLORREF colour) const; // plain RGB

    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return m_state.textColour; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return m_state.bkColour; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    unsigned SetTextAlign(unsigned align);
    unsigned GetTextAlign() const { return m_state.textAlign; }
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const { return m_state.polyFillMode; }

    // Saves mapping, objects, colours, modes and clipping; RestoreDC(-1) restores the last.
    int SaveDC();
    bool RestoreDC(int saved);

    // ---- clipping (given in logical units, kept in device pixels) ----
    // nullptr removes clipping.
    int SelectClipRgn(const CRgn* region);
    int IntersectClipRect(const CRect& r);
    int ExcludeClipRect(const CRect& r);
    bool HasClip() const { return m_state.hasClip; }
    // Device pixels.
    const CRgn& GetClipRegion() const { return m_state.clip; }
    // The clip bound in logical units (the whole device when nothing clips).
    CRect GetClipBox() const;
    bool PtVisible(int x, int y) const;

    // ---- drawing (logical units) ----
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y);
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_position; }
    bool Polyline(const CPoint* points, int count);
    bool Polygon(const CPoint* points, int count);   // current brush, pen and fill mode
    bool Rectangle(const CRect& r);                  // current pen and brush
    bool Rectangle(int l, int t, int r, int b) { return Rectangle(CRect{l, t, r, b}); }
    bool Ellipse(const CRect& r);
    void FillSolidRect(const CRect& r, COLORREF colour); // no outline
    void FillRect(const CRect& r, const CBrush& brush);
    COLORREF SetPixel(int x, int y, COLORREF colour); // returns the colour set (plain RGB)
    void SetPixelV(int x, int y, COLORREF colour) { SetPixel(x, y, colour); }

    // ---- text (Windows-1252 bytes) ----
    bool TextOut(int x, int y, const std::string& text);
    bool ExtTextOut(int x, int y, unsigned options, const CRect* rect, const std::string& text);
    // Word-wrapped or single-line text in a rectangle; returns the text height in logical
    // units. With DT_CALCRECT nothing is drawn and rect gets the text's extent.
    int DrawText(const std::string& text, CRect& rect, unsigned format);
    CSize GetTextExtent(const std::string& text) const; // logical units, positive
    TEXTMETRIC GetTextMetrics() const;

    // ---- off-screen pictures ----
    // A picture of cx x cy device pixels that fits this device; nullptr on failure.
    virtual std::unique_ptr<CBitmap> CreateCompatibleBitmap(int cx, int cy) = 0;
    // A context that draws into the picture (MM_TEXT, this device's resolution); nullptr when
    // the picture was not made by this kind of context. The picture must outlive the context.
    virtual std::unique_ptr<CDC> CreateBitmapDC(CBitmap& bitmap) = 0;
    // Copies the source rectangle of the picture (device pixels of the picture) to the
    // destination rectangle (logical units): one to one when the device sizes agree, else
    // stretched by dropping or repeating pixels.
    bool StretchBlt(const CRect& dest, const CBitmap& bitmap, const CRect& src);
    bool BitBlt(int x, int y, int cx, int cy, const CBitmap& bitmap, int xSrc, int ySrc);

protected:
    // The device-level hooks. Coordinates are logical; implementations map them with the
    // conversions above and read the current pen, brush, font and colours from this object.
    virtual void DoPolyline(const CPoint* points, int count) = 0;
    virtual void DoPolygon(const CPoint* points, int count) = 0;
    virtual void DoRectangle(const CRect& r) = 0;
    virtual void DoEllipse(const CRect& r) = 0;
    virtual void DoFillRect(const CRect& r, COLORREF rgb) = 0;
    virtual void DoSetPixel(int x, int y, COLORREF rgb) = 0;
    virtual void DoText(const CTextRun& run) = 0;
    virtual CSize DoTextExtent(const std::string& text) const = 0;
    virtual TEXTMETRIC DoTextMetrics() const = 0;
    // dest in device pixels (normalised), src in picture pixels.
    virtual bool DoBlit(const CRect& deviceDest, const CBitmap& bitmap, const CRect& src) = 0;
    // The clip region or the selected objects changed (implementations may cache).
    virtual void OnStateChanged() {}

    struct State {
        int mapMode = MM_TEXT;
        CPoint windowOrg;
        CPoint viewportOrg;
        CSize windowExt{1, 1};
        CSize viewportExt{1, 1};
        CPen pen{PS_SOLID, 0, RGB(0, 0, 0)};
        CBrush brush{BS_SOLID, RGB(255, 255, 255)};
        CFont font;
        const CPaletteTable* palette = nullptr;
        COLORREF textColour = RGB(0, 0, 0);
        COLORREF bkColour = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        unsigned textAlign = TA_LEFT | TA_TOP;
        int polyFillMode = ALTERNATE;
        bool hasClip = false;
        CRgn clip; // device pixels
    };
    const State& GetState() const { return m_state; }

private:
    CRect DeviceBounds() const;
    void SetClip(const CRgn& deviceRegion);
    int ClipResult() const;
    int CombineClipRect(const CRect& r, int mode);
    CSize SetExtent(CSize& extent, int cx, int cy);
    bool DrawTextLines(const std::vector<std::string>& lines, const CRect& rect, unsigned format,
                       int lineHeight);

    State m_state;
    std::vector<State> m_saved;
    CPoint m_position;
};

// The kind of a drawing target: DCK_SCREEN, DCK_PRINTER or DCK_PREVIEW.
int GetDCKind(const CDC& dc);
// True for the print preview of a two-colour printer (NUMCOLORS 2).
bool IsMonochromePrinter(const CDC& dc);
