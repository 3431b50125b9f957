#pragma once
#include "ui/PaneView.h"

// The parameter text pane (manager splitter, lower cell): a text of the document's atom,
// intervals, initial state and axes, in preference font 1. It renders the text again after
// hints 0, 1, 10 and 12.
class CCommentView : public CPaneView {
public:
    CCommentView(wxWindow* parent, CMainFrame* frame);

    void OnUpdate(int hint) override;
    // The text no longer counts as modified (after a save).
    void ClearModified();
    bool IsTextModified() const;
    class wxTextCtrl* GetTextCtrl() const { return m_pText; }

private:
    void Render();
    class wxTextCtrl* m_pText = nullptr;
};
