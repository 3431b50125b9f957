// Writes the program's desktop registration (desktop entry, document type, icons) below a
// data folder for the program at the given path: the install step of the build, the same
// files that the program writes for its user at start-up. Prints each file it wrote.
//
//   zelkon_shellfiles DATA_DIR PROGRAM_PATH
#include "core/component/ShellRegistration.h"
#include "res/ProgramIcons.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelkon_shellfiles DATA_DIR PROGRAM_PATH\n");
        return 2;
    }
    std::vector<CShellRegistration::Icon> icons;
    for (const CProgramIconPng& png : ProgramIconPngs())
        icons.push_back({png.size, png.data, png.bytes});
    const auto result = CShellRegistration::Register(argv[1], argv[2], icons, false);
    for (const auto& path : result.written)
        std::printf("%s\n", path.string().c_str());
    if (!result.error.empty()) {
        std::fprintf(stderr, "zelkon_shellfiles: %s\n", result.error.c_str());
        return 1;
    }
    return 0;
}
