#pragma once
#include <string>

// The program's string table, compiled in. Texts are Windows-1252. A command's string is its
// status-bar prompt, then "\n" and its tool tip; the calculation states are strings too.

// The text of a string id; null when the table has none.
const char* FindString(int id);
// The text of a string id; empty when the table has none.
std::string LoadString(int id);
// The part before the first "\n" (the status-bar prompt), the whole text when there is none.
std::string PromptText(int id);
// The part after the first "\n" (the tool tip); empty when there is none.
std::string TipText(int id);
