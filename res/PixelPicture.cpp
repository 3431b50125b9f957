/*
 * Turns pictures written as rows of characters into 32-bit pixels, with opacity in the top byte.
 * Each character is looked up in the legend and written as a square block into one row-major
 * buffer.
 */
#include "res/PixelPicture.h"

#include <cstring>

namespace {

struct CLegendEntry {
    char key;
    std::uint32_t rgb;
};

constexpr CLegendEntry kLegend[] = {
    {'k', 0x000000}, {'d', 0x404040}, {'g', 0x808080}, {'G', 0xC0C0C0}, {'w', 0xFFFFFF},
    {'r', 0xFF0000}, {'R', 0x800000}, {'o', 0xFF8000}, {'y', 0xFFFF00}, {'Y', 0xC0A000},
    {'n', 0x00C000}, {'N', 0x008000}, {'c', 0x00FFFF}, {'C', 0x008080}, {'b', 0x0000FF},
    {'B', 0x000080}, {'m', 0xFF00FF}, {'M', 0x800080},
};

std::uint32_t ColourOf(char key) {
    for (const CLegendEntry& e : kLegend)
        if (e.key == key)
            return 0xFF000000u | e.rgb;
    return 0; // a space, or a key without a colour: transparent
}

} // namespace

CPixelPicture PictureFromRows(const char* const* rows, int height, int width, int scale) {
    CPixelPicture picture;
    if (!rows || height <= 0 || width <= 0 || scale <= 0)
        return picture;
    picture.width = width * scale;
    picture.height = height * scale;
    picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
    for (int y = 0; y < height; ++y) {
        // A null or short row leaves its remaining pixels transparent; characters beyond the width
        // are ignored.
        const char* row = rows[y] ? rows[y] : "";
        const int n = static_cast<int>(std::strlen(row));
        for (int x = 0; x < width && x < n; ++x) {
            const std::uint32_t c = ColourOf(row[x]);
            // At width 16 and scale 2, the character at x 3, y 1 fills columns 6 and 7 of rows 2
            // and 3, starting at index 2 * 32 + 6 = 70.
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    picture.pixels[static_cast<std::size_t>((y * scale + dy) * picture.width +
                                                            x * scale + dx)] = c;
        }
    }
    return picture;
}
