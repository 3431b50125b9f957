/*
 * Records the document's calls in public lists and a counter that tests read afterwards, while two
 * public flags set the answers it gives back. Nothing here clears the records, so a host used for
 * several steps accumulates them.
 */
#pragma once
#include <string>
#include <vector>

#include "core/document/CalcHost.h"
#include "core/records/FontRecords.h"

// A host with a "main frame" that records what the document asks of it.
class CFakeCalcHost : public CNullCalcHost {
public:
    bool HasMainFrame() const override { return m_bFrame; }
    void SetCalcState(int s) override { m_States.push_back(s); }
    void SetProgressPos(int p) override { m_Progress.push_back(p); }
    void ShowMessage(const std::string& m) override { m_Messages.push_back(m); }
    bool ExchangeSetupPane(bool save) override {
        // Recorded before answering, so a refused exchange is listed too.
        m_Exchanges.push_back(save);
        return m_bPaneAccepts;
    }
    void ClearCommentModified() override { ++m_nCommentCleared; }
    void UpdateAllViews(int hint) override { m_Hints.push_back(hint); }
    // The first argument is ignored: every request gets the same font.
    void GetPrefFont(int, CHARFORMAT& out) override {
        DefaultCharFormat(out);
        SetFaceName(out.szFaceName, "Arial", 5);
    }

    bool m_bFrame = true;
    bool m_bPaneAccepts = true;
    std::vector<int> m_States;
    std::vector<int> m_Progress;
    std::vector<std::string> m_Messages;
    std::vector<bool> m_Exchanges;
    std::vector<int> m_Hints;
    int m_nCommentCleared = 0;
};
