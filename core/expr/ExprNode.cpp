/*
 * Evaluates, inspects and frees the trees of compiled output functions. Evaluate walks a tree
 * recursively, reads named values from the caller's context and hands function ids to
 * ApplyFunction, which works on argument values alone. ContextElementOf maps reversed coherences
 * to the elements they conjugate, for evaluation and for the collection of used variables alike.
 * Freeing runs in a loop, whereas the other walks recurse, so their stack use grows with tree
 * depth.
 */
#include "core/expr/ExprNode.h"

#include <utility>

namespace {

// Frees a tree by right rotations: O(n), constant stack.
void FreeIteratively(std::unique_ptr<CExprNode> t) {
    while (t) {
        if (t->m_pLeft) {
            std::unique_ptr<CExprNode> l = std::move(t->m_pLeft);
            // The left child's right subtree must find its new place under t before t itself is
            // hung there; the reverse order would overwrite and free it.
            t->m_pLeft = std::move(l->m_pRight);
            l->m_pRight = std::move(t);
            t = std::move(l);
        } else {
            // The right subtree is detached first, because resetting t destroys whatever it still
            // owns.
            std::unique_ptr<CExprNode> r = std::move(t->m_pRight);
            t.reset(); // no children left: no recursion
            t = std::move(r);
        }
    }
}

} // namespace

CExprNode::CExprNode(std::string_view opText) : m_Kind(0) {
    if (opText.empty())
        return;
    switch (opText[0]) {
    case '+':
        m_Kind = NODE_ADD;
        break;
    case '-':
        m_Kind = NODE_SUB;
        break;
    case '*':
        m_Kind = NODE_MUL;
        break;
    case '/':
        m_Kind = NODE_DIV;
        break;
    default:
        break;
    }
}

CExprNode::~CExprNode() {
    DeleteChildren();
}

void CExprNode::DeleteChildren() {
    FreeIteratively(std::move(m_pLeft));
    FreeIteratively(std::move(m_pRight));
}

void CExprNode::SwapContents(CExprNode& other) {
    std::swap(m_Value, other.m_Value);
    std::swap(m_Kind, other.m_Kind);
    std::swap(m_pLeft, other.m_pLeft);
    std::swap(m_pRight, other.m_pRight);
}

int ContextElementOf(std::uint16_t id) {
    static constexpr int kConjugated[] = {2, 4, 5, 7, 8, 9};
    if (id <= ID_R)
        return id;
    // Id 17, for example, gives index 17 - 13 = 4 and so element 8.
    if (id <= ID_COH43)
        return kConjugated[id - ID_COH21];
    return -1;
}

CComplex CExprNode::Evaluate(const ElementContext& context) const {
    const std::uint32_t kind = GetKind();
    if (kind == NODE_CONSTANT)
        return m_Value;
    const CComplex zero;
    // A missing child counts as (0, 0), so a NODE_SUB node with only a right child b yields -b.
    const CComplex a = m_pLeft ? m_pLeft->Evaluate(context) : zero;
    const CComplex b = m_pRight ? m_pRight->Evaluate(context) : zero;
    switch (kind) {
    case NODE_NAMED: {
        const std::uint16_t id = GetId();
        if (id >= FN_ABS)
            return ApplyFunction(id, a, b);
        if (id <= ID_R)
            return context[id];
        if (id <= ID_COH43)
            return context[ContextElementOf(id)].Conj();
        return zero;
    }
    case NODE_ADD:
        return a + b;
    case NODE_SUB:
        return a - b;
    case NODE_MUL:
        return a * b;
    case NODE_DIV:
        return a / b;
    default:
        return zero;
    }
}

bool CExprNode::ContainsNamed() const {
    // Function nodes are named nodes too, so a function of constants alone also gives true.
    return GetKind() == NODE_NAMED || (m_pLeft && m_pLeft->ContainsNamed()) ||
           (m_pRight && m_pRight->ContainsNamed());
}

void CExprNode::CollectUsedVariables(std::uint32_t& bits) const {
    if (GetKind() == NODE_NAMED) {
        const int element = ContextElementOf(GetId());
        // Function ids map to -1 and must not reach the shift; their arguments are still visited
        // below. Id 14 maps to element 4 and sets 0x10.
        if (element >= 0)
            bits |= 1u << element;
    }
    if (m_pLeft)
        m_pLeft->CollectUsedVariables(bits);
    if (m_pRight)
        m_pRight->CollectUsedVariables(bits);
}

std::nullptr_t DeleteTree(std::unique_ptr<CExprNode>& node) {
    node.reset();
    return nullptr;
}

CComplex ApplyFunction(std::uint16_t id, const CComplex& a, const CComplex& b) {
    switch (id) {
    case FN_ABS:
        return {a.Abs(), 0.0};
    case FN_CONJ:
        return a.Conj();
    case FN_RE:
        return {a.m_Re, 0.0};
    case FN_IM:
        return {a.m_Im, 0.0};
    case FN_EXP:
        return a.Exp();
    case FN_LN:
        return a.Ln();
    case FN_LOG:
        return a.Log10();
    case FN_SIN:
        return a.Sin();
    case FN_COS:
        return a.Cos();
    case FN_TAN:
        return a.Tan();
    case FN_ASIN:
        return a.Asin();
    case FN_ACOS:
        return a.Acos();
    case FN_ATAN:
        return a.Atan();
    case FN_POW:
        return a.Pow(b);
    default:
        return {};
    }
}
