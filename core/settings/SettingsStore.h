#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Per-user settings in named sections of named values, the program's stand-in for the
// registry profile. A value is either a 32-bit word (every bit pattern is an ordinary value,
// 0x7FFFFFFF included) or an 8-bit string; a value that is not there is reported as absent.
// Section and key names compare without regard to ASCII case, as registry names do.
class CSettingsStore {
public:
    virtual ~CSettingsStore() = default;

    // Absent when the value is missing or is a string.
    virtual std::optional<std::uint32_t> GetInt(std::string_view section,
                                                std::string_view key) const = 0;
    virtual void PutInt(std::string_view section, std::string_view key, std::uint32_t value) = 0;

    // Absent when the value is missing or is a word.
    virtual std::optional<std::string> GetString(std::string_view section,
                                                 std::string_view key) const = 0;
    virtual void PutString(std::string_view section, std::string_view key,
                           std::string_view value) = 0;

    virtual void Remove(std::string_view section, std::string_view key) = 0;

    std::uint32_t GetIntOr(std::string_view section, std::string_view key,
                           std::uint32_t fallback) const {
        return GetInt(section, key).value_or(fallback);
    }
    std::string GetStringOr(std::string_view section, std::string_view key,
                            std::string_view fallback) const {
        auto v = GetString(section, key);
        return v ? *v : std::string(fallback);
    }
};
