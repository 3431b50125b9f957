#pragma once
#include "core/drawing/DC.h"
#include "figures/data/FigBitmap.h"

#include <memory>
#include <string>

class CFigureData;

// The drawing side of a figure's picture cache. A figure keeps its last rendering as an
// off-screen picture and repaints by copying it; texts are not drawn into the picture but
// recorded and drawn again as real text on top of every copy, so they stay sharp when the
// picture is stretched. There is one screen picture, shared by copies of the figure data by use
// count, and a separate print picture for the printer or preview.
//
// The frame of every figure drawing:
//   PrepareDevice(data, dc);
//   if (DrawCached(data, dc, rect, border, black)) return;   // a valid picture was shown
//   ... when data.m_bUseBitmap, CreateCache and draw into a context on the picture, with every
//   text through RecordTextOut; otherwise draw straight into dc ...
//   DrawCached(data, dc, rect, border, black);              // copy, replay texts, border

// The pixels of a figure picture: an off-screen bitmap made by the target device.
class CBitmapSurface : public CPictureSurface {
public:
    explicit CBitmapSurface(std::unique_ptr<CBitmap> bitmap) : m_pBitmap(std::move(bitmap)) {}
    CSize PixelSize() const override { return m_pBitmap->GetSize(); }
    CBitmap& Bitmap() const { return *m_pBitmap; }

private:
    std::unique_ptr<CBitmap> m_pBitmap;
};

// The bitmap of a picture, or nullptr when it holds none.
CBitmap* PictureBitmap(const CFigBitmap* picture);

// Called first by every drawing: the device kind, whether this drawing goes through a picture,
// and the process-wide grey output for a two-colour printer's preview.
void PrepareDevice(CFigureData& data, const CDC& dc);

// Whether a drawing of this figure on this device goes through a picture: never without
// bit-block transfers or in print preview; 2D figures on the screen only; 3D figures on the
// screen and, with the "Use bitmaps for printing 3D figures" option, on the printer.
bool UseBitmaps(const CDC& dc, const CFigureData* data);

// A new picture of deviceSize pixels compatible with dc: the print picture when the current
// drawing is for a printer or preview (the old one deleted), else the screen picture with use
// count 1 (the old one released). False, with *out null, when it cannot be made.
bool CreateCache(CFigureData& data, CDC& dc, CSize deviceSize, CFigBitmap** out);

// Shows the valid picture of the current device kind in dest: copies it (stretched when the
// sizes differ), replays its texts in the figure font and draws the border. False, drawing
// nothing, without a valid picture; a copy that fails drops the picture.
bool DrawCached(CFigureData& data, CDC& dc, const CRect& dest, int frameStyle,
                COLORREF frameColour);

// Every text of the renderers: recorded into the picture of the current device kind while the
// drawing goes through one (with the context's alignment, colours and background mode), else
// output at once.
bool RecordTextOut(CFigureData& data, CDC& dc, int x, int y, unsigned options, const CRect* clip,
                   const std::string& text);

// Outline of the rectangle in line style `style` (nothing for 0) and the given colour.
void DrawFrame(const CFigureData& data, CDC& dc, const CRect& r, int style, COLORREF colour);

// Copies srcRect of the bitmap (its pixels) to destRect of dest (logical units): one to one
// when both have the same width and height, else stretched from the whole source rectangle.
bool BlitBitmap(CDC& dest, const CRect& destRect, const CBitmap& bitmap, const CRect& srcRect);
