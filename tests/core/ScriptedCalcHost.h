#pragma once
#include "core/document/CalcHost.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A calculation host that records what a run shows and whose event pump reports a chosen
// result at a chosen poll (counted from 1 over the host's life).
class CScriptedCalcHost : public CNullCalcHost {
public:
    PumpResult PumpEvents() override {
        ++m_nPolls;
        if (m_OnPoll)
            m_OnPoll(m_nPolls);
        for (const auto& [poll, result] : m_Script)
            if (poll == m_nPolls)
                return result;
        return PumpResult::idle;
    }
    void SetCalcState(int state) override { m_States.push_back(state); }
    void SetProgressPos(int position) override { m_Progress.push_back(position); }
    void ShowCalcError(const std::string& message, int helpId) override {
        m_Messages.push_back(message);
        m_HelpIds.push_back(helpId);
    }
    void ShowErrorValue(bool interrupted, double worst) override {
        m_ErrorDialogs.push_back({interrupted, worst});
    }
    int GetPrefNibble(int field) const override {
        return field >= 0 && field < 8 ? m_Nibbles[field] : 0;
    }
    bool GetPrefOption(int bit) const override { return bit == 2 ? m_bUpdateFigures : false; }
    std::int64_t Seconds() override {
        const std::int64_t now = m_nSeconds;
        m_nSeconds += m_nSecondsStep;
        return now;
    }
    void RunDeferredRequest() override { ++m_nDeferredRuns; }

    // Report `result` at poll number `poll`.
    void At(int poll, PumpResult result) { m_Script.push_back({poll, result}); }

    struct ErrorDialog {
        bool interrupted;
        double worst;
    };

    std::vector<std::pair<int, PumpResult>> m_Script;
    // Runs at every poll with its number (events the user causes meanwhile).
    std::function<void(int)> m_OnPoll;
    int m_nPolls = 0;
    std::vector<int> m_States;
    std::vector<int> m_Progress;
    std::vector<std::string> m_Messages;
    std::vector<int> m_HelpIds;
    std::vector<ErrorDialog> m_ErrorDialogs;
    // Factory preference fields: 5 figure points, tolerance 3 (1e-6), check mode 1 (warn).
    int m_Nibbles[8] = {5, 3, 1, 0, 0, 0, 0, 0};
    bool m_bUpdateFigures = true;
    std::int64_t m_nSeconds = 0;
    std::int64_t m_nSecondsStep = 0; // the clock moves on by this at every reading
    int m_nDeferredRuns = 0;
};
