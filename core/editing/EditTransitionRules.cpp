/*
 * Decides how the parameters of a transition are shown, limited, exchanged between field and
 * value, and converted between units. The parameter index k selects the rule: 0 and 1 use energy
 * units, higher ones time units. The functions work on their arguments alone, so the caller has to
 * pass units that match its values.
 */
#include "core/editing/EditTransitionRules.h"

#include "core/document/ComboFillers.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Units.h"

#include <algorithm>
#include <cstdio>

CFieldDigits TransitionFieldDigits(int k, bool converted, bool defined) {
    if (converted || (k < 2 && !defined))
        return {4, 5, 6};
    return {4, 15, 18};
}

void TransitionValueLimits(int k, double& min, double& max) {
    if (k == 0) {
        min = 1e-100;
        max = 1e100;
    } else if (k == 1) {
        min = 0.0;
        max = 1e100;
    } else {
        min = 0.0;
        max = 1e300;
    }
}

bool TransitionFieldExchanged(int k, std::uint16_t changed, bool noDecay, bool defined,
                              bool saving) {
    // The range test on k comes first because it also keeps the shift below within bounds.
    if (k < 0 || k > 4 || !(changed & (1u << k)))
        return false;
    if (noDecay && k >= 2)
        return false;
    if (saving && k < 2 && !defined)
        return false;
    return true;
}

std::string DecayLevelLabel(int fromLevel, int toLevel) {
    char text[48];
    std::snprintf(text, sizeof text, "Level %d --> %d", fromLevel, toLevel);
    return text;
}

std::string TransitionUnitLabel(int k, int unit) {
    return std::string("[") + (k < 2 ? EnergyUnitName(unit) : TimeUnitName(unit)) + "]";
}

std::string TotalDecayText(double t) {
    int unit = TIME_UNIT_US;
    // 2500 µs is shown as 0.0025 s and 0.0005 µs as 500 ps; zero takes the ps branch.
    if (t >= 1000.0) {
        t *= 1e-6;
        unit = TIME_UNIT_S;
    } else if (t <= 0.001) {
        t *= 1e6;
        unit = TIME_UNIT_PS;
    }
    return FormatNumber(t, 4, 5, 6, FMT_GENERAL) + " " + TimeUnitName(unit);
}

void ConvertTransitionPair(int k, double& a, double& b, int from, int to, double energy0,
                           int energyUnit) {
    if (k == 0) {
        ConvertEnergyUnit(&a, from, to);
        ConvertEnergyUnit(&b, from, to);
    } else if (k == 1) {
        // A width is converted relative to an energy, so UnitRatio gets that energy in MHz. The
        // conversion works on a copy; energy0 and energyUnit must belong together at the time of
        // the call.
        double ref = energy0;
        ConvertEnergyUnit(&ref, energyUnit, ENERGY_UNIT_MHZ);
        UnitRatio(&a, from, to, ref);
        UnitRatio(&b, from, to, ref);
    } else {
        ConvertTimeUnit(&a, from, to);
        ConvertTimeUnit(&b, from, to);
    }
}

int StepTransitionTarget(int t, int delta, int count, int levels) {
    if (delta == 0 || count <= 0)
        return -1;
    // An atom of 2 levels passes this test even at an end: with t = 0, count = 1 and delta = 1 the
    // result is 0, the same transition again, not -1.
    if (((t <= 0 && delta < 0) || (t >= count - 1 && delta > 0)) && levels != 2)
        return -1;
    return delta < 0 ? std::max(t - 1, 0) : std::min(t + 1, count - 1);
}
