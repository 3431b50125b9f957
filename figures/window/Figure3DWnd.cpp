/*
 * Runs the window of a surface figure: it paints the 3D data, turns the view and opens the edit,
 * write and demo dialogs. A mouse press stores its position in the figure, and the release turns
 * the view by the distance, with no redraw in between. Arrow keys change the angles on key down,
 * and the repaint follows on key up. The event handlers only unpack the event and call the public
 * methods, which do nothing once the figure is detached.
 */
#include "figures/window/Figure3DWnd.h"

#include "core/drawing/DC.h"
#include "core/document/QRTDoc.h"
#include "figures/window/EditDemoDlg.h"
#include "figures/window/EditFig3DDlg.h"
#include "figures/data/Figure3D.h"
#include "figures/data/FigureData3D.h"
#include "figures/data/FigureDefaults.h"
#include "figures/window/ResultsFileDlg.h"
#include "platform/services/HelpService.h"
#include "platform/drawing/WxDC.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>

namespace {

// Help topic of the 3D figure window (0x20000 + its template 197).
constexpr unsigned kFigure3DHelpTopic = 0x200C5;

// The arrows of the numeric keypad count as the plain ones. On false, key is left unset, so it may
// be read only after true.
bool ArrowKeyOf(int code, CArrowKey* key) {
    switch (code) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        *key = CArrowKey::left;
        return true;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        *key = CArrowKey::right;
        return true;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        *key = CArrowKey::up;
        return true;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        *key = CArrowKey::down;
        return true;
    default:
        return false;
    }
}

} // namespace

CFigure3DWnd::CFigure3DWnd(CFigure3D& figure, wxWindow* owner) : CFigureWnd(figure, owner) {
    Bind(wxEVT_PAINT, &CFigure3DWnd::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CFigure3DWnd::OnLeftDownEvent, this);
    Bind(wxEVT_LEFT_UP, &CFigure3DWnd::OnLeftUpEvent, this);
    Bind(wxEVT_LEFT_DCLICK, &CFigure3DWnd::OnDoubleClickEvent, this);
    Bind(wxEVT_SIZE, &CFigure3DWnd::OnSizeEvent, this);
    Bind(wxEVT_HELP, &CFigure3DWnd::OnHelp, this);
    Bind(wxEVT_CHAR_HOOK, &CFigure3DWnd::OnCharHook, this);
    Bind(wxEVT_KEY_UP, &CFigure3DWnd::OnKeyUp, this);
    // The client area takes the keyboard focus itself (the window has no controls), so that
    // the arrow keys reach it.
    SetCanFocus(true);
}

CFigure3DWnd::~CFigure3DWnd() = default;

CFigure3D* CFigure3DWnd::GetFigure3D() const { return static_cast<CFigure3D*>(m_pFigure); }

CFigureData3D* CFigure3DWnd::GetFigureData() const {
    CFigure3D* f = GetFigure3D();
    return f ? f->GetData3D() : nullptr;
}

void CFigure3DWnd::PaintFigure(CDC& dc, CSize client) {
    CFigure3D* f = GetFigure3D();
    if (!f)
        return;
    // The old mode is put back at the end because the device context belongs to the caller.
    const int oldMode = dc.SetMapMode(MM_HIENGLISH);
    const CRect rect = dc.DPtoLP(CRect{0, 0, client.cx, client.cy});
    // The title is updated after Draw, since drawing itself can change the figure's mode.
    f->m_nDrawResult = f->GetData3D()->Draw(&dc, &rect, &f->m_Colors, 0, false);
    f->UpdateTitle();
    dc.SetMapMode(oldMode);
}

void CFigure3DWnd::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize c = GetClientSize();
    if (!m_pFigure) {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        return;
    }
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    PaintFigure(cdc, CSize{c.x, c.y});
    cdc.Flush();
}

void CFigure3DWnd::LeftDown(wxPoint p) {
    CFigure3D* f = GetFigure3D();
    // With the sample dialog open the press is not recorded, so the release that follows finds no
    // drag and does nothing.
    if (!f || GetFigureWindowHost()->IsSampleDialogOpen())
        return;
    f->m_bDragging = true;
    f->m_ptDown = CPoint{p.x, p.y};
    SetFocus(); // the arrow keys turn the window last clicked
}

void CFigure3DWnd::LeftUp(wxPoint p) {
    CFigure3D* f = GetFigure3D();
    // A release without a press recorded by this figure is ignored.
    if (!f || !f->m_bDragging)
        return;
    // Cleared before the turn is worked out, so the drag ends even when DragTurn returns false and
    // nothing is repainted.
    f->m_bDragging = false;
    CFigureData3D* d = f->GetData3D();
    const wxSize c = GetClientSize();
    int dA = 0, dB = 0;
    if (!DragTurn(f->m_ptDown, CPoint{p.x, p.y}, CSize{c.x, c.y}, d->m_nAngleB, &dA, &dB))
        return;
    f->UpdateTitle();
    // The turn is passed as differences, one angle per call, added to the present view.
    d->ViewAngle(dA, VIEW_ANGLE_A | VIEW_ANGLE_RELATIVE);
    d->ViewAngle(dB, VIEW_ANGLE_B | VIEW_ANGLE_RELATIVE);
    Refresh(true);
}

// wxWidgets sends the first press and release before the double click. The release after it finds
// m_bDragging false, because this handler starts no drag.
void CFigure3DWnd::DoubleClick() {
    CFigure3D* f = GetFigure3D();
    if (!f || GetFigureWindowHost()->IsSampleDialogOpen())
        return;
    f->GetData3D()->ToggleSketchMode();
    f->UpdateTitle();
    Refresh(true);
}

void CFigure3DWnd::ArrowKeyDown(CArrowKey key) {
    CFigureData3D* d = GetFigureData();
    if (!d)
        return;
    int dA = 0, dB = 0;
    ArrowKeyTurn(key, d->m_nAngleB, &dA, &dB);
    // The turns start at 0 and only an angle that really changes is passed on.
    if (dA)
        d->ViewAngle(dA, VIEW_ANGLE_A | VIEW_ANGLE_RELATIVE);
    if (dB)
        d->ViewAngle(dB, VIEW_ANGLE_B | VIEW_ANGLE_RELATIVE);
}

// A held key repeats only the turn, so the steps add up and are painted once, when the key is let
// go.
void CFigure3DWnd::ArrowKeyUp() { Refresh(true); }

void CFigure3DWnd::OnLeftDownEvent(wxMouseEvent& e) {
    LeftDown(e.GetPosition());
    // Skipping leaves the default handling of the click in force.
    e.Skip();
}

void CFigure3DWnd::OnLeftUpEvent(wxMouseEvent& e) {
    LeftUp(e.GetPosition());
    e.Skip();
}

void CFigure3DWnd::OnDoubleClickEvent(wxMouseEvent&) { DoubleClick(); }

void CFigure3DWnd::OnSizeEvent(wxSizeEvent&) {
    // The cached picture was made for the old size.
    if (CFigureData3D* d = GetFigureData())
        d->InvalidateCache();
    Refresh(true);
}

void CFigure3DWnd::OnHelp(wxHelpEvent&) { CHelpService::ShowTopic(kFigure3DHelpTopic); }

void CFigure3DWnd::OnCharHook(wxKeyEvent& e) {
    CArrowKey key;
    if (ArrowKeyOf(e.GetKeyCode(), &key)) {
        // The hook takes the arrow before ordinary key handling and does not skip it. The key-up
        // event goes only to the focused window, which is one reason LeftDown takes the focus.
        ArrowKeyDown(key);
        return;
    }
    if (e.GetKeyCode() == WXK_F1) {
        CHelpService::ShowTopic(kFigure3DHelpTopic);
        return;
    }
    e.Skip();
}

void CFigure3DWnd::OnKeyUp(wxKeyEvent& e) {
    CArrowKey key;
    // Other keys cause no repaint; the event is skipped in both cases.
    if (ArrowKeyOf(e.GetKeyCode(), &key))
        ArrowKeyUp();
    e.Skip();
}

bool CFigure3DWnd::ProcessFigureCommand(unsigned id) {
    if (!m_pFigure)
        return false;
    switch (id) {
    case FIGCMD_EDIT_3D:
        OnEdit();
        return true;
    case FIGCMD_WRITE:
        // A greyed command does nothing but is reported as handled, so the base class and the host
        // do not see it.
        if (!IsFigureCommandGreyed(id, CalcState()))
            OnWrite();
        return true;
    case FIGCMD_DEMO_EDIT:
        if (!IsFigureCommandGreyed(id, CalcState()))
            OnEditDemo();
        return true;
    case FIGCMD_DEMO_PLAY:
    case FIGCMD_DEMO_LOAD:
    case FIGCMD_DEMO_SAVE:
        // These three are carried out behind the base class, but the state is checked here before
        // they are forwarded.
        if (IsFigureCommandGreyed(id, CalcState()))
            return true;
        return CFigureWnd::ProcessFigureCommand(id);
    default:
        return CFigureWnd::ProcessFigureCommand(id);
    }
}

void CFigure3DWnd::OnEdit() {
    CFigure3D* f = GetFigure3D();
    if (!f)
        return;
    CEditFig3D dlg(this);
    // Looked up again because the figure can be detached while the modal dialog runs.
    if (dlg.DoModal() != IDOK || !GetFigure3D())
        return;
    CFigureData3D* d = f->GetData3D();
    // The figure's style becomes the default of new 3D figures.
    const DWORD words[2] = {d->GetStyleWord(0), d->GetStyleWord(1)};
    SetUserFigureStyle3D(words);
    // Stays null when the option is off or no document is active; then only this window is
    // repainted.
    CQRTDoc* doc = dlg.m_bAllFigures ? GetFigureWindowHost()->GetActiveDoc() : nullptr;
    if (doc)
        doc->ApplyFigureSettings(true, true, d->GetAutoBits(), d->GetLimit(0), d->GetLimit(1),
                                 d->GetLimit(2), d->GetLimit(3), true, d->m_nAngleA, d->m_nAngleB,
                                 false, nullptr);
    else
        Refresh(true);
}

void CFigure3DWnd::OnWrite() {
    if (CFigureData3D* d = GetFigureData())
        WriteDataFile3D(d, this);
}

void CFigure3DWnd::OnEditDemo() {
    if (!GetFigure3D())
        return;
    CEditDemo dlg(this);
    // The dialog's result is not used, and no repaint is requested here.
    dlg.DoModal();
}
