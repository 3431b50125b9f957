#pragma once
#include "platform/component/ComponentInterfaces.h"

#include <memory>
#include <string>

// A component module (shared library) loaded by the host with dlopen, through its four plain
// C exports. Modules are shared: loading a path that is loaded already gives the same module.
// When the last holder lets go, the module is asked whether it can be unloaded; if objects or
// locks of it are still alive it stays loaded, and FreeUnusedModules unloads it later.
class CComponentModule {
public:
    // nullptr, with the reason in *error, when the file does not load or lacks an export.
    static std::shared_ptr<CComponentModule> Load(const std::string& path,
                                                  std::string* error = nullptr);
    // Unloads the modules that were kept loaded and now allow it; returns how many stay.
    static int FreeUnusedModules();
    // Whether a module of that path is loaded (held or kept).
    static bool IsLoaded(const std::string& path);

    ~CComponentModule();
    CComponentModule(const CComponentModule&) = delete;
    CComponentModule& operator=(const CComponentModule&) = delete;

    ComResult GetClassObject(const CGuid& clsid, const CGuid& iid, void** object) const;
    // COM_OK when the module holds no objects or locks.
    ComResult CanUnloadNow() const;
    ComResult RegisterServer() const;
    ComResult UnregisterServer() const;
    const std::string& Path() const { return m_path; }

    struct Exports {
        DllGetClassObjectFn getClassObject = nullptr;
        DllCanUnloadNowFn canUnloadNow = nullptr;
        DllRegisterServerFn registerServer = nullptr;
        DllUnregisterServerFn unregisterServer = nullptr;
    };

private:
    CComponentModule(std::string path, void* handle, const Exports& exports);

    std::string m_path;
    void* m_handle;
    Exports m_exports;
};
