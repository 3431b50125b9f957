/*
 * Computes the exponential of small dense row-major matrices by scaling, a Padé quotient and
 * repeated squaring. Exp shrinks the matrix, builds numerator and denominator from its powers,
 * solves for the quotient with Factorize and LUSolve, then squares the result back up. Everything
 * works in place, so Factorize must run before LUSolve.
 */
#include "core/SquareMatrix.h"

#include <algorithm>
#include <cmath>

// frexp gives norm = m * 2^e with m in [0.5, 1), so dividing by 2^(e+1) brings the norm below 0.5.
// A norm of 3 is 0.75 * 2^2, giving 3 squarings and 3/8 = 0.375. Small norms give 0.
int PadeScalingExponent(double norm) {
    int e = 0;
    std::frexp(norm, &e);
    // For a finite norm e <= 1024; the cap only keeps an infinite or NaN norm (whose exponent
    // frexp leaves unspecified) from asking for an endless number of squarings.
    return std::clamp(e + 1, 0, 1100);
}

template <int Order>
void CMatrixN<Order>::SetDiagonal(double v) {
    std::fill(m_Data, m_Data + Order * Order, 0.0);
    for (int i = 0; i < Order; ++i)
        m_Data[i * Order + i] = v;
}

template <int Order>
void CMatrixN<Order>::Scale(double c) {
    for (double& x : m_Data)
        x *= c;
}

template <int Order>
void CMatrixN<Order>::MultiplyBy(const CMatrixN& b) {
    // Rows are overwritten while b is still being read, so squaring needs a copy.
    if (&b == this) {
        const CMatrixN copy(*this);
        MultiplyBy(copy);
        return;
    }
    double r[Order];
    for (int i = 0; i < Order; ++i) {
        double* row = m_Data + i * Order;
        std::copy(row, row + Order, r);
        for (int j = 0; j < Order; ++j) {
            double sum = 0.0;
            for (int k = 0; k < Order; ++k)
                sum += r[k] * b.m_Data[k * Order + j];
            row[j] = sum;
        }
    }
}

template <int Order>
void CMatrixN<Order>::Factorize() {
    constexpr int n = Order;
    double* d = m_Data;
    auto at = [d](int r, int c) -> double& { return d[r * n + c]; };
    for (int k = 0; k < n - 1; ++k) {
        int p = k;
        double best = std::fabs(at(k, k));
        for (int r = k + 1; r < n; ++r) {
            const double m = std::fabs(at(r, k));
            if (m > best) {
                best = m;
                p = r;
            }
        }
        // Recorded even when the column is skipped, because LUSolve reads every pivot.
        m_Pivot[k] = p;
        if (at(p, k) == 0.0)
            continue;
        if (p != k)
            std::swap(at(p, k), at(k, k));
        // Multipliers are stored negated, so elimination here and in LUSolve adds. Earlier
        // multipliers are not moved by later row swaps.
        double t = -1.0 / at(k, k);
        for (int r = k + 1; r < n; ++r)
            at(r, k) = t * at(r, k);
        for (int j = k + 1; j < n; ++j) {
            t = at(p, j);
            if (p != k) {
                at(p, j) = at(k, j);
                at(k, j) = t;
            }
            for (int r = k + 1; r < n; ++r)
                at(r, j) = at(r, j) + t * at(r, k);
        }
    }
    m_Pivot[n - 1] = n - 1;
}

template <int Order>
void CMatrixN<Order>::LUSolve(CMatrixN& b) const {
    constexpr int n = Order;
    const double* d = m_Data;
    double* x = b.m_Data;
    for (int c = 0; c < n; ++c) {
        // Swap and elimination must alternate step by step, matching how Factorize left the
        // multipliers.
        for (int k = 0; k < n - 1; ++k) {
            const int l = m_Pivot[k];
            const double t = x[l * n + c];
            if (l != k) {
                x[l * n + c] = x[k * n + c];
                x[k * n + c] = t;
            }
            for (int r = k + 1; r < n; ++r)
                x[r * n + c] = x[r * n + c] + t * d[r * n + k];
        }
        // Back substitution; needs nonzero diagonal entries.
        for (int k = n - 1; k >= 0; --k) {
            x[k * n + c] = x[k * n + c] / d[k * n + k];
            const double t = -x[k * n + c];
            for (int r = 0; r < k; ++r)
                x[r * n + c] = x[r * n + c] + t * d[r * n + k];
        }
    }
}

template <int Order>
void CMatrixN<Order>::Exp() {
    constexpr int n = Order;
    constexpr int q = PADE_ORDER;

    // Infinity norm: the largest absolute row sum.
    double norm = 0.0;
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = 0; j < n; ++j)
            sum += std::fabs(m_Data[i * n + j]);
        if (sum > norm)
            norm = sum;
    }
    const int s = PadeScalingExponent(norm);
    Scale(std::pow(2.0, -s));

    // Nm = Σ c_k A^k, Dn = Σ (-1)^k c_k A^k, k = 0..q, with c_0 = 1, c_1 = 1/2.
    CMatrixN x(*this);
    CMatrixN nm;
    CMatrixN dn;
    double c = 0.5;
    for (int i = 0; i < n * n; ++i) {
        const double t = c * m_Data[i];
        nm.m_Data[i] = t;
        dn.m_Data[i] = -t;
    }
    for (int i = 0; i < n; ++i) {
        nm.m_Data[i * n + i] += 1.0;
        dn.m_Data[i * n + i] += 1.0;
    }
    double sigma = 1.0;
    for (int k = 2; k <= q; ++k) {
        // Gives c_k from c_(k-1); with q = 6, c_2 = 0.5 * 5 / 22.
        c *= static_cast<double>(q - k + 1) / static_cast<double>(k * (2 * q - k + 1));
        // The matrix itself must stay the scaled A until this loop ends.
        x.MultiplyBy(*this);
        for (int i = 0; i < n * n; ++i) {
            const double t = c * x.m_Data[i];
            nm.m_Data[i] += t;
            dn.m_Data[i] += sigma * t;
        }
        sigma = -sigma;
    }

    // Solves Dn * X = Nm, leaving X in nm without forming an inverse.
    dn.Factorize();
    dn.LUSolve(nm);
    *this = nm;
    // Undoes the scaling: s = 3 squares three times, giving the 8th power.
    for (int i = 0; i < s; ++i)
        MultiplyBy(*this);
}

// The template bodies live here, so another order needs its own instantiation.
template class CMatrixN<4>;
template class CMatrixN<9>;
template class CMatrixN<16>;
