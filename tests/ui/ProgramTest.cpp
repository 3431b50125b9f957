// The real program: started under the test's display, it must come up with its main window and
// end cleanly (writing its settings) when the session asks it to.
#include "control/OrvistoIds.h"
#include "core/component/ComponentRegistry.h"
#include "core/settings/FileSettingsStore.h"
#include "core/document/QRTDoc.h"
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

// Waits up to `seconds` for the predicate.
template <class F> bool WaitFor(F done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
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
    int status = 0;
    return TerminateChild(pid, status) && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    int status = 0;
    if (!TerminateChild(pid, status))
        FAIL() << "the program did not end after SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The preference store and the window's placement were written at the end.
    const std::string text = ReadFile(settings);
    EXPECT_NE(text.find("[General]"), std::string::npos);
    EXPECT_NE(text.find("GEN0="), std::string::npos);
    EXPECT_NE(text.find("[Bars]"), std::string::npos);
}

// The session ends (SIGTERM) while the "Save changes?" prompt of New is open: the prompt
// is answered as Cancel would answer it, the program ends cleanly, and the document's file is
// not written over.
TEST(DesktopProgram, EndsWithoutSavingWhenTheSavePromptIsOpen) {
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed to reach the program's window";
    const std::filesystem::path program = std::filesystem::path(ZELKON_BINARY_DIR) / "zelkon";
    const std::filesystem::path settings = TestOutputPath("program-prompt-settings.ini");
    std::filesystem::remove(settings);
    const std::string document = TestOutputPath("program-prompt.zkn");
    {
        CQRTDoc doc;
        doc.OnNewDocument();
        ASSERT_TRUE(doc.OnSaveDocument(document));
    }
    const std::string bytes = ReadFile(document);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("ZELKON_SETTINGS_FILE", settings.c_str(), 1);
        execl(program.c_str(), program.c_str(), document.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (!WaitFor([&] { return WindowVisible(pid, "program-prompt.zkn - Zelkonia"); }, 20)) {
        WaitForExit(pid, 0, status);
        FAIL() << "the main window did not appear";
    }
    // The toolbar's Delete Intervals button (the ninth, after New, Open, Open Sample, Save,
    // Print, Edit Transition, Edit Interval and Repeat Intervals) changes the document; its
    // New button then asks whether to save it. A busy machine can lose a click: the two are
    // tried again (a New that came without the prompt has made an untitled document, whose
    // change asks all the same). Only the pointer is used: the keyboard's focus may have been
    // left nowhere by the windows before.
    const std::string window = "$(xdotool search --onlyvisible --pid " + std::to_string(pid) +
                               " --name ' - Zelkonia' | head -1)";
    bool prompt = false;
    for (int attempt = 0; attempt < 4 && !prompt; ++attempt) {
        std::system(("xdotool mousemove --window " + window + " 332 45 click 1").c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::system(("xdotool mousemove --window " + window + " 21 45 click 1").c_str());
        prompt = WaitFor([&] { return WindowVisible(pid, "^Zelkonia$"); }, 5);
    }
    kill(pid, SIGTERM);
    const bool ended = WaitForExit(pid, 10, status);
    ASSERT_TRUE(prompt) << "the save prompt did not appear";
    ASSERT_TRUE(ended) << "the program did not end after SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(document), bytes);
    EXPECT_NE(ReadFile(settings).find("GEN0="), std::string::npos);
}
