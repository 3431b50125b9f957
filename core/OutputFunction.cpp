/*
 * Releases compiled output functions and derives their titles. ClearProgram empties each function
 * still present before dropping it, and leaves the figure windows alone.
 */
#include "core/OutputFunction.h"

void COutputFunction::Clear() {
    m_pRoot.reset();
    m_Text.clear();
}

std::string COutputFunction::GetTitle() const {
    static constexpr const char* kWhite = " \t\r\n\v\f";
    const size_t b = m_Text.find_first_not_of(kWhite);
    // A label of nothing but white space gives an empty title.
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
