#pragma once
#include "core/drawing/DC.h"

#include <map>
#include <string>
#include <vector>

// One call that reached the device, with the state it was drawn in.
struct CRecordedCall {
    enum class Op { Polyline, Polygon, Rectangle, Ellipse, FillRect, Pixel, Text, Blit };
    Op op = Op::Polyline;
    std::vector<CPoint> points;       // logical (Polyline, Polygon; Pixel: one point)
    std::vector<CPoint> devicePoints; // the same in device pixels
    CRect rect;                       // logical (Rectangle, Ellipse, FillRect); Blit: device
    COLORREF colour = 0;              // FillRect, Pixel: plain RGB
    CTextRun text;                    // Text
    const CBitmap* bitmap = nullptr;  // Blit
    CRect source;                     // Blit: picture pixels
    // State in effect.
    CPen pen;
    COLORREF penColour = 0;           // plain RGB
    int penDeviceWidth = 1;
    CBrush brush;
    COLORREF brushColour = 0;         // plain RGB
    CFont font;
    COLORREF textColour = 0;          // plain RGB
    COLORREF bkColour = 0;            // plain RGB
    int bkMode = OPAQUE;
    int polyFillMode = ALTERNATE;
    int mapMode = MM_TEXT;
    bool hasClip = false;
    CRgn clip;                        // device pixels
};

// A picture made by a recording context: what was drawn into it.
class CRecordingBitmap : public CBitmap {
public:
    explicit CRecordingBitmap(CSize size) : m_size(size) {}
    CSize GetSize() const override { return m_size; }
    std::vector<CRecordedCall> calls;

private:
    CSize m_size;
};

// A device context that records every call instead of drawing, for tests. Its device is
// width x height pixels at the given resolution. Text metrics are fake but deterministic, in
// logical units: with h = |lfHeight| of the selected font (20 when 0), a line is h high
// (ascent h - h/5, descent h/5) and every character h/2 wide (at least 1); the widest
// character is h wide.
class CRecordingDC : public CDC {
public:
    explicit CRecordingDC(int width = 1000, int height = 1000, int dpi = 96);

    int GetDeviceCaps(int index) const override;
    bool IsPrinting() const override { return m_printing; }
    bool IsPreview() const override { return m_preview; }
    std::unique_ptr<CBitmap> CreateCompatibleBitmap(int cx, int cy) override;
    std::unique_ptr<CDC> CreateBitmapDC(CBitmap& bitmap) override;

    // Test set-up.
    void SetDeviceCaps(int index, int value) { m_caps[index] = value; }
    void SetPrinting(bool printing, bool preview = false) {
        m_printing = printing;
        m_preview = preview;
    }
    // Makes CreateCompatibleBitmap fail, as when the device cannot hold a picture.
    void SetFailBitmaps(bool fail) { m_failBitmaps = fail; }

    const std::vector<CRecordedCall>& Calls() const { return *m_sink; }
    void Clear() { m_sink->clear(); }
    // Calls of one kind, in order.
    std::vector<const CRecordedCall*> CallsOf(CRecordedCall::Op op) const;
    // The texts drawn, in order.
    std::vector<std::string> Texts() const;

protected:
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

private:
    CRecordingDC(std::vector<CRecordedCall>* sink, CSize size, const CRecordingDC& like);
    CRecordedCall Begin(CRecordedCall::Op op) const;
    int FontHeight() const;

    std::vector<CRecordedCall> m_own;
    std::vector<CRecordedCall>* m_sink;
    std::map<int, int> m_caps;
    bool m_printing = false;
    bool m_preview = false;
    bool m_failBitmaps = false;
};
