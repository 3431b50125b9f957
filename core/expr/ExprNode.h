#pragma once
#include "core/expr/Complex.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

// Expression ids: 0-9 the density-matrix elements in packed order, 10-12 the scan variables,
// 13-18 the reversed coherences (conjugates), 0x80-0x8D the functions.
enum : std::uint16_t {
    ID_POP1 = 0,
    ID_POP2 = 1,
    ID_COH12 = 2,
    ID_POP3 = 3,
    ID_COH13 = 4,
    ID_COH23 = 5,
    ID_POP4 = 6,
    ID_COH14 = 7,
    ID_COH24 = 8,
    ID_COH34 = 9,
    ID_T = 10,
    ID_S = 11,
    ID_R = 12,
    ID_COH21 = 13,
    ID_COH31 = 14,
    ID_COH32 = 15,
    ID_COH41 = 16,
    ID_COH42 = 17,
    ID_COH43 = 18,
    FN_ABS = 0x80,
    FN_CONJ = 0x81,
    FN_RE = 0x82,
    FN_IM = 0x83,
    FN_EXP = 0x84,
    FN_LN = 0x85,
    FN_LOG = 0x86,
    FN_SIN = 0x87,
    FN_COS = 0x88,
    FN_TAN = 0x89,
    FN_ASIN = 0x8A,
    FN_ACOS = 0x8B,
    FN_ATAN = 0x8C,
    FN_POW = 0x8D,
};

// Node kinds (low word of CExprNode::m_Kind).
enum : std::uint32_t {
    NODE_CONSTANT = 0x1,
    NODE_NAMED = 0x2,
    NODE_ADD = 0x10,
    NODE_SUB = 0x20,
    NODE_MUL = 0x40,
    NODE_DIV = 0x80,
    NODE_ERROR = 0x100,
};

// Values an output function reads at one calculated point: elements 0-9 of the density matrix
// (packed order), 10 the time T, 11 the S variable, 12 the R variable.
inline constexpr int kContextSize = 13;
using ElementContext = std::array<CComplex, kContextSize>;

// One node of a compiled output function: a constant, an observable or scan variable, a
// function with its argument subtrees (left = first argument, right = second argument of
// "pow"), or a binary operator. A node owns its subtrees.
class CExprNode {
public:
    CComplex m_Value;     // value of a constant node, (0, 0) otherwise
    std::uint32_t m_Kind; // low 16 bits: node kind; high 16 bits: id of a named node
    std::unique_ptr<CExprNode> m_pLeft;
    std::unique_ptr<CExprNode> m_pRight;

    explicit CExprNode(const CComplex& value) : m_Value(value), m_Kind(NODE_CONSTANT) {}
    explicit CExprNode(std::uint16_t id) : m_Kind(NODE_NAMED | (std::uint32_t(id) << 16)) {}
    // Operator node from its token text: '+', '-', '*', '/'; any other text gives kind 0.
    explicit CExprNode(std::string_view opText);
    // Frees the subtrees without recursion, so that deep trees cannot exhaust the stack.
    ~CExprNode();

    CExprNode(const CExprNode&) = delete;
    CExprNode& operator=(const CExprNode&) = delete;

    std::uint32_t GetKind() const { return m_Kind & 0xFFFFu; }
    void SetId(std::uint16_t id) { m_Kind = NODE_NAMED | (std::uint32_t(id) << 16); }
    std::uint16_t GetId() const { return static_cast<std::uint16_t>(m_Kind >> 16); }

    // Value at one point, left subtree before right; allocates nothing. Division by zero and
    // the like give infinities or NaNs.
    CComplex Evaluate(const ElementContext& context) const;

    // Frees both subtrees; both children become null.
    void DeleteChildren();
    // Exchanges value, kind and both children with other.
    void SwapContents(CExprNode& other);
    // This node or a descendant is a named node.
    bool ContainsNamed() const;
    // Sets bit id for every named node with id 0-12, and for 13-18 the bit of the element
    // they conjugate (2, 4, 5, 7, 8, 9). Never clears bits.
    void CollectUsedVariables(std::uint32_t& bits) const;
};

// Frees a tree (null accepted) and returns null.
std::nullptr_t DeleteTree(std::unique_ptr<CExprNode>& node);

// The function of id applied to its arguments a (first) and b (second, "pow" only); an id
// outside 0x80-0x8D gives (0, 0).
CComplex ApplyFunction(std::uint16_t id, const CComplex& a, const CComplex& b);

// Context element read by an observable id 0-18: the element itself for 0-12, the element
// conjugated for 13-18 (2, 4, 5, 7, 8, 9); -1 for other ids.
int ContextElementOf(std::uint16_t id);
