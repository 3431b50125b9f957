/*
 * Converts identifiers to their written form and back. Parse checks length, braces and dashes
 * first, so the fixed offsets it hands to ReadHex stay inside the text.
 */
#include "core/component/Guid.h"

#include "core/base/TextChars.h"

#include <cstdio>

namespace {

// Reads 2 * bytes hexadecimal digits at text[pos]; false when one is not a digit.
bool ReadHex(std::string_view text, std::size_t pos, int bytes, std::uint64_t& value) {
    // The caller guarantees the range. Up to 8 bytes fit in value, which holds a partial number
    // after a failure; "1F" gives 1 * 16 + 15 = 31.
    value = 0;
    for (int i = 0; i < 2 * bytes; ++i) {
        const int d = HexDigitValue(text[pos + static_cast<std::size_t>(i)]);
        if (d < 0)
            return false;
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    return true;
}

} // namespace

std::string CGuid::ToString() const {
    // 38 characters and the terminator take 39 of the 40 bytes.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(data1), static_cast<unsigned>(data2),
                  static_cast<unsigned>(data3), data4[0], data4[1], data4[2], data4[3], data4[4],
                  data4[5], data4[6], data4[7]);
    return text;
}

std::optional<CGuid> CGuid::Parse(std::string_view text) {
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}')
            return std::nullopt;
        // With the braces gone, both forms use the same offsets.
        text = text.substr(1, 36);
    }
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
        text[23] != '-')
        return std::nullopt;
    CGuid g;
    std::uint64_t v = 0;
    if (!ReadHex(text, 0, 4, v))
        return std::nullopt;
    g.data1 = static_cast<std::uint32_t>(v);
    if (!ReadHex(text, 9, 2, v))
        return std::nullopt;
    g.data2 = static_cast<std::uint16_t>(v);
    if (!ReadHex(text, 14, 2, v))
        return std::nullopt;
    g.data3 = static_cast<std::uint16_t>(v);
    // The pairs at 19 and 21 precede the dash at 23; the last pair occupies 34 and 35.
    static constexpr std::size_t kBytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text, kBytePos[i], 1, v))
            return std::nullopt;
        g.data4[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    }
    return g;
}
