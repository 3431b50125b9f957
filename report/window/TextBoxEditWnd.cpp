/*
 * Keeps a native text control as the in-place editor of a report text box and stays usable after
 * that control has been destroyed. The constructor creates the control hidden, and the destroy
 * handler saves its text and clears the pointer. From then on the text calls work on the saved
 * copy, while calls that need the control do nothing or report an empty state. The character
 * format is held separately: setters merge changes into it, and one routine pushes the whole style
 * to the control.
 */
#include "report/window/TextBoxEditWnd.h"

#include "core/drawing/FontConversion.h"
#include "platform/services/Text1252.h"
#include "platform/drawing/WxDC.h"
#include "report/data/DrawText.h"
#include "platform/services/ClipboardWatch.h"

#include <algorithm>

#include <wx/event.h>
#include <wx/textctrl.h>

namespace {

// Red sits in the low byte, so 0x0000FF gives pure red and 0xFF0000 pure blue.
wxColour ToColour(COLORREF c) {
    return wxColour(static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                    static_cast<unsigned char>((c >> 16) & 0xFF));
}

// The screen font of a character format (its height in screen pixels at 96 per inch).
wxFont ScreenFont(const CHARFORMAT& cf) {
    LOGFONT lf;
    CharFormatToLogFont(&cf, &lf);
    // A context of its own each time: no wx object may outlive the toolkit at exit.
    CWxMemoryDC measure(1, 1, 96);
    return measure.MakeFont(lf);
}

}  // namespace

CTextBoxEditWnd::CTextBoxEditWnd(wxWindow* parent, CDrawText* owner, FocusCallback onFocus,
                                 ContextCallback onContext)
    : m_pCtrl(new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(1, 1),
                             wxTE_MULTILINE | wxTE_RICH2 | wxTE_NO_VSCROLL | wxBORDER_NONE)),
      m_pOwner(owner) {
    DefaultCharFormat(m_cf);
    m_pCtrl->Hide();
    // The view destroys its children when it goes; the box may outlive it.
    m_pCtrl->Bind(wxEVT_DESTROY, &CTextBoxEditWnd::OnControlDestroyed, this);
    if (onContext)
        m_pCtrl->Bind(wxEVT_RIGHT_DOWN, [this, onContext](wxMouseEvent& e) {
            // Not skipped: the control's own pop-up menu does not appear.
            const wxPoint p = m_pCtrl->GetPosition() + e.GetPosition();
            // The event position is relative to the control; adding the control's own position
            // turns it into the parent's client pixels, which the callback expects.
            onContext(m_pOwner, CPoint{p.x, p.y});
        });
    m_pCtrl->Bind(wxEVT_SET_FOCUS, [this, onFocus](wxFocusEvent& e) {
        // Skipping lets the control still do its own focus handling, such as showing the caret.
        e.Skip();
        if (onFocus)
            onFocus(m_pOwner);
    });
}

void CTextBoxEditWnd::OnControlDestroyed(wxWindowDestroyEvent& e) {
    e.Skip();
    // Destroy events travel up from child windows, so only the control's own destruction may clear
    // the pointer.
    if (e.GetWindow() != m_pCtrl)
        return;
    // The text stays readable (the document may still be stored).
    m_lastText = ToCp1252(m_pCtrl->GetValue());
    std::erase(m_lastText, '\r');
    m_pCtrl = nullptr;
}

CTextBoxEditWnd::~CTextBoxEditWnd() {
    if (m_pCtrl) {
        // Unbound first, because destroying the control sends the event, which would otherwise
        // call into this object while it is being torn down.
        m_pCtrl->Unbind(wxEVT_DESTROY, &CTextBoxEditWnd::OnControlDestroyed, this);
        m_pCtrl->Destroy();
    }
}

std::string CTextBoxEditWnd::GetText() const {
    if (!m_pCtrl)
        return m_lastText;
    std::string text = ToCp1252(m_pCtrl->GetValue());
    std::erase(text, '\r');
    return text;
}

void CTextBoxEditWnd::SetText(const std::string& text) {
    if (!m_pCtrl) {
        m_lastText = text;
        return;
    }
    // ChangeValue sends no text-changed event, unlike SetValue. The style follows because it must
    // cover the new text, and the modified flag is reset last so that loading does not count as a
    // user's edit.
    m_pCtrl->ChangeValue(FromCp1252(text));
    ApplyStyle();
    m_pCtrl->DiscardEdits();
}

void CTextBoxEditWnd::GetDefaultCharFormat(CHARFORMAT& out) const {
    // Only the fields the caller's mask asks for; the mask says which of them the editor has.
    const std::uint32_t asked = out.dwMask;
    const std::uint32_t cbSize = out.cbSize;
    // The whole format is copied whatever was asked, so a caller may rely only on the fields named
    // in the returned mask.
    out = m_cf;
    out.cbSize = cbSize;
    out.dwMask = asked & (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED |
                          CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET);
}

void CTextBoxEditWnd::SetDefaultCharFormat(const CHARFORMAT& cf) {
    // Only the fields the mask names change.
    if (cf.dwMask & CFM_FACE)
        std::copy(std::begin(cf.szFaceName), std::end(cf.szFaceName), std::begin(m_cf.szFaceName));
    if (cf.dwMask & CFM_SIZE)
        m_cf.yHeight = cf.yHeight;
    if (cf.dwMask & CFM_OFFSET)
        m_cf.yOffset = cf.yOffset;
    if (cf.dwMask & CFM_COLOR)
        m_cf.crTextColor = cf.crTextColor;
    if (cf.dwMask & CFM_CHARSET)
        m_cf.bCharSet = cf.bCharSet;
    const std::uint32_t effects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED;
    // Each of these effects has the same bit value as its mask flag, so the mask selects effect
    // bits directly. With bold and italic set, a mask of bold alone and no effects clears bold and
    // leaves italic.
    const std::uint32_t changed = cf.dwMask & effects;
    m_cf.dwEffects = (m_cf.dwEffects & ~changed) | (cf.dwEffects & changed);
    if (cf.dwMask & CFM_COLOR)
        m_cf.dwEffects = (m_cf.dwEffects & ~CFE_AUTOCOLOR) | (cf.dwEffects & CFE_AUTOCOLOR);
    ApplyStyle();
}

// The default style serves text typed later, while SetStyle restyles what is already there.
void CTextBoxEditWnd::ApplyStyle() {
    if (!m_pCtrl)
        return;
    wxTextAttr attr;
    attr.SetFont(ScreenFont(m_cf));
    attr.SetTextColour(ToColour(m_cf.crTextColor & 0xFFFFFF));
    attr.SetBackgroundColour(m_pCtrl->GetBackgroundColour());
    m_pCtrl->SetDefaultStyle(attr);
    m_pCtrl->SetStyle(0, m_pCtrl->GetLastPosition(), attr);
    m_pCtrl->SetFont(attr.GetFont());
    m_pCtrl->SetForegroundColour(attr.GetTextColour());
}

void CTextBoxEditWnd::SetBackgroundColor(COLORREF colour) {
    if (!m_pCtrl)
        return;
    m_pCtrl->SetBackgroundColour(ToColour(colour & 0xFFFFFF));
    // Must follow the new background, since the style reads that colour back from the control.
    ApplyStyle();
    m_pCtrl->Refresh();
}

void CTextBoxEditWnd::Show(bool show) {
    if (m_pCtrl)
        m_pCtrl->Show(show);
}

bool CTextBoxEditWnd::IsVisible() const { return m_pCtrl && m_pCtrl->IsShown(); }

void CTextBoxEditWnd::MoveWindow(const CRect& client) {
    if (!m_pCtrl)
        return;
    // An empty or inverted rectangle still gives one pixel: left 10 and right 10 make a width of
    // 1.
    const int w = std::max(1, client.right - client.left);
    const int h = std::max(1, client.bottom - client.top);
    const wxRect now = m_pCtrl->GetRect();
    // An unchanged rectangle causes no resize.
    if (now != wxRect(client.left, client.top, w, h))
        m_pCtrl->SetSize(client.left, client.top, w, h);
}

CRect CTextBoxEditWnd::GetWindowRect() const {
    if (!m_pCtrl)
        return {};
    const wxRect r = m_pCtrl->GetRect();
    return CRect{r.x, r.y, r.x + r.width, r.y + r.height};
}

void CTextBoxEditWnd::SetSel(int start, int end) {
    if (!m_pCtrl)
        return;
    // A negative start drops the selection and leaves the caret where it is.
    if (start < 0) {
        const long at = m_pCtrl->GetInsertionPoint();
        m_pCtrl->SetSelection(at, at);
        return;
    }
    m_pCtrl->SetSelection(start, end < 0 ? -1 : end);
}

bool CTextBoxEditWnd::HasSelection() const {
    if (!m_pCtrl)
        return false;
    long from = 0, to = 0;
    m_pCtrl->GetSelection(&from, &to);
    return from != to;
}

bool CTextBoxEditWnd::CanPaste() const {
    if (!m_pCtrl)
        return false;
    return CClipboardWatch::HasText();
}

bool CTextBoxEditWnd::CanUndo() const { return m_pCtrl && m_pCtrl->CanUndo(); }
void CTextBoxEditWnd::Copy() {
    if (m_pCtrl)
        m_pCtrl->Copy();
}
void CTextBoxEditWnd::Cut() {
    if (m_pCtrl)
        m_pCtrl->Cut();
}

void CTextBoxEditWnd::Clear() {
    if (!m_pCtrl)
        return;
    long from = 0, to = 0;
    m_pCtrl->GetSelection(&from, &to);
    // With nothing selected the text stays untouched.
    if (from != to)
        m_pCtrl->Remove(from, to);
}

void CTextBoxEditWnd::Paste() {
    if (m_pCtrl)
        m_pCtrl->Paste();
}
void CTextBoxEditWnd::Undo() {
    if (m_pCtrl)
        m_pCtrl->Undo();
}
