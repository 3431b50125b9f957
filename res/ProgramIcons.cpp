/*
 * Wraps the compiled-in icon table in a vector on the first call; the entries are copied, the PNG
 * bytes are not.
 */
#include "res/ProgramIcons.h"

// Filled by the build from res/icons (ProgramIconData.cpp).
extern const CProgramIconPng kProgramIconData[];
extern const int kProgramIconCount;

const std::vector<CProgramIconPng>& ProgramIconPngs() {
    static const std::vector<CProgramIconPng> icons(kProgramIconData,
                                                    kProgramIconData + kProgramIconCount);
    return icons;
}
