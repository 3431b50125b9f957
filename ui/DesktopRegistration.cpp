/*
 * Registers the running program with the user's desktop and, where a control module is installed
 * beside it, that module as a component. Both steps start from ProgramPath, but a failed desktop
 * registration is only reported and does not stop the second step.
 */
#include "ui/DesktopRegistration.h"

#include "control/OrvistoIds.h"
#include "core/component/ComponentRegistry.h"
#include "core/settings/FileSettingsStore.h"
#include "core/component/ShellRegistration.h"
#include "platform/component/ComponentModule.h"
#include "res/ProgramIcons.h"

#include <cstdio>

namespace fs = std::filesystem;

// /proc/self/exe is the Linux link to the running executable. If it cannot be read the path is
// empty, and both callers then skip what depends on it.
fs::path ProgramPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

fs::path InstalledControlModule() {
    const fs::path program = ProgramPath();
    if (program.empty())
        return {};
    // For /usr/bin/zelkon this gives /usr/bin/../lib/zelkonia/libOrvisto.so, which is normalised
    // to /usr/lib/zelkonia/libOrvisto.so as text, without following links.
    const fs::path module =
        (program.parent_path() / ".." / "lib" / "zelkonia" / "libOrvisto.so").lexically_normal();
    std::error_code ec;
    return fs::is_regular_file(module, ec) ? module : fs::path();
}

CDesktopRegistrationResult RegisterWithDesktop(const fs::path& settingsFile) {
    CDesktopRegistrationResult result;
    const fs::path program = ProgramPath();
    if (!program.empty()) {
        std::vector<CShellRegistration::Icon> icons;
        for (const CProgramIconPng& png : ProgramIconPngs())
            icons.push_back({png.size, png.data, png.bytes});
        const auto shell =
            CShellRegistration::Register(CShellRegistration::DataHome(), program.string(), icons);
        result.shellError = shell.error;
        if (!shell.error.empty())
            std::fprintf(stderr, "zelkon: desktop registration: %s\n", shell.error.c_str());
    }

    // The module registers itself into the settings file the program reads.
    const fs::path module = InstalledControlModule();
    if (module.empty() || settingsFile != CFileSettingsStore::DefaultPath())
        return result;
    CFileSettingsStore store(settingsFile);
    store.Load();
    std::error_code ec;
    // A registration that points at an existing file is kept, even if it names another copy of the
    // module; a stale one is replaced.
    if (const auto registered = CComponentRegistry::FindModulePath(store, CLSID_Orvisto);
        registered && fs::is_regular_file(*registered, ec))
        return result;
    std::string error;
    if (auto loaded = CComponentModule::Load(module.string(), &error)) {
        result.controlRegistered = !ComFailed(loaded->RegisterServer());
    } else {
        std::fprintf(stderr, "zelkon: %s\n", error.c_str());
    }
    return result;
}
