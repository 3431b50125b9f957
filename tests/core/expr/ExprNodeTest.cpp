/*
 * Checks expression nodes on small hand-built trees, then the COutputFunction that owns such a
 * tree and evaluates it. Named, Constant and Op build the trees, and NumberedContext supplies
 * values that reveal which element was read. Ownership moves with each unique_ptr: a tree passed
 * to Op or to a COutputFunction is gone from the caller, so any reference value has to be computed
 * before the move.
 */
#include "core/expr/ExprNode.h"
#include "core/expr/OutputFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A context whose element k is (k + 1, -(k + 1) / 10).
ElementContext NumberedContext() {
    ElementContext c;
    // Pop(1) becomes (1, -0.1) and T() becomes (11, -1.1). No two elements are equal, and the
    // nonzero imaginary parts make a missing conjugation visible.
    for (int k = 0; k < kContextSize; ++k)
        c[static_cast<size_t>(k)] = CComplex(k + 1.0, -(k + 1.0) / 10.0);
    return c;
}

std::unique_ptr<CExprNode> Named(std::uint16_t id) {
    return std::make_unique<CExprNode>(id);
}
std::unique_ptr<CExprNode> Constant(double re, double im = 0.0) {
    return std::make_unique<CExprNode>(CComplex(re, im));
}
std::unique_ptr<CExprNode> Op(const char* op, std::unique_ptr<CExprNode> l,
                              std::unique_ptr<CExprNode> r) {
    auto n = std::make_unique<CExprNode>(std::string_view(op));
    n->m_pLeft = std::move(l);
    n->m_pRight = std::move(r);
    return n;
}

TEST(ExprNode, ConstructorsSetKindAndId) {
    EXPECT_EQ(CExprNode(CComplex(1, 2)).GetKind(), NODE_CONSTANT);
    const CExprNode named{std::uint16_t(FN_POW)};
    EXPECT_EQ(named.GetKind(), NODE_NAMED);
    EXPECT_EQ(named.GetId(), FN_POW);
    // One word holds both values: the id 0x8D in the upper 16 bits and the kind 2 in the lower.
    EXPECT_EQ(named.m_Kind, 0x008D0002u);
    EXPECT_EQ(CExprNode(std::string_view("+")).GetKind(), NODE_ADD);
    EXPECT_EQ(CExprNode(std::string_view("-")).GetKind(), NODE_SUB);
    EXPECT_EQ(CExprNode(std::string_view("*")).GetKind(), NODE_MUL);
    EXPECT_EQ(CExprNode(std::string_view("/")).GetKind(), NODE_DIV);
    // An unknown operator is not an error here; the node just gets kind 0.
    EXPECT_EQ(CExprNode(std::string_view("^")).GetKind(), 0u);
    CExprNode n(CComplex(1, 0));
    // Setting an id also changes the kind, so the former constant now reads the context.
    n.SetId(ID_S);
    EXPECT_EQ(n.GetKind(), NODE_NAMED);
    EXPECT_EQ(n.GetId(), ID_S);
}

TEST(ExprNode, ObservablesReadTheContext) {
    const ElementContext c = NumberedContext();
    // For these ids the id is itself the index into the context.
    for (std::uint16_t id = 0; id <= ID_R; ++id) {
        const CComplex v = CExprNode(id).Evaluate(c);
        EXPECT_EQ(v.m_Re, id + 1.0);
        EXPECT_EQ(v.m_Im, -(id + 1.0) / 10.0);
    }
    // The reversed coherences are the conjugates of elements 2, 4, 5, 7, 8, 9.
    const int conjugated[] = {2, 4, 5, 7, 8, 9};
    // Relies on the six reversed ids being consecutive from ID_COH21. With k = 0, Coh(2,1) reads
    // element 2, (3, -0.3), and must give (3, 0.3).
    for (int k = 0; k < 6; ++k) {
        const CComplex v = CExprNode(std::uint16_t(ID_COH21 + k)).Evaluate(c);
        EXPECT_EQ(v.m_Re, conjugated[k] + 1.0);
        EXPECT_EQ(v.m_Im, (conjugated[k] + 1.0) / 10.0);
    }
}

TEST(ExprNode, UsedElementMask) {
    // Bit k stands for context element k. A reversed coherence sets the bit of the element it
    // conjugates, while functions and constants add none of their own.
    const struct {
        std::unique_ptr<CExprNode> tree;
        std::uint32_t mask;
    } cases[] = {
        {Named(ID_COH21), 1u << 2},
        {Op("*", Named(ID_T), Named(ID_POP1)), (1u << 10) | 1u},
        {[] {
             auto pow = Named(FN_POW);
             pow->m_pLeft = Named(ID_POP1);
             pow->m_pRight = Constant(2);
             return pow;
         }(),
         1u},
        {Op("+", Named(ID_COH43), Op("/", Named(ID_R), Named(ID_S))),
         (1u << 9) | (1u << 12) | (1u << 11)},
        {Constant(3), 0u},
    };
    for (const auto& c : cases) {
        std::uint32_t bits = 0;
        c.tree->CollectUsedVariables(bits);
        EXPECT_EQ(bits, c.mask);
    }
    // Bits are only added.
    std::uint32_t bits = 0x1000;
    // Pop(2) is element 1, so 0x1000 gains 0x2. A caller wanting the mask of one tree must
    // therefore start from zero.
    Named(ID_POP2)->CollectUsedVariables(bits);
    EXPECT_EQ(bits, 0x1002u);
}

TEST(ExprNode, OperatorsAndFunctions) {
    const ElementContext c = NumberedContext();
    // (Pop(1) + Pop(2)) * Coh(1,2) - T() / S() with the numbered context.
    auto tree = Op("-", Op("*", Op("+", Named(ID_POP1), Named(ID_POP2)), Named(ID_COH12)),
                   Op("/", Named(ID_T), Named(ID_S)));
    const CComplex p1(1, -0.1), p2(2, -0.2), c12(3, -0.3), t(11, -1.1), s(12, -1.2);
    const CComplex want = (p1 + p2) * c12 - t / s;
    const CComplex got = tree->Evaluate(c);
    EXPECT_DOUBLE_EQ(got.m_Re, want.m_Re);
    EXPECT_DOUBLE_EQ(got.m_Im, want.m_Im);

    // Only the power depends on b; the other functions here take a single argument and must ignore
    // the second.
    const CComplex a(3, 4), b(2, 0);
    EXPECT_EQ(ApplyFunction(FN_ABS, a, b).m_Re, 5.0);
    EXPECT_EQ(ApplyFunction(FN_RE, a, b).m_Re, 3.0);
    EXPECT_EQ(ApplyFunction(FN_IM, a, b).m_Re, 4.0);
    EXPECT_EQ(ApplyFunction(FN_IM, a, b).m_Im, 0.0);
    EXPECT_EQ(ApplyFunction(FN_CONJ, a, b).m_Im, -4.0);
    EXPECT_NEAR(ApplyFunction(FN_POW, a, b).m_Re, -7.0, 1e-13); // (3+4i)^2 = -7+24i
    EXPECT_NEAR(ApplyFunction(FN_POW, a, b).m_Im, 24.0, 1e-13);
    // An id with no function behind it yields zero instead of failing.
    EXPECT_EQ(ApplyFunction(0x8E, a, b).m_Re, 0.0);
    EXPECT_EQ(ApplyFunction(0x7F, a, b).m_Im, 0.0);

    // A function with a missing argument counts it as (0, 0): cos 0 = 1.
    EXPECT_EQ(Named(FN_COS)->Evaluate(c).m_Re, 1.0);
    // Division by zero yields non-finite parts, no error.
    const CComplex q = Op("/", Constant(1), Constant(0))->Evaluate(c);
    EXPECT_FALSE(std::isfinite(q.m_Re));
}

TEST(ExprNode, SwapAndDelete) {
    auto a = Op("+", Constant(1), Constant(2));
    CExprNode b{std::uint16_t(ID_T)};
    // Children change owner along with the kind: a becomes the childless T node, and b, a local
    // object, now owns both constants.
    a->SwapContents(b);
    EXPECT_EQ(a->GetKind(), NODE_NAMED);
    EXPECT_FALSE(a->m_pLeft);
    EXPECT_EQ(b.GetKind(), NODE_ADD);
    ASSERT_TRUE(b.m_pLeft && b.m_pRight);
    EXPECT_TRUE(a->ContainsNamed());
    EXPECT_FALSE(b.ContainsNamed());
    b.DeleteChildren();
    EXPECT_FALSE(b.m_pLeft || b.m_pRight);

    std::unique_ptr<CExprNode> none;
    // An empty pointer is accepted. The argument is taken by reference and reset, as the last
    // check shows, and the null result can be assigned straight to a pointer.
    EXPECT_EQ(DeleteTree(none), nullptr);
    EXPECT_EQ(DeleteTree(a), nullptr);
    EXPECT_FALSE(a);
}

TEST(ExprNode, DeepTreesAreFreedWithoutRecursion) {
    // A chain 300000 nodes deep would overflow the stack if freed recursively.
    auto root = Constant(0);
    for (int k = 0; k < 300000; ++k)
        root = Op(k % 2 ? "+" : "*", std::move(root), Constant(1));
    // The first chain grows through left children and this one through right children, so freeing
    // must avoid recursion on both sides.
    auto other = Constant(0);
    for (int k = 0; k < 300000; ++k)
        other = Op("-", Constant(1), std::move(other));
    root.reset();
    other.reset();
    SUCCEED();
}

TEST(OutputFunction, EvaluateTitleAndMask) {
    const ElementContext c = NumberedContext();
    COutputFunction f(Op("*", Named(ID_T), Named(ID_POP1)), "  Pop(1) times T  ");
    double re = 0, im = 0;
    const CComplex v = f.Evaluate(c, re, im);
    const CComplex want = CComplex(11, -1.1) * CComplex(1, -0.1);
    EXPECT_EQ(v.m_Re, want.m_Re);
    EXPECT_EQ(re, want.m_Re);
    EXPECT_EQ(im, want.m_Im);
    EXPECT_EQ(f.GetTitle(), "Pop(1) times T");
    std::uint32_t bits = 0;
    f.GetUsedVariables(bits);
    // T sets bit 10 and Pop(1) bit 0, which gives 0x400 + 0x1.
    EXPECT_EQ(bits, 0x401u);
    EXPECT_EQ(f.m_pFigure, nullptr);

    f.Clear();
    EXPECT_FALSE(f.Root());
    EXPECT_TRUE(f.m_Text.empty());
    re = 7;
    im = 8;
    const CComplex none = f.Evaluate(c, re, im);
    EXPECT_EQ(none.m_Re, 0.0);
    EXPECT_EQ(none.m_Im, 0.0);
    EXPECT_EQ(re, 7.0); // untouched without a tree
    EXPECT_EQ(im, 8.0);
    bits = 0;
    f.GetUsedVariables(bits);
    EXPECT_EQ(bits, 0u);
}

TEST(OutputFunction, CodeAndTreeGiveTheSameValue) {
    const ElementContext c = NumberedContext();
    // Right-nested products 100 deep need more operand stack than the code has: the tree is
    // evaluated instead. Constant subtrees (2 * 3 - 1) give the value the tree gives.
    std::unique_ptr<CExprNode> deep = Named(ID_POP2);
    // In postfix order each level leaves two operands waiting, the constant factor and Coh(1,2),
    // while the nested part is worked out, so 100 levels need about 200 places. The inexact 1.0 /
    // 3.0 would expose a constant part rounded differently.
    for (int k = 0; k < 100; ++k)
        deep = Op("*", Op("-", Op("*", Constant(2), Constant(3)), Constant(1.0 / 3.0)),
                  Op("+", Named(ID_COH12), std::move(deep)));
    // Taken now because the next line moves the tree away.
    const CComplex want = deep->Evaluate(c);
    COutputFunction f(std::move(deep), "deep");
    const CComplex got = f.Evaluate(c);
    EXPECT_EQ(got.m_Re, want.m_Re);
    EXPECT_EQ(got.m_Im, want.m_Im);

    // A tree put in place later is evaluated as it is.
    f.SetRoot(Op("/", Named(ID_T), Constant(4)));
    // T() has the real part 11, so 2.75 is expected; the code of the deep tree must no longer be
    // used.
    EXPECT_EQ(f.Evaluate(c).m_Re, 11.0 / 4.0);

    // A function of constants only, and a function whose argument is missing.
    auto sinOf = Named(FN_SIN);
    sinOf->m_pLeft = Op("*", Constant(0.5), Constant(0, 1));
    // The sine's argument is 0.5 * i and the cosine's missing one counts as 0, so the sum is 1 + i
    // sinh 0.5.
    COutputFunction g(Op("+", std::move(sinOf), Named(FN_COS)), "g");
    const CComplex v = g.Evaluate(c);
    const CComplex w = g.Root()->Evaluate(c);
    EXPECT_EQ(v.m_Re, w.m_Re);
    EXPECT_EQ(v.m_Im, w.m_Im);
}

TEST(OutputFunction, ClearProgram) {
    OutputProgram program;
    ClearProgram(program);
    EXPECT_TRUE(program.empty());
    program.push_back(std::make_unique<COutputFunction>(Named(ID_POP1), "a"));
    program.push_back(std::make_unique<COutputFunction>(Named(ID_POP2), "b"));
    ClearProgram(program);
    EXPECT_TRUE(program.empty());
    // vector::clear alone would keep the capacity, so this checks that the storage is released
    // too.
    EXPECT_EQ(program.capacity(), 0u);
}

} // namespace
