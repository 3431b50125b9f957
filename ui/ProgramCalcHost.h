#pragma once
#include "core/document/CalcHost.h"

class CQRTApp;

// The calculation host of the running program: the document's and the engine's calls reach
// the main frame (state, progress, status text, panes), the event pump, the message boxes and
// error dialogs, and the application's preference store and import mode.
class CProgramCalcHost : public ICalcHost {
public:
    explicit CProgramCalcHost(CQRTApp& app) : m_app(app) {}

    bool HasMainFrame() const override;
    void SetCalcState(int state) override;
    void SetProgressPos(int position) override;
    void SetStatusText(int id) override;
    PumpResult PumpEvents() override;
    void SetBusyCursor(bool busy) override;
    void ShowCalcError(const std::string& message, int helpId) override;
    bool AskYesNo(const std::string& message) override;
    void ShowMessage(const std::string& message) override;
    bool ExchangeSetupPane(bool saveToDocument) override;
    bool GetTransitionError(std::string& text) override;
    void ClearCommentModified() override;
    void ClearActiveReportObject() override;
    void UpdateAllViews(int hint) override;
    void GetPrefFont(int i, CHARFORMAT& out) override;
    int GetImportMode() const override;
    void SetImportMode(int mode) override;
    void ShowErrorValue(bool interrupted, double worst) override;
    int GetPrefNibble(int field) const override;
    bool GetPrefOption(int bit) const override;
    void IdleWait() override;

private:
    CQRTApp& m_app;
    int m_nBusy = 0;
};
