/*
 * Gives the report one place to read preferences from, with a fallback built on first use when no
 * store is installed. The installed pointer is not owned, so whoever sets it must replace it
 * before destroying the object.
 */
#include "report/data/ReportDefaults.h"

#include "core/settings/MemorySettingsStore.h"
#include "core/settings/Preferences.h"

#include <memory>

namespace {

CPreferences* g_prefs = nullptr;

CPreferences& FactoryPreferences() {
    // Declared before prefs, which is built on it, so that it is also destroyed after prefs.
    static CMemorySettingsStore store;
    static std::unique_ptr<CPreferences> prefs = [] {
        auto p = std::make_unique<CPreferences>(store);
        p->LoadPreferences();
        return p;
    }();
    return *prefs;
}

}  // namespace

CPreferences* SetReportPreferences(CPreferences* prefs) {
    CPreferences* old = g_prefs;
    g_prefs = prefs;
    return old;
}

CPreferences& ReportPreferences() { return g_prefs ? *g_prefs : FactoryPreferences(); }

void TextBoxPrefFont(CHARFORMAT& out) { ReportPreferences().GetFontRecord(PREFFONT_TEXTBOX, &out); }

COLORREF TextBoxPrefBackground() {
    return ReportPreferences().GetPrefValue(PREF_TEXTBOX_BACKGROUND);
}
