#pragma once
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "report/data/CustomizeReportRules.h"

#include <cstdint>
#include <string>

class CQRTDoc;

constexpr int IDD_CUSTOMIZE_REPORT = 258;
constexpr int IDC_REPORT_TITLE_ON = 1300;
constexpr int IDC_REPORT_TITLE = 1305;
constexpr int IDC_REPORT_APPLY = 1306;
constexpr int IDC_REPORT_DELETE = 1307;
constexpr int IDC_REPORT_WIDTH = 1308;
constexpr int IDC_REPORT_HEIGHT = 1309;
constexpr int IDC_REPORT_WIDTH_UNIT = 1310;
constexpr int IDC_REPORT_HEIGHT_UNIT = 1248;
constexpr int IDC_REPORT_BORDER = 1354;
constexpr int IDC_REPORT_TRANSITIONS = 1360;
constexpr int IDC_REPORT_INTERVALS = 1361;
constexpr int IDC_REPORT_INITIAL = 1362;

// The Customize Report dialog: whether the report has a title and its text (the document's
// caption), which data the description lists, the initial size and border of report figures,
// whether the report styles apply and whether a new report replaces the old one. OK writes
// the caption and the preference words GEN12 and GEN13 itself and marks the document modified.
class CCustomizeReport : public CDialog {
public:
    // metric: sizes in millimetres, else inches.
    CCustomizeReport(CQRTDoc* doc, bool metric, wxWindow* parent);

    static CDialogTemplate MakeTemplate();

    bool m_bTitle = false;
    double m_dHeight = 0.0;
    double m_dWidth = 0.0;
    std::string m_strTitle;
    int m_nBorder = -1;
    bool m_bApply = false;
    bool m_bIntervals = false;
    bool m_bTransitions = false;
    bool m_bDelete = false;
    bool m_bInitial = false;
    std::uint32_t m_wReport = 0;  // working copy of GEN12

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;

private:
    CQRTDoc* m_pDoc;
    bool m_bMetric;
    CToolTipCtrl m_toolTip;
};
