#pragma once
#include "core/component/ComponentTypes.h"
#include "core/component/Guid.h"

#include <string>

// The module object of the control library: counts the objects and locks that keep the
// library loaded, hands out the class factories and carries out self-registration into the
// settings store of the current user (CFileSettingsStore::DefaultPath()).
class COrvistoApp {
public:
    static COrvistoApp& Instance();

    // Objects alive (controls, pages, factories, windows awaiting deletion).
    void ObjectCreated() { ++m_objects; }
    void ObjectDestroyed() { --m_objects; }
    void Lock(bool lock) { m_locks += lock ? 1 : -1; }
    bool CanUnloadNow() const { return m_objects <= 0 && m_locks <= 0; }
    long ObjectCount() const { return m_objects; }

    ComResult GetClassObject(const CGuid& clsid, const CGuid& iid, void** object);
    ComResult RegisterServer();
    ComResult UnregisterServer();

    // Absolute path of the library file this code was loaded from.
    static std::string ModulePath();

private:
    long m_objects = 0;
    long m_locks = 0;
};
