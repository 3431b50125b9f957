#pragma once

// Conversions between the display units of energies and times and the internal units: every
// energy, width, detuning and Rabi frequency is held in MHz, every time in µs. A time may be
// given as a frequency f, standing for half its period, 1/(2f). Conversions keep the sign,
// limit the magnitude to 1e300 and set magnitudes of 1e-300 and less to 0.

constexpr int ENERGY_UNIT_NM = 0;
constexpr int ENERGY_UNIT_UM = 1;
constexpr int ENERGY_UNIT_GHZ = 2;
constexpr int ENERGY_UNIT_MHZ = 3;
constexpr int ENERGY_UNIT_KHZ = 4;
constexpr int ENERGY_UNIT_INV_CM = 5;
constexpr int ENERGY_UNIT_EV = 6;

constexpr int TIME_UNIT_FS = 0;
constexpr int TIME_UNIT_PS = 1;
constexpr int TIME_UNIT_NS = 2;
constexpr int TIME_UNIT_US = 3;
constexpr int TIME_UNIT_MS = 4;
constexpr int TIME_UNIT_S = 5;
constexpr int TIME_UNIT_HZ = 6;
constexpr int TIME_UNIT_KHZ = 7;
constexpr int TIME_UNIT_MHZ = 8;
constexpr int TIME_UNIT_GHZ = 9;
constexpr int TIME_UNIT_THZ = 10;

// Converts *v in place between energy units (a unit number outside the table acts as MHz).
// Equal units change nothing, not even by the limits.
void ConvertEnergyUnit(double* v, int from, int to);
// The same for time units (a unit number outside the table acts as µs).
void ConvertTimeUnit(double* v, int from, int to);

// Converts a width *x (a small difference of energies) from unit A to unit B at the reference
// energy ref (MHz), keeping the relative width: x / (ref in A) * (ref in B). Also right across
// wavelength units, where a width has no fixed factor. A reference of 0, beyond 1e300 or NaN
// makes the width 0.
void UnitRatio(double* x, int unitA, int unitB, double ref);

// *a := *a / *b and *a := *a * *b, with the magnitude limited to 1e300 and magnitudes below
// 1e-300 set to 0; an undefined result (0/0, 0*inf) gives 0.
void SafeDivide(double* a, const double* b);
void SafeMultiply(double* a, const double* b);
