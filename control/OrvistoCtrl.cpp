/*
 * Implements a reference-counted control that shows one demo figure in a child window of its host.
 * Host calls arrive through Invoke, which checks them and passes them to the property methods;
 * those change m_figs and ask for a repaint. In the other direction the window hands its paint,
 * timer and mouse events to the On methods, and clicks travel on to the connected sinks through
 * FireEvent. The control can exist without a window, before one is created or after it has gone,
 * so code that uses m_wnd tests it first.
 */
#include "control/OrvistoCtrl.h"

#include "control/OrvistoApp.h"
#include "control/OrvistoIds.h"
#include "control/OrvistoPropPage.h"
#include "control/OrvistoResources.h"
#include "control/OrvistoWnd.h"
#include "platform/dialogs/Dialog.h"

#include <algorithm>

#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/toplevel.h>

namespace {

// Copies pixel by pixel because wxImage takes red, green and blue as separate bytes, while a
// COLORREF packs them with red lowest: 0x0000FF becomes 255, 0, 0.
wxBitmap ToWxBitmap(const CDibImage& dib) {
    wxImage image(dib.width, dib.height);
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x) {
            const COLORREF c = dib.ColourAt(x, y);
            image.SetRGB(x, y, static_cast<unsigned char>(GetRValue(c)),
                         static_cast<unsigned char>(GetGValue(c)),
                         static_cast<unsigned char>(GetBValue(c)));
        }
    return wxBitmap(image);
}

} // namespace

// Relies on a new control starting with one reference. A successful query raises the count to 2
// and Release leaves 1 for the caller; after a refused iid the same Release brings it to 0 and
// deletes the control.
ComResult COrvistoCtrl::CreateObject(const CGuid& iid, void** object) {
    auto* control = new COrvistoCtrl();
    const ComResult r = control->QueryInterface(iid, object);
    control->Release();
    return r;
}

COrvistoCtrl::COrvistoCtrl() { COrvistoApp::Instance().ObjectCreated(); }

// The order matters: the timer can only be stopped while m_wnd is still set, and the object count
// drops last because CanUnloadNow may allow the library to be unloaded from then on.
COrvistoCtrl::~COrvistoCtrl() {
    if (m_bTimerOn)
        KillControlTimer();
    DestroyControlWindow();
    COrvistoApp::Instance().ObjectDestroyed();
}

// ---- IComponent ----

ComResult COrvistoCtrl::QueryInterface(const CGuid& iid, void** object) {
    if (!object)
        return COM_E_POINTER;
    // The casts decide which base address goes out, since a void pointer cannot be adjusted
    // afterwards. IID_IComponent and IID_IControl give the same address.
    if (iid == IID_IComponent || iid == IID_IControl)
        *object = static_cast<IControl*>(this);
    else if (iid == IID_IDispatchById || iid == DIID__DOrvisto)
        *object = static_cast<IDispatchById*>(this);
    else {
        *object = nullptr;
        return COM_E_NOINTERFACE;
    }
    AddRef();
    return COM_OK;
}

std::uint32_t COrvistoCtrl::AddRef() { return ++m_refs; }

std::uint32_t COrvistoCtrl::Release() {
    // The count is kept in a local because m_refs no longer exists after delete this.
    const std::uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

// ---- IControl ----

ComResult COrvistoCtrl::GetClassID(CGuid* clsid) {
    if (!clsid)
        return COM_E_POINTER;
    *clsid = CLSID_Orvisto;
    return COM_OK;
}

ComResult COrvistoCtrl::GetMiscStatus(std::uint32_t* status) {
    if (!status)
        return COM_E_POINTER;
    *status = kOrvistoMiscStatus;
    return COM_OK;
}

ComResult COrvistoCtrl::CreateControlWindow(wxWindow* parent, std::int32_t id, std::int32_t x,
                                            std::int32_t y, std::int32_t cx, std::int32_t cy) {
    if (!parent)
        return COM_E_INVALIDARG;
    // One window at a time: another can be made only after DestroyControlWindow or OnWindowGone
    // has cleared m_wnd.
    if (m_wnd)
        return COM_E_UNEXPECTED;
    m_wnd = new COrvistoWnd(this, parent, id, wxPoint(x, y), wxSize(cx, cy));
    // A window that appears shows itself once: the timer starts if it is on.
    OnShowWindow(true);
    return COM_OK;
}

ComResult COrvistoCtrl::DestroyControlWindow() {
    COrvistoWnd* wnd = m_wnd;
    if (!wnd)
        return COM_OK;
    // Cleared before the window goes, so that anything called back during its destruction finds no
    // window and leaves it alone.
    m_wnd = nullptr;
    if (wnd->InHandler())
        wnd->DeleteLater(); // a host released the control from one of its events
    else {
        wnd->Detach();
        delete wnd;
    }
    return COM_OK;
}

wxWindow* COrvistoCtrl::GetControlWindow() { return m_wnd; }

// Each call gets a cookie of its own, and Unadvise does not give cookies back for reuse; FireEvent
// depends on this to recognise a connection. A sink connected twice has two cookies and receives
// each event twice.
ComResult COrvistoCtrl::Advise(const CGuid& eventIid, IEventSink* sink, std::uint32_t* cookie) {
    if (!sink || !cookie)
        return COM_E_POINTER;
    if (!(eventIid == DIID__DOrvistoEvents || eventIid == IID_IDispatchById))
        return COM_E_NOINTERFACE;
    *cookie = m_nextCookie++;
    m_sinks.push_back({*cookie, sink});
    return COM_OK;
}

ComResult COrvistoCtrl::Unadvise(std::uint32_t cookie) {
    auto it = std::find_if(m_sinks.begin(), m_sinks.end(),
                           [cookie](const Connection& c) { return c.cookie == cookie; });
    if (it == m_sinks.end())
        return COM_E_INVALIDARG;
    m_sinks.erase(it);
    return COM_OK;
}

// The primary verb is accepted but has nothing to do; verbs other than these two are reported as
// not implemented.
ComResult COrvistoCtrl::DoVerb(std::int32_t verb, wxWindow* parent) {
    if (verb == VERB_PROPERTIES) {
        OnProperties(parent);
        return COM_OK;
    }
    if (verb == VERB_PRIMARY)
        return COM_OK;
    return COM_E_NOTIMPL;
}

// ---- IDispatchById ----

ComResult COrvistoCtrl::Invoke(std::int32_t dispid, DispatchKind kind, const CVariant* args,
                               std::int32_t argCount, CVariant* result) {
    // Null args are accepted only with a count of 0. The cases below read args[0] only after they
    // have checked that the count is 1.
    if (argCount < 0 || (argCount > 0 && !args))
        return COM_E_POINTER;
    // The caller may pass no result; the property or method still runs and its value is dropped.
    auto give = [result](std::int32_t v) {
        if (result)
            *result = CVariant::Long(v);
    };
    switch (dispid) {
    case DISPID_ORVISTO_FIGID:
        if (kind == DispatchKind::PropertyGet) {
            if (argCount != 0)
                return COM_E_BADPARAMCOUNT;
            give(static_cast<std::int32_t>(GetFigID()));
            return COM_OK;
        }
        // Kind, argument count and type are checked in this order before anything changes, so a
        // refused call leaves the figure as it was.
        if (kind == DispatchKind::PropertyPut) {
            if (argCount != 1)
                return COM_E_BADPARAMCOUNT;
            std::int32_t v = 0;
            if (!args[0].ToLong(&v))
                return COM_E_TYPEMISMATCH;
            SetFigID(v);
            return COM_OK;
        }
        return COM_E_MEMBERNOTFOUND;
    case DISPID_ORVISTO_SAMPLEID:
        if (kind == DispatchKind::PropertyGet) {
            if (argCount != 0)
                return COM_E_BADPARAMCOUNT;
            give(static_cast<std::int32_t>(GetSampleID()));
            return COM_OK;
        }
        // Writing this read-only property has an error of its own; a method call on it counts as
        // an unknown member. The timer property below does the same for reading.
        if (kind == DispatchKind::PropertyPut)
            return COM_E_SETNOTSUPPORTED;
        return COM_E_MEMBERNOTFOUND;
    case DISPID_ORVISTO_INTERNALTIMER:
        if (kind == DispatchKind::PropertyPut) {
            if (argCount != 1)
                return COM_E_BADPARAMCOUNT;
            bool on = false;
            if (!args[0].ToBool(&on))
                return COM_E_TYPEMISMATCH;
            SetInternalTimer(on);
            return COM_OK;
        }
        if (kind == DispatchKind::PropertyGet)
            return COM_E_GETNOTSUPPORTED;
        return COM_E_MEMBERNOTFOUND;
    case DISPID_ORVISTO_NEWFIG:
        if (kind != DispatchKind::Method)
            return COM_E_MEMBERNOTFOUND;
        if (argCount != 0)
            return COM_E_BADPARAMCOUNT;
        give(static_cast<std::int32_t>(NewFig()));
        return COM_OK;
    case DISPID_ORVISTO_NEWFIGURE: {
        if (kind != DispatchKind::Method)
            return COM_E_MEMBERNOTFOUND;
        if (argCount != 1)
            return COM_E_BADPARAMCOUNT;
        std::int32_t notThis = 0;
        if (!args[0].ToLong(&notThis))
            return COM_E_TYPEMISMATCH;
        give(static_cast<std::int32_t>(NewFigure(notThis)));
        return COM_OK;
    }
    case DISPID_ORVISTO_ABOUTBOX:
        if (kind != DispatchKind::Method)
            return COM_E_MEMBERNOTFOUND;
        if (argCount != 0)
            return COM_E_BADPARAMCOUNT;
        // The dialog is modal, so Invoke returns to the host only after it has been closed.
        AboutBox();
        if (result)
            *result = CVariant{};
        return COM_OK;
    default:
        return COM_E_MEMBERNOTFOUND;
    }
}

// ---- properties and methods ----

void COrvistoCtrl::SetFigID(long value) {
    // Any number is stored as it comes. With 40, for example, Draw paints white, GetSampleID
    // returns -1, and the next NewFig gives 41 % 24 = 17.
    m_figs.m_nCurrent = static_cast<int>(value);
    InvalidateControl();
    // Set for property changes only: NewFig and NewFigure, and so the timer's steps, leave it
    // alone.
    SetModifiedFlag();
}

void COrvistoCtrl::SetInternalTimer(bool on) {
    m_bTimerOn = on;
    // The old timer is stopped first, so that switching on twice does not leave two running.
    // Without a window only m_bTimerOn is kept, and CreateControlWindow starts the timer later
    // through OnShowWindow.
    KillControlTimer();
    if (m_bTimerOn && m_wnd)
        m_nTimerID = m_wnd->SetTimer(m_nTimerID, kTimerPeriod);
    SetModifiedFlag();
}

long COrvistoCtrl::NewFig() {
    m_figs.Next();
    InvalidateControl();
    return m_figs.m_nCurrent;
}

long COrvistoCtrl::NewFigure(long lNotThis) {
    m_figs.NextRandom(static_cast<int>(lNotThis));
    InvalidateControl();
    return m_figs.m_nCurrent;
}

void COrvistoCtrl::AboutBox() {
    CDialog dlg(OrvistoDialog(IDD_ABOUTBOX_ORVISTO), DialogParent());
    // Create has to come before DoModal, because the icon's control can be looked up only once the
    // dialog exists.
    if (!dlg.Create())
        return;
    // A missing icon or picture control is not an error; the dialog then opens without the icon.
    if (const CDibImage* icon = OrvistoIcons().Find(IDI_ABOUTDLL))
        if (auto* picture = wxDynamicCast(dlg.GetDlgItem(IDC_ABOUT_ICON), wxStaticBitmap))
            picture->SetBitmap(ToWxBitmap(*icon));
    dlg.DoModal();
}

void COrvistoCtrl::OnProperties(wxWindow* parent) {
    COrvistoPropPage::RunFrame(parent ? parent : DialogParent());
}

// ---- window events ----

void COrvistoCtrl::OnDraw(CDC* pDC, const CRect& rcBounds, const CRect&) {
    m_figs.Draw(pDC, rcBounds);
}

// Steps in numeric order, not along the shuffled one, and fires no event to the host.
void COrvistoCtrl::OnTimer(unsigned) { NewFig(); }

void COrvistoCtrl::OnShowWindow(bool) {
    // Also on hiding: setting the running timer again restarts its two-second period.
    if (m_bTimerOn && m_wnd)
        m_nTimerID = m_wnd->SetTimer(m_nTimerID, kTimerPeriod);
}

void COrvistoCtrl::OnButtonDown(int button) { m_buttonState |= button; }

// A double click with button 1 runs down, up, double click, up. The first up fires DISPID_CLICK,
// this method fires DISPID_DBLCLICK, and the mark in m_dblClkState keeps the last up from firing a
// second click.
void COrvistoCtrl::OnButtonDblClk(int button) {
    m_buttonState |= button;
    m_dblClkState |= button;
    FireEvent(DISPID_DBLCLICK);
}

void COrvistoCtrl::OnButtonUp(int button, bool inside) {
    // A release whose press did not reach this control, such as a drag that began elsewhere, is
    // ignored.
    if (!(m_buttonState & button))
        return;
    m_buttonState &= ~button;
    if (m_dblClkState & button) {
        m_dblClkState &= ~button;
        return;
    }
    // Releasing outside cancels the click, but the button's bit is already cleared above, so the
    // next press starts afresh.
    if (inside)
        FireEvent(DISPID_CLICK);
}

// With the pointer cleared, a later DestroyControlWindow returns at once instead of deleting the
// window a second time.
void COrvistoCtrl::OnWindowGone() {
    // The host destroyed the parent window (and with it this control's window) first.
    m_wnd = nullptr;
}

void COrvistoCtrl::OnResetState() { InvalidateControl(); }

// ---- helpers ----

void COrvistoCtrl::InvalidateControl() {
    // The background need not be erased, since Draw covers the whole of its bounds with bitmap and
    // white.
    if (m_wnd)
        m_wnd->Refresh(false);
}

void COrvistoCtrl::KillControlTimer() {
    if (m_wnd)
        m_wnd->KillTimer(m_nTimerID);
}

void COrvistoCtrl::FireEvent(std::int32_t dispid) {
    // A host may disconnect or release the control from its handler: hold a reference and
    // walk a copy of the connections, skipping those that went meanwhile.
    AddRef();
    // A sink connected by a handler during the loop is not in this copy and hears only later
    // events.
    const std::vector<Connection> sinks = m_sinks;
    for (const Connection& c : sinks) {
        const bool still = std::any_of(m_sinks.begin(), m_sinks.end(), [&c](const Connection& s) {
            return s.cookie == c.cookie;
        });
        if (still)
            c.sink->OnEvent(dispid, nullptr, 0);
    }
    // This may drop the last reference and delete the control, so callers must not touch members
    // after FireEvent; both make it their last statement.
    Release();
}

wxWindow* COrvistoCtrl::DialogParent() const {
    return m_wnd ? wxGetTopLevelParent(m_wnd) : nullptr;
}
