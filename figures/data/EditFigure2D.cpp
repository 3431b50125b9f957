/*
 * Translates between a 2D figure's packed style words and limits and the values an edit dialog
 * shows. The load and store functions build on the bit and nibble helpers, choosing positions from
 * component c and axes item k. Fields must be stored with the c and k they were loaded with, or
 * they land in another item's nibbles. Limits travel as text: LimitFieldText writes it,
 * StoreLimitText reads it back, and FixEqualLimitPairs belongs after both limits of a pair are
 * stored.
 */
#include "figures/data/EditFigure2D.h"

#include "core/numbers/NumberText.h"
#include "figures/data/FigureData.h"
#include "figures/data/FigureData2D.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Row k must match kAxesItemNames[k]. The tick sizes use nibbles 5 and 6 of word 0, just after the
// line styles in nibbles 0..4.
const CAxesItemOptions kAxesItems[EDITFIG2D_AXES_ITEMS] = {
    {FIG2D_SCALE_X, FIG2D_SCALE_Y, "Scale, x-axis", "Scale, y-axis", -1},
    {63, 63, "", "", -1},
    {63, 63, "", "", -1},
    {FIG2D_XTICKS_ABOVE, FIG2D_XTICKS_MINOR, "Above", "Minor", 5},
    {FIG2D_YTICKS_RIGHT, FIG2D_YTICKS_MINOR, "On the right", "Minor", 6},
};

const char* const kAxesItemNames[EDITFIG2D_AXES_ITEMS] = {
    " Axes", " Vertical grid", " Horizontal grid", " Tick marks, x", " Tick marks, y"};

bool IsGridItem(int k) { return k == 1 || k == 2; }

} // namespace

// Bit 37, for example, is bit 5 of word 1; bits past the four words read as 0.
int StyleBit(const DWORD style[4], unsigned bit) {
    if (bit >= 128)
        return 0;
    return static_cast<int>((style[bit / 32] >> (bit % 32)) & 1u);
}

// Only the lowest bit of value counts, so 2 clears the bit.
void SetStyleBit(DWORD style[4], unsigned bit, int value) {
    if (bit >= 128)
        return;
    const DWORD mask = DWORD{1} << (bit % 32);
    if (value & 1)
        style[bit / 32] |= mask;
    else
        style[bit / 32] &= ~mask;
}

int StyleNibble(const DWORD style[4], unsigned nibble) {
    if (nibble >= 32)
        return 0;
    return static_cast<int>((style[nibble / 8] >> (4 * (nibble % 8))) & 0xFu);
}

void SetStyleNibble(DWORD style[4], unsigned nibble, int value) {
    if (nibble >= 32)
        return;
    // Nibble 10 lies in word 1 at shift 8, so storing 5 clears 0xF00 and sets 0x500. Larger values
    // lose their upper bits: 17 is stored as 1.
    const unsigned shift = 4 * (nibble % 8);
    DWORD& w = style[nibble / 8];
    w = (w & ~(DWORD{0xF} << shift)) | ((static_cast<DWORD>(value) & 0xFu) << shift);
}

const CAxesItemOptions& AxesItemOptions(int k) {
    return kAxesItems[k >= 0 && k < EDITFIG2D_AXES_ITEMS ? k : 0];
}

const char* AxesItemName(int k) {
    return k >= 0 && k < EDITFIG2D_AXES_ITEMS ? kAxesItemNames[k] : "";
}

CEditFig2DFields LoadEditFig2DFields(const DWORD style[4], int c, int k) {
    const unsigned uc = static_cast<unsigned>(c & 3);
    const unsigned uk = static_cast<unsigned>(k >= 0 && k < EDITFIG2D_AXES_ITEMS ? k : 0);
    const CAxesItemOptions& o = AxesItemOptions(k);
    CEditFig2DFields f;
    // For c = 2 the line style is nibble 18 in word 2, while the marker is nibble 26 and its size
    // nibble 30, both in word 3.
    f.line = StyleNibble(style, 16 + uc);
    f.marker = StyleNibble(style, 24 + uc);
    f.markerSize = StyleNibble(style, 28 + uc);
    f.legend = StyleBit(style, FIG2D_LEGEND) != 0;
    f.axesLine = StyleNibble(style, uk);
    f.optionA = StyleBit(style, o.bitA) != 0;
    f.optionB = StyleBit(style, o.bitB) != 0;
    f.tickSize = o.tickSizeNibble >= 0 ? StyleNibble(style, static_cast<unsigned>(o.tickSizeNibble)) : 0;
    return f;
}

void StoreEditFig2DFields(const CEditFig2DFields& f, int c, int k, DWORD style[4]) {
    const unsigned uc = static_cast<unsigned>(c & 3);
    const unsigned uk = static_cast<unsigned>(k >= 0 && k < EDITFIG2D_AXES_ITEMS ? k : 0);
    const CAxesItemOptions& o = AxesItemOptions(k);
    SetStyleNibble(style, 16 + uc, f.line);
    SetStyleNibble(style, 24 + uc, f.marker);
    SetStyleBit(style, FIG2D_LEGEND, f.legend);
    SetStyleNibble(style, uk, f.axesLine);
    SetStyleBit(style, o.bitA, f.optionA);
    // For the grid items both options share bit 63, so optionB, written last, decides it.
    SetStyleBit(style, o.bitB, f.optionB);
    SetStyleNibble(style, 28 + uc, f.markerSize);
    if (o.tickSizeNibble >= 0)
        SetStyleNibble(style, static_cast<unsigned>(o.tickSizeNibble), f.tickSize);
}

CEditFig2DVisibility EditFig2DVisibility(int marker, int k) {
    CEditFig2DVisibility v;
    v.markerSize = marker != 0;
    v.tickSize = k == 3 || k == 4;
    v.options = !IsGridItem(k);
    return v;
}

int FirstShownComponent(const DWORD style[4]) {
    for (int c = 0; c < 4; ++c)
        if (StyleBit(style, FIG2D_COMPONENTS + static_cast<unsigned>(c)))
            return c;
    return 0;
}

bool StoreComponentChecks(const int checks[4], DWORD style[4]) {
    bool changed = false;
    for (unsigned c = 0; c < 4; ++c) {
        // Reduced to 0 or 1 to compare with StyleBit; a check value of 2 counts as unchecked.
        const int want = checks[c] & 1;
        if (want != StyleBit(style, FIG2D_COMPONENTS + c)) {
            SetStyleBit(style, FIG2D_COMPONENTS + c, want);
            changed = true;
        }
    }
    return changed;
}

std::string LimitFieldText(const CFigureData& data, int i, bool reportObject) {
    const double v = data.GetLimit(i);
    if (data.GetAutoBit(i)) {
        if (reportObject)
            return "auto";
        return "auto (" + FormatNumber(v, 3, 4, 4, FMT_GENERAL) + ")";
    }
    // A dialog's double field: 15 significant digits.
    char buf[64];
    // The longest results, such as -1.23456789012345e-300, take 22 characters, so the buffer is
    // large enough and r.ec needs no test.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

// The letter test recognises the text that LimitFieldText shows: "auto (1.5)" holds digits but
// must stay automatic. A text like "12x" passes here and is refused later by ParseDialogDouble.
bool LimitTextIsNumber(const std::string& text) {
    bool digit = false;
    for (char ch : text) {
        if (ch == 'a' || ch == 'A')
            return false;
        if (ch >= '0' && ch <= '9')
            digit = true;
    }
    return digit;
}

bool ParseDialogDouble(const std::string& text, double& out) {
    size_t b = 0, e = text.size();
    auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    // std::from_chars accepts neither leading blanks nor a leading plus sign, so both are skipped
    // by hand.
    if (b < e && text[b] == '+')
        ++b;
    if (b >= e || text[b] == '+')
        return false;
    // Only a plain decimal number: no "inf", "nan" or hexadecimal forms.
    for (size_t i = b; i < e; ++i) {
        const char ch = text[i];
        if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == 'e' || ch == 'E' || ch == '-' ||
              ch == '+'))
            return false;
    }
    double v = 0.0;
    const auto r = std::from_chars(text.data() + b, text.data() + e, v, std::chars_format::general);
    // The end pointer catches leftovers, as in "1-2", and the error code catches overflow, as in
    // "1e999".
    if (r.ec != std::errc() || r.ptr != text.data() + e || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool StoreLimitText(CFigureData& data, int i, const std::string& text) {
    if (!LimitTextIsNumber(text)) {
        data.SetAutoBit(i, 1);
        return true;
    }
    // Cleared before parsing, so "12x" leaves a manual limit with its old value.
    data.SetAutoBit(i, 0);
    double v = 0.0;
    if (!ParseDialogDouble(text, v))
        return false;
    data.SetLimit(i, v);
    return true;
}

void FixEqualLimitPairs(CFigureData& data) {
    for (int first : {0, 2}) {
        const int second = first + 1;
        if (data.GetAutoBit(first) || data.GetAutoBit(second))
            continue;
        // Equal limits would give an axis of no length: 5 and 5 become -1 and 1. A pair with an
        // automatic member is left alone.
        if (std::fabs(data.GetLimit(first) - data.GetLimit(second)) < 1e-300) {
            data.SetLimit(first, -1.0);
            data.SetLimit(second, 1.0);
            data.SetAutoBit(first, 1);
            data.SetAutoBit(second, 1);
        }
    }
}
