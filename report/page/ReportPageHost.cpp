/*
 * Supplies default page margins from the report preferences, for hosts that do not override them.
 */
#include "report/page/ReportPageHost.h"

#include "core/settings/Preferences.h"
#include "report/data/ReportDefaults.h"

void CReportPageHost::GetPageMargins(int margins[4]) {
    // Twips in the position slots; 1440 twips are 1000 report units (truncated).
    const CPoint lt = ReportPreferences().GetPrefPosition(POS_MARGINS_LEFT_TOP);
    const CPoint rb = ReportPreferences().GetPrefPosition(POS_MARGINS_RIGHT_BOTTOM);
    const int twips[4] = {lt.x, lt.y, rb.x, rb.y};
    // Widened before multiplying so large twip values cannot overflow; 1800 twips give 1250.
    for (int i = 0; i < 4; ++i)
        margins[i] = static_cast<int>(static_cast<long long>(twips[i]) * 1000 / 1440);
}
