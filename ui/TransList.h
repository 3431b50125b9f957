#pragma once
#include "platform/widgets/CheckList.h"

#include <functional>
#include <vector>

// The Atom Editor's list of transitions: one row per transition with its check mark (1
// defined, 0 not, 2 blocked), a marker box with the scan letter (the row's item data: 0, 'S',
// 'R' or 'B'), a box in the colours of its two levels and the text " Levels l - u". The check
// box never shows the selection. While the lock query says so (a calculation runs or is
// suspended) a click on a check box only selects the row.
class CTransList : public CCheckList {
public:
    CTransList(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void ResetContent();
    void SetItemData(int row, char marker);
    char GetItemData(int row) const;
    void RedrawRow(int row);
    void SetLockQuery(std::function<bool()> locked) { m_locked = std::move(locked); }

protected:
    void DrawRow(CDC& dc, const COwnerDrawItem& item, const std::string& text) const override;
    bool CanToggle(int row) const override;

private:
    std::vector<char> m_markers;
    std::function<bool()> m_locked;
};
