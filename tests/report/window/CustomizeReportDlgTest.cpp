// The Customize Report dialog over preferences in memory and a document of its own.
#include "core/document/QRTDoc.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/drawing/Screenshot.h"
#include "report/window/CustomizeReportDlg.h"
#include "report/data/ReportDefaults.h"

#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/DialogFixture.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace {

// Drives the report settings dialog through its real controls and checks what it reads from and
// writes to a preferences object in memory and a fresh document. SetUp puts that object in place
// of the report's current preferences and TearDown puts the old one back, so a test can preset the
// packed option and size words before it builds the dialog. One test creates and shows the dialog
// without a modal loop; the other two run it modally with a lambda that types, clicks and closes
// it. The constructor's second argument gives millimetres when true and inches when false.
class CustomizeReportDialog : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        m_old = SetReportPreferences(&prefs);
        doc.OnNewDocument();
        doc.SetTitle("Echo.zkn");
        // Cleared last, so that a later IsModified() tells what the dialog did and not what the
        // two calls above left behind.
        doc.SetModifiedFlag(false);
    }
    void TearDown() override {
        SetReportPreferences(m_old);
        DialogFixture::TearDown();
    }
    static void Type(CDialog& d, int id, const std::string& text) {
        dynamic_cast<wxTextCtrl*>(d.GetDlgItem(id))->SetValue(text);
    }
    static bool Checked(CDialog& d, int id) {
        return dynamic_cast<wxCheckBox*>(d.GetDlgItem(id))->GetValue();
    }
    CQRTDoc doc;
    CPreferences* m_old = nullptr;
};

}  // namespace

TEST_F(CustomizeReportDialog, ShowsTheSettingsInMillimetres) {
    // The border style sits from bit 4 upwards, here 2, and comes back as the combo's selection.
    // Bit 0x4, the delete box, is clear.
    prefs.SetPrefValue(PREF_REPORT_OPTIONS, 0x701u | (2u << 4));
    // Height is in the high 16 bits and width in the low 16, in 1/1440 inch: 4320 / 1440 = 3 in,
    // and 3 * 25.4 = 76.2 mm.
    prefs.SetPrefValue(PREF_REPORT_FIGURE_SIZE, (4320u << 16) | 4320u);
    CCustomizeReport dlg(&doc, true, nullptr);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Customize Report");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPORT_TITLE), "Echo");  // the title without extension
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPORT_WIDTH), "76.2");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPORT_HEIGHT_UNIT), "mm");
    EXPECT_TRUE(Checked(dlg, IDC_REPORT_TITLE_ON));
    EXPECT_TRUE(Checked(dlg, IDC_REPORT_INITIAL));
    EXPECT_FALSE(Checked(dlg, IDC_REPORT_DELETE));
    auto* combo = dynamic_cast<CComboBox*>(dlg.GetDlgItem(IDC_REPORT_BORDER));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetCount(), 8u);
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_REPORT_BORDER)), "Border line style");
    dlg.Show();
    PumpEvents(100);
    SaveWindowScreenshot(&dlg, TestOutputPath("customize-report.png"));
}

TEST_F(CustomizeReportDialog, OkStoresCaptionWordsAndMarksTheDocument) {
    prefs.SetPrefValue(PREF_REPORT_OPTIONS, 0x8000u);  // a bit the dialog does not show stays
    CCustomizeReport dlg(&doc, true, nullptr);
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Type(d, IDC_REPORT_TITLE, "Photon Echo");
                           Type(d, IDC_REPORT_WIDTH, "76.24");
                           Type(d, IDC_REPORT_HEIGHT, "0");
                           dynamic_cast<wxCheckBox*>(d.GetDlgItem(IDC_REPORT_DELETE))->SetValue(true);
                           dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_REPORT_BORDER))->SetCurSel(7);
                           Click(d, IDOK);
                       }),
              IDOK);
    std::string caption;
    doc.Caption(caption, false);
    EXPECT_EQ(caption, "Photon Echo");
    // An exact conversion of 76.24 mm would give 4322; the expected 4320 is 76.2 mm, so the
    // hundredths are not kept.
    EXPECT_EQ(prefs.GetPrefValue(PREF_REPORT_FIGURE_SIZE), 4320u);  // height 0
    // The hidden bit survives, the delete box adds 0x4 and style 7 adds 0x70, which makes 0x8074.
    EXPECT_EQ(prefs.GetPrefValue(PREF_REPORT_OPTIONS), 0x8000u | 0x4u | (7u << 4));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(CustomizeReportDialog, SizeOutOfRangeIsRefusedAndCancelChangesNothing) {
    prefs.SetPrefValue(PREF_REPORT_FIGURE_SIZE, (1440u << 16) | 1440u);
    CCustomizeReport dlg(&doc, false, nullptr);
    EXPECT_EQ(RunModal(dlg,
                       [this](CDialog& d) {
                           EXPECT_EQ(d.GetDlgItemText(IDC_REPORT_WIDTH), "1");  // inches
                           // 600 inches would be 864000 units, more than a 16-bit half of the size
                           // word can hold.
                           Type(d, IDC_REPORT_WIDTH, "600");
                           Click(d, IDOK);
                           EXPECT_EQ(messages.size(), 1u);  // refused, the dialog stays
                           // The refusal leaves the modal loop running, so the driver still has to
                           // close the dialog for RunModal to return.
                           Click(d, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_EQ(prefs.GetPrefValue(PREF_REPORT_FIGURE_SIZE), (1440u << 16) | 1440u);
    EXPECT_FALSE(doc.IsModified());
}
