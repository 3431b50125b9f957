/*
 * Holds the colour arithmetic, palette edits, edge drawing and fixed tables behind the colour
 * dialogs. A slider movement goes through ApplySliderToPalette, which reads an entry, replaces one
 * component with WithSliderComponent and writes the entry back. A click goes through PickFromBars,
 * which finds the bar and lets the palette bar code determine the colour. The item lists and
 * default colours are matched by position or number, so a change to one table has to be carried
 * into its counterparts.
 */
#include "core/editing/ColourDialogRules.h"

#include "core/drawing/DC.h"
#include "core/editing/PaletteBar.h"
#include "core/drawing/PaletteTable.h"
#include "core/settings/Preferences.h"

COLORREF WithSliderComponent(COLORREF colour, int sliderId, int position) {
    // Only the low byte counts: a position of 300 wraps to 44 instead of stopping at 255.
    const unsigned v = static_cast<unsigned>(position) & 0xFFu;
    unsigned r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    switch (sliderId) {
    case IDC_CUSTOM_RED:
        r = v;
        break;
    case IDC_CUSTOM_GREEN:
        g = v;
        break;
    case IDC_CUSTOM_BLUE:
        b = v;
        break;
    // An unknown slider leaves all three components as they were.
    default:
        break;
    }
    return RGB(r, g, b);
}

bool ApplySliderToPalette(CPaletteTable& palette, int k, int sliderId, int position) {
    CPaletteTable::Entry e;
    // The range test comes first, so entries beyond the user colours are neither read nor changed.
    // GetEntry also fills e, which keeps whatever else the entry holds for the write below.
    if (k < 0 || k >= CPaletteTable::kUserColours || !palette.GetEntry(k, e))
        return false;
    const COLORREF c = WithSliderComponent(RGB(e.red, e.green, e.blue), sliderId, position);
    e.red = static_cast<std::uint8_t>(GetRValue(c));
    e.green = static_cast<std::uint8_t>(GetGValue(c));
    e.blue = static_cast<std::uint8_t>(GetBValue(c));
    palette.SetEntry(k, e);
    // Changing entry 10 or 11 also calls for a new gradient, and the update has to follow SetEntry
    // to work from the new colour.
    if (k == 10 || k == 11)
        palette.UpdateGradient();
    return true;
}

void DrawEdge3D(CDC& dc, const CRect& r, bool sunken) {
    // Outer and inner lines of the edge: (top-left colour, bottom-right colour).
    const COLORREF light = RGB(255, 255, 255), face = RGB(227, 227, 227);
    const COLORREF shadow = RGB(160, 160, 160), dark = RGB(64, 64, 64);
    const COLORREF outerTL = sunken ? shadow : face, outerBR = sunken ? light : dark;
    const COLORREF innerTL = sunken ? dark : light, innerBR = sunken ? face : shadow;
    auto frame = [&dc](const CRect& f, COLORREF tl, COLORREF br) {
        // A rectangle one or two pixels wide leaves no room for the inner frame, which is then
        // skipped.
        if (f.right - f.left < 1 || f.bottom - f.top < 1)
            return;
        dc.FillSolidRect(CRect{f.left, f.top, f.right, f.top + 1}, tl);
        dc.FillSolidRect(CRect{f.left, f.top, f.left + 1, f.bottom}, tl);
        // These two lines are drawn last, so the bottom-right colour takes the top-right and
        // bottom-left corner pixels.
        dc.FillSolidRect(CRect{f.left, f.bottom - 1, f.right, f.bottom}, br);
        dc.FillSolidRect(CRect{f.right - 1, f.top, f.right, f.bottom}, br);
    };
    frame(r, outerTL, outerBR);
    // Inset by one pixel on each side, so the inner frame does not cover the outer one.
    frame(CRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, innerTL, innerBR);
}

const std::array<int, 5>& ColourDialogBarModes() {
    // The order is that of the bars passed to PickFromBars, which uses the same index for both
    // arrays.
    static const std::array<int, 5> modes = {PALETTE_BAR_USER, PALETTE_BAR_SCALE,
                                             PALETTE_BAR_DARK,
                                             PALETTE_BAR_GREY | PALETTE_BAR_REVERSED,
                                             PALETTE_BAR_GRADIENT};
    return modes;
}

bool PickFromBars(const CPaletteTable& palette, const std::array<CRect, 5>& bars, CPoint pt,
                  COLORREF& colour) {
    for (size_t i = 0; i < bars.size(); ++i) {
        const CRect& r = bars[i];
        // Right and bottom edges are exclusive, so a pixel on the border of two adjoining bars
        // belongs to one of them only.
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) {
            int index = -1;
            // The index is not passed on. The return value says that a bar was hit, whatever
            // HitPaletteBar reports.
            HitPaletteBar(palette, r, pt, ColourDialogBarModes()[i], index, colour);
            return true;
        }
    }
    return false;
}

const std::array<const char*, 4>& SelectColorsGroups() {
    static const std::array<const char*, 4> groups = {" General", " Atom Editor", " Field Editor",
                                                      " View of Parameters"};
    return groups;
}

std::vector<CColourItem> SelectColorsItems(int group) {
    // The numbers run on through the groups from 0 to 16, matching the 17 entries of
    // FactoryProgramColours. Any group other than 1 to 3 gets the general items.
    switch (group) {
    case 1:
        return {{"Level 1", 3}, {"Level 2", 4},     {"Level 3", 5},
                {"Level 4", 6}, {"Background", 7}, {"Lines", 8}};
    case 2:
        return {{"Main curves", 9}, {"Zoom curves", 10}, {"Background", 11},
                {"Lines", 12},      {"Axes", 13},        {"Marker", 14}};
    case 3:
        return {{"Text", 15}, {"Background", 16}};
    default:
        return {{"Background", 0}, {"Text", 1}, {"Highlight", 2}};
    }
}

std::array<COLORREF, 17> FactoryProgramColours() {
    // The buffer starts at zero, so an entry that received no value would come out black.
    int out[17] = {};
    GetFactoryDefaults("Colors", "COL0", 17, out);
    std::array<COLORREF, 17> colours{};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = static_cast<COLORREF>(out[i]);
    return colours;
}

const std::array<const char*, 11>& FigureColourItems() {
    static const std::array<const char*, 11> items = {
        "Amplitude", "Phase",      "Real Part", "Imaginary Part", "Background", "Background (inner)",
        "Axes",      "Gridlines",  "Labels",    "Numbers",        "Cursor"};
    return items;
}

std::array<COLORREF, 11> FigureWindowDefaultColours() {
    // A COLORREF holds red in its low byte, so 0x0000FF is red and 0xFFFF00 is cyan. There are
    // eleven values, as many as FigureColourItems has names.
    return {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0x000000,
            0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};
}

std::array<COLORREF, 11> ReportFigureDefaultColours() {
    int out[11] = {};
    GetFactoryDefaults("General", "GEN20", 11, out);
    std::array<COLORREF, 11> colours{};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = static_cast<COLORREF>(out[i]);
    return colours;
}

// Black comes first, then white.
std::array<COLORREF, 2> TextboxDefaultColours() { return {0x000000, 0xFFFFFF}; }
