#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/core/FakeCalcHost.h"
#include "core/base/ObjectFactory.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/numbers/Units.h"
#include "figures/data/Figure2D.h"
#include "report/data/DrawPageBrk.h"
#include "report/data/Draw_Objct.h"

using Bytes = std::vector<std::uint8_t>;

namespace {
// A report object that is not a page break and can be stored and loaded by class.
class CTestReportBox : public CDraw_Objct {
public:
    CTestReportBox() = default;
    explicit CTestReportBox(const CRect& r) : CDraw_Objct(r) {}
    std::string_view GetClassName() const override { return "CTestReportBox"; }
};
const CObjectFactory::Registrar s_regBox("CTestReportBox",
                                         [] { return std::make_unique<CTestReportBox>(); });

class DocFile : public ::testing::Test {
protected:
    void SetUp() override { doc.OnNewDocument(); }
    CFakeCalcHost host;
    CQRTDoc doc{&host};
};
}  // namespace

// Opening fits the report extent to the loaded objects starting from the extent the document
// had (clearing does not reset it), so an extent that is wide or deep enough stays.
TEST_F(DocFile, OpenFitsTheReportExtentFromTheOneItHad) {
    struct Case {
        int width, height;   // extent before the open, 0.001 inch
        int boxW, boxDepth;  // one object from (0, 0) to (boxW, -boxDepth)
        int wantW, wantH;
    } cases[] = {
        // 9500 <= 12000 - 900 and >= 12000 - 3000: the width stays.
        {12000, 12000, 9500, 100, 12000, 12000},
        // From 9000 it does not fit: 9500 + 3000.
        {9000, 12000, 9500, 100, 12500, 12000},
        // Depth 17000 + 1 (the union starts from {0, 0, 1, 1}): fits 20000, not 12000.
        {9000, 20000, 100, 17000, 9000, 20000},
        {9000, 12000, 100, 17000, 9000, 21001},
        // Far too wide and deep for the content: shrunk to the minimum.
        {30000, 90000, 100, 100, 9000, 12000},
    };
    for (const auto& c : cases) {
        CFakeCalcHost h0;
        CQRTDoc source(&h0);
        source.OnNewDocument();
        source.AddDrawObject(std::make_unique<CTestReportBox>(CRect{0, 0, c.boxW, -c.boxDepth}),
                             true);
        const Bytes b = source.SaveToBytes();
        doc.m_nReportWidth = c.width;
        doc.m_nReportHeight = c.height;
        ASSERT_TRUE(doc.OpenFromBytes(b, "x.zkn"));
        ASSERT_EQ(doc.m_DrawObjects.size(), 1u);
        EXPECT_EQ(doc.GetReportWidth(), c.wantW) << c.width << " " << c.boxW;
        EXPECT_EQ(doc.GetReportHeight(), c.wantH) << c.height << " " << c.boxDepth;
    }
}

// Page breaks at or below a changed extent go with the open; whether the extent changes
// depends on the one the document had.
TEST_F(DocFile, OpenDropsPageBreaksBelowAChangedReportExtent) {
    CFakeCalcHost h0;
    CQRTDoc source(&h0);
    source.OnNewDocument();
    source.AddDrawObject(std::make_unique<CTestReportBox>(CRect{0, 0, 100, -17000}), true);
    source.AddDrawObject(std::make_unique<CDrawPageBrk>(-22000), true);  // bottom -22015
    const Bytes b = source.SaveToBytes();
    struct Case {
        int height, wantH;
        std::size_t objects;
    } cases[] = {
        {21000, 21000, 2},  // 17001 fits (<= 19800, >= 17000): unchanged, nothing dropped
        {12000, 21001, 1},  // grown to 21001: the break lies below it
        {40000, 21001, 1},  // shrunk to 21001
    };
    for (const auto& c : cases) {
        doc.m_nReportHeight = c.height;
        ASSERT_TRUE(doc.OpenFromBytes(b, "x.zkn"));
        EXPECT_EQ(doc.GetReportHeight(), c.wantH) << c.height;
        EXPECT_EQ(doc.m_DrawObjects.size(), c.objects) << c.height;
    }
}

// A save whose file cannot take the place of the target changes nothing: not the target, not
// the document's name or modified flag, and no temporary file is left behind.
TEST_F(DocFile, SaveThatCannotReplaceTheTargetChangesNothing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ZELKON_TEST_OUTPUT_DIR) / "docfile";
    fs::remove_all(dir);
    fs::create_directories(dir / "target.zkn" / "inside");
    doc.SetPathName("old.zkn");
    doc.SetTitle("old.zkn");
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument((dir / "target.zkn").string()));
    ASSERT_FALSE(host.m_Messages.empty());
    EXPECT_EQ(host.m_Messages.back(), CQRTDoc::kSaveFailedMessage);
    EXPECT_TRUE(fs::is_directory(dir / "target.zkn" / "inside"));
    EXPECT_EQ(doc.GetPathName(), "old.zkn");
    EXPECT_EQ(doc.GetTitle(), "old.zkn");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.m_nCommentCleared, 0);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1);  // only the directory that stood in the way
}

namespace {
// Everything of the open document that a failed load must leave alone.
struct DocState {
    Bytes file;
    int width, height;
    bool modified, atomChanged, intervalsChanged;
    std::string title, path;
    int figures, calcState;
    std::size_t objects;
    bool operator==(const DocState&) const = default;
};
DocState StateOf(CQRTDoc& d) {
    return {d.SaveToBytes(),      d.GetReportWidth(),   d.GetReportHeight(), d.IsModified(),
            d.AtomChanged(),      d.IntervalsChanged(), d.GetTitle(),        d.GetPathName(),
            d.GetFigureCount(),   d.GetCalcState(),     d.m_DrawObjects.size()};
}

// A document with report objects, two 3D figures (time and S swept) and a 2D figure.
void FillWithReportAndFigures(CQRTDoc& d) {
    d.m_strOutputFunctions = "Pop(1)\nCoh(1,3)";
    d.SetAxes(AXIS_TIME | AXIS_S);
    d.SetAxisPoints(0, 6);
    d.SetAxisPoints(1, 3);
    d.CompileOutputFunctions();
    ASSERT_TRUE(d.CreateFigures(true, 6 * 3, 6));
    // And a 2D figure of one density-matrix element, as older files hold them.
    auto* element = new CFigure2D;
    d.m_Figures.Append(element);
    ASSERT_TRUE(element->CreateFigureWindow());
    element->PrepareData(true, 6, 1);
    d.AddDrawObject(std::make_unique<CTestReportBox>(CRect{100, -200, 4000, -3000}), true);
    // Placed once, as the report view places it, so that a load gives the same band back.
    auto brk = std::make_unique<CDrawPageBrk>(-9000);
    brk->SetPosition(brk->m_rect, false, false, false);
    d.AddDrawObject(std::move(brk), true);
    d.AddDrawObject(std::make_unique<CTestReportBox>(CRect{100, -9500, 4000, -12000}), true);
}
}  // namespace

// Truncations at every offset and byte flips over the whole file, the report objects and the
// figures included: a load either succeeds or fails with the unreadable-file message and leaves
// the open document as it was.
TEST_F(DocFile, MutatedFilesNeverHalfLoad) {
    CFakeCalcHost h0;
    CQRTDoc source(&h0);
    source.OnNewDocument();
    FillWithReportAndFigures(source);
    ASSERT_EQ(source.GetFigureCount(), 3);
    const Bytes good = source.SaveToBytes();

    // Where the report objects begin: the first byte that differs from the same document
    // without report objects and figures.
    CQRTDoc bare(&h0);
    bare.OnNewDocument();
    bare.m_strOutputFunctions = source.m_strOutputFunctions;
    bare.SetAxes(AXIS_TIME | AXIS_S);
    bare.SetAxisPoints(0, 6);
    bare.SetAxisPoints(1, 3);
    const Bytes head = bare.SaveToBytes();
    std::size_t reportAt = 0;
    while (reportAt < head.size() && head[reportAt] == good[reportAt])
        ++reportAt;
    ASSERT_GT(good.size(), reportAt + 200);  // objects and figures make up a good part

    // The open document has figures and objects of its own.
    FillWithReportAndFigures(doc);
    doc.SetTitle("open.zkn");
    doc.SetIntervalStart(1, 1.5);
    DocState before = StateOf(doc);
    {
        // A good file loads everything back.
        CFakeCalcHost h1;
        CQRTDoc copy(&h1);
        ASSERT_TRUE(copy.OpenFromBytes(good, "x.zkn"));
        EXPECT_EQ(copy.GetFigureCount(), 3);
        EXPECT_EQ(copy.m_DrawObjects.size(), 3u);
        EXPECT_EQ(copy.SaveToBytes(), good);
    }

    auto tryLoad = [&](const Bytes& b) {
        host.m_Messages.clear();
        const std::size_t states = host.m_States.size();
        const bool ok = doc.OpenFromBytes(b, "x.zkn");
        if (!ok) {
            EXPECT_EQ(host.m_Messages, std::vector<std::string>{CQRTDoc::kUnreadableFileMessage});
            EXPECT_EQ(host.m_States.size(), states);  // the frame was not told anything
            EXPECT_TRUE(StateOf(doc) == before);
        }
        return ok;
    };
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        ASSERT_FALSE(tryLoad(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))))
            << "cut at " << cut;

    CRandom rng(777);
    int loaded = 0, failed = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        Bytes b = good;
        // Half of the trials flip only inside the report objects and figures.
        const std::size_t from = trial % 2 ? reportAt : 0;
        const int flips = 1 + rng.Next() % 3;
        for (int f = 0; f < flips; ++f)
            b[from + static_cast<std::size_t>(rng.Next()) % (b.size() - from)] ^=
                static_cast<std::uint8_t>(1 + rng.Next() % 255);
        if (tryLoad(b)) {
            ++loaded;
            doc.OnNewDocument();
            FillWithReportAndFigures(doc);
            doc.SetTitle("open.zkn");
            doc.SetIntervalStart(1, 1.5);
            before = StateOf(doc);
        } else {
            ++failed;
        }
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(failed, 0);
}

// Files of the older version carry 1200 in the version word and in every class tag; they are
// read exactly like current ones (and written back as 2200).
TEST_F(DocFile, OlderVersionAndSchemasLoadTheSame) {
    CFakeCalcHost h0;
    CQRTDoc source(&h0);
    source.OnNewDocument();
    FillWithReportAndFigures(source);
    const Bytes current = source.SaveToBytes();
    Bytes older = current;
    older[0] = 0xB0;  // 1200
    older[1] = 0x04;
    int tags = 0;
    for (std::size_t i = 4; i + 4 < older.size(); ++i) {
        // A new class: 0xFFFF, schema 2200 (98 08), then the name's length.
        if (older[i] == 0xFF && older[i + 1] == 0xFF && older[i + 2] == 0x98 &&
            older[i + 3] == 0x08) {
            older[i + 2] = 0xB0;
            older[i + 3] = 0x04;
            ++tags;
        }
    }
    EXPECT_EQ(tags, 4);  // the box, the page break, the 3D and the 2D figure classes
    ASSERT_TRUE(doc.OpenFromBytes(older, "old.zkn"));
    EXPECT_EQ(doc.GetFigureCount(), 3);
    EXPECT_EQ(doc.m_DrawObjects.size(), 3u);
    EXPECT_EQ(doc.SaveToBytes(), current);
}

namespace {
// The offset of the first occurrence of needle in hay (hay.size() when absent).
std::size_t Find(const Bytes& hay, const Bytes& needle) {
    auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
    return static_cast<std::size_t>(it - hay.begin());
}
Bytes Word32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}
}  // namespace

// A settings record of fewer than 4 entries leaves the load defaults; 4 entries leave the
// frame at 0; more than 5 are read as 5.
TEST_F(DocFile, SettingsRecordsOfOtherLengths) {
    CFakeCalcHost h0;
    CQRTDoc source(&h0);
    source.OnNewDocument();
    source.m_bNoDecay = true;
    source.m_bAutoLimitsS = false;
    source.SetAxes(AXIS_S | AXIS_R);
    source.SetTimeUnit(TIME_UNIT_NS);
    source.SetFrame(5);
    const Bytes file = source.SaveToBytes();
    // bits: no decay (1), R automatic (4); axes 6; unit 2; frame 5.
    Bytes record = {5, 0};
    for (std::uint32_t w : {0x12u, 0u, 6u, 2u, 5u}) {
        const Bytes b = Word32(w);
        record.insert(record.end(), b.begin(), b.end());
    }
    const std::size_t at = Find(file, record);
    ASSERT_LT(at, file.size());

    struct Case {
        std::vector<std::uint32_t> words;
        bool noDecay, autoS, autoR;
        std::uint16_t axes;
        int unit, frame;
    } cases[] = {
        {{0x12, 0, 6}, false, true, true, 0, 3, 0},
        {{}, false, true, true, 0, 3, 0},
        {{0x12, 0, 6, 2}, true, false, true, 6, 2, 0},
        {{0x12, 0, 0x10006, 2, 5, 99}, true, false, true, 6, 2, 5},  // high half of [2] dropped
        // The record of the first built-in sample: R limits automatic, S limits fixed, only
        // the S axis swept, µs, reference frame 1.
        {{16, 0, 2, 3, 1}, false, false, true, AXIS_S, 3, 1},
    };
    for (const auto& c : cases) {
        Bytes b(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at));
        b.push_back(static_cast<std::uint8_t>(c.words.size()));
        b.push_back(0);
        for (std::uint32_t w : c.words) {
            const Bytes x = Word32(w);
            b.insert(b.end(), x.begin(), x.end());
        }
        b.insert(b.end(), file.begin() + static_cast<std::ptrdiff_t>(at + record.size()),
                 file.end());
        ASSERT_TRUE(doc.OpenFromBytes(b, "x.zkn")) << c.words.size();
        EXPECT_EQ(doc.m_bNoDecay, c.noDecay) << c.words.size();
        EXPECT_EQ(doc.m_bAutoLimitsS, c.autoS) << c.words.size();
        EXPECT_EQ(doc.m_bAutoLimitsR, c.autoR) << c.words.size();
        EXPECT_EQ(doc.GetAxes(), c.axes) << c.words.size();
        EXPECT_EQ(doc.GetTimeUnit(), c.unit) << c.words.size();
        EXPECT_EQ(doc.GetFrame(), c.frame) << c.words.size();
        EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    }
}

// Caption and program come from a texts array of at least 2 strings; with fewer both are empty.
TEST_F(DocFile, TextsArraysOfOtherLengths) {
    CFakeCalcHost h0;
    CQRTDoc source(&h0);
    source.OnNewDocument();
    std::string caption = "QQQQ";
    source.Caption(caption, true);
    source.m_strOutputFunctions = "PPPP";
    const Bytes file = source.SaveToBytes();
    const Bytes texts = {2, 0, 4, 'Q', 'Q', 'Q', 'Q', 4, 'P', 'P', 'P', 'P'};
    const std::size_t at = Find(file, texts);
    ASSERT_LT(at, file.size());
    struct Case {
        Bytes item;
        const char* caption;
        const char* program;
    } cases[] = {
        {{0, 0}, "", ""},
        {{1, 0, 2, 'a', 'b'}, "", ""},
        {{2, 0, 1, 'a', 0}, "a", ""},
        {{3, 0, 1, 'a', 1, 'b', 1, 'c'}, "a", "b"},
    };
    for (const auto& c : cases) {
        Bytes b(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at));
        b.insert(b.end(), c.item.begin(), c.item.end());
        b.insert(b.end(), file.begin() + static_cast<std::ptrdiff_t>(at + texts.size()),
                 file.end());
        ASSERT_TRUE(doc.OpenFromBytes(b, "x.zkn")) << c.caption;
        EXPECT_EQ(doc.m_strCaption, c.caption);
        EXPECT_EQ(doc.m_strOutputFunctions, c.program);
    }
}

// As in the first built-in sample: a 2-level atom that still stores 3 transition records, and
// 2 intervals.
TEST_F(DocFile, TwoLevelAtomWithThreeRecordsAndTwoIntervals) {
    CFakeCalcHost h0;
    CQRTDoc source(&h0);
    source.OnNewDocument();
    source.m_Atom.SetLevelCount(2);
    source.DeleteInterval(1);
    ASSERT_EQ(source.m_Atom.GetStoredCount(), 3);
    ASSERT_EQ(source.GetIntervalCount(), 2);
    Bytes b = source.SaveToBytes();
    b[0] = 0xB0;
    b[1] = 0x04;
    EXPECT_EQ(b[4], 2);  // level count
    EXPECT_EQ(b[8], 3);  // transition records
    ASSERT_TRUE(doc.OpenFromBytes(b, "x.zkn"));
    EXPECT_EQ(doc.m_Atom.GetLevelCount(), 2);
    EXPECT_EQ(doc.m_Atom.GetStoredCount(), 3);
    EXPECT_EQ(doc.GetTransitionCount(), 1);
    EXPECT_EQ(doc.IsTransitionDefined(1), 0);
    EXPECT_EQ(doc.GetIntervalCount(), 2);
}

// A file's ensemble-atom count goes through the Edit Transition dialog's range 1..1,000,000,
// as it loads and as Import Atoms takes it: a claimed 2,147,483,647 would keep the first
// chance to stop the run minutes away.
TEST_F(DocFile, EnsembleAtomCountIsClampedToTheDialogsRange) {
    const struct {
        int stored, loaded;
    } cases[] = {{2147483647, 1000000}, {1000001, 1000000}, {1000000, 1000000}, {1, 1},
                 {0, 1},             {-5, 1},             {-2147483647 - 1, 1}, {250, 250}};
    for (const auto& c : cases) {
        CFakeCalcHost h0;
        CQRTDoc source(&h0);
        source.OnNewDocument();
        source.SetAxisPoints(3, c.stored);
        const Bytes b = source.SaveToBytes();
        ASSERT_TRUE(doc.OpenFromBytes(b, "x.zkn")) << c.stored;
        EXPECT_EQ(doc.GetAxisPoints(3), c.loaded) << c.stored;

        CQRTDoc importer(&h0);
        importer.OnNewDocument();
        ASSERT_TRUE(importer.ImportFromBytes(b, IMPORT_ATOMS)) << c.stored;
        EXPECT_EQ(importer.GetAxisPoints(3), c.loaded) << c.stored;
    }
}
