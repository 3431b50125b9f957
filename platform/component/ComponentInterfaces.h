#pragma once
#include "core/component/ComponentTypes.h"
#include "core/component/Guid.h"

#include <cstdint>

class wxWindow;

// The interfaces between the program and a component module loaded at run time (dlopen).
//
// Rules that keep the two sides apart:
// - A module hands out objects only through its plain C exports (below) and through
//   QueryInterface and CreateInstance; the program never deletes them, it calls Release, and
//   the module frees the object when its count reaches zero.
// - Arguments and results are plain values (CGuid, CVariant, integers) or interface pointers;
//   no container, string or other allocation crosses.
// - Interfaces are found by identifier (QueryInterface), never by a language cast, so that
//   each side may carry its own copy of the layer's code.
// - Both sides run on the one user-interface thread and link the same shared wx libraries; a
//   control's window is a child of a host window but is made and destroyed by the module.

// Base of every component object: interface lookup and a reference count.
class IComponent {
public:
    // On success *object holds the asked interface with one reference added; on failure it is
    // nullptr and the result COM_E_NOINTERFACE.
    virtual ComResult QueryInterface(const CGuid& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    // The object frees itself when the count reaches zero; returns the count left.
    virtual std::uint32_t Release() = 0;

protected:
    ~IComponent() = default; // objects end through Release only
};

// Makes objects of one class of a module.
class IClassFactory : public IComponent {
public:
    // outer must be nullptr (no aggregation).
    virtual ComResult CreateInstance(IComponent* outer, const CGuid& iid, void** object) = 0;
    // Keeps the module loaded while locked (counted).
    virtual ComResult LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Properties and methods by dispatch id. Arguments are in declaration order. For a property
// get or a method, *result receives the value (result may be nullptr when none is wanted).
// Failures: COM_E_MEMBERNOTFOUND (no such id or kind), COM_E_BADPARAMCOUNT,
// COM_E_TYPEMISMATCH, COM_E_SETNOTSUPPORTED (read-only property), COM_E_GETNOTSUPPORTED
// (write-only property).
class IDispatchById : public IComponent {
public:
    virtual ComResult Invoke(std::int32_t dispid, DispatchKind kind, const CVariant* args,
                             std::int32_t argCount, CVariant* result) = 0;

protected:
    ~IDispatchById() = default;
};

// Receives the events of a control. Implemented by the host; the host keeps it alive from
// Advise until Unadvise (or until it releases the control).
class IEventSink {
public:
    virtual void OnEvent(std::int32_t dispid, const CVariant* args, std::int32_t argCount) = 0;

protected:
    ~IEventSink() = default;
};

// A control that shows itself in a window of the host.
class IControl : public IComponent {
public:
    virtual ComResult GetClassID(CGuid* clsid) = 0;
    virtual ComResult GetMiscStatus(std::uint32_t* status) = 0;
    // Makes the control's window as a child of parent at (x, y), cx x cy pixels, with the
    // given window id, and shows it. Fails when the window exists already.
    virtual ComResult CreateControlWindow(wxWindow* parent, std::int32_t id, std::int32_t x,
                                          std::int32_t y, std::int32_t cx, std::int32_t cy) = 0;
    // Destroys the window (nothing when there is none, or when the parent destroyed it).
    virtual ComResult DestroyControlWindow() = 0;
    // The window, for moving, showing and hiding; nullptr when there is none. The host must
    // not delete it.
    virtual wxWindow* GetControlWindow() = 0;
    // Connects a sink to the event interface eventIid (the control's own event interface or
    // IID_IDispatchById); *cookie identifies the connection for Unadvise.
    virtual ComResult Advise(const CGuid& eventIid, IEventSink* sink, std::uint32_t* cookie) = 0;
    virtual ComResult Unadvise(std::uint32_t cookie) = 0;
    // Carries out a verb (VERB_PROPERTIES shows the property pages, modally over parent).
    virtual ComResult DoVerb(std::int32_t verb, wxWindow* parent) = 0;

protected:
    ~IControl() = default;
};

// A property page that shows itself in the framework's modal property frame.
class IPropertyPage : public IComponent {
public:
    virtual ComResult RunModal(wxWindow* parent) = 0;

protected:
    ~IPropertyPage() = default;
};

// Identifiers of the interfaces above.
inline constexpr CGuid IID_IComponent{0x7A1C4D20, 0x3B5E, 0x4F81,
                                      {0x9D, 0x62, 0x0C, 0x4E, 0x8B, 0x1F, 0x5A, 0x00}};
inline constexpr CGuid IID_IClassFactory{0x7A1C4D20, 0x3B5E, 0x4F81,
                                         {0x9D, 0x62, 0x0C, 0x4E, 0x8B, 0x1F, 0x5A, 0x01}};
inline constexpr CGuid IID_IDispatchById{0x7A1C4D20, 0x3B5E, 0x4F81,
                                         {0x9D, 0x62, 0x0C, 0x4E, 0x8B, 0x1F, 0x5A, 0x02}};
inline constexpr CGuid IID_IControl{0x7A1C4D20, 0x3B5E, 0x4F81,
                                    {0x9D, 0x62, 0x0C, 0x4E, 0x8B, 0x1F, 0x5A, 0x03}};
inline constexpr CGuid IID_IPropertyPage{0x7A1C4D20, 0x3B5E, 0x4F81,
                                         {0x9D, 0x62, 0x0C, 0x4E, 0x8B, 0x1F, 0x5A, 0x04}};

// The plain C exports of a component module, looked up by these names.
using DllGetClassObjectFn = ComResult (*)(const CGuid* clsid, const CGuid* iid, void** object);
using DllCanUnloadNowFn = ComResult (*)();     // COM_OK when no object or lock is left
using DllRegisterServerFn = ComResult (*)();   // into the settings store of the current user
using DllUnregisterServerFn = ComResult (*)();
