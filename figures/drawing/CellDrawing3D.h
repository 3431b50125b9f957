#pragma once
#include "core/drawing/DC.h"
#include "core/base/Types.h"

class CPaletteTable;

// The shapes of the 3D renderers: surface cells in the five surface styles, per-pixel shaded
// triangles, flat polygons, edges whose colour runs along the colour scale, and the filled
// curves of the cross-sections. Coordinates are the context's logical units (the surface
// renderer draws in pixels). Colours named "palette-index colours" are 0x01000000 | entry.

// Surface styles.
constexpr int SURFACE_SHADED = 0;       // per-pixel shaded cells (and the mesh when set)
constexpr int SURFACE_FILLED_EDGES = 1; // cells filled with the background, coloured edges
constexpr int SURFACE_EDGES = 2;        // coloured edges only
constexpr int SURFACE_FILLED = 3;       // cells filled with the background, mesh outlines
constexpr int SURFACE_OUTLINES = 4;     // mesh outlines only

// Reads palette entries trunc(t) and trunc(t) + 1 into out and sets out[0]'s red, green and
// blue to the interpolation at t (each truncated). An entry outside the table reads as the
// other one (or black).
struct CPaletteRGB {
    unsigned r = 0, g = 0, b = 0;
};
void PaletteColorAt(const CPaletteTable& palette, double t, CPaletteRGB out[2]);

// trunc(a.y + (b.y - a.y)(x - a.x)/(b.x - a.x)), in floating point (a.y when a.x == b.x).
int EdgeY(const CPoint* a, const CPoint* b, int x);
double PointDistance(const CPoint* a, const CPoint* b);
double PointDistance(const CPoint* a, int x, int y);

// Shades the triangle pixel by pixel: the palette index is interpolated over the plane through
// the three corners (by distance along an edge when the triangle is degenerate), clamped to
// lo..hi (either order), and set as a palette index, or with rgb as the RGB colour between the
// two neighbouring palette entries. a holds palette-index colours (only the low 16 bits are
// used). p is reordered by x.
void FillShadedTriangle(CDC* dc, const CPaletteTable& palette, CPoint p[3], COLORREF a[3], int lo,
                        int hi, bool rgb);

// With outlineOnly the closed line through the n points, else the polygon filled with fill and
// outlined, both in a pen of line style lineStyle (scaled by logPixelsY, 0 for none) and
// lineColour. A line style that draws nothing skips the shape.
void DrawFlatPolygon(CDC* dc, const CPoint* p, int n, COLORREF fill, COLORREF lineColour,
                     int lineStyle, bool outlineOnly, int logPixelsY);

// A line from p0 to p1 in |c1 - c0| + 1 pieces whose palette-index colour runs from c0 to c1,
// each piece a solid pen of the width. The previous pen is selected back.
void DrawColoredEdge(CDC* dc, const CPoint* p0, const CPoint* p1, const COLORREF* c0,
                     const COLORREF* c1, int width);

// One surface cell with corners p[0..3] (in the order of CellCornerIndex) and their
// palette-index colours c[0..3] in a surface style; the mesh pen is the one selected in dc
// (meshStyle 0: no mesh in the shaded style). work is room the routine may use.
void DrawCell(CDC* dc, const CPaletteTable& palette, const CPoint p[4], CPoint work[3],
              const COLORREF c[4], COLORREF lineColour, COLORREF background, int surfaceStyle,
              int meshStyle, int lo, int hi, bool rgb, int logPixelsY);

// A cross-section: unless outlineOnly the polygon filled with fill (winding rule, no outline);
// then, for a width other than 0, the closed outline in a solid pen of that width and line.
void FillSection(CDC* dc, const CPoint* p, int n, COLORREF fill, COLORREF line, int width,
                 bool outlineOnly);
