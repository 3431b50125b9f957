#pragma once
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"

#include <functional>

class CCheckList;
class CQRTDoc;

constexpr int IDD_REPEAT_INTERVALS = 173;
constexpr int IDC_REPEAT_COPIES = 1063;
constexpr int IDC_REPEAT_FIRST = 1284;
constexpr int IDC_REPEAT_LAST = 1285;
constexpr int IDC_REPEAT_BEFORE = 1286;
constexpr int IDC_REPEAT_CLEAR = 1287;
constexpr int IDC_REPEAT_LIST = 1288;

// The Repeat Intervals dialog: a contiguous range of intervals is marked in a check list, the
// selected row is the interval before which the copies go, and OK inserts the number of
// copies through the document's RepeatIntervals.
class CRepeatIntervalsDlg : public CDialog {
public:
    explicit CRepeatIntervalsDlg(CQRTDoc* doc, wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();

    // Told the selected row whenever the marks change, so that the Field Editor's own list
    // can select the same interval.
    void SetSelectionSink(std::function<void(int row)> sink) { m_selectionSink = std::move(sink); }

    CCheckList* GetList() const { return m_pList; }
    int m_nCopies = 1;
    int m_nLast = -1;
    int m_nFirst = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(int id) override;
    void OnDestroy() override;

private:
    // A change of selection, check or a double click: the marks become the contiguous range
    // from the lowest to the highest checked row.
    void OnListChange();
    void UpdateLabels();

    CQRTDoc* m_pDoc;
    CCheckList* m_pList = nullptr;
    CToolTipCtrl m_toolTip;
    std::function<void(int)> m_selectionSink;
};
