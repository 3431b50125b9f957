#include "platform/services/EventPump.h"
#include "platform/drawing/Screenshot.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

namespace {

using Result = ICalcHost::PumpResult;

class EventPump : public testing::Test {
protected:
    void SetUp() override {
        // In a corner of the screen, away from the centred windows of tests running meanwhile.
        frame = new wxFrame(nullptr, wxID_ANY, "pump", wxPoint(1420, 920), wxSize(260, 160));
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        PumpEvents(100);
        CEventPump::TakeQuit();
    }
    void TearDown() override {
        CEventPump::TakeQuit();
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        PumpEvents(20);
    }
    void QueueKey(wxEventType type, int key) {
        auto* e = new wxKeyEvent(type);
        e->m_keyCode = key;
        e->SetEventObject(frame);
        frame->GetEventHandler()->QueueEvent(e);
    }
    wxFrame* frame = nullptr;
};

TEST_F(EventPump, IdleRunsPostedCalls) {
    int calls = 0;
    wxTheApp->CallAfter([&calls] { ++calls; });
    EXPECT_EQ(CEventPump::Pump(), Result::idle);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventPump, EscapeIsReportedAndTakenOut) {
    bool reached = false;
    frame->Bind(wxEVT_CHAR_HOOK, [&reached](wxKeyEvent&) { reached = true; });
    QueueKey(wxEVT_CHAR_HOOK, WXK_ESCAPE);
    EXPECT_EQ(CEventPump::Pump(), Result::escape);
    EXPECT_FALSE(reached);
    // Other keys go through; the next pump is idle again.
    QueueKey(wxEVT_CHAR_HOOK, 'A');
    EXPECT_EQ(CEventPump::Pump(), Result::idle);
    EXPECT_TRUE(reached);
}

// Real keys from the display, in one test: the pointer decides where keys go without a window
// manager. Suites named Desktop* run one at a time on a display of their own.
using DesktopEventPump = EventPump;

TEST_F(DesktopEventPump, RealKeysFromTheDisplay) {
    auto* panel = new wxPanel(frame);
    frame->SendSizeEvent();
    int keys = 0;
    panel->Bind(wxEVT_KEY_DOWN, [&keys](wxKeyEvent&) { ++keys; });
    frame->Bind(wxEVT_CHAR_HOOK, [&keys](wxKeyEvent& e) {
        ++keys;
        e.Skip();
    });
    wxUIActionSimulator sim;
    const wxRect r = frame->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    PumpEvents(100);
    panel->SetFocus();
    PumpEvents(100);

    // The pump reports Escape.
    sim.Char(WXK_ESCAPE);
    Result result = Result::idle;
    for (int i = 0; i < 500 && result == Result::idle; ++i) {
        result = CEventPump::Pump();
        if (result == Result::idle)
            wxMilliSleep(10);
    }
    EXPECT_EQ(result, Result::escape);
    EXPECT_EQ(keys, 0);

    // The keyboard poll takes keys out and dispatches nothing.
    int posted = 0;
    wxTheApp->CallAfter([&posted] { ++posted; });
    sim.Char('x');
    sim.Char(WXK_ESCAPE);
    bool escape = false;
    for (int i = 0; i < 500 && !escape; ++i) {
        escape = CEventPump::PollEscapeKey();
        if (!escape)
            wxMilliSleep(10);
    }
    EXPECT_TRUE(escape);
    EXPECT_EQ(posted, 0);
    EXPECT_FALSE(CEventPump::PollEscapeKey());
    EXPECT_EQ(CEventPump::Pump(), Result::idle);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(keys, 0); // the keys were taken out, not delivered later
}

TEST_F(EventPump, ClosingTheMainWindowBecomesAPendingQuit) {
    auto* close = new wxCloseEvent(wxEVT_CLOSE_WINDOW, frame->GetId());
    close->SetEventObject(frame);
    close->SetCanVeto(true);
    frame->GetEventHandler()->QueueEvent(close);
    EXPECT_EQ(CEventPump::Pump(), Result::quit);
    EXPECT_TRUE(frame->IsShown()); // taken out: the window stays until the program acts
    EXPECT_EQ(CEventPump::Pump(), Result::quit); // still pending
    EXPECT_TRUE(CEventPump::TakeQuit());
    EXPECT_EQ(CEventPump::Pump(), Result::idle);
    CEventPump::PostQuit();
    EXPECT_EQ(CEventPump::Pump(), Result::quit);
}

} // namespace
