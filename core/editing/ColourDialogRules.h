#pragma once
#include "core/base/Types.h"

#include <array>
#include <string>
#include <vector>

class CDC;
class CPaletteTable;

// ---- Customize Colors: the 12 user colours edited through red, green and blue sliders ----
constexpr int IDC_CUSTOM_RED = 1212;
constexpr int IDC_CUSTOM_GREEN = 1213;
constexpr int IDC_CUSTOM_BLUE = 1214;
constexpr int IDC_CUSTOM_COLOR_0 = 1215; // 1215..1226: user colour k = id - 1215

// The colour with one component replaced by a slider position (0..255): red for 1212, green
// for 1213, blue for 1214; another slider changes nothing.
COLORREF WithSliderComponent(COLORREF colour, int sliderId, int position);

// A slider movement on user colour k: the palette entry takes the new component (its flags
// kept); for user colours 10 and 11 the gradient follows. False (nothing changed) when the
// entry cannot be read.
bool ApplySliderToPalette(CPaletteTable& palette, int k, int sliderId, int position);

// A three-dimensional edge round r (device pixels): raised (light top-left, dark bottom-right)
// or sunken (the other way round), two pixels wide.
void DrawEdge3D(CDC& dc, const CRect& r, bool sunken);

// ---- the colour dialogs: Select Colors, Figure Colors, Textbox Colors ----
constexpr int IDC_COLOR_ITEMS = 1100;     // the item list (Select Colors: 1271)
constexpr int IDC_COLOR_GROUPS = 1101;    // Select Colors: the item groups
constexpr int IDC_COLOR_GEN_ITEMS = 1271;
constexpr int IDC_COLOR_NEW = 1110;
constexpr int IDC_COLOR_PRESENT = 1121;
constexpr int IDC_COLOR_ALL_FIGURES = 1152;
constexpr int IDC_COLOR_BAR_0 = 1205;     // 1205..1209: palette bars 0..4
constexpr int IDC_COLOR_FIGURE_NAME = 1258;
constexpr int IDC_COLOR_DEFAULT = 4;
constexpr int IDC_COLOR_APPLY = 3;

// The modes the five palette bars are drawn and picked in: user colours, colour scale, dark
// scale, grey ramp reversed (white at the left), gradient.
const std::array<int, 5>& ColourDialogBarModes();

// A click at pt (client pixels) on the five bars: true and the colour under the point when pt
// lies inside a bar's rectangle (black where no cell holds it); false outside every bar.
bool PickFromBars(const CPaletteTable& palette, const std::array<CRect, 5>& bars, CPoint pt,
                  COLORREF& colour);

// One colour item of a list: its text (shown with a leading blank) and colour index.
struct CColourItem {
    const char* text;
    int index;
};

// Select Colors: the item groups, and the items of group g (group 0 for one outside 0..3).
const std::array<const char*, 4>& SelectColorsGroups();
std::vector<CColourItem> SelectColorsItems(int group);
// The built-in colours COL0..COL16 of the defaults table.
std::array<COLORREF, 17> FactoryProgramColours();

// Figure Colors: the 11 item texts; the fixed defaults of a figure window and the built-in
// report figure colours (GEN20..GEN30).
const std::array<const char*, 11>& FigureColourItems();
std::array<COLORREF, 11> FigureWindowDefaultColours();
std::array<COLORREF, 11> ReportFigureDefaultColours();

// Textbox Colors: text black, background white.
std::array<COLORREF, 2> TextboxDefaultColours();
