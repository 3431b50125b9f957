/*
 * Hands figures their default style words and font, either straight from the built-in table or
 * through one current preference object. The user getters and setters and the font all go through
 * Prefs(), which picks the installed object at each call or, with none installed, a process-wide
 * fallback made on first need.
 */
#include "figures/data/FigureDefaults.h"

#include "core/drawing/FontConversion.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/Preferences.h"

#include <algorithm>
#include <memory>

namespace {

// Not owned: whoever installs it must keep it alive until another one, or null, is installed.
CPreferences* g_prefs = nullptr;

// Preferences seeded from the defaults table alone, for a process without a store.
CPreferences& FactoryPreferences() {
    // Declared first, because statics are destroyed in reverse order and the preferences are built
    // on this store.
    static CMemorySettingsStore store;
    static std::unique_ptr<CPreferences> prefs = [] {
        auto p = std::make_unique<CPreferences>(store);
        p->LoadPreferences();
        return p;
    }();
    return *prefs;
}

CPreferences& Prefs() { return g_prefs ? *g_prefs : FactoryPreferences(); }

void Factory(const char* key, int n, DWORD* out) {
    // Room for four words, so n must not exceed 4; an entry left unset reads as 0.
    int values[4] = {};
    GetFactoryDefaults("General", key, n, values);
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<DWORD>(values[i]);
}

}  // namespace

CPreferences* SetFigurePreferences(CPreferences* prefs) {
    CPreferences* old = g_prefs;
    g_prefs = prefs;
    return old;
}

void FactoryFigureStyle2D(DWORD* out) { Factory("GEN6", 4, out); }
void FactoryFigureStyle3D(DWORD* out) { Factory("GEN10", 2, out); }

void UserFigureStyle2D(DWORD* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = Prefs().GetPrefValue(PREF_FIG2D_STYLE + i);
}

void UserFigureStyle3D(DWORD* out) {
    for (int i = 0; i < 2; ++i)
        out[i] = Prefs().GetPrefValue(PREF_FIG3D_STYLE + i);
}

void SetUserFigureStyle2D(const DWORD* words) {
    for (int i = 0; i < 4; ++i)
        Prefs().SetPrefValue(PREF_FIG2D_STYLE + i, words[i]);
}

void SetUserFigureStyle3D(const DWORD* words) {
    for (int i = 0; i < 2; ++i)
        Prefs().SetPrefValue(PREF_FIG3D_STYLE + i, words[i]);
}

LOGFONT DefaultFigureFont() {
    CHARFORMAT cf;
    Prefs().GetFontRecord(PREFFONT_FIGURE, &cf);
    LOGFONT lf;
    CharFormatToLogFont(&cf, &lf);
    return lf;
}
