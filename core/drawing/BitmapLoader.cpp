/*
 * Copies an indexed picture into a bitmap compatible with the target dc, drawing it as filled
 * strips one pixel high, and then hands out its colour table. The outputs are filled only after
 * drawing, so a failure on the way leaves them empty.
 */
#include "core/drawing/BitmapLoader.h"

bool LoadBitmapAndPalette(const CBitmapResources& module, unsigned nID, CDC& dc,
                          std::unique_ptr<CBitmap>* bitmap, std::vector<COLORREF>* palette) {
    if (bitmap)
        bitmap->reset();
    if (palette)
        palette->clear();
    const CDibImage* image = module.Find(nID);
    // A null bitmap also fails the call, even if only the palette was wanted.
    if (!image || !bitmap)
        return false;
    std::unique_ptr<CBitmap> picture = dc.CreateCompatibleBitmap(image->width, image->height);
    if (!picture)
        return false;
    {
        std::unique_ptr<CDC> into = dc.CreateBitmapDC(*picture);
        if (!into)
            return false;
        // Runs of one colour along each row, so that a picture of large even areas costs few
        // calls.
        for (int y = 0; y < image->height; ++y) {
            int x = 0;
            while (x < image->width) {
                const std::uint8_t index = image->At(x, y);
                int end = x + 1;
                // A row with indices 3, 3, 3, 7 takes two fills.
                while (end < image->width && image->At(end, y) == index)
                    ++end;
                into->FillSolidRect(CRect{x, y, end, y + 1}, image->ColourAt(x, y));
                x = end;
            }
        }
        // Drawing is flushed and its context destroyed before the picture is handed over.
        into->Flush();
    }
    if (palette) {
        palette->assign(256, RGB(0, 0, 0));
        for (std::size_t k = 0; k < image->colours.size() && k < 256; ++k)
            (*palette)[k] = image->colours[k];
    }
    *bitmap = std::move(picture);
    return true;
}
