/*
 * Draws the items of the levels combo as cells instead of text. The same OnDrawItem serves the
 * closed field and the dropped list, and tells them apart by the wx painting flags.
 */
#include "ui/LevelsCombo.h"

#include "core/editing/AtomEditorDrawing.h"
#include "platform/drawing/WxDC.h"
#include "ui/Atom.h"

#include <algorithm>
#include <cstring>

CLevelsCombo::CLevelsCombo(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : CComboBox(parent, id, pos, size, true) {
    // A narrow drop button leaves the field to the cells.
    SetButtonPosition(14, -1, wxRIGHT, 0);
}

// Paints plain white whatever the flags say, so a selected item gets no highlight from here.
void CLevelsCombo::OnDrawBackground(wxDC& dc, const wxRect& rect, int, int) const {
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
}

void CLevelsCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    // Also covers -1, which wx uses for no selection.
    if (item < 0 || item > 2)
        return;
    CWxDC cdc(dc, CWxDeviceInfo::ForSurface(dc));
    LOGFONT lf;
    lf.lfHeight = -std::max(GetFont().GetPixelSize().y, 8);
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    // wxODCB_PAINTING_CONTROL marks the closed field, which is therefore never drawn as selected.
    const bool inList = (flags & wxODCB_PAINTING_CONTROL) == 0;
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0 && inList;
    DrawLevelsComboItem(cdc, {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, item,
                        true, inList, selected, false, m_nItemWidth, lf,
                        PreferenceAtomColours());
    cdc.Flush();
}
