/*
 * Keeps one contiguous range of intervals marked in a check list and, on OK, inserts copies of it
 * into the document. The range lives in m_nFirst and m_nLast as zero-based rows, -1 meaning none;
 * after a click it is worked out from the check boxes, which are then redrawn from it. The row to
 * insert before is not stored but read from the list's selection when needed. The document's
 * intervals change only in the data exchange, once the copy count has passed its range check.
 */
#include "ui/RepeatIntervalsDlg.h"

#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/editing/RepeatIntervalsRules.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/widgets/TextExchange.h"

#include <algorithm>

namespace {
constexpr int kHintTimeUnit = 7;
}

// The document is held as a plain pointer and may be null; the list then stays empty and OK
// changes nothing.
CRepeatIntervalsDlg::CRepeatIntervalsDlg(CQRTDoc* doc, wxWindow* pParent)
    : CDialog(MakeTemplate(), pParent), m_pDoc(doc) {}

CDialogTemplate CRepeatIntervalsDlg::MakeTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_REPEAT_INTERVALS;
    t.caption = "Repeat Intervals";
    t.cx = 198;
    t.cy = 124;
    // The "999" texts are placeholders that UpdateLabels replaces before the dialog is used.
    t.items = {
        {IDC_REPEAT_LIST, K::ListBox, 7, 7, 78, 110, ""},
        {IDC_STATIC, K::Static, 93, 9, 80, 9, "Copy from interval #"},
        {IDC_REPEAT_FIRST, K::Static, 176, 9, 16, 9, "999"},
        {IDC_STATIC, K::Static, 93, 22, 80, 9, "through interval #"},
        {IDC_REPEAT_LAST, K::Static, 176, 22, 16, 9, "999"},
        {IDC_STATIC, K::Static, 93, 35, 80, 9, "insert before interval #"},
        {IDC_REPEAT_BEFORE, K::Static, 176, 35, 16, 9, "999"},
        {IDC_STATIC, K::Static, 93, 52, 62, 9, "Numberf of copies"},
        {IDC_REPEAT_COPIES, K::Edit, 164, 50, 28, 12, ""},
        {IDC_REPEAT_CLEAR, K::PushButton, 93, 72, 42, 14, "Clear All"},
        {IDOK, K::DefPushButton, 150, 103, 42, 14, "OK"},
        {IDCANCEL, K::PushButton, 101, 103, 42, 14, "Cancel"},
    };
    return t;
}

bool CRepeatIntervalsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The check list takes over the template's list box item; as a child window it is deleted by
    // its wx parent, not here.
    m_pList = new CCheckList(this, IDC_REPEAT_LIST, wxDefaultPosition, wxDefaultSize);
    SubclassDlgItem(IDC_REPEAT_LIST, m_pList);
    const int n = m_pDoc ? m_pDoc->GetIntervalCount() : 0;
    for (int i = 0; i < n; ++i)
        m_pList->AddString(RepeatIntervalRowText(i));
    // A single interval leaves no choice, so it is marked and selected at once.
    if (n == 1) {
        m_nFirst = m_nLast = 0;
        m_pList->SetCurSel(0);
    }
    for (int row = 0; row < n; ++row)
        m_pList->SetCheck(row, row >= m_nFirst && row <= m_nLast && m_nFirst >= 0);
    UpdateLabels();
    // The list shrinks to its rows when they need less than the template's height.
    int rowHeight = m_pList->GetItemHeight();
    if (rowHeight <= 0) {
        // A row holds its text and the check box (16 pixels).
        rowHeight = std::max(m_pList->MeasureTextHeight(RepeatIntervalRowText(0)) + 2, 16);
        m_pList->SetItemHeight(rowHeight);
    }
    const wxRect r = m_pList->GetRect();
    // Five rows of 16 pixels give 5 * 16 + 4 = 84 pixels. A list needing more than the template's
    // height keeps that height.
    if (n > 0 && rowHeight * n + 4 < r.height)
        m_pList->SetSize(r.x, r.y, r.width, rowHeight * n + 4);
    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnListChange(); });
    m_pList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnListChange(); });
    m_pList->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { OnListChange(); });

    if (m_toolTip.Create(this)) {
        const std::pair<int, const char*> tips[] = {
            {IDC_REPEAT_LIST, "List of intervals"},
            {IDC_REPEAT_FIRST, "ID of the first interval marked in the list"},
            {IDC_REPEAT_LAST, "ID of the last interval marked in the list"},
            {IDC_REPEAT_BEFORE, "ID of the interval selected in the list"},
            {IDC_REPEAT_COPIES, "Number of copies (1, 2, ..., 100)"},
            {IDOK, "Process input, close dialog"},
            {IDCANCEL, "Cancel input"},
            {IDC_REPEAT_CLEAR, "Clear the sequence of intervals"},
        };
        for (const auto& [id, text] : tips)
            m_toolTip.AddTool(GetDlgItem(id), text);
        EnableDialogToolTips(this, &m_toolTip);
    }
    RestoreDialogPos(this, POS_REPEAT_INTERVALS_DLG);
    return true;
}

void CRepeatIntervalsDlg::OnListChange() {
    if (!m_pList)
        return;
    const int n = m_pList->GetCount();
    std::vector<bool> checked(static_cast<size_t>(n));
    for (int row = 0; row < n; ++row)
        checked[static_cast<size_t>(row)] = m_pList->GetCheck(row) != 0;
    // With rows 1 and 4 checked the range is 1 to 4, and the loop below checks 2 and 3 too.
    // Unchecking a middle row is therefore undone, while unchecking row 1 shrinks the range to 2
    // to 4.
    MarkedRange(checked, m_nFirst, m_nLast);
    if (n == 1)
        m_pList->SetCurSel(0);
    for (int row = 0; row < n; ++row)
        m_pList->SetCheck(row, m_nFirst >= 0 && row >= m_nFirst && row <= m_nLast);
    UpdateLabels();
    if (m_selectionSink)
        m_selectionSink(m_pList->GetCurSel());
    if (m_pDoc)
        m_pDoc->UpdateAllViews(kHintTimeUnit);
}

void CRepeatIntervalsDlg::UpdateLabels() {
    // Without a list there is no selection (-1) and no rows (0).
    const CRepeatLabels labels = RepeatLabels(m_nFirst, m_nLast, m_pList ? m_pList->GetCurSel() : -1,
                                              m_pList ? m_pList->GetCount() : 0);
    SetDlgItemText(IDC_REPEAT_FIRST, labels.first);
    SetDlgItemText(IDC_REPEAT_LAST, labels.last);
    SetDlgItemText(IDC_REPEAT_BEFORE, labels.before);
    if (wxWindow* ok = GetDlgItem(IDOK))
        ok->Enable(labels.okEnabled);
}

void CRepeatIntervalsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_REPEAT_COPIES, m_nCopies);
    DDV_MinMaxInt(pDX, m_nCopies, 0, kRepeatMaxCopies);
    // The undo copy only once the count is accepted: a refused OK leaves the earlier one.
    if (pDX->m_bSaveAndValidate && m_pDoc)
        m_pDoc->SaveIntervalsUndo();
    // Runs after the undo copy, which must hold the intervals as they were before the insertion.
    // Rows 1 to 2 with 3 copies add 6 intervals before the selected row.
    if (pDX->m_bSaveAndValidate && m_pDoc && m_pList)
        RepeatMarkedIntervals(*m_pDoc, m_nFirst, m_nLast, m_pList->GetCurSel(), m_nCopies);
}

bool CRepeatIntervalsDlg::OnCommand(int id) {
    if (id == IDC_REPEAT_CLEAR) {
        if (m_pList)
            for (int row = 0; row < m_pList->GetCount(); ++row)
                m_pList->SetCheck(row, 0);
        // The range is reset by hand to match the cleared boxes. The selected row stays, so the
        // insertion point survives.
        m_nFirst = m_nLast = -1;
        UpdateLabels();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CRepeatIntervalsDlg::OnDestroy() { SaveDialogPos(this, POS_REPEAT_INTERVALS_DLG); }
