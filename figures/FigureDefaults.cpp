/*
 * Hands out figure style words and the default font. The user's words start as the factory ones,
 * live in two arrays local to this code and change only through the setters, so later calls of the
 * user getters return the update.
 */
#include "figures/FigureDefaults.h"

#include "core/FontConversion.h"
#include "figures/FigureData2D.h"
#include "figures/FigureData3D.h"

#include <algorithm>

namespace {

DWORD g_userStyle2D[4] = {FIG2D_FACTORY_STYLE[0], FIG2D_FACTORY_STYLE[1], FIG2D_FACTORY_STYLE[2],
                          FIG2D_FACTORY_STYLE[3]};
DWORD g_userStyle3D[2] = {FIG3D_FACTORY_STYLE[0], FIG3D_FACTORY_STYLE[1]};

}  // namespace

// The caller's array must hold four words here, two in the 3D versions.
void FactoryFigureStyle2D(DWORD* out) { std::copy_n(FIG2D_FACTORY_STYLE, 4, out); }
void FactoryFigureStyle3D(DWORD* out) { std::copy_n(FIG3D_FACTORY_STYLE, 2, out); }

void UserFigureStyle2D(DWORD* out) { std::copy_n(g_userStyle2D, 4, out); }
void UserFigureStyle3D(DWORD* out) { std::copy_n(g_userStyle3D, 2, out); }
void SetUserFigureStyle2D(const DWORD* words) { std::copy_n(words, 4, g_userStyle2D); }
void SetUserFigureStyle3D(const DWORD* words) { std::copy_n(words, 2, g_userStyle3D); }

LOGFONT DefaultFigureFont() {
    CHARFORMAT cf;
    // Has to come first, as the assignments below replace its height and mask. The height is in
    // twentieths of a point: 160 / 20 = 8.
    DefaultCharFormat(cf);
    // The factory figure font: 8 points, bold, italic, face and character set valid.
    cf.yHeight = 160;
    cf.dwMask = 0xA8000003u;
    LOGFONT lf;
    CharFormatToLogFont(&cf, &lf);
    return lf;
}
