// Documents from outside are drawn as the program draws them: every figure as its window
// paints it and every report object on the screen and on paper, on the recording device.
// Whatever a damaged or hostile file holds, loading clamps it and the drawing ends, without
// undefined behaviour (the sanitizer build runs these tests).
#include "core/base/Archive.h"
#include "core/document/CalcHost.h"
#include "core/settings/DemoFrames.h"
#include "core/settings/FileSettingsStore.h"
#include "core/drawing/FontConversion.h"
#include "core/records/FontRecords.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/drawing/RecordingDC.h"
#include "figures/data/Figure.h"
#include "figures/data/Figure2D.h"
#include "figures/data/Figure3D.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawFig3D.h"
#include "report/data/DrawPageBrk.h"
#include "report/data/DrawText.h"
#include "report/data/ReportDefaults.h"
#include "report/page/ReportPage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A document with both kinds of figure window (time and S swept: 3D; one density-matrix
// element: 2D) and one report object of every kind.
std::unique_ptr<CQRTDoc> Seed() {
    auto doc = std::make_unique<CQRTDoc>(&CNullCalcHost::Shared());
    doc->OnNewDocument();
    doc->m_strOutputFunctions = "Pop(1)\nCoh(1,3)";
    doc->SetAxes(AXIS_TIME | AXIS_S);
    doc->SetAxisPoints(0, 6);
    doc->SetAxisPoints(1, 4);
    doc->CompileOutputFunctions();
    EXPECT_TRUE(doc->CreateFigures(true, 6 * 4, 6));
    auto* element = new CFigure2D;
    doc->m_Figures.Append(element);
    EXPECT_TRUE(element->CreateFigureWindow());
    element->PrepareData(true, 6, 1);
    for (CFigure* f : doc->GetFigureArray()) {
        CFigureData* d = f->GetData();
        d->LoadDefaultStyle();
        for (std::size_t k = 0; k < d->m_Re.size(); ++k) {
            d->m_Re[k] = 0.1 * static_cast<double>(k % 7);
            d->m_Im[k] = -0.05 * static_cast<double>(k % 5);
        }
        d->SetLabel(0, "Pop(1)");
        d->SetLabel(1, "Time, \xB5s");
    }
    auto title = std::make_unique<CDrawText>(CRect{2000, -250, 4500, -800});
    title->SetText("A title\nand a second line that is long enough to wrap\n");
    auto f2 = std::make_unique<CDrawFig2D>(CRect{100, -1000, 3100, -3000});
    f2->m_Data.LoadDefaultStyle();
    f2->m_Data.SetPointCount(4, true);
    f2->m_Data.m_Re = {0.1, 0.2, 0.3, 0.4};
    f2->m_Data.SetLabel(0, "Pop(1)");
    f2->SetColorTable(std::vector<COLORREF>(11, 0x00808080));
    auto f3 = std::make_unique<CDrawFig3D>(CRect{100, -3200, 3100, -5200});
    f3->m_Data.LoadDefaultStyle();
    f3->m_Data.SetPointCount(6, true);
    f3->m_Data.SetParam(AXP_COUNT, 3);
    f3->m_Data.m_Re = {1, 2, 3, 4, 5, 6};
    doc->AddDrawObject(std::move(title), false);
    doc->AddDrawObject(std::move(f2), true);
    doc->AddDrawObject(std::move(f3), true);
    doc->AddDrawObject(std::make_unique<CDrawPageBrk>(-6100), true);
    return doc;
}

// Every figure as its window paints it (a client area of 320 x 240 pixels), then every report
// object on the screen and on paper, and the report's pages.
void DrawEverything(CQRTDoc& doc, bool printing) {
    for (CFigure* f : doc.GetFigureArray()) {
        CRecordingDC dc(320, 240, 96);
        dc.SetPrinting(printing);
        dc.SetMapMode(MM_HIENGLISH);
        const CRect client = dc.DPtoLP(CRect{0, 0, 320, 240});
        if (auto* f2 = dynamic_cast<CFigure2D*>(f)) {
            CRect plot = client, placed;
            f2->GetData2D()->Draw(&dc, &plot, &placed, &f2->m_Colors, 0, false);
            f2->GetData2D()->DrawSelection(&dc, &placed, 1, &f2->m_Colors);
        } else if (auto* f3 = dynamic_cast<CFigure3D*>(f)) {
            f3->GetData3D()->Draw(&dc, &client, &f3->m_Colors, 0, false);
        }
    }
    CRecordingDC dc(850, 1100, 96);
    dc.SetPrinting(printing);
    dc.SetMapMode(MM_HIENGLISH);
    for (const auto& o : doc.GetDrawObjects())
        o->Draw(&dc, true);
    // And the report's pages, as printing counts them.
    CReportPage page(doc);
    EXPECT_GE(page.GetPageCount(9000), 1);
    std::vector<std::uint32_t> breaks;
    page.CollectPageBreaks(breaks);
}

// Offsets of every 32-bit word in the file that holds `value` (little endian).
std::vector<std::size_t> WordsOf(const Bytes& b, std::int32_t value) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i + 4 <= b.size(); ++i) {
        std::int32_t w;
        std::memcpy(&w, &b[i], 4);
        if (w == value)
            at.push_back(i);
    }
    return at;
}

void PutWord(Bytes& b, std::size_t at, std::int32_t value) { std::memcpy(&b[at], &value, 4); }

std::filesystem::path TestFile(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(ZELKON_TEST_OUTPUT_DIR) / "loaded-drawing";
    std::filesystem::create_directories(dir);
    return dir / name;
}

template <class Container>
void WriteFile(const std::filesystem::path& p, const Container& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <class Container>
Container ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return Container(text.begin(), text.end());
}

// Shows every stored frame in use on the 3D figures of doc (as the demo does) and draws them.
void DrawDemoFrames(CQRTDoc& doc, CDemoFrames& frames) {
    CDemoFrames* old = SetFigureDemoFrames(&frames);
    for (int frame = 1; frame <= DEMO_FRAME_COUNT; ++frame) {
        if (!frames.DemoFrameUsed(frame, false, 0))
            continue;
        for (CFigure* f : doc.GetFigureArray())
            if (auto* f3 = dynamic_cast<CFigure3D*>(f)) {
                f3->CopyDemoFrame(frame, 0);
                CRecordingDC dc(320, 240, 96);
                dc.SetMapMode(MM_HIENGLISH);
                const CRect client = dc.DPtoLP(CRect{0, 0, 320, 240});
                f3->GetData3D()->Draw(&dc, &client, &f3->m_Colors, 0, false);
            }
    }
    SetFigureDemoFrames(old);
}

}  // namespace

// Font heights, text heights and report rectangles at the ends of the 32-bit range: the load
// takes them into the ranges the dialogs give, and every figure and the report draw.
TEST(LoadedDocumentDrawing, ExtremeFontHeightsAndRectanglesAreClampedAndDraw) {
    auto seed = Seed();
    const Bytes good = seed->SaveToBytes();
    // Where the file holds the figure fonts' heights, the text box height and the report
    // rectangles' corners.
    LOGFONT lf = seed->GetFigureArray().front()->GetData()->m_Font;
    CHARFORMAT cf;
    seed->GetDrawObjects().front()->GetCharFormat(cf);
    std::vector<std::size_t> fields;
    for (std::int32_t v : {lf.lfHeight, cf.yHeight, 2000, -250, 4500, -800, 100, -1000, 3100,
                           -3000, -3200, -5200})
        for (std::size_t at : WordsOf(good, v))
            fields.push_back(at);
    ASSERT_GT(fields.size(), 12u);
    for (std::int32_t extreme : {INT_MAX, INT_MIN, INT_MAX / 2, -INT_MAX / 3, 0x10000000}) {
        Bytes b = good;
        for (std::size_t at : fields)
            PutWord(b, at, extreme);
        CQRTDoc doc(&CNullCalcHost::Shared());
        if (!doc.OpenFromBytes(b, "extreme.zkn"))
            continue;  // a word that was no height or corner after all broke the file
        for (CFigure* f : doc.GetFigureArray()) {
            EXPECT_LE(std::abs(static_cast<long long>(f->GetData()->m_Font.lfHeight)),
                      kMaxFontHeightPixels) << extreme;
        }
        for (const auto& o : doc.GetDrawObjects()) {
            for (int c : {o->m_rect.left, o->m_rect.right})
                EXPECT_LE(std::abs(static_cast<long long>(c)), kReportMaxX) << extreme;
            for (int c : {o->m_rect.top, o->m_rect.bottom})
                EXPECT_LE(std::abs(static_cast<long long>(c)), kReportMaxY) << extreme;
            if (!o->IsTextBox())
                continue;
            CHARFORMAT got;
            o->GetCharFormat(got);
            EXPECT_LE(got.yHeight, kMaxCharFormatHeight) << extreme;
            EXPECT_GE(got.yHeight, 0) << extreme;
        }
        DrawEverything(doc, false);
        DrawEverything(doc, true);
    }
}

// Damaged files (bytes flipped, 32-bit words set to extreme values): whatever loads draws.
// Bounded: a fixed seed and 150 files (the sanitizer build draws slowly).
TEST(LoadedDocumentDrawing, DamagedFilesThatLoadDraw) {
    auto seed = Seed();
    const Bytes good = seed->SaveToBytes();
    CRandom rng(1812);
    static const std::int32_t kExtremes[] = {INT_MAX, INT_MIN, -1, 0x40000000, 0x7FFF, 65536, 0};
    int drawn = 0;
    for (int round = 0; round < 150; ++round) {
        Bytes b = good;
        const int edits = 1 + rng.Next() % 3;
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = static_cast<std::size_t>(rng.Next()) * 37 % (b.size() - 4);
            if (rng.Next() % 2)
                PutWord(b, at, kExtremes[rng.Next() % 7]);
            else
                b[at] = static_cast<std::uint8_t>(rng.Next());
        }
        CQRTDoc doc(&CNullCalcHost::Shared());
        if (!doc.OpenFromBytes(b, "damaged.zkn"))
            continue;
        DrawEverything(doc, round % 2 == 1);
        ++drawn;
    }
    EXPECT_GT(drawn, 20);
}

// The drawing itself, given such font heights directly, and rectangles at the largest a
// loaded report holds: products are formed in wider types and no loop depends on a step that
// can overflow, so it ends without undefined behaviour.
TEST(LoadedDocumentDrawing, DrawingCodeTakesExtremeHeightsAndRectangles) {
    for (std::int32_t extreme : {INT_MAX, INT_MIN, INT_MAX / 2, -INT_MAX / 3, 0x10000000}) {
        auto doc = Seed();
        for (CFigure* f : doc->GetFigureArray())
            f->GetData()->m_Font.lfHeight = extreme;
        for (const auto& o : doc->GetDrawObjects()) {
            if (CFigureData* d = o->GetFigureData())
                d->m_Font.lfHeight = extreme;
            if (o->IsTextBox()) {
                CHARFORMAT cf;
                o->GetCharFormat(cf);
                cf.yHeight = extreme;
                cf.dwMask |= CFM_SIZE;
                o->SetCharFormat(cf);
            }
        }
        DrawEverything(*doc, false);
        DrawEverything(*doc, true);
    }
    // Rectangles at the largest a loaded report holds.
    auto doc = Seed();
    for (const auto& o : doc->GetDrawObjects())
        if (!o->IsPageBreak())
            o->m_rect = CRect{-kReportMaxX, kReportMaxY, kReportMaxX, -kReportMaxY};
    DrawEverything(*doc, false);
    DrawEverything(*doc, true);
}

// Damaged .dem files (bytes flipped, words set to extreme values, cut short): whatever the
// reader takes, every frame in use is shown on the 3D figures and drawn.
TEST(LoadedDocumentDrawing, DamagedDemoFilesDraw) {
    CDemoFrames factory;
    factory.LoadFactoryFrames();
    const auto goodPath = TestFile("factory.dem");
    ASSERT_TRUE(factory.SaveFile(goodPath));
    const Bytes good = ReadFile<Bytes>(goodPath);
    ASSERT_EQ(good.size(), DEMO_FILE_BYTES);
    const auto path = TestFile("damaged.dem");
    CRandom rng(2718);
    static const std::int32_t kExtremes[] = {INT_MAX, INT_MIN, -1, 0x7FFF7FFF, 0x0FFF0FFF};
    for (int round = 0; round < 24; ++round) {
        Bytes b = good;
        for (int e = 0, n = 1 + rng.Next() % 4; e < n; ++e) {
            const std::size_t at = static_cast<std::size_t>(rng.Next()) % (b.size() - 4);
            if (rng.Next() % 2)
                PutWord(b, at & ~std::size_t{3}, kExtremes[rng.Next() % 5]);
            else
                b[at] = static_cast<std::uint8_t>(rng.Next());
        }
        if (round % 8 == 7)
            b.resize(static_cast<std::size_t>(rng.Next()) % b.size());
        WriteFile(path, b);
        CDemoFrames frames;
        frames.LoadFactoryFrames();
        frames.LoadFile(path);
        auto doc = Seed();
        DrawDemoFrames(*doc, frames);
    }
}

// Damaged settings files (values replaced by extreme words, bytes changed): the preferences,
// fonts and demo frames they give are used for a new report and its figures, which draw.
TEST(LoadedDocumentDrawing, DamagedSettingsFilesDraw) {
    const auto goodPath = TestFile("good.ini");
    std::filesystem::remove(goodPath);
    {
        CFileSettingsStore store(goodPath);
        CPreferences prefs(store);
        prefs.LoadPreferences();  // every value of the defaults table
        ASSERT_TRUE(store.Save());
    }
    const std::string good = ReadFile<std::string>(goodPath);
    const auto path = TestFile("damaged.ini");
    CRandom rng(3141);
    static const char* const kExtremes[] = {"2147483647", "-2147483648", "-1", "0", "4294967295",
                                            "1073741824"};
    for (int round = 0; round < 30; ++round) {
        std::string text = good;
        for (int e = 0, n = 1 + rng.Next() % 6; e < n; ++e) {
            const std::size_t at = static_cast<std::size_t>(rng.Next()) * 7 % text.size();
            const std::size_t eq = text.find('=', at);
            if (rng.Next() % 4 != 0 && eq != std::string::npos) {
                const std::size_t eol = text.find('\n', eq);
                text.replace(eq + 1, eol - eq - 1, kExtremes[rng.Next() % 6]);
            } else {
                text[at] = static_cast<char>(rng.Next());
            }
        }
        WriteFile(path, text);
        CFileSettingsStore store(path);
        store.Load();
        CPreferences prefs(store);
        prefs.LoadPreferences();
        CPreferences* oldPrefs = SetReportPreferences(&prefs);
        CDemoFrames frames;
        frames.LoadSettings(store);
        {
            auto doc = Seed();  // its text box takes the text-box font of these settings
            CHARFORMAT cf;
            prefs.GetFontRecord(PREFFONT_FIGURE, &cf);
            LOGFONT lf;
            CharFormatToLogFont(&cf, &lf);
            for (CFigure* f : doc->GetFigureArray())
                f->GetData()->m_Font = lf;
            DrawEverything(*doc, round % 2 == 1);
            DrawDemoFrames(*doc, frames);
        }
        SetReportPreferences(oldPrefs);
    }
}
