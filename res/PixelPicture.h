#pragma once
#include <cstdint>
#include <vector>

// A small picture of the program's own (toolbar buttons, icons), held as plain pixels so that
// it needs no display to be made or tested.
struct CPixelPicture {
    int width = 0;
    int height = 0;
    // Row by row from the top; 0xAARRGGBB, alpha 0 where the background shows through.
    std::vector<std::uint32_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
};

// A picture written as rows of characters, each character a pixel: a space is transparent, any
// other character one colour of the program's picture legend (k black, d dark grey, g grey,
// G silver, w white, r red, R maroon, o orange, y yellow, Y ochre, n green, N dark green,
// c cyan, C teal, b blue, B navy, m magenta, M purple). Every pixel becomes a square of scale
// pixels.
CPixelPicture PictureFromRows(const char* const* rows, int height, int width, int scale = 1);
