// Set-up and tear-down shared by the window tests that start the whole program.
#pragma once

#include "tests/platform/GuiTestUtil.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"
#include "core/document/QRTDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A fresh settings file for the running test: "<prefix><test name>.ini" in the test output
// folder, removed so that the program starts with factory preferences.
inline std::string FreshSettingsPath(const std::string& prefix) {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string settings = TestOutputPath(prefix + name + ".ini");
    std::filesystem::remove(settings);
    return settings;
}

// Closes the program's frame without the save question, lets the idle handlers run and
// destroys the application.
inline void CloseProgram(std::unique_ptr<CQRTApp>& app) {
    if (app && app->GetMainFrame()) {
        app->GetDocument()->SetModifiedFlag(false);
        app->GetMainFrame()->Close(true);
    }
    if (wxTheApp)
        wxTheApp->ProcessIdle();
    app.reset();
}
