/*
 * Margins pass through here both ways between the twips that are stored and the text the user
 * sees. For display a value goes through MarginToDialogUnits and then FormatMargin; typed text
 * goes through ParseMargin and then MarginFromDialogUnits. Nothing is remembered between calls, so
 * the caller must pass the same metric flag to both steps.
 */
#include "report/data/PageSetupRules.h"

#include "core/numbers/NumberText.h"
#include "report/data/CustomizeReportRules.h"

#include <cmath>

int PageSetupUnitsPerInch(bool metric) { return metric ? 2540 : 1000; }

int MarginToDialogUnits(int twips, bool metric) {
    // Rounding to tens loses detail: 1000 twips in inches give 694, shown as 690, and 690 converts
    // back to 994 twips.
    return static_cast<int>(RoundToTens(ReportMulDiv(twips, PageSetupUnitsPerInch(metric), 1440)));
}

int MarginFromDialogUnits(int units, bool metric) {
    return static_cast<int>(ReportMulDiv(RoundToTens(units), 1440, PageSetupUnitsPerInch(metric)));
}

std::string FormatMargin(int units, bool metric) {
    // Hundredths or thousandths: the digits after the point with trailing zeros dropped.
    const int scale = metric ? 100 : 1000;
    const int digits = metric ? 2 : 3;
    const bool negative = units < 0;
    const long long a = std::llabs(static_cast<long long>(units));
    std::string text = (negative ? "-" : "") + std::to_string(a / scale);
    std::string fraction = std::to_string(a % scale);
    // Leading zeros must be restored before trailing ones go: 50 thousandths give "50", then
    // "050", then "05", so the text is "0.05".
    fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

bool ParseMargin(const std::string& text, bool metric, int& units) {
    double v = 0.0;
    if (!ParseNumber(text, v) || !std::isfinite(v) || v < 0.0)
        return false;
    const double scaled = v * (metric ? 100.0 : 1000.0);
    // The limit is tested on the double, before rounding, so the cast to int cannot overflow. On
    // failure units keeps its old value.
    if (scaled > 100.0 * PageSetupUnitsPerInch(metric))
        return false;
    units = static_cast<int>(std::lround(scaled));
    return true;
}

const char* PageSetupMarginsCaption(bool metric) {
    return metric ? "Margins (millimeters)" : "Margins (inches)";
}

bool MarginsFitSheet(const int twips[4], int sheetWidth, int sheetHeight) {
    for (int i = 0; i < 4; ++i)
        if (twips[i] < 0)
            return false;
    // The comparison is strict, so margins that add up to exactly the sheet size are refused. The
    // sum is made in long long because two large margins could overflow an int.
    return static_cast<long long>(twips[0]) + twips[2] < sheetWidth &&
           static_cast<long long>(twips[1]) + twips[3] < sheetHeight;
}
