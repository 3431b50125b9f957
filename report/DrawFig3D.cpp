/*
 * Lets the object factory create 3D report figures by class name, and copies, paints and styles
 * them. Painting fills the rectangle before the frame, which would otherwise be covered.
 */
#include "report/DrawFig3D.h"

#include "core/DC.h"
#include "core/ObjectFactory.h"
#include "figures/DrawingToolkit.h"

namespace {
const CObjectFactory::Registrar s_reg("CDrawFig3D", [] { return std::make_unique<CDrawFig3D>(); });
}

std::unique_ptr<CDraw_Objct> CDrawFig3D::Clone() const {
    try {
        return std::make_unique<CDrawFig3D>(*this);
    } catch (const std::bad_alloc&) {
        // Running out of memory gives null instead of an exception, so callers test the copy.
        return nullptr;
    }
}

void CDrawFig3D::Draw(CDC* dc, bool) {
    // Until the surface renderer is linked in, the object shows its background and border.
    const std::vector<COLORREF>& colours = DrawingColors();
    dc->FillSolidRect(m_rect, OutputColor(colours[4]));
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    if (GetLineStyle(GetBorderStyle(), GetDCKind(*dc), 0, &pen))
        DrawFrameRectPen(dc, &m_rect, &pen);
}

void CDrawFig3D::SetStyleWords(const std::vector<std::uint32_t>& words) {
    // A shorter list changes nothing, and words after the second are ignored.
    if (words.size() < 2)
        return;
    for (unsigned i = 0; i < 2; ++i)
        m_Data.SetStyleWord(i, words[i]);
}
