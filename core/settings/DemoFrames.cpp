/*
 * Keeps the demo's frames as one flat array of 32-bit words and carries it to and from the
 * settings, the built-in defaults and a binary file. The accessors pick out single words or flag
 * bits; the load and save methods move whole words without interpreting them. Flags share a word
 * with the view angles, so code that changes one must preserve the other. Nothing is saved on its
 * own: edits stay in memory until SaveSettings or SaveFile is called.
 */
#include "core/settings/DemoFrames.h"

#include "core/base/FileReplace.h"
#include "core/settings/Preferences.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace {

constexpr int kAngleField = 2;
constexpr std::uint32_t kFlagMask = 0xF0000000u;

// Frame 1 gives word 2 and frame 10 gives word 5 * 9 + 2 = 47. The frame number must already be
// checked, as 0 would wrap to a huge index.
std::size_t AngleWord(int frame) {
    return static_cast<std::size_t>(DEMO_FIELDS_PER_FRAME * (frame - 1) + kAngleField);
}

std::string FileError(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " \"" + path.string() + "\": " + std::strerror(err);
}

} // namespace

bool CDemoFrames::DemoFrameUsed(int n, bool value, unsigned mode) {
    const bool inRange = n >= 1 && n <= DEMO_FRAME_COUNT;
    // Bit 0 wins if both mode bits are set. Only bit 29 of the word changes, so the angles and
    // random flags survive.
    if (mode & 1u) {
        if (!inRange)
            return false;
        std::uint32_t& w = m_words[AngleWord(n)];
        w = value ? (w | DEMO_FLAG_USED) : (w & ~DEMO_FLAG_USED);
        return value;
    }
    if (mode & 2u) {
        for (int f = 1; f <= DEMO_FRAME_COUNT; ++f)
            if (m_words[AngleWord(f)] & DEMO_FLAG_USED)
                return true;
        return false;
    }
    return inRange && (m_words[AngleWord(n)] & DEMO_FLAG_USED) != 0;
}

bool CDemoFrames::DemoRandomFlags(unsigned mask, bool value) {
    std::uint32_t& w = m_words[AngleWord(1)];
    // Without bit 2 this is a pure query and value is ignored.
    if (mask & 4u) {
        if (mask & 1u)
            w = value ? (w | DEMO_FLAG_RANDOM_VERTICAL) : (w & ~DEMO_FLAG_RANDOM_VERTICAL);
        if (mask & 2u)
            w = value ? (w | DEMO_FLAG_RANDOM_HORIZONTAL) : (w & ~DEMO_FLAG_RANDOM_HORIZONTAL);
    }
    return ((mask & 1u) && (w & DEMO_FLAG_RANDOM_VERTICAL)) ||
           ((mask & 2u) && (w & DEMO_FLAG_RANDOM_HORIZONTAL));
}

void CDemoFrames::DemoField(int index, std::uint32_t* value, std::uint16_t* flags, unsigned mode) {
    const bool inRange = index >= 0 && index < DEMO_WORD_COUNT;
    const bool angles = index % DEMO_FIELDS_PER_FRAME == kAngleField;
    if (mode & 1u) {
        if (!inRange)
            return;
        // Bits 28-31 of the caller's value are replaced by the nibble. Angles 30 and 45 arrive as
        // 0x002D001E, and flags 2 (in use) makes that 0x202D001E. A null flags stores nibble 0,
        // which takes the frame out of use.
        if (angles)
            *value = (*value & ~kFlagMask) |
                     ((static_cast<std::uint32_t>(flags ? *flags : 0) & 15u) << 28);
        m_words[static_cast<std::size_t>(index)] = *value;
        return;
    }
    if (!inRange) {
        *value = 0;
        if (flags)
            *flags = 0;
        return;
    }
    const std::uint32_t w = m_words[static_cast<std::size_t>(index)];
    if (angles) {
        if (flags)
            *flags = static_cast<std::uint16_t>(w >> 28);
        *value = w & ~kFlagMask;
    } else {
        *value = w;
    }
}

// Word 47 becomes "DEM_10_2": 47 / 5 + 1 is the frame and 47 % 5 the field. Loading and saving
// both build their keys here, so a change of format loses stored frames.
std::string CDemoFrames::SettingsKey(int wordIndex) {
    return "DEM_" + std::to_string(wordIndex / DEMO_FIELDS_PER_FRAME + 1) + "_" +
           std::to_string(wordIndex % DEMO_FIELDS_PER_FRAME);
}

void CDemoFrames::LoadSettings(const CSettingsStore& store) {
    for (int i = 0; i < DEMO_WORD_COUNT; ++i)
        m_words[static_cast<std::size_t>(i)] = store.GetIntOr("Demo", SettingsKey(i), 0);
}

void CDemoFrames::SaveSettings(CSettingsStore& store) const {
    for (int i = 0; i < DEMO_WORD_COUNT; ++i)
        store.PutInt("Demo", SettingsKey(i), m_words[static_cast<std::size_t>(i)]);
}

void CDemoFrames::LoadFactoryFrames() {
    int factory[DEMO_WORD_COUNT];
    GetFactoryDefaults("Demo", "DEM_1_0", DEMO_WORD_COUNT, factory);
    // The cast keeps the bit pattern, so a word with bit 31 set may come from the table as a
    // negative int.
    for (int i = 0; i < DEMO_WORD_COUNT; ++i)
        m_words[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(factory[i]);
}

bool CDemoFrames::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = FileError("Cannot open", path, errno);
        return false;
    }
    unsigned char buffer[DEMO_FILE_BYTES];
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(sizeof buffer));
    // A short file sets eofbit and failbit but not badbit, so it passes this test and is used as
    // far as it goes.
    if (in.bad()) {
        if (error)
            *error = FileError("Cannot read", path, errno);
        return false;
    }
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    // Only complete words are taken: 10 bytes replace words 0 and 1, and the last two bytes are
    // ignored. Assembling from single bytes keeps the file little-endian on every host.
    for (std::size_t i = 0; i + 4 <= got; i += 4)
        m_words[i / 4] = static_cast<std::uint32_t>(buffer[i]) |
                         (static_cast<std::uint32_t>(buffer[i + 1]) << 8) |
                         (static_cast<std::uint32_t>(buffer[i + 2]) << 16) |
                         (static_cast<std::uint32_t>(buffer[i + 3]) << 24);
    return true;
}

bool CDemoFrames::SaveFile(const std::filesystem::path& path, std::string* error) const {
    unsigned char buffer[DEMO_FILE_BYTES];
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        const std::uint32_t w = m_words[i];
        buffer[4 * i] = static_cast<unsigned char>(w);
        buffer[4 * i + 1] = static_cast<unsigned char>(w >> 8);
        buffer[4 * i + 2] = static_cast<unsigned char>(w >> 16);
        buffer[4 * i + 3] = static_cast<unsigned char>(w >> 24);
    }
    const CFileReplaceResult written = WriteFileReplacing(path, buffer, sizeof buffer);
    if (!written.Ok() && error) {
        // A failed create concerns the temporary file, so the message names that path instead of
        // the target.
        if (written.step == CFileReplaceResult::Create)
            *error = FileError("Cannot create", written.temp, written.error);
        else
            *error = FileError("Cannot write", path, written.error);
    }
    return written.Ok();
}
