/*
 * Edits the paper, its orientation and four margins beside a small live picture of the sheet.
 * Lengths are held in twips; the fields show units of the chosen measure, converted only on the
 * way in and out. Each change to a field, the list or a radio button runs UpdatePicture, which
 * reads the controls and hands the result to the picture without touching the members. The members
 * change only at the end of DoDataExchange, once every margin has parsed and the four fit the
 * sheet.
 */
#include "report/window/PageSetupDlg.h"

#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/services/Text1252.h"
#include "report/data/PageSetupRules.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/paper.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace {

// Left, top, right, bottom: the same order as every margins array here, so one index serves the
// control and its value.
constexpr int kMarginIds[4] = {IDC_PSD_LEFT, IDC_PSD_TOP, IDC_PSD_RIGHT, IDC_PSD_BOTTOM};

// The sheet of a paper in twips (tenths of a millimetre in the paper database), width and
// height swapped for landscape; letter when the paper is unknown.
void SheetTwips(wxPaperSize paper, wxPrintOrientation orientation, int& width, int& height) {
    // Letter, 8.5 by 11 inches at 1440 twips per inch.
    width = 12240;
    height = 15840;
    if (wxThePrintPaperDatabase)
        if (const wxPrintPaperType* type = wxThePrintPaperDatabase->FindPaperType(paper);
            type && type->GetWidth() > 0 && type->GetHeight() > 0) {
            // 254 tenths of a millimetre make an inch. A4 is 2100 wide: 2100 * 1440 / 254 rounds
            // to 11906 twips.
            width = static_cast<int>(std::lround(type->GetWidth() * 1440.0 / 254.0));
            height = static_cast<int>(std::lround(type->GetHeight() * 1440.0 / 254.0));
        }
    if (orientation == wxLANDSCAPE)
        std::swap(width, height);
}

} // namespace

// ---- the picture ----

CPageSetupPicture::CPageSetupPicture(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPageSetupPicture::OnPaint, this);
    // The sheet is scaled to the window, so a new size calls for a full repaint and not just the
    // uncovered strip.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        Refresh();
    });
}

void CPageSetupPicture::SetPage(int sheetWidth, int sheetHeight, const int margins[4]) {
    // At least 1 on each side, because the rectangles below divide by the sheet's size.
    m_sheet[0] = std::max(1, sheetWidth);
    m_sheet[1] = std::max(1, sheetHeight);
    std::copy_n(margins, 4, m_margins);
    Refresh();
}

wxRect CPageSetupPicture::GetSheetRect() const {
    // The sheet as large as the picture allows, centred, with room for its shadow.
    const wxSize client = GetClientSize();
    // Twelve pixels are held back, six on each side once centred, which leaves space for the
    // shadow drawn four pixels to the right and below.
    const int roomW = std::max(1, client.x - 12);
    const int roomH = std::max(1, client.y - 12);
    // The smaller of the two ratios serves both axes, so the sheet keeps its shape and fits both
    // ways. In a room of 288 by 160 pixels a portrait letter sheet is limited by its height and
    // comes out 123 wide.
    const double scale = std::min(static_cast<double>(roomW) / m_sheet[0],
                                  static_cast<double>(roomH) / m_sheet[1]);
    const int w = std::max(1, static_cast<int>(m_sheet[0] * scale));
    const int h = std::max(1, static_cast<int>(m_sheet[1] * scale));
    return wxRect((client.x - w) / 2, (client.y - h) / 2, w, h);
}

wxRect CPageSetupPicture::GetMarginRect() const {
    const wxRect sheet = GetSheetRect();
    // Each axis gets its own factor, since the sheet's width and height were cut to whole pixels
    // separately.
    const double sx = static_cast<double>(sheet.width) / m_sheet[0];
    const double sy = static_cast<double>(sheet.height) / m_sheet[1];
    const int left = sheet.x + static_cast<int>(std::lround(m_margins[0] * sx));
    const int top = sheet.y + static_cast<int>(std::lround(m_margins[1] * sy));
    // GetRight and GetBottom give the last pixel inside the sheet, and a wxRect made from two
    // points includes both of them, so the sides match.
    const int right = sheet.GetRight() - static_cast<int>(std::lround(m_margins[2] * sx));
    const int bottom = sheet.GetBottom() - static_cast<int>(std::lround(m_margins[3] * sy));
    // Margins that cross would give a negative size. They collapse to one pixel instead, and
    // OnPaint leaves out a rectangle that thin.
    return wxRect(wxPoint(left, top), wxPoint(std::max(left, right), std::max(top, bottom)));
}

void CPageSetupPicture::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const wxRect sheet = GetSheetRect();
    // The sheet with its shadow.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawRectangle(sheet.x + 4, sheet.y + 4, sheet.width, sheet.height);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(sheet);
    // The margins: a solid one-pixel rectangle in the highlight colour.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxRect m = GetMarginRect();
    if (m.width > 1 && m.height > 1)
        dc.DrawRectangle(m);
}

// ---- the dialog ----

CPageSetupDlg::CPageSetupDlg(const wxPrintData& data, const int margins[4], bool metric,
                             wxWindow* parent)
    : CDialog(MakeTemplate(metric), parent), m_bMetric(metric), m_paper(data.GetPaperId()),
      m_orientation(data.GetOrientation() == wxLANDSCAPE ? wxLANDSCAPE : wxPORTRAIT) {
    std::copy_n(margins, 4, m_margins);
    // wxPAPER_NONE is left out of the size list, so letter takes its place and can be selected
    // there.
    if (m_paper == wxPAPER_NONE)
        m_paper = wxPAPER_LETTER;
}

CDialogTemplate CPageSetupDlg::MakeTemplate(bool metric) {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_PAGE_SETUP;
    t.caption = "Page Setup";
    t.cx = 250;
    t.cy = 214;
    t.items = {
        {IDC_PSD_PICTURE, K::Static, 8, 6, 234, 84, ""},
        {IDC_STATIC, K::GroupBox, 8, 94, 234, 32, "Paper"},
        {IDC_STATIC, K::Static, 16, 109, 26, 10, "Si&ze:"},
        {IDC_PSD_PAPER, K::ComboDropList, 46, 106, 188, 120, ""},
        {IDC_STATIC, K::GroupBox, 8, 130, 76, 54, "Orientation"},
        {IDC_PSD_PORTRAIT, K::RadioButton, 16, 145, 62, 12, "P&ortrait", true},
        {IDC_PSD_LANDSCAPE, K::RadioButton, 16, 163, 62, 12, "L&andscape"},
        {IDC_PSD_MARGINS, K::GroupBox, 90, 130, 152, 54, PageSetupMarginsCaption(metric)},
        {IDC_STATIC, K::Static, 98, 147, 28, 10, "&Left:"},
        {IDC_PSD_LEFT, K::Edit, 128, 145, 38, 13, ""},
        {IDC_STATIC, K::Static, 172, 147, 26, 10, "&Right:"},
        {IDC_PSD_RIGHT, K::Edit, 198, 145, 38, 13, ""},
        {IDC_STATIC, K::Static, 98, 165, 28, 10, "&Top:"},
        {IDC_PSD_TOP, K::Edit, 128, 163, 38, 13, ""},
        {IDC_STATIC, K::Static, 172, 165, 26, 10, "&Bottom:"},
        {IDC_PSD_BOTTOM, K::Edit, 198, 163, 38, 13, ""},
        {IDOK, K::DefPushButton, 140, 194, 48, 14, "OK"},
        {IDCANCEL, K::PushButton, 194, 194, 48, 14, "Cancel"},
    };
    return t;
}

bool CPageSetupDlg::OnInitDialog() {
    // The picture is a child window of the dialog, which deletes it; m_pPicture only points to it.
    m_pPicture = new CPageSetupPicture(this);
    SubclassDlgItem(IDC_PSD_PICTURE, m_pPicture);
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PSD_PAPER))) {
        combo->ResetContent();
        // Each name added to the list gets its id added to m_paperIds in the same step, so entry i
        // of one belongs to entry i of the other. Skipped papers must be missing from both, and
        // the list must keep its order.
        m_paperIds.clear();
        if (wxThePrintPaperDatabase)
            for (size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i) {
                const wxPrintPaperType* type = wxThePrintPaperDatabase->Item(i);
                if (!type || type->GetId() == wxPAPER_NONE)
                    continue;
                combo->AddString(ToCp1252(type->GetName()));
                m_paperIds.push_back(type->GetId());
            }
    }
    // The base class call comes after the list is filled, because loading selects the paper by
    // index. The handlers are bound after it and the picture is then drawn once from the loaded
    // controls.
    CDialog::OnInitDialog();
    for (int id : kMarginIds)
        if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id)))
            edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
                e.Skip();
                UpdatePicture();
            });
    if (auto* combo = GetDlgItem(IDC_PSD_PAPER))
        combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            e.Skip();
            UpdatePicture();
        });
    for (int id : {IDC_PSD_PORTRAIT, IDC_PSD_LANDSCAPE})
        if (wxWindow* radio = GetDlgItem(id))
            radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) {
                e.Skip();
                UpdatePicture();
            });
    UpdatePicture();
    return true;
}

// With nothing selected, as for a paper the database does not list, the result is the stored
// m_paper, so OK keeps that paper.
wxPaperSize CPageSetupDlg::SelectedPaper() const {
    const auto* combo = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_PSD_PAPER));
    const int sel = combo ? combo->GetCurSel() : -1;
    return sel >= 0 && static_cast<size_t>(sel) < m_paperIds.size() ? m_paperIds[static_cast<size_t>(sel)]
                                                                     : m_paper;
}

wxPrintOrientation CPageSetupDlg::SelectedOrientation() const {
    const auto* landscape = dynamic_cast<const wxRadioButton*>(GetDlgItem(IDC_PSD_LANDSCAPE));
    if (!landscape)
        return m_orientation;
    return landscape->GetValue() ? wxLANDSCAPE : wxPORTRAIT;
}

// Reads the controls and not the members, so the size follows a choice that has not been confirmed
// yet.
void CPageSetupDlg::GetSheetTwips(int& width, int& height) const {
    SheetTwips(SelectedPaper(), SelectedOrientation(), width, height);
}

void CPageSetupDlg::UpdatePicture() {
    // The picture does not exist before OnInitDialog.
    if (!m_pPicture)
        return;
    // The starting values are those last stored in the members, so a half-typed field falls back
    // to them and not to an earlier readable text.
    int margins[4];
    std::copy_n(m_margins, 4, margins);
    // Each margin as typed so far; one that does not read keeps its last value.
    for (int i = 0; i < 4; ++i) {
        int units = 0;
        if (ParseMargin(GetDlgItemText(kMarginIds[i]), m_bMetric, units))
            margins[i] = MarginFromDialogUnits(units, m_bMetric);
    }
    int w = 0, h = 0;
    GetSheetTwips(w, h);
    m_pPicture->SetPage(w, h, margins);
}

void CPageSetupDlg::GetMargins(int margins[4]) const { std::copy_n(m_margins, 4, margins); }

void CPageSetupDlg::DoDataExchange(CDataExchange* pDX) {
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PSD_PAPER));
    auto* portrait = dynamic_cast<wxRadioButton*>(GetDlgItem(IDC_PSD_PORTRAIT));
    auto* landscape = dynamic_cast<wxRadioButton*>(GetDlgItem(IDC_PSD_LANDSCAPE));
    if (!pDX->m_bSaveAndValidate) {
        for (int i = 0; i < 4; ++i)
            pDX->SetText(kMarginIds[i], FormatMargin(MarginToDialogUnits(m_margins[i], m_bMetric), m_bMetric));
        if (combo) {
            const auto it = std::find(m_paperIds.begin(), m_paperIds.end(), m_paper);
            // A paper missing from the list leaves it without a selection.
            combo->SetCurSel(it == m_paperIds.end() ? -1 : static_cast<int>(it - m_paperIds.begin()));
        }
        if (portrait && landscape) {
            portrait->SetValue(m_orientation != wxLANDSCAPE);
            landscape->SetValue(m_orientation == wxLANDSCAPE);
        }
        return;
    }
    int margins[4];
    const char* unit = m_bMetric ? "millimeters" : "inches";
    for (int i = 0; i < 4; ++i) {
        // Names the field before it is read, so that a failure returns the user to it.
        pDX->PrepareEditCtrl(kMarginIds[i]);
        int units = 0;
        if (!ParseMargin(pDX->GetText(kMarginIds[i]), m_bMetric, units)) {
            ShowMessageBox(std::string("Please enter a margin of 0 or more ") + unit + ".",
                           MB_OK | MB_ICONEXCLAMATION);
            // As in MFC, Fail leaves by exception, so the line below never converts a margin that
            // did not parse.
            pDX->Fail();
        }
        margins[i] = MarginFromDialogUnits(units, m_bMetric);
    }
    int w = 0, h = 0;
    GetSheetTwips(w, h);
    if (!MarginsFitSheet(margins, w, h)) {
        // Points at the axis that failed: on a sheet 12240 wide, left 7200 and right 7200 add up
        // to 14400, so the left field is chosen. Otherwise the fault lies in the height and the
        // top field is.
        pDX->PrepareEditCtrl(margins[0] + margins[2] >= w ? IDC_PSD_LEFT : IDC_PSD_TOP);
        ShowMessageBox("The margins overlap or lie outside the paper. Please enter smaller margins.",
                       MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // Stored only after all the checks, so a refused input leaves the earlier page setup whole.
    std::copy_n(margins, 4, m_margins);
    m_paper = SelectedPaper();
    m_orientation = SelectedOrientation();
}
