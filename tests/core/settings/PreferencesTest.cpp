/*
 * Checks that preferences survive a trip through a settings store and that absent values are
 * filled in from a text table of defaults. LoadPreferences writes the table rows whose keys the
 * store lacks and reads values, colours, positions and fonts into the CPreferences object. Setters
 * change the object and SavePreferences writes it back, so the order is load, change, save, after
 * which a second object on the same store sees the result. Some tests pass their own table text,
 * often empty, to see the fallbacks that apply when a value is in neither place.
 */
#include "core/settings/Preferences.h"
#include "core/settings/DefaultRegister.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Counts the writes that reach the store.
class CountingStore : public CMemorySettingsStore {
public:
    void PutInt(std::string_view section, std::string_view key, std::uint32_t value) override {
        // Counts calls, not changes, so rewriting an equal value would also show. String writes do
        // not pass here and are not counted.
        ++writes;
        CMemorySettingsStore::PutInt(section, key, value);
    }
    int writes = 0;
};

std::vector<int> Factory(std::string_view section, std::string_view key, int n) {
    // -99 marks cells that GetFactoryDefaults did not write; a missing key must give 0, not -99.
    std::vector<int> out(static_cast<std::size_t>(n), -99);
    GetFactoryDefaults(section, key, n, out.data());
    return out;
}

std::vector<int> FactoryIn(std::string_view table, std::string_view section, std::string_view key,
                           int n) {
    std::vector<int> out(static_cast<std::size_t>(n), -99);
    GetFactoryDefaults(table, section, key, n, out.data());
    return out;
}

} // namespace

TEST(Preferences, FirstStartSeedsEveryTableValueThenLoads) {
    CountingStore store;
    CPreferences prefs(store);
    prefs.LoadPreferences();
    // One write per row: loading must neither seed a key twice nor write back what it has just
    // read.
    EXPECT_EQ(store.writes, kDefaultRegisterRows);
    EXPECT_EQ(store.Size(), 222u);
    // 539623725 is 0x202A012D, the same word as field 2 of factory frame 7 in the demo set.
    EXPECT_EQ(store.GetInt("Demo", "DEM_7_2"), 539623725u);
    EXPECT_EQ(store.GetInt("Figure", "FIG_2_POS"), 5242960u);
    EXPECT_EQ(store.GetInt("Palette", "PAL_COL_11"), 16722431u);
    // The signed number is -1476395005; the store holds the same 32 bits as unsigned.
    EXPECT_EQ(store.GetInt("Fonts", "FIG2"), 0xA8000003u); // negative in the table
    EXPECT_FALSE(store.GetString("Fonts", "FIG0"));        // the table has no face names

    EXPECT_EQ(prefs.GetPrefValue(PREF_LAYOUT_LEFT_WIDTH), 645u);
    // Three settings share this value, one per nibble from the low end: 5, 3 and 1, which the
    // nibble getters below return.
    EXPECT_EQ(prefs.GetPrefValue(PREF_NIBBLES), 0x135u);
    EXPECT_EQ(prefs.GetPrefColor(PREFCOL_BACKGROUND), 0x7F6F00u);
    EXPECT_EQ(prefs.GetPrefPosition(POS_MAIN_TOPLEFT), (CPoint{46, 59}));
    EXPECT_EQ(prefs.GetPrefPosition(POS_MAIN_BOTTOMRIGHT), (CPoint{835, 651}));
    EXPECT_EQ(prefs.GetPrefPosition(POS_MARGINS_RIGHT_BOTTOM), (CPoint{1440, 1440}));
    EXPECT_EQ(prefs.GetPrefPosition(POS_PRESENTATION_BOTTOMRIGHT), (CPoint{150, 100}));
    EXPECT_EQ(prefs.GetPrefNibble(NIB_FIGURE_POINTS), 5);
    EXPECT_EQ(prefs.GetPrefNibble(NIB_ERROR_TOLERANCE), 3);
    EXPECT_EQ(prefs.GetPrefNibble(NIB_ERROR_CHECK), 1);
    EXPECT_TRUE(prefs.GetPrefOption(OPT_INCHES));

    // The next start finds everything and writes nothing.
    store.writes = 0;
    CPreferences again(store);
    again.LoadPreferences();
    EXPECT_EQ(store.writes, 0);
}

// The table's decimal values against the hexadecimal forms of the value tables.
TEST(Preferences, FactoryValuesMatchTheirHexForms) {
    CMemorySettingsStore store;
    CPreferences prefs(store);
    prefs.LoadPreferences();
    const std::uint32_t general[PREF_VALUE_COUNT] = {
        645,        199,        238,        150,        5,          13,         0x16611992,
        0x01F30001, 0x1001,     0x2222A164, 0x04313300, 0x00010003, 0x713,      0x10E010E0,
        0x16611991, 0x00F30001, 0x1110,     0x22224414, 0x067133C0, 0x00010306, 0,
        0,          0,          0,          0xFFFFFF,   0xFFFFFF,   0,          0,
        0,          0,          0,          0x00030001, 0x00040002, 0x00080003, 0x000C0004,
        0x00100005, 0x00140006, 0x00280007, 0xFFFFFF,   0x135,      0x2F};
    for (int i = 0; i < PREF_VALUE_COUNT; ++i)
        EXPECT_EQ(prefs.GetPrefValue(i), general[i]) << "GEN" << i;
    // COLORREF puts red in the low byte: 0x7F6F00 has red 0, green 0x6F and blue 0x7F, and is
    // 8351488 in the table.
    const COLORREF colors[PREFCOL_COUNT] = {
        0x7F6F00, 0xCFCF00, 0x808000, 0xC0C000, 0xFF8000, 0xFFFFFF, 0x00CFFF, 0x485000, 0x0078FF,
        0xFFFFFF, 0xFFFF00, 0x7F5000, 0x0080FF, 0x3C001E, 0x00FFFF, 0xDEDEDE, 0x606000};
    for (int i = 0; i < PREFCOL_COUNT; ++i)
        EXPECT_EQ(prefs.GetPrefColor(i), colors[i]) << "COL" << i;
    // Figure slot n: placement (40 + 20n, 40 + 20n), 400 x 350, the same eleven colours.
    for (int n = 0; n < 5; ++n) {
        const std::string p = "FIG_" + std::to_string(n) + "_";
        const std::uint32_t off = 40u + 20u * static_cast<std::uint32_t>(n);
        // Positions pack y in the high and x in the low half; slot 2 gives 80, so 80 × 65536 + 80
        // = 5242960.
        EXPECT_EQ(store.GetInt("Figure", p + "POS"), (off << 16) | off);
        EXPECT_EQ(store.GetInt("Figure", p + "SZE"), (350u << 16) | 400u);
        EXPECT_EQ(store.GetInt("Figure", p + "CRV_2_COL"), 0xFF00FFu);
        EXPECT_EQ(store.GetInt("Figure", p + "MRK_COL"), 0x808000u);
    }
}

TEST(Preferences, ExistingValuesAreKept) {
    CountingStore store;
    store.PutInt("General", "GEN0", 700u);
    store.PutInt("Colors", "COL3", 0x7FFFFFFFu); // an ordinary value, not a marker of absence
    store.PutInt("Positions", "POS2", PackPoint(-20, 300));
    store.writes = 0;
    CPreferences prefs(store);
    prefs.LoadPreferences();
    // Seeding goes key by key: three present keys save three writes, and the rest of the table
    // still arrives.
    EXPECT_EQ(store.writes, kDefaultRegisterRows - 3);
    EXPECT_EQ(prefs.GetPrefValue(0), 700u);
    EXPECT_EQ(prefs.GetPrefColor(3), 0x7FFFFFFFu);
    EXPECT_EQ(prefs.GetPrefPosition(2), (CPoint{-20, 300}));
}

TEST(Preferences, SaveWritesBackAndReloads) {
    CMemorySettingsStore store;
    {
        CPreferences prefs(store);
        prefs.LoadPreferences();
        prefs.SetPrefValue(PREF_LAYOUT_ATOM_WIDTH, 0xDEADBEEFu);
        prefs.SetPrefColor(PREFCOL_TEXT, 0x02FF0000u); // palette-relative: high byte dropped
        prefs.SetPrefPosition(POS_FONT_DLG, -20, 300);
        // In the order left, top, right, bottom. Saving turns them into two positions, (720, 1080)
        // and (1440, 2160).
        const int margins[4] = {720, 1080, 1440, 2160}; // twips
        prefs.SavePreferences(margins);
    }
    EXPECT_EQ(store.GetInt("Colors", "COL1"), 0xFF0000u);
    // Each half is a sign bit and 15 bits of magnitude, not two's complement: -20 is 0x8000 +
    // 0x14, and 300 is 0x12C in the high half.
    EXPECT_EQ(store.GetInt("Positions", "POS2"), 0x012C8014u);
    CPreferences prefs(store);
    prefs.LoadPreferences();
    EXPECT_EQ(prefs.GetPrefValue(PREF_LAYOUT_ATOM_WIDTH), 0xDEADBEEFu);
    EXPECT_EQ(prefs.GetPrefColor(PREFCOL_TEXT), 0xFF0000u);
    EXPECT_EQ(prefs.GetPrefPosition(POS_FONT_DLG), (CPoint{-20, 300}));
    EXPECT_EQ(prefs.GetPrefPosition(POS_MARGINS_LEFT_TOP), (CPoint{720, 1080}));
    EXPECT_EQ(prefs.GetPrefPosition(POS_MARGINS_RIGHT_BOTTOM), (CPoint{1440, 2160}));
}

TEST(Preferences, PositionPacking) {
    struct Case {
        int x, y;
        std::uint32_t packed;
        int backX, backY;
    } cases[] = {
        {-20, 300, 0x012C8014u, -20, 300},
        {46, 59, 3866670u, 46, 59},
        {0, 0, 0u, 0, 0},
        {-1, -1, 0x80018001u, -1, -1},
        {32767, -32767, 0xFFFF7FFFu, 32767, -32767},
        {40000, -40000, 0xFFFF7FFFu, 32767, -32767}, // beyond 15 bits: clamped
        {-2147483647 - 1, 2147483647, 0x7FFFFFFFu, -32767, 32767},
    };
    // Magnitudes over 32767 are clamped, so 40000 does not come back unchanged. The smallest int
    // has no positive counterpart, so it has to be limited before its sign is removed.
    for (const Case& c : cases) {
        EXPECT_EQ(PackPoint(c.x, c.y), c.packed) << c.x << "," << c.y;
        EXPECT_EQ(UnpackPoint(c.packed), (CPoint{c.backX, c.backY})) << c.x << "," << c.y;
    }
    EXPECT_EQ(UnpackPoint(0x80000000u), (CPoint{0, 0})); // "minus zero" reads as 0
}

TEST(Preferences, DefaultPositionsAndReset) {
    // Indices 15 and 16 are the margins with 0x05A0 = 1440 twips, one inch, on both axes; 0 and 18
    // get x = 150 (0x96) and y = 100 (0x64).
    EXPECT_EQ(DefaultPosition(15), 0x05A005A0u);
    EXPECT_EQ(DefaultPosition(16), 0x05A005A0u);
    EXPECT_EQ(DefaultPosition(0), 0x00640096u);
    EXPECT_EQ(DefaultPosition(18), 0x00640096u);
    CMemorySettingsStore store;
    CPreferences prefs(store);
    prefs.LoadPreferences();
    prefs.SetPrefPosition(POS_MARGINS_LEFT_TOP, 1, 2);
    // Resetting goes to the built-in positions, not to the table: the main corner becomes (150,
    // 100), although the table gives (46, 59).
    prefs.ResetPositions();
    EXPECT_EQ(prefs.GetPrefPosition(POS_MAIN_TOPLEFT), (CPoint{150, 100}));
    EXPECT_EQ(prefs.GetPrefPosition(POS_MARGINS_LEFT_TOP), (CPoint{1440, 1440}));
}

TEST(Preferences, EmptyTableSeedsNothingAndLoadsBuiltInDefaults) {
    CountingStore store;
    CPreferences prefs(store, "");
    prefs.LoadPreferences();
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(prefs.GetPrefValue(0), 0u);
    EXPECT_EQ(prefs.GetPrefColor(0), 0u);
    EXPECT_EQ(prefs.GetPrefPosition(0), (CPoint{150, 100}));
    EXPECT_EQ(prefs.GetPrefPosition(16), (CPoint{1440, 1440}));
}

TEST(Preferences, OptionAndNibbleAccessors) {
    CMemorySettingsStore store;
    CPreferences prefs(store, "");
    prefs.LoadPreferences();
    // The argument is a truth value, not a bit pattern: 5 sets just bit 1, and the word is 2.
    prefs.SetPrefOption(1, 5); // any non-zero value sets
    EXPECT_EQ(prefs.GetPrefValue(PREF_OPTIONS), 2u);
    EXPECT_TRUE(prefs.GetPrefOption(1));
    prefs.SetPrefOption(31, true);
    EXPECT_EQ(prefs.GetPrefValue(PREF_OPTIONS), 0x80000002u);
    // Bit numbers outside 0 to 31 must be refused before the shift, since shifting a 32-bit value
    // by 32 or by a negative count is undefined.
    prefs.SetPrefOption(32, true);
    prefs.SetPrefOption(-1, true);
    EXPECT_EQ(prefs.GetPrefValue(PREF_OPTIONS), 0x80000002u);
    EXPECT_FALSE(prefs.GetPrefOption(40));
    EXPECT_FALSE(prefs.GetPrefOption(-1));
    prefs.SetPrefOption(1, false);
    EXPECT_EQ(prefs.GetPrefValue(PREF_OPTIONS), 0x80000000u);

    prefs.SetPrefValue(PREF_NIBBLES, 0x135u);
    // 0x1F is cut to 0xF, so nibble 1 goes from 3 to 15 while its neighbours 5 and 1 stay: 0x135
    // becomes 0x1F5.
    prefs.SetPrefNibble(1, 0x1F);
    EXPECT_EQ(prefs.GetPrefValue(PREF_NIBBLES), 0x1F5u);
    EXPECT_EQ(prefs.GetPrefNibble(1), 15);
    // Nibble 7 is the top one; writes to 8 and -1 are ignored, and 8 reads as 0.
    prefs.SetPrefNibble(7, 9);
    EXPECT_EQ(prefs.GetPrefValue(PREF_NIBBLES), 0x900001F5u);
    prefs.SetPrefNibble(8, 3);
    prefs.SetPrefNibble(-1, 3);
    EXPECT_EQ(prefs.GetPrefValue(PREF_NIBBLES), 0x900001F5u);
    EXPECT_EQ(prefs.GetPrefNibble(8), 0);
}

TEST(Preferences, IndexAccessorsIgnoreIndicesOutsideTheirArrays) {
    CMemorySettingsStore store;
    CPreferences prefs(store);
    prefs.LoadPreferences();
    // 41, 17 and 19 are the array lengths and so the first indices past the end. A set is dropped,
    // and a get gives 0 or the point (0, 0).
    for (int bad : {-1, 41, 1000}) {
        prefs.SetPrefValue(bad, 1u);
        EXPECT_EQ(prefs.GetPrefValue(bad), 0u);
    }
    for (int bad : {-1, 17}) {
        prefs.SetPrefColor(bad, 1u);
        EXPECT_EQ(prefs.GetPrefColor(bad), 0u);
    }
    for (int bad : {-1, 19}) {
        prefs.SetPrefPosition(bad, 1, 2);
        EXPECT_EQ(prefs.GetPrefPosition(bad), (CPoint{0, 0}));
    }
    EXPECT_EQ(prefs.GetPrefValue(40), 0x2Fu);
    EXPECT_EQ(prefs.GetPrefColor(16), 0x606000u);
    EXPECT_EQ(prefs.GetPrefPosition(18), (CPoint{150, 100}));
}

TEST(Preferences, FactoryDefaults) {
    // The rows after GEN40 are the first Palette rows, in table order.
    EXPECT_EQ(Factory("General", "GEN38", 5),
              (std::vector<int>{16777215, 309, 47, 6437911, 13791541}));
    EXPECT_EQ(Factory("General", "GEN99", 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Factory("general", "GEN0", 1), (std::vector<int>{0})); // names are exact
    // The names fix just the first row; further values come from the rows that follow, whatever
    // their names, and 0 fills the cells past the last row, POS18.
    EXPECT_EQ(Factory("Positions", "POS17", 4), (std::vector<int>{6553750, 6553750, 0, 0}));
    EXPECT_EQ(Factory("Demo", "DEM_7_2", 1), (std::vector<int>{539623725}));
    // -402653169 has the bits of 0xE800000F, the mask expected for PREFFONT_PARAMS.
    EXPECT_EQ(Factory("Fonts", "PAR2", 1), (std::vector<int>{-402653169}));
    EXPECT_EQ(Factory("Colors", "COL0", 0), (std::vector<int>{})); // nothing for n < 1
    int untouched = 42;
    GetFactoryDefaults("Colors", "COL0", 0, &untouched);
    EXPECT_EQ(untouched, 42);
}

TEST(Preferences, DefaultLayout) {
    CountingStore store;
    CPreferences prefs(store);
    int g[5] = {};
    // Called without LoadPreferences. The five results are GEN0, GEN1, GEN2, GEN4 and GEN5; GEN3,
    // which is 150, is skipped.
    prefs.GetDefaultLayout(&g[0], &g[1], &g[2], &g[3], &g[4]);
    EXPECT_EQ(std::vector<int>(g, g + 5), (std::vector<int>{645, 199, 238, 5, 13}));
    EXPECT_EQ(store.writes, kDefaultRegisterRows); // missing values are seeded on the way

    CPreferences bare(store, "General\tGEN1\t\t7\r\n");
    // The store still holds 645 and 199 from the first object, yet the result starts with 600 and
    // 7: the layout comes from the table, not from the store. Rows missing from the table give 600
    // and 200 for the first and third value and 0 for the last two.
    bare.GetDefaultLayout(&g[0], &g[1], &g[2], &g[3], &g[4]);
    EXPECT_EQ(std::vector<int>(g, g + 5), (std::vector<int>{600, 7, 200, 0, 0}));
}

// The table reader: rows are triples restarted at each line break, tokens are at most 16
// characters, and a token that runs into the very end of the text is not taken.
TEST(Preferences, TableReader) {
    struct Case {
        const char* name;
        std::string table;
        const char* key;
        int n;
        std::vector<int> expected;
    } cases[] = {
        {"short line does not shift", "A\tK0\r\nA\tK1\t\t5\r\nA\tK2\t\t6\r\n", "K1", 2, {5, 6}},
        {"short line has no row", "A\tK0\r\nA\tK1\t\t5\r\n", "K0", 1, {0}},
        {"blanks and lone LF", "  A K1 \t 5\nA K2 6\n", "K1", 2, {5, 6}},
        {"16 characters fit", "A\tKEY_OF_16_CHARSX\t\t9\r\n", "KEY_OF_16_CHARSX", 1, {9}},
        {"17 characters end the reading",
         "A\tK1\t\t1\r\nA\tKEY_OF_17_CHARSXX\t\t9\r\nA\tK2\t\t2\r\n",
         "K1",
         3,
         {1, 0, 0}},
        {"last token without line end is lost", "A\tK1\t\t1\r\nA\tK2\t\t2", "K1", 2, {1, 0}},
        {"numbers",
         "A\tK\t\t1e3\nA\tL\t\t-5\nA\tM\t\tjunk\nA\tN\t\t4294967295\nA\tO\t\t2.9\n",
         "K",
         5,
         {1000, -5, 0, -1, 2}},
        {"empty", "", "K", 2, {0, 0}},
        {"only separators", " \r\n\t", "K", 1, {0}},
    };
    // The key is looked up in section A and n consecutive values are read from there. A
    // 17-character token stops the reader for good, so K2 behind it also gives 0. Numbers may have
    // a fraction or exponent and are cut to int: 1e3 is 1000, 2.9 is 2, junk is 0, and 4294967295
    // wraps to -1.
    for (const Case& c : cases)
        EXPECT_EQ(FactoryIn(c.table, "A", c.key, c.n), c.expected) << c.name;
}

TEST(Preferences, NextDefaultTokenReportsLineBreaks) {
    const std::string text = "Colors\tCOL0\t\t1\r\nX";
    // The reader moves the cursor itself, so successive calls walk through the text, which has to
    // outlive both pointers.
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    std::string token;
    bool lineBreak = false;
    ASSERT_TRUE(NextDefaultToken(&cursor, end, &token, &lineBreak));
    EXPECT_EQ(token, "Colors");
    EXPECT_FALSE(lineBreak);
    ASSERT_TRUE(NextDefaultToken(&cursor, end, &token, &lineBreak));
    EXPECT_EQ(token, "COL0");
    ASSERT_TRUE(NextDefaultToken(&cursor, end, &token, &lineBreak));
    EXPECT_EQ(token, "1");
    EXPECT_FALSE(lineBreak);
    EXPECT_FALSE(NextDefaultToken(&cursor, end, &token, &lineBreak)); // "X" ends the text
    // The flag reports the CR LF skipped before X, even though the token itself was refused.
    EXPECT_TRUE(lineBreak);
    cursor = end;
    lineBreak = false;
    EXPECT_FALSE(NextDefaultToken(&cursor, end, &token, &lineBreak));
    // At the very end the flag is set too, so a row that stops there is closed as if by a line
    // break.
    EXPECT_TRUE(lineBreak);
}

TEST(Preferences, BuiltInTableShape) {
    const std::string_view t = DefaultRegisterText();
    int lines = 0;
    // The step of 2 passes both characters of the pair just found; without it the search would
    // find the same pair for ever.
    for (std::size_t p = 0; (p = t.find("\r\n", p)) != std::string_view::npos; p += 2)
        ++lines;
    EXPECT_EQ(lines, kDefaultRegisterRows);
    EXPECT_TRUE(t.starts_with("Colors\tCOL0\t\t8351488\r\n"));
    // The closing line break matters: a token that touches the end of the text is dropped, and the
    // value of POS18 would be lost.
    EXPECT_TRUE(t.ends_with("Positions\tPOS18\t\t6553750\r\n"));
}

namespace {

std::string Face(const CHARFORMAT& cf) {
    return std::string(cf.szFaceName);
}

} // namespace

TEST(PreferencesFonts, FirstStartFonts) {
    CMemorySettingsStore store;
    CPreferences prefs(store);
    prefs.LoadPreferences();
    struct Expected {
        int font;
        // Heights are in twips, a twentieth of a point: 160, 200 and 240 are 8, 10 and 12 points.
        std::int32_t height;
        std::uint32_t mask;
        COLORREF color;
    } expected[] = {
        {PREFFONT_FIGURE, 160, 0xA8000003u, 0u},
        {PREFFONT_PARAMS, 200, 0xE800000Fu, 0xFFFFFFu},
        {PREFFONT_TEXTBOX, 200, 0xE800000Fu, 0u},
        {PREFFONT_CALCULATOR, 240, 0xE0000001u, 0u}, // no table rows: the default format
    };
    for (const Expected& e : expected) {
        CHARFORMAT cf;
        prefs.GetFontRecord(e.font, &cf);
        EXPECT_EQ(cf.yHeight, e.height) << e.font;
        EXPECT_EQ(cf.dwMask, e.mask) << e.font;
        EXPECT_EQ(cf.crTextColor, e.color) << e.font;
        EXPECT_EQ(cf.dwEffects, 0u) << e.font;
        EXPECT_EQ(cf.bCharSet, 0) << e.font;
        EXPECT_EQ(cf.bPitchAndFamily, 0x12) << e.font;
        // The face comes from the default format for these four fonts, as the table has no face
        // rows.
        EXPECT_EQ(Face(cf), "Times New Roman") << e.font;
    }
}

TEST(PreferencesFonts, OnlyPresentValuesReplaceTheDefaultFormat) {
    CMemorySettingsStore store;
    // The digit after the prefix selects the field: 0 face, 1 height, 2 mask, 4 character set, 5
    // pitch and family, 6 colour. An empty face name counts as absent.
    store.PutInt("Fonts", "FIG1", 200u);
    store.PutString("Fonts", "PAR0", "");                                         // empty: kept
    store.PutString("Fonts", "TXT0", "A face name of forty characters, exactly"); // cut to 31
    store.PutInt("Fonts", "TXT4", 0x1EEu);                                        // low byte
    store.PutInt("Fonts", "CLC5", 0x7FFFFFFFu); // an ordinary value: low byte 0xFF
    // The empty table keeps seeded rows out, so a field shows either the stored value or the
    // default format.
    CPreferences prefs(store, "");
    prefs.LoadPreferences();
    CHARFORMAT def;
    DefaultCharFormat(def);
    CHARFORMAT cf;
    prefs.GetFontRecord(PREFFONT_FIGURE, &cf);
    EXPECT_EQ(cf.yHeight, 200);
    EXPECT_EQ(cf.dwMask, def.dwMask);
    EXPECT_EQ(cf.bPitchAndFamily, def.bPitchAndFamily);
    EXPECT_EQ(Face(cf), "Times New Roman");
    prefs.GetFontRecord(PREFFONT_PARAMS, &cf);
    EXPECT_EQ(Face(cf), "Times New Roman");
    prefs.GetFontRecord(PREFFONT_TEXTBOX, &cf);
    EXPECT_EQ(Face(cf), "A face name of forty characters");
    EXPECT_EQ(cf.bCharSet, 0xEE);
    prefs.GetFontRecord(PREFFONT_CALCULATOR, &cf);
    EXPECT_EQ(cf.bPitchAndFamily, 0xFF);
}

TEST(PreferencesFonts, SaveAndReloadEveryFont) {
    CMemorySettingsStore store;
    {
        CPreferences prefs(store);
        prefs.LoadPreferences();
        for (int i = 0; i < PREFFONT_COUNT; ++i) {
            CHARFORMAT cf;
            DefaultCharFormat(cf);
            const std::string face = "Face " + std::to_string(i);
            SetFaceName(cf.szFaceName, face.data(), face.size());
            cf.yHeight = 100 + i;
            cf.dwMask = 0xC0000000u | static_cast<std::uint32_t>(i);
            cf.dwEffects = CFE_BOLD | CFE_ITALIC;
            // 200 + 3 still fits a byte. Each font gets its own numbers, so a value saved under
            // the wrong prefix would be noticed.
            cf.bCharSet = static_cast<std::uint8_t>(200 + i);
            cf.bPitchAndFamily = 0x22;
            cf.crTextColor = 0x123456u + static_cast<COLORREF>(i);
            prefs.SetFontRecord(i, &cf);
        }
        prefs.SavePreferences();
    }
    EXPECT_EQ(store.GetString("Fonts", "CLC0"), "Face 3");
    EXPECT_EQ(store.GetInt("Fonts", "CLC6"), 0x123459u);
    CPreferences prefs(store);
    prefs.LoadPreferences();
    for (int i = 0; i < PREFFONT_COUNT; ++i) {
        CHARFORMAT cf;
        prefs.GetFontRecord(i, &cf);
        EXPECT_EQ(Face(cf), "Face " + std::to_string(i));
        EXPECT_EQ(cf.yHeight, 100 + i);
        EXPECT_EQ(cf.dwMask, 0xC0000000u | static_cast<std::uint32_t>(i));
        EXPECT_EQ(cf.dwEffects, CFE_BOLD | CFE_ITALIC);
        EXPECT_EQ(cf.bCharSet, 200 + i);
        EXPECT_EQ(cf.bPitchAndFamily, 0x22);
        EXPECT_EQ(cf.crTextColor, 0x123456u + static_cast<COLORREF>(i));
    }
}

TEST(PreferencesFonts, IndicesOutsideZeroToThreeAreIgnored) {
    CMemorySettingsStore store;
    CPreferences prefs(store);
    prefs.LoadPreferences();
    CHARFORMAT marker;
    marker.yHeight = -7;
    for (int bad : {-1, 4, 100}) {
        // A bad index leaves the output structure untouched, unlike the value and position
        // getters, which return zeros; callers that may pass one must initialise the structure
        // first.
        CHARFORMAT out = marker;
        prefs.GetFontRecord(bad, &out);
        EXPECT_EQ(out.yHeight, -7);
        prefs.SetFontRecord(bad, &marker);
    }
    for (int i = 0; i < PREFFONT_COUNT; ++i) {
        CHARFORMAT cf;
        prefs.GetFontRecord(i, &cf);
        EXPECT_NE(cf.yHeight, -7);
    }
}
