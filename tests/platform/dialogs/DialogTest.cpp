/*
 * Builds dialogs from one in-memory template and checks layout, data exchange, closing, tooltips
 * and control replacement on live wx windows. CSampleDlg holds the state: creating it copies its
 * strings into the edits, OK runs the same exchange in the other direction, and its counters show
 * which hooks ran. Modal tests give RunModal a callback that acts on the open dialog, so anything
 * true only while it is open is captured there and checked afterwards. The other tests call Create
 * before they look up a control.
 */
#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/Dialog.h"
#include "platform/drawing/Screenshot.h"
#include "platform/dialogs/ToolTipCtrl.h"

#include "tests/platform/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace {

constexpr int IDC_VALUE = 1001;
constexpr int IDC_OTHER = 1002;
constexpr int IDC_UNITS = 1003;
constexpr int IDC_APPLY = 1004;

// Positions and sizes are dialog units, not pixels. The tests depend on these numbers and on the
// item order: IDC_APPLY must directly follow IDC_OTHER for the sibling check in the subclass test.
// Both labels share IDC_STATIC, so that id cannot tell them apart.
CDialogTemplate SampleTemplate() {
    CDialogTemplate t;
    t.id = 900;
    t.caption = "Layout test";
    t.cx = 186;
    t.cy = 66;
    t.items = {
        {IDC_STATIC, CDialogItemKind::Static, 6, 8, 40, 10, "Value:"},
        {IDC_VALUE, CDialogItemKind::Edit, 48, 6, 60, 13, ""},
        {IDC_UNITS, CDialogItemKind::ComboDropList, 112, 6, 40, 60, ""},
        {IDC_STATIC, CDialogItemKind::Static, 6, 26, 40, 10, "Other:"},
        {IDC_OTHER, CDialogItemKind::Edit, 48, 24, 60, 13, ""},
        {IDC_APPLY, CDialogItemKind::PushButton, 6, 45, 49, 15, "Apply"},
        {IDCANCEL, CDialogItemKind::PushButton, 76, 45, 49, 15, "Cancel"},
        {IDOK, CDialogItemKind::DefPushButton, 131, 45, 49, 15, "OK"},
    };
    return t;
}

// A dialog whose exchange refuses the text "bad" in either field.
class CSampleDlg : public CDialog {
public:
    explicit CSampleDlg(wxWindow* parent = nullptr) : CDialog(SampleTemplate(), parent) {}
    // The text is in a single-byte code page, where B5 is the micro sign. The escape ends at the s
    // because that is no hex digit.
    std::string value = "1.5 \xB5s";
    std::string other = "x";
    int destroyed = 0;
    int applied = 0;

protected:
    // The order matters: value is stored before other is checked, so a refused second field leaves
    // the first one already changed.
    void DoDataExchange(CDataExchange* pDX) override {
        Exchange(pDX, IDC_VALUE, value);
        Exchange(pDX, IDC_OTHER, other);
    }
    bool OnCommand(int id) override {
        if (id == IDC_APPLY) {
            ++applied;
            return true;
        }
        return CDialog::OnCommand(id);
    }
    void OnDestroy() override { ++destroyed; }

private:
    static void Exchange(CDataExchange* pDX, int id, std::string& v) {
        // Fail takes no id, so the control that gets the focus must be known from the calls made
        // before it.
        pDX->PrepareEditCtrl(id);
        if (!pDX->m_bSaveAndValidate) {
            pDX->SetText(id, v);
            return;
        }
        std::string text = pDX->GetText(id);
        // Fail must not return here, or the assignment below would store "bad"; the failed-save
        // test expects the old "x" to survive.
        if (text == "bad")
            pDX->Fail();
        v = text;
    }
};

TEST(Dialog, ControlsSitAtTheirDialogUnitRectangles) {
    CSampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // A unit is 1.5 px wide and 1.625 px high here, rounded to the nearest pixel: 186 x 1.5 = 279
    // and 66 x 1.625 = 107.25, which gives 107.
    EXPECT_EQ(dlg.GetClientSize(), wxSize(279, 107)); // 186 x 66 units
    wxWindow* ok = dlg.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    // The window carries the toolkit's id although it is looked up by IDOK, which is why the
    // simulated clicks below use wxID_OK.
    EXPECT_EQ(ok->GetId(), wxID_OK);
    EXPECT_EQ(ok->GetPosition(), wxPoint(197, 73)); // 131 x 1.5 = 196.5, 45 x 1.625 = 73.1
    EXPECT_EQ(ok->GetSize(), wxSize(74, 24));       // 49 x 1.5 = 73.5, 15 x 1.625 = 24.4
    wxWindow* edit = dlg.GetDlgItem(IDC_VALUE);
    ASSERT_NE(edit, nullptr);
    // 48 x 1.5 = 72 exactly, while 6 x 1.625 = 9.75 rounds up to 10.
    EXPECT_EQ(edit->GetPosition(), wxPoint(72, 10));
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
    EXPECT_EQ(dlg.GetDefaultItem(), ok);
}

TEST(Dialog, InitLoadsAndTextsKeepTheCodePage) {
    CSampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_VALUE), "1.5 \xB5s");
    // Reads the control directly: it holds the Unicode micro sign, and GetDlgItemText turns that
    // back into the single byte.
    EXPECT_EQ(static_cast<wxTextCtrl*>(dlg.GetDlgItem(IDC_VALUE))->GetValue(),
              wxString::FromUTF8("1.5 µs"));
    dlg.SetDlgItemText(IDC_OTHER, "caf\xE9");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_OTHER), "caf\xE9");
}

TEST(Dialog, OkSavesAndClosesAndDestroyRunsOnce) {
    CSampleDlg dlg;
    const int result = RunModal(dlg, [](CDialog& d) {
        d.SetDlgItemText(IDC_VALUE, "2");
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        // ProcessEvent runs the handler before it returns, so the save happens inside this
        // callback.
        d.GetDlgItem(IDOK)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.value, "2");
    EXPECT_EQ(dlg.destroyed, 1);
}

TEST(Dialog, FailedSaveKeepsTheDialogOpenWithTheFocusOnTheControl) {
    CSampleDlg dlg;
    bool stayedOpen = false;
    bool focused = false;
    std::string firstSaved;
    const int result = RunModal(dlg, [&](CDialog& d) {
        d.SetDlgItemText(IDC_VALUE, "3");
        d.SetDlgItemText(IDC_OTHER, "bad");
        // The focus starts on the valid edit, so finding it on the other one afterwards proves
        // that the failed save moved it.
        d.GetDlgItem(IDC_VALUE)->SetFocus();
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        d.GetDlgItem(IDOK)->GetEventHandler()->ProcessEvent(click);
        stayedOpen = d.IsModal();
        focused = HoldsDialogFocus(&d, d.GetDlgItem(IDC_OTHER));
        firstSaved = static_cast<CSampleDlg&>(d).value;
        // The refused OK left the modal loop running, so the callback has to end it itself.
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focused);
    EXPECT_EQ(firstSaved, "3"); // exchanged before the failing control
    EXPECT_EQ(dlg.other, "x");
    EXPECT_EQ(dlg.destroyed, 1);
}

TEST(Dialog, OtherButtonsGoToOnCommandAndEscapeCancels) {
    CSampleDlg dlg;
    const int result = RunModal(dlg, [](CDialog& d) {
        wxCommandEvent apply(wxEVT_BUTTON, IDC_APPLY);
        d.GetDlgItem(IDC_APPLY)->GetEventHandler()->ProcessEvent(apply);
        // Close goes through the window's close event, not a button, and still has to give
        // IDCANCEL.
        d.Close();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.applied, 1);
}

// A template whose only buttons are OK and one of its own, as some editors have.
class COkOnlyDlg : public CDialog {
public:
    COkOnlyDlg() : CDialog(OkOnlyTemplate(), nullptr) {}
    int saved = 0;

protected:
    void OnOK() override {
        ++saved;
        CDialog::OnOK();
    }

private:
    // Static because it runs to supply the base constructor's argument, before this class's own
    // members exist.
    static CDialogTemplate OkOnlyTemplate() {
        CDialogTemplate t = SampleTemplate();
        std::erase_if(t.items, [](const CDialogItem& i) { return i.id == IDCANCEL; });
        return t;
    }
};

TEST(Dialog, EscapeCancelsAlsoWithoutACancelButton) {
    COkOnlyDlg dlg;
    const int result = RunModal(dlg, [](CDialog& d) {
        // The key goes to the edit, not the dialog, because a char hook event travels up through
        // the parents as a real key press would.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(d.GetDlgItem(IDC_VALUE));
        d.GetDlgItem(IDC_VALUE)->GetEventHandler()->ProcessEvent(key);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Without a Cancel button, wxDialog by default lets Escape press the affirmative button. A
    // count of zero shows that OnOK was not used as the way out.
    EXPECT_EQ(dlg.saved, 0);
}

TEST(Dialog, OwnToolTipsSwitch) {
    CSampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.SetToolTipText(IDC_VALUE, "The value");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_VALUE)), "The value");
    dlg.EnableToolTips(false);
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_VALUE)), "");
}

// Asks the GTK widget itself whether a tip can come up, which is a separate question from the text
// that ShownTip reports.
bool HasTip(wxWindow* w) {
    return gtk_widget_get_has_tooltip(static_cast<GtkWidget*>(w->GetHandle())) != FALSE;
}

TEST(Dialog, WhileModalTheOtherWindowsShowNoTips) {
    // The control that opens a dialog (by a double click, say) keeps the pointer as far as the
    // toolkit knows: its tip must not come up over the dialog.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(30, 30), wxSize(300, 200));
    auto* opener = new wxButton(frame, wxID_ANY, "Open", wxPoint(10, 10));
    CToolTipCtrl tips;
    tips.Create(frame);
    tips.AddTool(opener, "Opens the dialog");
    frame->Show();
    PumpEvents(50);
    ASSERT_TRUE(HasTip(opener));
    // Both flags start at the opposite of the expected value, so the test also fails if the
    // callback never runs.
    bool openerTipDuring = true, ownTipDuring = false;
    {
        // The inner block destroys the stack dialog before its parent frame goes; a frame
        // destroyed first would delete a child it must not free.
        CSampleDlg dlg(frame);
        RunModal(dlg, [&](CDialog& d) {
            openerTipDuring = HasTip(opener);
            d.SetToolTipText(IDC_VALUE, "The value");
            ownTipDuring = HasTip(d.GetDlgItem(IDC_VALUE));
            d.EndDialog(IDCANCEL);
        });
    }
    EXPECT_FALSE(openerTipDuring);
    EXPECT_TRUE(ownTipDuring);
    EXPECT_TRUE(HasTip(opener));
    EXPECT_EQ(CToolTipCtrl::ShownTip(opener), "Opens the dialog");
    // Destroying a top-level window is deferred, so the events are pumped once more to let it
    // finish.
    frame->Destroy();
    PumpEvents(20);
}

TEST(Dialog, ScreenshotOfATemplateLaidOutInDialogUnits) {
    CSampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The cast checks that a drop-list item in the template becomes the project's own combo class
    // and not a plain wx one.
    auto* units = dynamic_cast<CComboBox*>(dlg.GetDlgItem(IDC_UNITS));
    ASSERT_NE(units, nullptr);
    units->AddString("\xB5s");
    units->SetCurSel(0);
    dlg.SetPosition(wxPoint(40, 40));
    dlg.Show();
    PumpEvents(300);
    const std::string path = TestOutputPath("dialog-units.png");
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, path));
    EXPECT_TRUE(std::filesystem::exists(path));
    dlg.Hide();
}

} // namespace

namespace {

TEST(DialogSubclass, ReplacementTakesThePlaceOfTheTemplateControl) {
    CSampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    wxWindow* old = dlg.GetDlgItem(IDC_OTHER);
    const wxRect rect = old->GetRect();
    old->Disable();
    // Created with the same id but default position and size, so the matching rectangle below can
    // come only from the control it replaces. The disabled state set above is carried over in the
    // same way.
    auto* mine = new wxTextCtrl(&dlg, IDC_OTHER, "mine", wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE);
    EXPECT_EQ(dlg.SubclassDlgItem(IDC_OTHER, mine), mine);
    EXPECT_EQ(dlg.GetDlgItem(IDC_OTHER), mine);
    EXPECT_EQ(mine->GetRect(), rect);
    // IsThisEnabled reads the control's own flag; IsEnabled would also depend on its parents.
    EXPECT_FALSE(mine->IsThisEnabled());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_OTHER), "mine");
    // The tab order keeps its place: after the first edit's combo, before the Apply button.
    EXPECT_EQ(mine->GetNextSibling(), dlg.GetDlgItem(IDC_APPLY));
    auto* stray = new wxTextCtrl(&dlg, wxID_ANY, "");
    // No template control has the id 4711, so there is nothing to replace and the result is null.
    EXPECT_EQ(dlg.SubclassDlgItem(4711, stray), nullptr);
}

TEST(DialogSubclass, SizableTemplateGetsASizingBorder) {
    CDialogTemplate t = SampleTemplate();
    CDialog fixed(t, nullptr);
    ASSERT_TRUE(fixed.Create());
    EXPECT_FALSE(fixed.HasFlag(wxRESIZE_BORDER));
    t.sizable = true;
    CDialog sizable(t, nullptr);
    ASSERT_TRUE(sizable.Create());
    EXPECT_TRUE(sizable.HasFlag(wxRESIZE_BORDER));
}

} // namespace
