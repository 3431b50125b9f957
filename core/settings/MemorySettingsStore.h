#pragma once
#include "core/settings/SettingsStore.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <variant>

// Settings held in memory only: the store of the tests, and the base of the file store.
class CMemorySettingsStore : public CSettingsStore {
public:
    struct Entry {
        std::string section; // spelling of the last write
        std::string key;
        std::variant<std::uint32_t, std::string> value;
    };

    std::optional<std::uint32_t> GetInt(std::string_view section,
                                        std::string_view key) const override;
    void PutInt(std::string_view section, std::string_view key, std::uint32_t value) override;
    std::optional<std::string> GetString(std::string_view section,
                                         std::string_view key) const override;
    void PutString(std::string_view section, std::string_view key, std::string_view value) override;
    void Remove(std::string_view section, std::string_view key) override;

    std::size_t Size() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

    // Entries ordered by section, then key (ASCII case folded).
    using EntryMap = std::map<std::pair<std::string, std::string>, Entry>;
    const EntryMap& Entries() const { return m_entries; }

private:
    static std::pair<std::string, std::string> Fold(std::string_view section, std::string_view key);
    const Entry* Find(std::string_view section, std::string_view key) const;

    EntryMap m_entries;
};
