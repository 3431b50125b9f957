// The real program: started under the test's display, it must come up with its main window and
// end cleanly (writing its settings) when the session asks it to.
#include "control/OrvistoIds.h"
#include "core/component/ComponentRegistry.h"
#include "core/settings/FileSettingsStore.h"
#include "tests/platform/GuiTestUtil.h"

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

namespace {

// Whether the process shows a window of that name on the display (xdotool).
bool WindowVisible(pid_t pid, const std::string& name) {
    const std::string cmd = "xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                            " --name '" + name + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts the program on the settings file and waits for its main window.
pid_t StartProgram(const std::filesystem::path& settings, bool* up) {
    const std::filesystem::path program = std::filesystem::path(ZELKON_BINARY_DIR) / "zelkon";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("ZELKON_SETTINGS_FILE", settings.c_str(), 1);
        execl(program.c_str(), program.c_str(), "-test", static_cast<char*>(nullptr));
        _exit(127);
    }
    *up = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return -1;
        if (HaveXdotool() ? WindowVisible(pid, "Untitled - Zelkonia") : true) {
            *up = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!HaveXdotool())
        std::this_thread::sleep_for(std::chrono::seconds(3));
    return pid;
}

// Ends the program with SIGTERM; its exit status (-1 when it had to be killed).
int EndProgram(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

} // namespace

// Desktop*: runs alone on a display of its own. The control module is unregistered by the
// registration tool and another program writes a value while Zelkonia runs: its exit writes
// its own settings without bringing the registration back or losing the other value.
TEST(DesktopProgram, SettingsWrittenMeanwhileSurviveTheExit) {
    const std::filesystem::path bin(ZELKON_BINARY_DIR);
    const std::filesystem::path settings = TestOutputPath("program-merge-settings.ini");
    std::filesystem::remove(settings);
    const std::string tool = "'" + (bin / "zelkon_regsvr").string() + "' -s --settings '" +
                             settings.string() + "' ";
    const std::string module = "'" + (bin / kOrvistoModuleFile).string() + "'";
    ASSERT_EQ(std::system((tool + module).c_str()), 0);

    bool up = false;
    const pid_t pid = StartProgram(settings, &up);
    ASSERT_GT(pid, 0) << "the program did not start";
    EXPECT_TRUE(up) << "the main window did not appear";
    ASSERT_EQ(std::system((tool + "-u " + module).c_str()), 0);
    {
        CFileSettingsStore other(settings);
        ASSERT_TRUE(other.Load());
        other.PutString("Other Program", "Written", "meanwhile");
        ASSERT_TRUE(other.Save());
    }
    EXPECT_EQ(EndProgram(pid), 0);

    CFileSettingsStore store(settings);
    ASSERT_TRUE(store.Load());
    EXPECT_FALSE(CComponentRegistry(store).IsClassRegistered(CLSID_Orvisto));
    EXPECT_EQ(store.GetString("Other Program", "Written"), "meanwhile");
    EXPECT_TRUE(store.GetInt("General", "GEN0"));  // the program's own settings
    EXPECT_TRUE(store.GetInt("Bars", "Toolbar"));
}

// Desktop*: runs alone on a display of its own.
TEST(DesktopProgram, StartsShowsItsWindowAndEndsCleanly) {
    const std::filesystem::path program = std::filesystem::path(ZELKON_BINARY_DIR) / "zelkon";
    ASSERT_TRUE(std::filesystem::exists(program));
    const std::filesystem::path settings = TestOutputPath("program-settings.ini");
    std::filesystem::remove(settings);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("ZELKON_SETTINGS_FILE", settings.c_str(), 1);
        // A switch on the command line keeps the start screen away.
        execl(program.c_str(), program.c_str(), "-test", static_cast<char*>(nullptr));
        _exit(127);
    }
    bool up = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            FAIL() << "the program ended on its own, status " << status;
        if (HaveXdotool() ? WindowVisible(pid, "Untitled - Zelkonia") : true) {
            up = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!HaveXdotool())
        std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_TRUE(up) << "the main window did not appear";

    kill(pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the program did not end after SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The preference store and the window's placement were written at the end.
    const std::string text = ReadFile(settings);
    EXPECT_NE(text.find("[General]"), std::string::npos);
    EXPECT_NE(text.find("GEN0="), std::string::npos);
    EXPECT_NE(text.find("[Bars]"), std::string::npos);
}
