// The projection of 3D figures and the grid arithmetic of the surface and cross-section
// renderers.
#include "figures/drawing/Projection3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(Rotate3D, KnownRotations) {
    // x1 = x cos a + z sin a, z1 = z cos a - x sin a; y' = y cos b - z1 sin b,
    // z' = y sin b + z1 cos b, worked by hand for quarter and sixth turns.
    struct Case {
        double aDeg, bDeg;
        double x, y, z;
        double ex, ey, ez;
    };
    const Case cases[] = {
        {0, 0, 0.3, 0.4, 0.5, 0.3, 0.4, 0.5}, // no rotation
        {90, 0, 1, 0, 0, 0, 0, -1},           // x turns onto -z
        {90, 0, 0, 0, 1, 1, 0, 0},            // z turns onto x
        {0, 90, 0, 1, 0, 0, 0, 1},            // the top turns towards the viewer
        {0, 90, 0, 0, 1, 0, -1, 0},           // the near side turns down
        {30, 0, 1, 0, 0, std::sqrt(3) / 2, 0, -0.5},
        {90, 90, 1, 0, 0, 0, 1, 0}, // x -> -z -> up
    };
    for (const Case& c : cases) {
        const double a = c.aDeg * kPi / 180, b = c.bDeg * kPi / 180;
        double x = c.x, y = c.y, z = c.z;
        Rotate3D(&x, &y, &z, &b, &a);
        EXPECT_NEAR(x, c.ex, 1e-12) << c.aDeg << " " << c.bDeg;
        EXPECT_NEAR(y, c.ey, 1e-12) << c.aDeg << " " << c.bDeg;
        EXPECT_NEAR(z, c.ez, 1e-12) << c.aDeg << " " << c.bDeg;
    }
}

TEST(RotatedCubeBounds, BoxAndNearCorner) {
    struct Case {
        int aDeg, bDeg;
        int nearCorner;
        double xmin, xmax, ymin, ymax;
    };
    const double s3 = std::sqrt(3.0);
    const Case cases[] = {
        // Edge-on: the four corners with z = 1 tie; (0, 0, 1) is visited first.
        {0, 0, 4, 0, 1, 0, 1},
        // The default view: z1 = z cos 30 - x sin 30 is largest at x = 0, z = 1, and the top
        // is nearer (sin 60 > 0). x' = x cos 30 + z sin 30 spans 0 .. (s3 + 1) / 2; y' spans
        // -(s3/2) sin 60 = -0.75 (bottom, z1 = s3/2) .. cos 60 + 0.5 sin 60 (top, z1 = -0.5).
        {30, 60, 6, 0, (s3 + 1) / 2, -0.75, 0.5 + 0.25 * s3},
        // Seen from below: the bottom is nearer.
        {30, -60, 4, 0, (s3 + 1) / 2, -0.25 * s3, 1.25},
        // Turned the other way: z1 = (x + z) / sqrt 2 is largest at x = z = 1, with the top
        // nearer; x' = (x - z) / sqrt 2; y' = y cos 30 - z1 / 2.
        {-45, 30, 7, -std::sqrt(0.5), std::sqrt(0.5), -std::sqrt(0.5), s3 / 2},
    };
    for (const Case& c : cases) {
        const double a = c.aDeg * kDegreesToRadians, b = c.bDeg * kDegreesToRadians;
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        EXPECT_EQ(RotatedCubeBounds(&xmin, &xmax, &ymin, &ymax, &b, &a), c.nearCorner)
            << c.aDeg << " " << c.bDeg;
        EXPECT_NEAR(xmin, c.xmin, 1e-12);
        EXPECT_NEAR(xmax, c.xmax, 1e-12);
        EXPECT_NEAR(ymin, c.ymin, 1e-12);
        EXPECT_NEAR(ymax, c.ymax, 1e-12);
    }
}

TEST(Project3D, CubeFillsTheRectangle) {
    // Pixel rectangle (y down): the box of the rotated cube maps onto it exactly.
    const CRect r{10, 20, 210, 120};
    for (int aDeg : {0, 30, -75, 135}) {
        for (int bDeg : {0, 45, 90, -120}) {
            const CView3D v = CView3D::FromDegrees(aDeg, bDeg, r);
            double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
            for (int k = 0; k < 8; ++k) {
                double px = 0, py = 0;
                v.Project(k & 1, (k >> 1) & 1, (k >> 2) & 1, &px, &py);
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
            EXPECT_NEAR(minX, 10, 1e-9) << aDeg << " " << bDeg;
            EXPECT_NEAR(maxX, 210, 1e-9);
            EXPECT_NEAR(minY, 20, 1e-9);
            EXPECT_NEAR(maxY, 120, 1e-9);
        }
    }
}

TEST(Project3D, EdgeOnView) {
    // A = B = 0: x' = x, y' = y, so the first argument runs left to right and the value
    // upwards (towards r.top).
    const CRect r{0, 0, 100, 50};
    const CView3D v = CView3D::FromDegrees(0, 0, r);
    EXPECT_EQ(v.ProjectPoint(0, 0, 0.5), (CPoint{0, 50}));
    EXPECT_EQ(v.ProjectPoint(1, 0, 0.5), (CPoint{100, 50}));
    EXPECT_EQ(v.ProjectPoint(0.5, 1, 0.5), (CPoint{50, 0}));
    EXPECT_EQ(v.ProjectPoint(0.25, 0.5, 0), (CPoint{25, 25}));
    // The near corner is (0, 0, 1): the first point of the second argument is nearest.
    EXPECT_EQ(v.NearZ(), 1);
    EXPECT_GT(ModelZ(0, 11, v.NearZ()), ModelZ(10, 11, v.NearZ()));
    // y-up rectangle (report units): the value still runs towards r.top.
    const CView3D up = CView3D::FromDegrees(0, 0, CRect{0, 0, 1000, -500});
    EXPECT_EQ(up.ProjectPoint(0.5, 1, 0.5), (CPoint{500, 0}));
    EXPECT_EQ(up.ProjectPoint(0.5, 0, 0.5), (CPoint{500, -500}));
}

TEST(ModelCoordinates, DataFillNinetyFivePercent) {
    // The free 5 % strip lies on the near side.
    EXPECT_DOUBLE_EQ(ModelX(0, 11, 0), 0.05);
    EXPECT_DOUBLE_EQ(ModelX(10, 11, 0), 1.0);
    EXPECT_DOUBLE_EQ(ModelX(0, 11, 1), 0.0);
    EXPECT_DOUBLE_EQ(ModelX(10, 11, 1), 0.95);
    EXPECT_DOUBLE_EQ(ModelZ(0, 11, 1), 0.95);
    EXPECT_NEAR(ModelZ(10, 11, 1), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(ModelZ(0, 11, 0), 1.0);
    EXPECT_NEAR(ModelZ(10, 11, 0), 0.05, 1e-15);
    // A single point: no division by zero.
    EXPECT_DOUBLE_EQ(ModelX(0, 1, 0), 0.05);
    EXPECT_DOUBLE_EQ(ModelZ(0, 1, 1), 0.95);
}

TEST(CellCount, RoundsUp) {
    struct Case {
        int n, step, cells;
    };
    const Case cases[] = {{1, 1, 0},  {0, 1, 0},  {2, 1, 1},  {101, 1, 100}, {101, 4, 25},
                          {10, 4, 3}, {11, 5, 2}, {12, 5, 3}, {5, 10, 1},    {3, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CellCount(c.n, c.step), c.cells) << c.n << " " << c.step;
}

TEST(CellAtStep, FarCellsFirst) {
    // 3 cells per row, 2 rows.
    const int total = 6, perRow = 3;
    struct Case {
        unsigned order;
        int k, i, j;
    };
    const Case cases[] = {
        {0, 0, 0, 1}, {0, 2, 2, 1}, {0, 3, 0, 0}, {0, 5, 2, 0}, // columns forward, rows back
        {1, 0, 2, 1}, {1, 2, 0, 1}, {1, 3, 2, 0},               // columns backward
        {4, 0, 0, 0}, {4, 5, 2, 1},                             // rows forward
        {5, 0, 2, 0}, {5, 4, 1, 1},
    };
    for (const Case& c : cases) {
        int i = -1, j = -1;
        CellAtStep(c.order, &total, &perRow, &c.k, &i, &j);
        EXPECT_EQ(i, c.i) << c.order << " " << c.k;
        EXPECT_EQ(j, c.j) << c.order << " " << c.k;
    }
}

TEST(CellCornerIndex, CornersWithStepsAndLimits) {
    // 10 x 7 points, sketch steps 4 and 3: cell (2, 1) spans points 8..9 (limited) and 3..6.
    const int n1 = 10, n2 = 7, s1 = 4, s2 = 3;
    struct Case {
        unsigned corner;
        int i, j, index;
    };
    const Case cases[] = {{0, 8, 3, 38},
                          {1, 9, 3, 39},
                          {2, 9, 6, 69},
                          {3, 8, 6, 68},
                          {5, 9, 3, 39}}; // corner numbers are taken modulo 4
    for (const Case& c : cases) {
        unsigned corner = c.corner;
        int i = 2, j = 1, index = -1;
        CellCornerIndex(&corner, &n1, &n2, &s1, &s2, &i, &j, &index);
        EXPECT_EQ(corner, c.corner % 4);
        EXPECT_EQ(i, c.i) << c.corner;
        EXPECT_EQ(j, c.j) << c.corner;
        EXPECT_EQ(index, c.index) << c.corner;
    }
}

TEST(GridLines, ShortIntervalFirst) {
    struct Case {
        int n, s, count;
        int forward[6];
    };
    const Case cases[] = {
        {9, 4, 3, {0, 4, 8}},     // 4 divides 8
        {10, 4, 4, {0, 1, 5, 9}}, // first point, the remainder point, every step, the last
        {11, 1, 11, {0, 1, 2, 3, 4, 5}},
        {1, 3, 1, {0}},     // a single point: one line
        {6, 10, 2, {0, 5}}, // a step beyond the data: both ends
    };
    for (const Case& c : cases) {
        ASSERT_EQ(GridLineCount(c.n, c.s), c.count) << c.n << " " << c.s;
        for (int k = 0; k < std::min(c.count, 6); ++k) {
            EXPECT_EQ(GridLineIndex(c.n, c.s, k, true), c.forward[k]) << c.n << " " << k;
            EXPECT_EQ(GridLineIndex(c.n, c.s, k, false), c.n - 1 - c.forward[k]);
        }
    }
}

TEST(AxisEnd, EdgesThroughTheNearCorner) {
    struct Case {
        int corner, axis, end;
        bool below;
        double x, y, z;
    };
    const Case cases[] = {
        // Near corner 6 = (0, 1, 1): value axis on the vertical edge x = 0, z = 0.
        {6, 0, 0, false, 0, 1, 0},
        {6, 0, 1, false, 0, 0, 0},
        {6, 1, 0, false, 1, 0, 1},
        {6, 1, 1, false, 0, 0, 1},
        {6, 2, 0, false, 0, 0, 1},
        {6, 2, 1, false, 0, 0, 0},
        // Seen from below the argument axes move to the top edges, the value axis across.
        {6, 0, 0, true, 1, 1, 1},
        {6, 1, 1, true, 0, 1, 1},
        {6, 2, 0, true, 0, 1, 1},
        // Near corner 1 = (1, 0, 0).
        {1, 0, 1, false, 1, 0, 1},
        {1, 1, 0, false, 1, 0, 0},
        {1, 2, 1, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        double x = -1, y = -1, z = -1;
        EXPECT_EQ(AxisEnd(c.corner, c.axis, c.end, c.below, &x, &y, &z), 1.0);
        EXPECT_EQ(x, c.x) << c.corner << " " << c.axis << " " << c.end << " " << c.below;
        EXPECT_EQ(y, c.y) << c.corner << " " << c.axis << " " << c.end << " " << c.below;
        EXPECT_EQ(z, c.z) << c.corner << " " << c.axis << " " << c.end << " " << c.below;
    }
}

TEST(ProjectedAxisLength, RotatedEdgeLengths) {
    // Edge-on: the first argument spans its full length, the second (pointing at the viewer)
    // none; from above (B = 90) the value axis vanishes.
    double a = 0, b = 0;
    EXPECT_NEAR(ProjectedAxisLength(1, &b, &a), 1.0, 1e-12);
    EXPECT_NEAR(ProjectedAxisLength(2, &b, &a), 0.0, 1e-12);
    EXPECT_NEAR(ProjectedAxisLength(0, &b, &a), 1.0, 1e-12);
    b = 90 * kDegreesToRadians;
    EXPECT_NEAR(ProjectedAxisLength(0, &b, &a), 0.0, 1e-12);
    EXPECT_NEAR(ProjectedAxisLength(2, &b, &a), 1.0, 1e-12);
}

} // namespace
