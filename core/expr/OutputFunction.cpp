#include "core/expr/OutputFunction.h"

#include <algorithm>

namespace {

enum : std::uint16_t {
    OP_CONST,     // push value
    OP_ELEMENT,   // push context[arg]
    OP_CONJUGATE, // push conj(context[arg])
    OP_ZERO,      // push (0, 0)
    OP_ADD,
    OP_SUB,
    OP_MUL,
    OP_DIV,
    OP_FUNCTION1, // a := pop; push f(a, 0)
    OP_FUNCTION2, // b := pop; a := pop; push f(a, b)
};

} // namespace

COutputFunction::COutputFunction(std::unique_ptr<CExprNode> root, std::string label)
    : m_Text(std::move(label)), m_pRoot(std::move(root)) {
    BuildCode();
}

void COutputFunction::SetRoot(std::unique_ptr<CExprNode> root) {
    m_pRoot = std::move(root);
    BuildCode();
}

void COutputFunction::BuildCode() {
    m_Code.clear();
    int maxDepth = 0;
    if (!m_pRoot || !Emit(m_pRoot.get(), 0, maxDepth))
        m_Code.clear();
    m_Code.shrink_to_fit();
}

// Appends the postfix code of node, whose value will sit at stack index depth. A subtree that
// reads no context element becomes one constant, computed here with the very operations the
// evaluation would apply, so the value is the same. Returns false when the stack would grow
// beyond kMaxStack.
bool COutputFunction::Emit(const CExprNode* node, int depth, int& maxDepth) {
    if (depth >= kMaxStack)
        return false;
    maxDepth = std::max(maxDepth, depth + 1);
    const size_t start = m_Code.size();
    // The code of the operand at index at: a child or (0, 0) for a missing one.
    auto operand = [&](const CExprNode* child, int at) {
        if (child)
            return Emit(child, at, maxDepth);
        if (at >= kMaxStack)
            return false;
        maxDepth = std::max(maxDepth, at + 1);
        m_Code.push_back({OP_ZERO, 0, {}});
        return true;
    };
    // Folds the code from start on when it is two constants (a, b) followed by op.
    auto fold = [&]() {
        if (m_Code.size() != start + 3)
            return;
        const Instruction& a = m_Code[start];
        const Instruction& b = m_Code[start + 1];
        const Instruction& op = m_Code[start + 2];
        if ((a.op != OP_CONST && a.op != OP_ZERO) || (b.op != OP_CONST && b.op != OP_ZERO))
            return;
        CComplex v;
        switch (op.op) {
        case OP_ADD:
            v = a.value + b.value;
            break;
        case OP_SUB:
            v = a.value - b.value;
            break;
        case OP_MUL:
            v = a.value * b.value;
            break;
        case OP_DIV:
            v = a.value / b.value;
            break;
        case OP_FUNCTION2:
            v = ApplyFunction(op.arg, a.value, b.value);
            break;
        default:
            return;
        }
        m_Code.resize(start);
        m_Code.push_back({OP_CONST, 0, v});
    };

    const std::uint32_t kind = node->GetKind();
    if (kind == NODE_CONSTANT) {
        m_Code.push_back({OP_CONST, 0, node->m_Value});
        return true;
    }
    if (kind == NODE_NAMED) {
        const std::uint16_t id = node->GetId();
        if (id >= FN_ABS) {
            if (!operand(node->m_pLeft.get(), depth))
                return false;
            if (id == FN_POW || node->m_pRight) {
                if (!operand(node->m_pRight.get(), depth + 1))
                    return false;
                m_Code.push_back({OP_FUNCTION2, id, {}});
                fold();
            } else if (m_Code.size() == start + 1 &&
                       (m_Code[start].op == OP_CONST || m_Code[start].op == OP_ZERO)) {
                m_Code[start] = {OP_CONST, 0, ApplyFunction(id, m_Code[start].value, CComplex())};
            } else {
                m_Code.push_back({OP_FUNCTION1, id, {}});
            }
            return true;
        }
        const int element = ContextElementOf(id);
        if (element < 0)
            m_Code.push_back({OP_ZERO, 0, {}});
        else
            m_Code.push_back(
                {id <= ID_R ? OP_ELEMENT : OP_CONJUGATE, static_cast<std::uint16_t>(element), {}});
        return true;
    }
    std::uint16_t op = 0;
    switch (kind) {
    case NODE_ADD:
        op = OP_ADD;
        break;
    case NODE_SUB:
        op = OP_SUB;
        break;
    case NODE_MUL:
        op = OP_MUL;
        break;
    case NODE_DIV:
        op = OP_DIV;
        break;
    default:
        m_Code.push_back({OP_ZERO, 0, {}});
        return true;
    }
    if (!operand(node->m_pLeft.get(), depth) || !operand(node->m_pRight.get(), depth + 1))
        return false;
    m_Code.push_back({op, 0, {}});
    fold();
    return true;
}

int COutputFunction::SingleElement(bool* conjugate) const {
    if (!m_pRoot || m_Code.size() != 1 ||
        (m_Code[0].op != OP_ELEMENT && m_Code[0].op != OP_CONJUGATE))
        return -1;
    *conjugate = m_Code[0].op == OP_CONJUGATE;
    return m_Code[0].arg;
}

CComplex COutputFunction::Evaluate(const ElementContext& context) const {
    if (!m_pRoot)
        return {};
    if (m_Code.empty()) // too deep for the code's operand stack
        return m_pRoot->Evaluate(context);
    // Real and imaginary parts in separate arrays, left uninitialised (only the slots the code
    // pushes are read); scalar slots keep the stores and loads of neighbouring operands apart.
    double re[kMaxStack];
    double im[kMaxStack];
    int sp = 0;
    auto push = [&](const CComplex& v) {
        re[sp] = v.m_Re;
        im[sp] = v.m_Im;
        ++sp;
    };
    auto top = [&](int k) { return CComplex(re[k], im[k]); };
    auto set = [&](int k, const CComplex& v) {
        re[k] = v.m_Re;
        im[k] = v.m_Im;
    };
    for (const Instruction& in : m_Code) {
        switch (in.op) {
        case OP_CONST:
            push(in.value);
            break;
        case OP_ELEMENT:
            push(context[in.arg]);
            break;
        case OP_CONJUGATE:
            push(context[in.arg].Conj());
            break;
        case OP_ZERO:
            push(CComplex());
            break;
        case OP_ADD:
            --sp;
            set(sp - 1, top(sp - 1) + top(sp));
            break;
        case OP_SUB:
            --sp;
            set(sp - 1, top(sp - 1) - top(sp));
            break;
        case OP_MUL:
            --sp;
            set(sp - 1, top(sp - 1) * top(sp));
            break;
        case OP_DIV:
            --sp;
            set(sp - 1, top(sp - 1) / top(sp));
            break;
        case OP_FUNCTION1:
            set(sp - 1, ApplyFunction(in.arg, top(sp - 1), CComplex()));
            break;
        case OP_FUNCTION2:
            --sp;
            set(sp - 1, ApplyFunction(in.arg, top(sp - 1), top(sp)));
            break;
        default:
            break;
        }
    }
    return top(0);
}

void COutputFunction::Clear() {
    m_pRoot.reset();
    m_Text.clear();
    m_Code.clear();
    m_Code.shrink_to_fit();
}

std::string COutputFunction::GetTitle() const {
    static constexpr const char* kWhite = " \t\r\n\v\f";
    const size_t b = m_Text.find_first_not_of(kWhite);
    if (b == std::string::npos)
        return std::string();
    const size_t e = m_Text.find_last_not_of(kWhite);
    return m_Text.substr(b, e - b + 1);
}

void COutputFunction::GetUsedVariables(std::uint32_t& bits) const {
    if (m_pRoot)
        m_pRoot->CollectUsedVariables(bits);
}

void ClearProgram(OutputProgram& program) {
    for (auto& f : program) {
        if (f)
            f->Clear();
        f.reset();
    }
    program.clear();
    program.shrink_to_fit();
}
