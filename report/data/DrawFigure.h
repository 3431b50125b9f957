#pragma once
#include "core/base/Archive.h"
#include "core/drawing/FontConversion.h"
#include "report/data/Draw_Objct.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

// What the two report figure kinds share: a full copy of a figure's data (TData, embedded) and
// the figure's own 11 colours, so that the object lives on after its figure window has closed
// or been recalculated. CDrawFig2D and CDrawFig3D add their drawing and kind.
template <class TData>
class CDrawFigure : public CDraw_Objct {
public:
    static constexpr std::size_t kColorCount = 11;

    CDrawFigure() = default;
    explicit CDrawFigure(const CRect& r) : CDraw_Objct(r) {}
    CDrawFigure(const CDrawFigure& src)
        : CDraw_Objct(src), m_ColorTable(src.m_ColorTable) {
        m_Data = src.m_Data;  // shares the screen picture by use count
    }

    // Base record, the data's record, the colour table (count, then the colours).
    void Serialize(CArchive& ar) override;

    void InvalidateCache() override { m_Data.InvalidateCache(); }
    void FreePrintCache() override { m_Data.FreePrintCache(); }
    void GetColorTable(std::vector<COLORREF>& out) const override { out = m_ColorTable; }
    CFigureData* GetFigureData() override { return &m_Data; }
    const TData& GetData() const { return m_Data; }
    // The data's font as a character format, for the font dialog.
    void GetCharFormat(CHARFORMAT& out) const override {
        out = CHARFORMAT{};
        LogFontToCharFormat(&m_Data.m_Font, &out);
    }
    bool IsFigure() const override { return true; }
    // keepSize: r's left and top with the old width and height, the picture kept; otherwise r,
    // rendered anew.
    void SetPosition(const CRect& r, bool keepSize, bool moveEditor, bool scrolled) override;
    // A table equal to the start of the current one keeps the picture; any other drops it.
    void SetColorTable(const std::vector<COLORREF>& table) override;
    void SetFigureData(CObject* data) override {
        if (auto* d = dynamic_cast<TData*>(data))
            m_Data = *d;
    }
    // A font that differs in any field drops the picture.
    void SetFont(const LOGFONT& lf) override;

    std::vector<COLORREF> m_ColorTable = std::vector<COLORREF>(kColorCount, 0);
    TData m_Data;

protected:
    // The colours as the renderer indexes them (a short stored table is padded with 0).
    const std::vector<COLORREF>& DrawingColors();

private:
    std::vector<COLORREF> m_padded;
};

namespace draw_figure_detail {
// Saturates a 64-bit coordinate to the int range (stored rectangles come from files).
inline int Clamp(long long v) {
    if (v > 2147483647LL)
        return 2147483647;
    if (v < -2147483647LL - 1)
        return -2147483647 - 1;
    return static_cast<int>(v);
}
}  // namespace draw_figure_detail

template <class TData>
void CDrawFigure<TData>::Serialize(CArchive& ar) {
    CDraw_Objct::Serialize(ar);
    m_Data.Serialize(ar);
    ar.IoDWordArray(m_ColorTable);
}

template <class TData>
void CDrawFigure<TData>::SetPosition(const CRect& r, bool keepSize, bool, bool) {
    if (!keepSize) {
        InvalidateCache();
        m_rect = r;
        return;
    }
    using draw_figure_detail::Clamp;
    const CRect old = m_rect;
    m_rect.right = Clamp(static_cast<long long>(old.right) - old.left + r.left);
    m_rect.bottom = Clamp(static_cast<long long>(old.bottom) - old.top + r.top);
    m_rect.left = r.left;
    m_rect.top = r.top;
}

template <class TData>
void CDrawFigure<TData>::SetColorTable(const std::vector<COLORREF>& table) {
    const bool prefix = !table.empty() && table.size() <= m_ColorTable.size() &&
                        std::equal(table.begin(), table.end(), m_ColorTable.begin());
    if (!prefix)
        InvalidateCache();
    m_ColorTable = table;
}

template <class TData>
void CDrawFigure<TData>::SetFont(const LOGFONT& lf) {
    const LOGFONT& f = m_Data.m_Font;
    const bool same =
        std::strncmp(lf.lfFaceName, f.lfFaceName, LF_FACESIZE) == 0 && lf.lfHeight == f.lfHeight &&
        lf.lfWidth == f.lfWidth && lf.lfEscapement == f.lfEscapement &&
        lf.lfOrientation == f.lfOrientation && lf.lfWeight == f.lfWeight &&
        lf.lfItalic == f.lfItalic && lf.lfUnderline == f.lfUnderline &&
        lf.lfStrikeOut == f.lfStrikeOut && lf.lfCharSet == f.lfCharSet &&
        lf.lfOutPrecision == f.lfOutPrecision && lf.lfClipPrecision == f.lfClipPrecision &&
        lf.lfQuality == f.lfQuality && lf.lfPitchAndFamily == f.lfPitchAndFamily;
    if (!same)
        InvalidateCache();
    m_Data.SetLogFont(&lf);
}

template <class TData>
const std::vector<COLORREF>& CDrawFigure<TData>::DrawingColors() {
    if (m_ColorTable.size() >= kColorCount)
        return m_ColorTable;
    m_padded = m_ColorTable;
    m_padded.resize(kColorCount, 0);
    return m_padded;
}
