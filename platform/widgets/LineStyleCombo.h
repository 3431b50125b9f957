#pragma once
#include "core/numbers/BitFields.h"
#include "core/records/FontRecords.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/widgets/OwnerDrawItem.h"

class CDC;

// Modes of CLineStyleCombo.
constexpr int LINESTYLE_COMBO_LINES = 0;
constexpr int LINESTYLE_COMBO_MARKERS = 1;

// Item data of a line item that stands for a solid line of a width in pixels (the low 16 bits)
// rather than a line style number.
constexpr DWORD LINESTYLE_ITEM_WIDTH = 0x80000000u;

// One item of a line-style list, drawn into the context (device pixels): the background (grey
// C0C0C0 when selected, else white) and the focus rectangle; in line mode a number and a line
// across the rest of the item, in marker mode the marker centred. data is the item's data;
// font is the combo's font. Nothing is drawn for a negative index.
void DrawLineStyleItem(CDC& dc, const COwnerDrawItem& item, int mode, DWORD data,
                       const LOGFONT& font);

// A drop-down list whose items are pictures of line styles and widths (mode 0) or of point
// markers (mode 1). The dialog fills it with empty items and, in mode 0, gives each item its
// data (a line style number, or LINESTYLE_ITEM_WIDTH | pixels).
class CLineStyleCombo : public CComboBox {
public:
    CLineStyleCombo(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }

    void ResetContent() override;
    int AddString(const std::string& text) override;
    void SetItemData(int index, DWORD data);
    DWORD GetItemData(int index) const;

    // The combo's font as a logical font in pixels.
    LOGFONT ItemFont() const;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
    int m_nMode = LINESTYLE_COMBO_LINES;
    std::vector<DWORD> m_data;
};

// Fills the context's picture of an owner-drawn item from a wx paint request: the item, its
// rectangle, and selected/focused from the combo's flags.
COwnerDrawItem ComboDrawRequest(const wxRect& rect, int item, int flags);
