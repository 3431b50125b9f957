#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "FakeCalcHost.h"
#include "core/ObjectFactory.h"
#include "core/QRTDoc.h"
#include "report/DrawPageBrk.h"
#include "report/Draw_Objct.h"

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
