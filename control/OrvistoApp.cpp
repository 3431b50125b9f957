/*
 * Finds the library's own file, makes class factories and writes or removes the module's entries
 * in the settings store. RegisterServer and UnregisterServer both load the store, change it
 * through a CComponentRegistry and save it twice, first after the type library and then after the
 * classes, so that the error code tells which half failed.
 */
#include "control/OrvistoApp.h"

#include "control/OrvistoCtrl.h"
#include "control/OrvistoFactory.h"
#include "control/OrvistoIds.h"
#include "control/OrvistoPropPage.h"
#include "control/OrvistoResources.h"
#include "core/component/ComponentRegistry.h"
#include "core/settings/FileSettingsStore.h"
#include "platform/component/ComponentInterfaces.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

// Class ids and ProgIDs of the module's two classes, in registration order.
struct ClassInfo {
    const CGuid* clsid;
    const char* progId; // nullptr: none
};
// Only UnregisterServer walks this table. A further class also needs its own entry in
// RegisterServer and a branch in GetClassObject.
constexpr ClassInfo kClasses[] = {
    {&CLSID_Orvisto, kOrvistoCtrlProgId},
    {&CLSID_OrvistoPropPage, nullptr},
};

} // namespace

COrvistoApp& COrvistoApp::Instance() {
    // Made on the first call; the language guarantees a single construction even if several
    // threads arrive together.
    static COrvistoApp app;
    return app;
}

std::string COrvistoApp::ModulePath() {
    Dl_info info{};
    // Looking up the address of a function in this library gives the library's file, not the
    // host's executable. A failure gives an empty path, which RegisterServer turns into an error.
    if (!dladdr(reinterpret_cast<void*>(&COrvistoApp::ModulePath), &info) || !info.dli_fname)
        return {};
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(info.dli_fname, ec);
    // If links cannot be resolved, the path is at least made absolute, so that it does not depend
    // on the host's working directory.
    if (ec)
        p = std::filesystem::absolute(info.dli_fname, ec);
    return p.string();
}

ComResult COrvistoApp::GetClassObject(const CGuid& clsid, const CGuid& iid, void** object) {
    if (!object)
        return COM_E_POINTER;
    *object = nullptr;
    COrvistoFactory* factory = nullptr;
    if (clsid == CLSID_Orvisto)
        factory = new COrvistoFactory(clsid, &COrvistoCtrl::CreateObject);
    else if (clsid == CLSID_OrvistoPropPage)
        factory = new COrvistoFactory(clsid, &COrvistoPropPage::CreateObject);
    else
        return COM_E_CLASSNOTAVAILABLE;
    const ComResult r = factory->QueryInterface(iid, object);
    factory->Release(); // the caller's reference is the only one left
    return r;
}

ComResult COrvistoApp::RegisterServer() {
    const std::string path = ModulePath();
    CFileSettingsStore store(CFileSettingsStore::DefaultPath());
    if (path.empty() || !store.Load())
        return COM_E_SELFREG_TYPELIB;
    CComponentRegistry registry(store);
    registry.RegisterTypeLib(LIBID_ORVISTOLib, "1.0", "Orvisto ActiveX Control module", path,
                             std::filesystem::path(path).parent_path().string());
    // Nothing below takes this step back: if saving the classes fails, the call reports an error
    // after the type library was already saved.
    if (!store.Save())
        return COM_E_SELFREG_TYPELIB;

    CComponentRegistry::ClassEntry control;
    control.clsid = CLSID_Orvisto;
    control.progId = kOrvistoCtrlProgId;
    control.name = OrvistoString(IDS_ORVISTO);
    control.modulePath = path;
    control.control = true;
    control.miscStatus = kOrvistoMiscStatus;
    control.toolboxBitmap = static_cast<int>(IDB_ORVISTO);
    control.typeLib = LIBID_ORVISTOLib;
    control.typeLibVersion = "1.0";
    registry.RegisterClass(control);

    // The property page gets no ProgID and no control settings, in line with the nullptr in
    // kClasses.
    CComponentRegistry::ClassEntry page;
    page.clsid = CLSID_OrvistoPropPage;
    page.name = OrvistoString(IDS_ORVISTO_PPG);
    page.modulePath = path;
    registry.RegisterClass(page);
    if (!store.Save())
        return COM_E_SELFREG_CLASS;
    return COM_OK;
}

// Works from the ids alone and never asks for ModulePath, so the entries can be removed even where
// the library's path cannot be found.
ComResult COrvistoApp::UnregisterServer() {
    CFileSettingsStore store(CFileSettingsStore::DefaultPath());
    if (!store.Load())
        return COM_E_SELFREG_TYPELIB;
    CComponentRegistry registry(store);
    registry.UnregisterTypeLib(LIBID_ORVISTOLib, "1.0");
    if (!store.Save())
        return COM_E_SELFREG_TYPELIB;
    for (const ClassInfo& c : kClasses)
        registry.UnregisterClass(*c.clsid, c.progId ? c.progId : "");
    if (!store.Save())
        return COM_E_SELFREG_CLASS;
    return COM_OK;
}
