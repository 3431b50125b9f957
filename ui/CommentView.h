#pragma once
#include "platform/widgets/PaneView.h"

#include <string>

class CMainFrame;
class CQRTDoc;

// The text the parameter pane shows for a document: the atom's transitions, a blank line,
// the intervals with their coupling fields, a blank line, the initial state with time window,
// ensemble, axes and reference frame; times in the document's display unit.
std::string ParameterText(const CQRTDoc& doc);

// The parameter text pane (manager splitter, lower cell): the document's parameters as
// read-only text in the parameters font and colours. It is rebuilt after hints 0 (everything),
// 1 (atom), 10 (intervals) and 12 (calculation set-up or parameters font); Cut and Delete do
// nothing here, Copy and Select All work on the text.
class CCommentView : public CPaneView {
public:
    CCommentView(wxWindow* parent, CMainFrame* frame);

    void OnInitialUpdate() override;
    void OnUpdate(int hint) override;
    bool OnOwnCommand(int id) override;
    // The text no longer counts as modified (after a save).
    void ClearModified();
    bool IsTextModified() const;
    class wxTextCtrl* GetTextCtrl() const { return m_pText; }
    // Rebuilds counted since creation (tests watch which hints rebuild).
    int GetRebuildCount() const { return m_nRebuilds; }

private:
    void SetBackgroundFromPreferences();
    void Rebuild();
    class wxTextCtrl* m_pText = nullptr;
    int m_nRebuilds = 0;
};
