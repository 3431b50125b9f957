#pragma once
#include "report/data/Draw_Objct.h"
#include "report/data/TextBoxEditor.h"

#include <memory>
#include <string>

// A text box on the report page. Its text and look live in its editor (ITextBoxEditor): the
// report view's rich-text child window, or an in-memory editor when there is no view. On the
// screen the editor window shows the text over the box; on paper the box draws its background
// and its text itself.
class CDrawText : public CDraw_Objct {
public:
    // With a view: the rectangle of the client pixels (10, 10)-(310, 110) in report units.
    CDrawText();
    explicit CDrawText(const CRect& r);
    // Text, format, colours and visibility of the source's editor are copied.
    CDrawText(const CDrawText& src);
    CDrawText& operator=(const CDrawText&) = delete;
    ~CDrawText() override;

    std::string_view GetClassName() const override { return "CDrawText"; }
    // Base record, the text (string), the character format record, the background colour.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CDraw_Objct> Clone() const override;

    // Paper: background, border and word-wrapped text inside an 18-pixel margin. Screen: the
    // border only (the editor window shows the rest).
    void Draw(CDC* dc, bool paletteSelected) override;
    // Availability: copy, cut, clear need a text selection; paste text on the clipboard; undo
    // typing to undo; select all some text. With EDITCMD_QUERY only the availability is
    // returned; otherwise the first named command is carried out even when not available.
    bool EditCommand(unsigned flags) override;
    int GetContextMenuIndex() const override { return OBJMENU_TEXT; }
    void MoveBy(const CSize& d) override;
    void Show(bool show) override;
    void GetCharFormat(CHARFORMAT& out) const override;
    void GetColors(COLORREF* text, COLORREF* back) const override;
    bool IsTextBox() const override { return true; }
    // moveEditor: the editor window goes to r in client pixels, 6 pixels inside.
    void SetPosition(const CRect& r, bool keepSize, bool moveEditor, bool scrolled) override;
    // Adds the colour to the mask, applies cf to the editor and sets its background.
    void SetCharFormat(CHARFORMAT& cf) override;
    // Deselecting also removes the editor's text selection.
    void Select(bool select) override;
    void SetColors(COLORREF text, COLORREF back) override;

    std::string GetText() const;
    void SetText(const std::string& text);
    ITextBoxEditor* GetEditor() const { return m_pEdit.get(); }

    COLORREF m_crBack = 0;  // background of the box
    COLORREF m_crText = 0;  // text colour (not stored: the format holds it)

private:
    void CreateEditor();
    // Background from GEN38, the text-box font, the text colour from it.
    void ApplyPreferences();

    std::unique_ptr<ITextBoxEditor> m_pEdit;
};
