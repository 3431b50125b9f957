#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The variables of one compilation of an output-function program, in definition order: each
// name with its value text (already substituted with the variables defined before it).
class CVariableTable {
public:
    // Index of name in definition order (case-sensitive), or -1.
    int Find(std::string_view name) const;
    // Appends a variable; a name already present is not added again (returns false).
    bool Add(std::string name, std::string value);

    int Count() const { return static_cast<int>(m_Entries.size()); }
    bool Empty() const { return m_Entries.empty(); }
    const std::string& Name(int i) const { return m_Entries[static_cast<size_t>(i)].first; }
    const std::string& Value(int i) const { return m_Entries[static_cast<size_t>(i)].second; }
    // Sum of the value lengths, in characters.
    size_t TotalValueLength() const { return m_TotalValueLength; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::pair<std::string, std::string>> m_Entries;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> m_Index;
    size_t m_TotalValueLength = 0;
};
