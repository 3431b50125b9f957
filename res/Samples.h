#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/Types.h"

// The built-in sample documents: sample i is resource 300 + i of type "SAMPLEFILES" (a whole
// document file), its title string 300 + i and its help topic 0x2012C + i.
constexpr int SAMPLE_COUNT = 24;
constexpr int IDR_SAMPLE_FIRST = 300;
constexpr std::uint32_t SAMPLE_HELP_FIRST = 0x2012C;
inline constexpr const char* kSampleResourceType = "SAMPLEFILES";

// Bytes the program carries; null and 0 when there is no such resource.
struct ResourceBytes {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// Resource `id` of type `type` (only "SAMPLEFILES" resources are held here).
ResourceBytes FindResourceBytes(int id, const char* type);
// A copy of sample i's file; empty for an index outside 0..23 or a missing resource.
std::vector<std::uint8_t> LoadSampleFile(int i);

// Title of sample i (string 300 + i); "" outside 0..23.
const char* SampleTitle(int i);
// Topic group 1..5 of sample i (1 absorption, 2 coherent excitation, 3 coherences of
// three-level atoms, 4 two-photon and Raman processes, 5 echoes); 0 outside 0..23.
int SampleGroup(int i);
// List colour of a topic group as a palette-relative colour (0x02BBGGRR); 0 for no group.
COLORREF SampleGroupColour(int group);
// Help topic of sample i; 0 outside 0..23.
std::uint32_t SampleHelpContext(int i);
// The version word sample i's file begins with: 2200 for samples 14 and 20, else 1200.
std::uint32_t SampleFileVersion(int i);
