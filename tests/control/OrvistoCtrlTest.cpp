// The control's own rules, on the class itself (built into the tests as well as the module).
#include "control/OrvistoCtrl.h"
#include "control/OrvistoIds.h"
#include "control/OrvistoWnd.h"
#include "platform/drawing/Screenshot.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace {

// Gives each test a shown frame and a new control that has no window yet, so a test can act on the
// control before MakeWindow gives it one.
class OrvistoCtrlRules : public testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "Control rules", wxPoint(50, 50), wxSize(300, 240));
        frame->Show();
        void* object = nullptr;
        ASSERT_EQ(COrvistoCtrl::CreateObject(IID_IControl, &object), COM_OK);
        // The void pointer holds an IControl, so it must be cast back to that first; a direct cast
        // to COrvistoCtrl would skip any offset between the two.
        ctrl = static_cast<COrvistoCtrl*>(static_cast<IControl*>(object));
    }
    void TearDown() override {
        // SetUp may stop before the control is made, hence the null check.
        if (ctrl)
            static_cast<IControl*>(ctrl)->Release();
        frame->Destroy();
        // Destroy only queues the frame for deletion; running events lets it go before the next
        // test.
        PumpEvents(10);
    }
    void MakeWindow() {
        ASSERT_EQ(ctrl->CreateControlWindow(frame, 1450, 5, 5, 200, 150), COM_OK);
        ASSERT_NE(ctrl->Window(), nullptr);
    }

    wxFrame* frame = nullptr;
    COrvistoCtrl* ctrl = nullptr;
};

TEST_F(OrvistoCtrlRules, ConstructedWithTheTimerOffAndId10) {
    EXPECT_FALSE(ctrl->m_bTimerOn);
    EXPECT_EQ(ctrl->m_nTimerID, 10u);
    EXPECT_FALSE(ctrl->IsModified());
    MakeWindow();
    EXPECT_FALSE(ctrl->Window()->IsTimerRunning());
    // A control has one window at most: a second request is refused.
    EXPECT_EQ(ctrl->CreateControlWindow(frame, 1, 0, 0, 10, 10), COM_E_UNEXPECTED);
}

TEST_F(OrvistoCtrlRules, TimerOnTwiceKeepsOneTwoSecondTimer) {
    MakeWindow();
    ctrl->SetInternalTimer(true);
    // Switching on again must neither add a timer nor change the id or the period.
    ctrl->SetInternalTimer(true);
    COrvistoWnd* w = ctrl->Window();
    EXPECT_TRUE(w->IsTimerRunning());
    EXPECT_EQ(w->TimerInterval(), 2000);
    EXPECT_EQ(w->TimerId(), 10u);
    EXPECT_EQ(ctrl->m_nTimerID, 10u);
    EXPECT_TRUE(ctrl->IsModified());
    ctrl->SetInternalTimer(false);
    EXPECT_FALSE(w->IsTimerRunning());
}

TEST_F(OrvistoCtrlRules, HidingAndShowingStartsNoTimerWhenItIsOff) {
    MakeWindow();
    COrvistoWnd* w = ctrl->Window();
    w->Hide();
    w->Show();
    PumpEvents(20);
    ctrl->OnShowWindow(true);
    EXPECT_FALSE(w->IsTimerRunning());
    ctrl->SetInternalTimer(true);
    ctrl->OnShowWindow(false); // also on hiding: the period starts again
    EXPECT_TRUE(w->IsTimerRunning());
}

// Without a window the request is only remembered; creating the window then starts the timer.
TEST_F(OrvistoCtrlRules, TimerPutBeforeTheWindowStartsWithIt) {
    ctrl->SetInternalTimer(true);
    MakeWindow();
    EXPECT_TRUE(ctrl->Window()->IsTimerRunning());
}

TEST_F(OrvistoCtrlRules, EachTimerTickAdvancesInNumericOrder) {
    MakeWindow();
    ctrl->SetFigID(22);
    // SetFigID has just set the flag, so it is cleared here; the check below then sees the effect
    // of the ticks alone.
    ctrl->SetModifiedFlag(false);
    ctrl->OnTimer(10);
    EXPECT_EQ(ctrl->GetFigID(), 23);
    ctrl->OnTimer(99); // whatever the id
    // The step wraps after the last figure: (23 + 1) % 24 = 0.
    EXPECT_EQ(ctrl->GetFigID(), 0);
    EXPECT_FALSE(ctrl->IsModified()); // changing the figure is not a change of the control
    ctrl->SetFigID(3);
    EXPECT_TRUE(ctrl->IsModified());
}

TEST_F(OrvistoCtrlRules, ClassIdAndMiscStatus) {
    CGuid clsid;
    std::uint32_t status = 0;
    EXPECT_EQ(ctrl->GetClassID(&clsid), COM_OK);
    EXPECT_EQ(clsid, CLSID_Orvisto);
    EXPECT_EQ(ctrl->GetMiscStatus(&status), COM_OK);
    EXPECT_EQ(status, 0x20191u);
    void* other = nullptr;
    // The events interface is one the control calls on its host, not one it offers, so asking the
    // control for it fails and yields no pointer.
    EXPECT_EQ(ctrl->QueryInterface(DIID__DOrvistoEvents, &other), COM_E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
}

} // namespace
