/*
 * Maps points of the unit cube to picture coordinates and works out the order of cells, grid lines
 * and axis ends. FromDegrees fixes the angles and then measures the rotated cube; Project
 * stretches points over the plot rectangle with those bounds, so angles and bounds must change
 * together. In the index functions, a step that does not divide the grid leaves one shorter
 * interval.
 */
#include "figures/drawing/Projection3D.h"

#include "core/numbers/BitFields.h"

#include <algorithm>
#include <cmath>

// Turns about the y axis by a, then about the x axis by b. Temporaries keep the old coordinates
// until each formula has used them. With a = 90 degrees and b = 0, (1,0,0) becomes (0,0,-1).
void Rotate3D(double* x, double* y, double* z, const double* b, const double* a) {
    const double ca = std::cos(*a), sa = std::sin(*a);
    const double cb = std::cos(*b), sb = std::sin(*b);
    const double x1 = *x * ca + *z * sa;
    const double z1 = *z * ca - *x * sa;
    const double y1 = *y * cb - z1 * sb;
    const double z2 = *y * sb + z1 * cb;
    *x = x1;
    *y = y1;
    *z = z2;
}

int RotatedCubeBounds(double* xmin, double* xmax, double* ymin, double* ymax, const double* b,
                      const double* a) {
    *xmin = *ymin = 1e300;
    *xmax = *ymax = -1e300;
    int nearCorner = 0;
    double zmax = -1e300;
    for (int ix = 0; ix < 2; ++ix)
        for (int iy = 0; iy < 2; ++iy)
            for (int iz = 0; iz < 2; ++iz) {
                double x = ix, y = iy, z = iz;
                Rotate3D(&x, &y, &z, b, a);
                *xmin = std::min(*xmin, x);
                *xmax = std::max(*xmax, x);
                *ymin = std::min(*ymin, y);
                *ymax = std::max(*ymax, y);
                // Larger z is nearer. The strict comparison keeps the first of equal corners: with
                // both angles 0, corner 4, which is (0,0,1), wins a tie of four.
                if (z > zmax) {
                    zmax = z;
                    nearCorner = ix + 2 * iy + 4 * iz;
                }
            }
    return nearCorner;
}

void Project3D(double* x, double* y, double* z, const double* b, const double* a,
               const double* xmin, const double* xmax, const double* ymin, const double* ymax,
               const CRect* r) {
    // Afterwards z still holds the rotated depth. Bounds from RotatedCubeBounds are at least 1
    // apart at any angle, so the divisions are defined.
    Rotate3D(x, y, z, b, a);
    *x = r->left + (*x - *xmin) * (r->right - r->left) / (*xmax - *xmin);
    *y = r->bottom - (*y - *ymin) * (r->bottom - r->top) / (*ymax - *ymin);
}

CView3D CView3D::FromDegrees(int angleA, int angleB, const CRect& plot) {
    CView3D v;
    v.a = angleA * kDegreesToRadians;
    v.b = angleB * kDegreesToRadians;
    v.nearCorner = RotatedCubeBounds(&v.xmin, &v.xmax, &v.ymin, &v.ymax, &v.b, &v.a);
    v.plot = plot;
    return v;
}

void CView3D::Project(double x, double y, double z, double* px, double* py) const {
    Project3D(&x, &y, &z, &b, &a, &xmin, &xmax, &ymin, &ymax, &plot);
    *px = x;
    *py = y;
}

CPoint CView3D::ProjectPoint(double x, double y, double z) const {
    double px = 0, py = 0;
    Project(x, y, z, &px, &py);
    CPoint p{TruncToInt(px), TruncToInt(py)};
    // A point of the cube whose rounding error put it a hair beyond an edge of the rectangle
    // stays on the edge.
    if (x >= 0 && x <= 1 && y >= 0 && y <= 1 && z >= 0 && z <= 1) {
        p.x = std::clamp(p.x, std::min(plot.left, plot.right), std::max(plot.left, plot.right));
        p.y = std::clamp(p.y, std::min(plot.top, plot.bottom), std::max(plot.top, plot.bottom));
    }
    return p;
}

double ModelX(int i, int n, int nearX) {
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
    // nearX = 1 gives 0 to 0.95 and nearX = 0 gives 0.05 to 1, leaving a strip free on one side.
    return 0.95 * t + 0.05 * (1 - nearX);
}

double ModelZ(int j, int n, int nearZ) {
    const double t = n > 1 ? static_cast<double>(j) / (n - 1) : 0.0;
    return 1 - 0.95 * t - 0.05 * nearZ;
}

int CellCount(int n, int step) {
    if (n < 2 || step < 1)
        return 0;
    // Rounds up: n = 11 and step = 3 give (10 + 2) / 3 = 4 cells, the last one shorter.
    return (n - 1 + step - 1) / step;
}

void CellAtStep(unsigned order, const int* total, const int* perRow, const int* k, int* i, int* j) {
    if (*perRow < 1) {
        *i = *j = 0;
        return;
    }
    // With 12 cells, 4 per row, k = 1 is row 0, column 1. Order 0 gives i = 1, j = 2; bit 0
    // changes i to 2 and bit 2 changes j to 0.
    const int rows = *total / *perRow;
    const int row = *k / *perRow;
    const int col = *k % *perRow;
    *i = (order & 1u) ? *perRow - 1 - col : col;
    *j = (order & 4u) ? row : rows - 1 - row;
}

void CellCornerIndex(unsigned* corner, const int* n1, const int* n2, const int* step1,
                     const int* step2, int* i, int* j, int* index) {
    *corner &= 3u;
    // Corners 0 to 3 go round the cell: (0,0), (1,0), (1,1), (0,1). i and j enter as cell numbers
    // and leave as grid indices, the last cell being cut at the grid's edge.
    const int di = (*corner == 1 || *corner == 2) ? 1 : 0;
    const int dj = (*corner >= 2) ? 1 : 0;
    *i = std::min((*i + di) * *step1, *n1 - 1);
    *j = std::min((*j + dj) * *step2, *n2 - 1);
    *index = *i + *n1 * *j;
}

int GridLineCount(int n, int s) {
    if (n < 1)
        return 0;
    if (s < 1)
        s = 1;
    return (n - 1) / s + 1 + ((n - 1) % s != 0 ? 1 : 0);
}

int GridLineIndex(int n, int s, int k, bool forward) {
    if (s < 1)
        s = 1;
    // The short interval comes first: n = 11, s = 3 has r = 1 and yields 0, 1, 4, 7, 10. Backwards
    // that is 10, 9, 6, 3, 0, matching the cell borders.
    const int r = n > 0 ? (n - 1) % s : 0;
    int index = 0;
    if (r == 0)
        index = std::min(k * s, n - 1);
    else
        index = k == 0 ? 0 : std::min((k - 1) * s + r, n - 1);
    return forward ? index : n - 1 - index;
}

double AxisEnd(int c, int axis, int e, bool seenFromBelow, double* x, double* y, double* z) {
    // Bits 0 and 2 are the corner's x and z as RotatedCubeBounds packs them. The vertical axis
    // takes a neighbouring edge: c = 0 gives x = 1, z = 0, or x = 0, z = 1 from below.
    const int cx = c & 1, cz = (c >> 2) & 1;
    switch (axis) {
    case 0:
        *x = 1 - cz;
        *y = e == 0 ? 1 : 0;
        *z = cx;
        if (seenFromBelow) {
            *x = 1 - *x;
            *z = 1 - *z;
        }
        break;
    case 1:
        *x = e == 0 ? 1 : 0;
        *y = seenFromBelow ? 1 : 0;
        *z = cz;
        break;
    default:
        *x = cx;
        *y = seenFromBelow ? 1 : 0;
        *z = e == 0 ? 1 : 0;
        break;
    }
    return 1.0;
}

// Measured in cube units, before scaling to the plot. Corner 0 serves for all, since parallel
// edges project to equal lengths.
double ProjectedAxisLength(int axis, const double* b, const double* a) {
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    AxisEnd(0, axis, 0, false, &x0, &y0, &z0);
    AxisEnd(0, axis, 1, false, &x1, &y1, &z1);
    Rotate3D(&x0, &y0, &z0, b, a);
    Rotate3D(&x1, &y1, &z1, b, a);
    return std::hypot(x1 - x0, y1 - y0);
}
