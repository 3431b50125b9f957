/*
 * Keeps one marker character per row beside the base list's rows, passes it to the row drawing,
 * and asks the lock query at each toggle check.
 */
#include "ui/TransList.h"

#include "core/editing/AtomEditorDrawing.h"
#include "ui/Atom.h"

CTransList::CTransList(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : CCheckList(parent, id, pos, size) {}

void CTransList::ResetContent() {
    m_markers.clear();
    CCheckList::ResetContent();
}

void CTransList::SetItemData(int row, char marker) {
    if (row < 0 || row >= GetCount())
        return;
    // Storage grows only when a marker is set: setting row 2 of 5 on an empty vector makes five
    // entries, the others 0.
    if (m_markers.size() < static_cast<size_t>(GetCount()))
        m_markers.resize(static_cast<size_t>(GetCount()), 0);
    m_markers[static_cast<size_t>(row)] = marker;
}

char CTransList::GetItemData(int row) const {
    // Rows added since the last growth have no entry yet and read as 0.
    return row >= 0 && static_cast<size_t>(row) < m_markers.size() && row < GetCount()
               ? m_markers[static_cast<size_t>(row)]
               : 0;
}

void CTransList::RedrawRow(int row) {
    if (row >= 0 && row < GetCount())
        RefreshRow(static_cast<size_t>(row));
}

void CTransList::DrawRow(CDC& dc, const COwnerDrawItem& item, const std::string& text) const {
    DrawTransListRow(dc, item.rect, item.index, text, GetItemData(item.index),
                     WantsItemPicture(item), item.selected, item.focused, RowFont(),
                     PreferenceAtomColours());
}

bool CTransList::CanToggle(int row) const {
    // With no query set, the base class alone decides.
    if (m_locked && m_locked())
        return false;
    return CCheckList::CanToggle(row);
}
