#include "core/drawing/Rgn.h"

#include <algorithm>
#include <climits>

namespace {

using Node = CRgn::Node;

CRect Normalised(const CRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

bool RectEmpty(const CRect& r) { return r.left >= r.right || r.top >= r.bottom; }

// Crossing test with half-open edges, so that polygons sharing an edge do not both hold it.
bool InPolygon(const std::vector<CPoint>& pts, int fillMode, double x, double y) {
    const std::size_t n = pts.size();
    if (n < 3)
        return false;
    int winding = 0;
    int crossings = 0;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
        if ((yi <= y) != (yj <= y)) {
            const double xCross = xj + (y - yj) * (xi - xj) / (yi - yj);
            if (x < xCross) {
                ++crossings;
                winding += (yi > yj) ? 1 : -1;
            }
        }
    }
    return fillMode == WINDING ? winding != 0 : (crossings & 1) != 0;
}

bool Contains(const Node& n, int x, int y) {
    switch (n.kind) {
    case CRgn::Kind::Empty:
        return false;
    case CRgn::Kind::Rect:
        return x >= n.rect.left && x < n.rect.right && y >= n.rect.top && y < n.rect.bottom;
    case CRgn::Kind::Polygon:
        // Sample the pixel at its centre, as a display fills the pixels whose centres are inside.
        return InPolygon(n.points, n.fillMode, x + 0.5, y + 0.5);
    case CRgn::Kind::Combine: {
        const bool a = n.a && Contains(*n.a, x, y);
        const bool b = n.b && Contains(*n.b, x, y);
        switch (n.op) {
        case RGN_AND:
            return a && b;
        case RGN_XOR:
            return a != b;
        case RGN_DIFF:
            return a && !b;
        default:
            return a || b;
        }
    }
    }
    return false;
}

CRect Box(const Node& n) {
    switch (n.kind) {
    case CRgn::Kind::Empty:
        return {};
    case CRgn::Kind::Rect:
        return n.rect;
    case CRgn::Kind::Polygon: {
        if (n.points.empty())
            return {};
        CRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const CPoint& p : n.points) {
            r.left = std::min(r.left, p.x);
            r.top = std::min(r.top, p.y);
            r.right = std::max(r.right, p.x);
            r.bottom = std::max(r.bottom, p.y);
        }
        return RectEmpty(r) ? CRect{} : r;
    }
    case CRgn::Kind::Combine: {
        const CRect a = n.a ? Box(*n.a) : CRect{};
        const CRect b = n.b ? Box(*n.b) : CRect{};
        if (n.op == RGN_DIFF)
            return a;
        if (n.op == RGN_AND) {
            CRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
            return RectEmpty(r) ? CRect{} : r;
        }
        if (RectEmpty(a))
            return b;
        if (RectEmpty(b))
            return a;
        return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    }
    }
    return {};
}

std::shared_ptr<const Node> Map(const std::shared_ptr<const Node>& n,
                                const std::function<CPoint(CPoint)>& map) {
    if (!n)
        return n;
    auto out = std::make_shared<Node>(*n);
    switch (n->kind) {
    case CRgn::Kind::Empty:
        break;
    case CRgn::Kind::Rect: {
        const CPoint a = map({n->rect.left, n->rect.top});
        const CPoint b = map({n->rect.right, n->rect.bottom});
        out->rect = Normalised({a.x, a.y, b.x, b.y});
        break;
    }
    case CRgn::Kind::Polygon:
        for (CPoint& p : out->points)
            p = map(p);
        break;
    case CRgn::Kind::Combine:
        out->a = Map(n->a, map);
        out->b = Map(n->b, map);
        break;
    }
    return out;
}

} // namespace

CRgn::CRgn() : m_root(std::make_shared<Node>()) {}

bool CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    return CreateRectRgnIndirect({left, top, right, bottom});
}

bool CRgn::CreateRectRgnIndirect(const CRect& r) {
    auto n = std::make_shared<Node>();
    n->rect = Normalised(r);
    n->kind = RectEmpty(n->rect) ? Kind::Empty : Kind::Rect;
    m_root = n;
    return true;
}

bool CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode) {
    auto n = std::make_shared<Node>();
    if (points && count >= 3) {
        n->kind = Kind::Polygon;
        n->points.assign(points, points + count);
        n->fillMode = fillMode == WINDING ? WINDING : ALTERNATE;
    }
    m_root = n;
    return count >= 3;
}

int CRgn::CombineRgn(const CRgn& a, const CRgn& b, int mode) {
    if (mode == RGN_COPY) {
        m_root = a.m_root;
    } else if (mode >= RGN_AND && mode <= RGN_DIFF) {
        auto n = std::make_shared<Node>();
        n->kind = Kind::Combine;
        n->op = mode;
        n->a = a.m_root;
        n->b = b.m_root;
        m_root = n;
    } else {
        return RGN_ERROR;
    }
    if (IsEmpty())
        return NULLREGION;
    return m_root->kind == Kind::Rect ? SIMPLEREGION : COMPLEXREGION;
}

void CRgn::SetEmpty() { m_root = std::make_shared<Node>(); }

bool CRgn::PtInRegion(int x, int y) const { return Contains(*m_root, x, y); }

CRect CRgn::GetRgnBox() const { return Box(*m_root); }

bool CRgn::IsEmpty() const { return RectEmpty(GetRgnBox()); }

CRgn CRgn::Transformed(const std::function<CPoint(CPoint)>& map) const {
    return CRgn(Map(m_root, map));
}
