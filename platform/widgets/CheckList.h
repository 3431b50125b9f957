#pragma once
#include "core/records/FontRecords.h"
#include "core/base/Types.h"
#include "platform/widgets/OwnerDrawItem.h"

#include <string>
#include <vector>

#include <wx/vlbox.h>

class CDC;

// Check states of a CCheckList row.
constexpr int CHECK_UNCHECKED = 0;
constexpr int CHECK_CHECKED = 1;
constexpr int CHECK_INDETERMINATE = 2;

// The colours of a check-list row: text on background.
struct CCheckRowColours {
    COLORREF windowText = RGB(0, 0, 0);
    COLORREF window = RGB(255, 255, 255);
    COLORREF highlightText = RGB(255, 255, 255);
    COLORREF highlight = RGB(0, 0, 128);
};

// The text colour and background of a row: grey 808080 on the window colour when the row (or
// the list) is disabled, the highlight colours when it is selected, else window text on window.
void CheckRowColours(const COwnerDrawItem& item, const CCheckRowColours& system,
                     COLORREF& text, COLORREF& background);

// The text part of a check-list row (the part right of its check box), device pixels: the text
// at the left edge, centred vertically in a row of height rowHeight for a text of textHeight,
// drawn opaque over the rectangle; then the focus rectangle when the row has the focus (also
// for a negative index). The context's colours are restored afterwards.
void DrawCheckListRow(CDC& dc, const COwnerDrawItem& item, const std::string& text,
                      int rowHeight, int textHeight, const CCheckRowColours& system);

// A list of rows with a check box at the left of each (states 0 unchecked, 1 checked, 2
// indeterminate). Rows show their text in the system's list colours. A click on the box of an
// indeterminate row only selects the row; on any other box it toggles the check and tells the
// parent (wxEVT_CHECKLISTBOX with the row); any click selects the row and tells the parent
// (wxEVT_LISTBOX, also for the row already selected) and a double click also sends
// wxEVT_LISTBOX_DCLICK.
class CCheckList : public wxVListBox {
public:
    CCheckList(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    int AddString(const std::string& text); // Windows-1252; returns the row
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    std::string GetText(int row) const;

    int GetCheck(int row) const;           // 0 outside the rows
    void SetCheck(int row, int state);     // 0, 1 or 2
    void EnableRow(int row, bool enable);
    bool IsRowEnabled(int row) const;

    int GetCurSel() const { return GetSelection(); }
    void SetCurSel(int row);

    // Fixed height of every row in pixels (at least the text's).
    void SetItemHeight(int height);
    int GetItemHeight() const { return m_rowHeight; }
    // The height of a text in the list's font.
    int MeasureTextHeight(const std::string& text) const;

    // The row under a client point, and whether the point is on its check box; -1 for none.
    int HitRow(const wxPoint& p, bool* onCheckBox) const;
    // A click at a client point as the mouse gives it (double: a double click).
    void Click(const wxPoint& p, bool doubleClick);

protected:
    // The part of a row right of its check box (item.rect); the default writes the text in
    // the system's list colours.
    virtual void DrawRow(CDC& dc, const COwnerDrawItem& item, const std::string& text) const;
    // Whether a click on the box of a row (or Space) may change its check; the default: an
    // enabled row that is not indeterminate.
    virtual bool CanToggle(int row) const;
    // The list's font as a logical font in pixels.
    LOGFONT RowFont() const;

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    struct Row {
        std::string text;
        int check = CHECK_UNCHECKED;
        bool enabled = true;
    };
    int CheckBoxWidth() const;
    void OnLeftDown(wxMouseEvent& e);
    void OnLeftDClick(wxMouseEvent& e);
    void OnKey(wxKeyEvent& e);
    void Toggle(int row);
    void SelectRow(int row);

    std::vector<Row> m_rows;
    int m_rowHeight = 0;
};
