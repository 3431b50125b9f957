#pragma once
#include <functional>
#include <string>

// Message box types: buttons in the low nibble, icon in the next.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONHAND = 0x10; // stop sign
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

// Shows a modal message with the program's title "Zelkonia" as caption; returns IDOK,
// IDCANCEL, IDYES or IDNO. Text is Windows-1252.
int ShowMessageBox(const std::string& text, unsigned type = MB_OK | MB_ICONEXCLAMATION);

// Tests (and the calculation host's seam) can take the message boxes over: while a hook is
// set it is called instead of showing anything, and its answer is returned. Returns the
// previous hook.
using CMessageBoxHook = std::function<int(const std::string& text, unsigned type)>;
CMessageBoxHook SetMessageBoxHook(CMessageBoxHook hook);

// The program's title, string 57344.
inline constexpr const char* kAppTitle = "Zelkonia";
