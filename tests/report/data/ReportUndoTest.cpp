/*
 * Exercises undo in the report page, first through the record alone and then through a page
 * working on a real document. Before an edit, BeginUndo swaps the selected objects for clones in
 * the document's list; the record takes ownership of the sources and keeps plain pointers to the
 * clones. The edit then changes the clones, and SetUndoRecord hands the record to the page.
 * OnEditUndo exchanges the two sides, so one record serves undo and redo in turn. The later tests
 * cover what surrounds this: typing in a text box, objects removed by a clean-up, activation, hit
 * testing and tracker drags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/document/CalcHost.h"
#include "core/document/QRTDoc.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawPageBrk.h"
#include "report/data/DrawText.h"
#include "report/data/HeadlessTextEditor.h"
#include "report/page/ReportPage.h"
#include "report/data/ReportUndo.h"

namespace {

// An object that cannot be cloned, as when memory runs out.
class CUncloneable : public CDraw_Objct {
public:
    using CDraw_Objct::CDraw_Objct;
    // A null clone is the failure that BeginUndo has to notice and roll back from.
    std::unique_ptr<CDraw_Objct> Clone() const override { return nullptr; }
};

// The document is declared before the page because the page is built on it: members are
// constructed in this order and destroyed in reverse, so the document outlives the page.
struct UndoFixture : ::testing::Test {
    CQRTDoc doc{&CNullCalcHost::Shared()};
    CReportPage page{doc};

    // Appends at the tail, so objects added as a, b, c are listed in that order. The raw pointer
    // is taken before the move because the document owns the object afterwards; it serves the
    // tests for identity checks.
    CDraw_Objct* Add(std::unique_ptr<CDraw_Objct> o, bool selected) {
        CDraw_Objct* raw = o.get();
        o->Select(selected);
        doc.AddDrawObject(std::move(o), true);
        return raw;
    }
    // A snapshot of the list order from the head, index 0 first. It does not follow later changes,
    // so the tests call it again after an operation that replaces or reorders objects.
    std::vector<CDraw_Objct*> List() const {
        std::vector<CDraw_Objct*> v;
        for (const auto& o : doc.GetDrawObjects())
            v.push_back(o.get());
        return v;
    }
};

}  // namespace

// The wording depends on the action code and on the direction, which starts as undo and flips when
// the lists are swapped. Code 0 gives no text even with an object listed, and a code without a
// name of its own, here 99, leaves the bare verb.
TEST(ReportUndoRecord, MenuTexts) {
    struct Case {
        int action;
        bool undo;
        bool ok;
        const char* text;
    } cases[] = {
        {UNDO_NONE, true, false, ""},
        {UNDO_CUT, true, true, "Undo Cut\tCtrl+Z"},
        {UNDO_CUT, false, true, "Redo Cut\tCtrl+Z"},
        {UNDO_EDIT_2D, true, true, "Undo Edit 2D Figure\tCtrl+Z"},
        {UNDO_COLORS, false, true, "Redo Change Colors\tCtrl+Z"},
        {UNDO_REPORT, true, true, "Undo Report\tCtrl+Z"},
        {99, false, true, "Redo\tCtrl+Z"},
    };
    for (const auto& c : cases) {
        CReportUndo r(c.action);
        std::string text = "unchanged";
        EXPECT_FALSE(r.GetMenuText(text));  // both lists empty
        EXPECT_EQ(text, "unchanged");
        // Lives on the stack and is listed as a new object, which works because the record only
        // points to its new objects and does not delete them.
        CDrawPageBrk b;
        r.AddNewObject(&b);
        if (!c.undo) {
            std::vector<std::unique_ptr<CDraw_Objct>> o;
            std::vector<CDraw_Objct*> n;
            // Swapping turns the record from undo to redo. The lists handed in are empty, so the
            // break is listed again below; otherwise the text would be refused as for an empty
            // record.
            r.SwapLists(o, n);
            r.AddNewObject(&b);
        }
        EXPECT_EQ(r.GetMenuText(text), c.ok) << c.action;
        if (c.ok) {
            EXPECT_EQ(text, c.text);
        }
    }
}

// The record owns its old objects and deletes them with itself.
TEST(ReportUndoRecord, OwnsTheOldObjects) {
    auto r = std::make_unique<CReportUndo>(UNDO_DELETE);
    auto o = std::make_unique<CDrawText>(CRect{0, 0, 10, -10});
    r->AddOldObject(std::move(o));
    EXPECT_EQ(r->GetOldObjects().size(), 1u);
    r.reset();  // no leak under the sanitizers
}

TEST_F(UndoFixture, BeginUndoClonesTheSelectedObjectsInPlace) {
    CDraw_Objct* a = Add(std::make_unique<CDrawText>(CRect{0, -100, 500, -400}), false);
    CDraw_Objct* b = Add(std::make_unique<CDrawFig2D>(CRect{0, -500, 3000, -2500}), true);
    CDraw_Objct* c = Add(std::make_unique<CDrawText>(CRect{0, -3000, 500, -3400}), true);
    dynamic_cast<CDrawText*>(c)->Show(true);
    // Passed by address, since BeginUndo must redirect the caller's active object from the source,
    // which leaves the document, to its clone.
    CDraw_Objct* active = c;
    auto record = page.BeginUndo(UNDO_SHIFT, &active);
    ASSERT_NE(record, nullptr);
    const auto list = List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], a);
    EXPECT_NE(list[1], b);
    EXPECT_NE(list[2], c);
    EXPECT_EQ(active, list[2]);
    EXPECT_EQ(record->GetOldObjects().size(), 2u);
    EXPECT_EQ(record->GetOldObjects()[1].get(), c);
    EXPECT_FALSE(dynamic_cast<CDrawText*>(c)->GetEditor()->IsVisible());  // the source is hidden
    // The new objects are the very clones in the document, in list order, so moving them through
    // the record moves what the page shows.
    EXPECT_EQ(record->GetNewObjects(), (std::vector<CDraw_Objct*>{list[1], list[2]}));

    // The clones are moved; undo brings the sources back, unselected, at the head in the
    // order of the old list (the last one topmost).
    for (CDraw_Objct* o : record->GetNewObjects())
        o->MoveBy(CSize{0, -1000});
    // The record moves into the page here, so the loop over its new objects has to come first.
    page.SetUndoRecord(std::move(record));
    page.OnEditUndo();
    const auto undone = List();
    EXPECT_EQ(undone, (std::vector<CDraw_Objct*>{c, b, a}));
    EXPECT_FALSE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(c->m_rect, (CRect{0, -3000, 500, -3400}));
    EXPECT_TRUE(dynamic_cast<CDrawText*>(c)->GetEditor()->IsVisible());
    std::string text;
    EXPECT_TRUE(page.GetUndoText(text));
    EXPECT_EQ(text, "Redo Shift\tCtrl+Z");

    // Undo again: the moved clones are back.
    page.OnEditUndo();
    const auto redone = List();
    ASSERT_EQ(redone.size(), 3u);
    // The shifted places, not the original ones: the tops at -3000 and -500 were moved by -1000 to
    // -4000 and -1500. The clones went into the record on undo and return from it now, again with
    // the last one topmost.
    EXPECT_EQ(redone[0]->m_rect, (CRect{0, -4000, 500, -4400}));
    EXPECT_EQ(redone[1]->m_rect, (CRect{0, -1500, 3000, -3500}));
    EXPECT_EQ(redone[2], a);
    EXPECT_TRUE(page.GetUndoText(text));
    EXPECT_EQ(text, "Undo Shift\tCtrl+Z");
}

TEST_F(UndoFixture, CloneFailurePutsBackWhatWasReplaced) {
    // The object that can be cloned comes first, so it has already been replaced when the second
    // one fails. That makes the roll-back necessary.
    CDraw_Objct* a = Add(std::make_unique<CDrawText>(CRect{0, -100, 500, -400}), true);
    CDraw_Objct* b = Add(std::make_unique<CUncloneable>(CRect{0, -500, 500, -900}), true);
    CDraw_Objct* active = a;
    EXPECT_EQ(page.BeginUndo(UNDO_SHIFT, &active), nullptr);
    const auto list = List();
    // Two objects, both of them the sources, means that no clone stays behind. Their order is left
    // open.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(std::find(list.begin(), list.end(), a), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), b), list.end());
}

TEST_F(UndoFixture, NoRecordGreysTheItem) {
    std::string text;
    EXPECT_FALSE(page.GetUndoText(text));
    // The page supplies a default text even when it returns false, whereas the record's own
    // GetMenuText leaves the string untouched.
    EXPECT_EQ(text, "Undo\tCtrl+Z");
    page.OnEditUndo();  // nothing happens
    // An edit with nothing selected makes an empty record: still greyed.
    CDraw_Objct* active = nullptr;
    page.SetUndoRecord(page.BeginUndo(UNDO_EDIT_2D, &active));
    EXPECT_FALSE(page.GetUndoText(text));
    // A copy replaces the record by one with code 0: greyed even with objects listed.
    auto copy = std::make_unique<CReportUndo>(UNDO_NONE);
    copy->AddOldObject(std::make_unique<CDrawPageBrk>());
    page.SetUndoRecord(std::move(copy));
    EXPECT_FALSE(page.GetUndoText(text));
}

TEST_F(UndoFixture, TypingInTheActiveTextBoxIsUndoneFirst) {
    CDraw_Objct* box = Add(std::make_unique<CDrawText>(CRect{0, -100, 900, -500}), true);
    auto* text = dynamic_cast<CDrawText*>(box);
    // No object is active yet, so there is nothing for BeginUndo to redirect; the clone is made
    // active by hand below.
    CDraw_Objct* active = nullptr;
    auto record = page.BeginUndo(UNDO_SHIFT, &active);
    page.SetUndoRecord(std::move(record));
    CDrawText* clone = dynamic_cast<CDrawText*>(List()[0]);
    ASSERT_NE(clone, text);
    page.SetActiveObject(clone);
    auto* editor = dynamic_cast<CHeadlessTextEditor*>(clone->GetEditor());
    ASSERT_NE(editor, nullptr);
    // Typing goes into the editor's own undo state. While the active text box has something to
    // undo there, both the menu text and the undo command turn to it before the page's Shift
    // record.
    editor->ReplaceSel("typed");
    std::string menu;
    EXPECT_TRUE(page.GetUndoText(menu));
    EXPECT_EQ(menu, "Undo Edit Textbox\tCtrl+Z");
    page.OnEditUndo();
    EXPECT_EQ(clone->GetText(), "");
    EXPECT_EQ(List()[0], clone);  // the record was not applied
}

TEST_F(UndoFixture, AnObjectDeletedElsewhereLeavesTheRecord) {
    // A generated empty text box listed as new is dropped by the clean-up: the record no
    // longer lists it, and undoing skips nothing it should not touch.
    auto record = std::make_unique<CReportUndo>(UNDO_REPORT);
    CDraw_Objct* empty = Add(std::make_unique<CDrawText>(CRect{0, -100, 900, -500}), true);
    CDraw_Objct* full = Add(std::make_unique<CDrawText>(CRect{0, -600, 900, -900}), true);
    dynamic_cast<CDrawText*>(full)->SetText("kept");
    record->AddNewObject(empty);
    record->AddNewObject(full);
    page.SetUndoRecord(std::move(record));
    // The clean-up destroys the empty box while the record still points to it. Had the pointer
    // stayed listed, the next undo would work on a deleted object.
    page.DropEmptyTextBoxes();
    EXPECT_FALSE(page.GetUndoRecord()->ListsNew(empty));
    EXPECT_EQ(List(), (std::vector<CDraw_Objct*>{full}));
    page.OnEditUndo();
    // The record has one new object and no old ones, so undo takes the box out of the document and
    // the record keeps it; the second undo puts the same object back.
    EXPECT_TRUE(List().empty());
    page.OnEditUndo();
    EXPECT_EQ(List(), (std::vector<CDraw_Objct*>{full}));
}

TEST_F(UndoFixture, ANewDocumentDropsTheRecord) {
    page.SetUndoRecord(std::make_unique<CReportUndo>(UNDO_CUT));
    Add(std::make_unique<CDrawText>(CRect{0, -100, 900, -500}), true);
    page.SetActiveObject(List()[0]);
    page.OnAllObjectsDeleted();
    EXPECT_EQ(page.GetUndoRecord(), nullptr);
    EXPECT_EQ(page.GetActiveObject(), nullptr);
}

TEST_F(UndoFixture, ActivationMovesToTheHeadAndSelects) {
    CDraw_Objct* a = Add(std::make_unique<CDrawText>(CRect{0, -100, 900, -500}), false);
    CDraw_Objct* b = Add(std::make_unique<CDrawText>(CRect{0, -600, 900, -900}), false);
    // Activation alone does both: b was added last and unselected, and ends up first and selected.
    page.SetActiveObject(b);
    EXPECT_EQ(List(), (std::vector<CDraw_Objct*>{b, a}));
    EXPECT_TRUE(b->IsSelected());
    // A click with shift adds to the selection; without, it selects only the hit object.
    EXPECT_EQ(page.SelectAt(true, CPoint{450, -300}, 20), HIT_INSIDE);
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
    EXPECT_EQ(page.GetActiveObject(), a);
    EXPECT_EQ(page.SelectAt(false, CPoint{450, -700}, 20), HIT_INSIDE);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(page.GetActiveObject(), b);
    // A handle of the active object: the bottom-right corner.
    int hit = 0;
    // The point lies 5 units outside the corner at (900, -900), within the tolerance of 20, so it
    // hits the handle although it misses the rectangle.
    EXPECT_EQ(page.HitTestObject(CPoint{905, -905}, 20, &hit), b);
    EXPECT_EQ(hit, 2);
    EXPECT_EQ(page.SelectAt(false, CPoint{5000, -5000}, 20), HIT_NOTHING);
    EXPECT_EQ(page.GetActiveObject(), nullptr);
    EXPECT_FALSE(page.HasSelection());
}

// Tracker drags of the active object.
TEST_F(UndoFixture, DragsMoveOrResizeWithOneRecord) {
    // A drag counts once it exceeds 50 units on either axis. It is refused as a whole if one
    // selected object would leave the page: -150 puts the second object's left edge at 100 - 150 =
    // -50, and +150 puts the active one's top at -100 + 150 = 50.
    struct Case {
        CSize d;
        bool kept;
    } cases[] = {
        {{50, -50}, false},  // within 50 units each way: ignored
        {{51, 0}, true},
        {{0, -51}, true},
        {{-150, 0}, false},  // the second object would leave the page at the left
        {{0, 150}, false},   // the active one would go above the top
    };
    for (const auto& c : cases) {
        doc.DeleteAllDrawObjects();
        // Clears the active object and the record, so that a record kept by an earlier case cannot
        // answer the menu check of this one.
        page.OnAllObjectsDeleted();
        CDraw_Objct* a = Add(std::make_unique<CDrawText>(CRect{500, -100, 1500, -600}), true);
        CDraw_Objct* b = Add(std::make_unique<CDrawFig2D>(CRect{100, -1000, 3100, -3000}), true);
        page.SetActiveObject(a);
        // All four edges shift by the same amount, so the size stays and the drag is a pure move;
        // the other selected object has to follow by the same offset.
        const CRect r{500 + c.d.cx, -100 + c.d.cy, 1500 + c.d.cx, -600 + c.d.cy};
        EXPECT_EQ(page.TrackChange(r, HIT_INSIDE), c.kept) << c.d.cx << " " << c.d.cy;
        std::vector<CRect> rects;
        for (CDraw_Objct* o : List())
            rects.push_back(o->m_rect);
        // Activation and cloning change the list order, so the rectangles are compared from the
        // top of the page down. Both objects move alike, which keeps the active one first.
        std::sort(rects.begin(), rects.end(), [](const CRect& x, const CRect& y) { return x.top > y.top; });
        if (c.kept) {
            EXPECT_EQ(rects[0], r);
            EXPECT_EQ(rects[1], (CRect{100 + c.d.cx, -1000 + c.d.cy, 3100 + c.d.cx, -3000 + c.d.cy}));
            std::string text;
            EXPECT_TRUE(page.GetUndoText(text));
            EXPECT_EQ(text, "Undo Shift\tCtrl+Z");
            page.OnEditUndo();  // both sources come back
            EXPECT_EQ(List().size(), 2u);
            EXPECT_NE(std::find(List().begin(), List().end(), a), List().end());
            EXPECT_NE(std::find(List().begin(), List().end(), b), List().end());
        } else {
            EXPECT_EQ(rects[0], (CRect{500, -100, 1500, -600}));
            EXPECT_EQ(rects[1], (CRect{100, -1000, 3100, -3000}));
            std::string text;
            EXPECT_FALSE(page.GetUndoText(text));  // no record was kept
        }
    }
}

TEST_F(UndoFixture, ResizeTakesTheNewRectangle) {
    CDraw_Objct* f = Add(std::make_unique<CDrawFig2D>(CRect{100, -1000, 3100, -3000}), true);
    page.SetActiveObject(f);
    // With a handle number instead of HIT_INSIDE the rectangle is taken as given, here growing
    // from 3000 by 2000 to 3900 by 2500, and the record is named Reshape.
    EXPECT_TRUE(page.TrackChange(CRect{100, -1000, 4000, -3500}, 2));
    ASSERT_EQ(List().size(), 1u);
    EXPECT_NE(List()[0], f);  // the recorded clone
    EXPECT_EQ(List()[0]->m_rect, (CRect{100, -1000, 4000, -3500}));
    // The active object must follow to the clone, because the source now belongs to the record.
    EXPECT_EQ(page.GetActiveObject(), List()[0]);
    std::string text;
    EXPECT_TRUE(page.GetUndoText(text));
    EXPECT_EQ(text, "Undo Reshape\tCtrl+Z");
    page.OnEditUndo();
    EXPECT_EQ(List(), (std::vector<CDraw_Objct*>{f}));
    // Only the clone was resized, so the source returns with its old rectangle and nothing has to
    // be computed back.
    EXPECT_EQ(f->m_rect, (CRect{100, -1000, 3100, -3000}));
}
