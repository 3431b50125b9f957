/*
 * Numeric helpers for packed bit fields, guarded conversions to int, axis scaling and pixel
 * mapping. The bit, two-bit and nibble accessors share GetField and SetField, and the pixel
 * mappings share MapRaw, differing in how they treat an empty value range and how they turn the
 * result into a pixel. Apart from GaussRandom, which draws from the shared generator, results
 * depend on the arguments alone.
 */
#include "core/numbers/BitFields.h"

#include "core/numbers/Random.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

std::uint32_t GetField(std::uint32_t word, int width, int n) {
    const std::uint32_t mask = (1u << width) - 1u;
    // The shift wraps at 32, which keeps it defined for any field number: nibble 9 gives 36 & 31 =
    // 4 and so reads nibble 1.
    const unsigned shift = static_cast<unsigned>(width * n) & 31u;
    return (word >> shift) & mask;
}

std::uint32_t SetField(std::uint32_t word, int width, int n, int value) {
    const std::uint32_t mask = (1u << width) - 1u;
    const unsigned shift = static_cast<unsigned>(width * n) & 31u;
    // Excess high bits of value are dropped so that they cannot spill into neighbouring fields: 5
    // in a two-bit field is stored as 1.
    const std::uint32_t v = static_cast<std::uint32_t>(value) & mask;
    return (word & ~(mask << shift)) | (v << shift);
}

} // namespace

int GetBit16(const WORD* w, int n) { return static_cast<int>(GetField(*w, 1, n)); }
void SetBit16(WORD* w, int n, int value) { *w = static_cast<WORD>(SetField(*w, 1, n, value)); }
int GetBit(const DWORD* w, int n) { return static_cast<int>(GetField(*w, 1, n)); }
void SetBit(DWORD* w, int n, int value) { *w = SetField(*w, 1, n, value); }
int Get2Bits16(const WORD* w, int n) { return static_cast<int>(GetField(*w, 2, n)); }
void Set2Bits16(WORD* w, int n, int value) { *w = static_cast<WORD>(SetField(*w, 2, n, value)); }
int Get2Bits(const DWORD* w, int n) { return static_cast<int>(GetField(*w, 2, n)); }
void Set2Bits(DWORD* w, int n, int value) { *w = SetField(*w, 2, n, value); }
int GetNibble(const DWORD* w, int n) { return static_cast<int>(GetField(*w, 4, n)); }
void SetNibble(DWORD* w, int n, int value) { *w = SetField(*w, 4, n, value); }

// Counts set bits from the lowest, starting at 1, and clears all but the nth. With bits 1, 2 and 4
// set, n = 2 leaves bit 2. The word becomes 0 when n is outside 1-16 or fewer than n bits are set.
void KeepNthBit(WORD* w, int n) {
    WORD kept = 0;
    if (n >= 1 && n <= 16) {
        int seen = 0;
        for (int bit = 0; bit < 16; ++bit) {
            if ((*w >> bit) & 1u) {
                if (++seen == n) {
                    kept = static_cast<WORD>(1u << bit);
                    break;
                }
            }
        }
    }
    *w = kept;
}

// Zero counts as positive; NaN gives -1.
int Sign(double x) { return x >= 0.0 ? 1 : -1; }

// Polar method: draws points in the square from -1 to 1 until one falls inside the unit circle,
// then scales one coordinate. Points with s near 0 are rejected too, since the logarithm and the
// division would break down there. The second deviate the method offers is not kept.
double GaussRandom() {
    CRandom& rng = CRandom::Shared();
    constexpr double kScale = 1.0 / 32767.0;
    double u, v, s;
    do {
        u = 2.0 * rng.Next() * kScale - 1.0;
        v = 2.0 * rng.Next() * kScale - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0 || s <= 1e-100);
    return u * std::sqrt(-2.0 * std::log(s) / s);
}

// Saturates at the int limits and maps NaN to 0, because casting an out-of-range double to int is
// undefined.
int TruncToInt(double x) {
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT_MAX;
    if (x <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(x);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToInt(double x) { return TruncToInt(std::round(x)); }

bool IsInteger(double x) {
    // Negated so that NaN fails as well. Whole numbers outside the 32-bit range also give false.
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return false;
    return static_cast<double>(static_cast<std::int32_t>(x)) == x;
}

bool IsNearlyInteger(double x) {
    const double f = std::fabs(x - std::trunc(x));
    if (std::isnan(f))
        return false;
    // The second test catches values just below an integer in magnitude: 2.9999999999999 has f
    // close to 1, not to 0.
    return f < 1e-12 || std::fabs(f - 1.0) < 1e-12;
}

// The shorter array is treated as if padded with zeros, so {1, 2} equals {1, 2, 0}. A NaN in
// either array makes them unequal.
bool ArraysEqual(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double>& shorter = a.size() <= b.size() ? a : b;
    const std::vector<double>& longer = a.size() <= b.size() ? b : a;
    for (std::size_t i = 0; i < shorter.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    for (std::size_t i = shorter.size(); i < longer.size(); ++i)
        if (!(longer[i] == 0.0))
            return false;
    return true;
}

void SwapDoubles(double* a, double* b) {
    const double t = *a;
    *a = *b;
    *b = t;
}

void SwapInts(int* a, int* b) {
    const int t = *a;
    *a = *b;
    *b = t;
}

void ZeroDoubles(std::vector<double>& a) {
    for (double& x : a)
        x = 0.0;
}

void ClampToRange(int* x, int a, int b) {
    // 64-bit differences: the ints may lie at opposite ends of their range.
    const std::int64_t da = static_cast<std::int64_t>(a) - *x;
    const std::int64_t db = static_cast<std::int64_t>(b) - *x;
    // Opposite signs mean that x lies between a and b, whichever is larger. Otherwise the nearer
    // bound wins: x = 12 with bounds 3 and 8 has differences -9 and -4 and becomes 8.
    if (da == 0 || db == 0 || (da < 0) != (db < 0))
        return;
    const std::int64_t ma = da < 0 ? -da : da;
    const std::int64_t mb = db < 0 ? -db : db;
    *x = ma <= mb ? a : b;
}

double AutoAxisRange(double* lo, double* hi, bool adjust, bool anchorZero, bool margin) {
    constexpr double kLog2 = 0.3010299956639812;
    constexpr double kLog5 = 0.6989700043360189;
    if (!((std::fabs(*lo) < 0.001 || std::fabs(*hi) < 0.001) && std::fabs(*lo - *hi) > 0.1))
        anchorZero = false;

    const int s = Sign(*hi - *lo);
    const double d = std::fabs(*lo - *hi);
    // The negated test also catches NaN. Both limits are overwritten here even when adjust is
    // false.
    if (!(d >= 1e-300)) {
        *lo = -1.0;
        *hi = 1.0;
        return 0.5;
    }
    const double L = std::log10(d);
    double n = std::trunc(L);
    if (L < 0.0)
        n -= 1.0;
    // The position of d within its decade picks a step of 1, 0.5 or 0.2 times 10^n: d = 9.4 gives
    // 1, d = 3 gives 0.5 and d = 1.5 gives 0.2.
    const double f = L - n;
    double e;
    if (f > kLog5)
        e = n;
    else if (f > kLog2)
        e = n - kLog2;
    else
        e = n - kLog5;
    const double step = std::pow(10.0, e);
    if (!adjust)
        return step;

    // Truncation moves a limit towards zero, which may cut into the range, so a step is then added
    // outwards; s makes this work for reversed axes too. With step 1, limits 0.3 and 9.7 become 0
    // and 10.
    double old = *lo;
    *lo = std::trunc(*lo / step) * step;
    if (s * old < 0.0)
        *lo -= s * step;
    if (margin && std::fabs(old - *lo) < 0.05 * step)
        *lo -= s * step;

    old = *hi;
    *hi = std::trunc(*hi / step) * step;
    if (s * old > 0.0)
        *hi += s * step;
    if (margin && std::fabs(old - *hi) < 0.05 * step)
        *hi += s * step;

    if (anchorZero) {
        // Shifts both limits by the one nearer zero, which becomes exactly 0 while the length is
        // kept: -1 and 10 become 0 and 11.
        const double m = std::fabs(*lo) <= std::fabs(*hi) ? *lo : *hi;
        *lo -= m;
        *hi -= m;
    }
    return step;
}

namespace {

// Gives the kth tick to label, with k from 1: the upper end first, then every second tick, then
// the gaps, and the lower end last. For 0 to 5 the order is 5, 2, 4, 1, 3, 0.
int TickOrder(int k, std::int64_t L, std::int64_t H) {
    // The recursion only ever descends into a sub-range that touches 0, at most twice.
    const std::int64_t n = H - L;
    if (k <= 0 || k > n)
        return static_cast<int>(L);
    if (k == 1)
        return static_cast<int>(H);
    if (L * H < 0) {
        if (k == 2)
            return 0;
        // When the range straddles 0, zero comes second. The sub-ranges are entered at their own k
        // = 2, since their first tick, H or 0, has already been given: -2 to 3 yields 3, 0, 2, 1,
        // -1, -2.
        if (k <= H + 1)
            return TickOrder(k - 1, 0, H);
        return TickOrder(static_cast<int>(k - H), L, 0);
    }
    const std::int64_t m = (n + 1) / 2;
    if (k <= m)
        return static_cast<int>(L + 2 * k - 2);
    return static_cast<int>(L + 2 * (k - m) - 1);
}

} // namespace

int TickLabelOrder(int k, const int* lo, const int* hi) { return TickOrder(k, *lo, *hi); }

namespace {

double MapRaw(double v, double a, double b, int p0, int p1) {
    return (v - a) / (b - a) * (static_cast<double>(p1) - p0) + p0;
}

int MidPoint(int p0, int p1) {
    return static_cast<int>((static_cast<std::int64_t>(p0) + p1) / 2);
}

} // namespace

int MapToPixel(double v, double a, double b, int p0, int p1) {
    if (std::fabs(b - a) < 1e-300)
        return p0;
    return TruncToInt(MapRaw(v, a, b, p0, p1));
}

double MapToPixelF(double v, double a, double b, int p0, int p1) {
    if (std::fabs(b - a) < 1e-300)
        return p0;
    return MapRaw(v, a, b, p0, p1);
}

int MapToPixelRounded(double v, double a, double b, int p0, int p1) {
    if (std::fabs(b - a) < 1e-300)
        return MidPoint(p0, p1);
    const int r = RoundToInt(MapRaw(v, a, b, p0, p1));
    // Limits the pixel to the signed 16-bit range.
    return r < -32768 ? -32768 : (r > 32767 ? 32767 : r);
}

int MapToPixelSnapped(double v, double a, double b, int p0, int p1) {
    // Values within a millionth of the range from an end take that end's pixel exactly, as
    // truncation after a rounding error could land one pixel off.
    if (std::fabs((v - b) / (b - a)) < 1e-6)
        return p1;
    if (std::fabs((v - a) / (b - a)) < 1e-6)
        return p0;
    return TruncToInt(MapRaw(v, a, b, p0, p1));
}

double MapToPixelCentered(double v, double a, double b, int p0, int p1) {
    if (std::fabs(b - a) < 1e-300)
        return MidPoint(p0, p1);
    return MapRaw(v, a, b, p0, p1) + 0.5;
}

// For each j the diagonal pair (j, j) comes first, at j(j+1)/2, followed by (0, j) to (j-1, j);
// index 5 is thus (1, 2). Any other index leaves i and j untouched.
void LevelPairOfIndex(int index, int* i, int* j) {
    static const int kPairs[10][2] = {{0, 0}, {1, 1}, {0, 1}, {2, 2}, {0, 2},
                                      {1, 2}, {3, 3}, {0, 3}, {1, 3}, {2, 3}};
    if (index < 0 || index > 9)
        return;
    *i = kPairs[index][0];
    *j = kPairs[index][1];
}
