/*
 * Registers the manual page break and keeps its band in shape: whatever moves it, the left edge
 * returns to the same x and the height survives.
 */
#include "report/data/DrawPageBrk.h"

#include <cstdlib>
#include <new>

#include "core/drawing/DC.h"
#include "core/base/ObjectFactory.h"

namespace {
const CObjectFactory::Registrar s_reg("CDrawPageBrk",
                                      [] { return std::make_unique<CDrawPageBrk>(); });
}

std::unique_ptr<CDraw_Objct> CDrawPageBrk::Clone() const {
    try {
        return std::make_unique<CDrawPageBrk>(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CDrawPageBrk::SetPosition(const CRect& r, bool, bool, bool) {
    // 64-bit sums: stored rectangles come from files.
    const long long h = std::llabs(static_cast<long long>(m_rect.top) - m_rect.bottom);
    // Twice the centre of r plus the height, halved, is the new top. A 5-unit band set on top
    // -100, bottom -105 gives (-205 + 5) / 2 = -100, and the bottom follows at -105.
    const long long top = (static_cast<long long>(r.top) + r.bottom + h) / 2;
    m_rect.top = static_cast<int>(top);
    m_rect.bottom = static_cast<int>(top - h);
    m_rect.left = -2000;
    m_rect.right = r.right;
}

void CDrawPageBrk::MoveBy(const CSize& d) {
    CDraw_Objct::MoveBy(d);
    m_rect.left = -2000;
}

void CDrawPageBrk::Draw(CDC* dc, bool) {
    if (dc->IsPrinting())
        return;
    // A band from -10 to -15 gives y = -12, as the division truncates towards zero.
    const int y = static_cast<int>((static_cast<long long>(m_rect.top) + m_rect.bottom) / 2);
    const CPen old = dc->SelectObject(CPen(PS_SOLID, 2, RGB(0, 0, 0)));
    dc->MoveTo(0, y);
    dc->LineTo(m_rect.right, y);
    dc->SelectObject(old);
}
