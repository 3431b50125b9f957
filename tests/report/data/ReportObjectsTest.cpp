#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Archive.h"
#include "core/drawing/DeviceColour.h"
#include "core/drawing/FontConversion.h"
#include "core/drawing/RecordingDC.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawFig3D.h"
#include "report/data/DrawPageBrk.h"
#include "report/data/DrawText.h"
#include "report/data/HeadlessTextEditor.h"
#include "report/data/ReportDefaults.h"

namespace {

template <class T>
class CCounting : public T {
public:
    using T::T;
    void InvalidateCache() override {
        ++m_nInvalidated;
        T::InvalidateCache();
    }
    int m_nInvalidated = 0;
};

std::vector<std::uint8_t> Stored(CObject& obj) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(&bytes);
    ar.WriteObject(&obj);
    return bytes;
}

std::unique_ptr<CDraw_Objct> Loaded(const std::vector<std::uint8_t>& bytes) {
    CArchive ar(bytes);
    auto o = ar.ReadObjectAs<CDraw_Objct>();
    EXPECT_EQ(ar.Remaining(), 0u);
    return o;
}

CDrawFig2D Figure2D() {
    CDrawFig2D f(CRect{100, -300, 3100, -2300});
    f.m_Data.LoadDefaultStyle();
    f.m_Data.SetPointCount(5, true);
    f.m_Data.m_Re = {0, 0.25, 0.5, 0.75, 1};
    f.m_Data.SetLabel(0, "Pop(1)");
    f.m_Data.SetLabel(1, "Time, \xB5s");
    f.m_ColorTable = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0,
                      0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};
    f.SetBorderStyle(3);
    return f;
}

CDrawFig3D Figure3D() {
    CDrawFig3D f(CRect{100, -2500, 3100, -4500});
    f.m_Data.LoadDefaultStyle();
    f.m_Data.SetPointCount(6, true);
    f.m_Data.SetParam(AXP_COUNT, 3);
    f.m_Data.m_Re = {1, 2, 3, 4, 5, 6};
    f.m_Data.m_nAngleA = -40;
    f.m_ColorTable.assign(11, 0x123456);
    return f;
}

}  // namespace

// Every kind stores, loads and stores again to the same bytes; the loaded object is of the
// stored class and unselected. (A loaded page break is placed with its left edge at -2000, so
// the bytes are compared from the first loaded generation on.)
TEST(ReportRecords, RoundTripByteForByte) {
    CDrawFig2D f2 = Figure2D();
    CDrawFig3D f3 = Figure3D();
    CDrawText t(CRect{100, -100, 2600, -700});
    t.SetText("Two-level atom\nwith a pulse\n");
    t.SetColors(RGB(10, 20, 30), RGB(250, 240, 230));
    t.SetBorderStyle(1);
    CDrawPageBrk b(-4000);
    CDraw_Objct* objects[] = {&f2, &f3, &t, &b};
    for (CDraw_Objct* o : objects) {
        o->Select(true);
        const std::vector<std::uint8_t> first = Stored(*o);
        EXPECT_FALSE(o->IsSelected());
        auto back = Loaded(first);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetClassName(), o->GetClassName());
        EXPECT_FALSE(back->IsSelected());
        EXPECT_EQ(back->m_dwFlags, o->m_dwFlags);
        if (!o->IsPageBreak()) {
            EXPECT_EQ(back->m_rect, o->m_rect) << o->GetClassName();
            std::vector<std::uint8_t> unselected = Stored(*o);
            EXPECT_EQ(Stored(*back), unselected) << o->GetClassName();
        }
        const std::vector<std::uint8_t> second = Stored(*back);
        auto again = Loaded(second);
        EXPECT_EQ(Stored(*again), second) << o->GetClassName();
    }
    EXPECT_EQ(Loaded(Stored(b))->m_rect, (CRect{-2000, -4010, 8000, -4015}));
}

// The text box record: base record (rectangle and flags), the text as a string, the
// character format record, the background colour; nothing else.
TEST(ReportRecords, TextBoxRecordLayout) {
    CDrawText t(CRect{1, -2, 3, -4});
    t.SetText("Hi");
    t.m_crBack = 0x00C0FFEE;
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(&bytes);
        t.Serialize(ar);
    }
    CHARFORMAT cf;
    t.GetCharFormat(cf);
    std::vector<std::uint8_t> format;
    {
        CArchive ar(&format);
        SerializeCharFormat(ar, cf);
    }
    ASSERT_EQ(bytes.size(), 20u + 3u + format.size() + 4u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[20], 2);  // string length
    EXPECT_EQ(bytes[21], 'H');
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 23, bytes.end() - 4), format);
    EXPECT_EQ(bytes[bytes.size() - 4], 0xEE);
    EXPECT_EQ(bytes[bytes.size() - 1], 0x00);
    EXPECT_EQ(cf.dwMask, 0xF000001Fu);  // the editor's default format, all its fields valid
}

// A text box record whose format has the character-set bit (and a character set other than
// the editor's own): load, save, load, save gives the same bytes, and the set is kept.
TEST(ReportRecords, TextBoxWithCharacterSetIsAFixedPointOfLoadAndSave) {
    const auto stored = [](CDrawText& t) {
        std::vector<std::uint8_t> bytes;
        CArchive ar(&bytes);
        t.Serialize(ar);
        return bytes;
    };
    const auto loaded = [](const std::vector<std::uint8_t>& bytes) {
        auto t = std::make_unique<CDrawText>();
        CArchive ar(bytes);
        t->Serialize(ar);
        EXPECT_EQ(ar.Remaining(), 0u);
        return t;
    };
    CDrawText t(CRect{0, -100, 1000, -500});
    t.SetText("Hi");
    std::vector<std::uint8_t> file = stored(t);
    // Base record 20 bytes, the text 3, then the format: face name string, mask, effects,
    // height, offset, colour, character set.
    const std::size_t mask = 23 + 1 + file[23];
    const std::size_t charset = mask + 20;
    ASSERT_LT(charset, file.size());
    file[mask + 3] |= CFM_CHARSET >> 24;
    for (std::uint8_t set : {std::uint8_t{2}, std::uint8_t{0}, std::uint8_t{0xEE}}) {
        file[charset] = set;
        auto first = loaded(file);
        const std::vector<std::uint8_t> save1 = stored(*first);
        auto second = loaded(save1);
        const std::vector<std::uint8_t> save2 = stored(*second);
        EXPECT_EQ(save2, save1) << int(set);
        CHARFORMAT cf;
        second->GetCharFormat(cf);
        EXPECT_EQ(cf.bCharSet, set);
    }
}

// Loading puts the text, format and background into the editor and shows it.
TEST(ReportRecords, LoadedTextBoxShowsItsEditor) {
    CDrawText t(CRect{0, -100, 1000, -500});
    t.SetText("abc");
    CHARFORMAT cf;
    DefaultCharFormat(cf);
    cf.dwEffects = CFE_BOLD;
    cf.yHeight = 400;
    cf.crTextColor = RGB(1, 2, 3);
    t.SetCharFormat(cf);
    t.m_crBack = RGB(200, 100, 50);
    auto back = Loaded(Stored(t));
    auto* bt = dynamic_cast<CDrawText*>(back.get());
    ASSERT_NE(bt, nullptr);
    EXPECT_EQ(bt->GetText(), "abc");
    EXPECT_TRUE(bt->GetEditor()->IsVisible());
    EXPECT_EQ(bt->m_crBack, RGB(200, 100, 50));
    CHARFORMAT got;
    bt->GetCharFormat(got);
    EXPECT_EQ(got.yHeight, 400);
    EXPECT_EQ(got.dwEffects & CFE_BOLD, CFE_BOLD);
    EXPECT_EQ(got.crTextColor, RGB(1, 2, 3));
    auto* ed = dynamic_cast<CHeadlessTextEditor*>(bt->GetEditor());
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->GetBackgroundColor(), RGB(200, 100, 50) | 0x02000000u);
}

// A stored colour table shorter than the 11 colours the renderer reads is drawn with the
// missing colours black instead of reading past the table.
TEST(ReportRecords, ShortStoredColourTableDrawsSafely) {
    CDrawFig2D f = Figure2D();
    f.m_ColorTable = {0x0000FF};
    auto back = Loaded(Stored(f));
    CRecordingDC dc(2000, 2000);
    dc.SetMapMode(MM_HIENGLISH);
    back->Draw(&dc, true);
    std::vector<COLORREF> table;
    back->GetColorTable(table);
    EXPECT_EQ(table.size(), 1u);
}

TEST(ReportFigure, SetColorTableRendersAnewOnlyForADifferentTable) {
    const std::vector<COLORREF> base(11, 7);
    struct Case {
        std::vector<COLORREF> table;
        int invalidated;
    } cases[] = {
        {base, 0},
        {std::vector<COLORREF>(5, 7), 0},   // equal to the start of the current table
        {std::vector<COLORREF>(12, 7), 1},  // longer
        {{}, 1},                            // empty
        {{7, 7, 8}, 1},                     // one entry differs
    };
    for (const auto& c : cases) {
        CCounting<CDrawFig2D> f;
        f.m_ColorTable = base;
        f.SetColorTable(c.table);
        EXPECT_EQ(f.m_nInvalidated, c.invalidated) << c.table.size();
        EXPECT_EQ(f.m_ColorTable, c.table);
    }
}

TEST(ReportFigure, MovedWithKeepSizeKeepsThePicture) {
    CCounting<CDrawFig3D> f(CRect{100, -200, 3100, -2200});
    f.SetPosition(CRect{500, -900, 0, 0}, true, true, true);
    EXPECT_EQ(f.m_rect, (CRect{500, -900, 3500, -2900}));
    EXPECT_EQ(f.m_nInvalidated, 0);
    f.SetPosition(CRect{0, -100, 1000, -600}, false, true, true);
    EXPECT_EQ(f.m_rect, (CRect{0, -100, 1000, -600}));
    EXPECT_EQ(f.m_nInvalidated, 1);
    f.MoveBy(CSize{10, -10});  // the base offset: the picture stays
    EXPECT_EQ(f.m_rect, (CRect{10, -110, 1010, -610}));
    EXPECT_EQ(f.m_nInvalidated, 1);
}

TEST(ReportFigure, SetFontRendersAnewWhenAnyFieldDiffers) {
    CCounting<CDrawFig2D> f;
    LOGFONT lf = f.m_Data.m_Font;
    f.SetFont(lf);
    EXPECT_EQ(f.m_nInvalidated, 0);
    lf.lfQuality = 3;
    f.SetFont(lf);
    EXPECT_EQ(f.m_nInvalidated, 1);
    EXPECT_EQ(f.m_Data.m_Font.lfQuality, 3);
    SetFaceName(lf.lfFaceName, "Arial", 5);
    f.SetFont(lf);
    EXPECT_EQ(f.m_nInvalidated, 2);
}

TEST(ReportFigure, StyleWordsNeedTheFullCount) {
    struct Case {
        bool threeD;
        std::size_t count;
        bool changes;
    } cases[] = {{false, 3, false}, {false, 4, true}, {false, 6, true},
                 {true, 1, false},  {true, 2, true}};
    for (const auto& c : cases) {
        std::vector<std::uint32_t> words(c.count, 0xABCD0123u);
        std::unique_ptr<CDraw_Objct> o;
        if (c.threeD)
            o = std::make_unique<CDrawFig3D>();
        else
            o = std::make_unique<CDrawFig2D>();
        o->GetFigureData()->LoadDefaultStyle();
        const DWORD before = o->GetFigureData()->GetStyleWord(0);
        o->SetStyleWords(words);
        EXPECT_EQ(o->GetFigureData()->GetStyleWord(0) == 0xABCD0123u, c.changes)
            << c.threeD << " " << c.count;
        if (!c.changes) {
            EXPECT_EQ(o->GetFigureData()->GetStyleWord(0), before);
        }
    }
}

TEST(ReportFigure, FigureDataOfTheOwnKindOnly) {
    CFigureData2D d2;
    d2.SetPointCount(4, true);
    d2.SelectPoint(2);
    CFigureData3D d3;
    d3.SetPointCount(9, true);
    CDrawFig2D f2;
    f2.SetFigureData(&d3);
    EXPECT_EQ(f2.m_Data.GetPointCount(), 0);
    f2.SetFigureData(&d2);
    EXPECT_EQ(f2.m_Data.GetPointCount(), 4);
    EXPECT_EQ(f2.m_Data.GetSelectedPoint(), -1);
    CDrawFig3D f3;
    f3.SetFigureData(&d2);
    EXPECT_EQ(f3.m_Data.GetPointCount(), 0);
    f3.SetFigureData(&d3);
    EXPECT_EQ(f3.m_Data.GetPointCount(), 9);
}

TEST(ReportFigure, CloneIsADeepCopy) {
    CDrawFig2D f = Figure2D();
    auto c = f.Clone();
    auto* c2 = dynamic_cast<CDrawFig2D*>(c.get());
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->m_ColorTable, f.m_ColorTable);
    EXPECT_EQ(c2->m_Data.m_Re, f.m_Data.m_Re);
    c2->m_Data.m_Re[0] = 9;
    EXPECT_EQ(f.m_Data.m_Re[0], 0);
    EXPECT_EQ(Stored(*c2).size(), Stored(f).size());
}

TEST(ReportFigure, SketchModeOf3DFiguresOnly) {
    CDrawFig3D f3;
    f3.m_Data.LoadDefaultStyle();
    f3.SetSketchMode(true);
    EXPECT_TRUE(f3.GetSketchMode());
    f3.SetSketchMode(false);
    EXPECT_FALSE(f3.GetSketchMode());
    CDrawFig2D f2;
    f2.SetSketchMode(true);
    EXPECT_FALSE(f2.GetSketchMode());
}

TEST(ReportFigure, KindsAndMenus) {
    CDrawFig2D f2;
    CDrawFig3D f3;
    CDrawText t;
    CDrawPageBrk b;
    struct Case {
        CDraw_Objct* o;
        bool figure, text, pageBreak;
        int menu;
    } cases[] = {{&f2, true, false, false, OBJMENU_FIG2D},
                 {&f3, true, false, false, OBJMENU_FIG3D},
                 {&t, false, true, false, OBJMENU_TEXT},
                 {&b, false, false, true, OBJMENU_NONE}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.o->IsFigure(), c.figure);
        EXPECT_EQ(c.o->IsTextBox(), c.text);
        EXPECT_EQ(c.o->IsPageBreak(), c.pageBreak);
        EXPECT_EQ(c.o->GetContextMenuIndex(), c.menu);
        EXPECT_EQ(c.o->GetFigureData() != nullptr, c.figure);
    }
}

// The figure's font as a character format: the font dialog's mapping of the data's LOGFONT.
TEST(ReportFigure, CharFormatFromTheFigureFont) {
    CDrawFig2D f;
    LOGFONT lf;
    lf.lfHeight = -16;  // 16 px at 96 per inch: 240 twips
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    SetFaceName(lf.lfFaceName, "Arial", 5);
    f.m_Data.SetLogFont(&lf);
    CHARFORMAT cf;
    f.GetCharFormat(cf);
    EXPECT_EQ(cf.yHeight, 240);
    EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_ITALIC), CFE_BOLD | CFE_ITALIC);
    EXPECT_STREQ(cf.szFaceName, "Arial");
    LOGFONT again;
    CharFormatToLogFont(&cf, &again);
    EXPECT_EQ(again.lfHeight, -16);
    EXPECT_EQ(again.lfWeight, 700);
}

// ---- text boxes ----

TEST(ReportTextBox, TakesTheTextBoxPreferences) {
    CHARFORMAT pref;
    TextBoxPrefFont(pref);
    CDrawText t(CRect{0, 0, 100, -100});
    COLORREF text = 1, back = 1;
    t.GetColors(&text, &back);
    EXPECT_EQ(back, TextBoxPrefBackground());
    EXPECT_EQ(text, pref.crTextColor);
    CHARFORMAT cf;
    t.GetCharFormat(cf);
    EXPECT_EQ(cf.yHeight, pref.yHeight);
    EXPECT_STREQ(cf.szFaceName, pref.szFaceName);
}

// Availability of the editor commands and which command runs.
TEST(ReportTextBox, EditCommands) {
    CDrawText t;
    auto* ed = dynamic_cast<CHeadlessTextEditor*>(t.GetEditor());
    ASSERT_NE(ed, nullptr);
    CHeadlessTextEditor::Clipboard().clear();
    t.SetText("hello world");
    struct Case {
        unsigned flags;
        bool available;
    } queries[] = {
        {EDITCMD_QUERY | EDITCMD_COPY, false}, {EDITCMD_QUERY | EDITCMD_CLEAR, false},
        {EDITCMD_QUERY | EDITCMD_PASTE, false}, {EDITCMD_QUERY | EDITCMD_UNDO, false},
        {EDITCMD_QUERY | EDITCMD_SELECT_ALL, true}, {EDITCMD_QUERY, false},
    };
    for (const auto& q : queries)
        EXPECT_EQ(t.EditCommand(q.flags), q.available) << q.flags;
    // Clear without a selection is sent but reports that it did not apply, so the view goes
    // on to delete the selected objects.
    EXPECT_FALSE(t.EditCommand(EDITCMD_CLEAR));
    EXPECT_EQ(t.GetText(), "hello world");
    ed->SetSel(0, 5);
    EXPECT_TRUE(t.EditCommand(EDITCMD_QUERY | EDITCMD_CUT));
    EXPECT_TRUE(t.EditCommand(EDITCMD_CUT));
    EXPECT_EQ(t.GetText(), " world");
    EXPECT_TRUE(t.EditCommand(EDITCMD_QUERY | EDITCMD_PASTE));
    EXPECT_TRUE(t.EditCommand(EDITCMD_UNDO));
    EXPECT_EQ(t.GetText(), "hello world");
    EXPECT_TRUE(t.EditCommand(EDITCMD_SELECT_ALL));
    EXPECT_EQ(ed->GetSelEnd(), 11);
    t.Select(true);
    t.Select(false);  // deselecting removes the text selection
    EXPECT_FALSE(ed->HasSelection());
}

TEST(ReportTextBox, CopyKeepsTextFormatColoursAndVisibility) {
    CDrawText t(CRect{0, -10, 500, -400});
    t.SetText("caption");
    t.SetColors(RGB(0, 0, 255), RGB(255, 255, 0));
    t.Show(true);
    t.Select(true);
    auto c = t.Clone();
    auto* ct = dynamic_cast<CDrawText*>(c.get());
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ct->GetText(), "caption");
    EXPECT_TRUE(ct->GetEditor()->IsVisible());
    EXPECT_TRUE(ct->IsSelected());
    COLORREF text, back;
    ct->GetColors(&text, &back);
    EXPECT_EQ(text, RGB(0, 0, 255));
    EXPECT_EQ(back, RGB(255, 255, 0));
    CHARFORMAT cf;
    ct->GetCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 255) | 0x02000000u);
    t.SetText("changed");
    EXPECT_EQ(ct->GetText(), "caption");
}

// On paper: the background (grey in the preview of a two-colour printer), the border, and the
// text inside an 18-pixel margin in the format's colour, never grey. On the screen the border
// alone.
TEST(ReportTextBox, DrawingOnPaperAndOnTheScreen) {
    CDrawText t(CRect{1000, -1000, 4000, -2000});
    t.SetText("Report");
    t.SetColors(RGB(255, 0, 0), RGB(0, 0, 255));
    t.SetBorderStyle(1);
    struct Case {
        bool printing, preview, grey;
        COLORREF fill;
    } cases[] = {
        {true, false, false, RGB(0, 0, 255)},
        {true, true, true, RGB(28, 28, 28)},  // blue as grey: 11 * 255 / 100 = 28
        {false, false, false, 0},
    };
    for (const auto& c : cases) {
        CRecordingDC dc(900, 900, 300);
        dc.SetPrinting(c.printing, c.preview);
        dc.SetMapMode(MM_HIENGLISH);
        SetGreyOutput(c.grey);
        t.Draw(&dc, true);
        SetGreyOutput(false);
        auto fills = dc.CallsOf(CRecordedCall::Op::FillRect);
        auto texts = dc.CallsOf(CRecordedCall::Op::Text);
        if (!c.printing) {
            EXPECT_TRUE(fills.empty());
            EXPECT_TRUE(texts.empty());
            EXPECT_FALSE(dc.CallsOf(CRecordedCall::Op::Polyline).empty() &&
                         dc.CallsOf(CRecordedCall::Op::Rectangle).empty());
            continue;
        }
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0]->colour, c.fill) << c.preview;
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0]->textColour, RGB(255, 0, 0));  // never grey
        // 18 device pixels at 300 per inch are 60 thousandths of an inch.
        EXPECT_EQ(texts[0]->text.topLeft.x, 1060);
        EXPECT_EQ(texts[0]->text.topLeft.y, -1060);
    }
}

// A one-line caption printed on a coarse page (72 pixels per inch, as the preview or a PDF
// page may be): the 18-pixel margin would be a quarter inch on each side and leave an upside-down
// clip; the line stays inside the clip rectangle instead.
TEST(ReportTextBox, OneLineBoxKeepsItsTextOnACoarsePage) {
    CDrawText t(CRect{3350, -3695, 4252, -4115});  // 0.42 inch high, as a figure's caption
    t.SetText("Pop(2)");
    CRecordingDC dc(900, 900, 72);
    dc.SetPrinting(true, true);
    dc.SetMapMode(MM_HIENGLISH);
    t.Draw(&dc, true);
    auto texts = dc.CallsOf(CRecordedCall::Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    const CTextRun& run = texts[0]->text;
    ASSERT_TRUE(run.hasRect);
    EXPECT_GT(run.rect.top, run.rect.bottom);  // MM_HIENGLISH: y grows upwards
    EXPECT_LE(run.topLeft.y, run.rect.top);
    EXPECT_GE(run.topLeft.y - run.extent.cy, run.rect.bottom);
    EXPECT_GE(run.topLeft.x, run.rect.left);
    // No wider than the screen editor's 6-pixel inset (62 thousandths of an inch), so the
    // text wraps as on the screen.
    EXPECT_EQ(run.rect.left, 3350 + 62);
    EXPECT_EQ(run.rect.right, 4252 - 62);
}

TEST(ReportTextBox, MovedByItsOffset) {
    CDrawText t(CRect{100, -100, 600, -400});
    t.MoveBy(CSize{50, -25});
    EXPECT_EQ(t.m_rect, (CRect{150, -125, 650, -425}));
}

// ---- page breaks ----

TEST(ReportPageBreak, LineOnTheScreenOnly) {
    CDrawPageBrk b(-4000);  // band -4010..-4015: centre -4012 (truncated)
    for (bool printing : {false, true}) {
        CRecordingDC dc(900, 900);
        dc.SetPrinting(printing);
        dc.SetMapMode(MM_HIENGLISH);
        b.Draw(&dc, true);
        auto lines = dc.CallsOf(CRecordedCall::Op::Polyline);
        if (printing) {
            EXPECT_TRUE(dc.Calls().empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0]->points.size(), 2u);
        EXPECT_EQ(lines[0]->points[0], (CPoint{0, -4012}));
        EXPECT_EQ(lines[0]->points[1], (CPoint{8000, -4012}));
        EXPECT_EQ(lines[0]->pen.width, 2);
    }
}

// A 3D report figure draws through the surface renderer inside its rectangle.
TEST(ReportFigure, Figure3DDrawsInsideItsRectangle) {
    CDrawFig3D f = Figure3D();
    f.SetBorderStyle(1);
    CRecordingDC dc(2000, 2000, 96);
    dc.SetMapMode(MM_HIENGLISH);
    f.Draw(&dc, true);
    ASSERT_FALSE(dc.Calls().empty());
    for (const CRecordedCall& c : dc.Calls())
        for (const CPoint& p : c.points) {
            EXPECT_GE(p.x, f.m_rect.left - 20);
            EXPECT_LE(p.x, f.m_rect.right + 20);
            EXPECT_LE(p.y, f.m_rect.top + 20);
            EXPECT_GE(p.y, f.m_rect.bottom - 20);
        }
}
