// Set-up and tear-down shared by the window tests that start the whole program.
#pragma once

#include "platform/dialogs/MessageBox.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "report/window/QRTView.h"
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

// The whole program on factory settings with its report view at hand: message boxes answer No
// and calculation errors only close their dialog. prefix names the settings file; settleMs is
// how long events are let run after the start.
class ReportProgramTest : public testing::Test {
protected:
    ReportProgramTest(std::string prefix, int settleMs)
        : m_prefix(std::move(prefix)), m_settleMs(settleMs) {}

    void SetUp() override {
        m_settings = FreshSettingsPath(m_prefix);
        m_oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
        m_oldCalcError = SetCalcErrorHook([](const std::string&, unsigned) {});
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_view = m_frame->GetReportView();
        ASSERT_NE(m_view, nullptr);
        PumpEvents(m_settleMs);
    }

    void TearDown() override {
        CloseProgram(m_app);
        SetMessageBoxHook(m_oldBox);
        SetCalcErrorHook(m_oldCalcError);
    }

    CQRTDoc& Doc() { return *m_app->GetDocument(); }

    std::string m_settings;
    std::unique_ptr<CQRTApp> m_app;
    CMainFrame* m_frame = nullptr;
    CQRTView* m_view = nullptr;
    CMessageBoxHook m_oldBox;
    CCalcErrorHook m_oldCalcError;

private:
    std::string m_prefix;
    int m_settleMs;
};
