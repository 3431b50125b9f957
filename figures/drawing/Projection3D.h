#pragma once
#include "core/base/Types.h"

// The orthographic projection of 3D figures and the grid arithmetic of their renderers.
//
// Model space is the unit cube: x runs along the first argument, y is the value (up), z runs
// along the second argument. Cube corner c = ix + 2 iy + 4 iz for the corner (ix, iy, iz).
// The view turns the cube about its vertical axis by angle A, then tilts it about the
// horizontal screen axis by angle B (both in radians here); the rotated z' grows towards the
// viewer, so the corner with the largest z' is the near corner.

constexpr double kDegreesToRadians = 0.017453292519943295;

// Rotates (x, y, z) in place: about the y axis by a, then about the x axis by b.
void Rotate3D(double* x, double* y, double* z, const double* b, const double* a);

// Bounding box of the eight rotated cube corners in x' and y' and the number of the corner with
// the largest z' (corners visited with the x bit outermost and the z bit innermost; the first
// visited wins a tie).
int RotatedCubeBounds(double* xmin, double* xmax, double* ymin, double* ymax, const double* b,
                      const double* a);

// Rotates the point and maps the rotated x', y' from the box onto the rectangle r (y' up
// towards r.top), writing the unrounded result back into *x and *y. The picture is stretched to
// fill r in both directions.
void Project3D(double* x, double* y, double* z, const double* b, const double* a,
               const double* xmin, const double* xmax, const double* ymin, const double* ymax,
               const CRect* r);

// The view of one drawing: the angles in radians, the rotated cube's box, its near corner and
// the rectangle the cube is mapped onto.
struct CView3D {
    double a = 0.0; // angle A, radians
    double b = 0.0; // angle B, radians
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    int nearCorner = 0;
    CRect plot;

    // From angles in degrees.
    static CView3D FromDegrees(int angleA, int angleB, const CRect& plot);
    // The projected point, unrounded.
    void Project(double x, double y, double z, double* px, double* py) const;
    // The projected point truncated to integers (saturating; NaN gives 0); points of the cube
    // never leave the rectangle.
    CPoint ProjectPoint(double x, double y, double z) const;
    // Bit 0 and bit 2 of the near corner: the near side lies at x = 1 (z = 1) when set.
    int NearX() const { return nearCorner & 1; }
    int NearZ() const { return (nearCorner >> 2) & 1; }
    // Traversal order of the cells: (not near corner) and 5.
    unsigned Order() const { return ~static_cast<unsigned>(nearCorner) & 5u; }
};

// Model x of point i of n along the first argument and model z of point j of n along the
// second: the data fill 95 % of the cube, leaving the strip on the near side free.
double ModelX(int i, int n, int nearX);
double ModelZ(int j, int n, int nearZ);

// Surface cells: (n - 1) / step rounded up, the cells of `step` points along n points.
int CellCount(int n, int step);
// The cell (i, j) of traversal step k: with order bit 0 the cells of a row run from the last
// column to the first, else from the first; with order bit 2 the rows run from the first to
// the last, else from the last to the first.
void CellAtStep(unsigned order, const int* total, const int* perRow, const int* k, int* i, int* j);
// Corner *corner (taken modulo 4 and written back) of cell (*i, *j): 0 (i, j), 1 (i+1, j),
// 2 (i+1, j+1), 3 (i, j+1), times the steps and limited to the last points; *i and *j become
// the grid point and *index = i + N1 j.
void CellCornerIndex(unsigned* corner, const int* n1, const int* n2, const int* step1,
                     const int* step2, int* i, int* j, int* index);

// Cross-section grid lines: (n - 1)/s + 1, plus one when s does not divide n - 1.
int GridLineCount(int n, int s);
// Point index of grid line k: forward the short interval comes first (0, r, r + s, ...,
// n - 1); backward the same from the other end.
int GridLineIndex(int n, int s, int k, bool forward);

// End e (0 or 1) of axis `axis` (0 value, 1 first argument, 2 second argument) in model
// coordinates, for near corner c; seenFromBelow when |angle B| > 90 degrees. Returns w = 1.
double AxisEnd(int c, int axis, int e, bool seenFromBelow, double* x, double* y, double* z);

// Distance in the rotated x'y' plane between the two ends of an axis (taken with corner 0).
double ProjectedAxisLength(int axis, const double* b, const double* a);
