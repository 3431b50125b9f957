#include "report/data/DrawText.h"

#include "core/base/Archive.h"
#include "core/drawing/DC.h"
#include "core/drawing/FontConversion.h"
#include "core/base/ObjectFactory.h"
#include "core/drawing/DrawingToolkit.h"
#include "report/data/HeadlessTextEditor.h"
#include "report/data/ReportDefaults.h"
#include "report/data/ReportViewLink.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

const CObjectFactory::Registrar s_reg("CDrawText", [] { return std::make_unique<CDrawText>(); });

constexpr COLORREF kPaletteRelative = 0x02000000u;
constexpr int kEditorInset = 6;   // client pixels between the box and its editor window
constexpr int kPrintMargin = 18;  // device pixels between the box and its printed text

}  // namespace

CDrawText::CDrawText() {
    IReportViewLink* view = GetReportViewLink();
    if (view)
        m_rect = view->ClientToReport(CRect{10, 10, 310, 110}, true);
    CreateEditor();
    if (view && m_pEdit)
        m_pEdit->MoveWindow(CRect{10, 10, 310, 110});
    ApplyPreferences();
}

CDrawText::CDrawText(const CRect& r) : CDraw_Objct(r) {
    CreateEditor();
    if (IReportViewLink* view = GetReportViewLink(); view && m_pEdit)
        m_pEdit->MoveWindow(view->ReportToClient(m_rect, true));
    ApplyPreferences();
}

CDrawText::CDrawText(const CDrawText& src) : CDraw_Objct(src) {
    CreateEditor();
    m_crText = src.m_crText;
    m_crBack = src.m_crBack;
    if (!m_pEdit || !src.m_pEdit)
        return;
    m_pEdit->SetText(src.m_pEdit->GetText());
    CHARFORMAT cf;
    InitCharFormat(cf);
    src.m_pEdit->GetDefaultCharFormat(cf);
    SetCharFormat(cf);
    if (src.m_pEdit->IsVisible())
        m_pEdit->Show(true);
}

CDrawText::~CDrawText() = default;

void CDrawText::CreateEditor() {
    if (IReportViewLink* view = GetReportViewLink())
        m_pEdit = view->CreateTextBoxEditor(this);
    if (!m_pEdit)
        m_pEdit = std::make_unique<CHeadlessTextEditor>();
}

void CDrawText::ApplyPreferences() {
    m_crBack = TextBoxPrefBackground();
    CHARFORMAT cf;
    TextBoxPrefFont(cf);
    SetCharFormat(cf);
    m_crText = cf.crTextColor;
}

std::unique_ptr<CDraw_Objct> CDrawText::Clone() const {
    try {
        return std::make_unique<CDrawText>(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::string CDrawText::GetText() const { return m_pEdit ? m_pEdit->GetText() : std::string(); }

void CDrawText::SetText(const std::string& text) {
    if (m_pEdit)
        m_pEdit->SetText(text);
}

void CDrawText::Serialize(CArchive& ar) {
    CDraw_Objct::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteString(GetText());
        CHARFORMAT cf;
        GetCharFormat(cf);
        SerializeCharFormat(ar, cf);
        ar.WriteDWord(m_crBack);
        return;
    }
    // Everything is read before the editor changes.
    std::string text = ar.ReadString();
    CHARFORMAT cf;
    SerializeCharFormat(ar, cf);
    const COLORREF back = ar.ReadDWord();
    m_crBack = back;
    if (!m_pEdit)
        return;
    m_pEdit->SetText(text);
    // The stored byte is the editor's character set at the time of the save, whether or not
    // the stored mask names it (a save asks the editor without the character-set bit): taken
    // back always, so that loading and saving again gives the same bytes.
    cf.dwMask |= CFM_CHARSET;
    SetCharFormat(cf);
    m_pEdit->Show(true);
}

void CDrawText::Draw(CDC* dc, bool) {
    const bool printing = dc->IsPrinting();
    if (printing)
        dc->FillSolidRect(m_rect, OutputColor(m_crBack, IsGreyOutput()));

    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    if (GetLineStyle(GetBorderStyle(), GetDCKind(*dc), 0, &pen))
        DrawFrameRectPen(dc, &m_rect, &pen);

    if (!printing || !m_pEdit)
        return;
    const std::string text = m_pEdit->GetText();
    CHARFORMAT cf;
    InitCharFormat(cf);
    m_pEdit->GetDefaultCharFormat(cf);
    ClampFontRecord(cf);  // the font dialog's sizes at most, whatever was set
    LOGFONT lf;
    CharFormatToLogFont(&cf, &lf);  // height in screen pixels
    lf.lfHeight = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{lf.lfHeight} * (1000 / GetScreenLogPixelsY()), INT32_MIN, INT32_MAX));  // report units
    const CFont oldFont = dc->SelectObject(CFont(lf));
    const COLORREF oldColour = dc->SetTextColor(cf.crTextColor | kPaletteRelative);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const unsigned oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    const CSize margin = dc->DPtoLP(CSize{kPrintMargin, kPrintMargin});
    // On a coarse device (the preview, a 72-dpi page) 18 pixels are a quarter inch, which
    // wraps titles and leaves one-line boxes an upside-down clip that hides all their text:
    // the margin is at most the screen editor's inset (thousandths of an inch at 96 per inch),
    // so the page wraps as the screen does.
    constexpr int kMaxMargin = kEditorInset * 1000 / 96;
    const int dx = std::min(std::abs(margin.cx), kMaxMargin);
    const int dy = std::min(std::abs(margin.cy), kMaxMargin);
    CRect r{m_rect.left + dx, m_rect.top - dy, m_rect.right - dx, m_rect.bottom + dy};
    dc->DrawText(text, r, DT_WORDBREAK | DT_NOPREFIX);
    dc->SetTextAlign(oldAlign);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

bool CDrawText::EditCommand(unsigned flags) {
    if (!m_pEdit)
        return false;
    bool available;
    if (flags & (EDITCMD_COPY | EDITCMD_CUT | EDITCMD_CLEAR))
        available = m_pEdit->HasSelection();
    else if (flags & EDITCMD_PASTE)
        available = m_pEdit->CanPaste();
    else if (flags & EDITCMD_UNDO)
        available = m_pEdit->CanUndo();
    else if (flags & EDITCMD_SELECT_ALL)
        available = !m_pEdit->GetText().empty();
    else
        return false;
    if (flags & EDITCMD_QUERY)
        return available;
    if (flags & EDITCMD_COPY)
        m_pEdit->Copy();
    else if (flags & EDITCMD_CUT)
        m_pEdit->Cut();
    else if (flags & EDITCMD_CLEAR)
        m_pEdit->Clear();
    else if (flags & EDITCMD_PASTE)
        m_pEdit->Paste();
    else if (flags & EDITCMD_UNDO)
        m_pEdit->Undo();
    else
        m_pEdit->SetSel(0, -1);
    return available;
}

void CDrawText::MoveBy(const CSize& d) {
    CDraw_Objct::MoveBy(d);
    SetPosition(m_rect, false, true, false);
}

void CDrawText::Show(bool show) {
    if (m_pEdit)
        m_pEdit->Show(show);
}

void CDrawText::GetCharFormat(CHARFORMAT& out) const {
    InitCharFormat(out);
    if (m_pEdit)
        m_pEdit->GetDefaultCharFormat(out);
}

void CDrawText::GetColors(COLORREF* text, COLORREF* back) const {
    if (text)
        *text = m_crText;
    if (back)
        *back = m_crBack;
}

void CDrawText::SetPosition(const CRect& r, bool, bool moveEditor, bool scrolled) {
    m_rect = r;
    IReportViewLink* view = GetReportViewLink();
    if (!moveEditor || !view || !m_pEdit)
        return;
    CRect c = view->ReportToClient(r, scrolled);
    c.left += kEditorInset;
    c.top += kEditorInset;
    c.right -= kEditorInset;
    c.bottom -= kEditorInset;
    m_pEdit->MoveWindow(c);
}

void CDrawText::SetCharFormat(CHARFORMAT& cf) {
    if (!m_pEdit)
        return;
    cf.dwMask |= CFM_COLOR;
    m_pEdit->SetDefaultCharFormat(cf);
    m_pEdit->SetBackgroundColor(m_crBack | kPaletteRelative);
}

void CDrawText::Select(bool select) {
    CDraw_Objct::Select(select);
    if (!select && m_pEdit)
        m_pEdit->SetSel(-1, -1);
}

void CDrawText::SetColors(COLORREF text, COLORREF back) {
    m_crText = text;
    m_crBack = back;
    if (!m_pEdit)
        return;
    CHARFORMAT cf;
    cf.cbSize = sizeof(CHARFORMAT);
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = text | kPaletteRelative;
    SetCharFormat(cf);
}
