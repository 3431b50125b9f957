/*
 * Holds a palette in fixed blocks: user colours at 0 to 11, the colour scale at 12 to 91, its dark
 * form at 92 to 131, greys at 132 to 171 and a gradient at 172 to 211. Build refills all of it,
 * and the gradient comes last because it is computed from user entries 10 and 11. SetUserColour
 * and SetEntry change one entry and leave the gradient as it is until UpdateGradient or Build
 * runs.
 */
#include "core/drawing/PaletteTable.h"

#include <algorithm>
#include <cmath>

namespace {

struct Anchor {
    int r, g, b;
};

// The 20 anchors of the colour scale, dark blue to dark red, and the end point after the last.
constexpr Anchor kAnchors[21] = {
    {0, 0, 128},   {0, 0, 192},   {0, 0, 255},   {0, 128, 255}, {0, 192, 255}, {0, 255, 255},
    {0, 192, 192}, {0, 128, 96},  {0, 96, 0},    {0, 128, 0},   {0, 192, 0},   {0, 255, 0},
    {128, 255, 0}, {192, 255, 0}, {255, 255, 0}, {255, 192, 0}, {255, 128, 0}, {255, 96, 0},
    {255, 0, 0},   {192, 0, 0},   {64, 0, 0}};

// floor(a / b) for b > 0 (integer division rounds toward zero).
int FloorDiv(int a, int b) {
    int q = a / b;
    // Example: -63 / 4 truncates to -15 with a remainder, so the result becomes -16; a scale step
    // from 255 down to 192 then starts with 239, not 240.
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

CPaletteTable::Entry MakeEntry(int r, int g, int b, std::uint8_t flags = 0) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b), flags};
}

} // namespace

const std::array<COLORREF, CPaletteTable::kUserColours> CPaletteTable::kFactoryUserColours = {
    6437911, 13791541, 16747317, 16762778, 16772269, 120,
    199,     27113,    50175,    12376831, 4653056,  16722431};

CPaletteTable::CPaletteTable() { Build(kFactoryUserColours); }

void CPaletteTable::Build(const std::array<COLORREF, kUserColours>& userColours) {
    m_entries.fill(Entry{});
    for (int i = 0; i < kUserColours; ++i) {
        COLORREF c = userColours[i];
        // PC_RESERVED marks the entry as one that may change, which keeps Windows from matching
        // colours of other windows to it.
        m_entries[i] = MakeEntry(GetRValue(c), GetGValue(c), GetBValue(c), PC_RESERVED);
    }
    // Colour scale: four steps from each anchor toward the next, rounding toward minus infinity.
    for (int k = 0; k < 20; ++k) {
        const Anchor& a = kAnchors[k];
        const Anchor& n = kAnchors[k + 1];
        for (int s = 0; s < 4; ++s)
            m_entries[12 + 4 * k + s] =
                MakeEntry(a.r + FloorDiv(s * (n.r - a.r), 4), a.g + FloorDiv(s * (n.g - a.g), 4),
                          a.b + FloorDiv(s * (n.b - a.b), 4));
    }
    // The last step would be 96 by the rule; the scale ends on dark red 128 instead.
    m_entries[91].red = 128;
    // Dark scale: two steps per anchor at half intensity.
    for (int k = 0; k < 20; ++k) {
        const Anchor& a = kAnchors[k];
        const Anchor& n = kAnchors[k + 1];
        // Example: k = 0, s = 1 gives blue 128 + 32 = 160, halved to 80, in entry 93.
        for (int s = 0; s < 2; ++s)
            m_entries[92 + 2 * k + s] = MakeEntry(FloorDiv(a.r + FloorDiv(s * (n.r - a.r), 2), 2),
                                                  FloorDiv(a.g + FloorDiv(s * (n.g - a.g), 2), 2),
                                                  FloorDiv(a.b + FloorDiv(s * (n.b - a.b), 2), 2));
    }
    for (int j = 0; j < 40; ++j) {
        // Dividing by 39 makes the 40 steps run from 0 to exactly 255; j = 20 gives 130.
        int grey = j * 255 / 39;
        m_entries[132 + j] = MakeEntry(grey, grey, grey);
    }
    UpdateGradient();
}

void CPaletteTable::UpdateGradient() {
    const Entry c10 = m_entries[10];
    const Entry c11 = m_entries[11];
    const double dr = (c11.red - c10.red) * (1.0 / 39);
    const double dg = (c11.green - c10.green) * (1.0 / 39);
    const double db = (c11.blue - c10.blue) * (1.0 / 39);
    auto channel = [](double delta, int j, int start) {
        // Cuts the fraction: from red 0 to 255, j = 1 gives 6.54 and so 6. The limits keep a
        // rounding error from leaving the byte range.
        double v = std::trunc(delta * j + start);
        return static_cast<int>(std::clamp(v, 0.0, 255.0));
    };
    for (int j = 0; j < 40; ++j)
        m_entries[172 + j] = MakeEntry(channel(dr, j, c10.red), channel(dg, j, c10.green),
                                       channel(db, j, c10.blue));
}

bool CPaletteTable::GetEntry(int index, Entry& out) const {
    if (index < 0 || index >= kEntries)
        return false;
    out = m_entries[index];
    return true;
}

bool CPaletteTable::SetEntry(int index, const Entry& entry) {
    if (index < 0 || index >= kEntries)
        return false;
    m_entries[index] = entry;
    return true;
}

COLORREF CPaletteTable::GetColour(int index) const {
    if (index < 0 || index >= kEntries)
        return RGB(0, 0, 0);
    const Entry& e = m_entries[index];
    return RGB(e.red, e.green, e.blue);
}

bool CPaletteTable::SetUserColour(int index, COLORREF colour) {
    if (index < 0 || index >= kUserColours)
        return false;
    m_entries[index] = MakeEntry(GetRValue(colour), GetGValue(colour), GetBValue(colour),
                                 PC_RESERVED);
    return true;
}

std::array<COLORREF, CPaletteTable::kUserColours> CPaletteTable::GetUserColours() const {
    std::array<COLORREF, kUserColours> out{};
    for (int i = 0; i < kUserColours; ++i)
        out[i] = GetColour(i);
    return out;
}

COLORREF CPaletteTable::Resolve(COLORREF colour) const {
    // A high byte of 1 marks a palette index in the low 16 bits: 0x0100000C reads entry 12. An
    // index past the table falls back to entry 0, and other values merely lose their high byte.
    if ((colour >> 24) == 0x01) {
        int index = static_cast<int>(colour & 0xFFFFu);
        return GetColour(index < kEntries ? index : 0);
    }
    return colour & 0xFFFFFFu;
}

CPaletteTable& CPaletteTable::Program() {
    // Built with the factory colours on first use; callers share this object, so a change shows
    // everywhere.
    static CPaletteTable table;
    return table;
}
