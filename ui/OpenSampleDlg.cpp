/*
 * Lets the user pick a built-in sample from a coloured list and say whether its help is wanted.
 * RunOpenSampleDialog runs the dialog; OnInitDialog swaps the template's list for the owner-drawn
 * one and fills it, and the selection handlers control the OK button. The list keeps its own row
 * texts, and its drawing goes through DrawSampleRow and SampleRowColours, which work on a device
 * context without needing the list. On saving, the data exchange moves the choice into the members
 * that the caller's result is taken from.
 */
#include "ui/OpenSampleDlg.h"

#include "core/drawing/DC.h"
#include "core/settings/Preferences.h"
#include "platform/services/Text1252.h"
#include "platform/drawing/WxDC.h"
#include "res/Samples.h"
#include "res/StringTable.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/widgets/TextExchange.h"
#include "res/IconPictures.h"
#include "ui/PictureBitmap.h"

#include <algorithm>
#include <cstring>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

namespace {

// Palette-relative form of a plain colour.
COLORREF PaletteRelative(COLORREF c) { return 0x02000000u | (c & 0xFFFFFFu); }

COLORREF FromWx(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

CSampleRowColours SystemColours() {
    CSampleRowColours c;
    c.windowText = FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    c.window = FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    c.highlightText = FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    c.highlight = FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    return c;
}

// The list font: the dialog font's height in a face of the old dialogs.
CFont ListFont(const wxWindow* window) {
    LOGFONT lf;
    // A negative height asks for the character height rather than the cell height. A dialog font
    // 13 pixels high gives -13; one of 6 is raised to the minimum and gives -8.
    lf.lfHeight = -std::max(window->GetFont().GetPixelSize().y, 8);
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    return CFont(lf);
}

}  // namespace

void SampleRowColours(const COwnerDrawItem& item, const CSampleRowColours& system,
                      int numColours, COLORREF& text, COLORREF& background) {
    // Selection wins over the group colour, so a selected sample looks the same on every display.
    if (item.selected) {
        text = system.highlightText;
        background = system.highlight;
    } else if (numColours == -1 && item.index >= 0 && item.index < SAMPLE_COUNT) {
        text = RGB(0, 0, 0);
        background = SampleGroupColour(SampleGroup(item.index));
    } else {
        text = system.windowText;
        background = system.window;
    }
    // Sets the high byte to 2 and keeps the three colour bytes: RGB(255, 0, 0), which is
    // 0x000000FF, becomes 0x020000FF.
    text = PaletteRelative(text);
    background = PaletteRelative(background);
}

void DrawSampleRow(CDC& dc, const COwnerDrawItem& item, const std::string& text,
                   const CSampleRowColours& system) {
    if (WantsItemPicture(item)) {
        COLORREF fg = 0, bg = 0;
        SampleRowColours(item, system, dc.GetDeviceCaps(NUMCOLORS), fg, bg);
        const COLORREF oldText = dc.SetTextColor(fg);
        const COLORREF oldBk = dc.SetBkColor(bg);
        dc.FillSolidRect(item.rect, bg);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const unsigned oldAlign = dc.SetTextAlign(TA_BOTTOM);
        // With TA_BOTTOM, y is the lower edge of the text. For a row from 40 to 58 and an "S" 16
        // pixels high, y is 49 + 8 = 57, which leaves one pixel below the text and one above it.
        const int y = (item.rect.top + item.rect.bottom) / 2 + dc.GetTextExtent("S").cy / 2;
        dc.ExtTextOut(item.rect.left, y, ETO_OPAQUE, &item.rect, text);
        dc.SetTextAlign(oldAlign);
        dc.SetBkMode(oldMode);
        dc.SetTextColor(oldText);
        dc.SetBkColor(oldBk);
    } else if (item.focusChanged) {
        DrawFocusRect(dc, item.rect);
    }
}

// ---- the list ----

CSampleListBox::CSampleListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_SUNKEN | wxVSCROLL), m_system(SystemColours()) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CSampleListBox::OnScroll, this);
}

int CSampleListBox::AddString(const std::string& text) {
    m_rows.push_back(text);
    // The count follows the stored text, since the virtual list asks for rows by index and
    // OnDrawItem reads them from m_rows.
    SetItemCount(m_rows.size());
    Refresh();
    return static_cast<int>(m_rows.size()) - 1;
}

std::string CSampleListBox::GetText(int row) const {
    // A row out of range gives an empty string instead of reading past the vector.
    return row >= 0 && row < GetCount() ? m_rows[static_cast<std::size_t>(row)] : std::string();
}

int CSampleListBox::GetCurSel() const {
    const int sel = GetSelection();
    return sel == wxNOT_FOUND ? -1 : sel;
}

void CSampleListBox::SetCurSel(int row) {
    // A row out of range clears the selection.
    SetSelection(row >= 0 && row < GetCount() ? row : wxNOT_FOUND);
}

int CSampleListBox::MeasureText(const std::string& text) const {
    // The client context takes a non-const window, while measuring leaves the list as it is.
    wxClientDC dc(const_cast<CSampleListBox*>(this));
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    cdc.SelectObject(ListFont(this));
    return cdc.GetTextExtent(text).cx;
}

wxCoord CSampleListBox::OnMeasureItem(size_t) const {
    wxClientDC dc(const_cast<CSampleListBox*>(this));
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    cdc.SelectObject(ListFont(this));
    // Rows share one height, whatever their text. The 2 extra pixels are the margins above and
    // below that DrawSampleRow's vertical placing relies on.
    return cdc.GetTextExtent("S").cy + 2;
}

// Left empty because DrawSampleRow fills the whole row, selection colour included.
void CSampleListBox::OnDrawBackground(wxDC&, const wxRect&, size_t) const {}

void CSampleListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    if (n >= m_rows.size())
        return;
    COwnerDrawItem item;
    item.index = static_cast<int>(n);
    item.rect = CRect{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    item.selected = IsSelected(n);
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    cdc.SelectObject(ListFont(this));
    DrawSampleRow(cdc, item, m_rows[n], m_system);
    // A second pass asks for the focus rectangle alone. It must come after the full row, whose
    // fill would cover it.
    if (item.selected && HasFocus()) {
        COwnerDrawItem focus = item;
        focus.drawEntire = false;
        focus.focusChanged = true;
        DrawSampleRow(cdc, focus, m_rows[n], m_system);
    }
    cdc.Flush();
}

// Rows are drawn whole again after a scroll.
void CSampleListBox::OnScroll(wxScrollWinEvent& event) {
    Refresh(true);
    // Skipping the event lets the list do the scrolling itself.
    event.Skip();
}

// ---- the dialog ----

COpenSampleDlg::COpenSampleDlg(wxWindow* parent) : CDialog(MakeTemplate(), parent) {}

COpenSampleDlg::~COpenSampleDlg() = default;

// Static, because the constructor passes the template to the base class before this object's own
// members exist.
CDialogTemplate COpenSampleDlg::MakeTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_OPEN_SAMPLE;
    t.caption = "Open Sample Document";
    t.cx = 172;
    t.cy = 207;
    t.items = {
        {IDC_SAMPLE_LIST, K::ListBox, 7, 7, 158, 160, ""},
        {IDC_SAMPLE_HELP, K::CheckBox, 7, 172, 158, 10, "Open help on the sample"},
        {IDC_SAMPLE_SHOW, K::PushButton, 7, 187, 40, 14, "Show"},
        {IDCANCEL, K::PushButton, 78, 187, 40, 14, "Cancel"},
        {IDOK, K::DefPushButton, 125, 187, 40, 14, "OK"},
    };
    return t;
}

bool COpenSampleDlg::OnInitDialog() {
    // The owner-drawn list in the place of the template's list.
    if (wxWindow* placeholder = GetDlgItem(IDC_SAMPLE_LIST)) {
        // The new list takes the placeholder's position and size and then its id, so later
        // look-ups of IDC_SAMPLE_LIST are meant to reach this list.
        m_listSamples = new CSampleListBox(this, ToWxId(IDC_SAMPLE_LIST), placeholder->GetPosition(),
                                           placeholder->GetSize());
        SubclassDlgItem(IDC_SAMPLE_LIST, m_listSamples);
        m_listSamples->Bind(wxEVT_LISTBOX, &COpenSampleDlg::OnSelChange, this);
        m_listSamples->Bind(wxEVT_LISTBOX_DCLICK, &COpenSampleDlg::OnDoubleClick, this);
    }
    CDialog::OnInitDialog();
    if (m_listSamples) {
        int widest = 0;
        for (int i = 0; i < SAMPLE_COUNT; ++i) {
            const std::string title = LoadString(IDR_SAMPLE_FIRST + i);
            m_listSamples->AddString(" " + title);
            // The title is measured without the leading blank its row has. The extent adds 20
            // pixels to the widest title, so 180 becomes 200.
            widest = std::max(widest, m_listSamples->MeasureText(title));
        }
        m_listSamples->SetHorizontalExtent(widest + 20);
    }
    CPreferences* prefs = GetAppPreferences();
    m_bHelp = prefs != nullptr && prefs->GetPrefOption(OPT_SAMPLE_HELP);
    // The option is read only after the base class's set-up, so the box is set here directly.
    if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(IDC_SAMPLE_HELP)))
        box->SetValue(m_bHelp);
    if (wxWindow* ok = GetDlgItem(IDOK))
        ok->Enable(false);  // until a sample is selected
    m_tip.Create(this);
    const std::pair<int, const char*> tips[] = {
        {IDC_SAMPLE_LIST, "List of samples"},
        {IDC_SAMPLE_HELP, "Open help on the sample document"},
        {IDCANCEL, "Cancel input"},
        {IDOK, "Process input, close dialog"},
    };
    for (const auto& [id, text] : tips)
        if (wxWindow* w = GetDlgItem(id))
            m_tip.AddTool(w, text);
    EnableDialogToolTips(this, &m_tip);
    RestoreDialogPos(this, POS_OPEN_SAMPLE_DLG);
    SetIcon(PictureIcon(IconPicture(ICON_OPEN_SAMPLE)));
    if (wxWindow* show = GetDlgItem(IDC_SAMPLE_SHOW))
        show->Hide();
    return true;
}

void COpenSampleDlg::DoDataExchange(CDataExchange* pDX) {
    pDX->PrepareCtrl(IDC_SAMPLE_LIST);
    if (m_listSamples) {
        // Saving with no row selected stores -1, which RunOpenSampleDialog treats like a cancelled
        // dialog.
        if (pDX->m_bSaveAndValidate)
            m_nSample = m_listSamples->GetCurSel();
        else
            m_listSamples->SetCurSel(m_nSample);
    }
    DDX_Check(pDX, IDC_SAMPLE_HELP, m_bHelp);
    // The option is written only in the saving direction; filling the controls leaves it alone.
    if (pDX->m_bSaveAndValidate)
        if (CPreferences* prefs = GetAppPreferences())
            prefs->SetPrefOption(OPT_SAMPLE_HELP, m_bHelp);
}

void COpenSampleDlg::OnSelChange(wxCommandEvent&) {
    if (wxWindow* ok = GetDlgItem(IDOK))
        ok->Enable(m_listSamples && m_listSamples->GetCurSel() >= 0);
}

void COpenSampleDlg::OnDoubleClick(wxCommandEvent&) {
    // Takes the same command route as the OK button, so the choice is handled alike for both.
    // Without a selected row nothing happens.
    if (m_listSamples && m_listSamples->GetCurSel() >= 0)
        OnCommand(IDOK);
}

// Saves under the key that OnInitDialog restores from.
void COpenSampleDlg::OnDestroy() { SaveDialogPos(this, POS_OPEN_SAMPLE_DLG); }

int RunOpenSampleDialog(bool& openHelp) {
    COpenSampleDlg dlg(nullptr);
    // On the -1 path openHelp keeps the caller's value, so it means something only with a valid
    // sample.
    if (dlg.DoModal() != IDOK || dlg.m_nSample < 0)
        return -1;
    openHelp = dlg.m_bHelp;
    return dlg.m_nSample;
}
