// The program's registration with the desktop: the desktop entry, the document type and the
// icons written below a data folder only when missing or changed, the desktop's caches
// refreshed after a change, and the document type recognised from a file's first bytes by the
// desktop's own type detection.
#include "core/component/ShellRegistration.h"
#include "tests/core/ShellCommand.h"
#include "res/ProgramIcons.h"
#include "res/Samples.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(ZELKON_TEST_OUTPUT_DIR) / "shell" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<CShellRegistration::Icon> Icons() {
    std::vector<CShellRegistration::Icon> icons;
    for (const CProgramIconPng& png : ProgramIconPngs())
        icons.push_back({png.size, png.data, png.bytes});
    return icons;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// PATH for the length of a test.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& path) {
        if (const char* old = std::getenv("PATH"))
            m_old = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", m_old.c_str(), 1); }

private:
    std::string m_old;
};

struct ExecCase {
    const char* program;
    const char* exec; // the Exec line written for it
};

// A file manager splits the Exec line into words and puts the document for %f: the program's
// path stays one word whatever it holds, and no character of it is taken for a field code.
const ExecCase kExecCases[] = {
    {"/usr/bin/zelkon", "Exec=\"/usr/bin/zelkon\" %f"},
    {"/opt/My Programs/bin/zelkon", "Exec=\"/opt/My Programs/bin/zelkon\" %f"},
    {"/home/u/100%/zelkon", "Exec=\"/home/u/100%%/zelkon\" %f"},
    {"/home/u/a\"b/$x`y`/zelkon", "Exec=\"/home/u/a\\\\\"b/\\\\$x\\\\`y\\\\`/zelkon\" %f"},
    {"/home/u/back\\slash/zelkon", "Exec=\"/home/u/back\\\\\\\\slash/zelkon\" %f"},
};

TEST(ShellRegistration, DesktopEntryStartsTheProgramWithTheDocument) {
    for (const ExecCase& c : kExecCases) {
        SCOPED_TRACE(c.program);
        const std::string entry = CShellRegistration::DesktopEntry(c.program);
        EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
        EXPECT_NE(entry.find("\n" + std::string(c.exec) + "\n"), std::string::npos) << entry;
        for (const char* line : {"Type=Application\n", "Name=Zelkonia\n", "Icon=zelkonia\n",
                                 "MimeType=application/x-zelkon-document;\n", "Terminal=false\n"})
            EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
    const std::string mime = CShellRegistration::MimePackage();
    EXPECT_NE(mime.find("<mime-type type=\"application/x-zelkon-document\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.zkn\"/>"), std::string::npos);
    EXPECT_NE(mime.find("value=\"2200\""), std::string::npos);
    EXPECT_NE(mime.find("value=\"1200\""), std::string::npos);
}

TEST(ShellRegistration, WritesOnlyWhatIsMissingOrChanged) {
    const fs::path home = FreshDir("write");
    const std::string program = "/opt/zelkonia/bin/zelkon";
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 8u); // 16, 22, 24, 32, 48, 64, 128, 256
    // The first start writes everything: entry, type and every icon twice (program, type).
    auto first = CShellRegistration::Register(home, program, icons, false);
    EXPECT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(first.written.size(), 2 + 2 * icons.size());
    const fs::path entry = home / "applications" / "zelkonia.desktop";
    const fs::path mime = home / "mime" / "packages" / "zelkonia.xml";
    EXPECT_EQ(ReadFile(entry), CShellRegistration::DesktopEntry(program));
    EXPECT_EQ(ReadFile(mime), CShellRegistration::MimePackage());
    for (const auto& icon : icons) {
        const std::string size = std::to_string(icon.size) + "x" + std::to_string(icon.size);
        const std::string png = ReadFile(home / "icons" / "hicolor" / size / "apps" / "zelkonia.png");
        EXPECT_EQ(png, std::string(reinterpret_cast<const char*>(icon.data), icon.bytes)) << size;
        EXPECT_EQ(png.substr(1, 3), "PNG");
    }
    const auto stamp = fs::last_write_time(entry);

    // The next start finds everything in place and writes nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(CShellRegistration::Register(home, program, icons, false).written.empty());
    EXPECT_EQ(fs::last_write_time(entry), stamp);

    // A program that moved, a changed type file and a lost icon are put right, nothing else.
    std::ofstream(mime) << "<mime-info/>";
    fs::remove(home / "icons" / "hicolor" / "48x48" / "apps" / "zelkonia.png");
    auto again = CShellRegistration::Register(home, "/usr/local/bin/zelkon", icons, false);
    ASSERT_EQ(again.written.size(), 3u);
    EXPECT_EQ(again.written[0], entry);
    EXPECT_EQ(again.written[1], mime);
    EXPECT_EQ(again.written[2], home / "icons" / "hicolor" / "48x48" / "apps" / "zelkonia.png");
    EXPECT_NE(ReadFile(entry).find("Exec=\"/usr/local/bin/zelkon\" %f"), std::string::npos);
    // No temporary file is left beside what was written.
    for (const auto& e : fs::recursive_directory_iterator(home))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // Without a data folder nothing is written and the reason is given.
    EXPECT_FALSE(CShellRegistration::Register({}, program, icons, false).error.empty());
}

TEST(ShellRegistration, CachesAreRefreshedAfterAChangeOnly) {
    const fs::path home = FreshDir("caches");
    const fs::path bin = FreshDir("caches-bin");
    const fs::path log = bin / "calls.log";
    // Stand-ins for the desktop's cache tools: they note how they were called.
    for (const char* tool : {"update-desktop-database", "update-mime-database"}) {
        const fs::path script = bin / tool;
        std::ofstream(script) << "#!/bin/sh\necho \"" << tool << " $*\" >> '" << log.string()
                              << "'\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    ScopedPath path(bin.string() + ":/usr/bin:/bin");
    const auto icons = Icons();
    auto first = CShellRegistration::Register(home, "/opt/z/bin/zelkon", icons);
    EXPECT_EQ(first.refreshed,
              (std::vector<std::string>{"update-desktop-database", "update-mime-database"}));
    EXPECT_EQ(ReadFile(log), "update-desktop-database " + (home / "applications").string() +
                                 "\nupdate-mime-database " + (home / "mime").string() + "\n");
    // Unchanged: no tool runs.
    fs::remove(log);
    EXPECT_TRUE(CShellRegistration::Register(home, "/opt/z/bin/zelkon", icons).refreshed.empty());
    EXPECT_FALSE(fs::exists(log));
    // Only the entry changed: only its cache is refreshed.
    auto moved = CShellRegistration::Register(home, "/opt/y/bin/zelkon", icons);
    EXPECT_EQ(moved.refreshed, std::vector<std::string>{"update-desktop-database"});
    // Without the tools the files are written all the same.
    ScopedPath none((bin / "nothing").string());
    fs::remove_all(home / "mime");
    auto bare = CShellRegistration::Register(home, "/opt/y/bin/zelkon", icons);
    EXPECT_EQ(bare.written.size(), 1u);
    EXPECT_TRUE(bare.refreshed.empty());
}

// The desktop's own detection (shared-mime-info through GIO, as file managers use it) tells a
// document by its first bytes, with or without the .zkn name.
TEST(ShellRegistration, TheDesktopTellsADocumentByItsFirstBytes) {
    if (!Have("update-mime-database") || !Have("gio"))
        GTEST_SKIP() << "update-mime-database and gio are needed";
    const fs::path home = FreshDir("magic");
    const auto result = CShellRegistration::Register(home, "/opt/z/bin/zelkon", Icons());
    ASSERT_TRUE(fs::exists(home / "mime" / "mime.cache"));
    ASSERT_EQ(result.refreshed.back(), "update-mime-database");

    const fs::path files = FreshDir("magic-files");
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(files / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return files / name;
    };
    struct Case {
        fs::path file;
        bool document;
    };
    std::vector<std::uint8_t> other(64, 0x41); // plain text "AAAA..."
    std::vector<std::uint8_t> tooManyLevels = LoadSampleFile(14);
    tooManyLevels[4] = 9; // a level count that no document has
    const Case cases[] = {
        {write("spectral-line", LoadSampleFile(0)), true},   // version word 1200, no name
        {write("eit-sample", LoadSampleFile(14)), true},     // version word 2200, no name
        {write("renamed.dat", LoadSampleFile(14)), true},    // the bytes win over the name
        {write("notes", other), false},
        {write("odd", tooManyLevels), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::string info = Output("XDG_DATA_HOME='" + home.string() +
                                        "' gio info -a standard::content-type '" +
                                        c.file.string() + "' 2>/dev/null");
        EXPECT_EQ(info.find("application/x-zelkon-document") != std::string::npos, c.document)
            << info;
    }
}

} // namespace
