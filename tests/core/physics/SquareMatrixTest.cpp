/*
 * Checks square matrices of several orders: multiplication, LU factorisation and solve, and the
 * matrix exponential. Tolerance tests compare with closed forms or a long double Taylor reference,
 * while the last test demands equality with a plain scalar copy of the algorithm, operation for
 * operation. Exp, Factorize, MultiplyBy and LUSolve overwrite an operand, so tests copy inputs or
 * compute references before calling them. Inputs come from a seeded generator, which makes
 * failures repeatable.
 */
#include "core/physics/SquareMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Reference exponential in long double: Taylor series of A/2^k (30 terms), squared k times.
template <class M>
std::vector<long double> ReferenceExp(const M& a) {
    constexpr int n = M::kOrder;
    double norm = 0;
    for (int i = 0; i < n; ++i) {
        double s = 0;
        for (int j = 0; j < n; ++j)
            s += std::fabs(a(i, j));
        norm = std::max(norm, s);
    }
    // Halve until the infinity norm is at most 0.1, where 30 terms are ample for long double. For
    // norm 60, 60/512 is still about 0.117, so k becomes 10.
    int k = 0;
    while (norm / std::ldexp(1.0, k) > 0.1)
        ++k;
    std::vector<long double> x(n * n), term(n * n), sum(n * n, 0.0L), tmp(n * n);
    for (int i = 0; i < n * n; ++i)
        x[i] = static_cast<long double>(a.Data()[i]) / std::ldexp(1.0L, k);
    for (int i = 0; i < n; ++i)
        term[i * n + i] = 1.0L;
    // Each pass adds the current term, then forms the next as term·x/p, so the sum runs from x⁰ to
    // x²⁹/29!. The product goes through tmp because term is still being read.
    for (int p = 1; p <= 30; ++p) {
        for (int i = 0; i < n * n; ++i)
            sum[i] += term[i];
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                long double s = 0;
                for (int q = 0; q < n; ++q)
                    s += term[i * n + q] * x[q * n + j];
                tmp[i * n + j] = s / p;
            }
        term = tmp;
    }
    // Undoes the scaling, since exp(A) = exp(A/2^k)^(2^k); each pass squares the sum once.
    for (int r = 0; r < k; ++r) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                long double s = 0;
                for (int q = 0; q < n; ++q)
                    s += sum[i * n + q] * sum[q * n + j];
                tmp[i * n + j] = s;
            }
        sum = tmp;
    }
    return sum;
}

// A fixed pseudo-random matrix with entries in -1..1 and then scaled to infinity norm `norm`.
template <class M>
void FillTestMatrix(M& m, double norm, unsigned seed) {
    constexpr int n = M::kOrder;
    unsigned x = seed;
    for (int i = 0; i < n * n; ++i) {
        // Unsigned arithmetic wraps, which gives the generator its modulus. The next line drops
        // the low 8 bits, which vary least in such a generator, and maps the other 24 to [-1, 1).
        x = x * 1664525u + 1013904223u;
        m.Data()[i] = (x >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
    double actual = 0;
    for (int i = 0; i < n; ++i) {
        double s = 0;
        for (int j = 0; j < n; ++j)
            s += std::fabs(m(i, j));
        actual = std::max(actual, s);
    }
    // Dividing by the largest absolute row sum gives the requested norm only up to rounding.
    m.Scale(norm / actual);
}

} // namespace

// TypeParam is the matrix class under test, so each typed test runs once per class listed in
// MatrixTypes and takes its size from kOrder.
template <class M>
class SquareMatrixTyped : public ::testing::Test {};
using MatrixTypes = ::testing::Types<CMatrix4, CMatrix9, CMatrix16>;
TYPED_TEST_SUITE(SquareMatrixTyped, MatrixTypes);

// The comparison is exact: scaling, solving and squaring must leave no rounding error when the
// input is zero.
TYPED_TEST(SquareMatrixTyped, ZeroGivesExactlyTheIdentity) {
    constexpr int n = TypeParam::kOrder;
    TypeParam m;
    EXPECT_EQ(m.GetOrder(), n);
    m.SetDiagonal(0.0);
    m.Exp();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            EXPECT_EQ(m(i, j), i == j ? 1.0 : 0.0) << i << "," << j;
}

TYPED_TEST(SquareMatrixTyped, DiagonalGivesExponentials) {
    constexpr int n = TypeParam::kOrder;
    TypeParam m;
    m.SetDiagonal(0.0);
    for (int i = 0; i < n; ++i)
        m(i, i) = -400.0 + 800.0 * i / (n - 1) + 0.37; // up to several hundred either way
    // The exponents are saved first because Exp replaces the matrix. They run from -399.63 to
    // 400.37, so std::exp stays well inside the range of double.
    std::vector<double> d(n);
    for (int i = 0; i < n; ++i)
        d[i] = m(i, i);
    m.Exp();
    for (int i = 0; i < n; ++i) {
        // Each squaring doubles the relative error: ~2^10 squarings' worth of rounding.
        EXPECT_NEAR(m(i, i) / std::exp(d[i]), 1.0, 1e-12) << d[i];
        for (int j = 0; j < n; ++j) {
            if (j != i) {
                // Sums and products of zeros stay zero, so off-diagonal elements need no
                // tolerance.
                EXPECT_EQ(m(i, j), 0.0);
            }
        }
    }
}

TYPED_TEST(SquareMatrixTyped, GeneralMatrixMatchesTaylorReference) {
    constexpr int n = TypeParam::kOrder;
    // Norms below 0.25 (unscaled), on the 0.5 and 1.0 boundaries, and large.
    for (double norm : {0.1, 0.3, 0.5, 1.0, 7.3, 60.0}) {
        TypeParam m;
        // The norm also shifts the seed, so each case has its own matrix: 12346 for norm 0.1,
        // 12945 for norm 60.
        FillTestMatrix(m, norm, 12345u + static_cast<unsigned>(norm * 10));
        const std::vector<long double> ref = ReferenceExp(m);
        // Errors are measured against the largest reference element, because cancellation can
        // leave small elements with few correct digits of their own.
        long double scale = 0;
        for (long double v : ref)
            scale = std::max(scale, std::fabs(v));
        m.Exp();
        for (int i = 0; i < n * n; ++i)
            EXPECT_NEAR(m.Data()[i] / scale, static_cast<double>(ref[i] / scale), 1e-13)
                << "norm " << norm << " element " << i;
    }
}

// Passing the matrix as its own argument must not let finished elements feed into later ones.
// Equality is exact, so it relies on MultiplyBy rounding like the plain sum over ascending k.
TYPED_TEST(SquareMatrixTyped, MultiplyByItselfSquares) {
    constexpr int n = TypeParam::kOrder;
    TypeParam a, b;
    FillTestMatrix(a, 3.0, 7u);
    b = a;
    TypeParam expected;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s += a(i, k) * b(k, j);
            expected(i, j) = s;
        }
    a.MultiplyBy(a);
    for (int i = 0; i < n * n; ++i)
        EXPECT_EQ(a.Data()[i], expected.Data()[i]);
    b.MultiplyBy(b);
    for (int i = 0; i < n * n; ++i)
        EXPECT_EQ(b.Data()[i], a.Data()[i]);
}

TYPED_TEST(SquareMatrixTyped, LUSolveInvertsAndPrefersTheSmallerRowOnTies) {
    constexpr int n = TypeParam::kOrder;
    TypeParam a;
    FillTestMatrix(a, 1.0, 99u);
    for (int i = 0; i < n; ++i)
        a(i, i) += 2.0; // well conditioned
    // Column 0: rows 1 and 2 share the largest magnitude; row 1 must become the pivot.
    for (int i = 0; i < n; ++i)
        a(i, 0) = 0.25;
    a(1, 0) = -5.0;
    a(2, 0) = 5.0;
    // The factors go into a copy because the residual check below still needs A itself.
    TypeParam lu = a;
    lu.Factorize();
    EXPECT_EQ(lu.Pivot(0), 1);
    // The last step has only one row left, so its pivot is that row.
    EXPECT_EQ(lu.Pivot(n - 1), n - 1);

    TypeParam x;
    FillTestMatrix(x, 2.0, 5u);
    const TypeParam rhs = x;
    lu.LUSolve(x); // x := A⁻¹·rhs
    TypeParam check = a;
    check.MultiplyBy(x);
    // Backward stable: the residual is a few ulps of |A|·|X|.
    double xmax = 0;
    for (int i = 0; i < n * n; ++i)
        xmax = std::max(xmax, std::fabs(x.Data()[i]));
    // The factor 8 bounds the row sums of A: at most 1 from the fill, 2 added to the diagonal and
    // 5 put into column 0.
    for (int i = 0; i < n * n; ++i)
        EXPECT_NEAR(check.Data()[i], rhs.Data()[i], 1e-14 * n * 8.0 * xmax);
}

// With norm = f·2^e and f in [0.5, 1), the expected exponent is max(0, e + 1). So 3.0 = 0.75·2²
// gives 3, while 0.3 = 0.6·2⁻¹ gives 0. Zero has e = 0 and therefore gives 1.
TEST(SquareMatrix, ScalingExponentFollowsFrexp) {
    struct Case {
        double norm;
        int s;
    } cases[] = {{0.0, 1}, {0.1, 0}, {0.25, 0}, {0.3, 0}, {0.4999, 0}, {0.5, 1},
                 {0.99, 1}, {1.0, 2}, {3.0, 3}, {1024.0, 12}};
    for (const Case& c : cases)
        EXPECT_EQ(PadeScalingExponent(c.norm), c.s) << c.norm;
    // frexp leaves the exponent unspecified for infinity and NaN. A bounded result keeps the
    // number of squarings finite; the largest finite double needs 1025.
    EXPECT_LE(PadeScalingExponent(HUGE_VAL), 1100);
    EXPECT_LE(PadeScalingExponent(NAN), 1100);
}

// A⁴ is zero, so the series ends after the cubic term and the expected values are exact apart from
// the rounding of 1/6.
TEST(SquareMatrix, NilpotentSuperdiagonal) {
    // A = ones on the superdiagonal: exp(A) = I + A + A²/2 + A³/6.
    CMatrix4 m;
    m.SetDiagonal(0.0);
    m(0, 1) = m(1, 2) = m(2, 3) = 1.0;
    m.Exp();
    const double expected[4][4] = {
        {1, 1, 0.5, 1.0 / 6}, {0, 1, 1, 0.5}, {0, 0, 1, 1}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(m(i, j), expected[i][j], 1e-15) << i << "," << j;
}

TEST(SquareMatrix, RotationGenerator) {
    // exp([[0, θ], [−θ, 0]]) = [[cos θ, sin θ], [−sin θ, cos θ]], embedded in order 9.
    const double theta = 2.5;
    CMatrix9 m;
    m.SetDiagonal(0.0);
    m(3, 4) = theta;
    m(4, 3) = -theta;
    m.Exp();
    EXPECT_NEAR(m(3, 3), std::cos(theta), 1e-15);
    EXPECT_NEAR(m(3, 4), std::sin(theta), 1e-15);
    EXPECT_NEAR(m(4, 3), -std::sin(theta), 1e-15);
    EXPECT_NEAR(m(4, 4), std::cos(theta), 1e-15);
    // Rows and columns outside 3 and 4 are zero, so their part of the result must be exactly the
    // identity.
    EXPECT_EQ(m(0, 0), 1.0);
    EXPECT_EQ(m(8, 8), 1.0);
}

TEST(SquareMatrix, NonFiniteElementsPropagate) {
    CMatrix4 m;
    m.SetDiagonal(0.0);
    m(0, 0) = NAN;
    m.Exp(); // must terminate
    EXPECT_TRUE(std::isnan(m(0, 0)));
}

namespace {

// The plain scheme, element by element and column by column, as a bitwise reference for the
// row-wise, vectorised implementation: LU with partial pivoting (LINPACK DGEFA order), the
// solve (DGESL order), and the scaled order-6 Padé exponential built on them.
template <int n>
struct PlainMatrix {
    double a[n][n];
    // pivot[k] is the row exchanged with row k in step k, not a finished permutation. It is
    // meaningful only after PlainFactorize.
    int pivot[n];
};

// Leaves U on and above the diagonal and the negated multipliers below it. An exchange touches
// only columns from k on, so earlier multipliers stay where they were and PlainSolve has to replay
// the exchanges step by step.
template <int n>
void PlainFactorize(PlainMatrix<n>& m) {
    for (int k = 0; k < n - 1; ++k) {
        // The strict comparison keeps the first of several equal magnitudes, so ties go to the
        // smaller row.
        int p = k;
        for (int r = k + 1; r < n; ++r)
            if (std::fabs(m.a[r][k]) > std::fabs(m.a[p][k]))
                p = r;
        m.pivot[k] = p;
        if (m.a[p][k] == 0.0)
            continue;
        if (p != k)
            std::swap(m.a[p][k], m.a[k][k]);
        // Multiplying by the reciprocal rounds differently from dividing each element, so this
        // form matters for the exact comparison.
        const double t = -1.0 / m.a[k][k];
        for (int r = k + 1; r < n; ++r)
            m.a[r][k] = t * m.a[r][k];
        for (int j = k + 1; j < n; ++j) {
            const double u = m.a[p][j];
            if (p != k) {
                m.a[p][j] = m.a[k][j];
                m.a[k][j] = u;
            }
            for (int r = k + 1; r < n; ++r)
                m.a[r][j] = m.a[r][j] + u * m.a[r][k];
        }
    }
    m.pivot[n - 1] = n - 1;
}

// Replaces b by the solution, one column at a time: forward elimination with the stored
// multipliers, then back substitution through U. Each exchange must come just before its own
// elimination step, matching the layout PlainFactorize leaves.
template <int n>
void PlainSolve(const PlainMatrix<n>& d, PlainMatrix<n>& b) {
    for (int c = 0; c < n; ++c) {
        for (int k = 0; k < n - 1; ++k) {
            const int l = d.pivot[k];
            const double t = b.a[l][c];
            if (l != k) {
                b.a[l][c] = b.a[k][c];
                b.a[k][c] = t;
            }
            for (int r = k + 1; r < n; ++r)
                b.a[r][c] = b.a[r][c] + t * d.a[r][k];
        }
        for (int k = n - 1; k >= 0; --k) {
            b.a[k][c] = b.a[k][c] / d.a[k][k];
            const double t = -b.a[k][c];
            for (int r = 0; r < k; ++r)
                b.a[r][c] = b.a[r][c] + t * d.a[r][k];
        }
    }
}

template <int n>
void PlainMultiply(PlainMatrix<n>& x, const PlainMatrix<n>& b) {
    const PlainMatrix<n> copy = x;
    const PlainMatrix<n> bb = b; // b may be x
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s += copy.a[i][k] * bb.a[k][j];
            x.a[i][j] = s;
        }
}

// Builds N = Σ c_k·A^k and D = Σ (-1)^k·c_k·A^k for the scaled A, solves D·X = N and squares X sq
// times.
template <int n>
void PlainExp(PlainMatrix<n>& m) {
    double norm = 0.0;
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int j = 0; j < n; ++j)
            s += std::fabs(m.a[i][j]);
        if (s > norm)
            norm = s;
    }
    int e = 0;
    std::frexp(norm, &e);
    // Brings the norm below 0.5. For 13 = 0.8125·2⁴, e is 4 and sq is 5, so the scaled norm is
    // 0.40625; for 0.2, sq is 0.
    const int sq = std::max(0, e + 1);
    const double f = std::pow(2.0, -sq);
    for (auto& row : m.a)
        for (double& v : row)
            v *= f;
    PlainMatrix<n> x = m, nm{}, dn{};
    double c = 0.5;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double t = c * m.a[i][j];
            nm.a[i][j] = t;
            dn.a[i][j] = -t;
        }
    for (int i = 0; i < n; ++i) {
        nm.a[i][i] += 1.0;
        dn.a[i][i] += 1.0;
    }
    double sigma = 1.0;
    for (int k = 2; k <= 6; ++k) {
        // Each coefficient follows from the one before: c₂ = 1/2·5/22 = 5/44, then c₃ = 5/44·4/30
        // = 1/66. x holds A^k after the multiplication below.
        c *= static_cast<double>(6 - k + 1) / static_cast<double>(k * (12 - k + 1));
        PlainMultiply(x, m);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const double t = c * x.a[i][j];
                nm.a[i][j] += t;
                dn.a[i][j] += sigma * t;
            }
        sigma = -sigma;
    }
    PlainFactorize(dn);
    PlainSolve(dn, nm);
    m = nm;
    for (int i = 0; i < sq; ++i)
        PlainMultiply(m, m);
}

template <class M>
PlainMatrix<M::kOrder> ToPlain(const M& m) {
    PlainMatrix<M::kOrder> p{};
    for (int i = 0; i < M::kOrder; ++i)
        for (int j = 0; j < M::kOrder; ++j)
            p.a[i][j] = m(i, j);
    return p;
}

} // namespace

// The norms lead to 0, 1, 5 and 11 squarings. Norms 0.2 and 0.7 truncate to the same seed, so
// those two matrices differ only in scale. Comparing the factors as well as the results helps to
// locate the stage where a difference begins.
TYPED_TEST(SquareMatrixTyped, BitwiseEqualToThePlainScheme) {
    constexpr int n = TypeParam::kOrder;
    for (double norm : {0.2, 0.7, 13.0, 900.0}) {
        TypeParam m;
        FillTestMatrix(m, norm, 4242u + static_cast<unsigned>(norm));
        PlainMatrix<n> p = ToPlain(m);

        TypeParam lu = m;
        lu.Factorize();
        PlainMatrix<n> plu = p;
        PlainFactorize(plu);
        TypeParam b;
        FillTestMatrix(b, 1.0, 77u);
        PlainMatrix<n> pb = ToPlain(b);
        lu.LUSolve(b);
        PlainSolve(plu, pb);

        m.Exp();
        PlainExp(p);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(lu.Pivot(i), plu.pivot[i]) << "norm " << norm;
            for (int j = 0; j < n; ++j) {
                EXPECT_EQ(lu(i, j), plu.a[i][j]) << "norm " << norm;
                EXPECT_EQ(b(i, j), pb.a[i][j]) << "norm " << norm;
                EXPECT_EQ(m(i, j), p.a[i][j]) << "norm " << norm << " at " << i << "," << j;
            }
        }
    }
}
