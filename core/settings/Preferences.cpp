/*
 * Moves the preferences between fixed arrays in memory and the settings store, with a text table
 * supplying default numbers. Loading first seeds the store from the table and then fills the
 * arrays; the accessors work on the arrays alone, and saving copies the arrays back to the store.
 * Positions are packed two to a word, and options and small fields share single words, so their
 * accessors shift and mask.
 */
#include "core/settings/Preferences.h"

#include "core/numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr std::size_t kMaxTokenLength = 16;

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A table value: the number the token begins with (0 when none), truncated towards zero to a
// 32-bit word; 2^31 .. 2^32-1 give the word's bit pattern, anything beyond gives 0.
int TableValue(const std::string& token) {
    double d = 0.0;
    ParseNumber(token, d);
    // Infinity and NaN must be gone before the casts below, which are undefined for them.
    if (!std::isfinite(d))
        return 0;
    // Truncating before the range test lets -2147483648.5 through as -2147483648.
    d = std::trunc(d);
    if (d < -2147483648.0 || d > 4294967295.0)
        return 0;
    // Goes through long long because converting a negative double straight to an unsigned type is
    // undefined. Both -1 and 4294967295 end up as the word 0xFFFFFFFF, that is -1.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<long long>(d)));
}

// Calls row(section, key, value) for every row of the table until it returns false. A line
// break before a token starts a new row, so a short line never shifts the lines after it.
template <class F> void ForEachDefaultRow(std::string_view table, F&& row) {
    const char* cursor = table.data();
    const char* end = table.data() + table.size();
    std::string parts[3];
    std::string token;
    int have = 0;
    bool lineBreak = false;
    while (NextDefaultToken(&cursor, end, &token, &lineBreak)) {
        // Drops the tokens of an unfinished row. Without a line break a fourth token simply starts
        // another row, so six tokens on one line make two rows.
        if (lineBreak)
            have = 0;
        parts[have++] = token;
        if (have == 3) {
            have = 0;
            if (!row(parts[0], parts[1], TableValue(parts[2])))
                return;
        }
    }
}

std::string IndexedKey(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

// Clamps in long long because negating the smallest int would overflow. For example -5 becomes
// 0x8005 and -40000 becomes 0xFFFF, which reads back as -32767.
int PackHalf(int v) {
    int magnitude =
        std::min(v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v), 32767LL);
    return v < 0 ? (magnitude | 0x8000) : magnitude;
}

// Expects a value of at most 16 bits. 0x8005 gives -5, and 0x8000, a negative zero, gives 0.
int UnpackHalf(std::uint32_t half) {
    return (half & 0x8000u) ? -static_cast<int>(half & 0x7FFFu) : static_cast<int>(half);
}

} // namespace

bool NextDefaultToken(const char** cursor, const char* end, std::string* token, bool* lineBreak) {
    const char* p = *cursor;
    if (p >= end) {
        *lineBreak = true;
        return false;
    }
    *lineBreak = false;
    while (p < end && IsSeparator(*p)) {
        if (*p == '\r' || *p == '\n')
            *lineBreak = true;
        ++p;
    }
    *cursor = p;
    if (p >= end)
        return false;
    const char* start = p;
    while (p < end && !IsSeparator(*p))
        ++p;
    // A token needs a separator after it, so the table must end with one or its last row is lost.
    // The cursor already stands at the refused token, so calling again fails the same way.
    if (static_cast<std::size_t>(p - start) > kMaxTokenLength || p >= end)
        return false;
    token->assign(start, p);
    *cursor = p;
    return true;
}

void GetFactoryDefaults(std::string_view section, std::string_view key, int n, int* out) {
    GetFactoryDefaults(DefaultRegisterText(), section, key, n, out);
}

void GetFactoryDefaults(std::string_view table, std::string_view section, std::string_view key,
                        int n, int* out) {
    if (n < 1)
        return;
    // Clears everything first, so outputs beyond the last row found stay 0. With n below 1 the
    // output is not touched at all.
    std::fill(out, out + n, 0);
    int next = -1; // -1 until the named row is found, then the index of the next output
    ForEachDefaultRow(table, [&](const std::string& s, const std::string& k, int value) {
        if (next < 0) {
            // This match is case sensitive, unlike a lookup in the memory store.
            if (s != section || k != key)
                return true;
            next = 0;
        }
        // Once the first row matches, names are no longer compared. Asking for 3 values from GEN0
        // takes that row and the next two, so the order of the table's rows matters.
        out[next++] = value;
        // Stops the walk once n values are written, which keeps the index inside the output array.
        return next < n;
    });
}

// For example 0x00640096 has 0x96 in the low half and 0x64 in the high half, giving (150, 100).
CPoint UnpackPoint(std::uint32_t packed) {
    return CPoint{UnpackHalf(packed & 0xFFFFu), UnpackHalf(packed >> 16)};
}

// For example (-5, 100) packs to 0x00648005.
std::uint32_t PackPoint(int x, int y) {
    return static_cast<std::uint32_t>(PackHalf(x)) |
           (static_cast<std::uint32_t>(PackHalf(y)) << 16);
}

std::uint32_t DefaultPosition(int slot) {
    // 0x05A0 is 1440 twips, one inch, for both halves of the margin words.
    return slot == POS_MARGINS_LEFT_TOP || slot == POS_MARGINS_RIGHT_BOTTOM ? 0x05A005A0u
                                                                            : 0x00640096u;
}

static const char* FontPrefix(int index) {
    switch (index) {
    case PREFFONT_FIGURE:
        return "FIG";
    case PREFFONT_PARAMS:
        return "PAR";
    case PREFFONT_TEXTBOX:
        return "TXT";
    default:
        return "CLC";
    }
}

// Holds a reference to the store and a view of the table, so both must outlive this object. The
// fonts get usable defaults at once; the other arrays stay zero until LoadPreferences runs.
CPreferences::CPreferences(CSettingsStore& store, std::string_view table)
    : m_store(store), m_table(table) {
    for (CHARFORMAT& cf : m_Fonts)
        DefaultCharFormat(cf);
}

void CPreferences::LoadPreferences() {
    // Must come first: the loads below then find the table's values in the store and need their
    // own fallbacks only for names the table lacks.
    WriteMissingDefaults();
    SerializePositionsGeneral(false);
    SerializeColors(false);
}

// The margins go into the position array first, so GetPrefPosition returns them afterwards as
// well.
void CPreferences::SavePreferences(const int* pageMarginsTwips) {
    if (pageMarginsTwips) {
        SetPrefPosition(POS_MARGINS_LEFT_TOP, pageMarginsTwips[0], pageMarginsTwips[1]);
        SetPrefPosition(POS_MARGINS_RIGHT_BOTTOM, pageMarginsTwips[2], pageMarginsTwips[3]);
    }
    SerializePositionsGeneral(true);
    SerializeColors(true);
}

int CPreferences::WriteMissingDefaults() {
    int written = 0;
    ForEachDefaultRow(m_table, [&](const std::string& s, const std::string& k, int value) {
        // A name that occurs twice in the table keeps its first value, because the second row
        // finds it already present.
        if (!m_store.GetInt(s, k)) {
            m_store.PutInt(s, k, static_cast<std::uint32_t>(value));
            ++written;
        }
        return true;
    });
    return written;
}

void CPreferences::SerializePositionsGeneral(bool save) {
    if (save) {
        for (int i = 0; i < POS_COUNT; ++i)
            m_store.PutInt("Positions", IndexedKey("POS", i),
                           PackPoint(m_Positions[i].x, m_Positions[i].y));
        for (int i = 0; i < PREF_VALUE_COUNT; ++i)
            m_store.PutInt("General", IndexedKey("GEN", i), m_Values[i]);
        for (int i = 0; i < PREFFONT_COUNT; ++i)
            SerializeFont(true, m_Fonts[i], i);
        return;
    }
    for (int i = 0; i < POS_COUNT; ++i)
        m_Positions[i] =
            UnpackPoint(m_store.GetIntOr("Positions", IndexedKey("POS", i), DefaultPosition(i)));
    // Fallbacks are matched by row order, not name: factory[i] is the i-th row counted from GEN0,
    // so the GEN rows must stand together and in sequence.
    int factory[PREF_VALUE_COUNT];
    GetFactoryDefaults(m_table, "General", "GEN0", PREF_VALUE_COUNT, factory);
    for (int i = 0; i < PREF_VALUE_COUNT; ++i)
        m_Values[i] = m_store.GetIntOr("General", IndexedKey("GEN", i),
                                       static_cast<std::uint32_t>(factory[i]));
    for (int i = 0; i < PREFFONT_COUNT; ++i)
        SerializeFont(false, m_Fonts[i], i);
}

void CPreferences::SerializeFont(bool save, CHARFORMAT& cf, int index) {
    const char* prefix = FontPrefix(index);
    if (save) {
        // The search is bounded by the array, so a face name that fills it without a terminator is
        // still saved whole.
        const char* faceEnd = std::find(cf.szFaceName, cf.szFaceName + LF_FACESIZE, '\0');
        m_store.PutString(
            "Fonts", IndexedKey(prefix, 0),
            std::string_view(cf.szFaceName, static_cast<std::size_t>(faceEnd - cf.szFaceName)));
        m_store.PutInt("Fonts", IndexedKey(prefix, 1), static_cast<std::uint32_t>(cf.yHeight));
        m_store.PutInt("Fonts", IndexedKey(prefix, 2), cf.dwMask);
        m_store.PutInt("Fonts", IndexedKey(prefix, 3), cf.dwEffects);
        m_store.PutInt("Fonts", IndexedKey(prefix, 4), cf.bCharSet);
        m_store.PutInt("Fonts", IndexedKey(prefix, 5), cf.bPitchAndFamily);
        m_store.PutInt("Fonts", IndexedKey(prefix, 6), cf.crTextColor);
        return;
    }
    // Resets the record first, so a key missing from the store yields the default and not what the
    // record held before.
    DefaultCharFormat(cf);
    // An empty stored name leaves the default face in place.
    if (auto face = m_store.GetString("Fonts", IndexedKey(prefix, 0)); face && !face->empty())
        SetFaceName(cf.szFaceName, face->data(), face->size());
    if (auto v = m_store.GetInt("Fonts", IndexedKey(prefix, 1)))
        cf.yHeight = static_cast<std::int32_t>(*v);
    if (auto v = m_store.GetInt("Fonts", IndexedKey(prefix, 2)))
        cf.dwMask = *v;
    if (auto v = m_store.GetInt("Fonts", IndexedKey(prefix, 3)))
        cf.dwEffects = *v;
    // Only the low 8 bits are kept, so a stored 257 becomes 1; the pitch below is narrowed the
    // same way.
    if (auto v = m_store.GetInt("Fonts", IndexedKey(prefix, 4)))
        cf.bCharSet = static_cast<std::uint8_t>(*v);
    if (auto v = m_store.GetInt("Fonts", IndexedKey(prefix, 5)))
        cf.bPitchAndFamily = static_cast<std::uint8_t>(*v);
    if (auto v = m_store.GetInt("Fonts", IndexedKey(prefix, 6)))
        cf.crTextColor = *v;
    // Runs last so that it works on the stored values and not only on the defaults.
    ClampFontRecord(cf);
}

// For an index out of range *out is left as it was, so the caller should initialise it.
void CPreferences::GetFontRecord(int i, CHARFORMAT* out) const {
    if (i >= 0 && i < PREFFONT_COUNT)
        *out = m_Fonts[static_cast<std::size_t>(i)];
}

void CPreferences::SetFontRecord(int i, const CHARFORMAT* in) {
    if (i >= 0 && i < PREFFONT_COUNT)
        m_Fonts[static_cast<std::size_t>(i)] = *in;
}

void CPreferences::SerializeColors(bool save) {
    if (save) {
        // Saves only the low 24 bits of a colour; loading takes the stored word unmasked.
        for (int i = 0; i < PREFCOL_COUNT; ++i)
            m_store.PutInt("Colors", IndexedKey("COL", i), m_Colors[i] & 0xFFFFFFu);
        return;
    }
    int factory[PREFCOL_COUNT];
    GetFactoryDefaults(m_table, "Colors", "COL0", PREFCOL_COUNT, factory);
    for (int i = 0; i < PREFCOL_COUNT; ++i)
        m_Colors[i] =
            m_store.GetIntOr("Colors", IndexedKey("COL", i), static_cast<COLORREF>(factory[i]));
}

std::uint32_t CPreferences::GetPrefValue(int i) const {
    return i >= 0 && i < PREF_VALUE_COUNT ? m_Values[i] : 0;
}

void CPreferences::SetPrefValue(int i, std::uint32_t v) {
    if (i >= 0 && i < PREF_VALUE_COUNT)
        m_Values[i] = v;
}

COLORREF CPreferences::GetPrefColor(int i) const {
    return i >= 0 && i < PREFCOL_COUNT ? m_Colors[i] : 0;
}

void CPreferences::SetPrefColor(int i, COLORREF c) {
    if (i >= 0 && i < PREFCOL_COUNT)
        m_Colors[i] = c;
}

bool CPreferences::GetPrefOption(int bit) const {
    // The range test also keeps the shift valid, since shifting a 32-bit word by 32 or more is
    // undefined.
    if (bit < 0 || bit >= 32)
        return false;
    return (m_Values[PREF_OPTIONS] >> bit) & 1u;
}

void CPreferences::SetPrefOption(int bit, bool on) {
    if (bit < 0 || bit >= 32)
        return;
    if (on)
        m_Values[PREF_OPTIONS] |= 1u << bit;
    else
        m_Values[PREF_OPTIONS] &= ~(1u << bit);
}

int CPreferences::GetPrefNibble(int field) const {
    if (field < 0 || field >= 8)
        return 0;
    // With the word 0x350, field 2 shifts right by 8 and gives 3.
    return static_cast<int>((m_Values[PREF_NIBBLES] >> (4 * field)) & 15u);
}

void CPreferences::SetPrefNibble(int field, int v) {
    if (field < 0 || field >= 8)
        return;
    const int shift = 4 * field;
    // Clears the old field before inserting the new one, leaving the other seven alone. Setting
    // field 1 to 7 turns 0x35 into 0x75; a value of 18 would store 2.
    m_Values[PREF_NIBBLES] = (m_Values[PREF_NIBBLES] & ~(15u << shift)) |
                             ((static_cast<std::uint32_t>(v) & 15u) << shift);
}

CPoint CPreferences::GetPrefPosition(int slot) const {
    return slot >= 0 && slot < POS_COUNT ? m_Positions[slot] : CPoint{};
}

// Coordinates are kept in full here and clamped only when packed for saving: 40000 reads back as
// 40000 now, but as 32767 after a save and load.
void CPreferences::SetPrefPosition(int slot, int x, int y) {
    if (slot >= 0 && slot < POS_COUNT)
        m_Positions[slot] = CPoint{x, y};
}

// Changes only the array; the store keeps its old positions until the next save.
void CPreferences::ResetPositions() {
    for (int i = 0; i < POS_COUNT; ++i)
        m_Positions[i] = UnpackPoint(DefaultPosition(i));
}

// The results come from the table or the fixed fallbacks, not from the store, so a layout the user
// has saved does not affect them. All five pointers must be valid.
void CPreferences::GetDefaultLayout(int* g0, int* g1, int* g2, int* g4, int* g5) {
    *g0 = 600;
    *g1 = 200;
    *g2 = 200;
    *g4 = 0;
    *g5 = 0;
    ForEachDefaultRow(m_table, [&](const std::string& s, const std::string& k, int value) {
        if (!m_store.GetInt(s, k))
            m_store.PutInt(s, k, static_cast<std::uint32_t>(value));
        // Only the key is compared, and a later row with the same key overwrites an earlier one.
        if (k == "GEN0")
            *g0 = value;
        else if (k == "GEN1")
            *g1 = value;
        else if (k == "GEN2")
            *g2 = value;
        else if (k == "GEN4")
            *g4 = value;
        else if (k == "GEN5")
            *g5 = value;
        // Goes on after the five values are found, so that every row of the table is seeded.
        return true;
    });
}
