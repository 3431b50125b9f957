/*
 * Fills combo boxes from fixed name tables or from texts built per index, through the CComboTarget
 * interface. The order of the tables is the numbering the rest of the program uses, so entries
 * must not be reordered. The two name functions read the same tables as the fillers, which keeps
 * list items and displayed units equal.
 */
#include "core/document/ComboFillers.h"

#include "core/physics/Propagator.h"
#include "core/physics/TransitionLevels.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kAxisTypes[6] = {"Time",            "S-Axis",          "R-Axis",
                                       "Time and S-Axis", "Time and R-Axis", "S-Axis and R-Axis"};
constexpr const char* kEnergyUnits[7] = {"nm", "\xB5m", "GHz", "MHz", "kHz", "1/cm", "eV"};
constexpr const char* kTimeUnits[11] = {"fs", "ps",  "ns",  "\xB5s", "ms", "s",
                                        "Hz", "kHz", "MHz", "GHz",   "THz"};

void SetHeights(CComboTarget& combo, int minHeight) {
    // The cast truncates: a measured height of 15 gives 16 (16.5 cut off), and a minHeight of 20
    // would then win.
    const int text = static_cast<int>(combo.MeasureTextHeight("O") * 1.1);
    int h = std::max(text, minHeight);
    if (h < 10)
        h = 10;
    combo.SetItemHeight(-1, h);
    combo.SetItemHeight(0, h);
}

} // namespace

const char* EnergyUnitName(int unit) { return unit >= 0 && unit < 7 ? kEnergyUnits[unit] : ""; }

const char* TimeUnitName(int unit) { return unit >= 0 && unit < 11 ? kTimeUnits[unit] : ""; }

void FillAxisTypeCombo(CComboTarget& combo, int minHeight) {
    combo.ResetContent();
    for (const char* s : kAxisTypes)
        combo.AddString(s);
    SetHeights(combo, minHeight);
}

void FillFrameCombo(CComboTarget& combo, int minHeight) {
    combo.ResetContent();
    for (int mode = 0; mode < 14; ++mode) {
        std::string text;
        DescribeFrame(mode, text);
        combo.AddString(text);
    }
    SetHeights(combo, minHeight);
}

void FillEnergyUnitCombo(CComboTarget& combo, int minHeight) {
    combo.ResetContent();
    for (const char* s : kEnergyUnits)
        combo.AddString(s);
    SetHeights(combo, minHeight);
}

void FillTimeUnitCombo(CComboTarget& combo, int count, int minHeight) {
    combo.ResetContent();
    // Capped at the 11 entries of kTimeUnits; a count of zero or less leaves the list empty.
    for (int i = 0; i < std::min(count, 11); ++i)
        combo.AddString(kTimeUnits[i]);
    SetHeights(combo, minHeight);
}

void FillTransitionCombo(CComboTarget& combo, int count, int minHeight) {
    combo.ResetContent();
    for (int t = 0; t < std::min(count, 6); ++t) {
        char text[32];
        // Levels count from 0 inside and from 1 on screen, hence the + 1 on both.
        std::snprintf(text, sizeof text, "%d - %d", TransLowerLevel(t) + 1, TransUpperLevel(t) + 1);
        combo.AddString(text);
    }
    SetHeights(combo, minHeight);
}
