// The dialogs' commands reach them through the program's command routing.
#include "core/document/QRTDoc.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "platform/services/Text1252.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "platform/widgets/CommandIds.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/toplevel.h>

#include <filesystem>

namespace {

// Runs a whole program on a settings file deleted beforehand, so nothing saved by an earlier run
// can change which dialogs open.
class DialogCommands : public testing::Test {
protected:
    void SetUp() override {
        m_settings = TestOutputPath("dialog-commands.ini");
        std::filesystem::remove(m_settings);
        // Installed before the program starts, so a box raised during InitInstance is answered No
        // as well, instead of waiting for a user.
        m_oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        PumpEvents(100);
    }
    void TearDown() override {
        // The program closes while the hook is still in place: a box raised on closing is answered
        // too.
        CloseProgram(m_app);
        SetMessageBoxHook(m_oldBox);
    }

    // Sends the command; the modal dialog it opens is cancelled as soon as it is up. Returns
    // the dialog's caption ("" when none opened).
    std::string OpenAndCancel(int id) {
        std::string caption;
        // Queued before the command is sent, because SendCommandToFrame does not return while a
        // modal dialog is up; the dialog's own event loop then runs this function.
        wxTheApp->CallAfter([&caption] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* dlg = dynamic_cast<CDialog*>(w); dlg && dlg->IsModal()) {
                    caption = ToCp1252(dlg->GetTitle());
                    dlg->EndDialog(IDCANCEL);
                    return;
                }
        });
        m_frame->SendCommandToFrame(id);
        // When no dialog opened, the queued function may still be waiting. It refers to the local
        // caption, so it has to run here, before the return.
        PumpEvents(20);
        return caption;
    }

    std::string m_settings;
    std::unique_ptr<CQRTApp> m_app;
    CMainFrame* m_frame = nullptr;
    CMessageBoxHook m_oldBox;
};

TEST_F(DialogCommands, MenuCommandsOpenTheirDialogs) {
    const std::pair<int, const char*> cases[] = {
        {ID_OUTPUT, "Output Functions"},       {ID_LABELS, "Edit Labels"},
        {ID_REPEAT_INTERVALS, "Repeat Intervals"}, {ID_CUSTOMIZE_COLORS, "Customize Colors"},
        {ID_CUSTOMIZE_LINES, "Customize Lines"},  {ID_SELECT_COLORS, "Select Colors"},
    };
    for (const auto& [id, caption] : cases)
        EXPECT_EQ(OpenAndCancel(id), caption) << id;
    // Opening and cancelling the dialogs must leave the document unmodified.
    EXPECT_FALSE(m_app->GetDocument()->IsModified());
}

} // namespace
