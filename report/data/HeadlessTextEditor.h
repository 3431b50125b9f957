#pragma once
#include "report/data/TextBoxEditor.h"

// A text box editor with no window: the text, the format, the selection and one level of
// undo held in memory, with a process-wide text clipboard. Text boxes use it when no report
// view exists (tests, headless documents), so that their text loads, stores and clones.
class CHeadlessTextEditor : public ITextBoxEditor {
public:
    CHeadlessTextEditor();

    std::string GetText() const override { return m_text; }
    void SetText(const std::string& text) override;
    void GetDefaultCharFormat(CHARFORMAT& out) const override;
    void SetDefaultCharFormat(const CHARFORMAT& cf) override;
    void SetBackgroundColor(COLORREF colour) override { m_background = colour; }
    void Show(bool show) override { m_visible = show; }
    bool IsVisible() const override { return m_visible; }
    void MoveWindow(const CRect& client) override { m_window = client; }
    CRect GetWindowRect() const override { return m_window; }
    void SetSel(int start, int end) override;
    bool HasSelection() const override { return m_selEnd > m_selStart; }
    bool CanPaste() const override { return !Clipboard().empty(); }
    bool CanUndo() const override { return m_canUndo; }
    void Copy() override;
    void Cut() override;
    void Clear() override;
    void Paste() override;
    void Undo() override;

    // Typing: replaces the selection by text (the editor can then undo it).
    void ReplaceSel(const std::string& text);
    COLORREF GetBackgroundColor() const { return m_background; }
    int GetSelStart() const { return m_selStart; }
    int GetSelEnd() const { return m_selEnd; }

    // The text the headless editors copy to and paste from.
    static std::string& Clipboard();

private:
    void Remember();

    std::string m_text;
    CHARFORMAT m_format;
    COLORREF m_background = 0x02FFFFFF;
    bool m_visible = false;
    CRect m_window;
    int m_selStart = 0;
    int m_selEnd = 0;
    bool m_canUndo = false;
    std::string m_undoText;
};
