/*
 * Checks a table of 50 32-bit words, ten frames of five fields, and the ways in and out of it. The
 * word index is 5 × (frame − 1) + field, with frames counted from 1 and fields from 0. The top
 * bits of field 2 carry flags: bit 29 marks a frame as in use, and in frame 1 bits 30 and 31 are
 * the vertical and horizontal random flags. The words can come from the factory table, from a raw
 * 200-byte little-endian file or from a settings store, and the accessors then read or change
 * single words and bits.
 */
#include "core/settings/DemoFrames.h"
#include "core/settings/FileSettingsStore.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives the running test an empty folder named after it. Old content is deleted first, because
// some tests count the entries in the folder. It must be called inside a test: outside one there
// is no current test info.
fs::path TestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(ZELKON_TEST_OUTPUT_DIR) / "demo" /
                   (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<unsigned char> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Stream buffer iterators take the raw bytes, so zero and blank bytes are kept; a file that
    // cannot be opened gives an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Words i..: 0xA0B0C000 + i, so each word and its byte order are recognisable.
CDemoFrames Numbered() {
    CDemoFrames d;
    for (int i = 0; i < DEMO_WORD_COUNT; ++i)
        d.Words()[static_cast<std::size_t>(i)] = 0xA0B0C000u + static_cast<std::uint32_t>(i);
    return d;
}

} // namespace

// The factory frames, as listed word by word in hexadecimal with the demo settings.
TEST(DemoFrames, FactoryFrames) {
    const std::uint32_t expected[DEMO_FRAME_COUNT][DEMO_FIELDS_PER_FRAME] = {
        {0x04310300, 0x00000003, 0x602B0131, 0x000000FF, 0x00404040},
        {0x08000300, 0x00000003, 0x202B0131, 0x000000FF, 0x00304000},
        {0x08000300, 0x00000103, 0x202B0131, 0x000000CF, 0x006F6F6F},
        {0x08000300, 0x00000303, 0x202B0131, 0x0000006F, 0x000078FF},
        {0x08001110, 0x00100003, 0x202B0131, 0x007C7C7C, 0x00500000},
        {0x08001110, 0x00100103, 0x202B0131, 0x000000FF, 0x00000060},
        {0x08001110, 0x00100303, 0x202A012D, 0x000080FF, 0x00304000},
        {0x48001120, 0x00100003, 0x202B0131, 0x00BDBDBD, 0x00404040},
        {0x48001120, 0x00100103, 0x202B0131, 0x000000FF, 0x007F5000},
        {0x08000320, 0x00200313, 0x202B0131, 0x0000FFFF, 0x00006000},
    };
    CDemoFrames d;
    d.LoadFactoryFrames();
    for (int f = 0; f < DEMO_FRAME_COUNT; ++f)
        for (int j = 0; j < DEMO_FIELDS_PER_FRAME; ++j)
            EXPECT_EQ(d.Words()[static_cast<std::size_t>(5 * f + j)], expected[f][j])
                << "frame " << f + 1 << " field " << j;
    for (int n = 1; n <= DEMO_FRAME_COUNT; ++n)
        EXPECT_TRUE(d.DemoFrameUsed(n, false, 0)) << n;
    // Word 2 is 0x602B0131: bits 30 and 29 are set, bit 31 is not.
    EXPECT_TRUE(d.DemoRandomFlags(1, false));  // vertical
    EXPECT_FALSE(d.DemoRandomFlags(2, false)); // horizontal
}

TEST(DemoFrames, SaveThenLoadRestoresEveryWord) {
    const fs::path file = TestDir() / "Zelkon Demo.dem";
    CDemoFrames factory;
    factory.LoadFactoryFrames();
    std::string error;
    ASSERT_TRUE(factory.SaveFile(file, &error)) << error;
    const std::vector<unsigned char> bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), DEMO_FILE_BYTES);
    // Frame 1, low byte first: 0x04310300 becomes 00 03 31 04.
    const std::vector<unsigned char> head = {0x00, 0x03, 0x31, 0x04, 0x03, 0x00, 0x00,
                                             0x00, 0x31, 0x01, 0x2B, 0x60, 0xFF, 0x00,
                                             0x00, 0x00, 0x40, 0x40, 0x40, 0x00};
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 20), head);

    // Starts from other values, so a word that the load skipped would not match.
    CDemoFrames loaded = Numbered();
    ASSERT_TRUE(loaded.LoadFile(file, &error)) << error;
    EXPECT_EQ(loaded.Words(), factory.Words());
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1); // no temporary file left
}

// A short file replaces the whole little-endian words it holds; a partial last word and
// everything after it keep their values; bytes beyond 200 are not read.
TEST(DemoFrames, LoadReplacesWholeWordsOnly) {
    const fs::path dir = TestDir();
    struct Case {
        std::size_t bytes;
        int wordsReplaced;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {100, 25}, {103, 25}, {200, 50}, {300, 50}};
    // A short file is no error, not even an empty one. 103 bytes give 25 words and three bytes
    // that are dropped; 300 bytes fill the table and leave 100 unread.
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes(c.bytes);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(i);
        const fs::path file = dir / ("f" + std::to_string(c.bytes) + ".dem");
        WriteBytes(file, bytes);
        CDemoFrames d = Numbered();
        const CDemoFrames before = d;
        std::string error;
        ASSERT_TRUE(d.LoadFile(file, &error)) << c.bytes << ": " << error;
        for (int i = 0; i < DEMO_WORD_COUNT; ++i) {
            const std::uint32_t b = static_cast<std::uint32_t>(4 * i);
            // Byte n of the file has the value n, so word 1 should read 0x07060504. The highest
            // byte used is 199, below the wrap at 256.
            const std::uint32_t fromFile = b | ((b + 1) << 8) | ((b + 2) << 16) | ((b + 3) << 24);
            EXPECT_EQ(d.Words()[static_cast<std::size_t>(i)],
                      i < c.wordsReplaced ? fromFile : before.Words()[static_cast<std::size_t>(i)])
                << c.bytes << " bytes, word " << i;
        }
    }
}

TEST(DemoFrames, FileErrorsAreReportedAndChangeNothing) {
    const fs::path dir = TestDir();
    CDemoFrames d = Numbered();
    const CDemoFrames before = d;
    std::string error;
    EXPECT_FALSE(d.LoadFile(dir / "missing.dem", &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // On some systems a folder can be opened like a file, so the failure may have to come from the
    // read.
    EXPECT_FALSE(d.LoadFile(dir, &error)); // a folder
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(d.Words(), before.Words());

    error.clear();
    EXPECT_FALSE(d.SaveFile(dir / "no such folder" / "x.dem", &error));
    EXPECT_FALSE(error.empty());
    // A folder with content cannot be replaced by a file, so this save fails late. The count of 1
    // below shows that no temporary file stays behind and that the missing folder was not created.
    fs::create_directories(dir / "taken.dem" / "inside");
    error.clear();
    EXPECT_FALSE(d.SaveFile(dir / "taken.dem", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(DemoFrames, FrameUsed) {
    CDemoFrames d;
    EXPECT_FALSE(d.DemoFrameUsed(1, false, 2)); // none in use
    // Mode 0 reads the bit, 1 writes it and returns the new state, 2 asks whether at least one
    // frame is in use. Frame 4 has its field 2 at 5 × 3 + 2 = 17.
    EXPECT_TRUE(d.DemoFrameUsed(4, true, 1));
    EXPECT_EQ(d.Words()[17], 1u << 29);
    EXPECT_TRUE(d.DemoFrameUsed(4, false, 0));
    EXPECT_FALSE(d.DemoFrameUsed(3, false, 0));
    EXPECT_TRUE(d.DemoFrameUsed(99, false, 2)); // n is not used in mode 2
    EXPECT_FALSE(d.DemoFrameUsed(4, false, 1));
    EXPECT_EQ(d.Words()[17], 0u);
    EXPECT_FALSE(d.DemoFrameUsed(1, false, 2));

    const CDemoFrames before = d;
    // Numbers outside 1 to 10 read as not in use, and a write must not reach another word: frame 0
    // would compute index -3.
    for (int bad : {0, 11, -1})
        for (unsigned mode : {0u, 1u}) {
            EXPECT_FALSE(d.DemoFrameUsed(bad, true, mode)) << bad;
            EXPECT_EQ(d.Words(), before.Words()) << bad;
        }
}

TEST(DemoFrames, RandomFlags) {
    CDemoFrames d;
    d.Words()[2] = 0x002B0131u;
    // Modes 1 and 2 name the vertical and horizontal bit, 3 both; adding 4 turns a read into a
    // write. Vertical is bit 30, horizontal bit 31, and the lower bits must survive.
    EXPECT_TRUE(d.DemoRandomFlags(5, true)); // write vertical
    EXPECT_EQ(d.Words()[2], 0x402B0131u);
    EXPECT_TRUE(d.DemoRandomFlags(1, false));
    EXPECT_FALSE(d.DemoRandomFlags(2, false));
    EXPECT_TRUE(d.DemoRandomFlags(6, true)); // write horizontal
    EXPECT_EQ(d.Words()[2], 0xC02B0131u);
    EXPECT_FALSE(d.DemoRandomFlags(6, false));
    EXPECT_EQ(d.Words()[2], 0x402B0131u);
    EXPECT_TRUE(d.DemoRandomFlags(3, false)); // either flag
    EXPECT_FALSE(d.DemoRandomFlags(7, false));
    EXPECT_EQ(d.Words()[2], 0x002B0131u);
}

TEST(DemoFrames, Fields) {
    CDemoFrames d;
    std::uint32_t value = 0xF02B0131u;
    std::uint16_t flags = 2;
    // On a write, flags replaces the top four bits of a field 2 value: 0xF02B0131 with flags 2
    // gives 0x202B0131. A read splits them apart again, so value comes back without the 2.
    d.DemoField(7, &value, &flags, 1); // frame 2, field 2
    EXPECT_EQ(d.Words()[7], 0x202B0131u);
    EXPECT_EQ(value, 0x202B0131u); // the caller's value is changed in place
    value = 0;
    flags = 0;
    d.DemoField(7, &value, &flags, 0);
    EXPECT_EQ(value, 0x002B0131u);
    EXPECT_EQ(flags, 2u);

    value = 0xFFFFFFFFu; // other fields keep all 32 bits
    flags = 5;
    d.DemoField(49, &value, &flags, 1);
    EXPECT_EQ(d.Words()[49], 0xFFFFFFFFu);
    value = 0;
    d.DemoField(49, &value, &flags, 0);
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_EQ(flags, 5u); // untouched for fields other than 2

    const CDemoFrames before = d;
    // Index 50 is the first beyond the table. Writes are ignored there, while a read sets the
    // value to 0 rather than leaving the caller's old number.
    for (int bad : {-1, 50, 1000}) {
        value = 0x12345678u;
        flags = 3;
        d.DemoField(bad, &value, &flags, 1);
        EXPECT_EQ(d.Words(), before.Words());
        d.DemoField(bad, &value, &flags, 0);
        EXPECT_EQ(value, 0u);
    }
}

TEST(DemoFrames, SettingsRoundTripKeepsBit31) {
    EXPECT_EQ(CDemoFrames::SettingsKey(0), "DEM_1_0");
    // 32 = 5 × 6 + 2 is field 2 of the seventh frame.
    EXPECT_EQ(CDemoFrames::SettingsKey(32), "DEM_7_2");
    EXPECT_EQ(CDemoFrames::SettingsKey(49), "DEM_10_4");

    const fs::path file = TestDir() / "settings.ini";
    CDemoFrames d;
    d.LoadFactoryFrames();
    // With bit 31 set the word is negative as a signed integer, so the trip through the text file
    // has to keep that bit.
    d.DemoRandomFlags(6, true); // sets bit 31 of word 2
    {
        CFileSettingsStore store(file);
        d.SaveSettings(store);
        ASSERT_TRUE(store.Save());
    }
    CFileSettingsStore store(file);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetInt("Demo", "DEM_1_2"), 0xE02B0131u);
    CDemoFrames back = Numbered();
    back.LoadSettings(store);
    EXPECT_EQ(back.Words(), d.Words());

    // A missing value loads as 0: the frame is not in use.
    CMemorySettingsStore partial;
    partial.PutInt("Demo", "DEM_3_2", 0x202B0131u);
    // back held a full set; loading must overwrite absent keys with 0 instead of keeping the old
    // words.
    back.LoadSettings(partial);
    EXPECT_TRUE(back.DemoFrameUsed(3, false, 0));
    EXPECT_FALSE(back.DemoFrameUsed(1, false, 0));
    EXPECT_EQ(back.Words()[0], 0u);
}
