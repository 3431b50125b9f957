// The program installed with `cmake --install` into a prefix of the test's own: it finds its
// help book and control module there, registers itself with the desktop at its first start
// (into a data folder of the test's own), and a document opened the way a file manager opens
// it starts the installed program with that document.
#include "tests/platform/GuiTestUtil.h"
#include "tests/core/ShellCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// The id of a visible window whose name matches the pattern, waiting up to the time given.
std::string WaitForWindow(const std::string& pattern, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream ids(
            Output("xdotool search --onlyvisible --name '" + pattern + "' 2>/dev/null"));
        std::string id;
        if (ids >> id)
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

bool EndProcess(pid_t pid, bool child) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (child ? waitpid(pid, nullptr, WNOHANG) == pid : kill(pid, 0) != 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    if (child)
        waitpid(pid, nullptr, 0);
    return false;
}

} // namespace

// Desktop*: starts the program and uses the real pointer and keyboard; runs alone.
TEST(DesktopInstall, TheInstalledProgramFindsItsHelpAndControlAndOpensDocumentsFromTheDesktop) {
    if (!Have("xdotool"))
        GTEST_SKIP() << "xdotool is needed";
    const fs::path out = fs::path(TestOutputPath("install"));
    fs::remove_all(out);
    const fs::path prefix = out / "prefix with space";
    const fs::path data = out / "data";
    const fs::path settings = out / "settings.ini";
    fs::create_directories(data);

    // Install.
    const std::string install = Quote(ZELKON_CMAKE_COMMAND) + " --install " +
                                Quote(ZELKON_BINARY_DIR) + " --prefix " + Quote(prefix) + " > " +
                                Quote(out / "install.log") + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadFile(out / "install.log");
    for (const char* file :
         {"bin/zelkon", "bin/zelkon_regsvr", "lib/zelkonia/libOrvisto.so",
          "share/zelkonia/help/zelkonia.hhp", "share/zelkonia/help/getting-started.html",
          "share/applications/zelkonia.desktop", "share/mime/packages/zelkonia.xml",
          "share/icons/hicolor/48x48/apps/zelkonia.png",
          "share/icons/hicolor/256x256/apps/zelkonia.png"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const fs::path program = prefix / "bin" / "zelkon";
    EXPECT_NE(ReadFile(prefix / "share/applications/zelkonia.desktop")
                  .find("Exec=\"" + program.string() + "\" %f"),
              std::string::npos);

    // First start, with a document (no start screen), as a new user of the installed program.
    const fs::path doc = out / "rabi test.zkn";
    fs::copy_file(fs::path(ZELKON_BINARY_DIR).parent_path() / "res/samples/sample-05.zkn", doc);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("ZELKON_SETTINGS_FILE", settings.c_str(), 1);
        unsetenv("ZELKON_HELP_DIR");
        execl(program.c_str(), program.c_str(), doc.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string main = WaitForWindow("^rabi test.zkn - Zelkonia$", 30);
    EXPECT_FALSE(main.empty()) << "the installed program did not show the document";

    // It registered itself with the desktop and the installed control module for the user.
    const std::string entry = ReadFile(data / "applications" / "zelkonia.desktop");
    EXPECT_NE(entry.find("Exec=\"" + program.string() + "\" %f"), std::string::npos) << entry;
    EXPECT_TRUE(fs::is_regular_file(data / "mime" / "packages" / "zelkonia.xml"));
    EXPECT_TRUE(fs::is_regular_file(data / "icons/hicolor/32x32/apps/zelkonia.png"));
    if (Have("update-mime-database")) {
        EXPECT_TRUE(fs::is_regular_file(data / "mime" / "mime.cache"));
    }
    if (Have("update-desktop-database")) {
        EXPECT_NE(ReadFile(data / "applications" / "mimeinfo.cache")
                      .find("application/x-zelkon-document=zelkonia.desktop;"),
                  std::string::npos);
    }
    EXPECT_NE(ReadFile(settings).find("InprocServer32=\"" +
                                      (prefix / "lib/zelkonia/libOrvisto.so").string() + "\""),
              std::string::npos)
        << ReadFile(settings);

    // F1 opens the help window on the installed book.
    if (!main.empty()) {
        const std::string geometry = Output("xdotool getwindowgeometry --shell " + main);
        int x = 0, y = 0;
        std::istringstream lines(geometry);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
            if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
        }
        const std::string key = "xdotool mousemove " + std::to_string(x + 200) + " " +
                                std::to_string(y + 120) + " click 1 sleep 0.3 key F1";
        EXPECT_EQ(std::system(key.c_str()), 0);
        const std::string help = WaitForWindow("^Zelkonia Help: .+", 15);
        ASSERT_FALSE(help.empty()) << "F1 opened no help window";
        const std::string title = Output("xdotool getwindowname " + help);
        EXPECT_EQ(title, "Zelkonia Help: Atom Editor\n");
    }
    EXPECT_TRUE(EndProcess(pid, true));
    const auto stamp = fs::last_write_time(data / "applications" / "zelkonia.desktop");

    // A file manager opens a document with the program the desktop names for its type.
    if (Have("gio") && Have("update-desktop-database")) {
        const fs::path second = out / "eit.zkn";
        fs::copy_file(fs::path(ZELKON_BINARY_DIR).parent_path() / "res/samples/sample-14.zkn",
                      second);
        // (The program started keeps gio's output open: it goes to a file, not a pipe.)
        const std::string open = "XDG_DATA_HOME=" + Quote(data) + " ZELKON_SETTINGS_FILE=" +
                                 Quote(settings) + " gio open " + Quote(second) + " > " +
                                 Quote(out / "open.log") + " 2>&1";
        EXPECT_EQ(std::system(open.c_str()), 0) << ReadFile(out / "open.log");
        const std::string window = WaitForWindow("^eit.zkn - Zelkonia$", 30);
        EXPECT_FALSE(window.empty()) << "opening the document did not start the program";
        if (!window.empty()) {
            const pid_t opened = std::atoi(Output("xdotool getwindowpid " + window).c_str());
            std::error_code ec;
            EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(opened) + "/exe", ec), program);
            EXPECT_TRUE(EndProcess(opened, false));
        }
        // The second start found the registration in place and wrote nothing.
        EXPECT_EQ(fs::last_write_time(data / "applications" / "zelkonia.desktop"), stamp);
    }
}
