#pragma once

// Dense real square matrices of the orders the propagator needs (4, 9, 16: N² for N = 2, 3,
// 4 levels) and their exponential. Storage is row-major and held inside the object, so no
// operation allocates: element (i, j) is Row(i)[j].

class CSquareMatrix {
public:
    virtual ~CSquareMatrix() = default;

    virtual double* Row(int i) = 0;
    virtual const double* Row(int i) const = 0;
    // this := exp(this), by scaling and squaring with the order-6 diagonal Padé approximant;
    // the Padé quotient is solved through an LU factorization with partial pivoting.
    virtual void Exp() = 0;
    // Every element 0.0, then every diagonal element v.
    virtual void SetDiagonal(double v) = 0;
    // Every element multiplied by c.
    virtual void Scale(double c) = 0;

    int GetOrder() const { return m_nOrder; }

protected:
    explicit CSquareMatrix(int order) : m_nOrder(order) {}
    CSquareMatrix(const CSquareMatrix&) = default;
    CSquareMatrix& operator=(const CSquareMatrix&) = default;

    int m_nOrder;
};

// The order of the diagonal Padé approximant used by Exp.
constexpr int PADE_ORDER = 6;

// The number of squarings s that Exp uses for a matrix of infinity norm `norm`: with
// norm = f·2^e, 0.5 <= f < 1 (frexp), s = max(0, e + 1), so that the scaled norm is below 0.5.
int PadeScalingExponent(double norm);

template <int Order>
class CMatrixN final : public CSquareMatrix {
public:
    static constexpr int kOrder = Order;

    // The elements are left unset: every user clears or copies the matrix before reading it.
    CMatrixN() : CSquareMatrix(Order) {}
    CMatrixN(const CMatrixN&) = default;
    CMatrixN& operator=(const CMatrixN&) = default; // all elements and the pivot record

    double* Row(int i) override { return m_Data + i * Order; }
    const double* Row(int i) const override { return m_Data + i * Order; }
    void Exp() override;
    void SetDiagonal(double v) override;
    void Scale(double c) override;

    double& operator()(int i, int j) { return m_Data[i * Order + j]; }
    double operator()(int i, int j) const { return m_Data[i * Order + j]; }
    double* Data() { return m_Data; }
    const double* Data() const { return m_Data; }

    // this := this × b (b on the right; b may be this object).
    void MultiplyBy(const CMatrixN& b);
    // With this object holding LU factors and pivots from Factorize: b := A⁻¹·b, column by
    // column, A being the matrix that was factored (forward and back substitution, LINPACK
    // DGESL order).
    void LUSolve(CMatrixN& b) const;
    // LU factorization in place with partial pivoting, column by column (LINPACK DGEFA order);
    // among pivot candidates of equal magnitude the smallest row wins; a zero column is skipped.
    void Factorize();

    // m_Pivot[k]: the row exchanged with row k in column k of the last factorization.
    int Pivot(int k) const { return m_Pivot[k]; }

private:
    alignas(64) double m_Data[Order * Order];
    int m_Pivot[Order] = {};
};

using CMatrix4 = CMatrixN<4>;
using CMatrix9 = CMatrixN<9>;
using CMatrix16 = CMatrixN<16>;

extern template class CMatrixN<4>;
extern template class CMatrixN<9>;
extern template class CMatrixN<16>;
