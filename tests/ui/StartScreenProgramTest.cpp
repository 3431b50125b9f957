// The real program started with an empty command line shows the start screen with both
// thumbnails, made from the control registered into the test's own settings file.
#include "control/OrvistoIds.h"
#include "tests/core/ShellCommand.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/WindowManagerUtil.h"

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

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    unsigned long id = 0; // the X window
};

// A visible window of the process with the given client size (xdotool).
bool FindWindowOfSize(pid_t pid, int width, int height, Geometry* found) {
    std::istringstream ids(Output("xdotool search --all --onlyvisible --pid " +
                                  std::to_string(pid) + " 2>/dev/null"));
    std::string id;
    while (ids >> id) {
        std::istringstream shell(Output("xdotool getwindowgeometry --shell " + id));
        Geometry g;
        std::string line;
        while (std::getline(shell, line)) {
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X") g.x = value;
            if (key == "Y") g.y = value;
            if (key == "WIDTH") g.width = value;
            if (key == "HEIGHT") g.height = value;
        }
        if (g.width == width && g.height == height) {
            g.id = std::strtoul(id.c_str(), nullptr, 10);
            *found = g;
            return true;
        }
    }
    return false;
}

} // namespace

// Desktop*: starts the program and uses the real pointer; runs alone on a display of its own.
TEST(DesktopStartScreen, EmptyCommandLineShowsTheScreenWithTheRegisteredThumbnails) {
    if (!Have("xdotool") || !Have("import"))
        GTEST_SKIP() << "xdotool and ImageMagick are needed";
    const std::filesystem::path bin(ZELKON_BINARY_DIR);
    const std::string settings = TestOutputPath("start-screen-program.ini");
    std::filesystem::remove(settings);
    // The test's own registration, never the user's.
    const std::string reg = "'" + (bin / "zelkon_regsvr").string() + "' -s --settings '" +
                            settings + "' '" + (bin / kOrvistoModuleFile).string() + "'";
    ASSERT_EQ(std::system(reg.c_str()), 0);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("ZELKON_SETTINGS_FILE", settings.c_str(), 1);
        const std::string program = (bin / "zelkon").string();
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The screen: 474 x 369 pixels (316 x 227 dialog units).
    Geometry g;
    bool up = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!up && std::chrono::steady_clock::now() < deadline) {
        up = FindWindowOfSize(pid, 474, 369, &g);
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(up) << "the start screen did not appear";
    if (up) {
        // After 2.4 s the second thumbnail is shown too.
        std::this_thread::sleep_for(std::chrono::milliseconds(3200));
        const std::string shot = TestOutputPath("start-screen-program.png");
        std::filesystem::remove(shot);
        const std::string grab = "import -window root -crop " + std::to_string(g.width) + "x" +
                                 std::to_string(g.height) + "+" + std::to_string(g.x) + "+" +
                                 std::to_string(g.y) + " +repage '" + shot + "'";
        EXPECT_EQ(std::system(grab.c_str()), 0);
        // Both thumbnails hold a picture: their areas are not plain white.
        for (const char* area : {"200x150+23+141", "200x150+249+166"}) {
            const std::string mean = Output("convert '" + shot + "' -crop " + area +
                                            " -format '%[fx:mean]' info:");
            EXPECT_LT(std::atof(mean.c_str()), 0.97) << area << " mean " << mean;
        }
        // A click on the screen's surface (right of the first thumbnail, above the second)
        // closes it.
        const std::string click = "xdotool mousemove " + std::to_string(g.x + 350) + " " +
                                  std::to_string(g.y + 145) + " click 1";
        EXPECT_EQ(std::system(click.c_str()), 0);
        bool gone = false;
        for (int i = 0; i < 100 && !gone; ++i) {
            gone = !FindWindowOfSize(pid, 474, 369, &g);
            if (!gone)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(gone) << "the click did not close the start screen";
    }

    int status = 0;
    if (!TerminateChild(pid, status))
        FAIL() << "the program did not end after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // The program wrote its settings back with the registration still in them.
    std::ifstream in(settings);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("InprocServer32"), std::string::npos);
}

// Desktop*: under the window manager the start screen opens above the main window it belongs
// to, so the first click reaches it.
TEST(DesktopStartScreen, OpensAboveTheMainWindow) {
    if (!Have("xdotool") || !Have("xprop"))
        GTEST_SKIP() << "xdotool and xprop are needed";
    if (!WindowManagerRunning())
        GTEST_SKIP() << "needs a window manager on the display (scripts/with-wm.sh)";
    const std::filesystem::path bin(ZELKON_BINARY_DIR);
    const std::string settings = TestOutputPath("start-screen-stacking.ini");
    std::filesystem::remove(settings);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("ZELKON_SETTINGS_FILE", settings.c_str(), 1);
        const std::string program = (bin / "zelkon").string();
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Geometry screen;
    unsigned long main = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!main)
            main = std::strtoul(
                Output("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                       " --name 'Untitled - Zelkonia' 2>/dev/null | head -1").c_str(),
                nullptr, 10);
        if (main && FindWindowOfSize(pid, 474, 369, &screen) && StackIndex(screen.id) >= 0 &&
            StackIndex(main) >= 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NE(main, 0u) << "the main window did not appear";
    ASSERT_NE(screen.id, 0u) << "the start screen did not appear";
    SaveScreenShot(TestOutputPath("wm-start-screen.png"));
    EXPECT_GT(StackIndex(screen.id), StackIndex(main)) << "the start screen lies below";
    // It lies on the main window, not in a corner of the screen.
    const wxRect frame = ManagedFrameRect(main);
    EXPECT_TRUE(frame.Contains(wxPoint(screen.x + screen.width / 2, screen.y + screen.height / 2)));
    // A click on the main window beside it (its report pane) leaves it on top.
    const wxPoint beside(frame.GetRight() - 40, frame.y + frame.height / 2);
    ASSERT_FALSE(wxRect(screen.x, screen.y, screen.width, screen.height).Contains(beside));
    const std::string press = "xdotool mousemove " + std::to_string(beside.x) + " " +
                              std::to_string(beside.y) + " click 1";
    EXPECT_EQ(std::system(press.c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_GT(StackIndex(screen.id), StackIndex(main)) << "a click on the main window buried it";

    // A click on it closes it; the program then ends at the session's request.
    const std::string click = "xdotool mousemove " + std::to_string(screen.x + 350) + " " +
                              std::to_string(screen.y + 145) + " click 1";
    EXPECT_EQ(std::system(click.c_str()), 0);
    int status = 0;
    if (!TerminateChild(pid, status))
        FAIL() << "the program did not end after SIGTERM";
}
