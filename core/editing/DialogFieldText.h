#pragma once
#include <string>

// Plain dialog fields, as the framework's text exchange writes and reads them: doubles with
// 15 significant digits ("%.15g", "C" notation), integers in decimal. Reading allows blanks
// around the number and nothing else.
std::string FormatDoubleField(double v);
bool ParseDoubleField(const std::string& text, double& v);
std::string FormatIntField(int v);
bool ParseIntField(const std::string& text, int& v);

// Prompts of the framework's exchange.
inline constexpr const char* kPromptEnterNumber = "Please enter a number.";
inline constexpr const char* kPromptEnterInteger = "Please enter an integer.";
inline constexpr const char* kPromptIntegerRange = "Please enter an integer between %1 and %2.";
inline constexpr const char* kPromptMaxChars = "Please enter no more than %1 characters.";

// The prompt with "%1" and "%2" replaced.
std::string FormatPrompt(const std::string& prompt, const std::string& arg1,
                         const std::string& arg2 = {});
