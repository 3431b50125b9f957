#pragma once
#include "core/settings/MemorySettingsStore.h"

#include <filesystem>
#include <string>
#include <string_view>

// The program's settings: a per-user text file, read once at start-up and written back by an
// explicit Save when the program ends. A save writes only what changed in the store since it
// last read or wrote the file, merged into the file as it is on disk at that moment, under a
// lock on the file's folder, so that what other programs wrote meanwhile is kept.
//
// Format (ASCII): "[Section]" lines, then "Key=value" lines; a word is written as a signed
// decimal, a string in double quotes with \\, \", \t, \r, \n and \xHH escapes (every byte
// outside 0x20..0x7E is escaped, so code-page text survives). Lines starting with ';' or '#'
// are comments. Reading is lenient: a line that does not parse is skipped, nothing else.
class CFileSettingsStore : public CMemorySettingsStore {
public:
    // Environment variable that points the settings at another file (tests, second instances).
    static constexpr const char* kPathVariable = "ZELKON_SETTINGS_FILE";

    explicit CFileSettingsStore(std::filesystem::path path);

    // $ZELKON_SETTINGS_FILE if set and not empty, else $XDG_CONFIG_HOME (default
    // $HOME/.config) / "Tessaly" / "Zelkonia.ini".
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& Path() const { return m_path; }

    // Replaces the contents with the file's. A missing file gives an empty store and succeeds;
    // an unreadable one gives an empty store and fails with a message in *error, and Save then
    // refuses to write over that file (its contents would be lost) until a Load succeeds.
    bool Load(std::string* error = nullptr);

    // Creates the folder, takes its lock (waiting up to the lock wait), reads the file again,
    // applies this store's changes (values put or changed, values removed) to it and writes
    // it through a temporary file renamed over the target; the store then holds what was
    // written. On failure the old file is left as it was and *error says why. Entries whose
    // names cannot be written in the format (brackets, '=', '"', control characters, blanks at
    // either end) are left out.
    bool Save(std::string* error = nullptr);

    // How long Save waits for another writer's lock, milliseconds.
    void SetLockWait(int ms) { m_lockWaitMs = ms; }

    // The text form, for Load and Save and their tests.
    void ParseText(std::string_view text);
    std::string FormatText() const;

    static bool IsWritableName(std::string_view name);

private:
    enum class ReadResult { Read, Missing, Failed };
    static ReadResult ReadFile(const std::filesystem::path& path, std::string* text,
                               std::string* error);
    void ApplyChangesTo(CMemorySettingsStore& disk) const;

    std::filesystem::path m_path;
    bool m_loadFailed = false;
    EntryMap m_baseline;  // the file's entries as last read or written
    int m_lockWaitMs = 10000;
};
