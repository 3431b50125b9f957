#pragma once
#include "core/settings/SettingsStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

constexpr int DEMO_FRAME_COUNT = 10;
constexpr int DEMO_FIELDS_PER_FRAME = 5;
constexpr int DEMO_WORD_COUNT = DEMO_FRAME_COUNT * DEMO_FIELDS_PER_FRAME;
constexpr std::size_t DEMO_FILE_BYTES = 4 * DEMO_WORD_COUNT; // a .dem file: 50 words, LE

// Bits of a frame's field 2 (above the two view angles).
constexpr std::uint32_t DEMO_FLAG_USED = 1u << 29;
constexpr std::uint32_t DEMO_FLAG_RANDOM_VERTICAL = 1u << 30;   // frame 1 only
constexpr std::uint32_t DEMO_FLAG_RANDOM_HORIZONTAL = 1u << 31; // frame 1 only

// The ten frames of the 3D demo, each five 32-bit words: the figure's style words 0 and 1;
// view angle A (bits 0-15) and B (bits 16-27) in degrees 0..359 with the flag nibble in bits
// 28-31; the colour of the shown component; the background colour. Frame n (1..10) is words
// 5(n-1) .. 5(n-1)+4. Kept in section "Demo" of the settings and in 200-byte .dem files.
class CDemoFrames {
public:
    CDemoFrames() = default; // all words 0: no frame in use

    std::array<std::uint32_t, DEMO_WORD_COUNT>& Words() { return m_words; }
    const std::array<std::uint32_t, DEMO_WORD_COUNT>& Words() const { return m_words; }

    // mode bit 0: sets the in-use bit of frame n to value and returns it; else mode bit 1:
    // whether any frame is in use (n unused); else: whether frame n is in use. A frame number
    // outside 1..10 changes nothing and reads false.
    bool DemoFrameUsed(int n, bool value, unsigned mode);

    // Frame 1's random-orientation flags: mask bit 0 the vertical axis, bit 1 the horizontal;
    // with mask bit 2 the selected flags are first set to value. Returns whether any selected
    // flag is set.
    bool DemoRandomFlags(unsigned mask, bool value);

    // Word index 0..49. mode bit 0 stores: for a field 2 the flag nibble comes from the low 4
    // bits of *flags and *value is changed in place to the stored word; other fields store
    // *value. Otherwise fetches: for a field 2 *flags := the nibble and *value := the low 28
    // bits; other fields *value := the word. An index outside 0..49 stores nothing and
    // fetches 0.
    void DemoField(int index, std::uint32_t* value, std::uint16_t* flags, unsigned mode);

    // Section "Demo", values "DEM_<frame 1..10>_<field 0..4>"; a missing value loads as 0.
    void LoadSettings(const CSettingsStore& store);
    void SaveSettings(CSettingsStore& store) const;
    static std::string SettingsKey(int wordIndex);

    // The frames of the built-in defaults table.
    void LoadFactoryFrames();

    // Reads at most 200 bytes; a shorter file replaces only the whole words it holds, the
    // others keep their values. Fails with a message in *error (and changes nothing) when the
    // file cannot be opened or read.
    bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    // Writes the 200 bytes through a temporary file renamed over the target.
    bool SaveFile(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    std::array<std::uint32_t, DEMO_WORD_COUNT> m_words{};
};
