/*
 * Turns pixel pictures into wxWidgets bitmaps and icons, reading each pixel as alpha, red, green
 * and blue from the top byte down.
 */
#include "ui/PictureBitmap.h"

#include <wx/image.h>

wxBitmap PictureBitmap(const CPixelPicture& picture, int fallbackWidth, int fallbackHeight) {
    const int w = picture.IsEmpty() ? fallbackWidth : picture.width;
    const int h = picture.IsEmpty() ? fallbackHeight : picture.height;
    wxImage image(w, h, true);
    // The alpha channel must exist before SetAlpha is called. A pixel of 0x80FF0000 becomes
    // half-transparent red.
    image.InitAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = picture.IsEmpty() ? 0 : picture.At(x, y);
            image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            image.SetAlpha(x, y, (p >> 24) & 0xFF);
        }
    return wxBitmap(image);
}

wxIcon PictureIcon(const CPixelPicture& picture) {
    wxIcon icon;
    icon.CopyFromBitmap(PictureBitmap(picture, 32, 32));
    return icon;
}
