// The report's editing commands on the page model: the object clipboard, page breaks, shifts,
// borders, sketch mode and the colour and font rules of the selected objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/CalcHost.h"
#include "core/document/QRTDoc.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawFig3D.h"
#include "report/data/DrawPageBrk.h"
#include "report/data/DrawText.h"
#include "report/page/ReportPage.h"

namespace {

// Records the repaints the page asks for.
class CRecordingHost : public CReportPageHost {
public:
    // Only stores the request and draws nothing, so a test can check which repaints the page asked
    // for and in which order.
    void Invalidate(int hint, const CDraw_Objct* obj) override { calls.push_back({hint, obj}); }
    struct Call {
        int hint;
        const CDraw_Objct* obj;
    };
    // Oldest request first. The object pointers are borrowed and may outlive their objects, so the
    // tests read only the hints.
    std::vector<Call> calls;
};

// The page is built from the document and the host, so it is declared after both: members are
// constructed from top to bottom and destroyed in reverse.
struct EditingFixture : ::testing::Test {
    CQRTDoc doc{&CNullCalcHost::Shared()};
    CRecordingHost host;
    CReportPage page{doc, &host};

    void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }

    // Hands the object to the document, which owns it from then on, and returns a plain pointer
    // that is valid only until the object is deleted. The pointer is taken before the move empties
    // the unique_ptr, and the selection is set directly on the object, without going through the
    // page.
    template <class T>
    T* Add(std::unique_ptr<T> o, bool selected = false) {
        T* raw = o.get();
        o->Select(selected);
        doc.AddDrawObject(std::move(o), true);
        return raw;
    }
    CDraw_Objct* Box(CRect r, bool selected = false) {
        return Add(std::make_unique<CDraw_Objct>(r), selected);
    }
    int Count() const { return static_cast<int>(doc.GetDrawObjects().size()); }
};

}  // namespace

TEST_F(EditingFixture, CopyMakesUndoUnavailableAndPasteLandsAtTheInsertionPoint) {
    Box({300, -200, 1300, -700}, true);
    Box({500, -900, 800, -1000}, true);
    Box({2000, -2000, 2100, -2100}, false);
    // Something undoable first: a cut of nothing still makes a record of its own kind.
    CDraw_Objct* active = nullptr;
    // Without this record the check after the copy would prove nothing, because undo would have
    // been unavailable anyway.
    page.SetUndoRecord(page.BeginUndo(UNDO_SHIFT, &active));
    std::string text;
    ASSERT_TRUE(page.GetUndoText(text));

    page.OnEditCopy();
    EXPECT_FALSE(page.GetUndoText(text));
    ASSERT_EQ(page.GetClipboard().size(), 2u);
    EXPECT_TRUE(page.CanPaste());

    // Twice at the same insertion point: both copies at the same place, the union's top-left
    // corner (300, -200) on the point.
    page.m_ptInsert = CPoint{1000, -3000};
    // Both pastes use one insertion point, which the test does not move in between; the equal
    // rectangles below show that pasting does not step it on either.
    page.OnEditPaste();
    page.OnEditPaste();
    ASSERT_EQ(Count(), 7);
    const auto& list = doc.GetDrawObjects();
    // Pasted objects stand at the front of the list, the second of each pair before the first. The
    // shift is (1000 - 300, -3000 + 200) = (700, -2800), which takes the second box from (500,
    // -900) to (1200, -3700).
    auto it = list.begin();
    std::vector<CRect> pasted;
    for (int i = 0; i < 4; ++i, ++it)
        pasted.push_back((*it)->m_rect);
    EXPECT_EQ(pasted[0], pasted[2]);
    EXPECT_EQ(pasted[1], pasted[3]);
    EXPECT_EQ(pasted[1], (CRect{1000, -3000, 2000, -3500}));
    EXPECT_EQ(pasted[0], (CRect{1200, -3700, 1500, -3800}));
    EXPECT_TRUE(list.front()->IsSelected());  // copies of selected objects arrive selected
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(page.GetUndoText(text));
    EXPECT_EQ(text, "Undo Paste\tCtrl+Z");
    // Only the latest paste is taken back: 7 - 2 = 5 objects.
    page.OnEditUndo();
    EXPECT_EQ(Count(), 5);
}

TEST_F(EditingFixture, PasteOutsideTheReportStartsAtItsCorner) {
    Box({300, -200, 1300, -700}, true);
    page.OnEditCopy();
    // Ten units below the lower end of the report, so the point cannot be used as it is.
    page.m_ptInsert = CPoint{500, -(doc.GetReportHeight() + 10)};
    // Drops the requests made so far, so that calls[0] and calls[1] belong to the paste.
    host.calls.clear();
    page.OnEditPaste();
    EXPECT_EQ(page.m_ptInsert, (CPoint{100, -100}));
    EXPECT_EQ(doc.GetDrawObjects().front()->m_rect, (CRect{100, -100, 1100, -600}));
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].hint, REPORT_HINT_MARKER);
    EXPECT_EQ(host.calls[1].hint, REPORT_HINT_MARKER);
}

TEST_F(EditingFixture, CutAndDeleteTakeTheSelectionIntoTheRecord) {
    CDraw_Objct* a = Box({0, 0, 100, -100}, true);
    Box({0, -200, 100, -300}, false);
    page.SetActiveObject(a);
    page.OnEditCut();
    EXPECT_EQ(Count(), 1);
    // The active object has left the document, so the page must not go on pointing to it.
    EXPECT_EQ(page.GetActiveObject(), nullptr);
    EXPECT_EQ(page.GetClipboard().size(), 1u);
    std::string text;
    ASSERT_TRUE(page.GetUndoText(text));
    EXPECT_EQ(text, "Undo Cut\tCtrl+Z");
    page.OnEditUndo();
    EXPECT_EQ(Count(), 2);

    page.SelectAllObjects(true);
    page.OnEditClear();
    EXPECT_EQ(Count(), 0);
    ASSERT_TRUE(page.GetUndoText(text));
    EXPECT_EQ(text, "Undo Delete\tCtrl+Z");
}

// The box is both active and selected, so the first delete could take either the text or the box;
// the text range has to win. After the second delete the pointer is no longer used, only the
// count.
TEST_F(EditingFixture, DeleteInATextBoxDeletesItsSelectedTextFirst) {
    auto* box = Add(std::make_unique<CDrawText>(CRect{100, -100, 3000, -1000}), true);
    box->SetText("Hello world");
    page.SetActiveObject(box);
    box->GetEditor()->SetSel(0, 5);
    EXPECT_TRUE(page.CanDelete());
    page.OnEditClear();
    EXPECT_EQ(box->GetText(), " world");
    EXPECT_EQ(Count(), 1);
    // No text selected: the selected objects go, the box itself with them.
    page.OnEditClear();
    EXPECT_EQ(Count(), 0);
}

// The line lies 10 units below the upper object, so that object is wholly above it and only the
// lower one moves. In the first case the gap runs from -200 to -1000, and the top goes to -500
// instead of -200. The height of 400 stays.
TEST_F(EditingFixture, ShiftUpClosesTheGapAtMost500) {
    struct Case {
        int aboveBottom;  // lower edge of the object above the line
        int expectedTop;  // top of the object below afterwards
    } cases[] = {
        {-1000 + 800, -1000 + 500},  // 800 free: moved by 500
        {-1000 + 120, -1000 + 120},  // 120 free: moved by 120, they touch
    };
    for (const auto& c : cases) {
        doc.DeleteAllDrawObjects();
        // The document was emptied directly, so the page has to be told before it is used again.
        page.OnAllObjectsDeleted();
        Box({100, c.aboveBottom + 300, 500, c.aboveBottom});
        CDraw_Objct* below = Box({100, -1000, 500, -1400});
        page.m_ptInsert = CPoint{0, c.aboveBottom - 10};
        ASSERT_TRUE(page.CanShiftUp());
        page.ShiftObjects(CReportPage::SHIFT_UP);
        EXPECT_EQ(below->m_rect.top, c.expectedTop);
        EXPECT_EQ(below->m_rect.bottom, c.expectedTop - 400);
    }
}

TEST_F(EditingFixture, ShiftUpIsUnavailableAcrossTheLineOrWithNothingBelow) {
    CDraw_Objct* tall = Box({100, -100, 500, -2000});
    page.m_ptInsert = CPoint{0, -1000};  // the object straddles the line
    EXPECT_FALSE(page.CanShiftUp());
    tall->m_rect = CRect{100, -100, 500, -1000};  // touches it
    EXPECT_FALSE(page.CanShiftUp());
    tall->m_rect = CRect{100, -100, 500, -900};  // wholly above, nothing below
    EXPECT_FALSE(page.CanShiftUp());
    EXPECT_FALSE(page.CanShiftDown());
    Box({100, -1500, 500, -1600});
    EXPECT_TRUE(page.CanShiftUp());
    EXPECT_TRUE(page.CanShiftDown());
    // The lower box moves down by 500, from -1500 to -2000, while the one above the line stays.
    page.ShiftObjects(CReportPage::SHIFT_DOWN);
    EXPECT_EQ(doc.GetDrawObjects().back()->m_rect.top, -2000);
    EXPECT_EQ(tall->m_rect.top, -100);
}

TEST_F(EditingFixture, PageBreakCommandsWorkWithin400UnitsOfTheLine) {
    page.m_ptInsert = CPoint{0, -4000};
    EXPECT_TRUE(page.CanInsertPageBreak());
    page.InsertPageBreak();
    page.InsertPageBreak();  // two at the same height
    EXPECT_FALSE(page.CanInsertPageBreak());
    // 300 units from the breaks, still too near for another; at -4500 the distance is 500 and
    // inserting is allowed again.
    page.m_ptInsert = CPoint{0, -4300};
    EXPECT_FALSE(page.CanInsertPageBreak());
    page.m_ptInsert = CPoint{0, -4500};
    EXPECT_TRUE(page.CanInsertPageBreak());
    page.DeletePageBreak();  // too far: nothing
    EXPECT_EQ(Count(), 2);
    // Now 300 units above the breaks: the reach counts in both directions.
    page.m_ptInsert = CPoint{0, -3700};
    page.DeletePageBreak();  // one per command
    EXPECT_EQ(Count(), 1);
    page.DeletePageBreak();
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(page.CanInsertPageBreak());
}

TEST_F(EditingFixture, SketchModeTogglesAll3DFiguresTogether) {
    // Starts as true so that the check below shows the call really clears it.
    bool checked = true;
    Box({0, 0, 100, -100});
    EXPECT_FALSE(page.GetSketchModeState(checked));  // no 3D figure: greyed
    EXPECT_FALSE(checked);
    auto* a = Add(std::make_unique<CDrawFig3D>(CRect{0, -200, 1000, -1200}));
    auto* b = Add(std::make_unique<CDrawFig3D>(CRect{0, -1300, 1000, -2300}));
    EXPECT_TRUE(page.GetSketchModeState(checked));
    a->SetSketchMode(true);
    // The figures differ here, so flipping each one separately would put b into sketch mode.
    page.OnSketchMode();  // one in sketch mode: all leave it
    EXPECT_FALSE(a->GetSketchMode());
    EXPECT_FALSE(b->GetSketchMode());
    page.OnSketchMode();
    EXPECT_TRUE(a->GetSketchMode());
    EXPECT_TRUE(b->GetSketchMode());
    EXPECT_TRUE(page.GetSketchModeState(checked));
    EXPECT_TRUE(checked);
}

TEST_F(EditingFixture, BordersGoToTheSelectedObjectsOnly) {
    CDraw_Objct* a = Box({0, 0, 100, -100}, true);
    CDraw_Objct* b = Box({0, -200, 100, -300}, false);
    // The border style is the command number minus 32978, here 5.
    page.SetSelectionBorder(32978 + 5);
    EXPECT_EQ(a->GetBorderStyle(), 5);
    EXPECT_EQ(b->GetBorderStyle(), 0);
    page.SetSelectionBorder(32978 + 8);  // not a border command
    EXPECT_EQ(a->GetBorderStyle(), 5);
}

TEST_F(EditingFixture, ColourTableNeedsAnActiveFigure) {
    auto* f = Add(std::make_unique<CDrawFig2D>(CRect{0, 0, 1000, -1000}), true);
    auto* g = Add(std::make_unique<CDrawFig2D>(CRect{0, -1100, 1000, -2000}), true);
    const std::vector<COLORREF> colours(11, RGB(1, 2, 3));
    // Both figures are selected, yet this is not enough without an active one.
    page.ApplyColorTable(true, colours);  // no active object: nothing
    std::vector<COLORREF> got;
    g->GetColorTable(got);
    EXPECT_NE(got, colours);
    page.SetActiveObject(f);
    page.ApplyColorTable(true, colours);
    // g is selected but not active, so the colours reach the rest of the selection too.
    g->GetColorTable(got);
    EXPECT_EQ(got, colours);
}

TEST_F(EditingFixture, PageCountOfAnEmptyReportIsOne) {
    EXPECT_EQ(page.GetPageCount(9000), 1);
    Box({0, -19000, 100, -20000});
    // The report reaches down to 20000 and pages of 9000 end at 9000, 18000 and 27000, so the
    // third page is needed.
    EXPECT_EQ(page.GetPageCount(9000), 3);
}
