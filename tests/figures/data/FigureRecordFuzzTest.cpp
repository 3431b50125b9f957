/*
 * Feeds damaged records and extreme numbers to the figure classes and then uses the result. One
 * test stores a 2D and a 3D figure, overwrites a few random bytes and loads them again; the other
 * puts NaN, infinities and huge values straight into the data. Both pass the figures to Exercise,
 * which has no expectations of its own: a crash, a stray exception or a sanitizer report is the
 * failure.
 */
#include "core/base/Archive.h"
#include "core/base/ArchiveException.h"
#include "core/numbers/Random.h"
#include "figures/data/Figure2D.h"
#include "figures/data/Figure3D.h"
#include "figures/data/TextExport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// WriteObject puts the class name in front of the data, so the mutations can hit the class header
// as well as the figure's own fields.
std::vector<std::uint8_t> StoredFigure(CFigure& fig) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(&bytes);
    ar.WriteObject(&fig);
    return bytes;
}

// Whatever a damaged record holds, using the loaded figure must stay defined.
void Exercise(CFigure& f) {
    // The archive returns a plain CFigure, and the concrete class decides which computations
    // apply.
    if (auto* f2 = dynamic_cast<CFigure2D*>(&f)) {
        CFigureData2D* d = f2->GetData2D();
        int first = 0, last = 0;
        double vs = 0, as = 0;
        d->ComputeAutoLimits(&first, &last, &vs, &as);
        int kLo, kHi;
        double lo, hi;
        d->PhaseBand(&vs, &kLo, &kHi, &lo, &hi);
        (void)DataFileText2D(d);
    } else if (auto* f3 = dynamic_cast<CFigure3D*>(&f)) {
        CFigureData3D* d = f3->GetData3D();
        d->ComputeAutoLimits();
        (void)DataFileText3D(d);
        d->ViewAngle(45, VIEW_ANGLE_A | VIEW_ANGLE_RELATIVE);
    }
    const double v[2] = {1, 1};
    const int one = 1;
    // A loaded figure may have no points at all, so index 0 can lie outside the data and has to be
    // ignored then.
    f.AccumulateMean(0, v, &one);
}

}  // namespace

// A few thousand mutations with a fixed seed: every load either succeeds or throws the
// archive's error.
TEST(FigureRecordFuzz, FlippedBytesLoadOrFailCleanly) {
    CFigure2D f2;
    f2.PrepareData(true, 6, 0);
    f2.GetData2D()->LoadDefaultStyle();
    f2.GetData()->SetFlag(FIG2D_COMPONENTS, 15, FLAG_NIBBLE);
    f2.GetData()->m_Re = {1, -2, 0.5, 3, 0, 1e-3};
    CFigure3D f3;
    f3.PrepareData(true, 6, 3);
    f3.GetData3D()->LoadDefaultStyle();
    const std::vector<std::uint8_t> seeds[2] = {StoredFigure(f2), StoredFigure(f3)};

    CRandom rng(7);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        // Each round starts from an intact copy, so damage does not pile up. Even rounds use the
        // 2D record and odd ones the 3D record.
        std::vector<std::uint8_t> b = seeds[round % 2];
        const int flips = 1 + rng.Next() % 4;
        for (int k = 0; k < flips; ++k) {
            size_t at = static_cast<size_t>(rng.Next()) % b.size();
            b[at] = static_cast<std::uint8_t>(rng.Next() & 0xFF);
        }
        // Only the archive's own exception is accepted; anything else, such as a failed huge
        // allocation, escapes and fails the test.
        try {
            CArchive ar(b);
            std::unique_ptr<CFigure> f = ar.ReadObjectAs<CFigure>();
            // A load can end without an exception and still give no object.
            if (f) {
                Exercise(*f);
                ++loaded;
            }
        } catch (const CArchiveException&) {
        }
    }
    // If every record were rejected, Exercise would never have run and the test would prove
    // nothing.
    EXPECT_GT(loaded, 0);
}

TEST(FigureRecordFuzz, NonFiniteParametersStayDefined) {
    // 1e308 is finite, but adding it to itself overflows to infinity, and 0.0 makes ranges and
    // steps vanish.
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 1e308, -1e308, 0.0};
    for (double x : specials) {
        CFigure2D f2;
        f2.PrepareData(true, 3, 0);
        for (double& p : f2.GetData()->m_Params)
            p = x;
        // The ordinary 1 between the special values makes a search for the smallest and largest
        // value compare both kinds.
        f2.GetData()->m_Re = {x, 1, x};
        Exercise(f2);
        CFigure3D f3;
        f3.PrepareData(true, 4, 2);
        for (double& p : f3.GetData()->m_Params)
            p = x;
        f3.GetData()->m_Im = {x, x, 1, 2};
        Exercise(f3);
    }
}
