#pragma once
#include "core/records/FontRecords.h"
#include "core/base/Types.h"

#include <string>

// The editor of a text box: a multi-line rich-text child window of the report view that shows
// and edits the box's text in place. The box's text is the editor's plain text (Windows-1252,
// lines separated by "\n"); its look is the editor's default character format (one face, size,
// effects and colour per box) and its background colour. The report view makes native editors;
// without a view a text box keeps its text in a CHeadlessTextEditor.
class ITextBoxEditor {
public:
    virtual ~ITextBoxEditor() = default;

    virtual std::string GetText() const = 0;
    // Replaces the whole contents; the editor's own undo forgets earlier typing.
    virtual void SetText(const std::string& text) = 0;

    // The default format with the mask the caller asks for filled in.
    virtual void GetDefaultCharFormat(CHARFORMAT& out) const = 0;
    // Applies cf as the default format and to the current selection.
    virtual void SetDefaultCharFormat(const CHARFORMAT& cf) = 0;
    // Palette-relative colour (0x02BBGGRR).
    virtual void SetBackgroundColor(COLORREF colour) = 0;

    virtual void Show(bool show) = 0;
    virtual bool IsVisible() const = 0;
    // Client pixels of the report view (y down); repaints.
    virtual void MoveWindow(const CRect& client) = 0;
    virtual CRect GetWindowRect() const = 0;

    // Character selection start..end; (-1, -1) removes the selection, (0, -1) selects all.
    virtual void SetSel(int start, int end) = 0;
    virtual bool HasSelection() const = 0;  // a non-empty text selection
    virtual bool CanPaste() const = 0;      // the system clipboard holds text
    virtual bool CanUndo() const = 0;       // the editor has typing to undo

    virtual void Copy() = 0;
    virtual void Cut() = 0;
    virtual void Clear() = 0;
    virtual void Paste() = 0;
    virtual void Undo() = 0;
};
