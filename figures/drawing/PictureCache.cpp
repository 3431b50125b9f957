/*
 * Keeps a figure's rendering in an off-screen bitmap and repaints from it. PrepareDevice has to
 * run first, because the device kind it stores selects the screen or print picture and its bitmap
 * flag decides whether texts are recorded. While the renderer fills the picture from CreateCache,
 * RecordTextOut collects the texts; DrawCached then puts down the pixels, the texts and the frame,
 * in that order, so that the copy covers neither.
 */
#include "figures/drawing/PictureCache.h"

#include "core/drawing/DeviceColour.h"
#include "core/drawing/DrawingToolkit.h"
#include "figures/data/FigureData.h"
#include "figures/data/FigureData2D.h"
#include "figures/drawing/ScaledFont.h"

#include <cstdlib>

CBitmap* PictureBitmap(const CFigBitmap* picture) {
    if (!picture) return nullptr;
    // The cast yields null both for a picture without a surface and for a surface of another type.
    // The bitmap stays owned by the surface.
    const auto* surface = dynamic_cast<const CBitmapSurface*>(picture->Surface());
    return surface ? &surface->Bitmap() : nullptr;
}

namespace {

CFigBitmap* CurrentPicture(const CFigureData& data) {
    // Printer and preview share the print picture, as any kind other than the screen selects it.
    return data.m_nDCKind != DCK_SCREEN ? data.GetPrintCache() : data.GetScreenCache();
}

}  // namespace

bool UseBitmaps(const CDC& dc, const CFigureData* data) {
    if (!data || !(dc.GetDeviceCaps(RASTERCAPS) & RC_BITBLT)) return false;
    const int kind = GetDCKind(dc);
    if (kind == DCK_PREVIEW) return false;
    if (dynamic_cast<const CFigureData2D*>(data)) return kind == DCK_SCREEN;
    if (data->GetClassName() == "CFigureData3D")
        return kind == DCK_SCREEN || (kind == DCK_PRINTER && PrintBitmapsOption());
    return false;
}

void PrepareDevice(CFigureData& data, const CDC& dc) {
    data.m_nDCKind = GetDCKind(dc);
    data.m_bUseBitmap = UseBitmaps(dc, &data);
    SetGreyOutput(IsMonochromePrinter(dc));
}

bool CreateCache(CFigureData& data, CDC& dc, CSize deviceSize, CFigBitmap** out) {
    *out = nullptr;
    auto picture = std::make_unique<CFigBitmap>();
    // The old picture goes before the new bitmap is requested, so after a failure below the figure
    // has neither.
    if (data.m_nDCKind != DCK_SCREEN)
        data.FreePrintCache();
    else
        data.InvalidateCache();
    std::unique_ptr<CBitmap> bitmap;
    if (deviceSize.cx > 0 && deviceSize.cy > 0)
        bitmap = dc.CreateCompatibleBitmap(deviceSize.cx, deviceSize.cy);
    if (!bitmap) return false;
    picture->SetSurface(std::make_unique<CBitmapSurface>(std::move(bitmap)));
    // Ownership passes to the figure data only once the bitmap exists; on the earlier return the
    // unique_ptr frees the picture.
    CFigBitmap* p = picture.release();
    if (data.m_nDCKind != DCK_SCREEN)
        data.SetPrintCache(p);
    else
        data.SetScreenCache(p);  // use count 1
    *out = p;
    return true;
}

bool BlitBitmap(CDC& dest, const CRect& destRect, const CBitmap& bitmap, const CRect& srcRect) {
    // The context copies one to one when the device sizes agree and stretches otherwise.
    return dest.StretchBlt(destRect, bitmap, srcRect);
}

bool DrawCached(CFigureData& data, CDC& dc, const CRect& dest, int frameStyle,
                COLORREF frameColour) {
    const bool print = data.m_nDCKind != DCK_SCREEN;
    if (print ? !data.IsPrintCacheValid() : !data.IsScreenCacheValid()) return false;
    CFigBitmap* picture = CurrentPicture(data);
    const CBitmap* bitmap = PictureBitmap(picture);
    if (!bitmap) return false;
    const int saved = dc.SaveDC();
    const CSize size = bitmap->GetSize();
    if (!BlitBitmap(dc, dest, *bitmap, CRect{0, 0, size.cx, size.cy})) {
        dc.RestoreDC(saved);
        if (print)
            data.FreePrintCache();
        else
            data.InvalidateCache();
        return false;
    }
    const CFont oldFont = dc.SelectObject(CreateScaledFont(*data.GetLogFont(), 1, 1.0, &dc));
    CRecordedText t;
    for (int i = 0; picture->GetText(i, t); ++i) {
        dc.SetBkColor(t.backColor);
        dc.SetTextColor(t.textColor);
        dc.SetBkMode(t.backMode);
        dc.SetTextAlign(t.align);
        // Recorded positions count from the picture's corner and are shifted, not scaled: x = 12
        // with dest.left = 100 is output at 112.
        const CRect clip{t.clip.left + dest.left, t.clip.top + dest.top, t.clip.right + dest.left,
                         t.clip.bottom + dest.top};
        dc.ExtTextOut(dest.left + t.pos.x, dest.top + t.pos.y, t.options, &clip, t.text);
    }
    DrawFrame(data, dc, dest, frameStyle, frameColour);
    dc.SelectObject(oldFont);
    dc.RestoreDC(saved);
    return true;
}

bool RecordTextOut(CFigureData& data, CDC& dc, int x, int y, unsigned options, const CRect* clip,
                   const std::string& text) {
    // Without a picture, for instance after CreateCache failed, the text goes straight to dc even
    // with the flag set. A recorded text appears only when DrawCached replays it, so the context's
    // colours, mode and alignment must already be set at this call.
    CFigBitmap* picture = data.m_bUseBitmap ? CurrentPicture(data) : nullptr;
    if (picture) {
        CRecordedText t;
        t.align = dc.GetTextAlign();
        t.textColor = dc.GetTextColor();
        t.backColor = dc.GetBkColor();
        t.backMode = dc.GetBkMode();
        t.pos = CPoint{x, y};
        t.options = options;
        if (clip) t.clip = *clip;
        t.text = text;
        return picture->AddText(t);
    }
    return dc.ExtTextOut(x, y, options, clip, text);
}

void DrawFrame(const CFigureData& data, CDC& dc, const CRect& r, int style, COLORREF colour) {
    if (style == 0) return;
    CPen pen;
    if (!GetLineStyle(style, data.m_nDCKind, 0, &pen)) return;
    pen.colour = colour;
    DrawFrameRectPen(&dc, &r, &pen);
}
