#include "core/numbers/Units.h"

#include "core/numbers/BitFields.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHuge = 1e300;
constexpr double kTiny = 1e-300;

// One unit's conversion to and from the internal unit: internal = toFactor * x (or
// toFactor / x when divides), x = fromFactor * internal (or fromFactor / internal).
struct UnitRule {
    double toFactor;
    double fromFactor;
    bool divides;
};

// c = 299792458 m/s: 2.99792458e11 nm·MHz; 1/cm = 29979.2458 MHz; 1 eV = 241796958.0041339 MHz.
constexpr UnitRule kEnergyRules[] = {
    {2.99792458e11, 2.99792458e11, true},              // nm
    {299792458.0, 299792458.0, true},                  // µm
    {1000.0, 0.001, false},                            // GHz
    {1.0, 1.0, false},                                 // MHz
    {0.001, 1000.0, false},                            // kHz
    {29979.245799999997, 3.335640951981521e-5, false}, // 1/cm
    {241796958.0041339, 4.1357013266597976e-9, false}, // eV
};

// A frequency f stands for the duration 1/(2f): 0.5 / f µs for f in MHz.
constexpr UnitRule kTimeRules[] = {
    {1e-9, 1e9, false},     // fs
    {1e-6, 1e6, false},     // ps
    {0.001, 1000.0, false}, // ns
    {1.0, 1.0, false},      // µs
    {1000.0, 0.001, false}, // ms
    {1e6, 1e-6, false},     // s
    {500000.0, 500000.0, true}, // Hz
    {500.0, 500.0, true},       // kHz
    {0.5, 0.5, true},           // MHz
    {0.0005, 0.0005, true},     // GHz
    {5e-7, 5e-7, true},         // THz
};

template <std::size_t Count>
const UnitRule* FindRule(const UnitRule (&rules)[Count], int unit) {
    if (unit < 0 || static_cast<std::size_t>(unit) >= Count)
        return nullptr;
    return &rules[unit];
}

// One leg of a conversion on a magnitude m >= 0. A magnitude already at the limit turns into
// 0 through a dividing unit and stays at the limit otherwise.
double ApplyRule(double m, const UnitRule* rule, bool toInternal) {
    const bool divides = rule != nullptr && rule->divides;
    if (m >= kHuge)
        return divides ? 0.0 : kHuge;
    if (rule == nullptr)
        return m;
    const double factor = toInternal ? rule->toFactor : rule->fromFactor;
    return divides ? factor / m : factor * m;
}

template <std::size_t Count>
void Convert(const UnitRule (&rules)[Count], double* v, int from, int to) {
    if (from == to)
        return;
    const int s = Sign(*v);
    double m = std::fabs(*v);
    m = ApplyRule(m, FindRule(rules, from), true);
    m = ApplyRule(m, FindRule(rules, to), false);
    m = std::min(m, kHuge);
    if (m <= kTiny)
        m = 0.0;
    *v = s * m;
}

void Limit(double* a, double r, bool inclusive) {
    if (std::isnan(r)) {
        *a = 0.0;
        return;
    }
    const int s = Sign(r);
    double m = std::fabs(r);
    if (inclusive ? m >= kHuge : m > kHuge)
        m = kHuge;
    if (m < kTiny)
        m = 0.0;
    *a = s * m;
}

} // namespace

void ConvertEnergyUnit(double* v, int from, int to) { Convert(kEnergyRules, v, from, to); }

void ConvertTimeUnit(double* v, int from, int to) { Convert(kTimeRules, v, from, to); }

void UnitRatio(double* x, int unitA, int unitB, double ref) {
    if (!(std::fabs(ref) >= kTiny && std::fabs(ref) <= kHuge)) {
        *x = 0.0;
        return;
    }
    double rA = ref;
    double rB = ref;
    ConvertEnergyUnit(&rA, ENERGY_UNIT_MHZ, unitA);
    ConvertEnergyUnit(&rB, ENERGY_UNIT_MHZ, unitB);
    SafeDivide(x, &rA);
    SafeMultiply(x, &rB);
}

void SafeDivide(double* a, const double* b) { Limit(a, *a / *b, true); }

void SafeMultiply(double* a, const double* b) { Limit(a, *a * *b, false); }
