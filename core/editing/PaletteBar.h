#pragma once
#include "core/base/Types.h"

class CDC;
class CPaletteTable;

// Palette bar modes: the low four bits choose a range of the program's palette, bit
// PALETTE_BAR_REVERSED draws and reads it backwards (the last entry in the left cell). A low
// nibble above 4 means no bar.
constexpr int PALETTE_BAR_USER = 0;     // entries 0..11, the user colours
constexpr int PALETTE_BAR_SCALE = 1;    // entries 12..91, the colour scale
constexpr int PALETTE_BAR_DARK = 2;     // entries 92..131, the dark colour scale
constexpr int PALETTE_BAR_GREY = 3;     // entries 132..171, black to white
constexpr int PALETTE_BAR_GRADIENT = 4; // entries 172..211, user colour 10 to user colour 11
constexpr int PALETTE_BAR_REVERSED = 0x1000;

// The first and last palette entries of a mode's range; false when the mode has no bar.
bool PaletteBarRange(int mode, int& first, int& last);

// Fills the rectangle (device or logical units of dc) with one cell per entry of the mode's
// range: cell i spans trunc(i w + left) .. trunc((i + 1) w + left) with w = width / cells,
// filled with the palette index of the entry.
void DrawPaletteBar(CDC& dc, const CRect& r, int mode);

// The palette entry whose cell of the same bar holds pt (left and top edges inside, right and
// bottom outside) and its plain RGB colour. index -1 and colour 0 when no cell holds the
// point; when the entry cannot be read from the palette, index is set and colour stays 0.
void HitPaletteBar(const CPaletteTable& palette, const CRect& r, CPoint pt, int mode, int& index,
                   COLORREF& colour);
