/*
 * Wraps 2D figure data as a report object that the factory can create by name. Drawing, style
 * words and copying pass to the held data, which the object owns by value.
 */
#include "report/data/DrawFig2D.h"

#include "core/base/ObjectFactory.h"

namespace {
const CObjectFactory::Registrar s_reg("CDrawFig2D", [] { return std::make_unique<CDrawFig2D>(); });
}

std::unique_ptr<CDraw_Objct> CDrawFig2D::Clone() const {
    try {
        return std::make_unique<CDrawFig2D>(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CDrawFig2D::Draw(CDC* dc, bool paletteSelected) {
    CRect plot;  // the figure window keeps its plot area; the report has no use for it
    m_Data.Draw(dc, &m_rect, &plot, &DrawingColors(), GetBorderStyle(), paletteSelected);
}

void CDrawFig2D::SetFigureData(CObject* data) {
    // Null or data of another class leaves the figure as it is.
    if (auto* d = dynamic_cast<CFigureData2D*>(data)) {
        m_Data = *d;
        // Acts on the copy, so the caller's selected point is untouched.
        m_Data.SelectPoint(-1);
    }
}

void CDrawFig2D::SetStyleWords(const std::vector<std::uint32_t>& words) {
    if (words.size() < 4)
        return;
    for (unsigned i = 0; i < 4; ++i)
        m_Data.SetStyleWord(i, words[i]);
}
