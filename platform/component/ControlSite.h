#pragma once
#include "platform/component/ComponentInterfaces.h"
#include "platform/component/ComponentModule.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <wx/gdicmn.h>

class CSettingsStore;
class wxWindow;

// The host's side of one control made by class id: it looks up the module registered for the
// class in the settings store, loads it, makes the control through the module's class
// factory, places the control's window as a child of a host window and connects itself to
// the control's events. Destroying the site destroys the control's window and releases the
// control; the module unloads when nothing of it is left.
//
// Property and method calls go by dispatch id with CVariant values; the typed wrappers of a
// particular control build on these.
class CControlSite final : private IEventSink {
public:
    // Receives the dispatch id of each event the control fires (Click, DblClick). The handler
    // may destroy the site.
    using EventHandler = std::function<void(std::int32_t dispid)>;

    // nullptr, with the reason in *error, when the class is not registered, its module does
    // not load or the control cannot be made. rect is in the parent's client pixels.
    static std::unique_ptr<CControlSite> Create(const CSettingsStore& store, const CGuid& clsid,
                                                wxWindow* parent, int id, const wxRect& rect,
                                                std::string* error = nullptr);
    // The same from a module loaded already.
    static std::unique_ptr<CControlSite> Create(std::shared_ptr<CComponentModule> module,
                                                const CGuid& clsid, wxWindow* parent, int id,
                                                const wxRect& rect, std::string* error = nullptr);
    ~CControlSite();
    CControlSite(const CControlSite&) = delete;
    CControlSite& operator=(const CControlSite&) = delete;

    // The control's window (nullptr once the parent window destroyed it).
    wxWindow* GetWindow() const;
    const CGuid& ClassId() const { return m_clsid; }
    const std::shared_ptr<CComponentModule>& Module() const { return m_module; }

    ComResult GetProperty(std::int32_t dispid, CVariant* value);
    ComResult PutProperty(std::int32_t dispid, const CVariant& value);
    ComResult InvokeMethod(std::int32_t dispid, std::initializer_list<CVariant> args,
                           CVariant* result = nullptr);
    ComResult DoVerb(std::int32_t verb);

    void SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }

private:
    CControlSite() = default;
    void OnEvent(std::int32_t dispid, const CVariant* args, std::int32_t argCount) override;

    std::shared_ptr<CComponentModule> m_module; // released last
    CGuid m_clsid;
    IControl* m_control = nullptr;
    IDispatchById* m_dispatch = nullptr;
    std::uint32_t m_cookie = 0;
    bool m_advised = false;
    EventHandler m_handler;
};
