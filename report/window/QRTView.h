#pragma once
#include "core/records/FontRecords.h"
#include "core/base/Types.h"
#include "report/page/ReportPage.h"
#include "report/page/ReportPageHost.h"
#include "report/data/ReportViewLink.h"
#include "platform/widgets/PaneView.h"
#include "report/window/ReportViewHost.h"

#include <wx/defs.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDC;
class CFigure;
class wxDC;
class wxMenu;
class wxPrintData;
class wxPreviewFrame;
class wxPrintout;
struct CWxDeviceInfo;

// Commands of the report's object context menus (menu 259) and of the text box menu.
constexpr int ID_REPORT_EDIT_FIG2D = 32926;
constexpr int ID_REPORT_FIGURE_COLORS = 32927;
constexpr int ID_REPORT_EDIT_FIG3D = 32931;
constexpr int ID_REPORT_WRITE_FIG2D = 32939;
constexpr int ID_REPORT_WRITE_FIG3D = 32940;
constexpr int ID_REPORT_TEXTBOX_COLORS = 33015;

// The report pane (main splitter, right cell): the report page of figures, text boxes and page
// breaks on an endless white sheet, measured in report units (thousandths of an inch, y up,
// the report's top edge at y = 0). It shows the objects, the page ends and the right margin,
// keeps the selection, the active object and the insertion point (through its CReportPage),
// lets the user select with clicks and a rubber band, move and resize with a tracker, edit
// text boxes in place, open the context menus, scroll with its own step sizes, and prints and
// previews the report cut into pages.
class CQRTView : public CPaneView, public CReportPageHost, public IReportViewLink {
public:
    // host may be null: the view then keeps its own defaults.
    CQRTView(wxWindow* parent, IPaneFrame* frame, std::unique_ptr<IReportViewHost> host);
    ~CQRTView() override;

    // ---- pane ----
    bool OnPaneCommand(int id) override;
    // The keyboard focus goes to the view itself, never on to a text box editor: typing
    // belongs to a box only while it is the active object.
    void SetFocus() override;
    void SetCanFocus(bool canFocus) override;
    // The report's own rules and commands apply even when a text box editor has the focus.
    bool OnOwnCommand(int id) override;
    bool OnOwnUpdate(int id, CCommandUi& ui) override;
    // Hints 0 and 2 repaint everything; the report's own hints 3, 4, 5 come through
    // Invalidate. Every other hint is ignored.
    void OnUpdate(int hint) override;
    void OnInitialUpdate() override;

    // The page model over the active document; null without one.
    CReportPage* GetPage();
    const CReportPage* GetPage() const { return const_cast<CQRTView*>(this)->GetPage(); }

    // ---- queries of the menu rules ----
    bool CanDelete() const;
    bool CanCopy() const;
    bool CanCut() const;
    bool CanPaste() const;
    bool CanSelectAll() const;
    // The text of the Undo item; empty when there is nothing to undo.
    std::string GetUndoText() const;
    bool HasSelection() const;
    bool CanInsertPageBreak() const;
    bool CanShiftDown() const;
    bool CanShiftUp() const;
    void GetSketchModeState(bool& enabled, bool& checked) const;

    // Border 0..7 of the selected objects (the command id 32978..32985).
    void SetSelectionBorder(int id);
    // Repaints every selected object (the line styles changed).
    void RedrawSelection();
    // The selected objects take the figure font; the selected text boxes the text-box font.
    void ApplyFigureFont(const LOGFONT& font);
    void ApplyTextBoxFont(const CHARFORMAT& format);
    // No report object is active (the document deleted all its objects).
    void ClearActiveObject();
    // A figure window's Report command: the figure goes below everything on the page.
    CDraw_Objct* AddFigureObject(CFigure* figure);

    // ---- mouse (client pixels) ----
    void OnLButtonDown(bool shiftOrControl, CPoint point);
    void OnMouseMove(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnRButtonDown(CPoint point);
    bool IsTracking() const { return m_track.kind != Track::None; }
    // The object under a client point: handle codes 0..7 of the active object, 8 inside.
    CDraw_Objct* HitTestObject(CPoint point, int* hit);
    // The client rectangle of an object's tracker (normalised, right and bottom + 1).
    CRect TrackerRect(const CDraw_Objct* obj) const;

    // Context menus are shown through this hook while one is set (tests answer them).
    using ContextMenuHook = std::function<void(wxMenu& menu)>;
    static ContextMenuHook SetContextMenuHook(ContextMenuHook hook);
    // The report context menu with its items greyed and checked for the current state.
    std::unique_ptr<wxMenu> MakeReportMenu();

    // ---- scrolling and coordinates ----
    CPoint GetScrollPosition() const { return m_ptScroll; }
    // Scroll bar codes as the window sends them: orient wxHORIZONTAL or wxVERTICAL.
    enum ScrollCode { LineUp, LineDown, PageUp, PageDown, Thumb };
    void OnScroll(int orient, ScrollCode code, int thumbPos = 0);
    CSize GetScrollLimit() const;
    CPoint ClientToReportPt(CPoint p, bool scrolled) const;
    CPoint ReportToClientPt(CPoint p, bool scrolled) const;
    double GetXScale() const { return m_xScale; }
    double GetYScale() const { return m_yScale; }

    // ---- drawing ----
    // The report on a device: the visible part of the screen, or page m_nPrintPage of the
    // printer or preview (whose sheet is in report units in the view's printer metrics).
    void OnDraw(CDC& dc);
    // Client rectangles repainted since the last call (tests look at what an edit touched).
    std::vector<CRect> TakeRepaintLog();

    // ---- printing ----
    int GetPrintPageCount();
    // The report as the printing and the preview see it (page count and pages).
    std::unique_ptr<wxPrintout> CreatePrintout();
    // Every page into a PDF file, no dialog; false when it could not be written.
    bool PrintToFile(const std::string& path, std::string* error = nullptr);
    void OnFilePrint();
    // Opens the preview window (application-modal when modal); the frame is returned.
    wxPreviewFrame* OnFilePrintPreview(bool modal = true);
    void OnPageSetup();
    // The OK part of Page Setup: the margins (twips), the paper and its orientation.
    void ApplyPageSetup(const int twips[4], wxPaperSize paper, wxPrintOrientation orientation);
    // The printer's paper and orientation, shared by every print, preview and page setup.
    static wxPrintData& PrintData();
    // The sheet and printable-area offsets of the current printer, report units.
    void ReadPrinterMetrics();
    // Printing hooks (the printout calls them).
    void OnBeginPrinting();
    void OnEndPrinting();
    // Draws printed page `page` (1-based) on a printer or preview context.
    void PrintPage(wxDC& dc, const CWxDeviceInfo& info, int page);
    int m_nPrintPage = 1;

    // ---- CReportPageHost ----
    void Invalidate(int hint, const CDraw_Objct* obj) override;
    void UpdateScrollSizes() override;
    void ResetScroll() override;
    bool GetPrinterSheet(int& width, int& height) override;
    void GetPageMargins(int margins[4]) override;
    CDC* GetMeasuringDC() override;

    // ---- IReportViewLink ----
    std::unique_ptr<ITextBoxEditor> CreateTextBoxEditor(CDrawText* owner) override;
    CRect ReportToClient(const CRect& r, bool scrolled) const override;
    CRect ClientToReport(const CRect& r, bool scrolled) const override;

private:
    struct Track {
        enum Kind { None, Object, Band } kind = None;
        int hit = HIT_NOTHING;
        CPoint start;
        CRect startRect;  // client pixels
        CRect rect;
    };

    void OnPaint(class wxPaintEvent& event);
    void DrawTrackers(wxDC& dc);
    void RepaintClient(const CRect& r);
    void ShowObjectMenu(CDraw_Objct* obj, CPoint point);
    void PopUp(wxMenu& menu, CPoint point);
    void OnFontFigure();
    void OnFontTextbox();
    void OnEditFigure2D();
    void OnEditFigure3D();
    void OnFigureColors();
    void OnTextBoxColors();
    void OnCustomizeReport();
    void BindEvents();
    bool RunPaneCommand(int id);
    // Takes the focus from a text box editor whose box is not the active object.
    void KeepFocusOffInactiveEditors();
    void SetScrollPosition(CPoint p);
    int PageHeight(int sheetHeight);

    std::unique_ptr<IReportViewHost> m_pHost;
    std::unique_ptr<CReportPage> m_pPage;
    CQRTDoc* m_pPageDoc = nullptr;
    IReportViewLink* m_pPreviousLink = nullptr;
    double m_xScale = 1000.0 / 96.0;
    double m_yScale = -1000.0 / 96.0;
    CPoint m_ptScroll{0, 0};
    CSize m_totalPixels{0, 0};
    bool m_bPrinting = false;
    bool m_bPreview = false;
    std::unique_ptr<CDC> m_pMeasure;
    Track m_track;
    std::vector<CRect> m_repaints;
};
