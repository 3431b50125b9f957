/*
 * Keeps the rectangle, selection and border flags shared by the report objects, and reads and
 * writes them. Storing and loading must use the same field order.
 */
#include "report/Draw_Objct.h"

#include "core/Archive.h"

void CDraw_Objct::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(m_rect.left);
        ar.WriteInt(m_rect.top);
        ar.WriteInt(m_rect.right);
        ar.WriteInt(m_rect.bottom);
        ar.WriteDWord(m_dwFlags);
        Select(false);
        return;
    }
    CRect r;
    r.left = ar.ReadInt();
    r.top = ar.ReadInt();
    r.right = ar.ReadInt();
    r.bottom = ar.ReadInt();
    m_dwFlags = ar.ReadDWord();
    // Placed through the virtual call, so a derived class can react to its new position.
    // Deselecting comes after the flags are read, since the stored word may carry the selected
    // bit.
    SetPosition(r, false, true, true);
    Select(false);
}

std::unique_ptr<CDraw_Objct> CDraw_Objct::Clone() const {
    return std::make_unique<CDraw_Objct>(*this);
}

void CDraw_Objct::MoveBy(const CSize& d) {
    m_rect.left += d.cx;
    m_rect.right += d.cx;
    m_rect.top += d.cy;
    m_rect.bottom += d.cy;
}

void CDraw_Objct::SetPosition(const CRect& r, bool, bool, bool) { m_rect = r; }

void CDraw_Objct::Select(bool select) {
    m_dwFlags = select ? (m_dwFlags | kSelected) : (m_dwFlags & ~kSelected);
}

int CDraw_Objct::GetBorderStyle() const {
    for (int n = 7; n >= 1; --n)
        if (m_dwFlags & (1u << (n + 1)))
            return n;
    return 0;
}

void CDraw_Objct::SetBorderStyle(int n) {
    if (n < 0 || n >= 8)
        return;
    const int before = GetBorderStyle();
    // Clears bits 1 to 8 before setting one: style 3 sets bit 4, 0x10. Flags without a border bit
    // already read as style 0, so setting 0 there drops no cache.
    m_dwFlags = (m_dwFlags & ~0x1FEu) | (1u << (n + 1));
    if (GetBorderStyle() != before)
        InvalidateCache();
}
