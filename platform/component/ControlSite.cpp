/*
 * Hosts one control: gets its object from the module's class factory, connects to its events, has
 * its window made, and then passes property, method and verb calls on to it. Create stores each
 * thing it gains in the site at once, so an early return lets the destructor undo just the steps
 * that were reached. The site is itself the event sink and the control holds its address, so it
 * has to stay at one place in memory while connected.
 */
#include "platform/component/ControlSite.h"

#include "core/component/ComponentRegistry.h"
#include "core/settings/SettingsStore.h"

#include <vector>

#include <wx/window.h>

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

} // namespace

std::unique_ptr<CControlSite> CControlSite::Create(const CSettingsStore& store, const CGuid& clsid,
                                                   wxWindow* parent, int id, const wxRect& rect,
                                                   std::string* error) {
    const auto path = CComponentRegistry::FindModulePath(store, clsid);
    if (!path) {
        SetError(error, "class " + clsid.ToString() + " is not registered");
        return nullptr;
    }
    // Load's reason is caught here first so that the module path can be put in front of it.
    std::string why;
    auto module = CComponentModule::Load(*path, &why);
    if (!module) {
        SetError(error, "module " + *path + ": " + why);
        return nullptr;
    }
    return Create(std::move(module), clsid, parent, id, rect, error);
}

std::unique_ptr<CControlSite> CControlSite::Create(std::shared_ptr<CComponentModule> module,
                                                   const CGuid& clsid, wxWindow* parent, int id,
                                                   const wxRect& rect, std::string* error) {
    if (!module || !parent) {
        SetError(error, "no module or no parent window");
        return nullptr;
    }
    std::unique_ptr<CControlSite> site(new CControlSite());
    site->m_module = std::move(module);
    site->m_clsid = clsid;

    void* object = nullptr;
    ComResult r = site->m_module->GetClassObject(clsid, IID_IClassFactory, &object);
    if (ComFailed(r) || !object) {
        SetError(error, "the module has no class " + clsid.ToString());
        return nullptr;
    }
    // The cast from void* is right because the object was asked for with the matching identifier;
    // the two must be changed together.
    auto* factory = static_cast<IClassFactory*>(object);
    object = nullptr;
    r = factory->CreateInstance(nullptr, IID_IControl, &object);
    // The factory is needed for one object, and releasing it before the result is checked drops
    // its reference on both paths.
    factory->Release();
    if (ComFailed(r) || !object) {
        SetError(error, "the control could not be made");
        return nullptr;
    }
    site->m_control = static_cast<IControl*>(object);
    object = nullptr;
    // Dispatch is optional: without it the site still works, and the property and method calls
    // answer COM_E_NOINTERFACE. The lookup added a reference of its own, released apart from
    // m_control.
    if (ComSucceeded(site->m_control->QueryInterface(IID_IDispatchById, &object)) && object)
        site->m_dispatch = static_cast<IDispatchById*>(object);
    // A refused connection is no failure either. m_advised records it, because the cookie's value
    // alone does not tell whether there is something to undo.
    if (ComSucceeded(site->m_control->Advise(IID_IDispatchById, site.get(), &site->m_cookie)))
        site->m_advised = true;
    r = site->m_control->CreateControlWindow(parent, id, rect.x, rect.y, rect.width, rect.height);
    if (ComFailed(r)) {
        SetError(error, "the control's window could not be made");
        return nullptr;
    }
    return site;
}

CControlSite::~CControlSite() {
    // Events are cut off first, so that destroying the window cannot call back into a site that is
    // going away. The references follow once the window is gone.
    if (m_control) {
        if (m_advised)
            m_control->Unadvise(m_cookie);
        m_control->DestroyControlWindow();
    }
    if (m_dispatch)
        m_dispatch->Release();
    if (m_control)
        m_control->Release();
    // m_module goes last (member order), so the library stays loaded until the control's
    // last reference is released.
}

wxWindow* CControlSite::GetWindow() const {
    return m_control ? m_control->GetControlWindow() : nullptr;
}

ComResult CControlSite::GetProperty(std::int32_t dispid, CVariant* value) {
    if (!m_dispatch)
        return COM_E_NOINTERFACE;
    return m_dispatch->Invoke(dispid, DispatchKind::PropertyGet, nullptr, 0, value);
}

ComResult CControlSite::PutProperty(std::int32_t dispid, const CVariant& value) {
    if (!m_dispatch)
        return COM_E_NOINTERFACE;
    return m_dispatch->Invoke(dispid, DispatchKind::PropertyPut, &value, 1, nullptr);
}

ComResult CControlSite::InvokeMethod(std::int32_t dispid, std::initializer_list<CVariant> args,
                                     CVariant* result) {
    if (!m_dispatch)
        return COM_E_NOINTERFACE;
    // The vector lives until Invoke returns, so the argument pointer is good for that call alone.
    // No arguments go out as nullptr with count 0.
    const std::vector<CVariant> list(args);
    return m_dispatch->Invoke(dispid, DispatchKind::Method, list.empty() ? nullptr : list.data(),
                              static_cast<std::int32_t>(list.size()), result);
}

ComResult CControlSite::DoVerb(std::int32_t verb) {
    if (!m_control)
        return COM_E_NOINTERFACE;
    // A verb's dialog should belong to the whole host window, so the top-level parent is passed,
    // or nullptr when the control has no window.
    wxWindow* w = GetWindow();
    return m_control->DoVerb(verb, w ? wxGetTopLevelParent(w) : nullptr);
}

void CControlSite::OnEvent(std::int32_t dispid, const CVariant*, std::int32_t) {
    // A copy: the handler may destroy this site.
    EventHandler handler = m_handler;
    // No member may be used after the handler has run, since the site may be gone by then.
    if (handler)
        handler(dispid);
}
