#pragma once
#include "core/records/FontRecords.h"
#include "core/base/Types.h"

#include <cstdint>

class CPreferences;

// Where the report takes the user's settings from: the preference store the application
// installs (the Customize Report words GEN12..GEN30, the text-box background GEN38, the text-box
// font). Without one, preferences seeded from the built-in defaults table serve.
// Returns the previous store.
CPreferences* SetReportPreferences(CPreferences* prefs);
CPreferences& ReportPreferences();

// Preference font 2 (the text-box font) and the text-box background colour GEN38.
void TextBoxPrefFont(CHARFORMAT& out);
COLORREF TextBoxPrefBackground();
