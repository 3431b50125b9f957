/*
 * Builds the desktop entry, the document type and the icons in memory and brings a user's data
 * folder in line with them. Files produces the complete list with relative paths; Register
 * compares each item with the disk, replaces those that differ and then runs the cache tools for
 * the folders that changed. A repeated call with the same input therefore writes nothing and
 * starts no tool once the files are in place. DataHome supplies the folder a caller would normally
 * pass to Register.
 */
#include "core/component/ShellRegistration.h"

#include "core/base/FileReplace.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; RunTool passes it on so that the tool inherits the
// environment.
extern char** environ;

namespace fs = std::filesystem;

std::string CShellRegistration::QuoteExecArgument(const std::string& arg) {
    // Inside the double quotes of an Exec argument ", `, $ and \ take a backslash; then the
    // value as a whole is a desktop-entry string, in which a backslash is written twice and a
    // percent sign (a field code) twice as well. Line breaks cannot be part of a value.
    std::string quoted = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // The second pass runs over the finished first one, so that the backslashes added there are
    // doubled too: a$b becomes "a\$b" and then "a\\$b", and a single backslash in the path ends up
    // as four.
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '%')
            value += "%%";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\r')
            value += "\\r";
        else
            value += c;
    }
    return value;
}

std::string CShellRegistration::DesktopEntry(const std::string& programPath) {
    std::string entry;
    entry += "[Desktop Entry]\n";
    entry += "Type=Application\n";
    entry += "Version=1.0\n";
    entry += "Name=Zelkonia\n";
    entry += "GenericName=Light and Atom Simulator\n";
    entry += "Comment=Simulate coherent light acting on atoms of two, three or four levels\n";
    // The field code is appended after quoting; passed through QuoteExecArgument it would become
    // %%f, a literal percent sign, and no document would be handed over.
    entry += "Exec=" + QuoteExecArgument(programPath) + " %f\n";
    entry += "Icon=" + std::string(kIconName) + "\n";
    entry += "Terminal=false\n";
    entry += "Categories=Science;Physics;\n";
    // This type has to stay equal to the one spelled out in MimePackage, otherwise the entry is
    // not tied to .zkn documents.
    entry += "MimeType=" + std::string(kMimeType) + ";\n";
    entry += "Keywords=density matrix;Bloch;Rabi;photon echo;spectroscopy;\n";
    return entry;
}

// The mask clears the low three bits before comparing with 0, so a second word of 0 to 7 matches:
// 4 & 0xfffffff8 is 0, while 8 stays 8 and fails.
std::string CShellRegistration::MimePackage() {
    // Every document begins with the 32-bit version word (2200; 1200 in older files), then the
    // atom record's level count (0 to 4), both little-endian.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-zelkon-document\">\n"
           "    <comment>Zelkon Document</comment>\n"
           "    <generic-icon name=\"application-x-generic\"/>\n"
           "    <icon name=\"zelkonia\"/>\n"
           "    <glob pattern=\"*.zkn\"/>\n"
           "    <magic priority=\"50\">\n"
           "      <match type=\"little32\" offset=\"0\" value=\"2200\">\n"
           "        <match type=\"little32\" offset=\"4\" value=\"0\" mask=\"0xfffffff8\"/>\n"
           "      </match>\n"
           "      <match type=\"little32\" offset=\"0\" value=\"1200\">\n"
           "        <match type=\"little32\" offset=\"4\" value=\"0\" mask=\"0xfffffff8\"/>\n"
           "      </match>\n"
           "    </magic>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// Touches no disk. The first component of each relative path matters beyond the location: Register
// uses it to decide which cache is out of date.
std::vector<CShellRegistration::File>
CShellRegistration::Files(const std::string& programPath, const std::vector<Icon>& icons) {
    std::vector<File> files;
    files.push_back({fs::path("applications") / kDesktopFile, DesktopEntry(programPath)});
    files.push_back({fs::path("mime") / "packages" / "zelkonia.xml", MimePackage()});
    for (const Icon& icon : icons) {
        const std::string size = std::to_string(icon.size) + "x" + std::to_string(icon.size);
        // Copies the PNG bytes, so the icon data need only stay valid during this call.
        const std::string png(reinterpret_cast<const char*>(icon.data), icon.bytes);
        files.push_back({fs::path("icons") / "hicolor" / size / "apps" / "zelkonia.png", png});
        // The document type's own icon, as the theme names it after the type.
        files.push_back({fs::path("icons") / "hicolor" / size / "mimetypes" /
                             "application-x-zelkon-document.png",
                         png});
    }
    return files;
}

namespace {

// A file that is missing or cannot be opened counts as different, which makes Register write it.
bool SameContent(const fs::path& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str() == bytes;
}

// The tool's path when PATH has it.
std::string FindTool(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry traditionally means the current folder; it is skipped, so a tool is
        // not picked up from there.
        if (dir.empty())
            continue;
        const fs::path candidate = fs::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

// Runs the tool with one folder argument, its output discarded; true when it ended with 0.
bool RunTool(const std::string& tool, const fs::path& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string arg = folder.string();
    // The argument list ends with a null pointer and refers to the buffers of tool and arg, which
    // must live until the spawn call returns.
    char* argv[] = {const_cast<char*>(tool.c_str()), arg.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    // Released before the result is examined, so both outcomes free it; after a failed spawn there
    // is no child to wait for.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait, in which case it is simply repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// One file that cannot be written does not stop the others, and error keeps the first failure
// only. A tool that is missing or fails is not an error; it is just left out of refreshed.
CShellRegistration::Result CShellRegistration::Register(const fs::path& dataHome,
                                                        const std::string& programPath,
                                                        const std::vector<Icon>& icons,
                                                        bool runTools) {
    Result result;
    if (dataHome.empty()) {
        result.error = "no data folder";
        return result;
    }
    bool desktopChanged = false, mimeChanged = false;
    for (const File& file : Files(programPath, icons)) {
        const fs::path target = dataHome / file.relative;
        if (SameContent(target, file.bytes))
            continue;
        // The outcome of creating the folder is not examined here; success is judged by the write
        // that follows.
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        const CFileReplaceResult written =
            WriteFileReplacing(target, file.bytes.data(), file.bytes.size());
        if (!written.Ok()) {
            if (result.error.empty())
                result.error = "cannot write " + target.string();
            continue;
        }
        result.written.push_back(target);
        // For applications/zelkonia.desktop this is "applications". Icon files start with "icons"
        // and set neither flag, so they cause no refresh.
        const std::string top = file.relative.begin()->string();
        desktopChanged |= top == "applications";
        mimeChanged |= top == "mime";
    }
    if (!runTools)
        return result;
    // Runs after the loop, so that the tool sees the new files, and once however many files
    // changed.
    if (desktopChanged)
        if (const std::string tool = FindTool("update-desktop-database"); !tool.empty())
            if (RunTool(tool, dataHome / "applications"))
                result.refreshed.push_back("update-desktop-database");
    if (mimeChanged)
        if (const std::string tool = FindTool("update-mime-database"); !tool.empty())
            if (RunTool(tool, dataHome / "mime"))
                result.refreshed.push_back("update-mime-database");
    return result;
}

// A relative XDG_DATA_HOME is ignored in favour of HOME. The empty path returned at the end makes
// Register stop with "no data folder".
fs::path CShellRegistration::DataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share";
    return {};
}
