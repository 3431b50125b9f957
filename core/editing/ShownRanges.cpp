/*
 * Keeps the full-precision values behind displayed texts, so that reading back an unedited,
 * rounded text doesn't lose digits.
 */
#include "core/editing/ShownRanges.h"

#include "core/numbers/NumberText.h"

#include <algorithm>
#include <cmath>

void CShownRanges::Remember(int field, const std::string& text, double from, double to, int kind) {
    m_Shown[field] = {text, from, kind == SCAN_FIXED ? from : to, kind};
}

namespace {

// Within the accuracy of a full text (15 significant digits), with room for the last digit.
bool ReadsAs(double read, double shown) {
    // The tolerance is relative, so zero matches only zero in practice.
    return std::fabs(read - shown) <= 1e-14 * std::max(std::fabs(read), std::fabs(shown));
}

} // namespace

bool CShownRanges::KeepShown(int field, const std::string& text, double& from, double& to,
                             int& kind) const {
    const auto it = m_Shown.find(field);
    if (it == m_Shown.end() || it->second.text != text)
        return false;
    const Shown& s = it->second;
    // Values that already agree are left alone and give false; true means the caller's values were
    // replaced, for example 0.333 by a remembered 0.33333.
    if (ReadsAs(from, s.from) && ReadsAs(to, s.to))
        return false;
    from = s.from;
    to = s.to;
    kind = s.kind;
    return true;
}
