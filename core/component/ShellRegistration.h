#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The program's registration with the desktop, per user, in the freedesktop form: a desktop
// entry (the program in the menus, opening .zkn documents with "%f"), the document type as a
// shared-mime-info package (the ".zkn" name and the file's first bytes: the version word 2200
// or 1200, then a level count of at most 7) and the icon in the hicolor theme, under the data
// folder ($XDG_DATA_HOME, else ~/.local/share). A file is written only when it is missing or
// differs; after a change the desktop's caches are refreshed by their tools when they exist.
class CShellRegistration {
public:
    struct Icon {
        int size;                  // pixels
        const std::uint8_t* data;  // PNG bytes
        std::size_t bytes;
    };
    struct File {
        std::filesystem::path relative; // below the data folder
        std::string bytes;
    };
    struct Result {
        std::vector<std::filesystem::path> written; // absolute paths, in order
        std::vector<std::string> refreshed;         // the cache tools that were run
        std::string error;                          // empty when every file is in place
    };

    static constexpr const char* kMimeType = "application/x-zelkon-document";
    static constexpr const char* kDesktopFile = "zelkonia.desktop";
    static constexpr const char* kIconName = "zelkonia";

    // The desktop entry of the program at programPath (absolute).
    static std::string DesktopEntry(const std::string& programPath);
    static std::string MimePackage();
    // Every file of the registration.
    static std::vector<File> Files(const std::string& programPath, const std::vector<Icon>& icons);
    // Writes what is missing or changed below dataHome and refreshes the caches of what
    // changed (the tools are looked up in PATH; runTools false skips them).
    static Result Register(const std::filesystem::path& dataHome, const std::string& programPath,
                           const std::vector<Icon>& icons, bool runTools = true);
    // $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; empty when neither.
    static std::filesystem::path DataHome();
    // A path quoted as one argument of a desktop entry's Exec line.
    static std::string QuoteExecArgument(const std::string& arg);
};
