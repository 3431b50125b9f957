#pragma once
#include "core/base/Types.h"

#include <cstdint>
#include <vector>

// A device-independent picture of 8 bits per pixel with its colour table, the form in which
// a module keeps its bitmap resources. Rows run from the top; pixel (x, y) is
// bits[y * width + x], an index into colours (plain RGB, up to 256 entries).
struct CDibImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;
    std::vector<COLORREF> colours;

    CDibImage() = default;
    CDibImage(int cx, int cy, std::vector<COLORREF> table, std::uint8_t fill = 0)
        : width(cx), height(cy),
          bits(static_cast<std::size_t>(cx > 0 && cy > 0 ? cx * cy : 0), fill),
          colours(std::move(table)) {}

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    std::uint8_t At(int x, int y) const {
        return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
    void Set(int x, int y, std::uint8_t index) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)] = index;
    }
    // The plain RGB colour of a pixel (black for an index beyond the table).
    COLORREF ColourAt(int x, int y) const {
        const std::uint8_t i = At(x, y);
        return i < colours.size() ? colours[i] : RGB(0, 0, 0);
    }
};
