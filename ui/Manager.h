#pragma once
#include "ui/PaneView.h"

// The calculation set-up pane (manager splitter, upper cell). It owns the calculation
// commands: Calculate, Output, Labels, Switch Figures, Play 3D Demo, Update Figures and the
// error options. For now it holds a Calculate button and a summary of the set-up; the set-up
// controls replace this class's contents, keeping its interface to the frame.
class CManager : public CPaneView {
public:
    CManager(wxWindow* parent, CMainFrame* frame);

    bool OnPaneCommand(int id) override;
    void OnUpdate(int hint) override;
    // Takes over the controls' values (save) or shows the document's; false when a value was
    // refused (the pane has shown why).
    bool ExchangeData(bool saveToDocument);
    // Error check mode 0 interrupt, 1 warn, 2 none (preference field NIB_ERROR_CHECK).
    bool IsErrorCheckMode(int mode) const;
    // Error tolerance index 0..5 (preference field NIB_ERROR_TOLERANCE).
    bool IsErrorTolerance(int index) const;
    bool IsUpdateFigures() const;
    // A visible 3D figure window exists and some demo frame is in use.
    bool CanPlay3DDemo() const;
    void OnCheckErrors(int id);
    void OnErrorTolerance(int id);

private:
    void OnPaint(class wxPaintEvent& event);
    void OnCalculateButton(class wxCommandEvent& event);
    class wxButton* m_pCalculate = nullptr;
};
