#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/CalcHost.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/drawing/RecordingDC.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawPageBrk.h"
#include "report/data/DrawText.h"
#include "report/data/ReportDefaults.h"
#include "report/page/ReportPage.h"

namespace {

// A window for the page: records repaints, may have a printer (letter paper 8500 x 11000
// with 1000-unit margins unless told otherwise) and measures text with a recording context:
// every character is h/2 wide and a line h high, h the font height in report units.
class CTestHost : public CReportPageHost {
public:
    void Invalidate(int hint, const CDraw_Objct*) override { hints.push_back(hint); }
    bool GetPrinterSheet(int& w, int& h) override {
        w = sheetWidth;
        h = sheetHeight;
        return printer;
    }
    void GetPageMargins(int m[4]) override {
        for (int i = 0; i < 4; ++i)
            m[i] = margin;
    }
    CDC* GetMeasuringDC() override { return &dc; }

    bool printer = false;
    int sheetWidth = 8500;
    int sheetHeight = 11000;
    int margin = 1000;
    std::vector<int> hints;
    CRecordingDC dc{1000, 1000, 96};
};

struct GenerationFixture : ::testing::Test {
    CMemorySettingsStore store;
    CPreferences prefs{store};
    CPreferences* previous = nullptr;
    CQRTDoc doc{&CNullCalcHost::Shared()};
    CTestHost host;
    CReportPage page{doc, &host};

    void SetUp() override {
        prefs.LoadPreferences();
        // Text boxes in a 12-point font: 16 px at 96 per inch, 167 report units, so a
        // character measures 83 units and a line 167.
        CHARFORMAT cf;
        DefaultCharFormat(cf);
        cf.yHeight = 240;
        prefs.SetFontRecord(PREFFONT_TEXTBOX, &cf);
        // Figures 4320 x 2880 twips: 3000 x 2000 units.
        prefs.SetPrefValue(PREF_REPORT_FIGURE_SIZE, (2880u << 16) | 4320u);
        previous = SetReportPreferences(&prefs);
        doc.OnNewDocument();
        doc.SetTitle("Untitled");
    }
    void TearDown() override { SetReportPreferences(previous); }

    void SetOptions(std::uint32_t options) { prefs.SetPrefValue(PREF_REPORT_OPTIONS, options); }
    std::vector<CDraw_Objct*> List() const {
        std::vector<CDraw_Objct*> v;
        for (const auto& o : doc.GetDrawObjects())
            v.push_back(o.get());
        return v;
    }
    int Count(bool pageBreaks) const {
        int n = 0;
        for (const auto& o : doc.GetDrawObjects())
            n += o->IsPageBreak() == pageBreaks;
        return n;
    }
};

constexpr int kChar = 83;   // 167 / 2
constexpr int kLine = 167;  // 16 px * 1000 / 96 = 166.67, rounded

}  // namespace

TEST(ReportRounding, NearestWithHalvesTowardZero) {
    struct Case {
        double v;
        int want;
    } cases[] = {{2.5, 2}, {2.51, 3}, {-2.5, -2}, {-2.51, -3}, {-166.67, -167}, {0.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundNearest(c.v), c.want) << c.v;
}

// The title of a document without a caption is its title without the extension, in capitals,
// bold and underlined, centred on the printable width.
TEST_F(GenerationFixture, TitleBox) {
    SetOptions(REPORT_OPT_TITLE);
    doc.SetTitle("Test.zkn");
    page.OnGenerateReport();
    const auto list = List();
    ASSERT_EQ(list.size(), 2u);  // title and the (empty) description
    auto* title = dynamic_cast<CDrawText*>(list.back());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "TEST\n");
    CHARFORMAT cf;
    title->GetCharFormat(cf);
    EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_UNDERLINE), CFE_BOLD | CFE_UNDERLINE);
    // "TEST\n" measures 4 characters by 2 lines; W = 6500 without a printer.
    const int tw = 4 * kChar, th = 2 * kLine;
    const int left = (6500 - tw) / 2;
    EXPECT_EQ(title->m_rect, (CRect{left, -250, left + tw + 500, -250 - th - 250}));
    EXPECT_TRUE(title->IsSelected());
    EXPECT_EQ(page.GetActiveObject(), nullptr);
}

// All description bits off: an empty description box is made; it stays while no other box
// is added and goes when the next one is.
TEST_F(GenerationFixture, EmptyDescriptionGoesWithTheNextBox) {
    SetOptions(0);
    page.OnGenerateReport();
    auto list = List();
    ASSERT_EQ(list.size(), 1u);
    auto* description = dynamic_cast<CDrawText*>(list[0]);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->GetText(), "");
    // Measured as "1234567890": one line of ten characters.
    EXPECT_EQ(description->m_rect, (CRect{100, -350, 10 * kChar + 600, -350 - kLine - 250}));
    page.m_ptInsert = CPoint{200, -3000};
    CDrawText* inserted = page.AddTextObject("", REPORT_TEXT_INSERTED, nullptr);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(List(), (std::vector<CDraw_Objct*>{inserted}));
    EXPECT_EQ(inserted->m_rect, (CRect{200, -3000, 200 + 10 * kChar + 500, -3000 - kLine - 150}));
    // Undo of the generation finds its description gone and takes nothing else.
    page.OnEditUndo();
    EXPECT_EQ(List(), (std::vector<CDraw_Objct*>{inserted}));
}

TEST_F(GenerationFixture, DescriptionListsTheDocument) {
    SetOptions(REPORT_OPT_ATOM | REPORT_OPT_INTERVALS | REPORT_OPT_INITIAL_STATE);
    page.OnGenerateReport();
    const auto list = List();
    ASSERT_EQ(list.size(), 1u);
    auto* d = dynamic_cast<CDrawText*>(list[0]);
    ASSERT_NE(d, nullptr);
    std::string expected;
    doc.DescribeAtom(-1, expected);
    doc.DescribeIntervals(-1, 2, expected, "\xB5s");
    doc.DescribeInitialState(expected, "\xB5s");
    EXPECT_EQ(d->GetText(), expected + "\n");
    EXPECT_EQ(d->m_rect.left, 100);
    EXPECT_EQ(d->m_rect.top, -350);
}

// With W = 6500 and figures 3000 wide, a caption measured up to 2650 wide sits to the right
// of its figure's slot; a wider one goes below everything at the left and gets no slot.
TEST_F(GenerationFixture, CaptionBesideOrBelowItsFigure) {
    struct Case {
        int chars;
        bool beside;
    } cases[] = {{31, true}, {32, false}};  // 31 * 83 = 2573, 32 * 83 = 2656
    for (const auto& c : cases) {
        page.DeleteAllReportObjects();
        CRect slot{1, 1, 1, 1};
        CDrawText* caption = page.AddTextObject(std::string(static_cast<std::size_t>(c.chars), 'x'),
                                                REPORT_TEXT_CAPTION, &slot);
        ASSERT_NE(caption, nullptr);
        const int tw = c.chars * kChar, th = 2 * kLine;
        if (c.beside) {
            EXPECT_EQ(slot, (CRect{100, -300, 3100, -2300}));
            EXPECT_EQ(caption->m_rect, (CRect{3350, -300, 3350 + tw + 500, -300 - th - 150}));
        } else {
            EXPECT_EQ(slot, CRect{});
            EXPECT_EQ(caption->m_rect, (CRect{100, -250, tw + 600, -250 - th - 150}));
        }
    }
}

TEST_F(GenerationFixture, FigureSizeFromThePreferences) {
    struct Case {
        std::uint32_t twips;  // width low word, height high word
        int width, height;
    } cases[] = {
        {(2880u << 16) | 4320u, 3000, 2000},
        {(4320u << 16) | 5600u, 3890, 3000},  // 5600 * 1000 / 1440 = 3888.9 -> 3889 -> 3890
        {(7u << 16) | 3u, 0, 10},             // 3 twips: 2.08 -> 2 -> 0; 7: 4.86 -> 5 -> 10
    };
    for (const auto& c : cases) {
        prefs.SetPrefValue(PREF_REPORT_FIGURE_SIZE, c.twips);
        const CRect r = page.PlaceNewObject(REPORT_PLACE_FIGURE, nullptr, nullptr, nullptr);
        EXPECT_EQ(r, (CRect{100, -300, 100 + c.width, -300 - c.height})) << c.twips;
    }
}

// Delete Previous Report off: the new report goes below the existing objects.
TEST_F(GenerationFixture, NewReportBelowTheOldOne) {
    SetOptions(REPORT_OPT_TITLE);
    auto box = std::make_unique<CDrawText>(CRect{100, -100, 2000, -5000});
    box->SetText("old");
    doc.AddDrawObject(std::move(box), true);
    page.OnGenerateReport();
    const auto list = List();
    ASSERT_EQ(list.size(), 3u);
    for (CDraw_Objct* o : list)
        if (o != list.back()) {
            EXPECT_LE(o->m_rect.top, -5000 - 250);
        }
    EXPECT_FALSE(list.back()->IsSelected());  // the old box was deselected
}

// Delete Previous Report on: everything goes; undo brings back the previous figures and text
// boxes but not its page breaks (never selected, so never recorded).
TEST_F(GenerationFixture, DeletePreviousAndUndo) {
    SetOptions(REPORT_OPT_DELETE_PREVIOUS | REPORT_OPT_TITLE);
    auto box = std::make_unique<CDrawText>(CRect{100, -100, 2000, -500});
    box->SetText("old");
    CDraw_Objct* old = box.get();
    doc.AddDrawObject(std::move(box), true);
    doc.AddDrawObject(std::make_unique<CDrawPageBrk>(-3000), true);
    page.OnGenerateReport();
    EXPECT_EQ(Count(true), 0);
    for (CDraw_Objct* o : List())
        EXPECT_NE(o, old);
    std::string text;
    EXPECT_TRUE(page.GetUndoText(text));
    EXPECT_EQ(text, "Undo Report\tCtrl+Z");
    page.OnEditUndo();
    const auto list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(dynamic_cast<CDrawText*>(list[0])->GetText(), "old");
    EXPECT_FALSE(list[0]->IsSelected());
    page.OnEditUndo();  // redo: the generated report again
    EXPECT_EQ(List().size(), 2u);
}

// A new object that a page end would cut gets a page break 50 units above its top, unless it
// is taller than a page (H = 11000 - 2 * 1000 = 9000).
TEST_F(GenerationFixture, AutomaticPageBreak) {
    host.printer = true;
    struct Case {
        CRect r;
        bool breaks;
    } cases[] = {
        {{100, -8000, 3100, -10000}, true},   // crosses -9000
        {{100, -7000, 3100, -9000}, false},   // ends on the page end
        {{100, -9000, 3100, -11000}, false},  // starts on it
        {{100, -500, 3100, -9600}, false},    // taller than a page
    };
    for (const auto& c : cases) {
        page.DeleteAllReportObjects();
        auto f = std::make_unique<CDrawFig2D>(CRect{100, -12000, 3100, -14000});
        doc.AddDrawObject(std::move(f), true);  // the report reaches past the page ends
        page.AutoPageBreak(c.r);
        ASSERT_EQ(Count(true), c.breaks ? 1 : 0) << c.r.top;
        if (c.breaks) {
            const CDraw_Objct* b = List().back();
            EXPECT_EQ(b->m_rect.top, c.r.top + 50 - 10);
            EXPECT_EQ(b->m_rect.bottom, c.r.top + 50 - 15);
        }
    }
    EXPECT_EQ(page.m_ptInsert, (CPoint{100, -100}));  // restored
}

// Placement takes the printable width of the printer: sheet minus the side margins.
TEST_F(GenerationFixture, PrintableWidth) {
    EXPECT_EQ(page.PlacementWidth(), 6500);
    host.printer = true;
    host.sheetWidth = 8500;
    EXPECT_EQ(page.PlacementWidth(), 6500);
    host.margin = 500;
    EXPECT_EQ(page.PlacementWidth(), 7500);
    host.sheetWidth = 1500;
    EXPECT_EQ(page.PlacementWidth(), 1000);
}

TEST_F(GenerationFixture, PageStarts) {
    struct Case {
        std::vector<int> breaks;  // heights y of inserted breaks (centre y - 12.5)
        int deepest;
        std::vector<std::uint32_t> starts;
    } cases[] = {
        {{}, -20000, {0, 9000, 18000, 27000}},
        {{-3988}, -20000, {0, 4000, 13000, 22000}},           // centre -4000
        {{-11988}, -20000, {0, 9000, 12000, 21000}},         // 12000 below the start
        {{-3988, -3988}, -14000, {0, 4000, 13000, 22000}},   // the twin is never used
    };
    for (const auto& c : cases) {
        page.DeleteAllReportObjects();
        doc.AddDrawObject(std::make_unique<CDrawFig2D>(CRect{0, c.deepest + 1000, 100, c.deepest}),
                          true);
        for (int y : c.breaks) {
            page.m_ptInsert = CPoint{0, y};
            page.InsertPageBreak();
        }
        page.ComputePageStarts(0, 9000, true);
        EXPECT_EQ(page.m_PageStarts, c.starts) << c.breaks.size();
    }
}

// A figure window with data becomes a report figure with the window's colours, or the
// report's own styles and colours with Apply Report Settings; the border comes from nibble 1.
TEST_F(GenerationFixture, ReportFigureFromACalculatedDocument) {
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
    ASSERT_EQ(doc.GetFigureCount(), 1);
    CFigure* figure = doc.GetFigure(0);
    for (int i = 0; i < 11; ++i)
        figure->SetColor(i, RGB(i, 2 * i, 3 * i));
    struct Case {
        std::uint32_t options;
        bool reportColours;
    } cases[] = {{0x0020, false}, {0x0022, true}};
    for (const auto& c : cases) {
        page.DeleteAllReportObjects();
        SetOptions(c.options | REPORT_OPT_TITLE);
        for (int i = 0; i < 11; ++i)
            prefs.SetPrefValue(PREF_REPORT_FIGURE_COLORS + i, 0x10000u + static_cast<unsigned>(i));
        page.OnGenerateReport();
        // Title, description (empty: dropped by the caption), caption, figure.
        const auto list = List();
        ASSERT_EQ(list.size(), 3u);
        auto* f = dynamic_cast<CDrawFig2D*>(list.back());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetBorderStyle(), 2);
        EXPECT_TRUE(f->IsSelected());
        EXPECT_EQ(f->m_Data.GetPointCount(), 101);
        EXPECT_EQ(f->m_ColorTable[3], c.reportColours ? 0x10003u : RGB(3, 6, 9));
        if (c.reportColours) {
            EXPECT_EQ(f->m_Data.GetStyleWord(0), prefs.GetPrefValue(PREF_REPORT_FIG2D_STYLE));
        }
        auto* caption = dynamic_cast<CDrawText*>(list[0]);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->GetText(), FigureTitle(*figure->GetData()) + "\n");
        EXPECT_EQ(caption->m_rect.left, f->m_rect.right + 250);
        EXPECT_EQ(caption->m_rect.top, f->m_rect.top);
        // Undo takes the generated objects out again.
        page.OnEditUndo();
        EXPECT_TRUE(List().empty());
    }
}

// No figure size: the figure is left out and its caption stays.
TEST_F(GenerationFixture, ZeroFigureSizeKeepsTheCaption) {
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
    prefs.SetPrefValue(PREF_REPORT_FIGURE_SIZE, 0);
    SetOptions(0);
    page.OnGenerateReport();
    const auto list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0]->IsTextBox());
}

// Insert Textbox: an empty box at the insertion point, active; it goes when the next box is
// added while it is still empty.
TEST_F(GenerationFixture, InsertedTextBoxIsActive) {
    page.m_ptInsert = CPoint{500, -700};
    CDrawText* box = page.InsertTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(page.GetActiveObject(), box);
    EXPECT_EQ(box->m_rect.left, 500);
    EXPECT_EQ(box->m_rect.top, -700);
    page.m_ptInsert = CPoint{500, -3000};
    CDrawText* next = page.InsertTextBox();
    EXPECT_EQ(List(), (std::vector<CDraw_Objct*>{next}));
    EXPECT_EQ(page.GetActiveObject(), next);
}

// A generated report is stored with the document and read back as it was.
TEST_F(GenerationFixture, GeneratedReportSurvivesSaveAndOpen) {
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
    host.printer = true;
    page.OnGenerateReport();
    const std::vector<std::uint8_t> bytes = doc.SaveToBytes();
    CQRTDoc back(&CNullCalcHost::Shared());
    ASSERT_TRUE(back.OpenFromBytes(bytes, "Untitled"));
    ASSERT_EQ(back.GetDrawObjects().size(), doc.GetDrawObjects().size());
    auto a = doc.GetDrawObjects().begin();
    for (const auto& o : back.GetDrawObjects()) {
        EXPECT_EQ(o->GetClassName(), (*a)->GetClassName());
        if (!o->IsPageBreak()) {
            EXPECT_EQ(o->m_rect, (*a)->m_rect);
        }
        if (auto* t = dynamic_cast<CDrawText*>(o.get())) {
            EXPECT_EQ(t->GetText(), dynamic_cast<CDrawText&>(**a).GetText());
        }
        ++a;
    }
}
