/*
 * Edits the labels, limits and automatic modes of both axes through member variables that
 * DoDataExchange moves between document, members and controls. On the way to the screen the axis
 * fields are loaded from the document before the text fields are filled; on the way back they are
 * stored after the last field has been read. Ticking an automatic box runs the screen direction
 * again, so the limits shown follow the mode.
 */
#include "ui/LabelsDlg.h"

#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/widgets/NumberExchange.h"
#include "platform/widgets/TextExchange.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

CLabelsDlg::CLabelsDlg(CQRTDoc* doc, wxWindow* pParent)
    : CDialog(MakeTemplate(), pParent), m_pDoc(doc) {}

CDialogTemplate CLabelsDlg::MakeTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_LABELS;
    t.caption = "Edit Labels";
    t.cx = 216;
    t.cy = 90;
    // The captions share IDC_STATIC because no code looks them up; every other control has its own
    // id for GetDlgItem and the exchange.
    t.items = {
        {IDC_STATIC, K::StaticCentre, 57, 10, 30, 13, "Labels"},
        {IDC_STATIC, K::StaticCentre, 101, 10, 37, 18, "Automatic Mode"},
        {IDC_STATIC, K::StaticCentre, 155, 10, 27, 13, "Limits"},
        {IDC_STATIC, K::Static, 12, 31, 32, 13, "S-Axis"},
        {IDC_LABEL_S, K::Edit, 44, 30, 66, 12, ""},
        {IDC_LABEL_S_AUTO, K::CheckBox, 117, 31, 12, 11, ""},
        {IDC_LABEL_S_MIN, K::Edit, 136, 30, 32, 12, ""},
        {IDC_LABEL_S_MAX, K::Edit, 173, 30, 32, 12, ""},
        {IDC_STATIC, K::Static, 12, 49, 32, 13, "R-Axis"},
        {IDC_LABEL_R, K::Edit, 44, 49, 66, 12, ""},
        {IDC_LABEL_R_AUTO, K::CheckBox, 118, 50, 12, 11, ""},
        {IDC_LABEL_R_MIN, K::Edit, 136, 49, 32, 12, ""},
        {IDC_LABEL_R_MAX, K::Edit, 173, 49, 32, 12, ""},
        {IDCANCEL, K::PushButton, 121, 71, 37, 13, "Cancel"},
        {IDOK, K::DefPushButton, 173, 71, 37, 13, "OK"},
    };
    return t;
}

bool CLabelsDlg::OnInitDialog() {
    // Modes and labels must be in the members before the base class initialises the dialog, as the
    // load in DoDataExchange starts from them. The limits are not copied here because that load
    // supplies them.
    if (m_pDoc) {
        const CAxisFields s = OpenAxisFields(*m_pDoc, AXIS_FIELDS_S);
        const CAxisFields r = OpenAxisFields(*m_pDoc, AXIS_FIELDS_R);
        m_bAutoS = s.bAuto;
        m_bAutoR = r.bAuto;
        m_strSLabel = s.label;
        m_strRLabel = r.label;
    }
    CDialog::OnInitDialog();
    m_toolTip.Create(this);
    const std::pair<int, const char*> tips[] = {
        {IDC_LABEL_S, "Custom label for the S-axis"},
        {IDC_LABEL_R, "Custom label for the R-axis"},
        {IDC_LABEL_S_AUTO, "Automatic mode for the S-axis limits"},
        {IDC_LABEL_R_AUTO, "Automatic mode for the R-axis limits"},
        {IDC_LABEL_S_MIN, "Left-hand limit on the S-axis"},
        {IDC_LABEL_S_MAX, "Right-hand limit on the S-axis"},
        {IDC_LABEL_R_MIN, "Left-hand limit on the R-axis"},
        {IDC_LABEL_R_MAX, "Right-hand limit on the R-axis"},
        {IDOK, "Process input, close dialog"},
    };
    for (const auto& [id, text] : tips)
        m_toolTip.AddTool(GetDlgItem(id), text);
    EnableDialogToolTips(this, &m_toolTip);
    RestoreDialogPos(this, POS_LABELS_DLG);
    // The labels are kept in step while typing, so that a reload after a mode switch keeps them.
    for (int id : {IDC_LABEL_S, IDC_LABEL_R})
        if (wxWindow* w = GetDlgItem(id))
            w->Bind(wxEVT_TEXT, &CLabelsDlg::OnLabelChange, this);
    // The id is captured by value, since the loop variable is gone by the time a box is clicked.
    for (int id : {IDC_LABEL_S_AUTO, IDC_LABEL_R_AUTO})
        if (wxWindow* w = GetDlgItem(id))
            w->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnCommand(id); });
    return true;
}

void CLabelsDlg::SetReadOnly(int id, bool readOnly) {
    // An id without a text control behind it is ignored.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id)))
        edit->SetEditable(!readOnly);
}

void CLabelsDlg::DoDataExchange(CDataExchange* pDX) {
    // The modes are exchanged first because both the load and the store below pass them on with
    // the axis fields.
    DDX_Check(pDX, IDC_LABEL_S_AUTO, m_bAutoS);
    DDX_Check(pDX, IDC_LABEL_R_AUTO, m_bAutoR);
    // Only when filling the dialog. LoadAxisFields gets the present mode, label and limits, may
    // change them, and reports whether the limits are read-only. This has to precede the DDX_Text
    // calls, which would otherwise show the old values.
    if (!pDX->m_bSaveAndValidate && m_pDoc) {
        CAxisFields s{m_bAutoS, m_strSLabel, m_dSMin, m_dSMax};
        const bool sReadOnly = LoadAxisFields(*m_pDoc, AXIS_FIELDS_S, s);
        m_strSLabel = s.label;
        m_dSMin = s.min;
        m_dSMax = s.max;
        SetReadOnly(IDC_LABEL_S_MIN, sReadOnly);
        SetReadOnly(IDC_LABEL_S_MAX, sReadOnly);
        CAxisFields r{m_bAutoR, m_strRLabel, m_dRMin, m_dRMax};
        const bool rReadOnly = LoadAxisFields(*m_pDoc, AXIS_FIELDS_R, r);
        m_strRLabel = r.label;
        m_dRMin = r.min;
        m_dRMax = r.max;
        SetReadOnly(IDC_LABEL_R_MIN, rReadOnly);
        SetReadOnly(IDC_LABEL_R_MAX, rReadOnly);
    }
    DDX_Text(pDX, IDC_LABEL_S, m_strSLabel, kAxisLabelMaxChars);
    DDX_Text(pDX, IDC_LABEL_R, m_strRLabel, kAxisLabelMaxChars);
    // Each limit is checked right after its own exchange, so that a refusal concerns the field
    // just read. The bounds, 1e300 either way, are themselves allowed.
    DDX_Text(pDX, IDC_LABEL_S_MIN, m_dSMin);
    DDV_MinMaxValueInclusive(pDX, m_dSMin, -1e300, 1e300);
    DDX_Text(pDX, IDC_LABEL_S_MAX, m_dSMax);
    DDV_MinMaxValueInclusive(pDX, m_dSMax, -1e300, 1e300);
    DDX_Text(pDX, IDC_LABEL_R_MIN, m_dRMin);
    DDV_MinMaxValueInclusive(pDX, m_dRMin, -1e300, 1e300);
    DDX_Text(pDX, IDC_LABEL_R_MAX, m_dRMax);
    DDV_MinMaxValueInclusive(pDX, m_dRMax, -1e300, 1e300);
    // Both axes are stored in one call, at the end, when all eight controls have been exchanged.
    if (pDX->m_bSaveAndValidate && m_pDoc) {
        CAxisFields s{m_bAutoS, m_strSLabel, m_dSMin, m_dSMax};
        CAxisFields r{m_bAutoR, m_strRLabel, m_dRMin, m_dRMax};
        StoreAxesFields(*m_pDoc, s, r);
        // The modes are read back from the structs, so that the members follow whatever the store
        // leaves in them.
        m_bAutoS = s.bAuto;
        m_bAutoR = r.bAuto;
    }
}

void CLabelsDlg::OnLabelChange(wxCommandEvent& event) {
    // Only the label that changed is copied, without a full exchange that would also check
    // half-typed limits.
    if (event.GetId() == IDC_LABEL_S)
        m_strSLabel = GetDlgItemText(IDC_LABEL_S);
    else if (event.GetId() == IDC_LABEL_R)
        m_strRLabel = GetDlgItemText(IDC_LABEL_R);
}

bool CLabelsDlg::OnCommand(int id) {
    if (id == IDC_LABEL_S_AUTO || id == IDC_LABEL_R_AUTO) {
        auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(id));
        // Just the clicked box is read, into the flag of its own axis.
        if (box)
            (id == IDC_LABEL_S_AUTO ? m_bAutoS : m_bAutoR) = box->GetValue();
        // Passing false reloads the dialog from the members and the document; nothing is validated
        // or stored by a mode switch.
        UpdateData(false);
        return true;
    }
    return CDialog::OnCommand(id);
}

void CLabelsDlg::OnDestroy() { SaveDialogPos(this, POS_LABELS_DLG); }
