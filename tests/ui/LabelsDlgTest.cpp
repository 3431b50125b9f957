/*
 * Drives the Edit Labels dialog against a real document and checks what it shows, what it writes
 * and what it refuses. The fixture gives the S axis automatic limits and the R axis explicit ones,
 * so each test starts with one axis in either mode. Tests that need a result run the dialog
 * modally with a callback that types and clicks as a user would; the others just create it and
 * read its fields. Every check on stored data goes back to the document, which must stay
 * unmodified unless OK succeeds.
 */
#include "core/document/QRTDoc.h"
#include "platform/drawing/Screenshot.h"
#include "ui/LabelsDlg.h"

#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/DialogFixture.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace {

// The document calls use three numberings: 2 and 3 write the label, limits and mode of S and R, 0
// and 1 read them back, and the point counts of S and R are at 1 and 2.
class LabelsDialog : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        doc.OnNewDocument();
        // Cleared before the axes are set up; the tests that expect an unmodified document also
        // rely on the setters below leaving this flag alone.
        doc.SetModifiedFlag(false);
        double smin = -5, smax = 5, rmin = 10, rmax = 20;
        doc.AxisLimits(2, smin, smax);
        doc.AxisLimits(3, rmin, rmax);
        // S still has stored limits of -5 and 5 although it is automatic, so a test can tell
        // whether the dialog overwrites them.
        doc.AutoAxisLimits(2, true);  // S automatic
        doc.AutoAxisLimits(3, false); // R explicit
        std::string empty;
        doc.AxisLabel(2, empty);
        std::string r = "Field";
        doc.AxisLabel(3, r);
        // Automatic limits run from 0 to the point count less one: 21 points on S give 0 to 20,
        // and 5 points on R give 0 to 4.
        doc.SetAxisPoints(1, 21);
        doc.SetAxisPoints(2, 5);
    }
    // SetValue on a wxCheckBox changes the tick without sending an event, so the click is built by
    // hand and the dialog's handler runs. The id must belong to a check box.
    static void Toggle(CDialog& d, int id) {
        auto* box = dynamic_cast<wxCheckBox*>(d.GetDlgItem(id));
        box->SetValue(!box->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetEventObject(box);
        click.SetInt(box->GetValue());
        box->GetEventHandler()->ProcessEvent(click);
    }
    static bool Editable(CDialog& d, int id) {
        return dynamic_cast<wxTextCtrl*>(d.GetDlgItem(id))->IsEditable();
    }
    static void Type(CDialog& d, int id, const std::string& text) {
        dynamic_cast<wxTextCtrl*>(d.GetDlgItem(id))->SetValue(text); // sends the change
    }
    // Takes the reading index, 0 for S or 1 for R, not the 2 or 3 used in SetUp.
    std::string Label(int axis) {
        std::string s;
        doc.AxisLabel(axis, s);
        return s;
    }
    std::pair<double, double> Limits(int axis) {
        double a = 0, b = 0;
        doc.AxisLimits(axis, a, b);
        return {a, b};
    }
    CQRTDoc doc;
};

TEST_F(LabelsDialog, LoadsBothAxes) {
    CLabelsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Edit Labels");
    // The document's S label is empty; the dialog fills in a default name for it.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_S), "S-Axis");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_S_MIN), "0");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_S_MAX), "20");
    EXPECT_FALSE(Editable(dlg, IDC_LABEL_S_MIN));
    EXPECT_FALSE(Editable(dlg, IDC_LABEL_S_MAX));
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(dlg.GetDlgItem(IDC_LABEL_S_AUTO))->GetValue());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_R), "Field");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_R_MIN), "10");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_R_MAX), "20");
    EXPECT_TRUE(Editable(dlg, IDC_LABEL_R_MIN));
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(dlg.GetDlgItem(IDC_LABEL_R_AUTO))->GetValue());
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_LABEL_R_MAX)),
              "Right-hand limit on the R-axis");
}

// R gets new explicit values while S is left alone, so one OK covers both modes.
TEST_F(LabelsDialog, OkStoresLabelsLimitsAndModes) {
    CLabelsDlg dlg(&doc);
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Type(d, IDC_LABEL_R, "Detuning (MHz)");
                           Type(d, IDC_LABEL_R_MIN, "-2.5");
                           Type(d, IDC_LABEL_R_MAX, "1e3");
                           Click(d, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(Label(0), "S-Axis"); // the automatic mode's label is stored
    EXPECT_EQ(Label(1), "Detuning (MHz)");
    // Exact comparison works because -2.5 and 1000 have exact double representations.
    EXPECT_EQ(Limits(1), (std::pair<double, double>{-2.5, 1000}));
    EXPECT_EQ(Limits(0), (std::pair<double, double>{-5, 5})); // automatic: stored limits kept
    EXPECT_TRUE(doc.AutoAxisLimits(0));
    EXPECT_FALSE(doc.AutoAxisLimits(1));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(messages.empty());
}

// A range of 3 to 3 has no width, so OK turns the mode to automatic and leaves the stored 10 and
// 20 in place instead of writing 3 and 3.
TEST_F(LabelsDialog, EqualLimitsSwitchToAutomaticMode) {
    CLabelsDlg dlg(&doc);
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Type(d, IDC_LABEL_R_MIN, "3");
                           Type(d, IDC_LABEL_R_MAX, "3");
                           Click(d, IDOK);
                       }),
              IDOK);
    EXPECT_TRUE(doc.AutoAxisLimits(1));
    EXPECT_EQ(Limits(1), (std::pair<double, double>{10, 20}));
}

// Both modes are flipped, S to explicit and R to automatic, so a dialog that wrote its changes at
// the click would be caught here.
TEST_F(LabelsDialog, CancelAfterTogglingChangesNothing) {
    CLabelsDlg dlg(&doc);
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Toggle(d, IDC_LABEL_S_AUTO);
                           Toggle(d, IDC_LABEL_R_AUTO);
                           Type(d, IDC_LABEL_S, "x");
                           Click(d, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_TRUE(doc.AutoAxisLimits(0));
    EXPECT_FALSE(doc.AutoAxisLimits(1));
    EXPECT_EQ(Label(0), "");
    EXPECT_EQ(Label(1), "Field");
    EXPECT_FALSE(doc.IsModified());
}

// Switching automatic mode on shows 0 and N - 1 read-only; off shows the stored limits again,
// not the ones typed before; the typed label survives both.
TEST_F(LabelsDialog, TogglingReloadsTheLimitsAndKeepsTheLabel) {
    CLabelsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    Type(dlg, IDC_LABEL_R, "Delay");
    // This 7 is never confirmed with OK, so switching automatic mode on and off again must bring
    // back the stored 10.
    Type(dlg, IDC_LABEL_R_MIN, "7");
    Toggle(dlg, IDC_LABEL_R_AUTO);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_R_MIN), "0");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_R_MAX), "4");
    EXPECT_FALSE(Editable(dlg, IDC_LABEL_R_MIN));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_R), "Delay");
    Toggle(dlg, IDC_LABEL_R_AUTO);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_R_MIN), "10");
    EXPECT_TRUE(Editable(dlg, IDC_LABEL_R_MIN));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_R), "Delay");
    // An axis with a single point: 0 and 0.
    doc.SetAxisPoints(2, 1);
    // The mode was explicit after the second toggle, so this one turns it on again and reads the
    // new count from the document: 1 - 1 = 0.
    Toggle(dlg, IDC_LABEL_R_AUTO);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL_R_MAX), "0");
}

struct RefusedCase {
    int id;
    // Null stands for the text of 101 characters built in the loop.
    const char* text;
    const char* message;
};

// Refused fields show the framework's message, keep the dialog open with the focus on the
// field, and write nothing.
TEST_F(LabelsDialog, RefusedInputKeepsTheDialogOpen) {
    const RefusedCase cases[] = {
        {IDC_LABEL_R_MIN, "abc", "Please enter a number."},
        {IDC_LABEL_R_MAX, "2e300", "Please enter a number between -1e+300 and 1e+300."},
        {IDC_LABEL_R, nullptr, "Please enter no more than 100 characters."}, // 101 characters
    };
    for (const RefusedCase& c : cases) {
        // The list belongs to the fixture and would otherwise still hold the previous case's
        // message.
        messages.clear();
        const std::string text = c.text ? c.text : std::string(101, 'x');
        CLabelsDlg dlg(&doc);
        bool open = false, focused = false;
        EXPECT_EQ(RunModal(dlg,
                           [&](CDialog& d) {
                               auto* edit = dynamic_cast<wxTextCtrl*>(d.GetDlgItem(c.id));
                               // Lifts the field's own length limit, so that all 101 characters
                               // get in and the check on OK has to refuse them.
                               edit->SetMaxLength(0);
                               edit->SetValue(wxString::FromUTF8(text));
                               // A valid change in another field: it must not reach the document
                               // either when OK is refused.
                               Type(d, IDC_LABEL_S, "changed");
                               Click(d, IDOK);
                               // Both states are read between the two clicks, because Cancel ends
                               // the modal loop.
                               open = d.IsModal();
                               focused = HoldsDialogFocus(&d, edit);
                               Click(d, IDCANCEL);
                           }),
                  IDCANCEL)
            << c.message;
        EXPECT_TRUE(open) << c.message;
        EXPECT_TRUE(focused) << c.message;
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(Label(0), "");
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(LabelsDialog, Screenshot) {
    CLabelsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    dlg.Move(40, 460);
    dlg.ShowWithoutActivating();
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("labels-dialog.png")));
    dlg.Hide();
}

} // namespace
