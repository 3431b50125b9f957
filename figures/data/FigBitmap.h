#pragma once
#include "core/base/Types.h"

#include <memory>
#include <string>
#include <vector>

// One text output recorded while a figure picture was rendered; replayed as real text on top
// of every copy of the picture so that it stays sharp when the picture is stretched.
struct CRecordedText {
    unsigned align = 0;        // text alignment flags of the device context
    COLORREF textColor = 0;
    COLORREF backColor = 0;
    int backMode = 0;          // opaque or transparent
    CPoint pos;                // reference point, picture's logical coordinates
    unsigned options = 0;      // clipping / opaque-rectangle options of the output
    CRect clip;                // output rectangle, picture's logical coordinates
    std::string text;          // Windows-1252 bytes
};

// Pixels of a rendered picture, provided by the drawing layer. The figure data only needs to
// know whether a picture holds any.
class CPictureSurface {
public:
    virtual ~CPictureSurface() = default;
    virtual CSize PixelSize() const = 0;
};

// The cached picture of a figure: a surface that may be empty, the texts drawn into it and the
// number of figure data objects that hold it as their screen picture.
class CFigBitmap {
public:
    CFigBitmap() = default;
    CFigBitmap(const CFigBitmap&) = delete;
    CFigBitmap& operator=(const CFigBitmap&) = delete;
    virtual ~CFigBitmap() = default;

    bool AddText(const CRecordedText& t);
    bool GetText(int i, CRecordedText& out) const;
    int TextCount() const { return static_cast<int>(m_Texts.size()); }

    bool HasBitmap() const { return m_pSurface != nullptr; }
    void SetSurface(std::unique_ptr<CPictureSurface> s) { m_pSurface = std::move(s); }
    CPictureSurface* Surface() const { return m_pSurface.get(); }

    int m_nRefs = 0;  // screen pictures only: holders sharing this picture

private:
    std::vector<CRecordedText> m_Texts;
    std::unique_ptr<CPictureSurface> m_pSurface;
};
