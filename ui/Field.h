#pragma once
#include "ui/PaneView.h"

#include <cstdint>

// The Field Editor pane (editors splitter, right cell): the sequence of field intervals.
// For now it shows the intervals' list; the editor's time axis, lists and dialogs replace this
// class's contents, keeping its interface to the frame.
class CField : public CPaneView {
public:
    CField(wxWindow* parent, CMainFrame* frame);

    bool OnPaneCommand(int id) override;
    void OnUpdate(int hint) override;
    // The scan-state query of Show Scan/Intervals (as the Atom Editor's).
    void GetScanState(int& nothing, int& final) const;
    bool IsTimeZoom() const { return m_bTimeZoom; }
    // The pane's settings word (preference GEN5).
    void ApplySettingsWord(std::uint32_t word);
    std::uint32_t GetSettingsWord() const { return m_dwSettings; }

private:
    void OnPaint(class wxPaintEvent& event);
    std::uint32_t m_dwSettings = 0;
    bool m_bTimeZoom = false;
};
