#pragma once
#include "platform/widgets/PaneFrame.h"
#include "platform/widgets/CalcStateDisplay.h"

#include <wx/panel.h>

class CQRTDoc;


// Base of the five panes of the main frame. The frame creates each pane in its splitter cell,
// forwards the commands the pane owns (OnPaneCommand), offers every command first to the pane
// with the keyboard focus (OnOwnCommand), passes the document's view updates on (OnUpdate) and
// locks the pane's controls while a calculation runs (EnableControls).
class CPaneView : public wxPanel {
public:
    // extraStyle: window styles besides the panel's own (scroll bars are made at creation).
    CPaneView(wxWindow* parent, IPaneFrame* frame, int paneNumber, long extraStyle = 0);

    IPaneFrame* GetFrame() const { return m_pFrame; }
    CQRTDoc* GetDocument() const;
    // PANE_ATOM .. PANE_REPORT.
    int GetPaneNumber() const { return m_nPane; }

    // A command the frame forwards to this pane; true when the pane handled it.
    virtual bool OnPaneCommand(int id);
    // A command offered to the pane that holds the keyboard focus before the frame's routing;
    // true when the pane handled it. The default gives the clipboard and undo commands to a
    // focused text field of the pane.
    virtual bool OnOwnCommand(int id);
    // The update rule of a command while the pane holds the focus; false leaves it to the
    // frame's rule.
    virtual bool OnOwnUpdate(int id, CCommandUi& ui);
    // The document changed; hint 0 means everything. A pane ignores hints it does not know.
    virtual void OnUpdate(int hint);
    // Called once when the document is first shown in the pane.
    virtual void OnInitialUpdate();
    // Locks or unlocks the pane's controls (a calculation runs or is suspended).
    virtual void EnableControls(bool enable);
    bool AreControlsEnabled() const { return m_bControlsEnabled; }
    // The keyboard focus of the frame lies in this pane (whether or not the frame is active).
    bool HoldsFocus() const;

protected:
    // The focused text field inside this pane, if any.
    class wxTextCtrl* FocusedTextField() const;

private:
    IPaneFrame* m_pFrame;
    int m_nPane;
    bool m_bControlsEnabled = true;
};
