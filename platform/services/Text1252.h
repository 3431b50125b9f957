#pragma once
#include <string>

#include <wx/string.h>

// Document and resource strings are Windows-1252 bytes; the window system wants Unicode.
wxString FromCp1252(const std::string& text);
// Characters outside Windows-1252 become "?".
std::string ToCp1252(const wxString& text);
