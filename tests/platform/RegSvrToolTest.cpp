// The registration tool: registers the control module into the settings file it is given (never
// the current user's in a test) and takes the registration away again.
#include "control/OrvistoIds.h"
#include "core/component/ComponentRegistry.h"
#include "core/settings/FileSettingsStore.h"
#include "tests/platform/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace {

const std::string kTool = std::string(ZELKON_BINARY_DIR) + "/zelkon_regsvr";
const std::string kModule = std::string(ZELKON_BINARY_DIR) + "/" + kOrvistoModuleFile;

// Runs the tool with a command line; its exit status and what it printed (both streams).
int RunTool(const std::string& arguments, std::string* output = nullptr) {
    // The user's own settings file is never the target: a variable that would lead there is
    // pointed at a scratch file.
    const std::string scratch = TestOutputPath("regsvr-unused.ini");
    const std::string cmd = "ZELKON_SETTINGS_FILE='" + scratch + "' '" + kTool + "' " +
                            arguments + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return -1;
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p))
        text += buf;
    const int status = pclose(p);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CFileSettingsStore LoadStore(const std::string& path) {
    CFileSettingsStore store(path);
    store.Load();
    return store;
}

} // namespace

TEST(RegSvrTool, RegistersIntoTheGivenFileAndUnregistersAgain) {
    ASSERT_TRUE(std::filesystem::exists(kTool)) << kTool;
    const std::string file = TestOutputPath("regsvr-settings.ini");
    std::filesystem::remove(file);
    std::string out;
    ASSERT_EQ(RunTool("--settings '" + file + "' '" + kModule + "'", &out), 0) << out;
    EXPECT_NE(out.find("DllRegisterServer"), std::string::npos) << out;
    {
        CFileSettingsStore store = LoadStore(file);
        CComponentRegistry reg(store);
        EXPECT_TRUE(reg.IsClassRegistered(CLSID_Orvisto));
        const auto path = reg.ModulePath(CLSID_Orvisto);
        ASSERT_TRUE(path.has_value());
        EXPECT_TRUE(std::filesystem::equivalent(*path, kModule)) << *path;
    }
    EXPECT_FALSE(std::filesystem::exists(TestOutputPath("regsvr-unused.ini")));

    ASSERT_EQ(RunTool("-u -s --settings '" + file + "' '" + kModule + "'", &out), 0) << out;
    EXPECT_EQ(out, "");
    CFileSettingsStore store = LoadStore(file);
    EXPECT_FALSE(CComponentRegistry(store).IsClassRegistered(CLSID_Orvisto));
}

TEST(RegSvrTool, AModuleThatDoesNotLoadOrAWrongCommandLineFails) {
    ASSERT_TRUE(std::filesystem::exists(kTool)) << kTool;
    const std::string file = TestOutputPath("regsvr-missing.ini");
    std::filesystem::remove(file);
    std::string out;
    EXPECT_EQ(RunTool("--settings '" + file + "' /nonexistent/libNothing.so", &out), 1);
    EXPECT_NE(out.find("libNothing.so"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(RunTool(""), 2);
    EXPECT_EQ(RunTool("-x '" + kModule + "'"), 2);
    EXPECT_EQ(RunTool("'" + kModule + "' extra"), 2);
}
