/*
 * Supplies the default clock, the windowless host's font and its single shared instance, created
 * on first use.
 */
#include "core/document/CalcHost.h"

#include <ctime>

#include "core/records/FontRecords.h"

std::int64_t ICalcHost::Seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

void CNullCalcHost::GetPrefFont(int, CHARFORMAT& out) { DefaultCharFormat(out); }

CNullCalcHost& CNullCalcHost::Shared() {
    static CNullCalcHost host;
    return host;
}
