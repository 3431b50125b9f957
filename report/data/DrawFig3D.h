#pragma once
#include "figures/data/FigureData3D.h"
#include "report/data/DrawFigure.h"

// A 3D figure on the report page: the surface or cross-sections of a copy of a figure
// window's data.
class CDrawFig3D : public CDrawFigure<CFigureData3D> {
public:
    CDrawFig3D() = default;
    explicit CDrawFig3D(const CRect& r) : CDrawFigure(r) {}
    CDrawFig3D(const CDrawFig3D&) = default;

    std::string_view GetClassName() const override { return "CDrawFig3D"; }
    std::unique_ptr<CDraw_Objct> Clone() const override;
    // The 3D renderer inside m_rect with the object's colours and border style.
    void Draw(CDC* dc, bool paletteSelected) override;
    bool GetSketchMode() const override { return m_Data.IsSketchMode(); }
    void SetSketchMode(bool on) override { m_Data.SetSketchMode(on); }
    int GetContextMenuIndex() const override { return OBJMENU_FIG3D; }
    // Style words 0..1 from the first two words; fewer words change nothing.
    void SetStyleWords(const std::vector<std::uint32_t>& words) override;
};
