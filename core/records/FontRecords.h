#pragma once
#include <cstddef>
#include <cstdint>

#include "core/base/Types.h"

class CArchive;

// Size of a face-name field: 31 characters and the terminator.
constexpr int LF_FACESIZE = 32;

// Character format of a rich text (face, size in twips, effects, colour).
struct CHARFORMAT {
    std::uint32_t cbSize = 0;
    std::uint32_t dwMask = 0;
    std::uint32_t dwEffects = 0;
    std::int32_t yHeight = 0;  // twips
    std::int32_t yOffset = 0;  // twips
    COLORREF crTextColor = 0;
    std::uint8_t bCharSet = 0;
    std::uint8_t bPitchAndFamily = 0;
    char szFaceName[LF_FACESIZE] = {};
};

// Logical font (height in logical units of the device it is made for).
struct LOGFONT {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

// Which CHARFORMAT fields are valid (dwMask).
constexpr std::uint32_t CFM_BOLD = 0x00000001u;
constexpr std::uint32_t CFM_ITALIC = 0x00000002u;
constexpr std::uint32_t CFM_UNDERLINE = 0x00000004u;
constexpr std::uint32_t CFM_STRIKEOUT = 0x00000008u;
constexpr std::uint32_t CFM_PROTECTED = 0x00000010u;
constexpr std::uint32_t CFM_CHARSET = 0x08000000u;
constexpr std::uint32_t CFM_OFFSET = 0x10000000u;
constexpr std::uint32_t CFM_FACE = 0x20000000u;
constexpr std::uint32_t CFM_COLOR = 0x40000000u;
constexpr std::uint32_t CFM_SIZE = 0x80000000u;
// Effects (dwEffects).
constexpr std::uint32_t CFE_BOLD = 0x00000001u;
constexpr std::uint32_t CFE_ITALIC = 0x00000002u;
constexpr std::uint32_t CFE_UNDERLINE = 0x00000004u;
constexpr std::uint32_t CFE_STRIKEOUT = 0x00000008u;
constexpr std::uint32_t CFE_PROTECTED = 0x00000010u;
constexpr std::uint32_t CFE_AUTOCOLOR = 0x40000000u;

// The largest font the font dialog gives: 1638 points, 32760 twips; as a screen font of up to
// 200 pixels per inch, 4550 pixels. Font weights run from 0 to 1000.
constexpr std::int32_t kMaxCharFormatHeight = 32760;  // twips
constexpr std::int32_t kMaxFontHeightPixels = 4550;
constexpr std::int32_t kMaxFontWeight = 1000;

// Heights, offsets and weights that files and settings hold, taken into those ranges (a height
// below 0 becomes 0), so that no drawing of them overflows.
void ClampFontRecord(CHARFORMAT& cf);
void ClampFontRecord(LOGFONT& lf);

// Record: face name string, mask, effects, height, offset, colour (32 bits each), character set
// and pitch-and-family bytes. cbSize is not stored; a longer stored face name is cut to 31.
// Loading clamps the record (ClampFontRecord).
void SerializeCharFormat(CArchive& ar, CHARFORMAT& cf);
// Record: face name string, height, weight (32 bits), italic, pitch-and-family bytes. Loading
// sets every other field to 0 and clamps the record.
void SerializeLogFont(CArchive& ar, LOGFONT& lf);

// Whole structure 0, cbSize its size, mask 0xF000001F (bold, italic, underline, strike-out,
// protected, size, colour, face, offset). Returns 0.
int InitCharFormat(CHARFORMAT& cf);
// Every field 0, then bold, size, face and colour valid; 240 twips (12 points); variable pitch,
// roman family (0x12); "Times New Roman"; no effects, black.
void DefaultCharFormat(CHARFORMAT& cf);

// Copies text into a face-name field, cut to 31 characters and terminated.
void SetFaceName(char (&field)[LF_FACESIZE], const char* text, std::size_t length);
