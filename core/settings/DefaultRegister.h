#pragma once
#include <string_view>

// The built-in defaults table (the program's "DEFAULTREGISTER" text): 222 rows of
// "Section" TAB key TAB TAB value CR LF, read with the table reader of core/settings/Preferences.h.
std::string_view DefaultRegisterText();

// Number of rows in the built-in table.
constexpr int kDefaultRegisterRows = 222;
