/*
 * Shares component libraries by canonical path and puts off dlclose until the library says it can
 * go. Load tries the table of weak pointers, then the kept list, and opens the file when both
 * miss; the destructor either closes the handle or moves it to the kept list. A handle thus has
 * one owner at a time, a CComponentModule or a KeptModule. A kept library stays open until Load
 * takes it back or a call of FreeUnusedModules finds it ready.
 */
#include "platform/component/ComponentModule.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

namespace {

// Owns an open dlopen handle that has no CComponentModule; path is the same canonical key that
// Held uses.
struct KeptModule {
    std::string path;
    void* handle;
    CComponentModule::Exports exports;
};

// Modules in use, by canonical path, and modules whose holders are gone but which still had
// live objects then. All on the user-interface thread.
std::map<std::string, std::weak_ptr<CComponentModule>>& Held() {
    static std::map<std::string, std::weak_ptr<CComponentModule>> held;
    return held;
}
std::vector<KeptModule>& Kept() {
    static std::vector<KeptModule> kept;
    return kept;
}

// Gives different spellings of one file the same key, so "/opt/x/../m.so" and "/opt/m.so" share a
// module when x is a plain directory. If the path cannot be resolved, the text as given is the
// key.
std::string CanonicalPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

// Succeeds when all four names are found, which is why the rest of the class calls the pointers
// without a null check.
bool ResolveExports(void* handle, CComponentModule::Exports& e, std::string* error) {
    e.getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    e.canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
    e.registerServer = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, "DllRegisterServer"));
    e.unregisterServer =
        reinterpret_cast<DllUnregisterServerFn>(dlsym(handle, "DllUnregisterServer"));
    if (e.getClassObject && e.canUnloadNow && e.registerServer && e.unregisterServer)
        return true;
    if (error)
        *error = "not a component module (an export is missing)";
    return false;
}

} // namespace

CComponentModule::CComponentModule(std::string path, void* handle, const Exports& exports)
    : m_path(std::move(path)), m_handle(handle), m_exports(exports) {}

std::shared_ptr<CComponentModule> CComponentModule::Load(const std::string& path,
                                                         std::string* error) {
    const std::string key = CanonicalPath(path);
    if (auto held = Held()[key].lock())
        return held;
    std::vector<KeptModule>& kept = Kept();
    auto it = std::find_if(kept.begin(), kept.end(),
                           [&key](const KeptModule& k) { return k.path == key; });
    std::shared_ptr<CComponentModule> module;
    if (it != kept.end()) {
        // Takes over the open handle. A second dlopen would raise the loader's count, and the
        // single dlclose made later would no longer unload the library.
        module.reset(new CComponentModule(it->path, it->handle, it->exports));
        kept.erase(it);
    } else {
        dlerror();
        // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL
        // keeps the module's symbols from serving libraries loaded afterwards.
        void* handle = dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            if (error) {
                const char* why = dlerror();
                *error = why ? why : "the module does not load";
            }
            return nullptr;
        }
        Exports exports;
        if (!ResolveExports(handle, exports, error)) {
            dlclose(handle);
            return nullptr;
        }
        module.reset(new CComponentModule(key, handle, exports));
    }
    Held()[key] = module;
    return module;
}

CComponentModule::~CComponentModule() {
    Held().erase(m_path);
    if (m_exports.canUnloadNow() == COM_OK)
        dlclose(m_handle);
    else
        Kept().push_back({m_path, m_handle, m_exports});
}

int CComponentModule::FreeUnusedModules() {
    std::vector<KeptModule>& kept = Kept();
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->exports.canUnloadNow() == COM_OK) {
            dlclose(it->handle);
            // erase gives the next element, so none is skipped: of three kept modules with one
            // refusing, two are closed and 1 is returned.
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
    return static_cast<int>(kept.size());
}

bool CComponentModule::IsLoaded(const std::string& path) {
    const std::string key = CanonicalPath(path);
    auto held = Held().find(key);
    // Load leaves an empty weak pointer under the key when it fails, so finding the key does not
    // yet mean the module is loaded.
    if (held != Held().end() && !held->second.expired())
        return true;
    const std::vector<KeptModule>& kept = Kept();
    return std::any_of(kept.begin(), kept.end(),
                       [&key](const KeptModule& k) { return k.path == key; });
}

ComResult CComponentModule::GetClassObject(const CGuid& clsid, const CGuid& iid,
                                           void** object) const {
    return m_exports.getClassObject(&clsid, &iid, object);
}

ComResult CComponentModule::CanUnloadNow() const { return m_exports.canUnloadNow(); }

ComResult CComponentModule::RegisterServer() const { return m_exports.registerServer(); }

ComResult CComponentModule::UnregisterServer() const { return m_exports.unregisterServer(); }
