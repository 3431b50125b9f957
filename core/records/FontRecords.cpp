/*
 * Prepares the two font records and moves them to and from an archive. Each loader fills a scratch
 * record, shortens the face name through SetFaceName, clamps it and assigns it last, so an
 * exception while reading changes nothing for the caller. Fields are written without labels, so
 * reads must follow the order of writes.
 */
#include "core/records/FontRecords.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/base/Archive.h"

void SetFaceName(char (&field)[LF_FACESIZE], const char* text, std::size_t length) {
    const std::size_t n = std::min<std::size_t>(length, LF_FACESIZE - 1);
    // Clearing the whole field supplies the terminator and leaves no remains of a longer earlier
    // name.
    std::memset(field, 0, sizeof field);
    // memcpy must not be given a null pointer even for zero bytes, so an empty name skips it.
    if (n)
        std::memcpy(field, text, n);
}

namespace {
// A field without a terminator gives 32 instead of reading past its end.
std::size_t FaceLength(const char (&field)[LF_FACESIZE]) {
    return static_cast<std::size_t>(
        std::find(field, field + LF_FACESIZE, '\0') - field);
}
}  // namespace

void ClampFontRecord(CHARFORMAT& cf) {
    cf.yHeight = std::clamp(cf.yHeight, 0, kMaxCharFormatHeight);
    cf.yOffset = std::clamp(cf.yOffset, -kMaxCharFormatHeight, kMaxCharFormatHeight);
}

void ClampFontRecord(LOGFONT& lf) {
    // The sign is kept, as negative heights are meaningful in a LOGFONT: -5000 becomes -4550.
    lf.lfHeight = std::clamp(lf.lfHeight, -kMaxFontHeightPixels, kMaxFontHeightPixels);
    lf.lfWeight = std::clamp(lf.lfWeight, 0, kMaxFontWeight);
}

void SerializeCharFormat(CArchive& ar, CHARFORMAT& cf) {
    if (ar.IsStoring()) {
        ar.WriteString(std::string_view(cf.szFaceName, FaceLength(cf.szFaceName)));
        ar.WriteDWord(cf.dwMask);
        ar.WriteDWord(cf.dwEffects);
        ar.WriteInt(cf.yHeight);
        ar.WriteInt(cf.yOffset);
        ar.WriteDWord(cf.crTextColor);
        ar.WriteByte(cf.bCharSet);
        ar.WriteByte(cf.bPitchAndFamily);
    } else {
        // A scratch copy (cbSize kept) so that a truncated record leaves cf as it was.
        CHARFORMAT in = cf;
        const std::string face = ar.ReadString();
        SetFaceName(in.szFaceName, face.data(), face.size());
        in.dwMask = ar.ReadDWord();
        in.dwEffects = ar.ReadDWord();
        in.yHeight = ar.ReadInt();
        in.yOffset = ar.ReadInt();
        in.crTextColor = ar.ReadDWord();
        in.bCharSet = ar.ReadByte();
        in.bPitchAndFamily = ar.ReadByte();
        // Clamping comes before the assignment, so cf never holds an out-of-range height or offset
        // from the archive.
        ClampFontRecord(in);
        cf = in;
    }
}

void SerializeLogFont(CArchive& ar, LOGFONT& lf) {
    if (ar.IsStoring()) {
        ar.WriteString(std::string_view(lf.lfFaceName, FaceLength(lf.lfFaceName)));
        ar.WriteInt(lf.lfHeight);
        ar.WriteInt(lf.lfWeight);
        ar.WriteByte(lf.lfItalic);
        ar.WriteByte(lf.lfPitchAndFamily);
    } else {
        // Read into a scratch record so that a truncated record leaves lf as it was.
        LOGFONT in;
        const std::string face = ar.ReadString();
        SetFaceName(in.lfFaceName, face.data(), face.size());
        in.lfHeight = ar.ReadInt();
        in.lfWeight = ar.ReadInt();
        in.lfItalic = ar.ReadByte();
        in.lfPitchAndFamily = ar.ReadByte();
        ClampFontRecord(in);
        lf = in;
    }
}

int InitCharFormat(CHARFORMAT& cf) {
    cf = CHARFORMAT{};
    cf.cbSize = sizeof(CHARFORMAT);
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE |
                CFM_COLOR | CFM_FACE | CFM_OFFSET;
    return 0;
}

void DefaultCharFormat(CHARFORMAT& cf) {
    // cbSize stays 0 here, unlike after InitCharFormat, and a later load keeps it so.
    cf = CHARFORMAT{};
    cf.dwMask = CFM_BOLD | CFM_SIZE | CFM_FACE | CFM_COLOR;
    cf.yHeight = 240;
    cf.bPitchAndFamily = 0x12;
    static const char kFace[] = "Times New Roman";
    // The length leaves out the literal's terminator: 15 characters are copied.
    SetFaceName(cf.szFaceName, kFace, sizeof kFace - 1);
}
