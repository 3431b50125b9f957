/*
 * Turns line thicknesses into display text and supplies the factory style words, which the
 * header's inline helpers split into display and printing parts.
 */
#include "core/editing/LineWidthsRules.h"

#include "core/settings/Preferences.h"

#include <charconv>

std::string DisplayThicknessText(unsigned pixels) {
    return std::to_string(pixels) + (pixels == 1 ? " pixel" : " pixels");
}

std::string PrintThicknessText(unsigned units, bool metric) {
    const double value = metric ? units * 0.025 : units * 0.001;
    // to_chars writes no terminating zero and ignores the locale, so the text is built up to r.ptr
    // and keeps a decimal point. 10 units give "0.250 mm" or "0.010 in".
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
    std::string text(buf, r.ptr);
    if (units >= 1)
        text += metric ? " mm" : " in";
    return text;
}

std::array<std::uint32_t, kLineStyleCount> FactoryLineStyles() {
    int out[kLineStyleCount] = {};
    GetFactoryDefaults("General", "GEN31", kLineStyleCount, out);
    std::array<std::uint32_t, kLineStyleCount> words{};
    for (int i = 0; i < kLineStyleCount; ++i)
        words[static_cast<size_t>(i)] = static_cast<std::uint32_t>(out[i]);
    return words;
}
