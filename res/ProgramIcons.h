#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The program's icon as PNG pictures of the usual theme sizes (res/icons/zelkonia-N.png,
// drawn by scripts/make-icons.sh), compiled into the program for its desktop registration.
struct CProgramIconPng {
    int size;                  // pixels, width = height
    const std::uint8_t* data;  // PNG file bytes
    std::size_t bytes;
};
const std::vector<CProgramIconPng>& ProgramIconPngs();
