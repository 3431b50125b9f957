#pragma once
#include "core/base/Types.h"

#include <array>
#include <cstdint>

// The program's 212-entry colour table. On a true-colour display there is no logical palette
// to realise; palette-index colours (0x01000000 | entry) and palette-relative colours
// (0x02BBGGRR) are resolved through this table when they are drawn.
//
// Ranges: 0..11 user colours, 12..91 colour scale (20 anchors, 4 steps each), 92..131 dark
// scale (2 steps per anchor at half intensity), 132..171 grey ramp, 172..211 gradient from
// user colour 10 to user colour 11.
class CPaletteTable {
public:
    static constexpr int kEntries = 212;
    static constexpr int kUserColours = 12;
    static constexpr std::uint8_t PC_RESERVED = 1;

    struct Entry {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        std::uint8_t flags = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // The user colours of the built-in defaults table (PAL_COL_0 .. PAL_COL_11).
    static const std::array<COLORREF, kUserColours> kFactoryUserColours;

    // Built from the factory user colours.
    CPaletteTable();

    // Fills every range from the 12 user colours; the gradient follows from colours 10 and 11.
    void Build(const std::array<COLORREF, kUserColours>& userColours);
    // Recomputes entries 172..211 from the current entries 10 and 11.
    void UpdateGradient();

    // false for an index outside 0..211.
    bool GetEntry(int index, Entry& out) const;
    bool SetEntry(int index, const Entry& entry);
    // Plain RGB of an entry; black for an index outside the table.
    COLORREF GetColour(int index) const;
    // Changes a user colour (0..11), keeping its reserved flag; the gradient is not updated.
    bool SetUserColour(int index, COLORREF colour);
    std::array<COLORREF, kUserColours> GetUserColours() const;

    // Any colour as plain RGB: palette indices are looked up (an index outside the table
    // gives entry 0, as the display driver did), palette-relative and plain RGB colours lose
    // their flag byte.
    COLORREF Resolve(COLORREF colour) const;

    // The table the main frame builds and all drawing uses by default.
    static CPaletteTable& Program();

private:
    std::array<Entry, kEntries> m_entries{};
};
