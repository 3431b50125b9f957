// Printer metrics in report units from a device's capabilities.
#include <gtest/gtest.h>

#include "core/drawing/RecordingDC.h"
#include "report/page/ReportPrinting.h"

namespace {

// A letter sheet at 600 dots per inch with a printable area 0.25 in from each edge.
class CLetterPrinter : public CRecordingDC {
public:
    CLetterPrinter() : CRecordingDC(4800, 6300, 600) {}
    int GetDeviceCaps(int index) const override {
        switch (index) {
        case PHYSICALWIDTH: return 5100;
        case PHYSICALHEIGHT: return 6600;
        case PHYSICALOFFSETX: return 150;
        case PHYSICALOFFSETY: return 150;
        case LOGPIXELSX: case LOGPIXELSY: return 600;
        default: return CRecordingDC::GetDeviceCaps(index);
        }
    }
};

}  // namespace

TEST(ReportPrinting, MetricsOfALetterSheetAt600Dpi) {
    const CLetterPrinter dc;
    struct Case {
        int index, value;
    } cases[] = {
        {1, 5100}, {2, 6600}, {3, 600}, {4, 600},
        {5, 21590},  // 8.5 in = 215.9 mm
        {6, 27940},
        {7, 8500}, {8, 11000},
        {9, 250}, {10, 250},
        {11, 8000}, {12, 10500},
        {0, 0}, {13, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDeviceMetric(dc, c.index), c.value) << c.index;
}
