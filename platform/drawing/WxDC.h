#pragma once
#include "core/drawing/DC.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

class wxWindow;

// What a wx drawing target is: its size in device pixels (the wxDC's own coordinates, which
// this layer never rescales), its resolution and, for printers, the sheet.
struct CWxDeviceInfo {
    int width = 0;
    int height = 0;
    int ppiX = 96;
    int ppiY = 96;
    int numColours = -1; // -1: true colour; 2 for a two-colour printer
    bool printing = false;
    bool preview = false;
    int physicalWidth = 0; // printers: the sheet and the printable area's offset, pixels
    int physicalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;

    // A window's client area. The screen counts as 96 pixels per inch whatever the monitor
    // says, so that dialog and figure sizes come out the same on every machine.
    static CWxDeviceInfo ForWindow(const wxWindow* window);
    // The surface a wxDC itself draws on, at the screen's resolution: for the items of an
    // owner-drawn combo that is the closed field or the opened list, whichever is painted
    // (the combo's own client area would clip the list's lower rows away).
    static CWxDeviceInfo ForSurface(const wxDC& dc);
    // A printer or print-preview context: its page size and resolution as the wxDC reports
    // them (the printable area is taken to be the whole sheet).
    static CWxDeviceInfo ForPrinter(const wxDC& dc, bool preview = false);
};

// A picture for CWxDC: a 24-bit wx bitmap.
class CWxBitmap : public CBitmap {
public:
    CWxBitmap(int cx, int cy);
    CSize GetSize() const override;
    wxBitmap& Bitmap() { return m_bitmap; }
    const wxBitmap& Bitmap() const { return m_bitmap; }

private:
    wxBitmap m_bitmap;
};

// CDC over any wxDC (paint, client, memory, printer). All mapping, pen scaling, text
// alignment and clipping arithmetic is done by CDC; the wxDC receives device pixels only.
// Lines and fills are drawn without antialiasing so that one-pixel lines stay one pixel wide.
// Single pixels are collected in a buffer and handed to the device as one bitmap before the
// next other drawing call (or Flush), which is what makes per-pixel shading fast.
class CWxDC : public CDC {
public:
    CWxDC(wxDC& dc, const CWxDeviceInfo& info);
    ~CWxDC() override;

    int GetDeviceCaps(int index) const override;
    bool IsPrinting() const override { return m_info.printing; }
    bool IsPreview() const override { return m_info.preview; }
    void Flush() override;
    std::unique_ptr<CBitmap> CreateCompatibleBitmap(int cx, int cy) override;
    std::unique_ptr<CDC> CreateBitmapDC(CBitmap& bitmap) override;

    wxDC& Target() { return *m_dc; }
    // The wx font this context would use for a logical font (its height mapped to pixels).
    wxFont MakeFont(const LOGFONT& lf) const;

protected:
    CWxDC(const CWxDeviceInfo& info); // for subclasses that make their wxDC themselves
    void Attach(wxDC& dc);

    void DoPolyline(const CPoint* points, int count) override;
    void DoPolygon(const CPoint* points, int count) override;
    void DoRectangle(const CRect& r) override;
    void DoEllipse(const CRect& r) override;
    void DoFillRect(const CRect& r, COLORREF rgb) override;
    void DoSetPixel(int x, int y, COLORREF rgb) override;
    void DoText(const CTextRun& run) override;
    CSize DoTextExtent(const std::string& text) const override;
    TEXTMETRIC DoTextMetrics() const override;
    bool DoBlit(const CRect& deviceDest, const CBitmap& bitmap, const CRect& src) override;
    void OnStateChanged() override;

private:
    bool Prepare(bool pen, bool brush); // flushes pixels, applies clip and tools; false: all clipped
    void ApplyClip(const CRect* extraDeviceRect);
    const wxFont& CurrentFont() const;
    int FontPixels(const LOGFONT& lf) const;
    std::vector<wxPoint> ToDevice(const CPoint* points, int count) const;
    CRect DeviceRect(const CRect& r) const;

    wxDC* m_dc = nullptr;
    CWxDeviceInfo m_info;
    bool m_clipDirty = true;
    bool m_appliedHasClip = false;
    CRgn m_appliedRegion;                      // the region last given to the device
    const CRgn::Node* m_appliedClip = nullptr; // its root
    bool m_clipEmpty = false;
    // Pixel buffer: 0xFFRRGGBB-style words with bit 24 marking a set pixel.
    std::vector<std::uint32_t> m_pixels;
    CRect m_dirty{0, 0, 0, 0};
    bool m_hasPixels = false;
    mutable std::map<std::string, wxFont> m_fonts;
};

// A context that draws into its own picture of width x height pixels (white at first), at a
// given resolution; the picture can be written to a PNG file.
class CWxMemoryDC : public CWxDC {
public:
    CWxMemoryDC(int width, int height, int ppi = 96);
    // Draws into an existing picture (which must outlive this context).
    CWxMemoryDC(CWxBitmap& picture, int ppi);
    ~CWxMemoryDC() override;

    bool SaveToPng(const std::string& path);
    wxImage GetImage();
    // The colour of one device pixel (after flushing everything drawn so far).
    COLORREF GetPixelRGB(int x, int y);

private:
    std::unique_ptr<CWxBitmap> m_own;
    CWxBitmap* m_picture;
    wxMemoryDC m_memory;
};
