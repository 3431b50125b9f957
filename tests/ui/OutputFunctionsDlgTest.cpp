/*
 * Exercises the dialog that edits a document's output program: loading and storing the text, the
 * question after a refused program, insertions from the keypad with their one-level undo, the
 * layout on resizing and the remembered position. Each test starts with a fresh document holding a
 * two-line program, and the dialogs work on it through a pointer. Message boxes are answered by
 * the fixture: a test sets the reply in answer before the click that raises one, then checks the
 * recorded texts and types.
 */
#include "core/expr/ExprCompiler.h"
#include "core/document/QRTDoc.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/drawing/Screenshot.h"
#include "ui/FunctionEdit.h"
#include "ui/OutputFunctionsDlg.h"

#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/DialogFixture.h"

#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <map>

namespace {

class OutputFunctionsDialog : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The line break is CR LF on purpose. The editor shows a plain LF, so a document that
        // still holds CR LF has not been written back.
        doc.m_strOutputFunctions = "Pop(1)\r\nCoh(1,2)";
    }
    // The cast is unchecked, so this is valid only in callbacks of a dialog that really is a
    // COutputFunctionsDlg.
    static COutputFunctionsDlg& Of(CDialog& d) { return static_cast<COutputFunctionsDlg&>(d); }
    // Replaces the whole text at once; it does not insert at the caret and sends no key events.
    static void Type(CDialog& d, const std::string& text) {
        d.SetDlgItemText(IDC_FUNCTION_EDIT, text);
    }
    CQRTDoc doc;
};

TEST_F(OutputFunctionsDialog, LoadsTheProgramWithTheCaretAtTheStart) {
    COutputFunctionsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Output Functions");
    EXPECT_TRUE(dlg.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_FUNCTION_EDIT), "Pop(1)\nCoh(1,2)");
    EXPECT_NE(dynamic_cast<CFunctionEdit*>(dlg.GetDlgItem(IDC_FUNCTION_EDIT)), nullptr);
    long from = -1, to = -1;
    // Equal ends mean a bare caret. If the text were selected, the first keypad insertion would
    // replace the whole program.
    dlg.GetEditor()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
    CComboBox* combo = dlg.GetFunctionCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 14u);
    EXPECT_EQ(combo->GetCurSel(), 0);
    // Index 13 is the last of the 14 templates. The blanks around each one are part of the
    // inserted text and keep neighbouring insertions apart.
    EXPECT_EQ(combo->GetLBText(13), " atan( ) ");
    EXPECT_EQ(dlg.GetDlgItemText(1335), "E");
    EXPECT_EQ(dlg.GetDlgItemText(1342), "Coh(1,2)");
    EXPECT_EQ(dlg.GetDefaultItem(), dlg.GetDlgItem(IDOK));
}

TEST_F(OutputFunctionsDialog, OkStoresAValidProgramWithoutAMessage) {
    COutputFunctionsDlg dlg(&doc);
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Type(d, "\"Population\" Pop(2)\nRe(Coh(1,3))");
                           Click(d, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(doc.m_strOutputFunctions, "\"Population\" Pop(2)\nRe(Coh(1,3))");
    EXPECT_TRUE(messages.empty());
}

TEST_F(OutputFunctionsDialog, EmptyProgramClosesWithoutAMessage) {
    COutputFunctionsDlg dlg(&doc);
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           // An empty text counts as a valid program: it replaces the old one and
                           // raises no question.
                           Type(d, "");
                           Click(d, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(doc.m_strOutputFunctions, "");
    EXPECT_TRUE(messages.empty());
}

TEST_F(OutputFunctionsDialog, CancelChangesNothing) {
    COutputFunctionsDlg dlg(&doc);
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Type(d, "Pop(3)");
                           // Changes the text both ways, by replacing it and by inserting, so that
                           // Cancel has to discard both.
                           Of(d).InsertText(" Pop(4) ");
                           Click(d, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_EQ(doc.m_strOutputFunctions, "Pop(1)\r\nCoh(1,2)");
}

// A refused statement: the compiler's text is shown with OK and Cancel; Cancel goes back to
// editing (the document already holds the text), OK accepts it unchanged.
TEST_F(OutputFunctionsDialog, RefusedProgramAsksAndCancelKeepsEditing) {
    // This is the reply to the first question. The callback changes it before the second OK, which
    // is why it captures by reference.
    answer = IDCANCEL;
    COutputFunctionsDlg dlg(&doc);
    bool stillOpen = false;
    EXPECT_EQ(RunModal(dlg,
                       [&](CDialog& d) {
                           Type(d, "Pop(1)+\nPop(2)");
                           Click(d, IDOK);
                           // The callback goes on after a click, so it can record here that the
                           // refused OK left the dialog running.
                           stillOpen = d.IsModal();
                           EXPECT_EQ(d.GetDlgItemText(IDC_FUNCTION_EDIT), "Pop(1)+\nPop(2)");
                           answer = IDOK;
                           Click(d, IDOK);
                       }),
              IDOK);
    EXPECT_TRUE(stillOpen);
    // Each OK checks the program again, so the unchanged text raises the question twice.
    ASSERT_EQ(messages.size(), 2u);
    // The message ends with the refused statement alone: "Pop(1)+" is quoted, the valid second
    // line is not.
    EXPECT_EQ(messages[0], std::string(kMsgCannotProcess) + "\nPop(1)+");
    EXPECT_EQ(types[0], MB_OKCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(doc.m_strOutputFunctions, "Pop(1)+\nPop(2)");
}

// The first attempt to close writes the text; a later Cancel keeps that text.
TEST_F(OutputFunctionsDialog, CancelAfterARefusedAttemptKeepsItsText) {
    answer = IDCANCEL;
    COutputFunctionsDlg dlg(&doc);
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Type(d, "1 +");
                           // Answered with Cancel, this OK leaves the dialog open but has already
                           // written "1 +" to the document.
                           Click(d, IDOK);
                           Click(d, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_EQ(doc.m_strOutputFunctions, "1 +");
}

TEST_F(OutputFunctionsDialog, ButtonsInsertAtTheCaretReplacingTheSelection) {
    COutputFunctionsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    Type(dlg, "abc");
    // The end of the range is exclusive: 1 to 2 covers one character.
    dlg.GetEditor()->SetSelection(1, 2); // "b"
    Click(dlg, 1342);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_FUNCTION_EDIT), "a Coh(1,2) c");
    // Each insertion goes to the caret left by the one before, so all of them land ahead of "c".
    // The first three clicks add "Pi/3", New adds the line break and the last one " S() ".
    Click(dlg, 1333);
    Click(dlg, 1332);
    Click(dlg, 1319);
    Click(dlg, IDC_FUNCTION_NEW);
    Click(dlg, IDC_FUNCTION_S);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_FUNCTION_EDIT), "a Coh(1,2) Pi/3\n S() c");
}

// A button's insertion can be taken back (Ctrl+Z); New's line break and typing cannot.
TEST_F(OutputFunctionsDialog, InsertionsCanBeUndone) {
    COutputFunctionsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    CFunctionEdit* edit = dlg.GetEditor();
    Type(dlg, "abc");
    edit->SetSelection(1, 2);
    Click(dlg, 1342);
    EXPECT_TRUE(edit->CanUndoReplace());
    // The key event goes straight to the editor's handler, so the test needs neither keyboard
    // focus nor a shown window.
    wxKeyEvent undo(wxEVT_KEY_DOWN);
    undo.m_keyCode = 'Z';
    undo.m_controlDown = true;
    edit->GetEventHandler()->ProcessEvent(undo);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_FUNCTION_EDIT), "abc");
    // Undo restores the selection along with the text, so "b" is selected again and another button
    // would replace it once more.
    long from = 0, to = 0;
    edit->GetSelection(&from, &to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 2);
    EXPECT_FALSE(edit->UndoReplace()); // one level
    // This insertion could be undone; New's line break after it must discard that record, or an
    // undo would put back a text that no longer fits.
    Click(dlg, 1340);
    Click(dlg, IDC_FUNCTION_NEW);
    EXPECT_FALSE(edit->CanUndoReplace());
    // A new insertion makes undo available again, so the next check shows that the change of text
    // is what clears it.
    Click(dlg, 1341);
    edit->SetValue("typed"); // the user's typing
    EXPECT_FALSE(edit->CanUndoReplace());
}

TEST_F(OutputFunctionsDialog, InsertWithoutSelectionTakesTheFirstTemplate) {
    COutputFunctionsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    Type(dlg, "");
    // -1 leaves the combo box without a selection. Insert then falls back to entry 0 and also
    // selects it, as the check below shows.
    dlg.GetFunctionCombo()->SetCurSel(-1);
    Click(dlg, IDC_FUNCTION_INSERT);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_FUNCTION_EDIT), " ln( ) ");
    EXPECT_EQ(dlg.GetFunctionCombo()->GetCurSel(), 0);
    dlg.GetFunctionCombo()->SetCurSel(3);
    Click(dlg, IDC_FUNCTION_INSERT);
    // The second template follows the first at the caret. The two blanks in the middle are the
    // trailing one of ln and the leading one of pow.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_FUNCTION_EDIT), " ln( )  pow( , ) ");
}

// Brackets cannot be typed; Enter inserts a line break and does not reach the dialog.
TEST_F(OutputFunctionsDialog, EditorRefusesBracketsAndBreaksLinesAtEnter) {
    COutputFunctionsDlg dlg(&doc);
    bool stillOpen = false;
    EXPECT_EQ(RunModal(dlg,
                       [&](CDialog& d) {
                           CFunctionEdit* edit = Of(d).GetEditor();
                           for (int ch : {'[', ']', '{', '}'}) {
                               wxKeyEvent key(wxEVT_CHAR);
                               key.m_uniChar = ch;
                               key.m_keyCode = ch;
                               // True means the handler consumed the key, so the native control
                               // never gets it. For the letter below, false means the key is
                               // passed on to be typed normally.
                               EXPECT_TRUE(edit->GetEventHandler()->ProcessEvent(key)) << ch;
                           }
                           wxKeyEvent letter(wxEVT_CHAR);
                           letter.m_uniChar = 'a';
                           letter.m_keyCode = 'a';
                           EXPECT_FALSE(edit->GetEventHandler()->ProcessEvent(letter));
                           Type(d, "Pop(1)");
                           // The caret must be at the end, or the line break would not come after
                           // "Pop(1)".
                           edit->SetInsertionPointEnd();
                           // Enter is caught at key down, the brackets at the character event. OK
                           // is the default button, so an Enter that reached the dialog would
                           // close it, which stillOpen would reveal.
                           wxKeyEvent enter(wxEVT_KEY_DOWN);
                           enter.m_keyCode = WXK_RETURN;
                           edit->GetEventHandler()->ProcessEvent(enter);
                           stillOpen = d.IsModal();
                           EXPECT_EQ(d.GetDlgItemText(IDC_FUNCTION_EDIT), "Pop(1)\n");
                           Click(d, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_TRUE(stillOpen);
}

TEST_F(OutputFunctionsDialog, ResizingMovesTheKeypadAndStretchesTheEditor) {
    COutputFunctionsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWithoutActivating();
    const wxSize start = dlg.GetClientSize();
    const wxRect ok = dlg.GetDlgItem(IDOK)->GetRect();
    const wxRect pop1 = dlg.GetDlgItem(1340)->GetRect();
    const wxRect edit = dlg.GetEditor()->GetRect();
    // The extra width goes to the editor alone, while the extra height stretches it and pushes the
    // buttons down. OK therefore moves by 40 pixels vertically and not at all sideways.
    dlg.SetClientSize(start.x + 60, start.y + 40);
    PumpEvents(50);
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->GetRect(), wxRect(ok.x, ok.y + 40, ok.width, ok.height));
    EXPECT_EQ(dlg.GetDlgItem(1340)->GetPosition(), wxPoint(pop1.x, pop1.y + 40));
    EXPECT_EQ(dlg.GetEditor()->GetRect(),
              wxRect(edit.x, edit.y, edit.width + 60, edit.height + 40));
    EXPECT_TRUE(dlg.GetEditor()->IsShown());
    // Lower than 12 pixels: hidden; larger again: shown.
    dlg.SetClientSize(start.x, start.y - edit.height + 5);
    PumpEvents(50);
    EXPECT_FALSE(dlg.GetEditor()->IsShown());
    dlg.SetClientSize(start);
    PumpEvents(50);
    EXPECT_TRUE(dlg.GetEditor()->IsShown());
    // The rectangles must match exactly: a spell of being hidden may not lose or shift any
    // geometry.
    EXPECT_EQ(dlg.GetEditor()->GetRect(), edit);
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->GetRect(), ok);
    dlg.Hide();
}

// What the toolkit gives the editor on the screen (its allocation), mapped or not.
struct CShownRect {
    bool mapped = false;
    wxRect rect;
};

// Asks GTK directly because the rectangle kept by wx can differ from what GTK has laid out. The
// allocation is meaningful only once the window is shown and events have been processed.
CShownRect ShownEditorRect(wxWindow* editor) {
    GtkWidget* widget = static_cast<GtkWidget*>(editor->GetHandle());
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    return {gtk_widget_get_mapped(widget) != FALSE, wxRect(a.x, a.y, a.width, a.height)};
}

TEST_F(OutputFunctionsDialog, EditorComesBackWholeAfterAResizeCycle) {
    // The user drags the border up step by step until the editor hides, then down again.
    COutputFunctionsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWithoutActivating();
    // GTK maps and allocates widgets in the event loop, so the reference state can be taken only
    // after this.
    PumpEvents(100);
    const wxSize start = dlg.GetClientSize();
    const CShownRect before = ShownEditorRect(dlg.GetEditor());
    ASSERT_TRUE(before.mapped);
    // Starting rectangles by control id. Template items for which the dialog has no window are
    // left out.
    std::map<int, wxRect> places;
    for (const CDialogItem& item : dlg.Template().items)
        if (wxWindow* w = dlg.GetDlgItem(item.id))
            places[item.id] = w->GetRect();
    // Far enough that the keypad's top rows go above the client area, pixel by pixel.
    const int low = start.y - dlg.GetDlgItem(1333)->GetPosition().y - 30;
    for (int h = start.y; h >= low; --h) {
        dlg.SetClientSize(start.x, h);
        // Lets the toolkit lay out every intermediate height, as in a real drag; a single jump
        // would skip the sizes around the point where the editor hides.
        PumpEvents(2);
    }
    EXPECT_FALSE(dlg.GetEditor()->IsShown());
    for (int h = low; h <= start.y; ++h) {
        dlg.SetClientSize(start.x, h);
        PumpEvents(2);
    }
    dlg.SetClientSize(start);
    PumpEvents(150);
    const CShownRect after = ShownEditorRect(dlg.GetEditor());
    EXPECT_TRUE(after.mapped);
    EXPECT_EQ(after.rect.GetSize(), before.rect.GetSize());
    // The toolkit and wx must also agree with each other, not only with the state before the
    // cycle.
    EXPECT_EQ(after.rect.GetSize(), dlg.GetEditor()->GetSize());
    // Every control is back in its place.
    for (const auto& [id, rect] : places)
        EXPECT_EQ(dlg.GetDlgItem(id)->GetRect(), rect) << id;
    // A low editor showed without scroll bars; back at its size it has them again.
    auto* scrolled = GTK_SCROLLED_WINDOW(dlg.GetEditor()->GetHandle());
    EXPECT_TRUE(gtk_widget_get_visible(gtk_scrolled_window_get_vscrollbar(scrolled)));
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("output-functions-after-resize.png")));
    dlg.Hide();
}

TEST_F(OutputFunctionsDialog, ReopensWhereItWasClosed) {
    {
        COutputFunctionsDlg dlg(&doc);
        RunModal(dlg, [](CDialog& d) {
            d.Move(230, 170);
            Click(d, IDCANCEL);
        });
    }
    EXPECT_EQ(prefs.GetPrefPosition(POS_OUTPUT_FUNCTIONS_DLG), (CPoint{230, 170}));
    COutputFunctionsDlg again(&doc);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.GetPosition(), wxPoint(230, 170));
}

TEST_F(OutputFunctionsDialog, ToolTips) {
    COutputFunctionsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(1335)), "Exponent, eg. 1E-3 = 0.001");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(1349)),
              "Insert coherence term (levels 3 and 4)");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_FUNCTION_EDIT)), "Output functions");
    // ShownTip gives an empty string for a control without a tip.
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(1323)), ""); // digits have none
}

TEST_F(OutputFunctionsDialog, Screenshot) {
    // Set before the dialog is constructed, so that it loads this text. The program shows a
    // comment, a quoted label, an assignment and nested calls in one picture.
    doc.m_strOutputFunctions = "/* Populations */\n\"Level 1\" Pop(1)\nx = 2*Pi\nRe(Coh(1,2)*exp(i*x*T()))";
    COutputFunctionsDlg dlg(&doc);
    ASSERT_TRUE(dlg.Create());
    dlg.Move(40, 40);
    dlg.ShowWithoutActivating();
    // Gives the window time to be mapped and painted before it is captured.
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("output-functions-dialog.png")));
    dlg.Hide();
}

} // namespace
