#include "core/settings/FileSettingsStore.h"
#include "core/base/FolderLock.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh folder per test under the build's test output.
fs::path TestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(ZELKON_TEST_OUTPUT_DIR) / "settings" /
                   (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace

TEST(MemorySettingsStore, AbsenceIsNotAValue) {
    CMemorySettingsStore s;
    EXPECT_FALSE(s.GetInt("General", "GEN0"));
    EXPECT_EQ(s.GetIntOr("General", "GEN0", 7u), 7u);
    s.PutInt("General", "GEN0", 0x7FFFFFFFu);
    ASSERT_TRUE(s.GetInt("General", "GEN0"));
    EXPECT_EQ(*s.GetInt("General", "GEN0"), 0x7FFFFFFFu);
    s.Remove("General", "GEN0");
    EXPECT_FALSE(s.GetInt("General", "GEN0"));
}

TEST(MemorySettingsStore, WordsAndStringsAreDistinctTypes) {
    CMemorySettingsStore s;
    s.PutString("Fonts", "FIG0", "Times New Roman");
    EXPECT_FALSE(s.GetInt("Fonts", "FIG0"));
    EXPECT_EQ(s.GetStringOr("Fonts", "FIG0", ""), "Times New Roman");
    s.PutInt("Fonts", "FIG0", 3u); // a later write replaces the type too
    EXPECT_FALSE(s.GetString("Fonts", "FIG0"));
    EXPECT_EQ(s.GetIntOr("Fonts", "FIG0", 0u), 3u);
    EXPECT_EQ(s.Size(), 1u);
}

TEST(MemorySettingsStore, NamesIgnoreAsciiCase) {
    CMemorySettingsStore s;
    s.PutInt("Demo", "DEM_1_0", 5u);
    EXPECT_EQ(s.GetIntOr("DEMO", "dem_1_0", 0u), 5u);
    s.PutInt("demo", "Dem_1_0", 6u);
    EXPECT_EQ(s.Size(), 1u);
    EXPECT_EQ(s.GetIntOr("Demo", "DEM_1_0", 0u), 6u);
}

TEST(FileSettingsStore, RoundTripKeepsAllBitsAndBytes) {
    const fs::path file = TestDir() / "nested" / "folder" / "Zelkonia.ini";
    const std::uint32_t words[] = {0u,          1u,          0x7FFFFFFFu, 0x80000000u,
                                   0xFFFFFFFFu, 0x202B0131u, 0xA8000003u};
    // Code-page bytes, quotes, backslashes, control characters and an empty string.
    const std::string strings[] = {
        "Times New Roman", "", "a\"b\\c", "\xB5s \xE9t\xE9", std::string("x\0y\r\n\tz", 8),
        " lead and trail "};
    {
        CFileSettingsStore s(file);
        for (std::size_t i = 0; i < std::size(words); ++i)
            s.PutInt("Words", "W" + std::to_string(i), words[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            s.PutString("Strings", "S" + std::to_string(i), strings[i]);
        std::string error;
        ASSERT_TRUE(s.Save(&error)) << error;
    }
    CFileSettingsStore t(file);
    std::string error;
    ASSERT_TRUE(t.Load(&error)) << error;
    EXPECT_EQ(t.Size(), std::size(words) + std::size(strings));
    for (std::size_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(t.GetInt("Words", "W" + std::to_string(i)), words[i]) << i;
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(t.GetString("Strings", "S" + std::to_string(i)), strings[i]) << i;
    // No temporary file is left beside the target.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(FileSettingsStore, MissingFileLoadsEmpty) {
    CFileSettingsStore s(TestDir() / "absent.ini");
    s.PutInt("A", "B", 1u);
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.Size(), 0u);
}

TEST(FileSettingsStore, UnreadablePathIsReported) {
    const fs::path dir = TestDir();
    CFileSettingsStore s(dir); // a folder, not a file
    std::string error;
    EXPECT_FALSE(s.Load(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(s.Size(), 0u);
}

// Writing the empty store over a file that could not be read would lose that file. An
// oversized (sparse) file stands for any file that cannot be read.
TEST(FileSettingsStore, NoSaveOverAFileThatCouldNotBeRead) {
    const fs::path file = TestDir() / "Zelkonia.ini";
    WriteAll(file, "[General]\nGEN0=1\n");
    const std::uintmax_t huge = 64u * 1024u * 1024u;
    fs::resize_file(file, huge);
    CFileSettingsStore s(file);
    std::string error;
    EXPECT_FALSE(s.Load(&error));
    EXPECT_FALSE(error.empty());
    s.PutInt("General", "GEN0", 2u);
    error.clear();
    EXPECT_FALSE(s.Save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fs::file_size(file), huge);

    // Once a load succeeds, saving works again.
    fs::resize_file(file, 17);
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.GetInt("General", "GEN0"), 1u);
    s.PutInt("General", "GEN0", 2u);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.GetInt("General", "GEN0"), 2u);
}

TEST(FileSettingsStore, FailedSaveKeepsTheOldFile) {
    const fs::path dir = TestDir();
    WriteAll(dir / "blocker", "not a folder");
    CFileSettingsStore s(dir / "blocker" / "Zelkonia.ini");
    s.PutInt("A", "B", 1u);
    std::string error;
    EXPECT_FALSE(s.Save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(dir / "blocker"), "not a folder");

    // The target is a folder: the rename fails and the temporary file is removed again.
    fs::create_directories(dir / "target.ini" / "inside");
    CFileSettingsStore t(dir / "target.ini");
    t.PutInt("A", "B", 1u);
    error.clear();
    EXPECT_FALSE(t.Save(&error));
    EXPECT_FALSE(error.empty());
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 2); // blocker and target.ini only
}

TEST(FileSettingsStore, CorruptLinesAreSkipped) {
    CFileSettingsStore s("unused");
    s.ParseText("Orphan=1\n" // before any section
                "[General]\n"
                "GEN0=645\r\n"              // CR LF endings
                "  GEN1 = -1  \n"           // blanks around
                "GEN2\n"                    // no '='
                "GEN3=12abc\n"              // not a number
                "GEN4=4294967296\n"         // beyond 32 bits
                "GEN5=-2147483649\n"        // below 32 bits
                "GEN6=4294967295\n"         // unsigned form accepted
                "=7\n"                      // no key
                "GEN8=\"open\n"             // unterminated string
                "GEN9=\"bad \\q escape\"\n" // unknown escape
                "GEN10=\"x\" trailing\n"    // junk after the string
                "GEN11=\"\\x4\"\n"          // short hex escape
                "; comment\n# comment\n"
                "[Broken\n" // broken header: its keys are skipped
                "GEN12=1\n"
                "[Colors]\n"
                "COL0=8351488\n"
                "\x01\xFF\xFE garbage \x00 line\n");
    EXPECT_EQ(s.GetInt("General", "GEN0"), 645u);
    EXPECT_EQ(s.GetInt("General", "GEN1"), 0xFFFFFFFFu);
    EXPECT_EQ(s.GetInt("General", "GEN6"), 0xFFFFFFFFu);
    EXPECT_EQ(s.GetInt("Colors", "COL0"), 8351488u);
    EXPECT_EQ(s.Size(), 4u);
}

// Bounded mutation test: damaged files never crash the reader, and whatever it keeps is
// written back in a form that reads back the same.
TEST(FileSettingsStore, MutatedTextStaysReadable) {
    CFileSettingsStore seed("unused");
    seed.PutInt("General", "GEN0", 645u);
    seed.PutInt("Demo", "DEM_1_2", 0xE02B0131u);
    seed.PutString("Fonts", "FIG0", "Times \"New\" \\ Roman\xB5");
    const std::string base = seed.FormatText();
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t pos = rng() % (text.size() + 1);
            switch (rng() % 3) {
            case 0:
                text.insert(pos, 1, static_cast<char>(rng() & 0xFF));
                break;
            case 1:
                if (pos < text.size())
                    text.erase(pos, 1);
                break;
            default:
                if (pos < text.size())
                    text[pos] = static_cast<char>(rng() & 0xFF);
            }
        }
        CFileSettingsStore s("unused");
        s.ParseText(text);
        CFileSettingsStore again("unused");
        again.ParseText(s.FormatText());
        ASSERT_EQ(again.FormatText(), s.FormatText()) << "round " << round;
    }
}

TEST(FileSettingsStore, UnwritableNamesAreLeftOut) {
    CFileSettingsStore s("unused");
    s.PutInt("Good", "Key", 1u);
    s.PutInt("Bad]", "Key", 2u);
    s.PutInt("Good", "K=ey", 3u);
    s.PutInt("Good", "K\ney", 4u);
    s.PutInt("Good", " Key2", 5u);
    CFileSettingsStore t("unused");
    t.ParseText(s.FormatText());
    EXPECT_EQ(t.Size(), 1u);
    EXPECT_EQ(t.GetInt("Good", "Key"), 1u);
}

TEST(FileSettingsStore, DefaultPathFollowsTheEnvironment) {
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    };
    Saved saved[] = {
        {"ZELKON_SETTINGS_FILE", "", false}, {"XDG_CONFIG_HOME", "", false}, {"HOME", "", false}};
    for (auto& v : saved)
        if (const char* p = std::getenv(v.name)) {
            v.value = p;
            v.had = true;
        }

    ::setenv("HOME", "/home/someone", 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("ZELKON_SETTINGS_FILE");
    EXPECT_EQ(CFileSettingsStore::DefaultPath(), "/home/someone/.config/Tessaly/Zelkonia.ini");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(CFileSettingsStore::DefaultPath(), "/home/someone/.config/Tessaly/Zelkonia.ini");
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(CFileSettingsStore::DefaultPath(), "/xdg/Tessaly/Zelkonia.ini");
    ::setenv("ZELKON_SETTINGS_FILE", "/tmp/other.ini", 1);
    EXPECT_EQ(CFileSettingsStore::DefaultPath(), "/tmp/other.ini");

    for (auto& v : saved) {
        if (v.had)
            ::setenv(v.name, v.value.c_str(), 1);
        else
            ::unsetenv(v.name);
    }
}

// What another program wrote into the file while this store held it (a registration removed,
// another made, a value changed) survives this store's save; what this store changed goes in,
// values it only wrote back unchanged do not count as changes.
TEST(FileSettingsStore, SaveMergesItsChangesIntoTheFileAsItIsNow) {
    const fs::path file = TestDir() / "Zelkonia.ini";
    WriteAll(file, "[General]\nGEN0=1\nGEN1=7\nGEN2=3\n"
                   "[CLSID\\{A}]\nPath=\"/old/module.so\"\n");
    CFileSettingsStore program(file);
    ASSERT_TRUE(program.Load());

    CFileSettingsStore other(file);  // the registration tool, meanwhile
    ASSERT_TRUE(other.Load());
    other.Remove("CLSID\\{A}", "Path");
    other.PutString("CLSID\\{B}", "Path", "/new/module.so");
    other.PutInt("General", "GEN1", 8u);
    other.PutInt("General", "GEN2", 4u);
    ASSERT_TRUE(other.Save());

    program.PutInt("General", "GEN0", 2u);  // changed here
    program.PutInt("General", "GEN1", 7u);  // written back as it was read
    program.Remove("General", "GEN2");      // removed here
    program.PutString("Recent File List", "File1", "/a.zkn");
    std::string error;
    ASSERT_TRUE(program.Save(&error)) << error;

    CFileSettingsStore disk(file);
    ASSERT_TRUE(disk.Load());
    EXPECT_EQ(disk.GetInt("General", "GEN0"), 2u);
    EXPECT_EQ(disk.GetInt("General", "GEN1"), 8u);
    EXPECT_FALSE(disk.GetInt("General", "GEN2"));
    EXPECT_FALSE(disk.GetString("CLSID\\{A}", "Path"));
    EXPECT_EQ(disk.GetString("CLSID\\{B}", "Path"), "/new/module.so");
    EXPECT_EQ(disk.GetString("Recent File List", "File1"), "/a.zkn");
    EXPECT_EQ(disk.Size(), 4u);
    // The saving store now holds the file as written, and a second save changes nothing.
    EXPECT_EQ(program.GetString("CLSID\\{B}", "Path"), "/new/module.so");
    const std::string written = ReadAll(file);
    ASSERT_TRUE(program.Save());
    EXPECT_EQ(ReadAll(file), written);
}

// Writers in other processes, each reading, changing and saving the file many times at once:
// the folder's lock keeps any of them from writing over a file another has just replaced.
TEST(FileSettingsStore, ConcurrentWritersLoseNothing) {
    const fs::path dir = TestDir();
    const fs::path file = dir / "Zelkonia.ini";
    constexpr int kWriters = 3, kRounds = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            for (int r = 0; r < kRounds; ++r) {
                CFileSettingsStore s(file);
                failures += !s.Load();
                s.PutInt("Writer" + std::to_string(w), "K" + std::to_string(r),
                         static_cast<std::uint32_t>(r));
                failures += !s.Save();
            }
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CFileSettingsStore disk(file);
    ASSERT_TRUE(disk.Load());
    EXPECT_EQ(disk.Size(), static_cast<std::size_t>(kWriters * kRounds));
    for (int w = 0; w < kWriters; ++w)
        for (int r = 0; r < kRounds; ++r)
            EXPECT_EQ(disk.GetInt("Writer" + std::to_string(w), "K" + std::to_string(r)),
                      static_cast<std::uint32_t>(r));
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "Zelkonia.ini");  // no temporary files left
}

// A writer that keeps the lock: the save waits for it, then gives up with a message and
// leaves the file alone; once the lock is free the save goes through.
TEST(FileSettingsStore, SaveWaitsForTheLockOfAnotherWriter) {
    const fs::path dir = TestDir();
    const fs::path file = dir / "Zelkonia.ini";
    WriteAll(file, "[General]\nGEN0=1\n");
    CFileSettingsStore s(file);
    ASSERT_TRUE(s.Load());
    s.PutInt("General", "GEN0", 2u);
    s.SetLockWait(50);
    {
        CFolderLock other(dir, 0);
        ASSERT_TRUE(other.Locked());
        std::string error;
        EXPECT_FALSE(s.Save(&error));
        EXPECT_NE(error.find("locked"), std::string::npos) << error;
        EXPECT_EQ(ReadAll(file), "[General]\nGEN0=1\n");
    }
    EXPECT_TRUE(s.Save());
    CFileSettingsStore disk(file);
    ASSERT_TRUE(disk.Load());
    EXPECT_EQ(disk.GetInt("General", "GEN0"), 2u);
}
