#pragma once
// Running shell commands from tests: what a command prints, and whether a tool is installed.
#include <cstdio>
#include <cstdlib>
#include <string>

// Standard output of cmd, run by the shell.
inline std::string Output(const std::string& cmd) {
    std::string text;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            text += buf;
        pclose(p);
    }
    return text;
}

// The tool is on the PATH.
inline bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}
