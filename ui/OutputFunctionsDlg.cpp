/*
 * Edits the document's output functions as text, with calculator-like buttons that insert pieces
 * at the selection. OnInitDialog copies the program from the document, puts the special editor in
 * place and records the initial layout. Button commands go through OnCommand to InsertText, while
 * OnOK saves through DoDataExchange and then checks the saved text. When the dialog is resized,
 * OnSize computes the new places from the recorded layout, so that layout must be complete before
 * the size handler is bound.
 */
#include "ui/OutputFunctionsDlg.h"

#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/services/Text1252.h"
#include "platform/drawing/WxDC.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/dialogs/ToolkitSize.h"
#include "ui/FunctionEdit.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace {

// Tool tips of the controls, in template order.
struct CTip {
    int id;
    const char* text;
};
// OnInitDialog adds a tip for each entry. The digit buttons 1316 to 1325 have no entry and so get
// no tip.
const CTip kTips[] = {
    {IDC_FUNCTION_EDIT, "Output functions"},
    {IDC_FUNCTION_COMBO, "Select a function"},
    {IDC_FUNCTION_INSERT, "Insert the selected function"},
    {IDC_FUNCTION_T, "T() changes from 0 to 1 along the time-axis"},
    {IDC_FUNCTION_S, "S() changes from 0 to 1 along the S-axis"},
    {IDC_FUNCTION_R, "R() changes from 0 to 1 along the R-axis"},
    {1333, "3.141593..."},
    {1334, "Imaginary unit"},
    {1327, "Parenthesis"},
    {1328, "Parenthesis"},
    {1332, "Divide"},
    {1331, "Multiply"},
    {1330, "Subtract, minus"},
    {1326, "Decimal point"},
    {1335, "Exponent, eg. 1E-3 = 0.001"},
    {1329, "Add, plus"},
    {1349, "Insert coherence term (levels 3 and 4)"},
    {1348, "Insert coherence term (levels 2 and 4)"},
    {1346, "Insert population term (level 4)"},
    {1347, "Insert coherence term (levels 1 and 4)"},
    {1343, "Insert population term (level 3)"},
    {1345, "Insert coherence term (levels 2 and 3)"},
    {1341, "Insert population term (level 2)"},
    {1344, "Insert coherence term (levels 1 and 3)"},
    {1340, "Insert population term (level 1)"},
    {1342, "Insert coherence term (levels 1 and 2)"},
    {IDC_FUNCTION_NEW, "Begin new expression"},
    {IDCANCEL, "Cancel input"},
    {IDOK, "Process input, close dialog"},
};

// The editor shows line breaks as "\n"; a text written elsewhere may hold "\r\n".
std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Only a "\r" directly before a "\n" is dropped: "a\r\nb" becomes "a\nb", while a lone "\r" or
    // one at the very end stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

} // namespace

// The document may be null; the dialog then starts with an empty program and keeps the result in
// m_strProgram only.
COutputFunctionsDlg::COutputFunctionsDlg(CQRTDoc* doc, wxWindow* pParent)
    : CDialog(MakeTemplate(), pParent), m_pDoc(doc) {}

CDialogTemplate COutputFunctionsDlg::MakeTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_OUTPUT_FUNCTIONS;
    t.caption = "Output Functions";
    t.cx = 186;
    t.cy = 233;
    // Resizing is what OnSize, the recorded margins and the painted size grip serve.
    t.sizable = true;
    t.items = {
        {IDC_FUNCTION_EDIT, K::EditMultiLine, 6, 7, 174, 63, ""},
        {IDC_FUNCTION_GROUP, K::GroupBox, 6, 75, 88, 34, "Mathematical Functions"},
        {IDC_FUNCTION_COMBO, K::ComboDropList, 11, 89, 43, 118, ""},
        {IDC_FUNCTION_INSERT, K::PushButton, 58, 89, 31, 12, "Insert"},
        {IDC_FUNCTION_VAR_GROUP, K::GroupBox, 95, 75, 85, 34, "Variable-type Functions"},
        {IDC_FUNCTION_T, K::PushButton, 102, 89, 22, 12, "T()"},
        {IDC_FUNCTION_S, K::PushButton, 128, 89, 22, 12, "S()"},
        {IDC_FUNCTION_R, K::PushButton, 154, 89, 21, 12, "R()"},
        {1333, K::PushButton, 6, 114, 18, 15, "Pi"},
        {1334, K::PushButton, 28, 114, 18, 15, "i"},
        {1327, K::PushButton, 50, 114, 18, 15, "("},
        {1328, K::PushButton, 72, 114, 18, 15, ")"},
        {1323, K::PushButton, 6, 132, 18, 15, "7"},
        {1324, K::PushButton, 28, 132, 18, 15, "8"},
        {1325, K::PushButton, 50, 132, 18, 15, "9"},
        {1332, K::PushButton, 72, 132, 18, 15, "/"},
        {1320, K::PushButton, 6, 150, 18, 15, "4"},
        {1321, K::PushButton, 28, 150, 18, 15, "5"},
        {1322, K::PushButton, 50, 150, 18, 15, "6"},
        {1331, K::PushButton, 72, 150, 18, 15, "*"},
        {1317, K::PushButton, 6, 168, 18, 15, "1"},
        {1318, K::PushButton, 28, 168, 18, 15, "2"},
        {1319, K::PushButton, 50, 168, 18, 15, "3"},
        {1330, K::PushButton, 72, 168, 18, 15, "-"},
        {1316, K::PushButton, 6, 186, 18, 15, "0"},
        {1326, K::PushButton, 28, 186, 18, 15, "."},
        {1335, K::PushButton, 50, 186, 18, 15, "E"},
        {1329, K::PushButton, 72, 186, 18, 15, "+"},
        {1349, K::PushButton, 103, 114, 36, 15, "Coh(3,4)"},
        {1348, K::PushButton, 144, 114, 36, 15, "Coh(2,4)"},
        {1346, K::PushButton, 103, 132, 36, 15, "Pop(4)"},
        {1347, K::PushButton, 144, 132, 36, 15, "Coh(1,4)"},
        {1343, K::PushButton, 103, 150, 36, 15, "Pop(3)"},
        {1345, K::PushButton, 144, 150, 36, 15, "Coh(2,3)"},
        {1341, K::PushButton, 103, 168, 36, 15, "Pop(2)"},
        {1344, K::PushButton, 144, 168, 36, 15, "Coh(1,3)"},
        {1340, K::PushButton, 103, 186, 36, 15, "Pop(1)"},
        {1342, K::PushButton, 144, 186, 36, 15, "Coh(1,2)"},
        {IDC_FUNCTION_NEW, K::PushButton, 6, 212, 36, 14, "New"},
        {IDCANCEL, K::PushButton, 98, 212, 36, 14, "Cancel"},
        {IDOK, K::DefPushButton, 144, 213, 36, 14, "OK"},
    };
    return t;
}

bool COutputFunctionsDlg::OnInitDialog() {
    // The special editor takes over the id before the base class's set-up, so anything there that
    // looks up IDC_FUNCTION_EDIT can find it.
    m_pEdit = new CFunctionEdit(this, IDC_FUNCTION_EDIT);
    SubclassDlgItem(IDC_FUNCTION_EDIT, m_pEdit);
    m_pCombo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FUNCTION_COMBO));
    if (m_pCombo)
        for (const char* text : FunctionTemplates())
            m_pCombo->AddString(text);
    // Loaded before the base class's set-up, because DoDataExchange fills the editor from this
    // member and not from the document.
    m_strProgram = m_pDoc ? WithoutCarriageReturns(m_pDoc->m_strOutputFunctions) : std::string();
    CDialog::OnInitDialog();
    // Comes after the base class's set-up so that text already in the editor is restyled too.
    ApplyCalculatorFont();
    RestoreDialogPos(this, POS_OUTPUT_FUNCTIONS_DLG);
    m_toolTip.Create(this);
    for (const CTip& tip : kTips)
        m_toolTip.AddTool(GetDlgItem(tip.id), tip.text);
    EnableDialogToolTips(this, &m_toolTip);
    if (m_pCombo)
        m_pCombo->SetCurSel(0);
    m_pEdit->SetSelection(0, 0);

    // The first size only records the initial client size and the editor's margins.
    const wxSize client = GetClientSize();
    m_cx = client.x;
    m_cy = client.y;
    const wxRect editor = m_pEdit->GetRect();
    // The margins are the gaps from the editor's right and lower edges to those of the client
    // area. In a client area 400 pixels wide, an editor from 12 to 388 gives a right margin of 12.
    // OnSize passes both to FunctionEditRect.
    m_rightMargin = m_cx - (editor.x + editor.width);
    m_bottomMargin = m_cy - (editor.y + editor.height);
    m_cy0 = m_cy;
    m_editRect0 = editor;
    // Each control that moves with the bottom edge is kept with its starting rectangle, which
    // OnSize shifts without ever updating it.
    for (const CDialogItem& item : Template().items)
        if (FollowsBottomEdge(item.id))
            if (wxWindow* w = GetDlgItem(item.id))
                m_followers.emplace_back(w, w->GetRect());
    // Bound only now, so that OnSize cannot run before the sizes, margins and followers are
    // recorded.
    Bind(wxEVT_SIZE, &COutputFunctionsDlg::OnSize, this);
    Bind(wxEVT_PAINT, &COutputFunctionsDlg::OnPaint, this);
    return true;
}

// Turns the stored calculator font record into wx attributes. A field of the record counts only if
// its mask bit is set; whatever is not set keeps the editor's present look. Without preferences or
// an editor nothing changes.
void COutputFunctionsDlg::ApplyCalculatorFont() {
    CPreferences* prefs = GetAppPreferences();
    if (!prefs || !m_pEdit)
        return;
    CHARFORMAT cf;
    prefs->GetFontRecord(PREFFONT_CALCULATOR, &cf);
    cf.dwMask &= ~CFM_CHARSET;
    wxTextAttr attr;
    if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0) {
        // The record holds the height in twips, 20 to the point, so 200 gives a 10 point font.
        // Face, bold, italic and underline are applied only together with a valid size, because
        // they are added to this font description.
        wxFontInfo info(cf.yHeight / 20.0);
        if ((cf.dwMask & CFM_FACE) && cf.szFaceName[0])
            info.FaceName(FromCp1252(cf.szFaceName));
        if ((cf.dwMask & CFM_BOLD) && (cf.dwEffects & CFE_BOLD))
            info.Bold();
        if ((cf.dwMask & CFM_ITALIC) && (cf.dwEffects & CFE_ITALIC))
            info.Italic();
        if ((cf.dwMask & CFM_UNDERLINE) && (cf.dwEffects & CFE_UNDERLINE))
            info.Underlined();
        const wxFont font(info);
        if (font.IsOk()) {
            attr.SetFont(font);
            m_pEdit->SetFont(font);
        }
    }
    // An automatic colour leaves the editor's own text colour in place.
    if ((cf.dwMask & CFM_COLOR) && !(cf.dwEffects & CFE_AUTOCOLOR)) {
        const wxColour colour(GetRValue(cf.crTextColor), GetGValue(cf.crTextColor),
                              GetBValue(cf.crTextColor));
        attr.SetTextColour(colour);
        m_pEdit->SetForegroundColour(colour);
    }
    // Text entered later takes this style; text already present needs the separate call below.
    m_pEdit->SetDefaultStyle(attr);
    // Restyle the text already shown.
    if (m_pEdit->GetLastPosition() > 0)
        m_pEdit->SetStyle(0, m_pEdit->GetLastPosition(), attr);
}

void COutputFunctionsDlg::DoDataExchange(CDataExchange* pDX) {
    pDX->PrepareEditCtrl(IDC_FUNCTION_EDIT);
    if (pDX->m_bSaveAndValidate) {
        // Saving updates the member as well as the document, since OnOK checks the member.
        m_strProgram = pDX->GetText(IDC_FUNCTION_EDIT);
        if (m_pDoc)
            m_pDoc->m_strOutputFunctions = m_strProgram;
    } else {
        pDX->SetText(IDC_FUNCTION_EDIT, m_strProgram);
    }
}

void COutputFunctionsDlg::OnOK() {
    // The exchange must run first, because it brings the edited text into m_strProgram for the
    // check.
    if (!UpdateData(true))
        return;
    const std::string errors = CheckOutputProgram(m_strProgram);
    // Errors do not block the dialog: OK in the message accepts the program as it is, and Cancel
    // goes back to the editor with the dialog still open.
    if (errors.empty() || ShowMessageBox(errors, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK)
        EndDialog(IDOK);
    else if (m_pEdit)
        m_pEdit->SetFocus();
}

void COutputFunctionsDlg::InsertText(const std::string& text, bool canUndo) {
    if (!m_pEdit)
        return;
    // The text replaces the current selection, or goes in at the caret when nothing is selected.
    // The focus then returns to the editor, so typing can go on after a button click.
    m_pEdit->ReplaceSel(text, canUndo);
    m_pEdit->SetFocus();
}

bool COutputFunctionsDlg::OnCommand(int id) {
    // An empty result means the id is not one of the calculator buttons, and the command is tried
    // against the other cases.
    if (const std::string text = CalculatorInsertText(id); !text.empty()) {
        InsertText(text);
        return true;
    }
    if (id == IDC_FUNCTION_INSERT) {
        if (m_pCombo) {
            // With nothing selected the first function is taken, so the index passed to GetLBText
            // is not negative.
            if (m_pCombo->GetCurSel() < 0)
                m_pCombo->SetCurSel(0);
            InsertText(m_pCombo->GetLBText(m_pCombo->GetCurSel()));
        }
        return true;
    }
    if (id == IDC_FUNCTION_NEW) {
        // New starts another line at the selection instead of clearing the program, and passes
        // false for canUndo, unlike the other inserts.
        InsertText("\n", false);
        return true;
    }
    return CDialog::OnCommand(id);
}

void COutputFunctionsDlg::OnSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize client = GetClientSize();
    const int cx = client.x, cy = client.y;
    // Placed from the initial places: a position of -1 is taken literally, not as "keep".
    const int dy = cy - m_cy0;
    // If the client area was 380 pixels high and is now 420, dy is 40 and a button that began at y
    // 350 goes to 390. Starting from the first rectangles keeps repeated resizing from adding up
    // errors, and going back to the old height restores the old places. Shrinking by 351 would
    // give y = -1, which is why the flag is needed.
    for (const auto& [w, r] : m_followers)
        w->SetSize(r.x, r.y + dy, r.width, r.height, wxSIZE_ALLOW_MINUS_ONE);
    if (m_pEdit) {
        const wxRect e = m_editRect0;
        // Built from the editor's first rectangle and the fixed margins, so this result too does
        // not depend on earlier sizes.
        const CRect r = FunctionEditRect(CRect{e.x, e.y, e.x + e.width, e.y + e.height}, cx, cy,
                                         m_rightMargin, m_bottomMargin);
        // A hidden editor keeps its last size; a low one shows without its scroll bars.
        if (FunctionEditVisible(r)) {
            // A very narrow window could make the width negative, so it is held at 0 or more.
            const wxSize size(std::max(0, r.right - r.left), r.bottom - r.top);
            FitScrollBarsTo(m_pEdit, size);
            m_pEdit->SetSize(r.left, r.top, size.x, size.y);
            m_pEdit->Show(true);
        } else {
            m_pEdit->Show(false);
        }
    }
    // The size grip is painted relative to the client area, so a full repaint is needed to remove
    // it from its former place.
    Refresh(true);
    m_cx = cx;
    m_cy = cy;
}

void COutputFunctionsDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC paint(this);
    CWxDC dc(paint, CWxDeviceInfo::ForWindow(this));
    const wxSize client = GetClientSize();
    // The colours are read at each paint, so a change of the system colours shows at the next one.
    const wxColour hi = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour sh = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const CPen highlight{PS_SOLID, 1, RGB(hi.Red(), hi.Green(), hi.Blue())};
    const CPen shadow{PS_SOLID, 1, RGB(sh.Red(), sh.Green(), sh.Blue())};
    for (const CGripLine& line : SizeGripLines(CRect{0, 0, client.x, client.y})) {
        // The previous pen is put back after each line, because both pens are local and must not
        // stay selected when this method ends.
        const CPen old = dc.SelectObject(line.highlight ? highlight : shadow);
        dc.MoveTo(line.from);
        dc.LineTo(line.to);
        dc.SelectObject(old);
    }
}

// Saves under the key that OnInitDialog restores from.
void COutputFunctionsDlg::OnDestroy() { SaveDialogPos(this, POS_OUTPUT_FUNCTIONS_DLG); }
