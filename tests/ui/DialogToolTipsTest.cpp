/*
 * Checks on six dialogs that the OK button's tip follows the tool-tip option. The option is set
 * first and each dialog is built afterwards by a factory, so both passes start from fresh dialogs.
 * The document dialogs share one document.
 */
#include "core/document/QRTDoc.h"
#include "ui/ColDlgGen.h"
#include "ui/CustomColorsDlg.h"
#include "ui/CustomLinesDlg.h"
#include "ui/LabelsDlg.h"
#include "ui/OutputFunctionsDlg.h"
#include "ui/RepeatIntervalsDlg.h"

#include "tests/ui/DialogFixture.h"

#include <functional>
#include <memory>

namespace {

// Every dialog switches its tool tips by the tool-tip option.
class DialogToolTips : public DialogFixture {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so it must be called: it loads the preferences and
        // makes them the program's before anything here uses them.
        DialogFixture::SetUp();
        doc.OnNewDocument();
    }
    std::vector<std::function<std::unique_ptr<CDialog>()>> Makers() {
        return {
            [this] { return std::make_unique<COutputFunctionsDlg>(&doc); },
            [this] { return std::make_unique<CLabelsDlg>(&doc); },
            [this] { return std::make_unique<CRepeatIntervalsDlg>(&doc); },
            [] { return std::make_unique<CCustomLinesDlg>(); },
            [] { return std::make_unique<CCustomColorsDlg>(); },
            [] { return std::make_unique<CColDlgGen>(); },
        };
    }
    CQRTDoc doc;
};

TEST_F(DialogToolTips, FollowTheOption) {
    for (bool on : {true, false}) {
        prefs.SetPrefOption(OPT_TOOLTIPS, on);
        for (auto& make : Makers()) {
            std::unique_ptr<CDialog> dlg = make();
            // Created without being run modally; the controls must exist before GetDlgItem can
            // find the OK button.
            ASSERT_TRUE(dlg->Create());
            EXPECT_EQ(CToolTipCtrl::ShownTip(dlg->GetDlgItem(IDOK)),
                      on ? "Process input, close dialog" : "")
                << dlg->Template().caption;
        }
    }
}

} // namespace
