/*
 * Keeps a text box's text, default character format, selection and one undo step in memory, with
 * no window. Edits go through ReplaceSel, which saves the old text first and then replaces the
 * selected range. SetText and SetSel keep that range ordered and inside the text, which the
 * replacement relies on. The clipboard is one string shared by all these editors.
 */
#include "report/data/HeadlessTextEditor.h"

#include <algorithm>

CHeadlessTextEditor::CHeadlessTextEditor() { DefaultCharFormat(m_format); }

std::string& CHeadlessTextEditor::Clipboard() {
    static std::string text;
    return text;
}

void CHeadlessTextEditor::SetText(const std::string& text) {
    m_text = text;
    // The old offsets and undo text belong to the previous text, so both are dropped.
    m_selStart = m_selEnd = 0;
    m_canUndo = false;
}

void CHeadlessTextEditor::GetDefaultCharFormat(CHARFORMAT& out) const {
    // Only the fields the caller's mask asks for are filled in; the mask says which of them
    // the editor has.
    const std::uint32_t asked = out.dwMask;
    // The caller's structure size is saved across the copy, which would otherwise overwrite it.
    const std::uint32_t cbSize = out.cbSize;
    out = m_format;
    out.cbSize = cbSize;
    out.dwMask = asked & (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED |
                          CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET);
}

void CHeadlessTextEditor::SetDefaultCharFormat(const CHARFORMAT& cf) {
    // Fields outside the mask keep their values, as in a rich-edit control.
    const std::uint32_t m = cf.dwMask;
    constexpr std::uint32_t kEffectBits = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
                                          CFM_PROTECTED;
    // Only effects named in the mask change: with just CFM_BOLD set, an italic bit in cf is
    // ignored and the current italic state stays.
    m_format.dwEffects = (m_format.dwEffects & ~(m & kEffectBits)) | (cf.dwEffects & m & kEffectBits);
    if (m & CFM_COLOR) {
        m_format.crTextColor = cf.crTextColor;
        // The automatic-colour flag travels with the colour, so setting an explicit colour without
        // it turns automatic colour off.
        m_format.dwEffects = (m_format.dwEffects & ~CFE_AUTOCOLOR) | (cf.dwEffects & CFE_AUTOCOLOR);
    }
    if (m & CFM_SIZE)
        m_format.yHeight = cf.yHeight;
    if (m & CFM_OFFSET)
        m_format.yOffset = cf.yOffset;
    if (m & CFM_CHARSET)
        m_format.bCharSet = cf.bCharSet;
    if (m & CFM_FACE) {
        std::copy(std::begin(cf.szFaceName), std::end(cf.szFaceName), std::begin(m_format.szFaceName));
        // Guarantees termination even when the caller's face name fills the whole array.
        m_format.szFaceName[LF_FACESIZE - 1] = '\0';
        m_format.bPitchAndFamily = cf.bPitchAndFamily;
    }
    m_format.dwMask |= m;
}

void CHeadlessTextEditor::SetSel(int start, int end) {
    const int n = static_cast<int>(m_text.size());
    if (start < 0) {  // no selection: the caret at the end
        m_selStart = m_selEnd = n;
        return;
    }
    // For a text of 5 characters, (0, -1) selects 0 to 5, (4, 2) becomes 2 to 4, and (9, 9) puts
    // the caret at 5.
    if (end < 0 || end > n)
        end = n;
    start = std::min(start, n);
    m_selStart = std::min(start, end);
    m_selEnd = std::max(start, end);
}

void CHeadlessTextEditor::Remember() {
    m_undoText = m_text;
    m_canUndo = true;
}

void CHeadlessTextEditor::ReplaceSel(const std::string& text) {
    Remember();
    m_text.replace(static_cast<std::size_t>(m_selStart),
                   static_cast<std::size_t>(m_selEnd - m_selStart), text);
    // Leaves the caret behind the inserted text; with an empty string it stays where the removed
    // text began.
    m_selStart = m_selEnd = m_selStart + static_cast<int>(text.size());
}

void CHeadlessTextEditor::Copy() {
    if (HasSelection())
        Clipboard() = m_text.substr(static_cast<std::size_t>(m_selStart),
                                    static_cast<std::size_t>(m_selEnd - m_selStart));
}

void CHeadlessTextEditor::Cut() {
    // Must precede Clear, which collapses the selection that Copy reads.
    Copy();
    Clear();
}

void CHeadlessTextEditor::Clear() {
    if (HasSelection())
        ReplaceSel("");
}

void CHeadlessTextEditor::Paste() {
    if (CanPaste())
        ReplaceSel(Clipboard());
}

void CHeadlessTextEditor::Undo() {
    if (!m_canUndo)
        return;
    std::swap(m_text, m_undoText);  // a second undo redoes, as in the rich-edit control
    // The swapped-in text may be shorter, so the old offsets could lie past its end; the caret
    // goes to the end instead.
    m_selStart = m_selEnd = static_cast<int>(m_text.size());
}
