#pragma once
#include "core/records/FontRecords.h"
#include "core/base/Types.h"
#include "report/data/Draw_Objct.h"
#include "report/page/ReportPageHost.h"
#include "report/data/ReportUndo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDC;
class CDraw_Objct;
class CFigureData2D;
class CFigureData3D;
class CDrawText;
class CFigure;
class CQRTDoc;
class CRecordingDC;

// Kinds of new text boxes (AddTextObject) and of placed objects (PlaceNewObject).
constexpr int REPORT_TEXT_INSERTED = 1;
constexpr int REPORT_TEXT_TITLE = 2;
constexpr int REPORT_TEXT_DESCRIPTION = 4;
constexpr int REPORT_TEXT_CAPTION = 8;
constexpr int REPORT_PLACE_FIGURE = 16;

// Options of the report (preference GEN12).
constexpr std::uint32_t REPORT_OPT_TITLE = 0x001;
constexpr std::uint32_t REPORT_OPT_APPLY_SETTINGS = 0x002;
constexpr std::uint32_t REPORT_OPT_DELETE_PREVIOUS = 0x004;
constexpr std::uint32_t REPORT_OPT_ATOM = 0x100;
constexpr std::uint32_t REPORT_OPT_INTERVALS = 0x200;
constexpr std::uint32_t REPORT_OPT_INITIAL_STATE = 0x400;

// Rounding to the nearest integer with halves toward zero.
int RoundNearest(double v);

// Resize-handle and inside codes of a hit test.
constexpr int HIT_NOTHING = -1;
constexpr int HIT_INSIDE = 8;

// The report page without its window: the document's draw objects as the report view shows
// and edits them, with the active object, the insertion point, the single undo record, the
// page starts and the printer's sheet metrics, report generation and the placement of new
// objects. Coordinates are report units (thousandths of an inch, y up, top of the report at
// y = 0). Everything the page needs of its window goes through a CReportPageHost.
class CReportPage {
public:
    explicit CReportPage(CQRTDoc& doc, CReportPageHost* host = nullptr);
    CReportPage(const CReportPage&) = delete;
    CReportPage& operator=(const CReportPage&) = delete;
    ~CReportPage();

    CQRTDoc& GetDocument() const { return m_doc; }
    void SetHost(CReportPageHost* host);

    // ---- selection ----
    CDraw_Objct* GetActiveObject() const { return m_pActive; }
    // The previous active object's frame and the new one's are repainted; the new one is
    // selected and moved to the head of the list (topmost).
    void SetActiveObject(CDraw_Objct* obj);
    // Every object but skip; each change of selection is repainted. Deselecting all also
    // clears the active object.
    void SelectAllObjects(bool select, const CDraw_Objct* skip = nullptr);
    bool HasSelection() const;
    // The topmost object under a point, with HIT_INSIDE, or a handle code 0..7 of the active
    // object (corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; sides 4 top,
    // 5 right, 6 bottom, 7 left) within handleSize report units of it.
    CDraw_Objct* HitTestObject(CPoint pt, int handleSize, int* hit) const;
    // A click: with neither shift nor control every other object is deselected; the hit object
    // is selected and made active. Nothing hit: all deselected, no active object, HIT_NOTHING.
    int SelectAt(bool shiftOrControl, CPoint pt, int handleSize);
    // The end of a tracker drag of the active object: r is its new rectangle (report units,
    // normalised) and hit the tracker's hit code (HIT_INSIDE moves, 0..7 resize). A move of
    // 50 units or less each way is ignored. The active object (a clone of it, recorded for
    // undo) takes r; a move also moves every other selected object by the same offset. The
    // whole edit is undone when an object would leave the page to the left or above the top.
    // True when the edit was kept.
    bool TrackChange(const CRect& r, int hit);
    // The document deleted all its objects (new or opened document): no active object, and no
    // record of one document is applied to another.
    void OnAllObjectsDeleted();
    // Takes an object that is being deleted out of everything that refers to it.
    void ForgetObject(const CDraw_Objct* obj);

    CPoint m_ptInsert{100, -100};  // insertion point

    // ---- undo ----
    // Replaces every selected object by a clone kept in the document (the sources go to the
    // record, hidden); *pActive becomes the active object's clone, or null. Null when memory
    // runs out (what was replaced so far is put back).
    std::unique_ptr<CReportUndo> BeginUndo(int action, CDraw_Objct** pActive);
    // Applies the record, then deletes it.
    void CancelUndo(std::unique_ptr<CReportUndo> record);
    // Takes the record's new objects out of the document and puts its old ones back at the
    // head (each deselected and shown); the record then redoes.
    void ApplyUndo(CReportUndo* record);
    void SetUndoRecord(std::unique_ptr<CReportUndo> record);
    void DeleteUndoRecord() { m_pUndo.reset(); }
    CReportUndo* GetUndoRecord() const { return m_pUndo.get(); }
    bool GetUndoMenuText(std::string& out) const;
    // The Undo menu item's text; false greys it.
    bool GetUndoText(std::string& out) const;
    // The active text box's own typing first, else the record.
    void OnEditUndo();

    // ---- extent, pages, printer ----
    // Grows (force: fits) the document's report extent for r; the scroll sizes follow a change.
    void UpdateExtent(CRect& r, bool force);
    // Distances of the page breaks' centres below the top, ascending; false without breaks.
    bool CollectPageBreaks(std::vector<std::uint32_t>& out) const;
    // Pages at most h units high (9000 when h <= 0) that end early at page breaks; with store
    // m_PageStarts becomes 0, the end of page 1, ... down past the deepest object. Returns
    // the y of the end of page `page`.
    int ComputePageStarts(int page, int h, bool store);
    // The printable width for placement: sheet width minus the side margins, at least 1000;
    // 6500 without a printer.
    int PlacementWidth();
    std::vector<std::uint32_t> m_PageStarts{0};
    int m_nPrintableWidth = 6500;
    int m_nSheetHeight = 11000;
    int m_nSheetWidth = 8500;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;

    // ---- report generation and placement ----
    void OnGenerateReport();
    // Creates, places and shows a text box; for a caption, slot gets the rectangle reserved
    // for its figure (or an empty one). Null when there is no place (no text).
    CDrawText* AddTextObject(std::string text, int kind, CRect* slot);
    // A report figure for a figure window, in slot when one with a size is given, else
    // placed below everything; selected, at the tail of the list. Null for no figure or a
    // figure that is neither 2D nor 3D.
    CDraw_Objct* AddFigureObject(CFigure* figure, const CRect* slot);
    static std::unique_ptr<CDraw_Objct> CreateFigureObject(CFigure* figure, const CRect& r);
    // The rectangle of a new object of a placement kind (see the kinds above).
    CRect PlaceNewObject(int kind, CRect* slot, std::string* text, const CHARFORMAT* cf);
    // A page break above r when a page end would cut it (and r fits on a page).
    void AutoPageBreak(const CRect& r);
    // Insert Textbox: an empty box at the insertion point, made the active object.
    CDrawText* InsertTextBox();
    // Insert Page Break: a break at the insertion point's height, at the tail of the list.
    CDraw_Objct* InsertPageBreak();
    void DropEmptyTextBoxes();
    void DeleteAllReportObjects();
    // The lower edge of all objects but page breaks, never above 0.
    int LowestEdge() const;

    // ---- editing commands ----
    // The object clipboard of Copy and Cut: clones, hidden, kept across documents.
    // EditOperation codes (also the code of the record it makes).
    static constexpr int EDIT_COPY = 0;
    static constexpr int EDIT_CUT = 1;
    static constexpr int EDIT_DELETE = 2;
    static constexpr int EDIT_PASTE = 3;
    void EditOperation(int op);
    // The Edit commands: the active text box's editor first where it can, else the objects.
    void OnEditClear();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditSelectAll();
    // The active text box's EditCommand with the query flag; false without one.
    bool QueryTextBoxCommand(unsigned flag) const;
    bool CanDelete() const;
    bool CanCopy() const;
    bool CanCut() const;
    bool CanPaste() const;
    bool CanSelectAll() const;
    // False when a page break lies within 400 units of the insertion line.
    bool CanInsertPageBreak() const;
    // Takes out the topmost page break within 400 units of the insertion line.
    void DeletePageBreak();
    // direction 1 up, 2 down; gap (up) is the free space above the line's lower objects.
    static constexpr int SHIFT_UP = 1;
    static constexpr int SHIFT_DOWN = 2;
    bool CanShift(int direction, int* gap) const;
    bool CanShiftUp() const { return CanShift(SHIFT_UP, nullptr); }
    bool CanShiftDown() const { return CanShift(SHIFT_DOWN, nullptr); }
    // Everything below the insertion line moves up by the gap (at most 500) or down by 500.
    void ShiftObjects(int direction);
    // Border command id 32978..32985: style id - 32978 on every selected object.
    void SetSelectionBorder(int id);
    // checked: some object is in sketch mode; the result: the report holds a 3D figure.
    bool GetSketchModeState(bool& checked) const;
    // All objects leave sketch mode when any is in it, else all enter it.
    void OnSketchMode();
    // Every selected object takes the figure font (figures render anew when it differs).
    void ApplyFigureFont(const LOGFONT& lf);
    // Every selected object takes the character format (only text boxes react).
    void ApplyTextBoxFont(const CHARFORMAT& cf);
    // Only when the active object is a figure: every selected figure (toSelection) or the
    // active one takes the 11 colours.
    void ApplyColorTable(bool toSelection, const std::vector<COLORREF>& colours);
    // Every selected text box (toSelection) or the active object takes the colours.
    void ApplyTextColors(bool toSelection, COLORREF text, COLORREF back);
    // Every selected report figure of the kind takes the style (2D) or the view (3D) of src.
    void ApplyToSelectedFigures2D(const CFigureData2D* src);
    void ApplyToSelectedFigures3D(const CFigureData3D* src);
    // Deselects (and repaints) every selected object of another class than obj.
    void DeselectOtherKinds(const CDraw_Objct* obj);
    // Refresh: the extent follows the objects (not forced) and everything is repainted.
    void OnRefresh();
    const std::vector<std::unique_ptr<CDraw_Objct>>& GetClipboard() const { return m_Clipboard; }

    // ---- printing ----
    // The number of printed pages for pages at most h units high (at least 1).
    int GetPageCount(int h);
    // Every object drops its print picture.
    void FreePrintCaches();

private:
    CDC& MeasuringDC();
    void DeleteObject(CDraw_Objct* obj);

    CQRTDoc& m_doc;
    CReportPageHost* m_pHost;
    CDraw_Objct* m_pActive = nullptr;
    std::unique_ptr<CReportUndo> m_pUndo;
    std::vector<CDraw_Objct*>* m_pGenerated = nullptr;  // the list Generate Report is building
    std::unique_ptr<CRecordingDC> m_pMeasure;
    std::vector<std::unique_ptr<CDraw_Objct>> m_Clipboard;
};
