#include "core/expr/Complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectNear(const CComplex& got, double re, double im, double tol, const char* what) {
    EXPECT_NEAR(got.m_Re, re, tol) << what;
    EXPECT_NEAR(got.m_Im, im, tol) << what;
}

TEST(Complex, Arithmetic) {
    const CComplex a(1, 2), b(3, 4);
    const CComplex p = a * b;
    EXPECT_EQ(p.m_Re, -5.0);
    EXPECT_EQ(p.m_Im, 10.0);
    // (1+2i)/(3+4i) = (1+2i)(3-4i)/25 = (11+2i)/25.
    ExpectNear(a / b, 0.44, 0.08, 1e-15, "quotient");
    const CComplex s = a + b, d = a - b;
    EXPECT_EQ(s.m_Re, 4.0);
    EXPECT_EQ(s.m_Im, 6.0);
    EXPECT_EQ(d.m_Re, -2.0);
    EXPECT_EQ(d.m_Im, -2.0);
    EXPECT_EQ(CComplex(3, 4).Abs(), 5.0);
    EXPECT_EQ(a.Conj().m_Im, -2.0);
}

TEST(Complex, DivisionByZeroGivesNonFiniteParts) {
    const CComplex q = CComplex(1, 2) / CComplex(0, 0);
    EXPECT_FALSE(std::isfinite(q.m_Re));
    EXPECT_FALSE(std::isfinite(q.m_Im));
}

TEST(Complex, SelfAssignmentKeepsTheValue) {
    CComplex a(1.5, -2.5);
    CComplex& alias = a;
    a = alias;
    EXPECT_EQ(a.m_Re, 1.5);
    EXPECT_EQ(a.m_Im, -2.5);
}

TEST(Complex, ExpAndLogarithms) {
    ExpectNear(CComplex(0, kPi).Exp(), -1.0, 0.0, 1e-15, "exp(i pi)");
    // The real path gives exactly the real exponential.
    EXPECT_EQ(CComplex(1, 0).Exp().m_Re, std::exp(1.0));
    EXPECT_EQ(CComplex(1, 0).Exp().m_Im, 0.0);
    ExpectNear(CComplex(100, 0).Log10(), 2.0, 0.0, 1e-15, "log10(100)");

    const CComplex zero = CComplex(0, 0).Ln();
    EXPECT_TRUE(std::isinf(zero.m_Re) && zero.m_Re < 0);
    EXPECT_EQ(zero.m_Im, 0.0);
    // A negative real has the principal logarithm (ln|x|, pi), as just above the axis.
    ExpectNear(CComplex(-1, 0).Ln(), 0.0, kPi, 0.0, "ln(-1)");
    ExpectNear(CComplex(-1, 1e-300).Ln(), 0.0, kPi, 1e-15, "ln(-1 + tiny i)");
    ExpectNear(CComplex(-2, 0).Ln(), std::log(2.0), kPi, 0.0, "ln(-2)");
    ExpectNear(CComplex(-1000, 0).Log10(), 3.0, kPi / std::log(10.0), 1e-15, "log10(-1000)");
}

TEST(Complex, PowerTable) {
    const struct {
        CComplex z, w;
        double re, im, tol;
        const char* what;
    } cases[] = {
        // 0^w: 1 for w = 0, 0 for Re w > 0.
        {{0, 0}, {2, 0}, 0.0, 0.0, 0.0, "0^2"},
        {{0, 0}, {0, 0}, 1.0, 0.0, 0.0, "0^0"},
        {{0, 0}, {0.5, 3}, 0.0, 0.0, 0.0, "0^(0.5+3i)"},
        // Negative real base and an integer exponent: exact real results.
        {{-2, 0}, {2, 0}, 4.0, 0.0, 1e-14, "(-2)^2"},
        {{-2, 0}, {3, 0}, -8.0, 0.0, 1e-14, "(-2)^3"},
        {{-2, 0}, {-1, 0}, -0.5, 0.0, 1e-15, "(-2)^-1"},
        // Otherwise the principal value exp(w (ln|x| + i pi)).
        {{-4, 0}, {0.5, 0}, 0.0, 2.0, 1e-15, "sqrt(-4)"},
        {{-8, 0}, {1.0 / 3.0, 0}, 1.0, std::sqrt(3.0), 1e-14, "cbrt(-8)"},
        {{0, 2}, {2, 0}, -4.0, 0.0, 1e-14, "(2i)^2"},
        {{3, 0}, {0, 0}, 1.0, 0.0, 0.0, "3^0"},
        {{2, 0}, {10, 0}, 1024.0, 0.0, 1e-11, "2^10"},
    };
    for (const auto& c : cases) {
        const CComplex p = c.z.Pow(c.w);
        ExpectNear(p, c.re, c.im, c.tol, c.what);
    }
    // An integer power of a negative real is exactly real, as for a positive base.
    EXPECT_EQ(CComplex(-2, 0).Pow(CComplex(2, 0)).m_Im, 0.0);
    EXPECT_EQ(CComplex(-2, 0).Pow(CComplex(2, 0)).m_Re, CComplex(2, 0).Pow(CComplex(2, 0)).m_Re);
    // The general formula leaves a rounding residue off the real axis.
    EXPECT_NE(CComplex(0, 2).Pow(CComplex(2, 0)).m_Im, 0.0);
    const CComplex inv = CComplex(0, 0).Pow(CComplex(-1, 0));
    EXPECT_TRUE(std::isinf(inv.m_Re));
}

TEST(Complex, InverseTrigonometryBeyondTheRealDomain) {
    // Reference: the principal values on the upper side of the cut, as std::asin/std::acos of
    // a complex argument with a +0 imaginary part give them: asin 2 = pi/2 + i acosh 2.
    const double acosh2 = std::acosh(2.0); // ln(2 + sqrt 3)
    ExpectNear(CComplex(2, 0).Asin(), kPi / 2, acosh2, 1e-15, "asin 2");
    ExpectNear(CComplex(-2, 0).Asin(), -kPi / 2, acosh2, 1e-15, "asin -2");
    ExpectNear(CComplex(2, 0).Acos(), 0.0, -acosh2, 1e-15, "acos 2");
    ExpectNear(CComplex(-2, 0).Acos(), kPi, -acosh2, 1e-15, "acos -2");
    // Continuous with the complex formula just above the axis.
    ExpectNear(CComplex(2, 1e-12).Asin(), kPi / 2, acosh2, 1e-6, "asin(2 + tiny i)");
    ExpectNear(CComplex(2, 1e-12).Acos(), 0.0, -acosh2, 1e-6, "acos(2 + tiny i)");
    // Inside the domain the real functions.
    EXPECT_EQ(CComplex(0.5, 0).Asin().m_Re, std::asin(0.5));
    EXPECT_EQ(CComplex(-1, 0).Acos().m_Re, std::acos(-1.0));
    EXPECT_TRUE(std::isnan(CComplex(std::nan(""), 0).Asin().m_Re));
}

// Off the axes every function is the principal value that std::complex computes.
TEST(Complex, AgreesWithStdComplexOffTheAxes) {
    const std::complex<double> points[] = {{0.3, 0.4},    {-1.2, 0.7}, {2.0, -1.5},
                                           {-0.5, -0.25}, {0.0, 0.6},  {3.0, 2.0}};
    for (const auto& p : points) {
        const CComplex z(p.real(), p.imag());
        const struct {
            CComplex got;
            std::complex<double> want;
            const char* what;
        } cases[] = {
            {z.Exp(), std::exp(p), "exp"},
            {z.Ln(), std::log(p), "ln"},
            {z.Log10(), std::log10(p), "log10"},
            {z.Sin(), std::sin(p), "sin"},
            {z.Cos(), std::cos(p), "cos"},
            {z.Tan(), std::tan(p), "tan"},
            {z.Asin(), std::asin(p), "asin"},
            {z.Acos(), std::acos(p), "acos"},
            {z.Atan(), std::atan(p), "atan"},
            {z.Pow(CComplex(0.5, -1.0)), std::pow(p, std::complex<double>(0.5, -1.0)), "pow"},
        };
        for (const auto& c : cases) {
            const double tol = 1e-12 * std::max(1.0, std::abs(c.want));
            EXPECT_NEAR(c.got.m_Re, c.want.real(), tol) << c.what << p;
            EXPECT_NEAR(c.got.m_Im, c.want.imag(), tol) << c.what << p;
        }
    }
}

} // namespace
