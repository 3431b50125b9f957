#pragma once
#include "ui/PaneView.h"

#include <cstdint>
#include <string>

// The Atom Editor pane (editors splitter, left cell): the atom's levels and transitions.
// For now it shows the atom's description; the editor's schematic, lists and dialogs replace
// this class's contents, keeping its interface to the frame.
class CAtom : public CPaneView {
public:
    CAtom(wxWindow* parent, CMainFrame* frame);

    bool OnPaneCommand(int id) override;
    void OnUpdate(int hint) override;
    // The scan-state query of Show Scan/Transitions: nothing is non-zero when no transition
    // value is scanned (the item is disabled), final when the final schematic is shown.
    void GetScanState(int& nothing, int& final) const;
    // The error text of the defined transitions; false when there is none.
    bool GetTransitionError(std::string& text) const;
    // The pane's settings word (preference GEN4).
    void ApplySettingsWord(std::uint32_t word);
    std::uint32_t GetSettingsWord() const { return m_dwSettings; }

private:
    void OnPaint(class wxPaintEvent& event);
    std::uint32_t m_dwSettings = 0;
};
