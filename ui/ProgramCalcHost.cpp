/*
 * Carries the calculation's requests to the user interface and the application. The main frame is
 * fetched from the application at each call instead of being stored, because it can be absent
 * before creation and after closing; calls that need it then do nothing or return a neutral
 * answer. Preferences and the import mode come straight from the application object and work
 * without a frame.
 */
#include "ui/ProgramCalcHost.h"

#include "platform/services/EventPump.h"
#include "platform/dialogs/MessageBox.h"
#include "report/window/QRTView.h"
#include "ui/Atom.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "ui/CommentView.h"
#include "platform/widgets/ErrorDlg.h"
#include "ui/MainFrame.h"
#include "ui/Manager.h"
#include "ui/QRTApp.h"

#include <wx/utils.h>

bool CProgramCalcHost::HasMainFrame() const { return m_app.GetMainFrame() != nullptr; }

void CProgramCalcHost::SetCalcState(int state) {
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->SetCalcState(static_cast<unsigned>(state));
}

void CProgramCalcHost::SetProgressPos(int position) {
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->SetProgressPos(position);
}

void CProgramCalcHost::SetStatusText(int id) {
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->SetStatusText(static_cast<unsigned>(id));
}

ICalcHost::PumpResult CProgramCalcHost::PumpEvents() { return CEventPump::Pump(); }

// Calls nest: m_nBusy counts the busy cursors begun here, and an end without a matching begin is
// ignored. Two begins therefore need two ends before the cursor returns to normal, and cursors
// begun elsewhere are not ended by a surplus call.
void CProgramCalcHost::SetBusyCursor(bool busy) {
    if (busy) {
        ++m_nBusy;
        wxBeginBusyCursor();
    } else if (m_nBusy > 0) {
        --m_nBusy;
        wxEndBusyCursor();
    }
}

void CProgramCalcHost::ShowCalcError(const std::string& message, int helpId) {
    ShowCalcErrorDialog(message, static_cast<unsigned>(helpId), m_app.GetMainFrame());
}

bool CProgramCalcHost::AskYesNo(const std::string& message) {
    return ShowMessageBox(message, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CProgramCalcHost::ShowMessage(const std::string& message) {
    ShowMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

// A missing pane has nothing to exchange and counts as success, so a calculation without a window
// is not held up. Otherwise the pane's own result is passed on.
bool CProgramCalcHost::ExchangeSetupPane(bool saveToDocument) {
    CMainFrame* frame = m_app.GetMainFrame();
    CManager* pane = frame ? frame->GetManagerView() : nullptr;
    return pane ? pane->ExchangeData(saveToDocument) : true;
}

// True only when the pane exists and reports an error; without a pane, text stays as the caller
// passed it.
bool CProgramCalcHost::GetTransitionError(std::string& text) {
    CMainFrame* frame = m_app.GetMainFrame();
    CAtom* pane = frame ? frame->GetAtomView() : nullptr;
    return pane && pane->GetTransitionError(text);
}

void CProgramCalcHost::ClearCommentModified() {
    CMainFrame* frame = m_app.GetMainFrame();
    if (CCommentView* pane = frame ? frame->GetCommentView() : nullptr)
        pane->ClearModified();
}

void CProgramCalcHost::ClearActiveReportObject() {
    CMainFrame* frame = m_app.GetMainFrame();
    if (CQRTView* pane = frame ? frame->GetReportView() : nullptr)
        pane->ClearActiveObject();
}

void CProgramCalcHost::UpdateAllViews(int hint) {
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->UpdateAllViews(hint);
}

// An index outside 0 to PREFFONT_COUNT - 1 gets the default format, so out is filled without
// asking the store for a record it does not have.
void CProgramCalcHost::GetPrefFont(int i, CHARFORMAT& out) {
    if (i >= 0 && i < PREFFONT_COUNT)
        m_app.m_prefs.GetFontRecord(i, &out);
    else
        DefaultCharFormat(out);
}

int CProgramCalcHost::GetImportMode() const { return m_app.GetImportMode(); }

void CProgramCalcHost::SetImportMode(int mode) { m_app.SetImportMode(mode); }

void CProgramCalcHost::ShowErrorValue(bool interrupted, double worst) {
    CErrorDlg dlg(interrupted, worst, m_app.GetMainFrame());
    dlg.DoModal();
}

int CProgramCalcHost::GetPrefNibble(int field) const { return m_app.m_prefs.GetPrefNibble(field); }

bool CProgramCalcHost::GetPrefOption(int bit) const { return m_app.m_prefs.GetPrefOption(bit); }

void CProgramCalcHost::IdleWait() {
    // The demo's wait for its next step: about a hundred looks at the queue a second.
    wxMilliSleep(10);
}
