/*
 * Provides one shared host that answers font requests with the default format.
 */
#include "core/CalcHost.h"

#include "core/FontRecords.h"

void CNullCalcHost::GetPrefFont(int, CHARFORMAT& out) { DefaultCharFormat(out); }

CNullCalcHost& CNullCalcHost::Shared() {
    static CNullCalcHost host;
    return host;
}
