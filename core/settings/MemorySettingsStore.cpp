/*
 * Keeps settings in an ordered map keyed by the case-folded section and key, while the entry
 * itself carries the spelling of its last write. Reads share one lookup and then check the stored
 * type; writes replace the whole entry. Since lookups, writes and removals all fold their names
 * first, "General"/"GEN0" and "general"/"gen0" reach the same entry.
 */
#include "core/settings/MemorySettingsStore.h"

namespace {

// Folds only A to Z, whatever the locale; bytes above 0x7F pass through unchanged.
std::string FoldCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

std::pair<std::string, std::string> CMemorySettingsStore::Fold(std::string_view section,
                                                               std::string_view key) {
    return {FoldCase(section), FoldCase(key)};
}

// The pointer leads into the map, so it must not be used after that entry is removed.
const CMemorySettingsStore::Entry* CMemorySettingsStore::Find(std::string_view section,
                                                              std::string_view key) const {
    auto it = m_entries.find(Fold(section, key));
    return it == m_entries.end() ? nullptr : &it->second;
}

std::optional<std::uint32_t> CMemorySettingsStore::GetInt(std::string_view section,
                                                          std::string_view key) const {
    const Entry* e = Find(section, key);
    if (!e)
        return std::nullopt;
    // A string entry counts as absent here; its text is not converted to a number.
    if (const auto* v = std::get_if<std::uint32_t>(&e->value))
        return *v;
    return std::nullopt;
}

void CMemorySettingsStore::PutInt(std::string_view section, std::string_view key,
                                  std::uint32_t value) {
    // Replaces a string stored under the same name too, so the entry changes type.
    m_entries[Fold(section, key)] = Entry{std::string(section), std::string(key), value};
}

std::optional<std::string> CMemorySettingsStore::GetString(std::string_view section,
                                                           std::string_view key) const {
    const Entry* e = Find(section, key);
    if (!e)
        return std::nullopt;
    if (const auto* v = std::get_if<std::string>(&e->value))
        return *v;
    return std::nullopt;
}

void CMemorySettingsStore::PutString(std::string_view section, std::string_view key,
                                     std::string_view value) {
    m_entries[Fold(section, key)] =
        Entry{std::string(section), std::string(key), std::string(value)};
}

void CMemorySettingsStore::Remove(std::string_view section, std::string_view key) {
    m_entries.erase(Fold(section, key));
}
