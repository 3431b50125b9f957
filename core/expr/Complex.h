#pragma once

// Complex value of the output-function language, double precision. All elementary functions
// are built from Exp, Ln and the four operators; where the imaginary part is exactly zero (a
// NaN imaginary part is not) a real short-cut is taken where it agrees with the complex
// principal value. Nothing is reported: infinities and NaNs pass through.
//
// A plain value type (two doubles, no virtual table) so that an array of them is an array of
// (re, im) pairs.
class CComplex {
public:
    double m_Re = 0.0;
    double m_Im = 0.0;

    constexpr CComplex() = default;
    constexpr CComplex(double re, double im) : m_Re(re), m_Im(im) {}

    constexpr CComplex operator+(const CComplex& b) const { return {m_Re + b.m_Re, m_Im + b.m_Im}; }
    constexpr CComplex operator-(const CComplex& b) const { return {m_Re - b.m_Re, m_Im - b.m_Im}; }
    constexpr CComplex operator*(const CComplex& b) const {
        return {m_Re * b.m_Re - m_Im * b.m_Im, m_Re * b.m_Im + m_Im * b.m_Re};
    }
    // No test for a zero divisor: (0, 0) gives infinite or NaN parts.
    constexpr CComplex operator/(const CComplex& b) const {
        const double k = 1.0 / (b.m_Re * b.m_Re + b.m_Im * b.m_Im);
        return {(m_Re * b.m_Re + m_Im * b.m_Im) * k, (m_Im * b.m_Re - m_Re * b.m_Im) * k};
    }

    // Modulus sqrt(re^2 + im^2), unscaled.
    double Abs() const;
    constexpr CComplex Conj() const { return {m_Re, -m_Im}; }

    CComplex Exp() const;
    // Principal value: imaginary part in (-pi, pi]; a negative real gives (ln|x|, pi), 0 gives
    // (-inf, 0).
    CComplex Ln() const;
    CComplex Log10() const;
    // exp(w ln z). A real base with a real integer exponent gives an exact real result (also
    // for a negative base); 0^w is 1 for w = 0, 0 for Re w > 0, +inf for a real w < 0.
    CComplex Pow(const CComplex& w) const;
    CComplex Sin() const;
    CComplex Cos() const;
    CComplex Tan() const;
    // Outside [-1, 1] on the real axis: the limit from the upper half-plane, as the complex
    // formula gives it for a tiny positive imaginary part.
    CComplex Asin() const;
    CComplex Acos() const;
    CComplex Atan() const;
};
