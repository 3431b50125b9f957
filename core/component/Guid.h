#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 128-bit class, interface or library identifier, written
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hexadecimal) in the settings store.
// Plain data: it crosses between the program and a loaded component module by value.
struct CGuid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    std::string ToString() const;
    // Accepts the written form with or without braces, hexadecimal digits in either case;
    // anything else is absent.
    static std::optional<CGuid> Parse(std::string_view text);

    friend bool operator==(const CGuid&, const CGuid&) = default;
};
