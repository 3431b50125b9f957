/*
 * Drives the colour dialogs as a user would and checks what reaches their targets: the program's
 * preference colours, a figure, or the active object of a report page. A click on a palette bar
 * changes the new colour of the item selected in the list, and a button then decides whether the
 * new colours are written out. One fixture supplies the helpers for bar clicks and list
 * selections, and two fixtures derived from it add a figure or a report document as the target.
 * Targets are prepared before a dialog is constructed, and the dialogs run either created without
 * a modal loop or inside one with a callback pressing the buttons.
 */
#include "core/drawing/PaletteTable.h"
#include "core/document/QRTDoc.h"
#include "figures/data/Figure2D.h"
#include "figures/data/FigureData.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/drawing/Screenshot.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawText.h"
#include "report/page/ReportPage.h"
#include "ui/ColDlgFig.h"
#include "ui/ColDlgGen.h"
#include "ui/ColDlgTxt.h"

#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/DialogFixture.h"

#include <wx/checkbox.h>

namespace {

class ColourDialogs : public DialogFixture {
protected:
    // A click in the middle row of bar i at x pixels from its left edge.
    static void ClickBar(CColDlgBase& d, int bar, int x) {
        // The click goes straight to the dialog's handler in surface coordinates, so no mouse
        // event or visible window is needed. The rectangle is looked up at each click because it
        // is known only after the dialog is created.
        const CRect& r = d.BarRects()[static_cast<size_t>(bar)];
        d.OnSurfaceClick(CPoint{r.left + x, (r.top + r.bottom) / 2});
    }
    // Setting the selection from code sends no event, so the combo box event is built and
    // delivered by hand. Without it the list would show the new item while the dialog still worked
    // on the old one.
    static void SelectItem(CColDlgBase& d, int item) {
        d.GetItemList()->SetCurSel(item);
        wxCommandEvent e(wxEVT_COMBOBOX, d.GetItemList()->GetId());
        e.SetEventObject(d.GetItemList());
        d.GetItemList()->GetEventHandler()->ProcessEvent(e);
    }
    // Takes a snapshot of all 17 program colours by value, so a single comparison shows whether
    // anything at all was stored.
    std::array<COLORREF, 17> PrefColours() const {
        std::array<COLORREF, 17> c{};
        for (int i = 0; i < 17; ++i)
            c[static_cast<size_t>(i)] = prefs.GetPrefColor(i);
        return c;
    }
};

TEST_F(ColourDialogs, SelectColorsShowsGroupsAndTheirItems) {
    // Set before the dialog exists, with a value that stands out, so the check further down proves
    // that the present colour comes from the preferences.
    prefs.SetPrefColor(PREFCOL_ATOM_BACKGROUND, RGB(1, 2, 3));
    CColDlgGen dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Select Colors");
    // ASSERT rather than EXPECT: the following lines index into the list and make no sense with a
    // wrong count.
    ASSERT_EQ(dlg.GetGroupList()->GetCount(), 4u);
    EXPECT_EQ(dlg.GetGroupList()->GetLBText(1), " Atom Editor");
    EXPECT_EQ(dlg.GetItemList()->GetLBText(2), " Highlight");
    dlg.GetGroupList()->SetCurSel(1);
    // Changing the group must refill the item list and select its first item, which the count of 6
    // and selection 0 verify.
    wxCommandEvent e(wxEVT_COMBOBOX, IDC_COLOR_GROUPS);
    e.SetEventObject(dlg.GetGroupList());
    dlg.GetGroupList()->GetEventHandler()->ProcessEvent(e);
    ASSERT_EQ(dlg.GetItemList()->GetCount(), 6u);
    EXPECT_EQ(dlg.GetItemList()->GetCurSel(), 0);
    SelectItem(dlg, 4); // " Background" of the Atom Editor
    // The position in the list is local to the group, while the colour index runs over all groups.
    // Item 4 of group 1 therefore has to map to the background entry.
    EXPECT_EQ(dlg.CurrentColourIndex(), PREFCOL_ATOM_BACKGROUND);
    EXPECT_EQ(dlg.CurrentPresentColour(), RGB(1, 2, 3));
    // Until something is picked, the new colour equals the present one.
    EXPECT_EQ(dlg.CurrentNewColour(), RGB(1, 2, 3));
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_COLOR_APPLY)), "Redraw in new colors");
}

// The grey bar: white at its left end (entry 171), black at its right end (entry 132).
TEST_F(ColourDialogs, PickingFromTheGreyBarAndGoingBackToThePresentColour) {
    CColDlgGen dlg;
    ASSERT_TRUE(dlg.Create());
    // Remembered before the first pick, to compare with after the Present button is pressed.
    const COLORREF present = dlg.CurrentPresentColour();
    ClickBar(dlg, 3, 0);
    EXPECT_EQ(dlg.CurrentNewColour(), RGB(255, 255, 255));
    // Width() - 1 is the last pixel inside the bar, because the right edge is exclusive. A bar
    // from 10 to 110 is 100 wide, and x = 99 lands on 109.
    ClickBar(dlg, 3, dlg.BarRects()[3].Width() - 1);
    EXPECT_EQ(dlg.CurrentNewColour(), RGB(0, 0, 0));
    ClickBar(dlg, 0, 1);
    EXPECT_EQ(dlg.CurrentNewColour(), CPaletteTable::Program().GetColour(0));
    // Outside the bars nothing changes.
    dlg.OnSurfaceClick(CPoint{2, 2});
    EXPECT_EQ(dlg.CurrentNewColour(), CPaletteTable::Program().GetColour(0));
    Click(dlg, IDC_COLOR_PRESENT);
    EXPECT_EQ(dlg.CurrentNewColour(), present);
    // Each item keeps its own new colour.
    ClickBar(dlg, 3, 0);
    // Item 0 has just been given white. Item 1 must still show its own preference, and returning
    // to item 0 must bring the white back.
    SelectItem(dlg, 1);
    EXPECT_EQ(dlg.CurrentNewColour(), prefs.GetPrefColor(PREFCOL_TEXT));
    SelectItem(dlg, 0);
    EXPECT_EQ(dlg.CurrentNewColour(), RGB(255, 255, 255));
}

// Runs three dialogs one after the other on the same preferences, so each starts from what the one
// before left behind: first nothing changed, then colour 0 white, then the factory set.
TEST_F(ColourDialogs, SelectColorsDefaultThenCancelChangesNothingApplyAndOkStore) {
    prefs.SetPrefColor(0, RGB(9, 9, 9));
    // Taken after colour 0 was changed, so it differs from the factory set and a Default that
    // leaked through Cancel would be noticed.
    const auto before = PrefColours();
    {
        CColDlgGen dlg;
        EXPECT_EQ(RunModal(dlg,
                           [](CDialog& d) {
                               Click(d, IDC_COLOR_DEFAULT);
                               d.EndDialog(IDCANCEL);
                           }),
                  IDCANCEL);
        EXPECT_EQ(PrefColours(), before);
    }
    {
        CColDlgGen dlg;
        EXPECT_EQ(RunModal(dlg,
                           [this](CDialog& d) {
                               ClickBar(static_cast<CColDlgBase&>(d), 3, 0);
                               Click(d, IDC_COLOR_APPLY);
                               // Checked while the dialog is still open, which shows that Apply
                               // itself writes the preference rather than the closing of the
                               // dialog.
                               EXPECT_EQ(prefs.GetPrefColor(0), RGB(255, 255, 255));
                               d.EndDialog(IDCANCEL); // Apply stays applied
                           }),
                  IDCANCEL);
        EXPECT_EQ(prefs.GetPrefColor(0), RGB(255, 255, 255));
    }
    CColDlgGen dlg;
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Click(d, IDC_COLOR_DEFAULT);
                           Click(d, IDOK);
                       }),
              IDOK);
    // OK stores the whole set and not just the selected item, so the white left in colour 0 by the
    // second dialog is replaced too.
    EXPECT_EQ(PrefColours(), FactoryProgramColours());
}

// Adds a figure with recognisable colours as the target of the dialog.
class FigureColours : public ColourDialogs {
protected:
    void SetUp() override {
        ColourDialogs::SetUp();
        // Colour i gets a red part of 10 * i, so a value tells its index: item 3 must show RGB(30,
        // 0, 0) and item 10 RGB(100, 0, 0).
        for (int i = 0; i < 11; ++i)
            figure.SetColor(i, RGB(10 * i, 0, 0));
        figure.GetData()->SetLabel(0, "Pop(1)");
    }
    // The dialogs are given its address. As a fixture member it outlives the dialogs, which are
    // locals of the test bodies.
    CFigure2D figure;
};

TEST_F(FigureColours, LoadsTheWindowsColoursAndNamesIt) {
    CColDlgFig dlg(&figure);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Figure Colors");
    ASSERT_EQ(dlg.GetItemList()->GetCount(), 11u);
    EXPECT_EQ(dlg.GetItemList()->GetLBText(10), " Cursor");
    // The name field puts a space before the label, so "Pop(1)" is expected as " Pop(1)".
    EXPECT_EQ(dlg.GetDlgItemText(IDC_COLOR_FIGURE_NAME), " Pop(1)");
    SelectItem(dlg, 3);
    EXPECT_EQ(dlg.CurrentPresentColour(), RGB(30, 0, 0));
    EXPECT_TRUE(dlg.GetDlgItem(IDC_COLOR_ALL_FIGURES)->IsShown());
    auto* all = dynamic_cast<wxCheckBox*>(dlg.GetDlgItem(IDC_COLOR_ALL_FIGURES));
    // SetValue on a wxCheckBox sends no event, so the dialog learns of the change only through the
    // event sent below.
    all->SetValue(true);
    wxCommandEvent e(wxEVT_CHECKBOX, IDC_COLOR_ALL_FIGURES);
    e.SetEventObject(all);
    all->GetEventHandler()->ProcessEvent(e);
    EXPECT_TRUE(dlg.m_bAllFigures);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_COLOR_FIGURE_NAME), " All Figures");
}

TEST_F(FigureColours, DefaultThenCancelKeepsApplyAndOkRecolour) {
    {
        CColDlgFig dlg(&figure);
        RunModal(dlg, [](CDialog& d) {
            Click(d, IDC_COLOR_DEFAULT);
            d.EndDialog(IDCANCEL);
        });
        // Still the values from SetUp, 10 * 0 and 10 * 10: Default had changed only the dialog's
        // own colours.
        EXPECT_EQ(figure.GetColor(0), RGB(0, 0, 0));
        EXPECT_EQ(figure.GetColor(10), RGB(100, 0, 0));
    }
    {
        CColDlgFig dlg(&figure);
        RunModal(dlg, [this](CDialog& d) {
            Click(d, IDC_COLOR_DEFAULT);
            Click(d, IDC_COLOR_APPLY);
            // A COLORREF is laid out as 0x00BBGGRR, so 0x0000FF is pure red and not blue.
            EXPECT_EQ(figure.GetColor(0), 0x0000FFu);
            d.EndDialog(IDCANCEL);
        });
        // Blue 128, green 128, red 0. Cancelling after Apply does not bring the old colours back.
        EXPECT_EQ(figure.GetColor(10), 0x808000u);
    }
    // Starts from the factory colours applied above. A single item is changed here, and OK has to
    // write it without Apply being pressed first.
    CColDlgFig dlg(&figure);
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           SelectItem(static_cast<CColDlgBase&>(d), 4);
                           ClickBar(static_cast<CColDlgBase&>(d), 3, 0);
                           Click(d, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(figure.GetColor(4), RGB(255, 255, 255));
    // The dialog's own table stays readable after the modal loop has ended.
    EXPECT_EQ(dlg.GetColors()[4], RGB(255, 255, 255));
}

// Adds a report document with one figure object and one text box, and a page on which a test makes
// either of them active.
class ReportColours : public ColourDialogs {
protected:
    void SetUp() override {
        ColourDialogs::SetUp();
        doc.OnNewDocument();
        auto fig = std::make_unique<CDrawFig2D>(CRect{0, 0, 3000, -2000});
        // The raw pointer is taken before the move, since the unique_ptr is empty once the
        // document has taken the object over.
        figObject = fig.get();
        // All 11 entries are alike, so the present colour is RGB(5, 5, 5) whichever item is
        // selected.
        figObject->SetColorTable(std::vector<COLORREF>(11, RGB(5, 5, 5)));
        doc.AddDrawObject(std::move(fig), true);
        auto text = std::make_unique<CDrawText>(CRect{0, -2500, 3000, -3000});
        // The y axis runs downwards into negative values: the figure ends at -2000 and the text
        // box begins at -2500, so they do not overlap.
        textObject = text.get();
        textObject->SetColors(RGB(1, 1, 1), RGB(2, 2, 2));
        doc.AddDrawObject(std::move(text), true);
    }
    CQRTDoc doc;
    // Must stay declared after doc: members are constructed in order of declaration, and the page
    // is built from the document.
    CReportPage page{doc};
    // Not owned. Both pointers refer to objects held by doc and are valid as long as it keeps
    // them.
    CDrawFig2D* figObject = nullptr;
    CDrawText* textObject = nullptr;
};

TEST_F(ReportColours, FigureColorsForTheReportColourTheActiveObject) {
    // The page has to have its active object before the dialog is run, because the colours shown
    // and changed are those of that object.
    page.SetActiveObject(figObject);
    std::vector<std::vector<COLORREF>> applied;
    CColDlgFig dlg(&page);
    // Records each table handed to the selection callback, so the number of calls can be checked
    // as well as their content. The vector is declared before the dialog and outlives it.
    dlg.SetApplyToSelection([&applied](const std::vector<COLORREF>& t) { applied.push_back(t); });
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           EXPECT_FALSE(d.GetDlgItem(IDC_COLOR_ALL_FIGURES)->IsShown());
                           EXPECT_EQ(static_cast<CColDlgBase&>(d).CurrentPresentColour(),
                                     RGB(5, 5, 5));
                           Click(d, IDC_COLOR_DEFAULT);
                           Click(d, IDC_COLOR_APPLY);
                           Click(d, IDOK);
                       }),
              IDOK);
    std::vector<COLORREF> table;
    figObject->GetColorTable(table);
    const auto factory = ReportFigureDefaultColours();
    // The factory colours are copied into a vector because the object returns its table as one.
    EXPECT_EQ(table, std::vector<COLORREF>(factory.begin(), factory.end()));
    ASSERT_EQ(applied.size(), 1u); // Apply only; OK leaves the selection to the view
    EXPECT_EQ(applied[0], table);
}

// Here OK closes without writing to the text box, unlike in the other two dialogs. A second dialog
// then shows that Apply is what writes.
TEST_F(ReportColours, TextboxColorsApplyToTheActiveTextBoxAndOkOnlyCloses) {
    page.SetActiveObject(textObject);
    CColDlgTxt dlg(&page);
    EXPECT_EQ(RunModal(dlg,
                       [this](CDialog& d) {
                           auto& c = static_cast<CColDlgBase&>(d);
                           EXPECT_EQ(d.GetTitle(), "Textbox Colors");
                           EXPECT_EQ(c.GetItemList()->GetLBText(1), "Background");
                           // Item 0 is the text colour and item 1 the background, in the order in
                           // which SetColors takes them.
                           EXPECT_EQ(c.CurrentPresentColour(), RGB(1, 1, 1));
                           Click(d, IDC_COLOR_DEFAULT);
                           EXPECT_EQ(c.CurrentNewColour(), RGB(0, 0, 0));
                           Click(d, IDC_COLOR_PRESENT); // no going back in this dialog
                           EXPECT_EQ(c.CurrentNewColour(), RGB(0, 0, 0));
                           SelectItem(c, 1);
                           ClickBar(c, 3, c.BarRects()[3].Width() - 1);
                           Click(d, IDOK);
                           COLORREF t = 0, b = 0;
                           textObject->GetColors(&t, &b);
                           EXPECT_EQ(b, RGB(2, 2, 2)); // OK does not apply
                       }),
              IDOK);
    // The colours chosen stay in the dialog after OK: black text from Default and the black picked
    // for the background. The text box itself still has its old ones.
    EXPECT_EQ(dlg.GetColors()[0], RGB(0, 0, 0));
    EXPECT_EQ(dlg.GetColors()[1], RGB(0, 0, 0));
    CColDlgTxt again(&page);
    RunModal(again, [](CDialog& d) {
        Click(d, IDC_COLOR_DEFAULT);
        Click(d, IDC_COLOR_APPLY);
        d.EndDialog(IDCANCEL);
    });
    // Seeded with a value that is expected for neither colour, so a call that filled in nothing
    // would fail the checks.
    COLORREF t = 5, b = 5;
    textObject->GetColors(&t, &b);
    EXPECT_EQ(t, RGB(0, 0, 0));
    EXPECT_EQ(b, RGB(255, 255, 255));
}

TEST_F(FigureColours, Screenshot) {
    CColDlgFig dlg(&figure);
    ASSERT_TRUE(dlg.Create());
    SelectItem(dlg, 1);
    ClickBar(dlg, 1, 60);
    dlg.Move(700, 40);
    dlg.ShowWithoutActivating();
    CColDlgGen gen;
    ASSERT_TRUE(gen.Create());
    gen.Move(700, 340);
    gen.ShowWithoutActivating();
    // Lets pending paint events run. Without this the pictures could be taken before the windows
    // have drawn themselves.
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("figure-colors-dialog.png")));
    EXPECT_TRUE(SaveWindowScreenshot(&gen, TestOutputPath("select-colors-dialog.png")));
    dlg.Hide();
    gen.Hide();
}

} // namespace

#include "ui/FigureWindowHost.h"

namespace {

// The figure window's Colors command opens Figure Colors; OK recolours the figure.
TEST_F(FigureColours, TheFigureCommandOpensTheDialog) {
    // Queued before the command is issued, because the command does not return until its modal
    // dialog is closed. The callback runs inside that dialog's event loop and finds it among the
    // top-level windows, since the test holds no pointer to it.
    wxTheApp->CallAfter([] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CColDlgFig*>(w); d && d->IsModal()) {
                Click(*d, IDC_COLOR_DEFAULT);
                Click(*d, IDOK);
            }
    });
    EXPECT_TRUE(CAppFigureWindowHost::Shared().OnFigureCommand(figure, FIGCMD_COLORS));
    // The command has returned, so OK has already been handled. Entry 0 is red and entry 6 white
    // in the factory set.
    EXPECT_EQ(figure.GetColor(0), 0x0000FFu);
    EXPECT_EQ(figure.GetColor(6), 0xFFFFFFu);
}

} // namespace
