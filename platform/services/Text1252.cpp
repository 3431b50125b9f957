/*
 * Converts between Windows-1252 bytes and wx strings, using one table in both directions for 0x80
 * to 0x9F; the other bytes equal their code points.
 */
#include "platform/services/Text1252.h"

namespace {

// Code points of bytes 0x80..0x9F; 0 where the code page leaves a byte undefined (kept as the
// C1 control of the same value).
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// 0x80 gives 0x20AC from the table, while 0x81, whose entry is 0, and 0x41 come back unchanged.
char32_t Decode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0)
        return kHigh[c - 0x80];
    return c;
}

} // namespace

wxString FromCp1252(const std::string& text) {
    wxString out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out += wxUniChar(static_cast<wxUint32>(Decode(c)));
    return out;
}

std::string ToCp1252(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (wxUniChar ch : text) {
        const wxUint32 u = ch.GetValue();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        // The reverse lookup: 0x20AC sits at index 0 and gives 0x80, and 0x0081 matches the empty
        // slot 1 and gives 0x81, so every byte survives a round trip. Without a match the "?"
        // stays.
        char found = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u || (kHigh[i] == 0 && u == wxUint32(0x80 + i))) {
                found = static_cast<char>(0x80 + i);
                break;
            }
        out += found;
    }
    return out;
}
