/*
 * Keeps settings in memory and mirrors them in a text file of sections and key=value lines. Load
 * parses the file and remembers the result as a baseline. Save reads the file again under a lock,
 * applies only the differences between baseline and current entries, and replaces the file with
 * the merged text. ParseText and FormatText have to stay mirror images, because each save passes
 * the whole file through both. Comments and lines that do not parse are not carried over.
 */
#include "core/settings/FileSettingsStore.h"

#include "core/base/TextChars.h"

#include "core/base/FileReplace.h"
#include "core/base/FolderLock.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

namespace {

// Larger files are not settings files; refusing them keeps a corrupt path from eating memory.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

// Strips the '\r' of CR LF line ends too. The result is a view into the caller's text and must not
// outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A quoted string with escapes; nothing but blanks may follow the closing quote.
std::optional<std::string> ParseQuoted(std::string_view s) {
    if (s.size() < 2 || s.front() != '"')
        return std::nullopt;
    std::string out;
    std::size_t i = 1;
    for (;;) {
        if (i >= s.size())
            return std::nullopt; // no closing quote
        char c = s[i++];
        if (c == '"')
            break;
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (i >= s.size())
            return std::nullopt;
        char e = s[i++];
        switch (e) {
        case '\\':
            out.push_back('\\');
            break;
        case '"':
            out.push_back('"');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'x': {
            // Exactly two hex digits are required, so the text after them cannot be drawn into the
            // escape: \x41B is "A" followed by "B".
            if (i + 2 > s.size())
                return std::nullopt;
            int hi = HexDigitValue(s[i]), lo = HexDigitValue(s[i + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    if (!Trim(s.substr(i)).empty())
        return std::nullopt;
    return out;
}

// A decimal word: signed (-2147483648..2147483647) or unsigned up to 4294967295; the bit
// pattern is kept either way.
std::optional<std::uint32_t> ParseWord(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    long long v = 0;
    // from_chars stops at the first character it cannot use, so the end pointer is checked as
    // well; otherwise "12abc" would pass as 12. Both -1 and 4294967295 give 0xFFFFFFFF.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    if (v < -2147483648LL || v > 4294967295LL)
        return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// Writes what ParseQuoted reads back byte for byte. Escaping line breaks keeps each value on one
// line, which ParseText relies on.
std::string Quote(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "\"";
    for (char ch : s) {
        // A plain char may be negative from 0x80 up, which would give a negative index into hex.
        // As unsigned, byte 0xE9 comes out as \xE9.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (c < 0x20 || c > 0x7E) {
                out += "\\x";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            } else {
                out.push_back(ch);
            }
        }
    }
    out += '"';
    return out;
}

std::string ErrnoText(const std::filesystem::path& path, const char* what, int err) {
    return std::string(what) + " \"" + path.string() + "\": " + std::strerror(err);
}

} // namespace

CFileSettingsStore::CFileSettingsStore(std::filesystem::path path) : m_path(std::move(path)) {}

std::filesystem::path CFileSettingsStore::DefaultPath() {
    if (const char* p = std::getenv(kPathVariable); p && *p)
        return std::filesystem::path(p);
    std::filesystem::path base;
    // A relative value is passed over, and the home folder is tried next.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::filesystem::path(h) / ".config";
    else
        base = ".config";
    return base / "Tessaly" / "Zelkonia.ini";
}

// Accepts only names that survive a write and a read: Trim would strip outer blanks, ';' or '#' in
// front would make the line a comment, and brackets or '=' would change how it is split.
bool CFileSettingsStore::IsWritableName(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.front() == ';' ||
        name.front() == '#')
        return false;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7E || c == '[' || c == ']' || c == '=' || c == '"')
            return false;
    }
    return true;
}

void CFileSettingsStore::ParseText(std::string_view text) {
    Clear();
    std::optional<std::string> section;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            section.reset();
            // The first character is '[' and the last is ']', so the line has at least two
            // characters and size() - 2 cannot wrap.
            if (line.back() == ']') {
                std::string_view name = Trim(line.substr(1, line.size() - 2));
                if (IsWritableName(name))
                    section = std::string(name);
            }
            continue; // a broken header skips its keys rather than filing them elsewhere
        }
        if (!section)
            continue;
        // The first '=' separates key and value. A key cannot contain one, while a quoted value
        // may.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        if (!IsWritableName(key))
            continue;
        // The quotes decide the type: "5" in quotes is a string, a bare 5 is an integer. A value
        // that fits neither form is skipped without an error.
        if (!value.empty() && value.front() == '"') {
            if (auto s = ParseQuoted(value))
                PutString(*section, key, *s);
        } else if (auto w = ParseWord(value)) {
            PutInt(*section, key, *w);
        }
    }
}

std::string CFileSettingsStore::FormatText() const {
    std::string out = "; Zelkonia settings\n";
    const std::string* lastSection = nullptr;
    for (const auto& [folded, e] : Entries()) {
        if (!IsWritableName(e.section) || !IsWritableName(e.key))
            continue;
        // A header is written whenever the section part of the map key changes, which needs the
        // entries of a section to be adjacent. The pointer stays valid because the map is not
        // modified in this loop.
        if (!lastSection || *lastSection != folded.first) {
            out += "\n[" + e.section + "]\n";
            lastSection = &folded.first;
        }
        out += e.key;
        out += '=';
        // Integers are written as signed, so 0xFFFFFFFF becomes -1, which ParseWord turns back
        // into the same bits.
        if (const auto* w = std::get_if<std::uint32_t>(&e.value))
            out += std::to_string(static_cast<std::int32_t>(*w));
        else
            out += Quote(std::get<std::string>(e.value));
        out += '\n';
    }
    return out;
}

// Missing is kept apart from Failed because an absent file simply means no settings yet, whereas a
// file that exists but cannot be read must not be overwritten.
CFileSettingsStore::ReadResult CFileSettingsStore::ReadFile(const std::filesystem::path& path,
                                                           std::string* text, std::string* error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        if (error)
            *error = ErrnoText(path, "Cannot read settings file", ec.value());
        return ReadResult::Failed;
    }
    if (!std::filesystem::exists(status))
        return ReadResult::Missing;
    if (!std::filesystem::is_regular_file(status)) {
        if (error)
            *error = "Settings file \"" + path.string() + "\" is not a regular file";
        return ReadResult::Failed;
    }
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        if (error)
            *error = "Settings file \"" + path.string() + "\" is too large or unreadable";
        return ReadResult::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = ErrnoText(path, "Cannot open settings file", errno);
        return ReadResult::Failed;
    }
    text->assign(static_cast<std::size_t>(size), '\0');
    in.read(text->data(), static_cast<std::streamsize>(text->size()));
    // The file may have shrunk since its size was taken, so the text is cut to the bytes that
    // really arrived.
    text->resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        if (error)
            *error = ErrnoText(path, "Cannot read settings file", errno);
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

bool CFileSettingsStore::Load(std::string* error) {
    Clear();
    m_baseline.clear();
    // Set before reading and cleared only at the end, so a failed load leaves an empty store that
    // Save refuses to write.
    m_loadFailed = true;
    std::string text;
    switch (ReadFile(m_path, &text, error)) {
    case ReadResult::Failed:
        return false;
    case ReadResult::Read:
        ParseText(text);
        break;
    case ReadResult::Missing:
        break;
    }
    m_baseline = Entries();
    m_loadFailed = false;
    return true;
}

// A three-way merge. If the baseline has 1, this store 2 and the disk 3, the result is 2; if this
// store still has 1, the disk's 3 stays. A key in the baseline that is gone from this store was
// removed here, so it is removed from the disk's entries too.
void CFileSettingsStore::ApplyChangesTo(CMemorySettingsStore& disk) const {
    const EntryMap& now = Entries();
    for (const auto& [folded, e] : now) {
        auto was = m_baseline.find(folded);
        if (was != m_baseline.end() && was->second.value == e.value)
            continue;  // not changed here: whatever the file holds now stays
        if (const auto* w = std::get_if<std::uint32_t>(&e.value))
            disk.PutInt(e.section, e.key, *w);
        else
            disk.PutString(e.section, e.key, std::get<std::string>(e.value));
    }
    for (const auto& [folded, e] : m_baseline)
        if (now.find(folded) == now.end())
            disk.Remove(e.section, e.key);
}

bool CFileSettingsStore::Save(std::string* error) {
    // Without this check, the empty store left by a failed load could replace a file full of
    // settings.
    if (m_loadFailed) {
        if (error)
            *error = "Settings not saved: \"" + m_path.string() + "\" could not be read";
        return false;
    }
    std::error_code ec;
    std::filesystem::path dir = m_path.parent_path();
    if (!dir.empty()) {
        // The folder has to exist before it can be locked. The return value is false for an
        // existing folder too, so only ec tells of a failure.
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            if (error)
                *error = ErrnoText(dir, "Cannot create folder", ec.value());
            return false;
        }
    }
    // Another program (a second instance, the control's registration) may write the file
    // meanwhile: under the folder's lock, what is on disk now is read again and only what
    // this store changed since it last read or wrote the file goes into it.
    CFolderLock lock(dir.empty() ? std::filesystem::path(".") : dir, m_lockWaitMs);
    if (!lock.Locked()) {
        if (error)
            *error = "Settings not saved: \"" + m_path.string() + "\" is locked by another program";
        return false;
    }
    std::string text;
    // The merge is done in a second store, so a failure further down leaves this store and its
    // baseline as they were and a later Save can try the same changes again.
    CFileSettingsStore disk(m_path);
    switch (ReadFile(m_path, &text, error)) {
    case ReadResult::Failed:
        return false;
    case ReadResult::Read:
        disk.ParseText(text);
        break;
    case ReadResult::Missing:
        break;
    }
    ApplyChangesTo(disk);
    text = disk.FormatText();
    const CFileReplaceResult written = WriteFileReplacing(m_path, text.data(), text.size());
    if (!written.Ok()) {
        if (error) {
            switch (written.step) {
            case CFileReplaceResult::Create:
                *error = ErrnoText(written.temp.empty() ? m_path : written.temp,
                                   "Cannot create settings file", written.error);
                break;
            case CFileReplaceResult::Write:
                *error = ErrnoText(m_path, "Cannot write settings file", written.error);
                break;
            default:
                *error = ErrnoText(m_path, "Cannot replace settings file", written.error);
                break;
            }
        }
        return false;
    }
    // From now on the store holds the file as written, the others' values included.
    CMemorySettingsStore::operator=(disk);
    // The written state becomes the new baseline. With the old one, the next Save would apply
    // these changes again and overrule what another program wrote in between.
    m_baseline = Entries();
    return true;
}
