/*
 * Edits the colours of one of two targets: a figure window, or the active object of a report page.
 * Each constructor sets one pointer and leaves the other null, and the methods test m_pFigure
 * first to choose their branch. LoadColours copies the target's colours into the present and new
 * tables, and GiveColoursToTarget writes the new ones back on Apply and on OK.
 */
#include "ui/ColDlgFig.h"

#include "figures/data/Figure.h"
#include "figures/data/FigureData.h"
#include "platform/dialogs/ComboBox.h"
#include "report/data/Draw_Objct.h"
#include "report/page/ReportPage.h"

#include <wx/checkbox.h>

CColDlgFig::CColDlgFig(CFigure* figure, wxWindow* pParent)
    : CColDlgBase(MakeTemplate(), pParent, IDC_COLOR_ITEMS), m_pFigure(figure) {}

CColDlgFig::CColDlgFig(CReportPage* page, wxWindow* pParent)
    : CColDlgBase(MakeTemplate(), pParent, IDC_COLOR_ITEMS), m_pPage(page) {}

CDialogTemplate CColDlgFig::MakeTemplate() {
    CDialogTemplate t;
    t.id = IDD_FIGURE_COLORS;
    t.caption = "Figure Colors";
    t.cx = 200;
    t.cy = 152;
    t.items = CommonItems(IDC_COLOR_ITEMS, true);
    return t;
}

bool CColDlgFig::OnInitDialog() {
    CColDlgBase::OnInitDialog();
    if (wxWindow* box = GetDlgItem(IDC_COLOR_ALL_FIGURES)) {
        // The check box is offered for a figure window and hidden for a report page.
        if (!m_pFigure)
            box->Hide();
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCommand(IDC_COLOR_ALL_FIGURES); });
    }
    ShowName();
    return true;
}

void CColDlgFig::ShowName() {
    // Stays empty when there is no target or no figure data, and the label then shows a single
    // space.
    std::string name;
    if (m_bAllFigures) {
        name = "All Figures";
    } else if (m_pFigure && m_pFigure->GetData()) {
        m_pFigure->GetData()->GetLabel(0, name);
    } else if (m_pPage && m_pPage->GetActiveObject()) {
        if (CFigureData* data = m_pPage->GetActiveObject()->GetFigureData())
            data->GetLabel(0, name);
    }
    SetDlgItemText(IDC_COLOR_FIGURE_NAME, " " + name);
}

void CColDlgFig::LoadColours() {
    if (m_pItems) {
        m_pItems->ResetContent();
        for (const char* text : FigureColourItems())
            m_pItems->AddString(std::string(" ") + text);
    }
    // Sized by the item list and filled with 0, so there is an entry for each item even without a
    // target.
    m_Present.assign(FigureColourItems().size(), 0);
    if (m_pFigure) {
        for (size_t i = 0; i < m_Present.size(); ++i)
            m_Present[i] = m_pFigure->GetColor(static_cast<int>(i));
    } else if (m_pPage && m_pPage->GetActiveObject()) {
        std::vector<COLORREF> table;
        m_pPage->GetActiveObject()->GetColorTable(table);
        // Both bounds are needed because the object's table may differ in length from the item
        // list: 8 colours against 11 items would leave entries 8 to 10 at 0.
        for (size_t i = 0; i < m_Present.size() && i < table.size(); ++i)
            m_Present[i] = table[i];
    }
    m_Colors = m_Present;
}

void CColDlgFig::OnDefault() {
    // The two kinds of target have separate default sets.
    if (m_pFigure) {
        const auto d = FigureWindowDefaultColours();
        m_Colors.assign(d.begin(), d.end());
    } else {
        const auto d = ReportFigureDefaultColours();
        m_Colors.assign(d.begin(), d.end());
    }
}

void CColDlgFig::GiveColoursToTarget() {
    if (m_pFigure) {
        for (size_t i = 0; i < m_Colors.size(); ++i)
            m_pFigure->SetColor(static_cast<int>(i), m_Colors[i]);
    } else if (m_pPage && m_pPage->GetActiveObject()) {
        m_pPage->GetActiveObject()->SetColorTable(m_Colors);
    }
}

void CColDlgFig::OnApply() {
    // Must come before the repaint, because the Present swatch reads m_Present when it paints.
    m_Present = m_Colors;
    RepaintPresent();
    GiveColoursToTarget();
    // The target already holds the new colours here. A figure is then told to apply them, while a
    // report passes them to the callback, if one was set.
    if (m_pFigure)
        m_pFigure->ApplyColors(false, {});
    else if (m_applyToSelection)
        m_applyToSelection(m_Colors);
}

// Unlike OnApply, this stores the colours in the target without calling ApplyColors or the
// selection callback.
void CColDlgFig::OnOKButton() {
    m_Present = m_Colors;
    RepaintPresent();
    GiveColoursToTarget();
}

bool CColDlgFig::OnCommand(int id) {
    if (id == IDC_COLOR_ALL_FIGURES) {
        // The flag follows the box and changes the name shown; the colours stay as they are.
        if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(IDC_COLOR_ALL_FIGURES)))
            m_bAllFigures = box->GetValue();
        ShowName();
        return true;
    }
    return CColDlgBase::OnCommand(id);
}
