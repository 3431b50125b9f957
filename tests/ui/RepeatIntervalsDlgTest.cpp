/*
 * Drives the dialog that copies a marked run of intervals to a place before the selected one, on a
 * document of six intervals. The tests build the dialog on the fixture's document, act on it
 * through clicks in its check list and text in its fields, and compare labels, button states and
 * the document's interval and undo lists. Those that only look at the controls call Create; those
 * that end with OK or Cancel go through RunModal, whose callback plays the user while the dialog
 * is open. Rows count from 0 in the code and intervals from 1 in the labels, so row 4 is interval
 * 5.
 */
#include "core/document/QRTDoc.h"
#include "platform/drawing/Screenshot.h"
#include "platform/widgets/CheckList.h"
#include "ui/RepeatIntervalsDlg.h"

#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/DialogFixture.h"

#include <wx/textctrl.h>

namespace {

class RepeatIntervalsDialog : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        doc.OnNewDocument();
        // Six intervals of 1 µs each.
        CInterval first;
        doc.GetInterval(0, first);
        // All six are copies of the new document's first interval, so they differ only in the
        // start and width set below: starts 0 to 5, and -1 as the last width.
        doc.m_Intervals.assign(6, first);
        for (int i = 0; i < 6; ++i) {
            doc.m_Intervals[static_cast<size_t>(i)].m_dStart = i;
            doc.m_Intervals[static_cast<size_t>(i)].m_dWidth = i < 5 ? 1.0 : -1.0;
        }
        // Cleared last, so that IsModified afterwards tells only of what a test or its dialog did.
        doc.SetModifiedFlag(false);
    }
    // The cast is unchecked: d must really be a CRepeatIntervalsDlg, as it is in the RunModal
    // callbacks here.
    static CRepeatIntervalsDlg& Of(CDialog& d) { return static_cast<CRepeatIntervalsDlg&>(d); }
    // A click on the check box of a row, as the mouse gives it.
    static void ClickBox(CDialog& d, int row) {
        CCheckList* list = Of(d).GetList();
        // Aims at the middle of the row, counted from the list's top: with a height of 20, row 4
        // gives y = 90. No scroll offset is added, so the list must stand at its first row.
        const int h = list->GetItemHeight();
        list->Click(wxPoint(5, row * h + h / 2), false);
    }
    // Clicks at x = 60, to the right of the box, so that the row is selected and its mark stays as
    // it was.
    static void SelectRow(CDialog& d, int row) {
        CCheckList* list = Of(d).GetList();
        const int h = list->GetItemHeight();
        list->Click(wxPoint(60, row * h + h / 2), false);
    }
    static std::vector<int> Checks(CDialog& d) {
        std::vector<int> c;
        for (int row = 0; row < Of(d).GetList()->GetCount(); ++row)
            c.push_back(Of(d).GetList()->GetCheck(row));
        return c;
    }
    // The dialogs get a pointer to this document; they are locals of the test bodies and so are
    // gone before it.
    CQRTDoc doc;
};

TEST_F(RepeatIntervalsDialog, ListsTheIntervalsWithNothingMarked) {
    CRepeatIntervalsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Repeat Intervals");
    ASSERT_EQ(dlg.GetList()->GetCount(), 6);
    EXPECT_EQ(dlg.GetList()->GetText(0), " Interval # 1");
    EXPECT_EQ(dlg.GetList()->GetText(5), " Interval # 6");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPEAT_FIRST), "");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPEAT_COPIES), "1");
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsThisEnabled());
    // Six rows need less than the template's height: the list shrinks to them.
    EXPECT_EQ(dlg.GetList()->GetSize().y, 6 * dlg.GetList()->GetItemHeight() + 4);
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_REPEAT_COPIES)),
              "Number of copies (1, 2, ..., 100)");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_REPEAT_CLEAR)),
              "Clear the sequence of intervals");
}

TEST_F(RepeatIntervalsDialog, TheStaticLabelReadsAsItAlwaysHas) {
    bool found = false;
    // Searches the template itself, so no window has to be created.
    for (const CDialogItem& item : CRepeatIntervalsDlg::MakeTemplate().items)
        found = found || item.text == "Numberf of copies";
    EXPECT_TRUE(found);
}

// Checking rows 2 and 5 marks rows 2 to 5; OK stays disabled until a row is selected.
TEST_F(RepeatIntervalsDialog, MarksAreContiguousAndOkNeedsASelection) {
    CRepeatIntervalsDlg dlg(&doc);
    std::vector<int> sink;
    dlg.SetSelectionSink([&sink](int row) { sink.push_back(row); });
    ASSERT_TRUE(dlg.Create());
    ClickBox(dlg, 1);
    ClickBox(dlg, 4);
    // No row selected: the labels of the range show, OK does not enable.
    dlg.GetList()->SetCurSel(-1);
    // The event is sent by hand so that the dialog takes in the selection just removed.
    wxCommandEvent change(wxEVT_LISTBOX, IDC_REPEAT_LIST);
    dlg.GetList()->GetEventHandler()->ProcessEvent(change);
    EXPECT_EQ(Checks(dlg), (std::vector<int>{0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPEAT_FIRST), "2");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPEAT_LAST), "5");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPEAT_BEFORE), "");
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsThisEnabled());
    SelectRow(dlg, 5);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPEAT_BEFORE), "6");
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsThisEnabled());
    // The sink gets the row counted from 0, while the label above shows the same interval as 6.
    EXPECT_EQ(sink.back(), 5);
    Click(dlg, IDC_REPEAT_CLEAR);
    EXPECT_EQ(Checks(dlg), (std::vector<int>(6, 0)));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPEAT_FIRST), "");
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsThisEnabled());
}

TEST_F(RepeatIntervalsDialog, OkInsertsTheCopiesBeforeTheSelectedInterval) {
    CRepeatIntervalsDlg dlg(&doc);
    // Copied before the dialog runs, to compare with the undo list that OK must leave behind.
    const std::vector<CInterval> before = doc.m_Intervals;
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           ClickBox(d, 1);
                           ClickBox(d, 2);
                           SelectRow(d, 4);
                           d.SetDlgItemText(IDC_REPEAT_COPIES, "3");
                           Click(d, IDOK);
                       }),
              IDOK);
    // Two marked intervals times 3 copies give 6 new ones, 6 + 6 = 12. They take indexes 4 to 9,
    // so the old interval 5 goes from index 4 to 10 and its start from 4 to 4 + 3 * 2 = 10.
    EXPECT_EQ(doc.GetIntervalCount(), 12);
    EXPECT_EQ(doc.m_IntervalsUndo, before);
    EXPECT_TRUE(doc.IsModified());
    // The copies of intervals 2 and 3 start where interval 5 started, one after the other.
    EXPECT_DOUBLE_EQ(doc.GetIntervalStart(4), 4.0);
    EXPECT_DOUBLE_EQ(doc.GetIntervalStart(5), 5.0);
    EXPECT_DOUBLE_EQ(doc.GetIntervalStart(10), 10.0); // the old interval 5, moved on by 6 µs
}

TEST_F(RepeatIntervalsDialog, CancelChangesNothing) {
    CRepeatIntervalsDlg dlg(&doc);
    const std::vector<CInterval> before = doc.m_Intervals;
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           ClickBox(d, 0);
                           SelectRow(d, 3);
                           d.SetDlgItemText(IDC_REPEAT_COPIES, "5");
                           Click(d, IDCANCEL);
                       }),
              IDCANCEL);
    // Marks, selection and count live in the dialog alone until OK; Cancel must not even set the
    // modified flag.
    EXPECT_EQ(doc.m_Intervals, before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(RepeatIntervalsDialog, TooManyCopiesAreRefusedAndNoneChangeNothing) {
    CRepeatIntervalsDlg dlg(&doc);
    const std::vector<CInterval> before = doc.m_Intervals;
    bool open = false;
    EXPECT_EQ(RunModal(dlg,
                       [&](CDialog& d) {
                           ClickBox(d, 0);
                           SelectRow(d, 3);
                           d.SetDlgItemText(IDC_REPEAT_COPIES, "101");
                           Click(d, IDOK);
                           // Read inside the callback, while the refused OK has just been handled;
                           // after RunModal returns the dialog has ended in either case.
                           open = d.IsModal();
                           EXPECT_TRUE(HoldsDialogFocus(&d, d.GetDlgItem(IDC_REPEAT_COPIES)));
                           d.SetDlgItemText(IDC_REPEAT_COPIES, "0");
                           Click(d, IDOK);
                       }),
              IDOK);
    EXPECT_TRUE(open);
    // Only 101 brings a message: 0 is accepted, closes the dialog with OK and inserts nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter an integer between 0 and 100.");
    EXPECT_EQ(doc.m_Intervals, before);
    EXPECT_EQ(doc.m_IntervalsUndo, before); // the undo copy is taken all the same
}

// An earlier edit's undo copy survives a refused OK: Undo afterwards still takes that edit
// back.
TEST_F(RepeatIntervalsDialog, ARefusedCountKeepsTheEarlierUndo) {
    const std::vector<CInterval> original = doc.m_Intervals;
    // Taken before the edit, so the undo list holds the start 2 and the document 2.5.
    doc.SaveIntervalsUndo();
    doc.m_Intervals[2].m_dStart = 2.5; // the earlier edit
    const std::vector<CInterval> edited = doc.m_Intervals;
    CRepeatIntervalsDlg dlg(&doc);
    EXPECT_EQ(RunModal(dlg,
                       [&](CDialog& d) {
                           ClickBox(d, 0);
                           SelectRow(d, 3);
                           d.SetDlgItemText(IDC_REPEAT_COPIES, "101");
                           Click(d, IDOK);
                           EXPECT_TRUE(d.IsModal());
                           Click(d, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(doc.m_Intervals, edited);
    ASSERT_TRUE(doc.IntervalsChanged());
    // Had the refused OK taken a fresh undo copy, this swap would bring back the edited list and
    // not the original.
    doc.SwapIntervalsUndo();
    EXPECT_EQ(doc.m_Intervals, original);
}

TEST_F(RepeatIntervalsDialog, ASingleIntervalOpensMarkedAndSelected) {
    // Shortened before the dialog is built, because the test is about the state it opens in.
    doc.m_Intervals.resize(1);
    CRepeatIntervalsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(Checks(dlg), (std::vector<int>{1}));
    EXPECT_EQ(dlg.GetList()->GetCurSel(), 0);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPEAT_FIRST), "1");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REPEAT_BEFORE), "1");
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsThisEnabled());
    // Unchecking the only row marks it again.
    ClickBox(dlg, 0);
    EXPECT_EQ(Checks(dlg), (std::vector<int>{1}));
}

TEST_F(RepeatIntervalsDialog, Screenshot) {
    CRepeatIntervalsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    ClickBox(dlg, 1);
    ClickBox(dlg, 3);
    SelectRow(dlg, 5);
    dlg.Move(40, 640);
    dlg.ShowWithoutActivating();
    // Gives the window time to paint before its picture is taken; the test checks only that the
    // picture is saved, not what it shows.
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("repeat-intervals-dialog.png")));
    dlg.Hide();
}

} // namespace
