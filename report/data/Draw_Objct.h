#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/records/FontRecords.h"
#include "core/base/Object.h"
#include "core/base/Types.h"

class CDC;
class CFigureData;

// The largest report: 30000 thousandths of an inch across, 3000000 down (the report extent's
// limits). A loaded object's corners are kept within that much either way of the origin.
constexpr int kReportMaxX = 30000;
constexpr int kReportMaxY = 3000000;

// Edit commands of a text box (EditCommand flags): bit 0 asks only whether the command is
// available; one of the others names the command.
constexpr unsigned EDITCMD_QUERY = 1;
constexpr unsigned EDITCMD_COPY = 2;
constexpr unsigned EDITCMD_CUT = 4;
constexpr unsigned EDITCMD_PASTE = 8;
constexpr unsigned EDITCMD_CLEAR = 16;
constexpr unsigned EDITCMD_UNDO = 32;
constexpr unsigned EDITCMD_SELECT_ALL = 64;

// Context menus of report objects: sub-menus of menu resource 259.
constexpr int REPORT_OBJECT_MENU = 259;
constexpr int OBJMENU_NONE = -1;
constexpr int OBJMENU_FIG2D = 0;  // Edit 32926, Colors 32927, Font 32942, Write 32939
constexpr int OBJMENU_FIG3D = 1;  // Edit 32931, Colors 32927, Font 32942, Write 32940
constexpr int OBJMENU_TEXT = 2;   // Colors 33015, Font 32943

// A report object: a rectangle on the report page (thousandths of an inch, y up: the page's
// top edge is y = 0, content at y <= 0, so top > bottom) with selection and border flags.
// Figures, text boxes and page breaks derive from it; the document owns them in drawing order
// (head of its list topmost).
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

    // A new object of the same class (copy construction); null when memory runs out.
    virtual std::unique_ptr<CDraw_Objct> Clone() const;
    // Drops the screen picture (figures render anew at the next drawing).
    virtual void InvalidateCache() {}
    virtual void FreePrintCache() {}
    // Draws the object at m_rect into a device in the report mapping.
    virtual void Draw(CDC* dc, bool paletteSelected);
    // Text boxes: the editor command (EDITCMD_*); the result says whether it was available.
    virtual bool EditCommand(unsigned flags);
    virtual void GetColorTable(std::vector<COLORREF>& out) const;
    virtual bool GetSketchMode() const { return false; }
    virtual void SetSketchMode(bool) {}
    virtual void MoveBy(const CSize& d);
    // The sub-menu of menu 259 the view pops up for the object (OBJMENU_*).
    virtual int GetContextMenuIndex() const { return OBJMENU_NONE; }
    // Shows or hides a text box's editor window.
    virtual void Show(bool) {}
    virtual CFigureData* GetFigureData() { return nullptr; }
    // The character format a font dialog starts from; the base gives DefaultCharFormat.
    virtual void GetCharFormat(CHARFORMAT& out) const;
    virtual void GetColors(COLORREF* text, COLORREF* back) const;
    virtual bool IsFigure() const { return false; }
    virtual bool IsPageBreak() const { return false; }
    virtual bool IsTextBox() const { return false; }
    // keepSize: figures keep their width and height and their picture; moveEditor: a text
    // box moves its editor window; scrolled: r is in unscrolled report units (false when the
    // caller shifted it by the scroll already).
    virtual void SetPosition(const CRect& r, bool keepSize, bool moveEditor, bool scrolled);
    virtual void SetColorTable(const std::vector<COLORREF>& table);
    // Takes a copy of figure data of the object's own kind; other data changes nothing.
    virtual void SetFigureData(CObject* data);
    virtual void SetFont(const LOGFONT& lf);
    virtual void SetCharFormat(CHARFORMAT& cf);
    virtual void Select(bool select);
    virtual void SetStyleWords(const std::vector<std::uint32_t>& words);
    virtual void SetColors(COLORREF text, COLORREF back);

    bool IsSelected() const { return (m_dwFlags & kSelected) != 0; }
    // 0 none, 1..7 the user's line styles: exactly one of flag bits 1..8 (style n is bit n+1).
    int GetBorderStyle() const;
    void SetBorderStyle(int n);

    CRect m_rect{0, 0, 200, -100};
    std::uint32_t m_dwFlags = 0;
};
