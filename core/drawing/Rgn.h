#pragma once
#include "core/base/Types.h"

#include <functional>
#include <memory>
#include <vector>

// Region combination modes and polygon fill modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Results of CombineRgn.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// An area of the plane, kept exactly as the rectangles and polygons it was made from and the
// set operations between them (an immutable expression tree, cheap to copy). Coordinates are
// whatever the user chose; a rectangle's edges may come in either order and are normalised.
// As on the display, a rectangle holds its left and top (lower) edges but not its right and
// bottom (upper) ones; a polygon holds the points its fill rule says are inside.
class CRgn {
public:
    enum class Kind { Empty, Rect, Polygon, Combine };

    struct Node {
        Kind kind = Kind::Empty;
        CRect rect;                  // Rect: normalised (left <= right, top <= bottom)
        std::vector<CPoint> points;  // Polygon
        int fillMode = ALTERNATE;    // Polygon
        int op = RGN_OR;             // Combine
        std::shared_ptr<const Node> a, b;
    };

    CRgn();

    bool CreateRectRgn(int left, int top, int right, int bottom);
    bool CreateRectRgnIndirect(const CRect& r);
    bool CreatePolygonRgn(const CPoint* points, int count, int fillMode);
    // this := a op b (RGN_COPY: a). Returns NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int CombineRgn(const CRgn& a, const CRgn& b, int mode);
    void SetEmpty();

    bool PtInRegion(int x, int y) const;
    bool PtInRegion(CPoint p) const { return PtInRegion(p.x, p.y); }
    // The smallest normalised rectangle that holds the region (a bound: the result of a
    // difference or intersection is bounded by its operands); empty rectangle when empty.
    CRect GetRgnBox() const;
    bool IsEmpty() const; // nothing was put in (an empty combination counts as empty)

    // The same region with every point mapped (rectangles by their corners).
    CRgn Transformed(const std::function<CPoint(CPoint)>& map) const;

    const Node& Root() const { return *m_root; }

private:
    explicit CRgn(std::shared_ptr<const Node> root) : m_root(std::move(root)) {}
    std::shared_ptr<const Node> m_root;
};
