#pragma once
#include "core/settings/DefaultRegister.h"
#include "core/records/FontRecords.h"
#include "core/settings/SettingsStore.h"
#include "core/base/Types.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// General values GEN0..GEN40 (section "General"); a name with a count covers that many slots.
constexpr int PREF_LAYOUT_LEFT_WIDTH = 0;     // main window's left column, pixels
constexpr int PREF_LAYOUT_EDITORS_HEIGHT = 1; // editors row, pixels
constexpr int PREF_LAYOUT_ATOM_WIDTH = 2;     // Atom Editor pane, pixels
constexpr int PREF_LAYOUT_MANAGER_HEIGHT = 3; // Manager pane, pixels
constexpr int PREF_ATOM_EDITOR = 4;           // Atom Editor settings word
constexpr int PREF_FIELD_EDITOR = 5;          // Field Editor settings word
constexpr int PREF_FIG2D_STYLE = 6;           // 4 style words of new 2D figure windows
constexpr int PREF_FIG3D_STYLE = 10;          // 2 style words of new 3D figure windows
constexpr int PREF_REPORT_OPTIONS = 12;
constexpr int PREF_REPORT_FIGURE_SIZE = 13;   // twips: width low word, height high word
constexpr int PREF_REPORT_FIG2D_STYLE = 14;   // 4 words
constexpr int PREF_REPORT_FIG3D_STYLE = 18;   // 2 words
constexpr int PREF_REPORT_FIGURE_COLORS = 20; // 11 colours
constexpr int PREF_LINE_WIDTHS = 31; // 7 styles: low word screen pixels, high word 0.001 in
constexpr int PREF_TEXTBOX_BACKGROUND = 38;
constexpr int PREF_NIBBLES = 39; // eight 4-bit fields (NIB_*)
constexpr int PREF_OPTIONS = 40; // 32 option bits (OPT_*)
constexpr int PREF_VALUE_COUNT = 41;

// 4-bit fields of PREF_NIBBLES.
constexpr int NIB_FIGURE_POINTS = 0;
constexpr int NIB_ERROR_TOLERANCE = 1;
constexpr int NIB_ERROR_CHECK = 2;

// Bits of PREF_OPTIONS.
constexpr int OPT_TOOLTIPS = 0;
constexpr int OPT_INCHES = 1;
constexpr int OPT_UPDATE_FIGURES = 2;
constexpr int OPT_SAMPLE_HELP = 3;
constexpr int OPT_PRINT_BITMAPS = 4;
constexpr int OPT_SHOW_MARGINS = 5;

// Colours COL0..COL16 (section "Colors").
constexpr int PREFCOL_BACKGROUND = 0;
constexpr int PREFCOL_TEXT = 1;
constexpr int PREFCOL_HIGHLIGHT = 2;
constexpr int PREFCOL_LEVEL1 = 3; // levels 1..4 are PREFCOL_LEVEL1 + 0..3
constexpr int PREFCOL_ATOM_BACKGROUND = 7;
constexpr int PREFCOL_ATOM_LINES = 8;
constexpr int PREFCOL_FIELD_MAIN = 9;
constexpr int PREFCOL_FIELD_ZOOM = 10;
constexpr int PREFCOL_FIELD_BACKGROUND = 11;
constexpr int PREFCOL_FIELD_LINES = 12;
constexpr int PREFCOL_FIELD_AXES = 13;
constexpr int PREFCOL_FIELD_MARKER = 14;
constexpr int PREFCOL_PARAMS_TEXT = 15;
constexpr int PREFCOL_PARAMS_BACKGROUND = 16;
constexpr int PREFCOL_COUNT = 17;

// Position slots POS0..POS18 (section "Positions"); screen pixels unless noted.
constexpr int POS_MAIN_TOPLEFT = 0;
constexpr int POS_MAIN_BOTTOMRIGHT = 1;
constexpr int POS_FONT_DLG = 2;
constexpr int POS_CUSTOM_COLORS_DLG = 3;
constexpr int POS_COLORS_DLG = 4;
constexpr int POS_CUSTOM_LINES_DLG = 5;
constexpr int POS_EDIT_FIGURE_DLG = 6;
constexpr int POS_EDIT_DEMO_DLG = 7;
constexpr int POS_EDIT_TRANSITION_DLG = 8;
constexpr int POS_EDIT_INTERVAL_DLG = 9;
constexpr int POS_REPEAT_INTERVALS_DLG = 10;
constexpr int POS_LABELS_DLG = 11;
constexpr int POS_CUSTOMIZE_REPORT_DLG = 12;
constexpr int POS_OUTPUT_FUNCTIONS_DLG = 13;
constexpr int POS_OPEN_SAMPLE_DLG = 14;
constexpr int POS_MARGINS_LEFT_TOP = 15;     // page margins, twips
constexpr int POS_MARGINS_RIGHT_BOTTOM = 16; // page margins, twips
constexpr int POS_PRESENTATION_TOPLEFT = 17;
constexpr int POS_PRESENTATION_BOTTOMRIGHT = 18;
constexpr int POS_COUNT = 19;

// Preference fonts (section "Fonts", key prefixes FIG, PAR, TXT, CLC).
constexpr int PREFFONT_FIGURE = 0;
constexpr int PREFFONT_PARAMS = 1;
constexpr int PREFFONT_TEXTBOX = 2;
constexpr int PREFFONT_CALCULATOR = 3;
constexpr int PREFFONT_COUNT = 4;

// ---- Reading the defaults table ----

// One token of the table: skips blanks, tabs, CR and LF (*lineBreak := true when a CR or LF
// was skipped, or when the cursor already stands at the end), then takes the run up to the
// next separator. Returns false (reading ends) at the end of the text, for a token longer than
// 16 characters and for a token that runs into the last character of the text.
bool NextDefaultToken(const char** cursor, const char* end, std::string* token, bool* lineBreak);

// out[0..n-1]: the value of the first row whose section and key equal the arguments exactly,
// then the values of the n-1 rows that follow it in the table, whatever their names; zeros
// where the table has no row (all zeros when the key is not found).
void GetFactoryDefaults(std::string_view section, std::string_view key, int n, int* out);
void GetFactoryDefaults(std::string_view table, std::string_view section, std::string_view key,
                        int n, int* out);

// Position words: x in the low 16 bits, y in the high 16, each as sign (bit 15) and magnitude.
CPoint UnpackPoint(std::uint32_t packed);
// Magnitudes above 32767 do not fit and are clamped to 32767.
std::uint32_t PackPoint(int x, int y);
// The built-in position of a slot when the store has none: (1440, 1440) for the margin slots
// 15 and 16, (150, 100) for every other slot.
std::uint32_t DefaultPosition(int slot);

// ---- The preference store ----

// The user's settings while the program runs: read from the settings store once at start-up
// (LoadPreferences) and written back once at the end (SavePreferences, then the store's own
// save). Every missing value is first seeded from the defaults table.
class CPreferences {
public:
    explicit CPreferences(CSettingsStore& store, std::string_view table = DefaultRegisterText());

    // Seeds the missing values, then loads positions, general values, fonts and colours.
    void LoadPreferences();

    // Writes the page margins (left, top, right, bottom in twips; null keeps slots 15 and 16
    // as they are) into their position slots, then every position, general value, font and
    // colour into the settings store.
    void SavePreferences(const int* pageMarginsTwips = nullptr);

    // Writes every table row whose value is missing from the store; existing values are kept.
    // Returns the number of values written.
    int WriteMissingDefaults();
    void SerializePositionsGeneral(bool save);
    void SerializeColors(bool save);
    // Font keys: prefix (FIG, PAR, TXT; CLC for any other index) + 0 face name (string),
    // 1 yHeight, 2 dwMask, 3 dwEffects, 4 bCharSet, 5 bPitchAndFamily, 6 crTextColor. A load
    // starts from DefaultCharFormat and takes every value present.
    void SerializeFont(bool save, CHARFORMAT& cf, int index);

    // Index accessors; an index outside the array reads 0 (or (0, 0)) and writes nothing.
    std::uint32_t GetPrefValue(int i) const;
    void SetPrefValue(int i, std::uint32_t v);
    COLORREF GetPrefColor(int i) const;
    void SetPrefColor(int i, COLORREF c);
    bool GetPrefOption(int bit) const; // bit of PREF_OPTIONS; false for bits outside 0..31
    void SetPrefOption(int bit, bool on);
    int GetPrefNibble(int field) const;   // 4-bit field of PREF_NIBBLES, 0..15; 0 outside 0..7
    void SetPrefNibble(int field, int v); // stores v & 15
    CPoint GetPrefPosition(int slot) const;
    void SetPrefPosition(int slot, int x, int y);

    // Copy the whole record, face name included; an index outside 0..3 is ignored.
    void GetFontRecord(int i, CHARFORMAT* out) const;
    void SetFontRecord(int i, const CHARFORMAT* in);

    // Every slot, the margins included, back to DefaultPosition.
    void ResetPositions();

    // The factory pane layout: GEN0, GEN1, GEN2 and the editor words GEN4, GEN5 from the
    // table (600, 200, 200, 0, 0 where the table lacks them). Seeds missing values on the way.
    void GetDefaultLayout(int* g0, int* g1, int* g2, int* g4, int* g5);

private:
    CSettingsStore& m_store;
    std::string_view m_table;
    std::array<COLORREF, PREFCOL_COUNT> m_Colors{};
    std::array<std::uint32_t, PREF_VALUE_COUNT> m_Values{};
    std::array<CPoint, POS_COUNT> m_Positions{};
    std::array<CHARFORMAT, PREFFONT_COUNT> m_Fonts{};
};
