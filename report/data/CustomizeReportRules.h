#pragma once
#include <cstdint>
#include <string>

// What the Customize Report dialog shows and stores: the report options word (GEN12) and the
// size of new report figures (GEN13, twips: width in the low word, height in the high word),
// with the size in millimetres or inches.
struct CCustomizeReportValues {
    bool bTitle = false;        // bit 0
    bool bApply = false;        // bit 1: new figures take the report styles and colours
    bool bDelete = false;       // bit 2: Generate deletes the previous report
    bool bTransitions = false;  // bit 8
    bool bIntervals = false;    // bit 9
    bool bInitial = false;      // bit 10
    int nBorder = 0;            // bits 4..7, 0..7
    double dWidth = 0.0;        // mm or inches
    double dHeight = 0.0;
};

// a * b / c rounded half away from zero (64-bit).
long long ReportMulDiv(long long a, long long b, long long c);
// The nearest multiple of 10: a remainder of 5 or more rounds up, -5 or less down.
long long RoundToTens(long long v);

// The dialog's values from the two words; metric: millimetres, else inches. A border above 7
// shows as 0.
CCustomizeReportValues LoadCustomizeReport(std::uint32_t options, std::uint32_t size, bool metric);
// The words from the dialog's values: options is the working copy whose other bits stay; the
// size is truncated to hundredths of a millimetre (thousandths of an inch), rounded to tens
// and converted to twips.
void StoreCustomizeReport(const CCustomizeReportValues& v, bool metric, std::uint32_t& options,
                          std::uint32_t& size);
// "mm" or "in.".
const char* CustomizeReportUnit(bool metric);
