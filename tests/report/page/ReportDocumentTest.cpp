#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/document/CalcHost.h"
#include "core/document/QRTDoc.h"
#include "core/drawing/RecordingDC.h"
#include "core/numbers/Random.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawFig3D.h"
#include "report/data/DrawPageBrk.h"
#include "report/data/DrawText.h"

namespace {

// A document whose report holds one object of every kind.
std::unique_ptr<CQRTDoc> DocumentWithReport() {
    auto doc = std::make_unique<CQRTDoc>(&CNullCalcHost::Shared());
    doc->OnNewDocument();
    auto title = std::make_unique<CDrawText>(CRect{2000, -250, 4500, -800});
    title->SetText("UNTITLED\n");
    auto f2 = std::make_unique<CDrawFig2D>(CRect{100, -1000, 3100, -3000});
    f2->m_Data.LoadDefaultStyle();
    f2->m_Data.SetPointCount(4, true);
    f2->m_Data.m_Re = {0.1, 0.2, 0.3, 0.4};
    f2->m_Data.SetLabel(0, "Pop(1)");
    f2->SetColorTable(std::vector<COLORREF>(11, 0x00808080));
    auto f3 = std::make_unique<CDrawFig3D>(CRect{100, -3200, 3100, -5200});
    f3->m_Data.LoadDefaultStyle();
    f3->m_Data.SetPointCount(4, true);
    f3->m_Data.SetParam(AXP_COUNT, 2);
    doc->AddDrawObject(std::move(title), false);
    doc->AddDrawObject(std::move(f2), true);
    doc->AddDrawObject(std::move(f3), true);
    doc->AddDrawObject(std::make_unique<CDrawPageBrk>(-3100), true);
    return doc;
}

}  // namespace

TEST(ReportDocument, ObjectsSurviveSaveAndOpen) {
    auto doc = DocumentWithReport();
    const std::vector<std::uint8_t> bytes = doc->SaveToBytes();
    CQRTDoc back(&CNullCalcHost::Shared());
    ASSERT_TRUE(back.OpenFromBytes(bytes, "Report"));
    const auto& list = back.GetDrawObjects();
    ASSERT_EQ(list.size(), 4u);
    auto it = list.begin();
    EXPECT_TRUE((*it)->IsTextBox());
    EXPECT_EQ(dynamic_cast<CDrawText&>(**it).GetText(), "UNTITLED\n");
    EXPECT_EQ((*++it)->GetClassName(), "CDrawFig2D");
    EXPECT_EQ((*++it)->GetClassName(), "CDrawFig3D");
    EXPECT_TRUE((*++it)->IsPageBreak());
    // A loaded page break stands at x = -2000 (the only change a load makes); from then on
    // the file is stable.
    EXPECT_EQ(list.back()->m_rect.left, -2000);
    const std::vector<std::uint8_t> second = back.SaveToBytes();
    CQRTDoc again(&CNullCalcHost::Shared());
    ASSERT_TRUE(again.OpenFromBytes(second, "Report"));
    EXPECT_EQ(again.SaveToBytes(), second);
    ASSERT_EQ(second.size(), bytes.size());
    int differing = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        differing += bytes[i] != second[i];
    EXPECT_LE(differing, 4);  // the left edge's int32
}

// Damaged files (bytes flipped or cut short) either load or fail; a failed load leaves the
// open document exactly as it was. Bounded: a fixed seed and a few thousand mutations.
TEST(ReportDocument, DamagedFilesLoadOrLeaveTheDocumentAlone) {
    auto source = DocumentWithReport();
    const std::vector<std::uint8_t> good = source->SaveToBytes();
    CQRTDoc doc(&CNullCalcHost::Shared());
    ASSERT_TRUE(doc.OpenFromBytes(good, "Report"));
    const std::vector<std::uint8_t> before = doc.SaveToBytes();

    CRandom rng(11);
    int failed = 0;
    for (int round = 0; round < 2500; ++round) {
        std::vector<std::uint8_t> bytes = good;
        if (round % 5 == 0) {
            bytes.resize(static_cast<std::size_t>(rng.Next()) * bytes.size() / 32768);
        } else {
            const int flips = 1 + rng.Next() % 4;
            for (int k = 0; k < flips; ++k) {
                const std::size_t at = static_cast<std::size_t>(rng.Next()) * 31 % bytes.size();
                bytes[at] = static_cast<std::uint8_t>(rng.Next());
            }
        }
        CQRTDoc scratch(&CNullCalcHost::Shared());
        ASSERT_TRUE(scratch.OpenFromBytes(good, "Report"));
        if (scratch.OpenFromBytes(bytes, "Damaged")) {
            // A loaded report must be usable: draw it now and then, store it again.
            if (round % 10 == 1) {
                CRecordingDC dc(900, 900, 96);
                dc.SetPrinting(round % 20 == 1);
                dc.SetMapMode(MM_HIENGLISH);
                // Objects of a size the report can hold (the renderers' work grows with the
                // area, and the recording context keeps every pixel).
                for (const auto& o : scratch.GetDrawObjects())
                    if (std::llabs(static_cast<long long>(o->m_rect.right) - o->m_rect.left) <= 30000 &&
                        std::llabs(static_cast<long long>(o->m_rect.top) - o->m_rect.bottom) <= 30000)
                        o->Draw(&dc, true);
            }
            (void)scratch.SaveToBytes();
            continue;
        }
        ++failed;
        ASSERT_EQ(scratch.SaveToBytes(), before) << "round " << round;
    }
    EXPECT_GT(failed, 100);
}
