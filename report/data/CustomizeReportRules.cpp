/*
 * Converts between the packed option and size words and the values of the Customize Report dialog.
 * Loading unpacks the bits and turns twips (1440 to the inch) into millimetres or inches; storing
 * goes the other way and changes only the option bits it owns. Both directions round to tens of
 * the fine unit, so sizes settle on steps of 0.1 mm or 0.01 inch.
 */
#include "report/data/CustomizeReportRules.h"

#include <cmath>
#include <cstdlib>

long long ReportMulDiv(long long a, long long b, long long c) {
    if (c == 0)
        return 0;
    const long long p = a * b;
    const long long q = p / c;
    const long long r = p % c;
    // Division cuts toward zero, so a remainder of at least half the divisor moves the result one
    // further out: 7 / 2 gives 3 and then 4, -7 / 2 gives -3 and then -4.
    if (2 * std::llabs(r) >= std::llabs(c))
        return q + ((p < 0) != (c < 0) ? -1 : 1);
    return q;
}

long long RoundToTens(long long v) {
    const long long r = v % 10;
    if (r >= 5)
        return v - r + 10;
    if (r <= -5)
        return v - r - 10;
    return v - r;
}

namespace {

// u: dialog units per inch (hundredths of a millimetre or thousandths of an inch); v: dialog
// units per shown unit.
void Units(bool metric, long long& u, double& v) {
    u = metric ? 2540 : 1000;
    v = metric ? 100.0 : 1000.0;
}

bool Bit(std::uint32_t w, int b) { return ((w >> b) & 1u) != 0; }

void SetBit(std::uint32_t& w, int b, bool on) {
    w = on ? (w | (1u << b)) : (w & ~(1u << b));
}

// A double truncated toward zero into a 64-bit integer, NaN and huge values kept in range.
long long Truncate(double x) {
    // Only a NaN differs from itself.
    if (!(x == x))
        return 0;
    if (x > 9.0e15)
        return 9000000000000000LL;
    if (x < -9.0e15)
        return -9000000000000000LL;
    return static_cast<long long>(std::trunc(x));
}

}  // namespace

CCustomizeReportValues LoadCustomizeReport(std::uint32_t options, std::uint32_t size, bool metric) {
    CCustomizeReportValues v;
    v.bTitle = Bit(options, 0);
    v.bApply = Bit(options, 1);
    v.bDelete = Bit(options, 2);
    v.bTransitions = Bit(options, 8);
    v.bIntervals = Bit(options, 9);
    v.bInitial = Bit(options, 10);
    v.nBorder = static_cast<int>((options >> 4) & 15u);
    if (v.nBorder > 7)
        v.nBorder = 0;
    long long u = 0;
    double per = 0;
    Units(metric, u, per);
    // In metric, 5000 twips give 5000 * 2540 / 1440 = 8819, rounded to 8820 and shown as 88.2 mm.
    const long long w = RoundToTens(ReportMulDiv(size & 0xFFFFu, u, 1440));
    const long long h = RoundToTens(ReportMulDiv(size >> 16, u, 1440));
    v.dWidth = static_cast<double>(w) / per;
    v.dHeight = static_cast<double>(h) / per;
    return v;
}

void StoreCustomizeReport(const CCustomizeReportValues& v, bool metric, std::uint32_t& options,
                          std::uint32_t& size) {
    SetBit(options, 0, v.bTitle);
    SetBit(options, 1, v.bApply);
    SetBit(options, 2, v.bDelete);
    SetBit(options, 8, v.bTransitions);
    SetBit(options, 9, v.bIntervals);
    SetBit(options, 10, v.bInitial);
    const int border = v.nBorder >= 0 && v.nBorder <= 7 ? v.nBorder : 0;
    // The old border bits are cleared first, as an OR alone would mix two styles; border 3 gives
    // 0x30.
    options = (options & ~0xF0u) | (static_cast<std::uint32_t>(border) << 4);
    long long u = 0;
    double per = 0;
    Units(metric, u, per);
    // Rounding to tens also repairs truncation: a product just under 8820 becomes 8819 and then
    // 8820 again, which converts back to 5000 twips.
    const long long w = ReportMulDiv(RoundToTens(Truncate(per * v.dWidth)), 1440, u);
    const long long h = ReportMulDiv(RoundToTens(Truncate(per * v.dHeight)), 1440, u);
    size = ((static_cast<std::uint32_t>(std::llabs(h)) & 0xFFFFu) << 16) |
           (static_cast<std::uint32_t>(w) & 0xFFFFu);
}

const char* CustomizeReportUnit(bool metric) { return metric ? "mm" : "in."; }
