#pragma once
#include <array>
#include <cstdint>
#include <string>

// The seven user line styles (1..7) of the Customize Lines dialog. Each is one preference
// word: low word the display thickness in pixels, high word the printing thickness in
// thousandths of an inch.
constexpr int kLineStyleCount = 7;
constexpr int kDisplayThicknessMin = 1; // pixels
constexpr int kDisplayThicknessMax = 9;
constexpr int kPrintThicknessMin = 0;   // 0.001 inch
constexpr int kPrintThicknessMax = 100;

inline unsigned DisplayThickness(std::uint32_t word) { return word & 0xFFFFu; }
inline unsigned PrintThickness(std::uint32_t word) { return word >> 16; }
inline std::uint32_t LineStyleWord(unsigned display, unsigned print) {
    return (print << 16) | (display & 0xFFFFu);
}

// "1 pixel", "2 pixels".
std::string DisplayThicknessText(unsigned pixels);
// The printing thickness with three decimals: millimetres at 0.025 mm per unit, or inches at
// 0.001 in per unit; the unit " mm" or " in" follows only from 1 unit on ("0.000" has none).
std::string PrintThicknessText(unsigned units, bool metric);

// The factory words of the seven styles (the defaults table's GEN31..GEN37).
std::array<std::uint32_t, kLineStyleCount> FactoryLineStyles();
