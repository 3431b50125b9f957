#include "res/Samples.h"

#include <cstring>

// The file bytes, compiled in from res/samples/ by the build (SampleFileData.cpp).
extern const ResourceBytes kSampleFileData[SAMPLE_COUNT];

namespace {

struct SampleEntry {
    const char* title;
    int group;
};

const SampleEntry kSamples[SAMPLE_COUNT] = {
    {"Spectral Line", 1},
    {"Saturation", 1},
    {"Spectral Hole Burning", 1},
    {"Two-Photon Spectral Hole Burning", 1},
    {"Pi-Pulse", 2},
    {"Rabi Oscillations", 2},
    {"Optical Nutation and Free Induction Decay", 2},
    {"Quantum Beats", 2},
    {"Population Inversion", 2},
    {"Ramsey Fringes", 2},
    {"Sum Frequency Generation", 3},
    {"Difference Frequency Generation", 3},
    {"Stimulated Resonance Raman Effect", 3},
    {"Coherent Population Trapping", 3},
    {"Electromagnetically Induced Transparency", 3},
    {"Two-Photon Absorption", 4},
    {"Raman Scattering (Stokes)", 4},
    {"Raman Scattering (Anti-Stokes)", 4},
    {"Two-Pulse Echo", 5},
    {"Three-Pulse Echo", 5},
    {"Raman Echo", 5},
    {"Photon Echo Memory", 5},
    {"Carr-Purcell Echo Train", 5},
    {"Spectral Grating", 5},
};

bool ValidIndex(int i) { return i >= 0 && i < SAMPLE_COUNT; }

}  // namespace

ResourceBytes FindResourceBytes(int id, const char* type) {
    if (type == nullptr || std::strcmp(type, kSampleResourceType) != 0)
        return {};
    const int i = id - IDR_SAMPLE_FIRST;
    return ValidIndex(i) ? kSampleFileData[i] : ResourceBytes{};
}

std::vector<std::uint8_t> LoadSampleFile(int i) {
    const ResourceBytes r = FindResourceBytes(IDR_SAMPLE_FIRST + i, kSampleResourceType);
    if (r.data == nullptr)
        return {};
    return std::vector<std::uint8_t>(r.data, r.data + r.size);
}

const char* SampleTitle(int i) { return ValidIndex(i) ? kSamples[i].title : ""; }

int SampleGroup(int i) { return ValidIndex(i) ? kSamples[i].group : 0; }

COLORREF SampleGroupColour(int group) {
    // Light red, yellow, green, cyan and blue.
    static const COLORREF colours[5] = {0x02DFDFFF, 0x02DFFFFF, 0x02DFFFDF, 0x02FFFFDF, 0x02FFEFEF};
    return group >= 1 && group <= 5 ? colours[group - 1] : 0;
}

std::uint32_t SampleHelpContext(int i) {
    return ValidIndex(i) ? SAMPLE_HELP_FIRST + static_cast<std::uint32_t>(i) : 0;
}

std::uint32_t SampleFileVersion(int i) { return i == 14 || i == 20 ? 2200 : 1200; }
