#pragma once
#include "core/FontRecords.h"
#include "ui/PaneView.h"

#include <string>

// The report pane (main splitter, right cell): the report page of figures, text boxes and page
// breaks. For now it shows an empty page; the report's drawing, selection, editing and printing
// replace this class's contents, keeping its interface to the frame.
class CQRTView : public CPaneView {
public:
    CQRTView(wxWindow* parent, CMainFrame* frame);

    bool OnPaneCommand(int id) override;
    void OnUpdate(int hint) override;

    // The tests of the Report menu's update rules.
    bool CanDelete() const { return false; }
    bool CanCopy() const { return false; }
    bool CanCut() const { return false; }
    bool CanPaste() const { return false; }
    bool CanSelectAll() const;
    // The text of the Undo item; empty when there is nothing to undo.
    std::string GetUndoText() const { return {}; }
    bool HasSelection() const { return false; }
    bool CanInsertPageBreak() const { return false; }
    bool CanShiftDown() const { return false; }
    bool CanShiftUp() const { return false; }
    void GetSketchModeState(bool& enabled, bool& checked) const {
        enabled = false;
        checked = false;
    }

    // Border 0..7 of the selected objects (the command id 32978..32985).
    void SetSelectionBorder(int id);
    void RedrawSelection();
    // The figure objects take the figure font; the selected text boxes the text-box font.
    void ApplyFigureFont(const LOGFONT& font);
    void ApplyTextBoxFont(const CHARFORMAT& format);
    // No report object is active (all were deleted).
    void ClearActiveObject() {}

private:
    void OnPaint(class wxPaintEvent& event);
};
