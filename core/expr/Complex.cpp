#include "core/expr/Complex.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr CComplex kI(0.0, 1.0);
constexpr CComplex kOne(1.0, 0.0);

} // namespace

double CComplex::Abs() const {
    return std::sqrt(m_Re * m_Re + m_Im * m_Im);
}

CComplex CComplex::Exp() const {
    const double e = std::exp(m_Re);
    if (m_Im == 0.0)
        return {e, 0.0};
    return {e * std::cos(m_Im), e * std::sin(m_Im)};
}

CComplex CComplex::Ln() const {
    if (m_Im == 0.0) {
        // The real logarithm where it is defined; a negative real lies on the branch cut,
        // where the principal argument is +pi. 0 gives (-inf, 0), NaN gives NaN.
        if (m_Re < 0.0)
            return {std::log(-m_Re), std::numbers::pi};
        return {std::log(m_Re), 0.0};
    }
    return {std::log(Abs()), std::atan2(m_Im, m_Re)};
}

CComplex CComplex::Log10() const {
    return Ln() / CComplex(2.302585092994046, 0.0);
}

CComplex CComplex::Pow(const CComplex& w) const {
    const bool zero = m_Re == 0.0 && m_Im == 0.0;
    if (zero) {
        if (w.m_Re == 0.0 && w.m_Im == 0.0)
            return {1.0, 0.0};
        if (w.m_Re > 0.0)
            return {0.0, 0.0};
        if (w.m_Re < 0.0 && w.m_Im == 0.0)
            return {std::numeric_limits<double>::infinity(), 0.0};
        // 0 to a purely imaginary or NaN power has no value: NaN from the general formula.
    }
    if (m_Im == 0.0 && w.m_Im == 0.0 && m_Re < 0.0 && std::isfinite(w.m_Re) &&
        std::trunc(w.m_Re) == w.m_Re) {
        // Negative real base, integer exponent: the real power, its magnitude rounded as for
        // a positive base, so that (-x)^n and x^n agree but for the sign.
        const double magnitude = std::exp(w.m_Re * std::log(-m_Re));
        const bool odd = std::fmod(w.m_Re, 2.0) != 0.0;
        return {odd ? -magnitude : magnitude, 0.0};
    }
    return (w * Ln()).Exp();
}

CComplex CComplex::Sin() const {
    if (m_Im == 0.0)
        return {std::sin(m_Re), 0.0};
    const CComplex p(-m_Im, m_Re); // i z
    const CComplex q(m_Im, -m_Re); // -i z
    return (p.Exp() - q.Exp()) / CComplex(0.0, 2.0);
}

CComplex CComplex::Cos() const {
    if (m_Im == 0.0)
        return {std::cos(m_Re), 0.0};
    const CComplex p(-m_Im, m_Re);
    const CComplex q(m_Im, -m_Re);
    return (p.Exp() + q.Exp()) / CComplex(2.0, 0.0);
}

CComplex CComplex::Tan() const {
    if (m_Im == 0.0)
        return {std::tan(m_Re), 0.0};
    return Sin() / Cos();
}

CComplex CComplex::Asin() const {
    if (m_Im == 0.0) {
        if (!(std::fabs(m_Re) > 1.0)) // also NaN
            return {std::asin(m_Re), 0.0};
        // asin x = sign(x) pi/2 + i acosh|x| for |x| > 1 (upper side of the cut).
        return {std::copysign(std::numbers::pi / 2, m_Re), std::acosh(std::fabs(m_Re))};
    }
    // -i ln(i z + (1 - z^2)^(1/2)), the square and the root taken as powers.
    const CComplex s = Pow(CComplex(2.0, 0.0));
    const CComplex t = kOne - s;
    const CComplex r = t.Pow(CComplex(0.5, 0.0));
    const CComplex u = kI * *this + r;
    return CComplex(0.0, -1.0) * u.Ln();
}

CComplex CComplex::Acos() const {
    if (m_Im == 0.0) {
        if (!(std::fabs(m_Re) > 1.0))
            return {std::acos(m_Re), 0.0};
        // acos x = pi/2 - asin x: (0 or pi) - i acosh|x| for |x| > 1 (upper side of the cut).
        return {m_Re > 0.0 ? 0.0 : std::numbers::pi, -std::acosh(std::fabs(m_Re))};
    }
    // -i ln(z + i (1 - z^2)^(1/2)).
    const CComplex s = Pow(CComplex(2.0, 0.0));
    const CComplex t = kOne - s;
    const CComplex r = t.Pow(CComplex(0.5, 0.0));
    const CComplex u = *this + kI * r;
    return CComplex(0.0, -1.0) * u.Ln();
}

CComplex CComplex::Atan() const {
    if (m_Im == 0.0)
        return {std::atan(m_Re), 0.0};
    // -i/2 ln((1 + i z) / (1 - i z)).
    const CComplex v = kI * *this;
    return CComplex(0.0, -0.5) * ((kOne + v) / (kOne - v)).Ln();
}
