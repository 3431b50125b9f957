#pragma once
#include <cstdint>
#include <vector>

// Accessors for small fields packed into 16- and 32-bit option words, and the small numeric
// routines shared by the simulation and the figures.
//
// Fields are numbered from the least significant bit: a field of width w with index n occupies
// bits w*n .. w*n + w - 1. The shift count is taken modulo 32, so callers keep n within the
// word. Setters mask the value to the field's width and change nothing else.

using WORD = std::uint16_t;
using DWORD = std::uint32_t;

int GetBit16(const WORD* w, int n);
void SetBit16(WORD* w, int n, int value);
int GetBit(const DWORD* w, int n);
void SetBit(DWORD* w, int n, int value);
int Get2Bits16(const WORD* w, int n);
void Set2Bits16(WORD* w, int n, int value);
int Get2Bits(const DWORD* w, int n);
void Set2Bits(DWORD* w, int n, int value);
int GetNibble(const DWORD* w, int n);
void SetNibble(DWORD* w, int n, int value);

// Keeps only the n-th set bit of *w (n = 1..16, counted from bit 0 upwards); *w becomes 0 when
// it has fewer than n set bits or n is outside 1..16.
void KeepNthBit(WORD* w, int n);

// +1 for x >= 0 (also -0.0), -1 otherwise (also NaN).
int Sign(double x);

// Standard normal number by the polar (Marsaglia) method on the shared 15-bit generator.
double GaussRandom();

// Truncation towards zero / rounding half away from zero to int, saturating at the int range
// instead of overflowing; NaN gives 0.
int TruncToInt(double x);
int RoundToInt(double x);

// x survives a round trip through a 32-bit integer exactly (out of range and NaN: false).
bool IsInteger(double x);
// The fractional part of x lies within 1e-12 of 0 or of +-1 (NaN and infinity: false).
bool IsNearlyInteger(double x);

// Equal over the common length (exact comparison, NaN never equal) and only zeros beyond it.
bool ArraysEqual(const std::vector<double>& a, const std::vector<double>& b);

void SwapDoubles(double* a, double* b);
void SwapInts(int* a, int* b);
void ZeroDoubles(std::vector<double>& a);

// Moves *x to the nearer of a and b (a on a tie) when it lies outside the interval between
// them; a and b may come in either order.
void ClampToRange(int* x, int a, int b);

// Chooses a tick step of 1, 2 or 5 x 10^k for the range *lo..*hi (either direction) and, with
// adjust, widens the range to multiples of the step (margin: at least 5 % of a step beyond the
// old limits); anchorZero shifts the range so that its limit nearer to 0 becomes 0 (only when a
// limit is already below 0.001 in magnitude and the range is wider than 0.1). A range of no
// width becomes -1..1 with step 0.5.
double AutoAxisRange(double* lo, double* hi, bool adjust, bool anchorZero, bool margin);

// The tick index to label k-th (k = 0, 1, 2, ...) on an axis with integer tick indices
// *lo..*hi: the ends first, then 0 when the range crosses it, then every second tick, then
// the ticks between. Each index occurs once for k = 0..hi-lo.
int TickLabelOrder(int k, const int* lo, const int* hi);

// Map v from a..b to the device interval p0..p1: r = (v - a)/(b - a) * (p1 - p0) + p0.
int MapToPixel(double v, double a, double b, int p0, int p1);          // r truncated
double MapToPixelF(double v, double a, double b, int p0, int p1);      // r
int MapToPixelRounded(double v, double a, double b, int p0, int p1);   // rounded, 16-bit range
int MapToPixelSnapped(double v, double a, double b, int p0, int p1);   // ends snap to p0/p1
double MapToPixelCentered(double v, double a, double b, int p0, int p1); // r + 0.5

// Levels (0-based) of the packed density-matrix element index 0..9: 0 (0,0), 1 (1,1),
// 2 (0,1), 3 (2,2), 4 (0,2), 5 (1,2), 6 (3,3), 7 (0,3), 8 (1,3), 9 (2,3). Any other index
// leaves *i and *j unchanged.
void LevelPairOfIndex(int index, int* i, int* j);
