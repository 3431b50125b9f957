/*
 * Shows the report in a scrolling window, turns mouse and menu input into edits of its objects,
 * and prints it. Report coordinates are thousandths of an inch with y growing upwards, so
 * everything below the top is negative; m_xScale, the negative m_yScale and m_ptScroll tie them to
 * client pixels. Edits go through a CReportPage that GetPage makes on demand for the current
 * document and that has this view as its host. OnDraw serves screen, preview and paper; when
 * printing, PrintPage must first set the page number and the device's offsets.
 */
#include "report/window/QRTView.h"

#include "core/drawing/DeviceColour.h"
#include "core/drawing/FontConversion.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "figures/window/EditFig2DDlg.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"
#include "figures/drawing/Renderer2D.h"
#include "figures/window/ResultsFileDlg.h"
#include "platform/drawing/PrintToFile.h"
#include "platform/services/Text1252.h"
#include "platform/drawing/WxDC.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawFig3D.h"
#include "figures/window/EditFig3DDlg.h"
#include "report/window/CustomizeReportDlg.h"
#include "report/data/DrawText.h"
#include "report/page/ReportPrinting.h"
#include "report/data/ReportDefaults.h"
#include "report/data/Draw_Objct.h"
#include "report/window/TextBoxEditWnd.h"
#include "platform/dialogs/MessageBox.h"
#include "report/window/PageSetupDlg.h"
#include "res/MenuResource.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtk/gtk.h>

#include <wx/cmndata.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/print.h>
#include <wx/textctrl.h>

namespace {

constexpr int kHandle = 7;        // resize handle squares, pixels
constexpr int kTrackerGrow = 2;   // trackers sit 2 pixels outside their object
constexpr int kRepaintGrow = 5;   // repaints reach 5 pixels beyond a tracker with handles

// One hook shared by all views, made on first use.
CQRTView::ContextMenuHook& MenuHook() {
    static CQRTView::ContextMenuHook hook;
    return hook;
}

// For rectangles with y up: top ends as the larger value and bottom as the smaller, the reverse of
// NormalisedClient. Using the wrong one turns the rectangle upside down, and the comparisons in
// Touches then fail.
CRect Normalised(const CRect& r) {
    return CRect{std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
                 std::min(r.top, r.bottom)};
}

// Report rectangles (y up) that share at least an edge point.
bool Touches(const CRect& a, const CRect& b) {
    const CRect p = Normalised(a);
    const CRect q = Normalised(b);
    return p.left <= q.right && q.left <= p.right && p.bottom <= q.top && q.bottom <= p.top;
}

// Client rectangles (y down) that share a point of area.
bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// For client rectangles only. With y up, subtracting from top and adding to bottom would shrink
// the height.
CRect Grow(const CRect& r, int d) { return CRect{r.left - d, r.top - d, r.right + d, r.bottom + d}; }

CRect NormalisedClient(const CRect& r) {
    return CRect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom)};
}

// The eight handle squares of a tracker rectangle (client pixels), outside it: corners 0
// top-left, 1 top-right, 2 bottom-right, 3 bottom-left; sides 4 top, 5 right, 6 bottom, 7 left.
CRect HandleRect(const CRect& r, int code) {
    // The side handles are centred on the middle of their side: with a size of 7 they run from the
    // middle - 3 up to, but not including, the middle + 4.
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const int h = kHandle;
    switch (code) {
    case 0: return {r.left - h, r.top - h, r.left, r.top};
    case 1: return {r.right, r.top - h, r.right + h, r.top};
    case 2: return {r.right, r.bottom, r.right + h, r.bottom + h};
    case 3: return {r.left - h, r.bottom, r.left, r.bottom + h};
    case 4: return {cx - h / 2, r.top - h, cx - h / 2 + h, r.top};
    case 5: return {r.right, cy - h / 2, r.right + h, cy - h / 2 + h};
    case 6: return {cx - h / 2, r.bottom, cx - h / 2 + h, r.bottom + h};
    default: return {r.left - h, cy - h / 2, r.left, cy - h / 2 + h};
    }
}

// The right and bottom edges are outside, so a point where two handles or a handle and the tracker
// meet belongs to just one of them.
bool Contains(const CRect& r, CPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

wxRect ToWx(const CRect& r) { return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Items of the main menu's Report popup: the report context menu has the same items.
void AppendReportItems(wxMenu& menu) {
    const auto entries = MainMenuEntries();
    // The menu comes as one flat list with markers for the start and end of each popup. Entries
    // are skipped until the Report popup opens; from there depth counts the popups open inside it
    // and stack holds the menu being filled.
    bool inReport = false;
    int depth = 0;
    std::vector<wxMenu*> stack{&menu};
    for (const CMenuEntry& e : entries) {
        if (!inReport) {
            if (e.kind == CMenuEntryKind::Popup && e.text && std::string(e.text) == "&Report") {
                inReport = true;
                depth = 0;
            }
            continue;
        }
        if (e.kind == CMenuEntryKind::EndPopup) {
            // An end marker at depth 0 closes the Report popup itself, so whatever follows belongs
            // to another menu.
            if (depth == 0)
                break;
            --depth;
            stack.pop_back();
            continue;
        }
        wxMenu& into = *stack.back();
        if (e.kind == CMenuEntryKind::Separator) {
            into.AppendSeparator();
        } else if (e.kind == CMenuEntryKind::Popup) {
            // AppendSubMenu hands the new menu to its parent, which deletes it, so the stack holds
            // plain pointers.
            auto* sub = new wxMenu;
            into.AppendSubMenu(sub, FromCp1252(e.text));
            stack.push_back(sub);
            ++depth;
        } else {
            // This item has to be made checkable here, because MakeReportMenu calls Check on it
            // and wxWidgets allows that only for a check item.
            const bool check = e.id == ID_SKETCH_MODE;
            into.Append(ToWxCommandId(e.id), FromCp1252(e.text), wxEmptyString,
                        check ? wxITEM_CHECK : wxITEM_NORMAL);
        }
    }
}

}  // namespace

// ---- construction ----

CQRTView::CQRTView(wxWindow* parent, IPaneFrame* frame, std::unique_ptr<IReportViewHost> host)
    : CPaneView(parent, frame, PANE_REPORT, wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB),
      m_pHost(std::move(host)) {
    // Needed by the buffered paint DC in OnPaint, which fills the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    // Classic scroll bars: GTK's overlay bars show only while the pointer moves over them.
    if (GtkWidget* w = static_cast<GtkWidget*>(GetHandle()); w && GTK_IS_SCROLLED_WINDOW(w))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(w), FALSE);
    // The earlier link is remembered, and the destructor puts it back.
    m_pPreviousLink = SetReportViewLink(this);
    SetCanFocus(true);
    BindEvents();
}

void CQRTView::SetFocus() {
    // Not the panel's way, which hands the focus on to the last focused child.
    wxWindow::SetFocus();
}

void CQRTView::SetCanFocus(bool) {
    // The panel would refuse the focus once it has focusable children (the text box editors).
    CPaneView::SetCanFocus(true);
}

// Called after each handled pane command. The focus may stay in a text field only if that field is
// the editor of the active text box; otherwise the view takes it, so that keys do not go into a
// box that is not being edited.
void CQRTView::KeepFocusOffInactiveEditors() {
    wxTextCtrl* focused = FocusedTextField();
    if (!focused)
        return;
    CReportPage* page = GetPage();
    auto* active = page ? dynamic_cast<CDrawText*>(page->GetActiveObject()) : nullptr;
    auto* edit = active ? dynamic_cast<CTextBoxEditWnd*>(active->GetEditor()) : nullptr;
    if (edit && edit->GetControl() == focused)
        return;
    SetFocus();
}

CQRTView::~CQRTView() {
    // Text boxes made from here on keep their text in memory.
    SetReportViewLink(m_pPreviousLink == this ? nullptr : m_pPreviousLink);
    // The page is a member and outlives this destructor's body, so it has to lose its pointer to
    // the view before the view is gone.
    if (m_pPage)
        m_pPage->SetHost(nullptr);
}

// Turns toolkit events into plain points, flags and command ids for the methods below, which
// therefore do not depend on the event classes.
void CQRTView::BindEvents() {
    Bind(wxEVT_PAINT, &CQRTView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        SetFocus();
        OnLButtonDown(e.ShiftDown() || e.ControlDown(), CPoint{e.GetX(), e.GetY()});
    });
    // The panel's own handler would pass the focus on to the last focused editor.
    Bind(wxEVT_SET_FOCUS, [](wxFocusEvent&) {});
    // wxWidgets sends the second press of a double click as this event and not as LEFT_DOWN.
    // Treating it as a press lets a drag start from it too.
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
        OnLButtonDown(e.ShiftDown() || e.ControlDown(), CPoint{e.GetX(), e.GetY()});
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        const CPoint p{e.GetX(), e.GetY()};
        // During a drag the cursor is left alone and the movement goes to the tracker.
        if (IsTracking()) {
            OnMouseMove(p);
            return;
        }
        // The cursor over the active object's tracker.
        int hit = HIT_NOTHING;
        CReportPage* page = GetPage();
        CDraw_Objct* obj = HitTestObject(p, &hit);
        wxStockCursor c = wxCURSOR_ARROW;
        // Only the active object has handles, so over other objects the arrow stays. The pairs
        // share a cursor because they lie on one line: 0 top-left and 2 bottom-right on one
        // diagonal, 1 and 3 on the other.
        if (page && obj && obj == page->GetActiveObject()) {
            switch (hit) {
            case 0: case 2: c = wxCURSOR_SIZENWSE; break;
            case 1: case 3: c = wxCURSOR_SIZENESW; break;
            case 4: case 6: c = wxCURSOR_SIZENS; break;
            case 5: case 7: c = wxCURSOR_SIZEWE; break;
            case HIT_INSIDE: c = wxCURSOR_SIZING; break;
            default: break;
            }
        }
        SetCursor(wxCursor(c));
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { OnLButtonUp(CPoint{e.GetX(), e.GetY()}); });
    // The capture is already gone here, so the drag is dropped without calling ReleaseMouse and
    // the object keeps its old rectangle. wxWidgets expects a window that captures the mouse to
    // handle this event.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_track = Track{};
        Refresh();
    });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        SetFocus();
        OnRButtonDown(CPoint{e.GetX(), e.GetY()});
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        // A command the report does not know is passed on to the next handler.
        if (!OnPaneCommand(FromWxCommandId(e.GetId())))
            e.Skip();
    });
    Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& e) {
        // Highlight events without a real item carry an id that is not positive; the status text
        // stays as it is for them.
        if (IPaneFrame* frame = GetFrame(); frame && e.GetMenuId() > 0)
            frame->SetStatusText(static_cast<unsigned>(FromWxCommandId(e.GetMenuId())));
    });
    Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& e) {
        e.Skip();
        if (IPaneFrame* frame = GetFrame())
            frame->SetStatusText(static_cast<unsigned>(IDS_IDLE_MESSAGE));
    });
    // One handler for six scroll events. Only the thumb codes use the position; releasing the
    // thumb usually repeats the last tracked one, which SetScrollPosition ignores as no change.
    auto scroll = [this](wxScrollWinEvent& e) {
        const wxEventType t = e.GetEventType();
        ScrollCode code;
        if (t == wxEVT_SCROLLWIN_LINEUP)
            code = LineUp;
        else if (t == wxEVT_SCROLLWIN_LINEDOWN)
            code = LineDown;
        else if (t == wxEVT_SCROLLWIN_PAGEUP)
            code = PageUp;
        else if (t == wxEVT_SCROLLWIN_PAGEDOWN)
            code = PageDown;
        else if (t == wxEVT_SCROLLWIN_THUMBTRACK || t == wxEVT_SCROLLWIN_THUMBRELEASE)
            code = Thumb;
        else
            return;
        OnScroll(e.GetOrientation(), code, e.GetPosition());
    };
    Bind(wxEVT_SCROLLWIN_LINEUP, scroll);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, scroll);
    Bind(wxEVT_SCROLLWIN_PAGEUP, scroll);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, scroll);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, scroll);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, scroll);
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        const int orient = e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? wxHORIZONTAL : wxVERTICAL;
        const bool up = e.GetWheelRotation() > 0;
        // Each wheel event scrolls three lines, whatever the size of its rotation. A positive
        // rotation means up on the vertical axis but right on the horizontal one, hence the
        // swapped codes.
        for (int i = 0; i < 3; ++i)
            OnScroll(orient, orient == wxVERTICAL ? (up ? LineUp : LineDown) : (up ? LineDown : LineUp));
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        UpdateScrollSizes();
    });
}

// Returns null without a document, which each caller has to check. A page is bound to one
// document, so it is made anew when the view's document is another one; pointers to the old page
// are invalid after that.
CReportPage* CQRTView::GetPage() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return nullptr;
    if (!m_pPage || m_pPageDoc != doc) {
        // The old page lives until the end of this block and is destroyed after the new one is in
        // place.
        std::unique_ptr<CReportPage> old = std::move(m_pPage);
        m_pPage = std::make_unique<CReportPage>(*doc, this);
        m_pPageDoc = doc;
        // Uses m_pPage directly and not GetPage, so this call cannot come back here.
        ReadPrinterMetrics();
    }
    return m_pPage.get();
}

void CQRTView::OnInitialUpdate() {
    GetPage();
    UpdateScrollSizes();
    // GetPage reads the metrics only when it makes a page, so they are read again here for one
    // that existed already.
    ReadPrinterMetrics();
    Refresh();
}

// Works on m_pPage so that no page is made just to be cleared. The drag ends too, because its
// tracker belongs to an object that is going away.
void CQRTView::ClearActiveObject() {
    if (m_pPage)
        m_pPage->OnAllObjectsDeleted();
    m_track = Track{};
}

// ---- queries ----

bool CQRTView::CanDelete() const { return GetPage() && GetPage()->CanDelete(); }
bool CQRTView::CanCopy() const { return GetPage() && GetPage()->CanCopy(); }
bool CQRTView::CanCut() const { return GetPage() && GetPage()->CanCut(); }
bool CQRTView::CanPaste() const { return GetPage() && GetPage()->CanPaste(); }
bool CQRTView::CanSelectAll() const { return GetPage() && GetPage()->CanSelectAll(); }
bool CQRTView::HasSelection() const { return GetPage() && GetPage()->HasSelection(); }
bool CQRTView::CanInsertPageBreak() const { return GetPage() && GetPage()->CanInsertPageBreak(); }
bool CQRTView::CanShiftDown() const { return GetPage() && GetPage()->CanShiftDown(); }
bool CQRTView::CanShiftUp() const { return GetPage() && GetPage()->CanShiftUp(); }

std::string CQRTView::GetUndoText() const {
    std::string text;
    if (const CReportPage* page = GetPage(); page && page->GetUndoText(text))
        return text;
    return {};
}

void CQRTView::GetSketchModeState(bool& enabled, bool& checked) const {
    // Both results are set first, so without a page the command shows as disabled and unchecked.
    enabled = checked = false;
    if (const CReportPage* page = GetPage())
        enabled = page->GetSketchModeState(checked);
}

void CQRTView::SetSelectionBorder(int id) {
    if (CReportPage* page = GetPage())
        page->SetSelectionBorder(id);
}

void CQRTView::RedrawSelection() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    for (const auto& o : doc->GetDrawObjects())
        if (o->IsSelected()) {
            // The cached picture has to go before the repaint, or the object would be drawn from
            // it with its old look.
            o->InvalidateCache();
            Invalidate(REPORT_HINT_OBJECT, o.get());
        }
}

void CQRTView::ApplyFigureFont(const LOGFONT& font) {
    if (CReportPage* page = GetPage())
        page->ApplyFigureFont(font);
}

void CQRTView::ApplyTextBoxFont(const CHARFORMAT& format) {
    if (CReportPage* page = GetPage())
        page->ApplyTextBoxFont(format);
}

CDraw_Objct* CQRTView::AddFigureObject(CFigure* figure) {
    CReportPage* page = GetPage();
    return page ? page->AddFigureObject(figure, nullptr) : nullptr;
}

// ---- commands ----

bool CQRTView::OnOwnCommand(int) { return false; }

bool CQRTView::OnOwnUpdate(int, CCommandUi&) { return false; }

// Only a change of everything works out the scroll range again; a plain repaint and the marker
// leave it alone. Hints other than these three do nothing here.
void CQRTView::OnUpdate(int hint) {
    if (hint == REPORT_HINT_ALL || hint == REPORT_HINT_REPAINT) {
        if (hint == REPORT_HINT_ALL)
            UpdateScrollSizes();
        Invalidate(hint, nullptr);
    } else if (hint == REPORT_HINT_MARKER) {
        Invalidate(hint, nullptr);
    }
}

bool CQRTView::OnPaneCommand(int id) {
    // The focus is checked only after a command that was handled; one that is passed on leaves it
    // where it was.
    const bool done = RunPaneCommand(id);
    if (done)
        KeepFocusOffInactiveEditors();
    return done;
}

// The result says whether the id is one of the report's commands, not whether anything changed: a
// write command without a fitting active figure still gives true. False lets the event travel on.
bool CQRTView::RunPaneCommand(int id) {
    CReportPage* page = GetPage();
    if (!page)
        return false;
    CQRTDoc& doc = page->GetDocument();
    // Relies on the eight border ids being consecutive.
    if (id >= ID_BORDER_0 && id <= ID_BORDER_7) {
        page->SetSelectionBorder(id);
        return true;
    }
    switch (id) {
    case ID_EDIT_CLEAR:
        page->OnEditClear();
        return true;
    case ID_EDIT_COPY:
        page->OnEditCopy();
        return true;
    case ID_EDIT_CUT:
        page->OnEditCut();
        return true;
    case ID_EDIT_PASTE:
        page->OnEditPaste();
        return true;
    case ID_EDIT_SELECT_ALL:
        page->OnEditSelectAll();
        return true;
    case ID_EDIT_UNDO:
        page->OnEditUndo();
        return true;
    case ID_GENERATE_REPORT:
        page->OnGenerateReport();
        return true;
    case ID_CUSTOMIZE_REPORT:
        OnCustomizeReport();
        return true;
    case ID_INSERT_TEXTBOX:
        if (CDrawText* box = page->InsertTextBox(); box && box->GetEditor()) {
            // Puts the text cursor into the new box, so that typing can begin at once.
            if (auto* edit = dynamic_cast<CTextBoxEditWnd*>(box->GetEditor()))
                edit->GetControl()->SetFocus();
        }
        return true;
    case ID_INSERT_PAGE_BREAK:
        page->InsertPageBreak();
        doc.SetModifiedFlag();
        return true;
    case ID_DELETE_PAGE_BREAK:
        page->DeletePageBreak();
        return true;
    case ID_SHIFT_UP:
        page->ShiftObjects(CReportPage::SHIFT_UP);
        return true;
    case ID_SHIFT_DOWN:
        page->ShiftObjects(CReportPage::SHIFT_DOWN);
        return true;
    case ID_SKETCH_MODE:
        page->OnSketchMode();
        return true;
    case ID_REFRESH_REPORT:
        page->OnRefresh();
        return true;
    case ID_FONT_FIGURE:
        OnFontFigure();
        return true;
    case ID_FONT_TEXTBOX:
        OnFontTextbox();
        return true;
    case ID_REPORT_EDIT_FIG2D:
        OnEditFigure2D();
        return true;
    case ID_REPORT_EDIT_FIG3D:
        OnEditFigure3D();
        return true;
    case ID_REPORT_FIGURE_COLORS:
        OnFigureColors();
        return true;
    case ID_REPORT_TEXTBOX_COLORS:
        OnTextBoxColors();
        return true;
    case ID_REPORT_WRITE_FIG2D:
        if (auto* fig = dynamic_cast<CDrawFig2D*>(page->GetActiveObject()))
            WriteDataFile2D(fig->GetFigureData(), this);
        return true;
    case ID_REPORT_WRITE_FIG3D:
        if (auto* fig = dynamic_cast<CDrawFig3D*>(page->GetActiveObject()))
            WriteDataFile3D(dynamic_cast<CFigureData3D*>(fig->GetFigureData()), this);
        return true;
    case ID_FILE_PRINT:
        OnFilePrint();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    case ID_FILE_PAGE_SETUP:
        OnPageSetup();
        return true;
    default:
        return false;
    }
}

void CQRTView::OnFontFigure() {
    IReportViewHost* frame = m_pHost.get();
    if (!frame)
        return;
    // With or without an active object the figure-font dialog starts from the preference
    // font and applies to the figure windows and the selected report objects.
    CHARFORMAT cf;
    frame->GetPrefFont(PREFFONT_FIGURE, &cf);
    frame->ChooseFigureFont(&cf);
}

void CQRTView::OnFontTextbox() {
    IReportViewHost* frame = m_pHost.get();
    CReportPage* page = GetPage();
    if (!frame || !page)
        return;
    CHARFORMAT cf;
    // The dialog starts from the active object's format, or from the text box preference when no
    // object is active.
    if (CDraw_Objct* active = page->GetActiveObject()) {
        InitCharFormat(cf);
        active->GetCharFormat(cf);
    } else {
        frame->GetPrefFont(PREFFONT_TEXTBOX, &cf);
    }
    frame->ChooseTextboxFont(&cf);
}

void CQRTView::OnEditFigure2D() {
    CReportPage* page = GetPage();
    if (!page)
        return;
    CDraw_Objct* active = page->GetActiveObject();
    if (!active)
        return;
    page->DeselectOtherKinds(active);
    // BeginUndo gets the address of the pointer because it may put a clone in place of the object.
    // From here on active has to be used as it comes back, and the page is told of it again below.
    std::unique_ptr<CReportUndo> record = page->BeginUndo(UNDO_EDIT_2D, &active);
    auto* data = active ? dynamic_cast<CFigureData2D*>(active->GetFigureData()) : nullptr;
    if (!record || !data)
        return;  // the clones stay in place of their sources
    page->SetActiveObject(active);
    CDraw_Objct* edited = active;
    // The callback applies the data to the selected 2D figures and redraws the edited one while
    // the dialog is open. The pointers it captures stay in use until DoModal returns.
    CEditFig2D dialog(data, this, [this, page, edited, data] {
        page->ApplyToSelectedFigures2D(data);
        edited->InvalidateCache();
        Invalidate(REPORT_HINT_OBJECT, edited);
    });
    dialog.DoModal();
    // The dialog writes straight into the data and has no Cancel: what it leaves is kept.
    CPreferences& prefs = ReportPreferences();
    for (int i = 0; i < 4; ++i)
        prefs.SetPrefValue(PREF_REPORT_FIG2D_STYLE + i, data->m_Style[static_cast<std::size_t>(i)]);
    // Applied once more for whatever the dialog left in the data after its last callback. The undo
    // record is handed over last, so that the whole dialog counts as one step.
    page->ApplyToSelectedFigures2D(data);
    page->SetUndoRecord(std::move(record));
}

void CQRTView::OnEditFigure3D() {
    CReportPage* page = GetPage();
    if (!page)
        return;
    CDraw_Objct* active = page->GetActiveObject();
    if (!active)
        return;
    // The steps are those of the 2D edit: leave only objects of this kind selected, begin the undo
    // record, then work on the object that BeginUndo hands back.
    page->DeselectOtherKinds(active);
    std::unique_ptr<CReportUndo> record = page->BeginUndo(UNDO_EDIT_3D, &active);
    auto* data = active ? dynamic_cast<CFigureData3D*>(active->GetFigureData()) : nullptr;
    if (!record || !data)
        return;
    page->SetActiveObject(active);
    CDraw_Objct* edited = active;
    CEditFig3D dialog(data, this, [this, page, edited, data] {
        page->ApplyToSelectedFigures3D(data);
        edited->InvalidateCache();
        Invalidate(REPORT_HINT_OBJECT, edited);
    });
    if (dialog.DoModal() != IDOK) {
        // Closing keeps what the dialog stored; only OK makes the style the report's default.
        page->SetUndoRecord(std::move(record));
        return;
    }
    CPreferences& prefs = ReportPreferences();
    // Stores at most two style words, and fewer when the figure holds fewer.
    for (int i = 0; i < 2 && static_cast<std::size_t>(i) < data->m_Style.size(); ++i)
        prefs.SetPrefValue(PREF_REPORT_FIG3D_STYLE + i, data->m_Style[static_cast<std::size_t>(i)]);
    page->ApplyToSelectedFigures3D(data);
    page->SetUndoRecord(std::move(record));
}

void CQRTView::OnFigureColors() {
    CReportPage* page = GetPage();
    if (!page || !page->GetActiveObject())
        return;
    CDraw_Objct* active = page->GetActiveObject();
    // The record is begun before the dialog opens, because the callback below already applies
    // colours to the objects while the user is trying them out.
    std::unique_ptr<CReportUndo> record = page->BeginUndo(UNDO_COLORS, &active);
    page->SetActiveObject(active);
    std::vector<COLORREF> colours;
    const bool chosen = m_pHost && m_pHost->ChooseFigureColors(
        *page, this,
        [page](const std::vector<COLORREF>& table) { page->ApplyColorTable(true, table); },
        colours);
    if (!chosen) {
        // Cancelling hands the record back to the page to take away what was tried out; the
        // preferences have not been touched yet.
        page->CancelUndo(std::move(record));
        return;
    }
    CPreferences& prefs = ReportPreferences();
    // At most 11 colours are stored, one preference entry each, even if the table is longer.
    for (std::size_t i = 0; i < colours.size() && i < 11; ++i)
        prefs.SetPrefValue(PREF_REPORT_FIGURE_COLORS + static_cast<int>(i), colours[i]);
    page->ApplyColorTable(true, colours);
    page->SetUndoRecord(std::move(record));
}

void CQRTView::OnTextBoxColors() {
    CReportPage* page = GetPage();
    if (!page)
        return;
    std::vector<COLORREF> colours;
    // The first colour is the text and the second the background, so a shorter list counts as a
    // cancelled choice.
    if (!m_pHost || !m_pHost->ChooseTextBoxColors(*page, this, colours) || colours.size() < 2)
        return;
    const COLORREF text = colours[0];
    const COLORREF back = colours[1];
    CPreferences& prefs = ReportPreferences();
    CHARFORMAT cf;
    // The text colour is part of the stored font record. The record is read, changed in this one
    // field and written back, so the font itself stays.
    prefs.GetFontRecord(PREFFONT_TEXTBOX, &cf);
    cf.crTextColor = text;
    prefs.SetFontRecord(PREFFONT_TEXTBOX, &cf);
    prefs.SetPrefValue(PREF_TEXTBOX_BACKGROUND, back);
    page->ApplyTextColors(true, text, back);
}

void CQRTView::OnCustomizeReport() {
    // Without a host the sizes are taken in millimetres.
    CCustomizeReport dialog(GetDocument(), m_pHost ? m_pHost->IsMetric() : true, this);
    dialog.DoModal();  // the dialog stores what it changed itself
}

// ---- coordinates ----

CPoint CQRTView::ClientToReportPt(CPoint p, bool scrolled) const {
    // The scroll position is in pixels, so it is added before scaling. With a scale of 10 and a
    // scroll of 50, pixel 20 is (20 + 50) * 10 = 700 in the report.
    const CPoint s = scrolled ? m_ptScroll : CPoint{0, 0};
    return CPoint{RoundNearest((p.x + s.x) * m_xScale), RoundNearest((p.y + s.y) * m_yScale)};
}

CPoint CQRTView::ReportToClientPt(CPoint p, bool scrolled) const {
    // The inverse of the method above: 700 / 10 - 50 = 20. The scroll is subtracted after
    // rounding, so scrolling moves everything by the same whole number of pixels and objects do
    // not shift against each other.
    const CPoint s = scrolled ? m_ptScroll : CPoint{0, 0};
    return CPoint{RoundNearest(p.x / m_xScale) - s.x, RoundNearest(p.y / m_yScale) - s.y};
}

// Each corner is converted by itself. As the y scale is negative, a report rectangle with its top
// above its bottom comes out with top the smaller number, as client rectangles need.
CRect CQRTView::ReportToClient(const CRect& r, bool scrolled) const {
    const CPoint a = ReportToClientPt({r.left, r.top}, scrolled);
    const CPoint b = ReportToClientPt({r.right, r.bottom}, scrolled);
    return CRect{a.x, a.y, b.x, b.y};
}

CRect CQRTView::ClientToReport(const CRect& r, bool scrolled) const {
    const CPoint a = ClientToReportPt({r.left, r.top}, scrolled);
    const CPoint b = ClientToReportPt({r.right, r.bottom}, scrolled);
    return CRect{a.x, a.y, b.x, b.y};
}

CRect CQRTView::TrackerRect(const CDraw_Objct* obj) const {
    // The right and bottom sides of a client rectangle are outside it, so one pixel is added to
    // take in the object's last column and row. Hit testing, tracker drawing and dragging all
    // start from this rectangle.
    CRect r = NormalisedClient(ReportToClient(obj->m_rect, true));
    r.right += 1;
    r.bottom += 1;
    return r;
}

// ---- scrolling ----

CSize CQRTView::GetScrollLimit() const {
    const wxSize client = GetClientSize();
    return CSize{std::max(0, m_totalPixels.cx - client.x), std::max(0, m_totalPixels.cy - client.y)};
}

void CQRTView::SetScrollPosition(CPoint p) {
    // Out-of-range positions are clamped here, so callers may add or subtract steps freely.
    const CSize limit = GetScrollLimit();
    p.x = std::clamp(p.x, 0, limit.cx);
    p.y = std::clamp(p.y, 0, limit.cy);
    // An unchanged position returns early and causes no repaint; UpdateScrollSizes has to work
    // around this.
    if (p == m_ptScroll)
        return;
    m_ptScroll = p;
    SetScrollPos(wxHORIZONTAL, p.x);
    SetScrollPos(wxVERTICAL, p.y);
    Refresh();
}

void CQRTView::OnScroll(int orient, ScrollCode code, int thumbPos) {
    CPoint p = m_ptScroll;
    if (orient == wxHORIZONTAL) {
        // The steps are fixed lengths in the report, 0.3 and 3 inches across, and come out as
        // pixels at the current scale.
        const int line = RoundNearest(300 / m_xScale);
        const int page = RoundNearest(3000 / m_xScale);
        switch (code) {
        case LineUp: p.x -= line; break;
        case LineDown: p.x += line; break;
        case PageUp: p.x -= page; break;
        case PageDown: p.x += page; break;
        case Thumb: p.x = thumbPos; break;
        }
    } else {
        // y scale is negative on the screen: a line up decreases the position.
        const int line = RoundNearest(600 / m_yScale);
        // With a y scale of -10 a page is 6000 / -10 = -600, so adding it for PageUp moves the
        // position back by 600 pixels.
        const int page = RoundNearest(6000 / m_yScale);
        switch (code) {
        case LineUp: p.y += line; break;
        case LineDown: p.y -= line; break;
        case PageUp: p.y += page; break;
        case PageDown: p.y -= page; break;
        case Thumb: p.y = thumbPos; break;
        }
    }
    SetScrollPosition(p);
}

void CQRTView::UpdateScrollSizes() {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return;
    // The y scale is negative, so the height needs its sign removed.
    m_totalPixels = CSize{std::abs(RoundNearest(doc->GetReportWidth() / m_xScale)),
                          std::abs(RoundNearest(doc->GetReportHeight() / m_yScale))};
    const wxSize client = GetClientSize();
    SetScrollbar(wxHORIZONTAL, m_ptScroll.x, client.x, m_totalPixels.cx);
    SetScrollbar(wxVERTICAL, m_ptScroll.y, client.y, m_totalPixels.cy);
    const CPoint before = m_ptScroll;
    // No valid position is negative, so this value gets SetScrollPosition past its early return.
    // The old position is then clamped to the new size, both bars are set and the window is
    // repainted even if nothing moved.
    m_ptScroll = CPoint{-1, -1};
    SetScrollPosition(before);
}

void CQRTView::ResetScroll() {
    m_ptScroll = CPoint{0, 0};
    SetScrollPos(wxHORIZONTAL, 0);
    SetScrollPos(wxVERTICAL, 0);
    Refresh();
}

// ---- repaints ----

void CQRTView::RepaintClient(const CRect& r) {
    // Empty strips are dropped, and what remains is logged before it is repainted, so
    // TakeRepaintLog shows exactly the areas asked for.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    m_repaints.push_back(r);
    RefreshRect(ToWx(r), true);
}

std::vector<CRect> CQRTView::TakeRepaintLog() {
    // The swap hands over the log and leaves an empty one behind.
    std::vector<CRect> out;
    out.swap(m_repaints);
    return out;
}

// Marks for repaint what a hint touches: the object's surroundings, the insertion marker, or the
// whole window when neither is given. Hints outside the five known ones are ignored.
void CQRTView::Invalidate(int hint, const CDraw_Objct* obj) {
    if (hint != REPORT_HINT_ALL && hint != REPORT_HINT_REPAINT && hint != REPORT_HINT_OBJECT &&
        hint != REPORT_HINT_FRAME && hint != REPORT_HINT_MARKER)
        return;
    CReportPage* page = GetPage();
    if (!page)
        return;
    const wxSize client = GetClientSize();
    if (obj) {
        const CRect own = TrackerRect(obj);
        // Covers the tracker's distance of 2 and the handles of 7, then 5 more: 14 pixels around
        // the object in all.
        const CRect r = Grow(own, kTrackerGrow + kHandle);
        const CRect g = Grow(r, kRepaintGrow);
        // A frame hint means that only the tracker changed, so the object's inside need not be
        // drawn again. That holds only while no other object overlaps it; otherwise the full area
        // is repainted.
        bool overlaps = false;
        if (hint == REPORT_HINT_FRAME)
            for (const auto& o : page->GetDocument().GetDrawObjects())
                if (o.get() != obj && Overlap(NormalisedClient(ReportToClient(o->m_rect, true)), own))
                    overlaps = true;
        if (hint == REPORT_HINT_FRAME && !overlaps) {
            // Four strips around the object: left and right over the full height, top and bottom
            // only between them, so that no corner is repainted twice.
            RepaintClient({g.left, g.top, own.left, g.bottom});
            RepaintClient({own.left, g.top, own.right, own.top});
            RepaintClient({own.right, g.top, g.right, g.bottom});
            RepaintClient({own.left, own.bottom, own.right, g.bottom});
        } else {
            RepaintClient(g);
        }
    } else if (hint == REPORT_HINT_MARKER) {
        // The marker's arms reach 5 pixels from its centre. The area takes one more on each side;
        // its right and bottom edges are exclusive, hence 7.
        const CPoint p = ReportToClientPt(page->m_ptInsert, true);
        RepaintClient({p.x - 6, p.y - 6, p.x + 7, p.y + 7});
    } else {
        // The whole window is covered, so the margin and page end strips below are not needed.
        m_repaints.push_back(CRect{0, 0, client.x, client.y});
        Refresh();
        return;
    }
    // The right margin and the page ends near an edit are drawn again as well.
    const CQRTDoc& doc = page->GetDocument();
    const CPoint m = ReportToClientPt({page->m_nPrintableWidth, 0}, true);
    const CPoint bottom = ReportToClientPt({0, -doc.GetReportHeight()}, true);
    RepaintClient({m.x - 1, m.y, m.x + 1, bottom.y});
    const CPoint right = ReportToClientPt({doc.GetReportWidth(), 0}, true);
    // Starts at 1 because entry 0 is the top of the report and not the end of a page. The starts
    // are positive distances downwards, so they are negated to become report coordinates.
    for (std::size_t i = 1; i < page->m_PageStarts.size(); ++i) {
        const CPoint y = ReportToClientPt({0, -static_cast<int>(page->m_PageStarts[i])}, true);
        // Page ends outside the window are skipped, with 2 pixels to spare for the line's
        // thickness.
        if (y.y < -2 || y.y > client.y + 2)
            continue;
        RepaintClient({ReportToClientPt({0, 0}, true).x, y.y - 1, right.x, y.y + 1});
    }
}

// ---- hit testing and the mouse ----

CDraw_Objct* CQRTView::HitTestObject(CPoint point, int* hit) {
    CReportPage* page = GetPage();
    if (hit)
        *hit = HIT_NOTHING;
    if (!page)
        return nullptr;
    // The list runs from front to back: drawing walks it in reverse, so the first object found
    // here is the one seen on top.
    for (const auto& o : page->GetDocument().GetDrawObjects()) {
        // The same growth as in DrawTrackers, so that the handles are hit where they are drawn.
        // They are tested before the inside, and only for the active object.
        const CRect r = Grow(TrackerRect(o.get()), kTrackerGrow);
        if (o.get() == page->GetActiveObject())
            for (int k = 0; k < 8; ++k)
                if (Contains(HandleRect(r, k), point)) {
                    if (hit)
                        *hit = k;
                    return o.get();
                }
        if (Contains(r, point)) {
            if (hit)
                *hit = HIT_INSIDE;
            return o.get();
        }
    }
    return nullptr;
}

void CQRTView::OnLButtonDown(bool shiftOrControl, CPoint point) {
    CReportPage* page = GetPage();
    if (!page)
        return;
    int hit = HIT_NOTHING;
    CDraw_Objct* obj = HitTestObject(point, &hit);
    if (!obj) {
        page->SelectAllObjects(false);
        page->SetActiveObject(nullptr);
        // Asked for twice, once at the old place to erase the marker and once at the new place to
        // draw it.
        Invalidate(REPORT_HINT_MARKER, nullptr);
        page->m_ptInsert = ClientToReportPt(point, true);
        Invalidate(REPORT_HINT_MARKER, nullptr);
        // A rubber band starts with no size. If it still has none on release, the press was a
        // plain click and selects nothing.
        m_track = Track{Track::Band, HIT_NOTHING, point, CRect{point.x, point.y, point.x, point.y},
                        CRect{point.x, point.y, point.x, point.y}};
    } else {
        // With Shift or Control the other objects stay selected; without, all but this one lose
        // their selection.
        if (!shiftOrControl)
            page->SelectAllObjects(false, obj);
        obj->Select(true);
        page->SetActiveObject(obj);
        const CRect r = TrackerRect(obj);
        // The start and current rectangles begin equal, which is how the release tells a click
        // from a real move.
        m_track = Track{Track::Object, hit, point, r, r};
    }
    // The capture makes the release arrive even outside the window. It may be held already, and
    // wxWidgets does not allow taking it twice.
    if (!HasCapture())
        CaptureMouse();
}

void CQRTView::OnMouseMove(CPoint point) {
    if (!IsTracking())
        return;
    const CRect before = m_track.rect;
    const int dx = point.x - m_track.start.x;
    const int dy = point.y - m_track.start.y;
    // Each move is worked out from the rectangle at the start of the drag and not from the last
    // one, so a side that was stopped at the limit follows again as soon as the pointer comes
    // back.
    CRect r = m_track.startRect;
    if (m_track.kind == Track::Band) {
        r = NormalisedClient(CRect{m_track.start.x, m_track.start.y, point.x, point.y});
    } else {
        switch (m_track.hit) {
        case HIT_INSIDE: r = CRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; break;
        case 0: r.left += dx; r.top += dy; break;
        case 1: r.right += dx; r.top += dy; break;
        case 2: r.right += dx; r.bottom += dy; break;
        case 3: r.left += dx; r.bottom += dy; break;
        case 4: r.top += dy; break;
        case 5: r.right += dx; break;
        case 6: r.bottom += dy; break;
        case 7: r.left += dx; break;
        default: break;
        }
        // No inversion: a side stops one pixel short of the opposite one.
        if (r.right <= r.left) {
            // The side being dragged gives way and the opposite one stays. A left side at 100
            // moved by 60 against a right side at 140 would land on 160 and is put at 139.
            if (m_track.hit == 0 || m_track.hit == 3 || m_track.hit == 7)
                r.left = r.right - 1;
            else
                r.right = r.left + 1;
        }
        if (r.bottom <= r.top) {
            if (m_track.hit == 0 || m_track.hit == 1 || m_track.hit == 4)
                r.top = r.bottom - 1;
            else
                r.bottom = r.top + 1;
        }
    }
    m_track.rect = r;
    // Both the old and the new outline are repainted, the first to erase it.
    RefreshRect(ToWx(Grow(before, 2)), true);
    RefreshRect(ToWx(Grow(r, 2)), true);
}

void CQRTView::OnLButtonUp(CPoint point) {
    if (!IsTracking())
        return;
    // The release point counts as the last movement, even if no motion event came for it.
    OnMouseMove(point);
    // The drag is copied and ended before anything else happens, so that repaints and calls caused
    // by the change no longer see it.
    const Track t = m_track;
    m_track = Track{};
    // The capture may have been lost in the meantime, and releasing it without holding it is an
    // error in wxWidgets.
    if (HasCapture())
        ReleaseMouse();
    CReportPage* page = GetPage();
    if (!page)
        return;
    if (t.kind == Track::Band) {
        const CRect band = NormalisedClient(t.rect);
        RefreshRect(ToWx(Grow(band, 2)), true);
        if (band.right == band.left && band.bottom == band.top)
            return;
        const auto& list = page->GetDocument().GetDrawObjects();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            CDraw_Objct* o = it->get();
            const CRect r = NormalisedClient(ReportToClient(o->m_rect, true));
            // Touching edges count, so a band of no width or no height still picks the objects it
            // crosses. The press has already cleared the old selection.
            const bool meets = r.left <= band.right && band.left <= r.right && r.top <= band.bottom &&
                               band.top <= r.bottom;
            if (meets) {
                o->Select(true);
                // Only the tracker is new, so the frame hint is enough.
                Invalidate(REPORT_HINT_FRAME, o);
            }
        }
        return;
    }
    RefreshRect(ToWx(Grow(t.rect, 2)), true);
    // Nothing moved or nothing is active, so the page gets no change to apply.
    if (t.rect == t.startRect || !page->GetActiveObject())
        return;
    // The pixel changes of the sides, in report units, applied to the object's own rectangle.
    const CRect old = Normalised(page->GetActiveObject()->m_rect);
    CRect r = old;
    // Only differences are converted, so a side that was not moved keeps its exact report value
    // and is not rounded to a pixel. With scales of 10 and -10, dragging the bottom 12 pixels down
    // leaves left, right and top alone and lowers the bottom by 120.
    r.left += RoundNearest((t.rect.left - t.startRect.left) * m_xScale);
    r.right += RoundNearest((t.rect.right - t.startRect.right) * m_xScale);
    r.top += RoundNearest((t.rect.top - t.startRect.top) * m_yScale);
    r.bottom += RoundNearest((t.rect.bottom - t.startRect.bottom) * m_yScale);
    page->TrackChange(r, t.hit == HIT_INSIDE ? HIT_INSIDE : t.hit);
}

// An installed hook gets the finished menu in place of the user, and nothing is shown then.
void CQRTView::PopUp(wxMenu& menu, CPoint point) {
    if (MenuHook()) {
        MenuHook()(menu);
        return;
    }
    PopupMenu(&menu, wxPoint(point.x, point.y));
}

// Returns the earlier hook so that the caller can put it back; an empty one brings the real menus
// back.
CQRTView::ContextMenuHook CQRTView::SetContextMenuHook(ContextMenuHook hook) {
    ContextMenuHook old = std::move(MenuHook());
    MenuHook() = std::move(hook);
    return old;
}

// Offers the commands that suit the object's kind. A kind without a menu of its own shows nothing.
void CQRTView::ShowObjectMenu(CDraw_Objct* obj, CPoint point) {
    wxMenu menu;
    auto add = [&menu](int id, const char* text) { menu.Append(ToWxCommandId(id), text); };
    switch (obj->GetContextMenuIndex()) {
    case OBJMENU_FIG2D:
        add(ID_REPORT_EDIT_FIG2D, "Edit");
        add(ID_REPORT_FIGURE_COLORS, "Colors");
        add(ID_FONT_FIGURE, "Font");
        add(ID_REPORT_WRITE_FIG2D, "Write");
        break;
    case OBJMENU_FIG3D:
        add(ID_REPORT_EDIT_FIG3D, "Edit");
        add(ID_REPORT_FIGURE_COLORS, "Colors");
        add(ID_FONT_FIGURE, "Font");
        add(ID_REPORT_WRITE_FIG3D, "Write");
        break;
    case OBJMENU_TEXT:
        add(ID_REPORT_TEXTBOX_COLORS, "Colors");
        add(ID_FONT_TEXTBOX, "Font");
        break;
    default:
        return;
    }
    PopUp(menu, point);
}

std::unique_ptr<wxMenu> CQRTView::MakeReportMenu() {
    auto menu = std::make_unique<wxMenu>();
    // The items are copied from the main menu first and then given their state from the page, so
    // the texts are kept in one place.
    AppendReportItems(*menu);
    // An id the menu does not contain is passed over.
    auto enable = [&menu](int id, bool on) {
        if (wxMenuItem* item = menu->FindItem(ToWxCommandId(id)))
            item->Enable(on);
    };
    const std::string undo = GetUndoText();
    if (wxMenuItem* item = menu->FindItem(ToWxCommandId(ID_EDIT_UNDO))) {
        CReportPage* page = GetPage();
        std::string text;
        const bool ok = page && page->GetUndoText(text);
        // Without a text from the page the item shows its plain label; it is enabled only if the
        // page reported a step to undo.
        item->SetItemLabel(FromCp1252(text.empty() ? std::string("&Undo\tCtrl+Z") : text));
        item->Enable(ok);
    }
    enable(ID_EDIT_CUT, CanCut());
    enable(ID_EDIT_COPY, CanCopy());
    enable(ID_EDIT_PASTE, CanPaste());
    enable(ID_EDIT_CLEAR, CanDelete());
    enable(ID_EDIT_SELECT_ALL, CanSelectAll());
    const bool insert = CanInsertPageBreak();
    enable(ID_INSERT_PAGE_BREAK, insert);
    // The two page break commands exclude each other: where none can be inserted, deleting is
    // offered.
    enable(ID_DELETE_PAGE_BREAK, !insert);
    enable(ID_SHIFT_UP, CanShiftUp());
    enable(ID_SHIFT_DOWN, CanShiftDown());
    const bool selection = HasSelection();
    for (int id = ID_BORDER_0; id <= ID_BORDER_7; ++id)
        enable(id, selection);
    bool sketchEnabled = false, sketchChecked = false;
    GetSketchModeState(sketchEnabled, sketchChecked);
    enable(ID_SKETCH_MODE, sketchEnabled);
    if (wxMenuItem* item = menu->FindItem(ToWxCommandId(ID_SKETCH_MODE)))
        item->Check(sketchChecked);
    return menu;
}

void CQRTView::OnRButtonDown(CPoint point) {
    CReportPage* page = GetPage();
    if (!page)
        return;
    int hit = HIT_NOTHING;
    CDraw_Objct* obj = HitTestObject(point, &hit);
    // Unlike a left click this does not deselect the others, so a right click on one of several
    // selected objects keeps them together for the menu command.
    if (obj)
        obj->Select(true);
    page->SetActiveObject(obj);
    if (obj) {
        ShowObjectMenu(obj, point);
        return;
    }
    // While a calculation runs or is interrupted the report menu stays closed. Object menus were
    // handled above and do not depend on this.
    const int state = page->GetDocument().GetCalcState();
    if (state == CALC_CALCULATING || state == CALC_INTERRUPTED)
        return;
    std::unique_ptr<wxMenu> menu = MakeReportMenu();
    PopUp(*menu, point);
}

// ---- drawing ----

void CQRTView::GetPageMargins(int margins[4]) {
    if (m_pHost && m_pHost->GetPageMargins(margins, false))
        return;
    CReportPageHost::GetPageMargins(margins);
}

int CQRTView::PageHeight(int sheetHeight) {
    int m[4];
    GetPageMargins(m);
    // Letter with margins of 1000 gives 11000 - 1000 - 1000 = 9000, which is also the fallback
    // when the margins leave no height. A result of 0 or less would make it impossible to cut the
    // report into pages.
    const long long h = static_cast<long long>(sheetHeight) - m[1] - m[3];
    return h > 0 ? static_cast<int>(std::min<long long>(h, 2147483647LL)) : 9000;
}

// Draws the visible part on the screen or one page on a printer. v is the area to draw in report
// coordinates and d the shift that brings it to the device's origin; each object is moved by d for
// drawing and then put back.
void CQRTView::OnDraw(CDC& dc) {
    CReportPage* page = GetPage();
    if (!page)
        return;
    CQRTDoc& doc = page->GetDocument();
    dc.SaveDC();
    const int kind = GetDCKind(dc);
    const bool screen = kind == DCK_SCREEN;
    SetGreyOutput(IsMonochromePrinter(dc));

    int m[4];
    GetPageMargins(m);
    // The pages are cut again on each draw, with the same height that GetPrintPageCount uses, so
    // the drawn pages match the count.
    page->ComputePageStarts(0, PageHeight(page->m_nSheetHeight), true);
    page->m_nPrintableWidth = page->m_nSheetWidth - m[0] - m[2];
    const auto& starts = page->m_PageStarts;

    // This mode has units of a thousandth of an inch with y upwards, the same as the report, so
    // only a shift is left to apply.
    dc.SetMapMode(MM_HIENGLISH);
    CRect v;
    CSize d;
    long long pageTop = 0, pageEnd = 0;
    if (screen) {
        dc.SetWindowOrg(0, 0);
        dc.SetViewportOrg(0, 0);
        const wxSize client = GetClientSize();
        v = ClientToReport(CRect{0, 0, client.x, client.y}, true);
        // The shift is the scroll position in report units with its sign turned. With a y scale of
        // -10 and a scroll of 50 it is 0 - (-500) = 500, which moves the report up.
        const CPoint a = ClientToReportPt({0, 0}, false);
        const CPoint b = ClientToReportPt({0, 0}, true);
        d = CSize{a.x - b.x, a.y - b.y};
    } else {
        // Pages count from 1 and page p runs from starts[p - 1] to starts[p], so a page without an
        // entry for its end does not exist. The saved DC state has to be restored on this way out
        // too.
        const std::size_t p = static_cast<std::size_t>(std::max(1, m_nPrintPage));
        if (p >= starts.size()) {
            dc.RestoreDC(-1);
            return;
        }
        pageTop = -static_cast<long long>(starts[p - 1]);
        pageEnd = -static_cast<long long>(starts[p]);
        const int pt = static_cast<int>(pageTop);
        v = CRect{0, pt, page->m_nSheetWidth - page->m_nOffsetX - m[0],
                  pt - (page->m_nSheetHeight - page->m_nOffsetY - m[1])};
        // The device's origin is the corner of the printable area and not of the sheet. With
        // margins of 1000, offsets of 250 and page 2 starting at -9000, the shifts are 750 and 250
        // - 1000 + 9000 = 8250; an object at the page's top lands at -750, the rest of the margin.
        d = CSize{m[0] - page->m_nOffsetX, page->m_nOffsetY - m[1] - pt};
        const CRect area{v.left + d.cx, v.top + d.cy, v.right + d.cx, v.bottom + d.cy};
        SetPrintArea(area);
        if (m_pHost)
            m_pHost->SetPrintArea(area);
    }

    if (screen && ReportPreferences().GetPrefOption(OPT_SHOW_MARGINS)) {
        // Only the right and bottom sides of each page are drawn, dotted: the margin as one line
        // down the report, and the page ends across it.
        const CPen old = dc.SelectObject(CPen(PS_DOT, 0, RGB(0x80, 0x80, 0x80)));
        for (std::size_t i = 1; i < starts.size(); ++i) {
            const CRect r{0, -static_cast<int>(starts[i - 1]), page->m_nPrintableWidth,
                          -static_cast<int>(starts[i])};
            if (!Touches(r, v))
                continue;
            dc.MoveTo(r.right + d.cx, r.top + d.cy);
            dc.LineTo(r.right + d.cx, r.bottom + d.cy);
            dc.LineTo(r.left + d.cx, r.bottom + d.cy);
        }
        dc.SelectObject(old);
    }

    // The marker is hidden when its point lies inside an object, so this is worked out for every
    // object, including those out of sight.
    bool insertInside = false;
    const CPoint ins = page->m_ptInsert;
    const auto& list = doc.GetDrawObjects();
    // Drawn from the end of the list, so its first object comes out on top, matching
    // HitTestObject.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CDraw_Objct* o = it->get();
        const CRect n = Normalised(o->m_rect);
        if (ins.x >= n.left && ins.x <= n.right && ins.y <= n.top && ins.y >= n.bottom)
            insertInside = true;
        // The rectangle is saved by value, because SetPosition changes the object's own and the
        // second call has to restore it.
        const CRect r = o->m_rect;
        const CRect moved{r.left + d.cx, r.top + d.cy, r.right + d.cx, r.bottom + d.cy};
        if (!Touches(r, v)) {
            // Editors out of sight still follow the scroll position.
            if (screen && o->IsTextBox()) {
                o->SetPosition(moved, true, true, false);
                o->SetPosition(r, true, false, false);
            }
            continue;
        }
        if (!screen) {
            // An object is printed on the page that holds its top, even if it reaches into the
            // next, so it is not printed twice. For a page from -9000 to -18000 a top of -9000
            // belongs to it and one of -18000 to the page after. Tops at 0 or above are not held
            // to this rule.
            const long long top = o->m_rect.top;
            if (!((pageEnd < top && top <= pageTop) || top >= 0))
                continue;
        }
        o->SetPosition(moved, true, screen, false);
        o->Draw(&dc, true);
        o->SetPosition(r, true, false, false);
    }

    // The marker is drawn only on the screen, when it is in sight and not covered by an object.
    if (screen && !insertInside && Touches(CRect{ins.x, ins.y, ins.x, ins.y}, v)) {
        const CPen old = dc.SelectObject(CPen(PS_SOLID, 1, RGB(0xFF, 0, 0)));
        // The arms are converted from pixels without the scroll, so that they keep their length on
        // the screen. LineTo leaves out its end point, as in GDI, so 6 makes that arm as long as
        // the one of 5 on the other side.
        const CPoint five = ClientToReportPt({5, 5}, false);
        const CPoint six = ClientToReportPt({6, 6}, false);
        const CPoint c{ins.x + d.cx, ins.y + d.cy};
        // y grows upwards: 5 pixels above is +|five.y|.
        dc.MoveTo(c.x - five.x, c.y);
        dc.LineTo(c.x + six.x, c.y);
        dc.MoveTo(c.x, c.y - five.y);
        dc.LineTo(c.x, c.y + six.y);
        dc.SelectObject(old);
    }
    dc.RestoreDC(-1);
}

// Draws the selection straight in client pixels on top of the report, so it never reaches paper.
void CQRTView::DrawTrackers(wxDC& dc) {
    CReportPage* page = GetPage();
    if (!page)
        return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const auto& list = page->GetDocument().GetDrawObjects();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const CDraw_Objct* o = it->get();
        if (!o->IsSelected())
            continue;
        const CRect r = Grow(TrackerRect(o), kTrackerGrow);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(ToWx(r));
        if (o == page->GetActiveObject()) {
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(*wxBLACK_BRUSH);
            for (int k = 0; k < 8; ++k)
                dc.DrawRectangle(ToWx(HandleRect(r, k)));
            // The handles need a filled brush; without setting it back, the next tracker would
            // paint over its object.
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
        }
    }
    if (IsTracking()) {
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(ToWx(m_track.rect));
    }
}

void CQRTView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC pdc(this);
    pdc.SetBackground(*wxWHITE_BRUSH);
    pdc.Clear();
    {
        // The wrapper lives only in this block, so it is finished with the paint DC before the
        // trackers draw on it directly.
        CWxDC dc(pdc, CWxDeviceInfo::ForWindow(this));
        OnDraw(dc);
    }
    DrawTrackers(pdc);
}

CDC* CQRTView::GetMeasuringDC() {
    // Made on first use and kept, as it serves only for measuring: 16 by 16 pixels at 96 per inch.
    if (!m_pMeasure)
        m_pMeasure = std::make_unique<CWxMemoryDC>(16, 16, 96);
    return m_pMeasure.get();
}

// Makes the editor window for a text box, with two callbacks that tie it to the selection: focus
// makes its box the active object, and a context click also opens the object menu.
std::unique_ptr<ITextBoxEditor> CQRTView::CreateTextBoxEditor(CDrawText* owner) {
    auto onFocus = [this](CDrawText* box) {
        CReportPage* page = GetPage();
        // An editor event can concern a box that the document does not hold, so it is looked up
        // before it is used.
        if (!page || !page->GetDocument().FindDrawObject(box))
            return;
        // Nothing is done for a box that is active already, which keeps a multiple selection when
        // the focus merely returns to it.
        if (page->GetActiveObject() != box) {
            page->SelectAllObjects(false, box);
            page->SetActiveObject(box);
        }
    };
    auto onContext = [this](CDrawText* box, CPoint point) {
        CReportPage* page = GetPage();
        if (!page || !page->GetDocument().FindDrawObject(box))
            return;
        box->Select(true);
        page->SetActiveObject(box);
        ShowObjectMenu(box, point);
    };
    return std::make_unique<CTextBoxEditWnd>(this, owner, onFocus, onContext);
}

// ---- printing ----

namespace {

// The report as the framework's printing and preview see it: the page count and each page.
class CReportPrintout : public wxPrintout {
public:
    explicit CReportPrintout(CQRTView& view) : wxPrintout("Zelkon Report"), m_view(view) {}

    // wxWidgets calls this before it asks for the page range, so the count is ready for HasPage
    // and GetPageInfo.
    void OnPreparePrinting() override { m_pages = m_view.GetPrintPageCount(); }
    void OnBeginPrinting() override { m_view.OnBeginPrinting(); }
    void OnEndPrinting() override { m_view.OnEndPrinting(); }
    bool HasPage(int page) override { return page >= 1 && page <= m_pages; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
        *minPage = 1;
        *maxPage = m_pages;
        *from = 1;
        *to = m_pages;
    }
    bool OnPrintPage(int page) override {
        wxDC* dc = GetDC();
        if (!dc)
            return false;
        // The device info below carries the whole scale. A scale or origin left by the framework
        // would be applied on top of it.
        dc->SetUserScale(1.0, 1.0);
        dc->SetLogicalOrigin(0, 0);
        dc->SetDeviceOrigin(0, 0);
        // The device's resolution from its size on the sheet: the preview draws a scaled
        // sheet into a small picture.
        int wPx = 0, hPx = 0, wMM = 0, hMM = 0;
        GetPageSizePixels(&wPx, &hPx);
        GetPageSizeMM(&wMM, &hMM);
        // A DC that reports no size is taken to cover the printer's full page.
        wxSize size = dc->GetSize();
        if (size.x <= 0 || size.y <= 0)
            size = wxSize(wPx, hPx);
        int ppiX = 0, ppiY = 0;
        GetPPIPrinter(&ppiX, &ppiY);
        CWxDeviceInfo info;
        info.width = size.x;
        info.height = size.y;
        // The ratio of the drawing surface to the real page, below 1 in a preview. A page of 5100
        // pixels at 600 per inch shown 510 pixels wide gives 0.1 and so 60 per inch, which keeps
        // lengths in inches right.
        const double sx = wPx > 0 ? static_cast<double>(size.x) / wPx : 1.0;
        const double sy = hPx > 0 ? static_cast<double>(size.y) / hPx : 1.0;
        // An unknown resolution counts as 600, and the result is at least 1 because lengths are
        // divided by it.
        info.ppiX = std::max(1, static_cast<int>(std::lround((ppiX > 0 ? ppiX : 600) * sx)));
        info.ppiY = std::max(1, static_cast<int>(std::lround((ppiY > 0 ? ppiY : 600) * sy)));
        info.printing = true;
        info.preview = IsPreview();
        info.physicalWidth = size.x;
        info.physicalHeight = size.y;
        const wxRect paper = GetPaperRectPixels();
        // The paper's corner is given relative to the printable area and is therefore zero or
        // negative; turning the sign gives the offset of the printable area within the sheet.
        info.offsetX = static_cast<int>(std::lround(-paper.x * sx));
        info.offsetY = static_cast<int>(std::lround(-paper.y * sy));
        // A printer set to print without colour is a two-colour device; its preview is grey.
        info.numColours = CQRTView::PrintData().GetColour() ? -1 : 2;
        m_view.PrintPage(*dc, info, page);
        return true;
    }

private:
    CQRTView& m_view;
    int m_pages = 1;
};

}  // namespace

// One set of print data for all views, so the paper and orientation chosen in one hold for the
// others as well.
wxPrintData& CQRTView::PrintData() {
    // Never destroyed: its native part must not be released after the toolkit at exit.
    static wxPrintData* data = [] {
        auto* d = new wxPrintData;
        d->SetPaperId(wxPAPER_LETTER);
        return d;
    }();
    return *data;
}

bool CQRTView::GetPrinterSheet(int& width, int& height) {
    int w10 = 0, h10 = 0;
    PaperSizeTenthsMM(PrintData(), w10, h10);
    // Tenths of a millimetre become thousandths of an inch: letter is 2159 by 2794, which gives
    // 8500 by 11000.
    width = static_cast<int>(w10 * 1000LL / 254);
    height = static_cast<int>(h10 * 1000LL / 254);
    return true;
}

void CQRTView::ReadPrinterMetrics() {
    // Does not call GetPage, which itself calls this method.
    if (!m_pPage)
        return;
    int w = 0, h = 0;
    if (!GetPrinterSheet(w, h))
        return;
    m_pPage->m_nSheetWidth = w;
    m_pPage->m_nSheetHeight = h;
    // The paper alone says nothing about a device's unprintable border, so the offsets are 0 until
    // PrintPage sets them.
    m_pPage->m_nOffsetX = 0;
    m_pPage->m_nOffsetY = 0;
}

int CQRTView::GetPrintPageCount() {
    CReportPage* page = GetPage();
    if (!page)
        return 1;
    int w = 0, h = 0;
    GetPrinterSheet(w, h);
    // The height comes from the same PageHeight as in OnDraw; with another one the last pages
    // could be missing or empty.
    return page->GetPageCount(PageHeight(h));
}

// Print caches are freed both before and after a run, so no run starts with those of another. The
// metrics are read again for the paper that is now set.
void CQRTView::OnBeginPrinting() {
    if (CReportPage* page = GetPage()) {
        page->FreePrintCaches();
        ReadPrinterMetrics();
    }
}

void CQRTView::OnEndPrinting() {
    if (CReportPage* page = GetPage())
        page->FreePrintCaches();
    // PrintPage has moved the view to the top of the report, so the scroll bars are set to match;
    // the print area is emptied as it holds only for a page being printed.
    ResetScroll();
    SetPrintArea(CRect{});
}

void CQRTView::PrintPage(wxDC& target, const CWxDeviceInfo& info, int page) {
    CReportPage* p = GetPage();
    if (!p)
        return;
    // OnDraw takes no page number and reads this member, so it has to be set first. The scroll
    // goes to the top as well before drawing.
    m_nPrintPage = page;
    ResetScroll();
    CWxDC dc(target, info);
    // The printable area's offsets as this device reports them; the sheet stays the paper's,
    // so that the pages are cut as the page count was.
    p->m_nOffsetX = GetDeviceMetric(dc, 9);
    p->m_nOffsetY = GetDeviceMetric(dc, 10);
    OnDraw(dc);
    // Sends out what the wrapper still holds before the target returns to the framework.
    dc.Flush();
}

std::unique_ptr<wxPrintout> CQRTView::CreatePrintout() {
    return std::make_unique<CReportPrintout>(*this);
}

bool CQRTView::PrintToFile(const std::string& path, std::string* error) {
    // An empty path would make the print operation use its dialog, as OnFilePrint does, so it is
    // refused; error is not written then.
    if (path.empty())
        return false;
    // The Print command's own operation, with the file in place of the dialog.
    CReportPrintout printout(*this);
    return RunPrintOperation(printout, PrintData(), this, path, error);
}

void CQRTView::OnFilePrint() {
    CReportPrintout printout(*this);
    std::string error;
    // A run that ends without success and without an error text gives no message.
    if (!RunPrintOperation(printout, PrintData(), this, {}, &error) && !error.empty())
        ShowMessageBox("The report could not be printed: " + error, MB_OK | MB_ICONEXCLAMATION);
}

wxPreviewFrame* CQRTView::OnFilePrintPreview(bool modal) {
    wxPrintDialogData data(PrintData());
    // wxPrintPreview needs two printouts, one to show and one to print from the preview window,
    // and deletes both, so they must be separate objects.
    auto* preview = new wxPrintPreview(new CReportPrintout(*this), new CReportPrintout(*this), &data);
    if (!preview->IsOk()) {
        // The preview has no frame yet that would delete it; once it is given to one, the frame
        // does.
        delete preview;
        return nullptr;
    }
    wxWindow* owner = wxGetTopLevelParent(this);
    auto* frame = new wxPreviewFrame(preview, owner, "Print Preview", wxPoint(40, 40), wxSize(700, 800));
    // Has to come before Show, as it builds the frame's contents.
    frame->InitializeWithModality(modal ? wxPreviewFrame_AppModal : wxPreviewFrame_NonModal);
    frame->Show();
    return frame;
}

void CQRTView::OnPageSetup() {
    // One inch on each side, used when there is no host or it leaves the values alone. The second
    // argument asks the host for twips, while GetPageMargins above asks for report units.
    int twips[4] = {1440, 1440, 1440, 1440};
    if (m_pHost)
        m_pHost->GetPageMargins(twips, true);
    CPageSetupDlg dialog(PrintData(), twips, m_pHost ? m_pHost->IsMetric() : true, this);
    // Cancel ends here, before the margins or the print data are touched.
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetMargins(twips);
    ApplyPageSetup(twips, dialog.GetPaperId(), dialog.GetOrientation());
}

void CQRTView::ApplyPageSetup(const int twips[4], wxPaperSize paper, wxPrintOrientation orientation) {
    // Without a host there is nowhere to keep the margins, and only the paper and orientation take
    // effect.
    if (m_pHost)
        m_pHost->SetPageMargins(twips);
    PrintData().SetPaperId(paper);
    PrintData().SetOrientation(orientation);
    // Comes after the paper and orientation are set, since the sheet size is worked out from them,
    // and before the repaint, which cuts the pages by it.
    ReadPrinterMetrics();
    // The print data is shared, so all views of the document are repainted; without a document
    // only this one is asked to.
    if (CQRTDoc* doc = GetDocument())
        doc->UpdateAllViews(REPORT_HINT_REPAINT);
    else
        Invalidate(REPORT_HINT_REPAINT, nullptr);
}
