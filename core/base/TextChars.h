#pragma once
#include <string_view>

// Character tests of the "C" locale that the text readers share, whatever the process locale.

// Blank, tab, line feed, carriage return, vertical tab or form feed.
constexpr bool IsWhiteChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// s without the white characters at its start and end.
constexpr std::string_view TrimWhite(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && IsWhiteChar(s[b]))
        ++b;
    std::size_t e = s.size();
    while (e > b && IsWhiteChar(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// The value 0..15 of a hexadecimal digit (either case), -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
