#pragma once
#include "core/drawing/DC.h"
#include "core/base/Types.h"

#include <vector>

class CFigureData3D;

// Paints a 3D figure: the background, then either the surface over the plane of the two
// arguments (plot style 0) or a row of cross-sections (plot styles 1 and 2), each followed by
// the axes (CAxes3D). Colours are the 11 figure colours (0..3 one per component, 4 background,
// 6 axes, 8 labels, 9 numbers); every colour goes through OutputColor.
//
// While not in sketch mode the renderers poll the keyboard after each cell or section
// (CFigureData3D::CheckEscape); Escape switches the figure to sketch mode and the drawing
// starts again on the coarse grid, painting over what was drawn so far.
class CRenderer3D {
public:
    CRenderer3D(CFigureData3D& data, const std::vector<COLORREF>& colours);

    // rect: y-up in the logical units of dc (0.001 inch). borderStyle: a line style drawn in
    // black round rect. noPalette: the caller selected the palette. Returns 1 when Escape
    // interrupted the drawing and it was redone in sketch mode, else 0 (also when the cached
    // picture was only copied).
    int Draw(CDC& dc, const CRect& rect, int borderStyle, bool noPalette);

    // The surface (any plot style but 1 and 2) in the plot rectangle of dc's logical units,
    // then the axes. The cells are drawn in device pixels. 1 when complete, 0 when Escape
    // interrupted it.
    int DrawSurface(CDC& dc, const CRect& rect, const CRect& plot);

    // The cross-sections of plot styles 1 (along the first argument) and 2 (along the second),
    // drawn in dc's logical units, then the axes. 1 when complete, 0 when interrupted.
    int DrawCrossSections(CDC& dc, const CRect& rect, const CRect& plot);

    // Surface cells and cross-sections drawn by the last call.
    long long CellsDrawn() const { return m_nCellsDrawn; }
    long long SectionsDrawn() const { return m_nSectionsDrawn; }

private:
    COLORREF Colour(int i) const;
    unsigned Nibble(unsigned bit) const;
    void SketchSteps(int* s1, int* s2) const;

    CFigureData3D& m_data;
    std::vector<COLORREF> m_Colours;
    long long m_nCellsDrawn = 0;
    long long m_nSectionsDrawn = 0;
};
