#pragma once
#include "figures/data/FigureData2D.h"
#include "report/data/DrawFigure.h"

// A 2D figure on the report page: curves of a copy of a figure window's data.
class CDrawFig2D : public CDrawFigure<CFigureData2D> {
public:
    CDrawFig2D() = default;
    explicit CDrawFig2D(const CRect& r) : CDrawFigure(r) {}
    CDrawFig2D(const CDrawFig2D&) = default;

    std::string_view GetClassName() const override { return "CDrawFig2D"; }
    std::unique_ptr<CDraw_Objct> Clone() const override;
    // The 2D renderer inside m_rect with the object's colours and border style.
    void Draw(CDC* dc, bool paletteSelected) override;
    int GetContextMenuIndex() const override { return OBJMENU_FIG2D; }
    // Takes 2D data only; no data point is selected afterwards.
    void SetFigureData(CObject* data) override;
    // Style words 0..3 from the first four words; fewer words change nothing.
    void SetStyleWords(const std::vector<std::uint32_t>& words) override;
};
