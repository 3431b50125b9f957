#pragma once
#include "core/editing/AxisLabels.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"

class CQRTDoc;

constexpr int IDD_LABELS = 227;
constexpr int IDC_LABEL_S = 1275;
constexpr int IDC_LABEL_S_MIN = 1276;
constexpr int IDC_LABEL_S_MAX = 1277;
constexpr int IDC_LABEL_S_AUTO = 1278;
constexpr int IDC_LABEL_R = 1279;
constexpr int IDC_LABEL_R_MIN = 1280;
constexpr int IDC_LABEL_R_MAX = 1281;
constexpr int IDC_LABEL_R_AUTO = 1282;

// The Edit Labels dialog: the label and the limits (explicit, or automatic: the point
// numbers) of the S- and R-axes. Everything is written into the document by OK, after every
// field has been read and checked; Cancel writes nothing.
class CLabelsDlg : public CDialog {
public:
    explicit CLabelsDlg(CQRTDoc* doc, wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();

    bool m_bAutoS = false;
    bool m_bAutoR = false;
    std::string m_strSLabel;
    std::string m_strRLabel;
    double m_dSMin = 0, m_dSMax = 0;
    double m_dRMin = 0, m_dRMax = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(int id) override;
    void OnDestroy() override;

private:
    void OnLabelChange(class wxCommandEvent& event);
    void SetReadOnly(int id, bool readOnly);

    CQRTDoc* m_pDoc;
    CToolTipCtrl m_toolTip;
};
