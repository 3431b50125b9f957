#pragma once
#include <cstdint>
#include <string>

struct CHARFORMAT;

// What the document and the calculation ask of the user interface: the main frame's state,
// progress and status displays, the event pump, cursors and dialogs, the panes the document
// talks to, and the application's import mode. The program implements it over its windows;
// CNullCalcHost (no window at all) serves tests and headless runs.
class ICalcHost {
public:
    // close: the user asked to close or replace the document while a run polled; the host
    // holds the request back and carries it out in RunDeferredRequest, after the run.
    enum class PumpResult { idle, escape, quit, close };

    virtual ~ICalcHost() = default;

    // There is a main frame with a window (the state, progress and pane calls reach it).
    virtual bool HasMainFrame() const = 0;

    // Calculation state (status-string ids 19..24, or 0xE001 for the idle prompt); the frame
    // also stores it in the active document.
    virtual void SetCalcState(int state) = 0;
    // Progress bar position 0..1000.
    virtual void SetProgressPos(int position) = 0;
    // Status pane 0 shows the prompt of string id.
    virtual void SetStatusText(int id) = 0;
    // Processes waiting user-interface events; reports an Escape key seen meanwhile or a
    // request to quit (which the host posts again, so that it is not lost).
    virtual PumpResult PumpEvents() = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    // The calculation error dialog (modal) with a help topic for its Read More button.
    virtual void ShowCalcError(const std::string& message, int helpId) = 0;
    // A yes/no question; true for yes.
    virtual bool AskYesNo(const std::string& message) = 0;
    // A message box with an exclamation icon and an OK button.
    virtual void ShowMessage(const std::string& message) = 0;

    // The calculation set-up pane takes over its controls' values (saveToDocument) or shows
    // the document's; false when a value was refused (the pane has shown why). True when the
    // pane does not exist.
    virtual bool ExchangeSetupPane(bool saveToDocument) = 0;
    // The Atom Editor's error text for the defined transitions; false when it has none (or
    // there is no Atom Editor).
    virtual bool GetTransitionError(std::string& text) = 0;
    // The parameter text pane no longer counts as modified (after a save).
    virtual void ClearCommentModified() = 0;
    // The report view makes no object active (after all report objects were deleted).
    virtual void ClearActiveReportObject() = 0;
    // Every view of the document updates itself for the hint (0 everything, 1 atom, ...).
    virtual void UpdateAllViews(int hint) = 0;

    // Preference font i (0 figures, 1 parameters, 2 text boxes, 3 calculator).
    virtual void GetPrefFont(int i, CHARFORMAT& out) = 0;

    // What the next document load reads: IMPORT_NONE, IMPORT_ATOMS or IMPORT_FIELDS.
    virtual int GetImportMode() const = 0;
    virtual void SetImportMode(int mode) = 0;

    // ---- what a calculation run needs besides ----
    // The calculation error dialog with the largest state violation: interrupted when the
    // run was stopped by it, otherwise a warning at the end of the run.
    virtual void ShowErrorValue(bool /*interrupted*/, double /*worst*/) {}
    // Preference fields of the application's store (NIB_* and OPT_*); without a store the
    // factory values: figure points 5, tolerance 3, check mode 1, figure updates on.
    virtual int GetPrefNibble(int field) const {
        return field >= 0 && field < 8 ? static_cast<int>((0x135u >> (4 * field)) & 15u) : 0;
    }
    virtual bool GetPrefOption(int bit) const {
        return bit >= 0 && bit < 32 && ((0x2Fu >> bit) & 1u) != 0;
    }
    // Shows the wait cursor again after events were processed (the busy count is unchanged).
    virtual void RestoreWaitCursor() {}
    // The clock in whole seconds.
    virtual std::int64_t Seconds();
    // Carries out a close or replace request that PumpEvents reported as close.
    virtual void RunDeferredRequest() {}
    // A polling loop that waits for the clock (the 3D demo) gives the processor away here for
    // a few milliseconds; the default returns at once.
    virtual void IdleWait() {}
};

constexpr int IMPORT_NONE = 0;
constexpr int IMPORT_ATOMS = 1;
constexpr int IMPORT_FIELDS = 2;

// No window: nothing is shown, events are idle, questions are answered yes, panes accept,
// fonts are the default character format. The import mode is kept.
class CNullCalcHost : public ICalcHost {
public:
    bool HasMainFrame() const override { return false; }
    void SetCalcState(int) override {}
    void SetProgressPos(int) override {}
    void SetStatusText(int) override {}
    PumpResult PumpEvents() override { return PumpResult::idle; }
    void SetBusyCursor(bool) override {}
    void ShowCalcError(const std::string&, int) override {}
    bool AskYesNo(const std::string&) override { return true; }
    void ShowMessage(const std::string&) override {}
    bool ExchangeSetupPane(bool) override { return true; }
    bool GetTransitionError(std::string&) override { return false; }
    void ClearCommentModified() override {}
    void ClearActiveReportObject() override {}
    void UpdateAllViews(int) override {}
    void GetPrefFont(int i, CHARFORMAT& out) override;
    int GetImportMode() const override { return m_nImportMode; }
    void SetImportMode(int mode) override { m_nImportMode = mode; }

    // One host shared by documents that were given none.
    static CNullCalcHost& Shared();

private:
    int m_nImportMode = IMPORT_NONE;
};
