/*
 * Runs a form whose values live in two packed preference words and in the document's caption.
 * DoDataExchange carries them both ways: loading unpacks the words into the members and then the
 * controls, saving reads and checks the controls, then packs the members again. m_wReport holds
 * the options word between the two. Saving stores everything itself, so the caller has nothing to
 * do after the dialog closes.
 */
#include "report/window/CustomizeReportDlg.h"

#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "platform/dialogs/ComboBox.h"
#include "report/data/ReportDefaults.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/widgets/NumberExchange.h"
#include "platform/widgets/TextExchange.h"

namespace {
// Used twice for the title, as the limit given to the edit field and as the check on saving.
constexpr int kTitleMaxChars = 500;
}

// doc may be null: the caption and the modified flag are then left out, while the preferences are
// still loaded and stored.
CCustomizeReport::CCustomizeReport(CQRTDoc* doc, bool metric, wxWindow* parent)
    : CDialog(MakeTemplate(), parent), m_pDoc(doc), m_bMetric(metric) {}

// The two unit labels are empty here because their text depends on the measure, which this static
// method does not know; loading fills them in.
CDialogTemplate CCustomizeReport::MakeTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_CUSTOMIZE_REPORT;
    t.caption = "Customize Report";
    t.cx = 222;
    t.cy = 170;
    t.items = {
        {IDC_STATIC, K::GroupBox, 7, 4, 208, 30, "Title"},
        {IDC_REPORT_TITLE_ON, K::CheckBox, 14, 16, 12, 11, ""},
        {IDC_REPORT_TITLE, K::Edit, 30, 15, 178, 12, ""},
        {IDC_STATIC, K::GroupBox, 7, 38, 208, 30, "Data"},
        {IDC_REPORT_TRANSITIONS, K::CheckBox, 14, 50, 56, 11, "Transitions"},
        {IDC_REPORT_INTERVALS, K::CheckBox, 74, 50, 50, 11, "Intervals"},
        {IDC_REPORT_INITIAL, K::CheckBox, 128, 50, 82, 11, "Initial State, etc."},
        {IDC_STATIC, K::GroupBox, 7, 72, 208, 74, "Figures"},
        {IDC_STATIC, K::Static, 14, 86, 26, 10, "Width"},
        {IDC_REPORT_WIDTH, K::Edit, 42, 84, 40, 12, ""},
        {IDC_REPORT_WIDTH_UNIT, K::Static, 86, 86, 16, 10, ""},
        {IDC_STATIC, K::Static, 112, 86, 26, 10, "Height"},
        {IDC_REPORT_HEIGHT, K::Edit, 140, 84, 40, 12, ""},
        {IDC_REPORT_HEIGHT_UNIT, K::Static, 184, 86, 16, 10, ""},
        {IDC_REPORT_APPLY, K::CheckBox, 14, 104, 96, 11, "Apply Report Settings"},
        {IDC_STATIC, K::Static, 112, 105, 26, 10, "Border"},
        {IDC_REPORT_BORDER, K::ComboDropList, 140, 103, 68, 80, ""},
        {IDC_REPORT_DELETE, K::CheckBox, 14, 124, 110, 11, "Delete Previous Report"},
        {IDCANCEL, K::PushButton, 122, 152, 44, 13, "Cancel"},
        {IDOK, K::DefPushButton, 171, 152, 44, 13, "OK"},
    };
    return t;
}

bool CCustomizeReport::OnInitDialog() {
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_REPORT_BORDER))) {
        combo->ResetContent();
        for (const char* text : {"None", "Line 1", "Line 2", "Line 3", "Line 4", "Line 5", "Line 6",
                                 "Line 7"})
            combo->AddString(text);
    }
    CDialog::OnInitDialog();
    m_toolTip.Create(this);
    const std::pair<int, const char*> tips[] = {
        {IDC_REPORT_TITLE_ON, "Include the title"},
        {IDC_REPORT_TITLE, "The title of the report"},
        {IDC_REPORT_TRANSITIONS, "Include data on transitions"},
        {IDC_REPORT_INTERVALS, "Include data on intervals"},
        {IDC_REPORT_INITIAL, "Include data on initial state, other parameters"},
        {IDC_REPORT_WIDTH, "Initial width of figures"},
        {IDC_REPORT_HEIGHT, "Initial height of figures"},
        {IDC_REPORT_APPLY, "Apply these settings in reports"},
        {IDC_REPORT_BORDER, "Border line style"},
        {IDC_REPORT_DELETE, "Delete all before generating new report"},
        {IDCANCEL, "Cancel input"},
        {IDOK, "Process input, close dialog"},
    };
    // The tips need the controls to exist, so they are attached after the base class call.
    for (const auto& [id, text] : tips)
        m_toolTip.AddTool(GetDlgItem(id), text);
    EnableDialogToolTips(this, &m_toolTip);
    RestoreDialogPos(this, POS_CUSTOMIZE_REPORT_DLG);
    return true;
}

void CCustomizeReport::DoDataExchange(CDataExchange* pDX) {
    CPreferences& prefs = ReportPreferences();
    if (!pDX->m_bSaveAndValidate) {
        if (m_pDoc)
            m_pDoc->Caption(m_strTitle, false);
        // The whole options word is kept, because StoreCustomizeReport is handed it again on
        // saving.
        m_wReport = prefs.GetPrefValue(PREF_REPORT_OPTIONS);
        const CCustomizeReportValues v =
            LoadCustomizeReport(m_wReport, prefs.GetPrefValue(PREF_REPORT_FIGURE_SIZE), m_bMetric);
        m_bTitle = v.bTitle;
        m_bApply = v.bApply;
        m_bDelete = v.bDelete;
        m_bTransitions = v.bTransitions;
        m_bIntervals = v.bIntervals;
        m_bInitial = v.bInitial;
        m_nBorder = v.nBorder;
        m_dWidth = v.dWidth;
        m_dHeight = v.dHeight;
        SetDlgItemText(IDC_REPORT_WIDTH_UNIT, CustomizeReportUnit(m_bMetric));
        SetDlgItemText(IDC_REPORT_HEIGHT_UNIT, CustomizeReportUnit(m_bMetric));
    }
    DDX_Check(pDX, IDC_REPORT_TITLE_ON, m_bTitle);
    DDX_Check(pDX, IDC_REPORT_APPLY, m_bApply);
    DDX_Check(pDX, IDC_REPORT_DELETE, m_bDelete);
    DDX_Check(pDX, IDC_REPORT_TRANSITIONS, m_bTransitions);
    DDX_Check(pDX, IDC_REPORT_INTERVALS, m_bIntervals);
    DDX_Check(pDX, IDC_REPORT_INITIAL, m_bInitial);
    DDX_Text(pDX, IDC_REPORT_HEIGHT, m_dHeight);
    // The range is the same for both measures and applies to the number as typed, so 500 is
    // accepted as millimetres and as inches.
    DDV_MinMaxValueInclusive(pDX, m_dHeight, 0.0, 500.0);
    DDX_Text(pDX, IDC_REPORT_WIDTH, m_dWidth);
    DDV_MinMaxValueInclusive(pDX, m_dWidth, 0.0, 500.0);
    DDX_Text(pDX, IDC_REPORT_TITLE, m_strTitle, kTitleMaxChars);
    DDV_MaxChars(pDX, m_strTitle, kTitleMaxChars);
    // The border is exchanged by list position. With nothing selected GetCurSel gives -1, the same
    // value m_nBorder starts with.
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_REPORT_BORDER))) {
        if (pDX->m_bSaveAndValidate)
            m_nBorder = combo->GetCurSel();
        else
            combo->SetCurSel(m_nBorder);
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    // Storing starts only after the range and length checks above. As in MFC, a failed check
    // leaves the function by exception, so neither the caption nor a preference changes then.
    if (m_pDoc)
        m_pDoc->Caption(m_strTitle, true);
    CCustomizeReportValues v;
    v.bTitle = m_bTitle;
    v.bApply = m_bApply;
    v.bDelete = m_bDelete;
    v.bTransitions = m_bTransitions;
    v.bIntervals = m_bIntervals;
    v.bInitial = m_bInitial;
    v.nBorder = m_nBorder;
    v.dWidth = m_dWidth;
    v.dHeight = m_dHeight;
    std::uint32_t size = 0;
    // Packs the values into both words: m_wReport is updated in place, size is filled from 0. The
    // measure is passed so that the typed sizes can be converted.
    StoreCustomizeReport(v, m_bMetric, m_wReport, size);
    prefs.SetPrefValue(PREF_REPORT_OPTIONS, m_wReport);
    prefs.SetPrefValue(PREF_REPORT_FIGURE_SIZE, size);
    if (m_pDoc)
        m_pDoc->SetModifiedFlag();
}

// The position is stored as the window goes away, so Cancel keeps it as well as OK; OnInitDialog
// restores it.
void CCustomizeReport::OnDestroy() { SaveDialogPos(this, POS_CUSTOMIZE_REPORT_DLG); }
