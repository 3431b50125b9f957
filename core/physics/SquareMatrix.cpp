#include "core/physics/SquareMatrix.h"

#include "core/physics/Double2.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// out := r·B for one row r: element j is r[0]·B(0, j) + r[1]·B(1, j) + ... accumulated from 0.0
// in increasing k. The columns are taken two at a time in registers (V...), the last one alone
// when the order is odd, so that the sums run over contiguous rows of B.
template <int Order, int... V>
inline void RowTimesMatrix(const double* r, const double* b, double* out,
                           std::integer_sequence<int, V...>) {
    Double2 acc[sizeof...(V) > 0 ? sizeof...(V) : 1] = {};
    double tail = 0.0;
    for (int k = 0; k < Order; ++k) {
        const double rk = r[k];
        const Double2 rk2 = {rk, rk};
        const double* bk = b + k * Order;
        ((acc[V] += Load2(bk + 2 * V) * rk2), ...);
        if constexpr (Order % 2 == 1)
            tail += rk * bk[Order - 1];
    }
    __builtin_memcpy(out, acc, sizeof(double) * 2 * sizeof...(V));
    if constexpr (Order % 2 == 1)
        out[Order - 1] = tail;
}

// RowTimesMatrix four columns at a time (the last Order % 4 alone), for AVX2: every element
// sees the same operations in the same order.
template <int Order, int... V>
ZELKON_AVX2 inline void RowTimesMatrix4(const double* r, const double* b, double* out,
                                        std::integer_sequence<int, V...>) {
    constexpr int G = static_cast<int>(sizeof...(V));
    constexpr int T = Order - 4 * G;
    __m256d acc[G > 0 ? G : 1];
    ((acc[V] = _mm256_setzero_pd()), ...);
    double tail[T > 0 ? T : 1] = {};
    for (int k = 0; k < Order; ++k) {
        const double rk = r[k];
        const __m256d rk4 = _mm256_set1_pd(rk);
        const double* bk = b + k * Order;
        ((acc[V] = _mm256_add_pd(acc[V], _mm256_mul_pd(_mm256_loadu_pd(bk + 4 * V), rk4))), ...);
        for (int t = 0; t < T; ++t)
            tail[t] += rk * bk[4 * G + t];
    }
    (_mm256_storeu_pd(out + 4 * V, acc[V]), ...);
    for (int t = 0; t < T; ++t)
        out[4 * G + t] = tail[t];
}

template <int Order>
ZELKON_AVX2 void MultiplyRowsAvx2(double* a, const double* b) {
    double r[Order];
    for (int i = 0; i < Order; ++i) {
        double* row = a + i * Order;
        for (int k = 0; k < Order; ++k)
            r[k] = row[k];
        RowTimesMatrix4<Order>(r, b, row, std::make_integer_sequence<int, Order / 4>());
    }
}

// a := a·b for 4×4 matrices, AVX2: b's rows stay in registers, so a may be b (a squaring), and
// each element sees RowTimesMatrix's operations in its order (from 0.0, increasing k).
ZELKON_AVX2 void Multiply4Avx2(double* a, const double* b) {
    const __m256d b0 = _mm256_loadu_pd(b);
    const __m256d b1 = _mm256_loadu_pd(b + 4);
    const __m256d b2 = _mm256_loadu_pd(b + 8);
    const __m256d b3 = _mm256_loadu_pd(b + 12);
    for (int i = 0; i < 4; ++i) {
        double* row = a + 4 * i;
        __m256d acc = _mm256_setzero_pd();
        acc = _mm256_add_pd(acc, _mm256_mul_pd(b0, _mm256_set1_pd(row[0])));
        acc = _mm256_add_pd(acc, _mm256_mul_pd(b1, _mm256_set1_pd(row[1])));
        acc = _mm256_add_pd(acc, _mm256_mul_pd(b2, _mm256_set1_pd(row[2])));
        acc = _mm256_add_pd(acc, _mm256_mul_pd(b3, _mm256_set1_pd(row[3])));
        _mm256_storeu_pd(row, acc);
    }
}

template <int Order, int... V>
inline void AddScaledRowUnrolled(double* __restrict y, const double* __restrict x, double a,
                                 std::integer_sequence<int, V...>) {
    const Double2 a2 = {a, a};
    double* yv = y;
    (([&] {
         Double2 t = Load2(yv + 2 * V) + Load2(x + 2 * V) * a2;
         __builtin_memcpy(yv + 2 * V, &t, sizeof t);
     }()),
     ...);
    if constexpr (Order % 2 == 1)
        y[Order - 1] = y[Order - 1] + x[Order - 1] * a;
}

// y[c] := y[c] + x[c]·a for c = 0..Order-1 (y and x distinct rows).
template <int Order>
inline void AddScaledRow(double* __restrict y, const double* __restrict x, double a) {
    AddScaledRowUnrolled<Order>(y, x, a, std::make_integer_sequence<int, Order / 2>());
}

} // namespace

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
    if constexpr (Order == 4) {
        if (HasAvx2()) {
            Multiply4Avx2(m_Data, b.m_Data);
            return;
        }
    }
    if (&b == this) {
        const CMatrixN copy(*this);
        MultiplyBy(copy);
        return;
    }
    if (Order >= 8 && HasAvx2()) {
        MultiplyRowsAvx2<Order>(m_Data, b.m_Data);
        return;
    }
    double r[Order];
    for (int i = 0; i < Order; ++i) {
        double* row = m_Data + i * Order;
        std::copy(row, row + Order, r);
        RowTimesMatrix<Order>(r, b.m_Data, row, std::make_integer_sequence<int, Order / 2>());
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
        m_Pivot[k] = p;
        if (at(p, k) == 0.0)
            continue;
        if (p != k)
            std::swap(at(p, k), at(k, k));
        const double t = -1.0 / at(k, k);
        for (int r = k + 1; r < n; ++r)
            at(r, k) = t * at(r, k);
        // Each element (r, j) right of and below the pivot gets one update per k, so the
        // column-by-column order of the classic scheme may run row by row (contiguously).
        if (p != k)
            std::swap_ranges(d + p * n + k + 1, d + p * n + n, d + k * n + k + 1);
        const double* rowK = d + k * n;
        for (int r = k + 1; r < n; ++r) {
            double* rowR = d + r * n;
            const double m = rowR[k];
            for (int j = k + 1; j < n; ++j)
                rowR[j] = rowR[j] + rowK[j] * m;
        }
    }
    m_Pivot[n - 1] = n - 1;
}

template <int Order>
void CMatrixN<Order>::LUSolve(CMatrixN& b) const {
    // The columns of b are independent and each sees exactly the operations of the
    // column-by-column scheme in the same order; running them side by side, a row at a time,
    // only lets the work run over contiguous memory.
    constexpr int n = Order;
    const double* d = m_Data;
    double* x = b.m_Data;
    for (int k = 0; k < n - 1; ++k) {
        const int l = m_Pivot[k];
        if (l != k)
            std::swap_ranges(x + l * n, x + l * n + n, x + k * n);
        for (int r = k + 1; r < n; ++r)
            AddScaledRow<n>(x + r * n, x + k * n, d[r * n + k]);
    }
    for (int k = n - 1; k >= 0; --k) {
        double* xk = x + k * n;
        const double dkk = d[k * n + k];
        for (int c = 0; c < n; ++c)
            xk[c] = xk[c] / dkk;
        double neg[n];
        for (int c = 0; c < n; ++c)
            neg[c] = -xk[c];
        for (int r = 0; r < k; ++r)
            AddScaledRow<n>(x + r * n, neg, d[r * n + k]);
    }
}

namespace {

// The Padé coefficient ratios c_k / c_(k-1) = (q - k + 1) / (k·(2q - k + 1)), each one division
// of two exact doubles: made at compile time, they are the very numbers the division gives.
struct PadeRatios {
    double r[PADE_ORDER + 1] = {};
    constexpr PadeRatios() {
        constexpr int q = PADE_ORDER;
        for (int k = 2; k <= q; ++k)
            r[k] = static_cast<double>(q - k + 1) / static_cast<double>(k * (2 * q - k + 1));
    }
    constexpr double operator[](int k) const { return r[k]; }
};
constexpr PadeRatios kPadeRatio;

} // namespace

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
    // 2^-s exactly (as pow gives it, without its cost): s is at most 1100, and beyond the
    // smallest subnormal both give 0.
    Scale(std::ldexp(1.0, -s));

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
        c *= kPadeRatio[k];
        x.MultiplyBy(*this);
        for (int i = 0; i < n * n; ++i) {
            const double t = c * x.m_Data[i];
            nm.m_Data[i] += t;
            dn.m_Data[i] += sigma * t;
        }
        sigma = -sigma;
    }

    dn.Factorize();
    dn.LUSolve(nm);
    *this = nm;
    for (int i = 0; i < s; ++i)
        MultiplyBy(*this);
}

template class CMatrixN<4>;
template class CMatrixN<9>;
template class CMatrixN<16>;
