#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "report/data/DrawText.h"
#include "report/data/HeadlessTextEditor.h"
#include "report/data/ReportViewLink.h"

namespace {

// A report view of 10 report units per pixel, scrolled down by 50 pixels, whose editors are
// in-memory ones that it keeps count of.
class CFakeView : public IReportViewLink {
public:
    CFakeView() { m_previous = SetReportViewLink(this); }
    ~CFakeView() override { SetReportViewLink(m_previous); }

    std::unique_ptr<ITextBoxEditor> CreateTextBoxEditor(CDrawText* owner) override {
        owners.push_back(owner);
        return std::make_unique<CHeadlessTextEditor>();
    }
    CRect ReportToClient(const CRect& r, bool scrolled) const override {
        const int s = scrolled ? m_scroll : 0;
        return CRect{r.left / 10, -r.top / 10 - s, r.right / 10, -r.bottom / 10 - s};
    }
    CRect ClientToReport(const CRect& r, bool scrolled) const override {
        const int s = scrolled ? m_scroll : 0;
        return CRect{r.left * 10, -(r.top + s) * 10, r.right * 10, -(r.bottom + s) * 10};
    }

    std::vector<CDrawText*> owners;

private:
    IReportViewLink* m_previous = nullptr;
    int m_scroll = 50;
};

}  // namespace

TEST(TextBoxInAView, EditorsAreTheViewsChildrenAndFollowTheBox) {
    CFakeView view;
    // Default construction: the client rectangle (10, 10)-(310, 110) in report units with the
    // scroll position, the editor over that window rectangle.
    CDrawText def;
    EXPECT_EQ(def.m_rect, (CRect{100, -600, 3100, -1600}));
    EXPECT_EQ(def.GetEditor()->GetWindowRect(), (CRect{10, 10, 310, 110}));
    // From a rectangle: the editor over it, no inset.
    CDrawText box(CRect{1000, -1000, 4000, -2000});
    EXPECT_EQ(box.GetEditor()->GetWindowRect(), (CRect{100, 50, 400, 150}));
    ASSERT_EQ(view.owners.size(), 2u);
    EXPECT_EQ(view.owners[1], &box);

    struct Case {
        CRect r;
        bool moveEditor, scrolled;
        CRect window;
    } cases[] = {
        {{1000, -1000, 4000, -2000}, true, true, {106, 56, 394, 144}},    // 6 pixels inside
        {{1000, -1000, 4000, -2000}, true, false, {106, 106, 394, 194}},  // as if unscrolled
        {{0, 0, 500, -500}, false, true, {106, 106, 394, 194}},           // the editor stays
    };
    for (const auto& c : cases) {
        box.SetPosition(c.r, true, c.moveEditor, c.scrolled);
        EXPECT_EQ(box.m_rect, c.r);
        EXPECT_EQ(box.GetEditor()->GetWindowRect(), c.window) << c.moveEditor << c.scrolled;
    }
    // A clone gets an editor of its own from the view.
    auto clone = box.Clone();
    EXPECT_EQ(view.owners.size(), 3u);
}
