#pragma once
#include "core/ExprNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFigure;

// One compiled output function: its expression tree, its label and the figure window that
// collects its values.
class COutputFunction {
public:
    std::unique_ptr<CExprNode> m_pRoot;
    // The text between the first pair of double quotes of the program line, else the line.
    std::string m_Text;
    // Set and read by the document; not owned.
    CFigure* m_pFigure = nullptr;

    COutputFunction(std::unique_ptr<CExprNode> root, std::string label)
        : m_pRoot(std::move(root)), m_Text(std::move(label)) {}

    // The root's value, also stored in re and im; without a tree (0, 0) and re, im untouched.
    CComplex Evaluate(const ElementContext& context, double& re, double& im) const {
        if (!m_pRoot)
            return {};
        const CComplex v = m_pRoot->Evaluate(context);
        re = v.m_Re;
        im = v.m_Im;
        return v;
    }
    CComplex Evaluate(const ElementContext& context) const {
        return m_pRoot ? m_pRoot->Evaluate(context) : CComplex();
    }

    // Frees the tree and empties the label.
    void Clear();
    // The label without leading and trailing white space (the title of the figure).
    std::string GetTitle() const;
    // Adds the bits of the context elements the tree reads (see CollectUsedVariables).
    void GetUsedVariables(std::uint32_t& bits) const;
};

// The compiled program, in program order.
using OutputProgram = std::vector<std::unique_ptr<COutputFunction>>;

// Clears and frees every function, then empties the array.
void ClearProgram(OutputProgram& program);
