#include "platform/services/DrawingKeyPoll.h"

#include "figures/data/FigureData3D.h"
#include "platform/drawing/Screenshot.h"
#include "platform/drawing/WxDC.h"
#include "tests/platform/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <wx/frame.h>
#include <wx/utils.h>

#include <cmath>
#include <vector>

namespace {

class DrawingKeyPoll : public testing::Test {
protected:
    void SetUp() override {
        // Realised but never shown: the events need a window, and a shown one would take the
        // keyboard focus from tests that send real keys meanwhile.
        frame = new wxFrame(nullptr, wxID_ANY, "keys", wxPoint(1420, 700), wxSize(200, 120));
        GtkWidget* widget = static_cast<GtkWidget*>(frame->GetHandle());
        gtk_widget_realize(widget);
        window = gtk_widget_get_window(widget);
        ASSERT_NE(window, nullptr);
        // Nothing of the window's own start-up may remain in the queue.
        while (GdkEvent* e = gdk_event_get())
            gdk_event_free(e);
    }
    void TearDown() override {
        while (GdkEvent* e = gdk_event_get())
            gdk_event_free(e);
        frame->Destroy();
        PumpEvents(20);
    }
    void Put(GdkEventType type, guint keyval = 0) {
        GdkEvent* e = gdk_event_new(type);
        if (type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE) {
            e->key.window = GDK_WINDOW(g_object_ref(window));
            e->key.keyval = keyval;
        } else {
            e->any.window = GDK_WINDOW(g_object_ref(window));
        }
        gdk_event_put(e);
        gdk_event_free(e);
    }
    // The keys and crossing events left in the queue (taken out); other windows of tests
    // running at the same time may add events of their own kinds meanwhile.
    std::vector<std::pair<GdkEventType, guint>> Drain() {
        std::vector<std::pair<GdkEventType, guint>> out;
        while (GdkEvent* e = gdk_event_get()) {
            const bool key = e->type == GDK_KEY_PRESS || e->type == GDK_KEY_RELEASE;
            if (key || e->type == GDK_ENTER_NOTIFY || e->type == GDK_LEAVE_NOTIFY)
                out.emplace_back(e->type, key ? e->key.keyval : 0u);
            gdk_event_free(e);
        }
        return out;
    }

    wxFrame* frame = nullptr;
    GdkWindow* window = nullptr;
    CDrawingKeyPoll poll;
};

TEST_F(DrawingKeyPoll, KeysUpToEscapeAreThrownAwayOtherEventsStay) {
    Put(GDK_KEY_PRESS, GDK_KEY_a);
    Put(GDK_ENTER_NOTIFY);
    Put(GDK_KEY_RELEASE, GDK_KEY_a);
    Put(GDK_KEY_PRESS, GDK_KEY_Escape);
    Put(GDK_KEY_PRESS, GDK_KEY_b);
    Put(GDK_LEAVE_NOTIFY);
    EXPECT_TRUE(poll.DiscardKeysUntilEscape());
    // What followed the Escape key stays, in order, with the events before it that were not
    // keys.
    const auto left = Drain();
    const std::vector<std::pair<GdkEventType, guint>> expected = {
        {GDK_ENTER_NOTIFY, 0u}, {GDK_KEY_PRESS, GDK_KEY_b}, {GDK_LEAVE_NOTIFY, 0u}};
    EXPECT_EQ(left, expected);
}

TEST_F(DrawingKeyPoll, OtherKeysAreLostAndReportNothing) {
    Put(GDK_KEY_PRESS, GDK_KEY_x);
    Put(GDK_KEY_RELEASE, GDK_KEY_x);
    Put(GDK_KEY_RELEASE, GDK_KEY_Escape); // a release is not a press
    EXPECT_FALSE(poll.DiscardKeysUntilEscape());
    EXPECT_TRUE(Drain().empty());
    // An empty queue.
    EXPECT_FALSE(poll.DiscardKeysUntilEscape());
}

// Escape waiting when a full drawing of a surface starts: the first cell's poll finds it, the
// figure switches to sketch mode and is drawn again on the coarse grid.
TEST_F(DrawingKeyPoll, EscapeSwitchesASurfaceDrawingToSketchMode) {
    CFigureData3D d;
    d.LoadDefaultStyle();
    constexpr int n = 41;
    d.SetPointCount(n * n, true);
    d.SetParam(AXP_COUNT | AXP_ARG1, n);
    d.SetParam(AXP_START | AXP_ARG1, -2.0);
    d.SetParam(AXP_STEP | AXP_ARG1, 0.1);
    d.SetParam(AXP_START | AXP_ARG2, -2.0);
    d.SetParam(AXP_STEP | AXP_ARG2, 0.1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double x = -2.0 + 0.1 * i, y = -2.0 + 0.1 * j;
            d.m_Re[static_cast<size_t>(i + n * j)] = std::exp(-(x * x + y * y));
        }
    const std::vector<COLORREF> colours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00,
                                           0x404040, 0x000000, 0xFFFFFF, 0xC0C0C0,
                                           0xFFFFFF, 0x00FFFF, 0x808000};
    const CRect rect{0, 0, 400 * 1000 / 96, -(350 * 1000 / 96)};
    Put(GDK_KEY_PRESS, GDK_KEY_Escape);
    IDrawingPoll* old = SetDrawingPoll(&poll);
    CWxMemoryDC dc(400, 350);
    dc.SetMapMode(MM_HIENGLISH);
    EXPECT_EQ(d.Draw(&dc, &rect, &colours, 0, false), 1);
    SetDrawingPoll(old);
    EXPECT_TRUE(d.IsSketchMode());
    EXPECT_TRUE(d.IsScreenCacheValid());
    EXPECT_TRUE(dc.SaveToPng(TestOutputPath("figure3d-bump-after-escape.png")));
}

TEST_F(DrawingKeyPoll, WaitCursorPairs) {
    const bool before = wxIsBusy();
    poll.ShowWaitCursor(true);
    EXPECT_TRUE(wxIsBusy());
    poll.ShowWaitCursor(false);
    EXPECT_EQ(wxIsBusy(), before);
}

} // namespace
