/*
 * Converts font descriptions between the rich-text and the logical form, using one stored screen
 * resolution for both directions. Each conversion fills a fresh local record and assigns it whole,
 * so nothing the output held before survives.
 */
#include "core/drawing/FontConversion.h"

#include <algorithm>
#include <cstring>

namespace {

int g_screenLogPixelsY = 96;

constexpr std::int32_t kWeightNormal = 400;
constexpr std::int32_t kWeightBold = 700;
constexpr std::uint8_t kDefaultCharSet = 1;
constexpr std::int64_t kTwipsPerInch = 1440;

}  // namespace

int GetScreenLogPixelsY() { return g_screenLogPixelsY; }

void SetScreenLogPixelsY(int pixelsPerInch) {
    // The value is a divisor in LogFontToCharFormat, so zero and negative settings are ignored.
    if (pixelsPerInch > 0)
        g_screenLogPixelsY = pixelsPerInch;
}

void CharFormatToLogFont(const CHARFORMAT* cf, LOGFONT* out) {
    LOGFONT lf;
    const std::uint32_t mask = cf->dwMask;
    if (mask & CFM_SIZE) {
        // 64-bit product: a damaged height must not overflow.
        std::int64_t h = static_cast<std::int64_t>(cf->yHeight) * g_screenLogPixelsY / kTwipsPerInch;
        // Example: 200 twips at 96 pixels per inch give 13.33, so the height is -13; converting
        // back gives 195 twips, not 200.
        lf.lfHeight = static_cast<std::int32_t>(-h);
    }
    if ((mask & (CFM_BOLD | CFM_ITALIC)) == (CFM_BOLD | CFM_ITALIC)) {
        lf.lfWeight = (cf->dwEffects & CFE_BOLD) ? kWeightBold : kWeightNormal;
        lf.lfItalic = (cf->dwEffects & CFE_ITALIC) ? 1 : 0;
    }
    if ((mask & (CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR)) ==
        (CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR)) {
        lf.lfUnderline = (cf->dwEffects & CFE_UNDERLINE) ? 1 : 0;
        lf.lfStrikeOut = (cf->dwEffects & CFE_STRIKEOUT) ? 1 : 0;
    }
    lf.lfCharSet = (mask & CFM_CHARSET) ? cf->bCharSet : kDefaultCharSet;
    if (mask & CFM_FACE) {
        lf.lfPitchAndFamily = cf->bPitchAndFamily;
        // The length is bounded by LF_FACESIZE because the name may fill its array without a
        // terminator.
        SetFaceName(lf.lfFaceName, cf->szFaceName, strnlen(cf->szFaceName, LF_FACESIZE));
    }
    *out = lf;
}

void LogFontToCharFormat(const LOGFONT* lf, CHARFORMAT* out) {
    CHARFORMAT cf;
    cf.cbSize = sizeof(CHARFORMAT);
    // Without CFM_COLOR here, CharFormatToLogFont would ignore underline and strike-out on the way
    // back.
    cf.dwMask = CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                CFM_STRIKEOUT | CFM_COLOR;
    // Widened before the sign change, since the lowest 32-bit value has no positive counterpart.
    const std::int64_t h = lf->lfHeight < 0 ? -static_cast<std::int64_t>(lf->lfHeight)
                                            : static_cast<std::int64_t>(lf->lfHeight);
    cf.yHeight = static_cast<std::int32_t>(
        std::min<std::int64_t>(h * kTwipsPerInch / g_screenLogPixelsY, 0x7FFFFFFF));
    if (lf->lfWeight >= kWeightBold)
        cf.dwEffects |= CFE_BOLD;
    if (lf->lfItalic)
        cf.dwEffects |= CFE_ITALIC;
    if (lf->lfUnderline)
        cf.dwEffects |= CFE_UNDERLINE;
    if (lf->lfStrikeOut)
        cf.dwEffects |= CFE_STRIKEOUT;
    cf.bCharSet = lf->lfCharSet;
    cf.bPitchAndFamily = lf->lfPitchAndFamily;
    SetFaceName(cf.szFaceName, lf->lfFaceName, strnlen(lf->lfFaceName, LF_FACESIZE));
    *out = cf;
}
