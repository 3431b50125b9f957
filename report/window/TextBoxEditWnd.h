#pragma once
#include "report/data/TextBoxEditor.h"

#include <functional>

class CDrawText;
class wxTextCtrl;
class wxWindow;

// The native editor of a report text box: a borderless multi-line rich-text control, a child
// of the report view, placed over the box in client pixels. Its text is converted between
// Windows-1252 and the control's Unicode; its look is one default style (font, effects,
// colour) and a background colour. When it takes the keyboard focus the box becomes the
// report's active object (the view's callback).
class CTextBoxEditWnd : public ITextBoxEditor {
public:
    using FocusCallback = std::function<void(CDrawText*)>;
    // A right click in the editor, at a point in the parent's client pixels: the box's own
    // context menu instead of the control's.
    using ContextCallback = std::function<void(CDrawText*, CPoint)>;
    CTextBoxEditWnd(wxWindow* parent, CDrawText* owner, FocusCallback onFocus,
                    ContextCallback onContext = {});
    ~CTextBoxEditWnd() override;
    CTextBoxEditWnd(const CTextBoxEditWnd&) = delete;
    CTextBoxEditWnd& operator=(const CTextBoxEditWnd&) = delete;

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void GetDefaultCharFormat(CHARFORMAT& out) const override;
    void SetDefaultCharFormat(const CHARFORMAT& cf) override;
    void SetBackgroundColor(COLORREF colour) override;
    void Show(bool show) override;
    bool IsVisible() const override;
    void MoveWindow(const CRect& client) override;
    CRect GetWindowRect() const override;
    void SetSel(int start, int end) override;
    bool HasSelection() const override;
    bool CanPaste() const override;
    bool CanUndo() const override;
    void Copy() override;
    void Cut() override;
    void Clear() override;
    void Paste() override;
    void Undo() override;

    wxTextCtrl* GetControl() const { return m_pCtrl; }

private:
    void ApplyStyle();
    void OnControlDestroyed(class wxWindowDestroyEvent& e);

    wxTextCtrl* m_pCtrl;  // null once the view destroyed it
    CDrawText* m_pOwner;
    CHARFORMAT m_cf;
    std::string m_lastText;  // the text once the control is gone
};
