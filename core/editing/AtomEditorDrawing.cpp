#include "core/editing/AtomEditorDrawing.h"

#include "core/records/AtomData.h"
#include "core/editing/AtomEditorRules.h"
#include "core/numbers/BitFields.h"
#include "core/drawing/DC.h"
#include "core/drawing/DeviceColour.h"
#include "core/numbers/Random.h"
#include "core/physics/TransitionLevels.h"

#include <algorithm>
#include <cstdio>

namespace {

COLORREF Dev(COLORREF c) { return OutputColor(c); }

// A one-pixel border inside r drawn with a solid brush.
void FrameRect(CDC& dc, const CRect& r, COLORREF c) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    dc.FillSolidRect({r.left, r.top, r.right, r.top + 1}, c);
    dc.FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, c);
    dc.FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, c);
    dc.FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, c);
}

// The dotted focus rectangle one pixel inside r.
void FocusRect(CDC& dc, const CRect& r) {
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return;
    const CPen old = dc.SelectObject(CPen(PS_DOT, 0, RGB(0, 0, 0)));
    const CBrush oldBrush = dc.SelectObject(CBrush::Hollow());
    dc.Rectangle(r);
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
}

void Outline(CDC& dc, const CRect& r) {
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
}

// d pixels of a dot centred on (x, y).
void Dot(CDC& dc, int x, int y, int d, COLORREF c) {
    for (int j = 0; j < d; ++j)
        dc.SetPixel(x, y - d / 2 + j, c);
}

// Puts the shared generator back when the drawing ends.
class CRandomStateGuard {
public:
    CRandomStateGuard() : m_state(CRandom::Shared().State()) { CRandom::Shared().Seed(1); }
    ~CRandomStateGuard() { CRandom::Shared().Seed(m_state); }

private:
    std::uint32_t m_state;
};

} // namespace

CSchematicGeometry SchematicGeometry(int width, int height, int levels) {
    CSchematicGeometry g;
    g.u = width / 10;
    g.xA = static_cast<int>(5.5 * g.u);
    g.xB = static_cast<int>(7.0 * g.u);
    g.xC = 9 * g.u;
    g.y1 = static_cast<int>(0.06 * height);
    g.y2 = static_cast<int>(0.94 * height);
    g.y3 = static_cast<int>(0.1 * height);
    g.y4 = static_cast<int>(0.9 * height);
    g.left = g.u;
    if (levels == 2) {
        g.left = 2 * g.u;
        g.xA = 8 * g.u;
    }
    return g;
}

void DrawAtomSchematic(CDC& dc, const CAtomData& atom, const CSchematicView& view,
                       const CAtomColours& colours) {
    CRandomStateGuard seeded;
    const int n = atom.GetLevelCount();
    const CSchematicGeometry g = SchematicGeometry(view.width, view.height, n);
    dc.FillSolidRect({0, 0, view.width, view.height}, Dev(colours.background));
    if (!view.validSet || n < 2 || n > 4)
        return;

    const int count = atom.GetTransitionCount();
    const int t = view.selected >= 0 && view.selected < count ? view.selected : 0;
    const int l = TransLowerLevel(t), h = TransUpperLevel(t);
    double E[4] = {0, 0, 0, 0};
    if (atom.ComputeLevelEnergies(false, view.showFinal, E) != 1)
        return;
    const double eMin = *std::min_element(E, E + n);
    const double eMax = *std::max_element(E, E + n);
    const double eLo = std::min(E[l], E[h]);
    const double eHi = std::max(E[l], E[h]);
    const int d = 1 << std::clamp(view.lineThickness, 0, 3);
    COLORREF levelColour[4];
    for (int k = 0; k < 4; ++k)
        levelColour[k] = Dev(colours.levels[k]);

    // Left: every level in its own band of columns, on the scale of the whole atom.
    const int m = std::min((g.y2 - g.y1) / 8, 25);
    const int band = (g.xA - g.left - 4) / n;
    dc.IntersectClipRect({g.left, g.y1, g.xA, g.y2});
    double e[4];
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i <= g.xA - g.left; ++i) {
            const int x = CenterOut(i, g.left, g.xA);
            atom.ComputeLevelEnergies(true, view.showFinal, e);
            if (band <= 0 || x < g.left)
                continue;
            const int k = (x - g.left) / band;
            if (k >= n)
                continue;
            const int y = MapToPixelRounded(e[k], eMin, eMax, g.y2 - 10, g.y1 + m);
            if (y > 0)
                Dot(dc, x, y, d, levelColour[k]);
        }
    }
    dc.SelectClipRgn(nullptr);
    if (n == 2)
        return;

    // Right: the selected transition's levels enlarged; the other levels are drawn first so
    // that the two of the transition stay on top.
    const int m2 = std::min((g.y4 - g.y3) / 8, 25);
    int order[4];
    int count2 = 0;
    for (int k = 0; k < n; ++k)
        if (k != l && k != h)
            order[count2++] = k;
    order[count2++] = l;
    order[count2++] = h;
    dc.IntersectClipRect({g.xB, g.y3, g.xC, g.y4});
    for (int pass = 0; pass < 5; ++pass) {
        for (int i = 0; i <= g.xC - g.xB; ++i) {
            const int x = CenterOut(i, g.xB, g.xC);
            atom.ComputeLevelEnergies(true, view.showFinal, e);
            for (int j = 0; j < count2; ++j) {
                const int k = order[j];
                const int y = MapToPixelRounded(e[k], eLo, eHi, g.y4 - m2, g.y3 + m2);
                if (y > 0)
                    Dot(dc, x, y, d, levelColour[k]);
            }
        }
    }
    dc.SelectClipRgn(nullptr);

    // Zoom lines from each level of the transition on the whole scale to the enlarged one.
    const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, std::max(1, d / 2), Dev(colours.lines)));
    for (const double level : {E[l], E[h]}) {
        dc.MoveTo(g.xA + 2, MapToPixelRounded(level, eMin, eMax, g.y2 - 10, g.y1 + m));
        dc.LineTo(g.xB - 2, MapToPixelRounded(level, eLo, eHi, g.y4 - m2, g.y3 + m2));
    }
    // The frame in the background colour lightened by 70 % towards white.
    auto lighten = [](unsigned c) {
        return std::min(255u, static_cast<unsigned>(c + 0.7 * (255 - c)));
    };
    const COLORREF b = colours.background;
    const COLORREF frame = RGB(lighten(GetRValue(b)), lighten(GetGValue(b)), lighten(GetBValue(b)));
    dc.SelectObject(CPen(PS_SOLID, 0, Dev(frame)));
    Outline(dc, {g.xA, g.y3 - 2, g.xC + 2, g.y4 + 2});
    dc.SelectObject(oldPen);
}

void DrawTransListRow(CDC& dc, const CRect& r, int t, const std::string& text, char marker,
                      bool picture, bool selected, bool focused, const LOGFONT& font,
                      const CAtomColours& colours) {
    const int h = r.bottom - r.top;
    const CRect b1{r.left + 2, r.top + 1, r.left + h, r.bottom - 1};
    const CRect b2{b1.left + h, b1.top, b1.right + h, b1.bottom};
    const CRect tr{b2.right + 2, r.top + 1, r.right - 1, r.bottom - 1};
    const CRect f{tr.left - 1, r.top, r.right, r.bottom};
    if (picture && t >= 0) {
        const CFont oldFont = dc.SelectObject(CFont(font));
        const CSize s = dc.GetTextExtent("S");
        const COLORREF back = selected ? Dev(colours.highlight) : Dev(RGB(255, 255, 255));
        const COLORREF fore = selected ? Dev(RGB(255, 255, 255)) : Dev(RGB(0, 0, 0));
        const COLORREF oldText = dc.SetTextColor(fore);
        const COLORREF oldBk = dc.SetBkColor(back);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const unsigned oldAlign = dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
        dc.FillSolidRect(f, Dev(RGB(255, 255, 255)));
        dc.FillSolidRect(tr, back);
        dc.ExtTextOut(tr.left, (r.top + r.bottom + s.cy) / 2, ETO_CLIPPED, &tr, text);

        if (marker != 0) {
            dc.FillSolidRect(b1, Dev(colours.highlight));
            dc.SetTextColor(Dev(RGB(255, 255, 255)));
            dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
            dc.ExtTextOut((b1.left + b1.right) / 2, (b1.top + b1.bottom + s.cy) / 2, 0, nullptr,
                          std::string(1, marker));
        } else {
            dc.FillSolidRect({b1.left + 1, b1.top + 1, b1.right - 1, b1.bottom - 1},
                             Dev(RGB(255, 255, 255)));
        }
        FrameRect(dc, b1, Dev(RGB(0, 0, 0)));

        const int mid = (b2.left + b2.right) / 2;
        dc.FillSolidRect({b2.left, b2.top, mid, b2.bottom},
                         Dev(colours.levels[std::clamp(TransLowerLevel(t), 0, 3)]));
        dc.FillSolidRect({mid, b2.top, b2.right, b2.bottom},
                         Dev(colours.levels[std::clamp(TransUpperLevel(t), 0, 3)]));
        FrameRect(dc, {mid, b2.top, b2.right, b2.bottom}, Dev(RGB(0, 0, 0)));
        FrameRect(dc, b2, Dev(RGB(0, 0, 0)));

        dc.SetTextAlign(oldAlign);
        dc.SetBkMode(oldMode);
        dc.SetBkColor(oldBk);
        dc.SetTextColor(oldText);
        dc.SelectObject(oldFont);
    }
    if (focused)
        FocusRect(dc, f);
}

void DrawLevelsComboItem(CDC& dc, const CRect& r, int item, bool picture, bool inList,
                         bool selected, bool focused, int itemWidth, const LOGFONT& font,
                         const CAtomColours& colours) {
    if (!picture || item < 0 || item > 2)
        return;
    if (focused)
        FocusRect(dc, r);
    CRect part = r;
    if (inList) {
        part.right = r.left + itemWidth;
        const CRect tr{r.left + itemWidth + 1, r.top + 1, r.right - 1, r.bottom - 1};
        const CFont oldFont = dc.SelectObject(CFont(font));
        const COLORREF back = selected ? Dev(colours.highlight) : Dev(RGB(255, 255, 255));
        const COLORREF fore = selected ? Dev(RGB(255, 255, 255)) : Dev(RGB(0, 0, 0));
        // The text part is filled with its background, so that white text on a selected item
        // stands on the highlight colour.
        dc.FillSolidRect(tr, back);
        const COLORREF oldText = dc.SetTextColor(fore);
        const COLORREF oldBk = dc.SetBkColor(back);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const unsigned oldAlign = dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
        char text[32];
        std::snprintf(text, sizeof text, "%d levels", item + 2);
        const int o = dc.GetTextExtent("O").cy;
        dc.ExtTextOut((tr.left + tr.right) / 2, (tr.top + tr.bottom) / 2 + o / 2, ETO_CLIPPED,
                      &tr, text);
        dc.SetTextAlign(oldAlign);
        dc.SetBkMode(oldMode);
        dc.SetBkColor(oldBk);
        dc.SetTextColor(oldText);
        dc.SelectObject(oldFont);
    }
    const CRect p{part.left + 1, part.top + 1, part.right - 2, part.bottom - 2};
    const int n = item + 2;
    const double w = p.right - p.left;
    const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 0, Dev(RGB(0, 0, 0))));
    for (int k = 0; k < n; ++k) {
        const CRect cell{p.left + static_cast<int>(k * w / n), p.top,
                         p.left + static_cast<int>((k + 1) * w / n), p.bottom};
        dc.FillSolidRect(cell, Dev(colours.levels[k]));
        Outline(dc, cell);
    }
    dc.SelectObject(oldPen);
}
