/*
 * Pins the stored form of the CHARFORMAT and LOGFONT records by writing them through a CArchive
 * over a byte vector and reading them back. One serialize function per structure serves both
 * directions: an archive built on a pointer to the vector stores, one built on the vector itself
 * loads. The storing archive sits in an inner block, so it is destroyed before the bytes are
 * inspected. One test writes the fields by hand instead, to feed the loader a face name that the
 * structures could not hold.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/base/Archive.h"
#include "core/records/FontRecords.h"

using Bytes = std::vector<std::uint8_t>;

TEST(FontRecords, DefaultCharFormatRecordIs38Bytes) {
    CHARFORMAT cf;
    DefaultCharFormat(cf);
    EXPECT_EQ(cf.dwMask, 0xE0000001u);
    EXPECT_EQ(cf.yHeight, 240);
    EXPECT_EQ(cf.bPitchAndFamily, 0x12);
    EXPECT_STREQ(cf.szFaceName, "Times New Roman");
    Bytes out;
    {
        CArchive ar(&out);
        SerializeCharFormat(ar, cf);
    }
    // 1 + 15 face, 5 × 4 words, 2 bytes.
    const Bytes expected = {15,  'T', 'i', 'm', 'e', 's', ' ', 'N', 'e', 'w', ' ', 'R', 'o',
                            'm', 'a', 'n', 0x01, 0, 0, 0xE0, 0, 0, 0, 0, 0xF0, 0, 0, 0,
                            0,   0,   0,   0,   0,   0,   0,   0,   0,   0x12};
    EXPECT_EQ(out, expected);

    CHARFORMAT back;
    CArchive in(out);
    SerializeCharFormat(in, back);
    // cbSize is not among the stored words, so the target must have it right without help from the
    // record; memcmp also covers the unused bytes behind the face name.
    EXPECT_EQ(std::memcmp(&back, &cf, sizeof cf), 0);
}

TEST(FontRecords, InitCharFormat) {
    CHARFORMAT cf;
    cf.yHeight = 99;
    EXPECT_EQ(InitCharFormat(cf), 0);
    EXPECT_EQ(cf.cbSize, sizeof(CHARFORMAT));
    EXPECT_EQ(cf.dwMask, 0xF000001Fu);
    EXPECT_EQ(cf.yHeight, 0);
    EXPECT_EQ(cf.szFaceName[0], '\0');
}

TEST(FontRecords, LongFaceNameLoadsAsFirst31Characters) {
    const std::string face = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";  // 40 characters
    ASSERT_EQ(face.size(), 40u);
    Bytes out;
    {
        CArchive ar(&out);
        // Written by hand, since a 40-character face does not fit szFaceName. The loader must
        // consume the whole string while keeping 31 characters and a terminator, or the next
        // fields would be read from the wrong offset.
        ar.WriteString(face);
        ar.WriteDWord(1);
        ar.WriteDWord(2);
        ar.WriteInt(3);
        ar.WriteInt(4);
        ar.WriteDWord(5);
        ar.WriteByte(6);
        ar.WriteByte(7);
        // the same face in a logical-font record
        ar.WriteString(face);
        ar.WriteInt(-13);
        ar.WriteInt(700);
        ar.WriteByte(1);
        ar.WriteByte(0x22);
    }
    CArchive in(out);
    CHARFORMAT cf;
    SerializeCharFormat(in, cf);
    EXPECT_EQ(std::string(cf.szFaceName), face.substr(0, 31));
    EXPECT_EQ(cf.dwMask, 1u);
    EXPECT_EQ(cf.bPitchAndFamily, 7);

    // Every field that the record does not hold must come back 0.
    LOGFONT lf;
    lf.lfWidth = lf.lfEscapement = lf.lfOrientation = 5;
    lf.lfUnderline = lf.lfStrikeOut = lf.lfCharSet = lf.lfOutPrecision = 1;
    lf.lfClipPrecision = lf.lfQuality = 1;
    // No terminator is left in the buffer, so the load has to write one itself.
    std::memset(lf.lfFaceName, 'x', sizeof lf.lfFaceName);
    SerializeLogFont(in, lf);
    EXPECT_EQ(std::string(lf.lfFaceName), face.substr(0, 31));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(lf.lfOrientation, 0);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(lf.lfCharSet, 0);
    EXPECT_EQ(lf.lfOutPrecision, 0);
    EXPECT_EQ(lf.lfClipPrecision, 0);
    EXPECT_EQ(lf.lfQuality, 0);
    for (int i = 31; i < LF_FACESIZE; ++i)
        EXPECT_EQ(lf.lfFaceName[i], 0);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(FontRecords, LogFontRecordLayout) {
    LOGFONT lf;
    SetFaceName(lf.lfFaceName, "Arial", 5);
    lf.lfHeight = 120;
    lf.lfWeight = 400;
    lf.lfWidth = 77;  // not stored
    Bytes out;
    {
        CArchive ar(&out);
        SerializeLogFont(ar, lf);
    }
    // Face 6, height and weight 8, italic and pitch 2 make 16 bytes; a stored lfWidth would add
    // four more.
    EXPECT_EQ(out.size(), 1u + 5 + 4 + 4 + 1 + 1);
}

TEST(FontRecords, TruncatedRecordLeavesTheStructureUnchanged) {
    CHARFORMAT cf;
    DefaultCharFormat(cf);
    Bytes out;
    {
        CArchive ar(&out);
        SerializeCharFormat(ar, cf);
    }
    for (std::size_t cut = 0; cut < out.size(); ++cut) {
        Bytes b(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(cut));
        CHARFORMAT target;
        // Differs from the stored default format in mask, height and face, so a load that copied
        // fields before running out of bytes would show. Reading must finish before the target is
        // touched.
        InitCharFormat(target);
        CHARFORMAT before = target;
        CArchive in(b);
        EXPECT_THROW(SerializeCharFormat(in, target), CArchiveException);
        EXPECT_EQ(std::memcmp(&target, &before, sizeof target), 0);
    }
}
