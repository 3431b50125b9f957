#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Object.h"
#include "core/Types.h"

// A report object: a rectangle on the report page (thousandths of an inch, y up: the page's
// top edge is y = 0, content at y <= 0, so top > bottom) with selection and border flags.
// Figures, text boxes and page breaks derive from it; the document owns them in drawing order.
class CDraw_Objct : public CObject {
public:
    static constexpr std::uint32_t kSelected = 0x1;

    CDraw_Objct() = default;
    explicit CDraw_Objct(const CRect& r) : m_rect(r) {}
    CDraw_Objct(const CDraw_Objct&) = default;
    CDraw_Objct& operator=(const CDraw_Objct&) = default;
    ~CDraw_Objct() override = default;

    std::string_view GetClassName() const override { return "CDraw_Objct"; }
    // Base record: the rectangle (4 × int32 left, top, right, bottom) and the flags word.
    // Loading places the object (SetPosition) and deselects it; storing deselects it after.
    void Serialize(CArchive& ar) override;

    // A new object of the same class (copy construction).
    virtual std::unique_ptr<CDraw_Objct> Clone() const;
    virtual void InvalidateCache() {}
    virtual bool IsFigure() const { return false; }
    virtual bool IsPageBreak() const { return false; }
    virtual bool IsTextBox() const { return false; }
    virtual void MoveBy(const CSize& d);
    virtual void SetPosition(const CRect& r, bool keepSize, bool moveEditor, bool scrolled);
    virtual void Select(bool select);

    bool IsSelected() const { return (m_dwFlags & kSelected) != 0; }
    // 0 none, 1..7 the user's line styles: exactly one of flag bits 1..8 (style n is bit n+1).
    int GetBorderStyle() const;
    void SetBorderStyle(int n);

    CRect m_rect{0, 0, 200, -100};
    std::uint32_t m_dwFlags = 0;
};
