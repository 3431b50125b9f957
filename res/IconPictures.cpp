#include "res/IconPictures.h"

#include "res/ToolbarPictures.h"

namespace {

// 16 x 16 in the picture legend, shown at twice the size.
const char* const kProgramIcon[] = {
    "  BBBBBBBBBBBB  ",
    " BBBBBBBBBBBBBB ",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBwwwwwwBB",
    "BBBBBBBBBBBrBBBB",
    "BBBBBBBBBBrrrBBB",
    "BByBBByBBBBrBBBB",
    "ByByByByBBBrBBBB",
    "yBBByBBByBBrBBBB",
    "BBBBBBBBBBBrBBBB",
    "BBBBBBBBBBrrrBBB",
    "BBBBBBBBBBBrBBBB",
    "BBBBBBBBwwwwwwBB",
    "BBBBBBBBBBBBBBBB",
    " BBBBBBBBBBBBBB ",
    "  BBBBBBBBBBBB  ",
};

} // namespace

CPixelPicture IconPicture(int iconId) {
    if (iconId == ICON_PROGRAM)
        return PictureFromRows(kProgramIcon, 16, 16, 2);
    if (iconId == ICON_OPEN_SAMPLE) {
        // The Open Sample button's picture at twice its size, one row lower in a 32 x 32 square.
        const CPixelPicture button = ToolbarPicture(33006);
        CPixelPicture icon;
        icon.width = icon.height = ICON_PICTURE_SIZE;
        icon.pixels.assign(static_cast<std::size_t>(icon.width * icon.height), 0);
        for (int y = 0; y < button.height; ++y)
            for (int x = 0; x < button.width; ++x)
                for (int d = 0; d < 4; ++d) {
                    const int ix = 2 * x + d % 2, iy = 2 + 2 * y + d / 2;
                    icon.pixels[static_cast<std::size_t>(iy * icon.width + ix)] = button.At(x, y);
                }
        return icon;
    }
    return {};
}
