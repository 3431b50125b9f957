/*
 * Registers the 3D figure with the object factory by class name and passes drawing and style words
 * on to the embedded figure data.
 */
#include "report/data/DrawFig3D.h"

#include "core/base/ObjectFactory.h"

namespace {
const CObjectFactory::Registrar s_reg("CDrawFig3D", [] { return std::make_unique<CDrawFig3D>(); });
}

std::unique_ptr<CDraw_Objct> CDrawFig3D::Clone() const {
    try {
        return std::make_unique<CDrawFig3D>(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CDrawFig3D::Draw(CDC* dc, bool paletteSelected) {
    m_Data.Draw(dc, &m_rect, &DrawingColors(), GetBorderStyle(), paletteSelected);
}

void CDrawFig3D::SetStyleWords(const std::vector<std::uint32_t>& words) {
    // Checked before the loop, so a single word is never half applied.
    if (words.size() < 2)
        return;
    for (unsigned i = 0; i < 2; ++i)
        m_Data.SetStyleWord(i, words[i]);
}
