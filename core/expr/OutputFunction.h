#pragma once
#include "core/expr/ExprNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFigure;

// One compiled output function: its expression tree, its label and the figure window that
// collects its values.
class COutputFunction {
public:
    // The text between the first pair of double quotes of the program line, else the line.
    std::string m_Text;
    // Set and read by the document; not owned.
    CFigure* m_pFigure = nullptr;

    COutputFunction(std::unique_ptr<CExprNode> root, std::string label);

    // The compiled tree (owned; null after Clear).
    const CExprNode* Root() const { return m_pRoot.get(); }
    // Replaces the tree (and the code made from it).
    void SetRoot(std::unique_ptr<CExprNode> root);

    // The root's value, also stored in re and im; without a tree (0, 0) and re, im untouched.
    // Allocates nothing: the tree is run as postfix code made once at construction (the same
    // operations in the same order, so the same value as CExprNode::Evaluate).
    CComplex Evaluate(const ElementContext& context, double& re, double& im) const {
        if (!m_pRoot)
            return {};
        const CComplex v = Evaluate(context);
        re = v.m_Re;
        im = v.m_Im;
        return v;
    }
    CComplex Evaluate(const ElementContext& context) const;
    // The context element whose value (conjugated when *conjugate) the whole function is, or -1
    // when it is anything else; Evaluate then gives exactly that element.
    int SingleElement(bool* conjugate) const;

    // Frees the tree and empties the label.
    void Clear();
    // The label without leading and trailing white space (the title of the figure).
    std::string GetTitle() const;
    // Adds the bits of the context elements the tree reads (see CollectUsedVariables).
    void GetUsedVariables(std::uint32_t& bits) const;

private:
    struct Instruction {
        std::uint16_t op;
        std::uint16_t arg; // context element, or function id
        CComplex value;
    };
    // Operand stack depth the postfix code may use; deeper trees are evaluated recursively.
    static constexpr int kMaxStack = 64;

    void BuildCode();
    bool Emit(const CExprNode* node, int depth, int& maxDepth);

    std::unique_ptr<CExprNode> m_pRoot;
    std::vector<Instruction> m_Code; // empty: evaluate the tree itself
};

// The compiled program, in program order.
using OutputProgram = std::vector<std::unique_ptr<COutputFunction>>;

// Clears and frees every function, then empties the array.
void ClearProgram(OutputProgram& program);
