/*
 * Edits the two colours of the text box that is a report page's active object. LoadColours reads
 * them and OnApply sends the new pair back; after OK the result is left in GetColors.
 */
#include "ui/ColDlgTxt.h"

#include "platform/dialogs/ComboBox.h"
#include "report/data/DrawText.h"
#include "report/page/ReportPage.h"

CColDlgTxt::CColDlgTxt(CReportPage* page, wxWindow* pParent)
    : CColDlgBase(MakeTemplate(), pParent, IDC_COLOR_ITEMS), m_pPage(page) {}

CDialogTemplate CColDlgTxt::MakeTemplate() {
    CDialogTemplate t;
    t.id = IDD_TEXTBOX_COLORS;
    t.caption = "Textbox Colors";
    t.cx = 200;
    t.cy = 152;
    t.items = CommonItems(IDC_COLOR_ITEMS, false);
    return t;
}

void CColDlgTxt::LoadColours() {
    if (m_pItems) {
        m_pItems->ResetContent();
        m_pItems->AddString("Text");
        m_pItems->AddString("Background");
    }
    // Both entries must exist before GetColors writes through their addresses. Entry 0 is text and
    // entry 1 background, matching the list; they stay 0 if the active object is not a CDrawText.
    m_Present.assign(2, 0);
    if (m_pPage)
        if (auto* text = dynamic_cast<CDrawText*>(m_pPage->GetActiveObject()))
            text->GetColors(&m_Present[0], &m_Present[1]);
    m_Colors = m_Present;
}

void CColDlgTxt::OnDefault() {
    const auto d = TextboxDefaultColours();
    m_Colors.assign(d.begin(), d.end());
}

void CColDlgTxt::OnApply() {
    if (m_pPage)
        if (CDraw_Objct* active = m_pPage->GetActiveObject())
            active->SetColors(m_Colors[0], m_Colors[1]);
}
