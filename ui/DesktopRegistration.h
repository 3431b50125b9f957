#pragma once
#include <filesystem>
#include <string>

// The per-user steps of an installation, done by the program at start-up before it reads its
// settings: the registration with the desktop (menu entry, icon, the .zkn document type; see
// CShellRegistration) and, for a program installed with its control module, the module's
// registration when the settings file has none that points at an existing file.
struct CDesktopRegistrationResult {
    std::string shellError;       // empty when the desktop files are in place
    bool controlRegistered = false; // the installed control module was registered just now
};

// The program's own file (absolute).
std::filesystem::path ProgramPath();
// The control module installed beside the program: <prefix>/lib/zelkonia/libOrvisto.so for
// <prefix>/bin/zelkon; empty when there is none.
std::filesystem::path InstalledControlModule();

CDesktopRegistrationResult RegisterWithDesktop(const std::filesystem::path& settingsFile);
