#pragma once
#include <cstdint>
#include <string>

// The rules of the Edit Transition dialog over plain values. Parameter k of a transition:
// 0 energy, 1 width (FWHM), 2 population decay lower -> upper, 3 upper -> lower, 4 coherence
// decay; its working values are in its display unit.

// Digits of a field's range text: (4, 15, 18) normally; (4, 5, 6) for numbers just converted
// to another unit and for the derived energy and width of a transition that is not defined.
struct CFieldDigits {
    int minPrec = 4, relAcc = 15, maxPrec = 18;
};
CFieldDigits TransitionFieldDigits(int k, bool converted, bool defined);

// The values a field accepts in its display unit: energy 1e-100 to 1e100, width 0 to 1e100,
// decay times 0 to 1e300 (both limits allowed).
void TransitionValueLimits(int k, double& min, double& max);

// Whether field k takes part in an exchange: its bit is set in the changed word (bits 0..4);
// with the no-decay switch on the decay times neither show nor read; the energy and width of
// a transition that is not defined are shown but never read back (they follow from the
// defined ones).
bool TransitionFieldExchanged(int k, std::uint16_t changed, bool noDecay, bool defined,
                              bool saving);

// "Level %d --> %d" with levels counted from 1.
std::string DecayLevelLabel(int fromLevel, int toLevel);
// "[" + the unit's name + "]": an energy unit for k = 0, 1, a time unit for k >= 2.
std::string TransitionUnitLabel(int k, int unit);
// The total decay time T (µs) in s from 1000 µs up, in ps at 0.001 µs and below, else in µs:
// FormatNumber(T, 4, 5, 6) + " " + the unit.
std::string TotalDecayText(double microseconds);

// Converts the pair (a, b) of parameter k from unit `from` to unit `to`: energies directly,
// widths relative to the initial energy (energy0 in energyUnit), times directly.
void ConvertTransitionPair(int k, double& a, double& b, int from, int to, double energy0,
                           int energyUnit);

// The transition a step of the spin goes to (delta < 0 back, > 0 on) among count transitions;
// -1 when nothing happens (at either end, unless the atom has 2 levels, where the step saves
// and reloads transition 0).
int StepTransitionTarget(int t, int delta, int count, int levels);
