#pragma once
#include "report/data/Draw_Objct.h"

// A manual page break: a band 5 units high across the report, always starting at x = -2000.
class CDrawPageBrk : public CDraw_Objct {
public:
    // The band of a break at height 0, so that a loaded break keeps its 5-unit height.
    CDrawPageBrk() : CDrawPageBrk(0) {}
    // A break at height y (report units): the band from y - 10 down to y - 15.
    explicit CDrawPageBrk(int y) : CDraw_Objct(CRect{0, y - 10, 8000, y - 15}) {}
    CDrawPageBrk(const CDrawPageBrk&) = default;

    std::string_view GetClassName() const override { return "CDrawPageBrk"; }
    std::unique_ptr<CDraw_Objct> Clone() const override;
    bool IsPageBreak() const override { return true; }
    // Keeps its height and centres the band on r; left -2000, right r.right.
    void SetPosition(const CRect& r, bool keepSize, bool moveEditor, bool scrolled) override;
    // Offsets the band; its left edge stays at -2000.
    void MoveBy(const CSize& d) override;
    // On the screen a black line 2 units wide along the band's centre from x = 0 to the right
    // edge; nothing on paper.
    void Draw(CDC* dc, bool paletteSelected) override;
    // A page break is never selected.
    void Select(bool) override {}
};
