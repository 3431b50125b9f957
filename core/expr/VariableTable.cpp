/*
 * Stores variables in definition order, with a hash index from name to position.
 */
#include "core/expr/VariableTable.h"

int CVariableTable::Find(std::string_view name) const {
    const auto it = m_Index.find(name);
    return it == m_Index.end() ? -1 : it->second;
}

bool CVariableTable::Add(std::string name, std::string value) {
    if (Find(name) >= 0)
        return false;
    // Indexed before the append, while Count() is still the new entry's position.
    m_Index.emplace(name, Count());
    m_TotalValueLength += value.size();
    m_Entries.emplace_back(std::move(name), std::move(value));
    return true;
}
