/*
 * Looks up the built-in sample documents and what belongs to them. LoadSampleFile turns a sample
 * index into a resource id, and FindResourceBytes turns it back and reads the table; SampleTitle
 * takes the same id to the string table. For an index out of range, the bytes, title, group and
 * help topic come back empty or zero.
 */
#include "res/Samples.h"

#include "res/StringTable.h"

#include <cstring>

// The file bytes, compiled in from res/samples/ by the build (SampleFileData.cpp).
extern const ResourceBytes kSampleFileData[SAMPLE_COUNT];

namespace {

// Topic group of each sample.
const int kGroups[SAMPLE_COUNT] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3,
                                   3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 5};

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

const char* SampleTitle(int i) {
    if (!ValidIndex(i))
        return "";
    const char* text = FindString(IDR_SAMPLE_FIRST + i);
    return text != nullptr ? text : "";
}

int SampleGroup(int i) { return ValidIndex(i) ? kGroups[i] : 0; }

COLORREF SampleGroupColour(int group) {
    // Light red, yellow, green, cyan and blue.
    static const COLORREF colours[5] = {0x02DFDFFF, 0x02DFFFFF, 0x02DFFFDF, 0x02FFFFDF, 0x02FFEFEF};
    return group >= 1 && group <= 5 ? colours[group - 1] : 0;
}

std::uint32_t SampleHelpContext(int i) {
    return ValidIndex(i) ? SAMPLE_HELP_FIRST + static_cast<std::uint32_t>(i) : 0;
}

// The tool that writes the samples marks a file as older only where this gives 1200, so a change
// here must go with newly written files.
std::uint32_t SampleFileVersion(int i) { return i == 14 || i == 20 ? 2200 : 1200; }
