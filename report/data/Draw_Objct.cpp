/*
 * Implements what report objects share: the stored record, movement, selection and border style,
 * with empty defaults for operations that only some kinds support. Selection and border style live
 * in one flags word, so each setter masks out its own bits and leaves the rest. Loading places the
 * object through the virtual SetPosition, which lets a derived class adjust its rectangle or move
 * its editor.
 */
#include "report/data/Draw_Objct.h"

#include <algorithm>

#include "core/base/Archive.h"

#include <new>

void CDraw_Objct::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(m_rect.left);
        ar.WriteInt(m_rect.top);
        ar.WriteInt(m_rect.right);
        ar.WriteInt(m_rect.bottom);
        ar.WriteDWord(m_dwFlags);
        // Comes after the flags are written, so a selected object is stored with its selection bit
        // set; loading clears it again.
        Select(false);
        return;
    }
    // A corner beyond the largest report comes from a damaged file; the drawing computes
    // with the corners, so they are taken in.
    CRect r;
    r.left = std::clamp(ar.ReadInt(), -kReportMaxX, kReportMaxX);
    r.top = std::clamp(ar.ReadInt(), -kReportMaxY, kReportMaxY);
    r.right = std::clamp(ar.ReadInt(), -kReportMaxX, kReportMaxX);
    r.bottom = std::clamp(ar.ReadInt(), -kReportMaxY, kReportMaxY);
    m_dwFlags = ar.ReadDWord();
    SetPosition(r, false, true, true);
    Select(false);
}

std::unique_ptr<CDraw_Objct> CDraw_Objct::Clone() const {
    try {
        return std::make_unique<CDraw_Objct>(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CDraw_Objct::Draw(CDC*, bool) {}
bool CDraw_Objct::EditCommand(unsigned) { return false; }
void CDraw_Objct::GetColorTable(std::vector<COLORREF>&) const {}
void CDraw_Objct::GetCharFormat(CHARFORMAT& out) const { DefaultCharFormat(out); }
void CDraw_Objct::GetColors(COLORREF*, COLORREF*) const {}
void CDraw_Objct::SetColorTable(const std::vector<COLORREF>&) {}
void CDraw_Objct::SetFigureData(CObject*) {}
void CDraw_Objct::SetFont(const LOGFONT&) {}
void CDraw_Objct::SetCharFormat(CHARFORMAT&) {}
void CDraw_Objct::SetStyleWords(const std::vector<std::uint32_t>&) {}
void CDraw_Objct::SetColors(COLORREF, COLORREF) {}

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
    // Searches from the highest style down, so if a file sets several border bits the largest
    // style wins. Style 3 is bit 4, 0x10.
    for (int n = 7; n >= 1; --n)
        if (m_dwFlags & (1u << (n + 1)))
            return n;
    return 0;
}

void CDraw_Objct::SetBorderStyle(int n) {
    if (n < 0 || n >= 8)
        return;
    const int before = GetBorderStyle();
    // 0x1FE covers bits 1 to 8. Style 0 sets bit 1, which the loop in GetBorderStyle doesn't test,
    // so it reads back as 0 just like no bit at all.
    m_dwFlags = (m_dwFlags & ~0x1FEu) | (1u << (n + 1));
    if (GetBorderStyle() != before)
        InvalidateCache();
}
