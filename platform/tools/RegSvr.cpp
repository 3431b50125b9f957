// zelkon_regsvr: registers a component module for the current user through the module's own
// self-registration (or, with -u, unregisters it), as an installer step does.
//
//   zelkon_regsvr [-u] [-s] [--settings FILE] MODULE
//
//   -u               unregister instead of register
//   -s               silent: no message on success
//   --settings FILE  the settings file to register into, in place of the current user's
//                    ($ZELKON_SETTINGS_FILE, else ~/.config/Tessaly/Zelkonia.ini)
//
// Exit status 0 on success, 1 when the module did not load or its registration failed, 2 for
// a wrong command line.
#include "core/settings/FileSettingsStore.h"
#include "platform/component/ComponentModule.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: zelkon_regsvr [-u] [-s] [--settings FILE] MODULE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool unregister = false;
    bool silent = false;
    std::string settings;
    std::string modulePath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-u")
            unregister = true;
        else if (a == "-s")
            silent = true;
        else if (a == "--settings" && i + 1 < argc)
            settings = argv[++i];
        else if (!a.empty() && a[0] == '-')
            return Usage();
        else if (modulePath.empty())
            modulePath = a;
        else
            return Usage();
    }
    if (modulePath.empty())
        return Usage();
    // The module registers into the program's settings file, which the variable redirects.
    if (!settings.empty())
        setenv(CFileSettingsStore::kPathVariable, settings.c_str(), 1);

    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(modulePath, ec);
    if (!ec)
        modulePath = absolute.lexically_normal().string();
    const char* what = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    std::string error;
    std::shared_ptr<CComponentModule> module = CComponentModule::Load(modulePath, &error);
    if (!module) {
        std::fprintf(stderr, "zelkon_regsvr: %s\n", error.c_str());
        return 1;
    }
    const ComResult result = unregister ? module->UnregisterServer() : module->RegisterServer();
    const std::string target = CFileSettingsStore::DefaultPath().string();
    if (ComFailed(result)) {
        std::fprintf(stderr, "zelkon_regsvr: %s in %s failed (0x%08X); settings file %s\n", what,
                     modulePath.c_str(), static_cast<unsigned>(result), target.c_str());
        return 1;
    }
    if (!silent)
        std::printf("%s in %s succeeded; settings file %s\n", what, modulePath.c_str(),
                    target.c_str());
    return 0;
}
