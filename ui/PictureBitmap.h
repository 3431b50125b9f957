#pragma once
#include "res/PixelPicture.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

// A picture of the program's own as a bitmap with transparency; an empty picture gives a
// transparent bitmap of the fallback size.
wxBitmap PictureBitmap(const CPixelPicture& picture, int fallbackWidth = 16,
                       int fallbackHeight = 16);
// The same as an icon (window icons, icon statics of dialogs).
wxIcon PictureIcon(const CPixelPicture& picture);
