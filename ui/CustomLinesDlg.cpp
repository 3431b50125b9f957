/*
 * Edits the display and printing thickness of the user line styles on a working copy, m_styles,
 * where one word per style holds both values. The sliders show the style m_nCurrent, and
 * StoreCurrent packs their positions back into its word, so it has to run before m_nCurrent moves
 * on. The texts and the combo are then brought up to date from what was stored. DoDataExchange
 * copies all words to the preferences on a save, so leaving without one drops the changes.
 */
#include "ui/CustomLinesDlg.h"

#include "core/settings/Preferences.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/widgets/LineStyleCombo.h"

#include <wx/dcclient.h>
#include <wx/slider.h>

CCustomLinesDlg::CCustomLinesDlg(wxWindow* pParent) : CDialog(MakeTemplate(), pParent) {}

CDialogTemplate CCustomLinesDlg::MakeTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = IDD_CUSTOM_LINES;
    t.caption = "Customize Lines";
    t.cx = 140;
    t.cy = 93;
    // The two items named TEXT start empty; UpdateTexts fills them with the formatted thicknesses.
    t.items = {
        {IDC_LINES_COMBO, K::ComboDropList, 5, 6, 61, 103, ""},
        {IDC_LINES_DISPLAY, K::Slider, 76, 6, 58, 13, ""},
        {IDC_LINES_PRINT, K::Slider, 76, 24, 58, 13, ""},
        {IDC_LINES_DEFAULT, K::PushButton, 16, 74, 32, 13, "Default"},
        {IDCANCEL, K::PushButton, 59, 74, 32, 13, "Cancel"},
        {IDOK, K::DefPushButton, 102, 74, 32, 13, "OK"},
        {IDC_STATIC, K::StaticRight, 64, 42, 35, 10, "Display - "},
        {IDC_STATIC, K::StaticRight, 64, 54, 35, 10, "Printer - "},
        {IDC_LINES_DISPLAY_TEXT, K::Static, 102, 42, 32, 10, ""},
        {IDC_LINES_PRINT_TEXT, K::Static, 102, 54, 32, 10, ""},
    };
    return t;
}

bool CCustomLinesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_comboLines = new CLineStyleCombo(this, IDC_LINES_COMBO, wxDefaultPosition, wxDefaultSize);
    SubclassDlgItem(IDC_LINES_COMBO, m_comboLines);
    m_comboLines->SetMode(LINESTYLE_COMBO_LINES);
    // Track bars with ticks on white.
    const long sliderStyle = wxSL_HORIZONTAL | wxSL_AUTOTICKS;
    // Both sliders are created at their minimum; SetSliders moves them to the real values once
    // m_styles has been filled.
    m_sliderDisplay = new wxSlider(this, IDC_LINES_DISPLAY, kDisplayThicknessMin,
                                   kDisplayThicknessMin, kDisplayThicknessMax, wxDefaultPosition,
                                   wxDefaultSize, sliderStyle);
    SubclassDlgItem(IDC_LINES_DISPLAY, m_sliderDisplay);
    m_sliderPrint = new wxSlider(this, IDC_LINES_PRINT, kPrintThicknessMin, kPrintThicknessMin,
                                 kPrintThicknessMax, wxDefaultPosition, wxDefaultSize, sliderStyle);
    SubclassDlgItem(IDC_LINES_PRINT, m_sliderPrint);
    // Page and tick steps of the print slider are ten times those of the display slider, as its
    // values are in a much finer unit.
    m_sliderDisplay->SetPageSize(2);
    m_sliderPrint->SetPageSize(20);
    m_sliderDisplay->SetTickFreq(1);
    m_sliderPrint->SetTickFreq(10);

    // Without preferences the dialog still works: it starts from the factory styles and shows the
    // printing thickness in inches.
    CPreferences* prefs = GetAppPreferences();
    for (int i = 0; i < kLineStyleCount; ++i)
        m_styles[static_cast<size_t>(i)] =
            prefs ? prefs->GetPrefValue(PREF_LINE_WIDTHS + i) : FactoryLineStyles()[static_cast<size_t>(i)];
    m_bMetric = prefs ? !prefs->GetPrefOption(OPT_INCHES) : false;
    // The items have no text; the style word in the item data, marked with LINESTYLE_ITEM_WIDTH,
    // is what tells them apart.
    for (int i = 0; i < kLineStyleCount; ++i) {
        m_comboLines->AddString("");
        m_comboLines->SetItemData(i, m_styles[static_cast<size_t>(i)] | LINESTYLE_ITEM_WIDTH);
    }
    m_comboLines->SetCurSel(m_nCurrent);
    SetSliders();
    UpdateTexts();

    m_toolTip.Create(this);
    const std::pair<int, const char*> tips[] = {
        {IDC_LINES_COMBO, "User-defined lines"},   {IDC_LINES_DISPLAY, "Display thickness"},
        {IDC_LINES_PRINT, "Printing thickness"},   {IDC_LINES_DEFAULT, "Default lines"},
        {IDCANCEL, "Cancel input"},                {IDOK, "Process input, close dialog"},
    };
    for (const auto& [id, text] : tips)
        m_toolTip.AddTool(GetDlgItem(id), text);
    EnableDialogToolTips(this, &m_toolTip);
    RestoreDialogPos(this, POS_CUSTOM_LINES_DLG);

    // The handlers are bound last, so they can run only when m_styles, the sliders and the texts
    // have been filled.
    m_sliderDisplay->Bind(wxEVT_SLIDER, &CCustomLinesDlg::OnSlider, this);
    m_sliderPrint->Bind(wxEVT_SLIDER, &CCustomLinesDlg::OnSlider, this);
    m_comboLines->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelChange(); });
    Bind(wxEVT_PAINT, &CCustomLinesDlg::OnPaint, this);
    return true;
}

void CCustomLinesDlg::OnPaint(wxPaintEvent&) {
    // The track bars stand on white: the toolkit draws them over their parent, so the white
    // goes under them here (a background of their own would colour the ticks away too).
    wxPaintDC dc(this);
    // Without the transparent pen DrawRectangle would also draw an outline around each white area.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    for (const wxSlider* s : {m_sliderDisplay, m_sliderPrint})
        if (s)
            dc.DrawRectangle(s->GetRect());
}

void CCustomLinesDlg::SetSliders() {
    const std::uint32_t word = m_styles[static_cast<size_t>(m_nCurrent)];
    if (m_sliderDisplay)
        m_sliderDisplay->SetValue(static_cast<int>(DisplayThickness(word)));
    if (m_sliderPrint)
        m_sliderPrint->SetValue(static_cast<int>(PrintThickness(word)));
}

// Packs both slider positions into the current style's word, whichever slider moved. The sliders
// must therefore be showing the style m_nCurrent at the time of the call, or that style would take
// over the thicknesses of another. With redrawItem the combo's item follows as well.
void CCustomLinesDlg::StoreCurrent(bool redrawItem) {
    if (!m_sliderDisplay || !m_sliderPrint)
        return;
    const unsigned d = static_cast<unsigned>(m_sliderDisplay->GetValue());
    const unsigned p = static_cast<unsigned>(m_sliderPrint->GetValue());
    m_styles[static_cast<size_t>(m_nCurrent)] = LineStyleWord(d, p);
    if (redrawItem && m_comboLines) {
        m_comboLines->SetItemData(m_nCurrent, d | LINESTYLE_ITEM_WIDTH);
        RedrawCombo();
    }
}

// Refresh only marks the combo for painting; Update paints it at once, so the line keeps up while
// a slider is being dragged.
void CCustomLinesDlg::RedrawCombo() {
    if (!m_comboLines)
        return;
    m_comboLines->Refresh(true);
    m_comboLines->Update();
}

// Reads the stored word, not the sliders, so a moved slider has to go through StoreCurrent first.
void CCustomLinesDlg::UpdateTexts() {
    const std::uint32_t word = m_styles[static_cast<size_t>(m_nCurrent)];
    SetDlgItemText(IDC_LINES_DISPLAY_TEXT, DisplayThicknessText(DisplayThickness(word)));
    SetDlgItemText(IDC_LINES_PRINT_TEXT, PrintThicknessText(PrintThickness(word), m_bMetric));
}

void CCustomLinesDlg::OnSlider(wxCommandEvent& event) {
    // Only the display thickness shows in the combo.
    StoreCurrent(event.GetEventObject() == m_sliderDisplay);
    UpdateTexts();
}

// The sliders still hold the style being left, so they are stored before the index changes. Going
// from style 0 to style 3 writes m_styles[0], sets m_nCurrent to 3 and then loads the sliders from
// m_styles[3].
void CCustomLinesDlg::OnSelChange() {
    StoreCurrent(true);
    const int sel = m_comboLines->GetCurSel();
    // An empty or foreign selection keeps the former style, so m_nCurrent remains a valid index
    // into m_styles.
    if (sel >= 0 && sel < kLineStyleCount)
        m_nCurrent = sel;
    SetSliders();
    UpdateTexts();
}

bool CCustomLinesDlg::OnCommand(int id) {
    if (id == IDC_LINES_DEFAULT) {
        // Resets all styles, not just the current one, but only in the working copy: Cancel still
        // leaves the preferences as they were.
        m_styles = FactoryLineStyles();
        for (int i = 0; i < kLineStyleCount; ++i)
            if (m_comboLines)
                m_comboLines->SetItemData(i, m_styles[static_cast<size_t>(i)] | LINESTYLE_ITEM_WIDTH);
        // The sliders have to follow the reset, because the next StoreCurrent would otherwise
        // write their old positions over the factory value of the current style.
        SetSliders();
        UpdateTexts();
        RedrawCombo();
        return true;
    }
    return CDialog::OnCommand(id);
}

// Acts on a save only, since OnInitDialog fills the controls itself. The current style is stored
// once more before the copying, and without preferences the edits are dropped.
void CCustomLinesDlg::DoDataExchange(CDataExchange* pDX) {
    if (!pDX->m_bSaveAndValidate)
        return;
    StoreCurrent(false);
    if (CPreferences* prefs = GetAppPreferences())
        for (int i = 0; i < kLineStyleCount; ++i)
            prefs->SetPrefValue(PREF_LINE_WIDTHS + i, m_styles[static_cast<size_t>(i)]);
}

void CCustomLinesDlg::OnDestroy() { SaveDialogPos(this, POS_CUSTOM_LINES_DLG); }
