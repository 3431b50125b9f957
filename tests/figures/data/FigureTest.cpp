/*
 * Tests whole figures: how they are stored through the class factory, averaged, coloured, titled,
 * given a window and, in 3D, exchanged with demo frames. Fake windows and a fake factory stand in
 * for the native ones and record what a figure asks of them; without a factory the figures run
 * headless. The factory and the demo frame store are process-wide settings, so the helpers install
 * them and put the old ones back. The storage tests fix the byte layout, so a change there means
 * that stored files change too.
 */
#include "core/base/Archive.h"
#include "core/base/ArchiveException.h"
#include "core/settings/DemoFrames.h"
#include "figures/data/FigBitmap.h"
#include "figures/data/Figure2D.h"
#include "figures/data/Figure3D.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct FakeSurface : CPictureSurface {
    CSize PixelSize() const override { return {4, 4}; }
};

// The data object becomes the holder of the picture, so a test can see whether a later call drops
// it.
void GivePicture(CFigureData& d) {
    auto* b = new CFigBitmap;
    b->SetSurface(std::make_unique<FakeSurface>());
    d.SetScreenCache(b);
}

// Records what the figures ask of their native windows.
struct FakeWindow : IFigureWindow {
    bool visible = false;
    // Every redraw request is counted in redraws, and those that ask for immediate painting also
    // in immediate.
    int redraws = 0, immediate = 0, updates = 0;
    std::string title, argumentTitle;
    void Show(bool show) override { visible = show; }
    bool IsVisible() const override { return visible; }
    void Redraw(bool now) override {
        ++redraws;
        immediate += now ? 1 : 0;
    }
    void UpdateControls() override { ++updates; }
    void SetTitle(const std::string& t) override { title = t; }
    void EnableToolTips(bool) override {}
    void SetDefaultPlacement() override { visible = true; }
    void SetDataListSuspended(bool) override {}
    void RefreshDataList(bool) override {}
    void SetDataListArgumentTitle(const std::string& t) override { argumentTitle = t; }
};

struct FakeFactory : IFigureWindowFactory {
    bool fail = false;
    // Borrowed pointer: the figure owns the window, so this is valid only as long as the figure
    // keeps it.
    FakeWindow* last = nullptr;
    std::unique_ptr<IFigureWindow> CreateFigureWindow(CFigure&) override {
        if (fail)
            return nullptr;
        auto w = std::make_unique<FakeWindow>();
        last = w.get();
        return w;
    }
};

struct WithFactory {
    FakeFactory factory;
    // The factory has to be declared before this member, because the initialiser installs its
    // address. A test creates WithFactory before its figures, so these are destroyed while the
    // factory is still installed.
    IFigureWindowFactory* old = SetFigureWindowFactory(&factory);
    ~WithFactory() { SetFigureWindowFactory(old); }
};

struct Owner : IFigureOwner {
    // The pointers dangle as soon as the callback returns, so tests may count them but not follow
    // them.
    std::vector<CFigure*> destroyed;
    int deleted = 0;
    void OnFigureWindowDestroyed(CFigure* f) override {
        destroyed.push_back(f);
        // The figure is deleted from inside its own call, so DestroyFigureWindow must not touch
        // any member after this callback.
        delete f;
    }
    void OnFigureDeleted(CFigure*) override { ++deleted; }
};

}  // namespace

// The worked example: a whole 2D figure stored through the class factory.
TEST(Figure2D, RecordThroughTheFactoryByteForByte) {
    CFigure2D fig;
    CFigureData2D* d = fig.GetData2D();
    d->m_Re = {1, -0.5};
    d->m_Im = {0, 0.25};
    d->SetLabel(0, " Pop(1)");
    d->SetLabel(1, "Time, ns");
    d->m_Params = {-1.1, 1.1, 0, 0, 0, 0, 0.5, 0, 0.5, 0};
    LOGFONT lf;
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -13;
    lf.lfWeight = 400;
    lf.lfPitchAndFamily = 0x22;
    d->SetLogFont(&lf);
    d->m_nFigure = 1000;
    d->m_nAverages = 3;
    d->LoadDefaultStyle();

    std::vector<std::uint8_t> bytes;
    CArchive out(&bytes);
    out.WriteObject(&fig);
    // The exact size catches a field that was added, dropped or widened even where the head and
    // tail below still match.
    ASSERT_EQ(bytes.size(), 206u);
    // Numbers are stored low byte first, and the class name follows its length. The last two bytes
    // are the count of the two points.
    const std::uint8_t head[] = {0xFF, 0xFF, 0x98, 0x08, 0x09, 0x00, 'C', 'F', 'i',
                                 'g',  'u',  'r',  'e',  '2',  'D',  0x02, 0x00};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), bytes.begin()));
    // The tail: the four info words, then the four factory style words.
    const std::uint8_t tail[] = {0x04, 0x00, 1, 0, 0, 0, 0xE8, 0x03, 0, 0, 3, 0, 0, 0, 0xFF, 0, 0, 0,
                                 0x04, 0x00, 0x92, 0x19, 0x61, 0x16, 0x01, 0x00, 0xF3, 0x01,
                                 0x01, 0x10, 0x00, 0x00, 0x64, 0xA1, 0x22, 0x22};
    // Comparing back from the end checks the last 36 bytes. Among them 0xE8, 0x03 is figure number
    // 1000, followed by 3 averages and the automatic bits 255.
    EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), bytes.end() - sizeof tail));

    CArchive in(bytes);
    std::unique_ptr<CFigure> back = in.ReadObjectAs<CFigure>();
    ASSERT_TRUE(back);
    auto* f2 = dynamic_cast<CFigure2D*>(back.get());
    ASSERT_NE(f2, nullptr);
    // A window is not part of the record; whoever loads a figure has to create one.
    EXPECT_FALSE(f2->HasWindow());
    EXPECT_EQ(f2->GetData2D()->m_Re, d->m_Re);
    EXPECT_EQ(f2->GetFigureNumber(), 1000);
    EXPECT_EQ(f2->GetData()->GetAverages(), 3);
    EXPECT_STREQ(f2->GetData()->m_Font.lfFaceName, "Arial");

    // Storing the loaded figure again must give the same bytes, which also covers members not
    // compared one by one above.
    std::vector<std::uint8_t> again;
    CArchive out2(&again);
    out2.WriteObject(back.get());
    EXPECT_EQ(again, bytes);
}

TEST(Figure3D, RecordThroughTheFactory) {
    CFigure3D fig;
    fig.GetData3D()->LoadDefaultStyle();
    fig.GetData3D()->m_nAngleA = -45;
    // Six points in three rows; the row count is kept as a parameter and is read back below.
    fig.PrepareData(true, 6, 3);
    std::vector<std::uint8_t> bytes;
    CArchive out(&bytes);
    out.WriteObject(&fig);
    const std::uint8_t head[] = {0xFF, 0xFF, 0x98, 0x08, 0x09, 0x00, 'C', 'F', 'i', 'g', 'u', 'r', 'e', '3', 'D'};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), bytes.begin()));
    CArchive in(bytes);
    auto back = in.ReadObjectAs<CFigure>();
    auto* f3 = dynamic_cast<CFigure3D*>(back.get());
    ASSERT_NE(f3, nullptr);
    EXPECT_EQ(f3->GetDimension(), 2);
    EXPECT_EQ(f3->GetData3D()->m_nAngleA, -45);
    EXPECT_EQ(f3->GetData()->GetParam(AXP_COUNT | AXP_ARG1), 3);
    // The reader has to consume the record to its last byte, or the next object in the same
    // archive would start at the wrong place.
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Figure, TruncatedFigureRecordsFailCleanly) {
    CFigure3D fig;
    fig.PrepareData(true, 4, 2);
    std::vector<std::uint8_t> bytes;
    CArchive out(&bytes);
    out.WriteObject(&fig);
    // Every proper prefix is tried, so a cut inside the header, a count or an array must throw and
    // not return a half-filled figure.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        CArchive in(bytes.data(), cut);
        EXPECT_THROW(in.ReadObject(), CArchiveException) << cut;
    }
}

TEST(Figure, RunningMean) {
    CFigure2D fig;
    fig.PrepareData(true, 2, 0);
    const double v1[2] = {2, -4};
    const int one = 1;
    fig.AccumulateMean(0, v1, &one);
    EXPECT_EQ(fig.GetData()->m_Re[0], 2);  // m = 0, k = 1: the value itself
    EXPECT_EQ(fig.GetData()->m_Im[0], -4);
    // The count of finished runs is raised only after the points of a run are in, because
    // AccumulateMean uses it as the weight of the old value.
    EXPECT_EQ(fig.AddAveragingCount(1), 1);
    const double v2[2] = {4, 0};
    fig.AccumulateMean(0, v2, &one);
    // The old value moves by the difference over m + k: 2 + (4 - 2) / 2 = 3, and for the imaginary
    // part -4 + (0 + 4) / 2 = -2.
    EXPECT_EQ(fig.GetData()->m_Re[0], 3);  // m = 1, k = 1: the mean of both
    EXPECT_EQ(fig.GetData()->m_Im[0], -2);
    // The engine's count k within a run: the third atom of a run after one finished run.
    const int three = 3;
    fig.AccumulateMean(1, v2, &three);
    // Here m = 1 and k = 3, so the untouched 0 moves by (4 - 0) / 4 = 1.
    EXPECT_EQ(fig.GetData()->m_Re[1], 1);
    // Index 2 is the first one past the two points; the arrays must neither grow nor be written
    // outside.
    fig.AccumulateMean(2, v2, &one);   // outside the data: ignored
    fig.AccumulateMean(-1, v2, &one);
    EXPECT_EQ(fig.GetData()->GetPointCount(), 2);
}

TEST(Figure, AccumulatingDropsThePicture) {
    CFigure2D fig;
    fig.PrepareData(true, 1, 0);
    GivePicture(*fig.GetData());
    const double v[2] = {1, 1};
    const int one = 1;
    fig.AccumulateMean(0, v, &one);
    // The values changed, so the cached picture no longer shows them and has to go.
    EXPECT_EQ(fig.GetData()->GetScreenCache(), nullptr);
}

TEST(Figure, AveragingCount) {
    CFigure2D fig;
    EXPECT_EQ(fig.AddAveragingCount(2), 2);
    EXPECT_EQ(fig.AddAveragingCount(3), 5);
    // Zero and negative numbers do not add but reset the count, so 5 becomes 0 and not 5 again.
    EXPECT_EQ(fig.AddAveragingCount(0), 0);
    fig.AddAveragingCount(4);
    EXPECT_EQ(fig.AddAveragingCount(-1), 0);
}

TEST(Figure, PrepareData) {
    CFigure3D f3;
    f3.PrepareData(true, 12, 0);
    EXPECT_EQ(f3.GetData()->GetPointCount(), 12);
    // A row count of 0 is stored as 1, so 3D data prepared this way has at least one row.
    EXPECT_EQ(f3.GetData()->GetParam(AXP_COUNT | AXP_ARG1), 1);
    f3.PrepareData(true, 12, 4);
    EXPECT_EQ(f3.GetData()->GetParam(AXP_COUNT | AXP_ARG1), 4);

    CFigure2D f2;
    f2.PrepareData(true, 3, 0);
    f2.GetData()->m_Re = {1, 2, 3};
    f2.AddAveragingCount(2);
    f2.PrepareData(false, 3, 0);  // a resumed run keeps the values
    EXPECT_EQ(f2.GetData()->m_Re, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(f2.GetData()->GetAverages(), 2);
    f2.PrepareData(true, 3, 0);
    // A fresh start of the same length has to clear the old values and the averaging count
    // together, or the next mean would be weighted wrongly.
    EXPECT_EQ(f2.GetData()->m_Re, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(f2.GetData()->GetAverages(), 0);
}

TEST(Figure, Colors) {
    CFigure2D fig;
    EXPECT_EQ(fig.m_Colors.size(), 11u);
    fig.SetColor(4, 0x404040);
    GivePicture(*fig.GetData());
    // The same colour again is no change and keeps the picture, which spares a repaint.
    fig.SetColor(4, 0x404040);
    EXPECT_NE(fig.GetData()->GetScreenCache(), nullptr);
    // The colours run from 0 to 10. An index outside is ignored on writing, reads as 0 and leaves
    // the picture alone.
    fig.SetColor(11, 5);
    fig.SetColor(-1, 5);
    EXPECT_NE(fig.GetData()->GetScreenCache(), nullptr);
    EXPECT_EQ(fig.GetColor(11), 0u);
    fig.SetColor(4, 0x404041);
    EXPECT_EQ(fig.GetData()->GetScreenCache(), nullptr);
    EXPECT_EQ(fig.GetColor(4), 0x404041u);
}

TEST(Figure, ApplyColorsTouchesOnlyLiveWindows) {
    CFigure2D a, b, c;
    a.CreateFigureWindow();
    b.CreateFigureWindow();
    for (int i = 0; i < 11; ++i)
        a.SetColor(i, 0x100 + static_cast<COLORREF>(i));
    // The list may hold the source itself, figures without a window and null pointers; all have to
    // be passed over without harm.
    std::vector<CFigure*> all = {&a, &b, &c, nullptr};
    a.ApplyColors(true, all);
    EXPECT_EQ(b.GetColor(10), 0x10Au);
    EXPECT_EQ(c.GetColor(10), 0u);  // no window
    CFigure2D d;
    d.CreateFigureWindow();
    // With false nothing is handed on, even though d has a window.
    a.ApplyColors(false, {&a, &d});
    EXPECT_EQ(d.GetColor(0), 0u);
}

TEST(Figure, MenuGreying) {
    struct Case {
        // The three flags tell whether the command is grey in state 19, in state 21 and in the
        // remaining states. Writing is blocked only during a calculation, deleting and the demo
        // commands also while it is suspended, and the other commands in none of these states.
        unsigned command;
        bool calculating, suspended, complete;
    } cases[] = {
        {FIGCMD_WRITE, true, false, false},     {FIGCMD_DELETE, true, true, false},
        {FIGCMD_DEMO_EDIT, true, true, false},  {FIGCMD_DEMO_PLAY, true, true, false},
        {FIGCMD_DEMO_SAVE, true, true, false},  {FIGCMD_DEMO_LOAD, true, true, false},
        {FIGCMD_EDIT_2D, false, false, false},  {FIGCMD_EDIT_3D, false, false, false},
        {FIGCMD_DATA, false, false, false},     {FIGCMD_REPORT, false, false, false},
        {FIGCMD_COLORS, false, false, false},   {FIGCMD_FONT, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFigureCommandGreyed(c.command, 19), c.calculating) << c.command;
        EXPECT_EQ(IsFigureCommandGreyed(c.command, 21), c.suspended) << c.command;
        for (int state : {20, 22, 23, 24})
            EXPECT_EQ(IsFigureCommandGreyed(c.command, state), c.complete) << c.command;
    }
}

TEST(Figure, Titles) {
    CFigureData2D d;
    // Numbers such as 2 and 9 have a built-in name. 1000 has none, so its title is empty until
    // label 0 supplies one.
    d.SetFigureNumber(2);
    EXPECT_EQ(FigureTitle(d), " Levels 1-2, coherence");
    d.SetFigureNumber(9);
    EXPECT_EQ(FigureTitle(d), " Levels 3-4, coherence");
    d.SetFigureNumber(1000);
    EXPECT_EQ(FigureTitle(d), "");
    d.SetLabel(0, " Pop(1)");
    EXPECT_EQ(FigureTitle(d), " Pop(1)");

    CFigureData3D s;
    s.SetFigureNumber(0);
    EXPECT_EQ(FigureTitle3D(s), " Level 1, population (amplitude)");
    // The label replaces the built-in name even for figure 0, while the part in parentheses still
    // comes from the component and sketch mode.
    s.SetLabel(0, " Coh(1,2)");
    s.SetFlag(FIG3D_COMPONENT, 3, FLAG_NIBBLE);
    s.SetSketchMode(true);
    EXPECT_EQ(FigureTitle3D(s), " Coh(1,2) (imaginary part, sketch)");
    // Component 7 has no name, so the parentheses stay empty instead of reading past the list of
    // names.
    s.SetFlag(FIG3D_COMPONENT, 7, FLAG_NIBBLE);
    s.SetSketchMode(false);
    EXPECT_EQ(FigureTitle3D(s), " Coh(1,2) ()");
}

TEST(Figure, HeadlessWindow) {
    CFigure2D fig;
    EXPECT_FALSE(fig.HasWindow());
    // Showing has no effect before the window is made, and it is not remembered: the figure is
    // still hidden after creation.
    fig.Show(true);
    EXPECT_FALSE(fig.IsVisible());
    EXPECT_TRUE(fig.CreateFigureWindow());
    EXPECT_TRUE(fig.HasWindow());
    EXPECT_FALSE(fig.IsVisible());
    fig.Show(true);
    EXPECT_TRUE(fig.IsVisible());
    // A new figure takes the user's style when its window is made.
    EXPECT_EQ(fig.GetData()->GetStyleWord(0), 0x16611992u);
    Owner owner;
    // This one must come from the heap, since the owner deletes it in the callback.
    auto* heap = new CFigure2D;
    heap->SetOwner(&owner);
    heap->CreateFigureWindow();
    heap->DestroyFigureWindow();  // the owner removes and deletes it
    EXPECT_EQ(owner.destroyed.size(), 1u);
    // Deleting the figure in the first callback triggers the second one, so exactly one deletion
    // is reported.
    EXPECT_EQ(owner.deleted, 1);
}

TEST(Figure, ExistingStyleIsKeptWhenTheWindowIsMade) {
    CFigure3D fig;
    // A style that is already set, as after loading, must survive the creation of the window; only
    // the fresh figure below gets the defaults.
    fig.GetData()->SetStyleWord(0, 0x2);
    fig.CreateFigureWindow();
    EXPECT_EQ(fig.GetData()->GetStyleWord(0), 0x2u);
    CFigure3D fresh;
    fresh.CreateFigureWindow();
    EXPECT_EQ(fresh.GetData()->m_Style, (std::vector<DWORD>{0x04313300u, 0x00010003u}));
}

TEST(Figure, NativeWindow) {
    WithFactory wf;
    CFigure3D fig;
    fig.GetData()->SetLabel(0, " Pop(2)");
    ASSERT_TRUE(fig.CreateFigureWindow());
    FakeWindow* w = wf.factory.last;
    ASSERT_NE(w, nullptr);
    // The title is passed on during creation, so label and component have to be set before that to
    // appear at once.
    EXPECT_EQ(w->title, " Pop(2) (amplitude)");
    fig.Show(true);
    EXPECT_TRUE(fig.IsVisible());
    fig.InvalidatePlot();
    EXPECT_EQ(w->redraws, 1);

    // When the factory returns null, creation reports failure and the figure stays without a
    // window; it does not fall back to the headless mode.
    wf.factory.fail = true;
    CFigure2D other;
    EXPECT_FALSE(other.CreateFigureWindow());
    EXPECT_FALSE(other.HasWindow());
}

TEST(Figure2D, TakeDataModes) {
    CFigureData2D src;
    src.m_Re = {1, 2};
    src.m_Im = {0, 0};
    src.SetLabel(1, "Time, ns");
    src.SetParam(AXP_START, 3);
    src.SetParam(AXP_STEP, 0.5);
    src.SetFigureNumber(7);

    CFigure2D fig;
    fig.GetData()->SetFigureNumber(1004);
    // The source is changed as well: it takes over the figure's number 1004, so a caller must not
    // count on it staying as it was.
    fig.TakeData(&src, false, -1, 1);  // keep own data, take the axes; src gets 1004
    EXPECT_EQ(src.GetFigureNumber(), 1004);
    EXPECT_EQ(fig.GetData()->GetPointCount(), 0);
    EXPECT_EQ(fig.GetData()->GetParam(AXP_START), 3);
    std::string label;
    fig.GetData()->GetLabel(1, label);
    EXPECT_EQ(label, "Time, ns");

    fig.TakeData(&src, true, 1002, 4);
    // In mode 4 the number passed in wins over the source's, which was 1004 by now.
    EXPECT_EQ(fig.GetFigureNumber(), 1002);
    EXPECT_EQ(fig.GetData()->GetPointCount(), 2);

    src.SetFigureNumber(5);
    fig.TakeData(&src, true, 1009, 0);  // other modes keep src's number
    EXPECT_EQ(fig.GetFigureNumber(), 5);
}

TEST(Figure2D, ApplySettingsAndAxes) {
    WithFactory wf;
    CFigure2D fig;
    fig.CreateFigureWindow();
    FakeWindow* w = wf.factory.last;
    // Clearing the word first shows that the call really loads the default style and does not just
    // find it there.
    fig.GetData()->SetStyleWord(1, 0);
    LOGFONT lf;
    lf.lfHeight = -99;
    fig.ApplySettings(true, true, 0xF0, 1, 2, 3, 4, true, 10, 20, true, &lf);
    CFigureData* d = fig.GetData();
    EXPECT_EQ(d->GetStyleWord(1), 0x01F30001u);
    EXPECT_EQ(d->GetAutoBits(), 0xF0);
    EXPECT_EQ(d->GetLimit(0), 1);
    EXPECT_EQ(d->GetLimit(3), 4);
    EXPECT_EQ(d->m_Font.lfHeight, -99);
    EXPECT_EQ(w->updates, 1);
    // All the settings together cost one update of the controls and one redraw, not one for each
    // value.
    EXPECT_EQ(w->redraws, 1);

    // A 2D figure has one argument, so the second title and the values 7 and 9 are ignored and
    // label 2 stays empty.
    fig.SetAxes("S-Axis", "R-Axis", 5, 2, 7, 9);
    EXPECT_EQ(d->GetParam(AXP_START), 5);
    EXPECT_EQ(d->GetParam(AXP_STEP), 2);
    EXPECT_EQ(w->argumentTitle, "S-Axis");
    std::string label;
    d->GetLabel(2, label);
    EXPECT_EQ(label, "");
}

TEST(Figure3D, ApplySettingsAndAxes) {
    CFigure3D fig;
    CFigureData3D* d = fig.GetData3D();
    // There is neither a window nor a font here: with the font switched off the null pointer has
    // to be left alone.
    fig.ApplySettings(true, true, 0xFC, -2, 2, 8, 9, true, 200, -190, false, nullptr);
    EXPECT_EQ(d->m_Style, (std::vector<DWORD>{0x04313300u, 0x00010003u}));
    EXPECT_EQ(d->GetAutoBits(), 0xFC);
    EXPECT_EQ(d->GetLimit(0), -2);
    EXPECT_EQ(d->GetLimit(1), 2);
    EXPECT_EQ(d->GetLimit(2), 0);  // not used in 3D
    // The angles are set, not added, and brought into half a turn either way: 200 - 360 = -160 and
    // -190 + 360 = 170.
    EXPECT_EQ(d->m_nAngleA, -160);
    EXPECT_EQ(d->m_nAngleB, 170);
    fig.SetAxes("S-Axis", "R-Axis", 5, 2, 7, 9);
    EXPECT_EQ(d->GetParam(AXP_START | AXP_ARG2), 7);
    EXPECT_EQ(d->GetParam(AXP_STEP | AXP_ARG2), 9);
    std::string label;
    d->GetLabel(2, label);
    EXPECT_EQ(label, "R-Axis");
}

// ---- demo frames of 3D figures ----

namespace {

struct DemoFixture : testing::Test {
    CDemoFrames frames;
    CDemoFrames* old = nullptr;
    CFigure3D fig;
    void SetUp() override {
        frames.LoadFactoryFrames();
        // The store is used through a pointer, so TearDown has to put the old one back before the
        // fixture and its frames are destroyed.
        old = SetFigureDemoFrames(&frames);
        fig.GetData3D()->LoadDefaultStyle();
        // Each colour gets its own value, so one that lands in the wrong slot is noticed.
        for (int i = 0; i < 11; ++i)
            fig.SetColor(i, 0x10 + static_cast<COLORREF>(i));
    }
    void TearDown() override { SetFigureDemoFrames(old); }
};

}  // namespace

TEST_F(DemoFixture, ReadStoredFrame) {
    // Factory frame 1: 70320896, 3, 1613431089, 255, 4210752.
    DWORD w0, w1;
    int a, b;
    COLORREF c, bg;
    WORD flags = 9;
    fig.ExchangeDemoFrame(1, &w0, &w1, &a, &b, &c, &bg, &flags, 0);
    EXPECT_EQ(w0, 70320896u);
    EXPECT_EQ(w1, 3u);
    // The third word packs angle A into the low 16 bits, angle B into the next 12 and the flags
    // into the top 4. This one holds 305, 43 and 6; 305 is over 180 and therefore comes back as
    // -55.
    const std::uint32_t word2 = 1613431089u;
    EXPECT_EQ(flags, word2 >> 28);
    int rawA = static_cast<int>(word2 & 0xFFFF), rawB = static_cast<int>((word2 >> 16) & 0xFFF);
    EXPECT_EQ(a, rawA > 180 ? rawA - 360 : rawA);
    EXPECT_EQ(b, rawB > 180 ? rawB - 360 : rawB);
    EXPECT_EQ(c, 255u);
    EXPECT_EQ(bg, 4210752u);
}

TEST_F(DemoFixture, WriteStoredFrameWrapsAnglesIntoAFullTurn) {
    DWORD w0 = 7, w1 = 8;
    int a = -30, b = 720;
    COLORREF c = 0x123456, bg = 0x654321;
    WORD flags = 0x2;  // in use
    fig.ExchangeDemoFrame(4, &w0, &w1, &a, &b, &c, &bg, &flags, 1);
    // A frame takes five words and frame 1 starts at word 0, so frame 4 starts at (4 - 1) * 5 =
    // 15.
    EXPECT_EQ(frames.Words()[15], 7u);
    EXPECT_EQ(frames.Words()[16], 8u);
    // Packed angles can't be negative: -30 is stored as 330. The 720 comes down to 360 and not to
    // 0, and reads back as 360 - 360 = 0.
    EXPECT_EQ(frames.Words()[17], (0x2u << 28) | (360u << 16) | 330u);
    EXPECT_EQ(frames.Words()[18], 0x123456u);
    EXPECT_EQ(frames.Words()[19], 0x654321u);
    EXPECT_EQ(a, -30);  // read back, then wrapped into a half turn
    EXPECT_EQ(b, 0);
}

TEST_F(DemoFixture, FrameZeroIsTheFigure) {
    DWORD w0 = 0x04313302u, w1 = 0x00010003u;  // component 2: real part
    int a = 190, b = -10;
    COLORREF c = 0xABCDEF, bg = 0x111111;
    WORD flags = 0;
    fig.ExchangeDemoFrame(12, &w0, &w1, &a, &b, &c, &bg, &flags, 1);  // 12 means 0
    EXPECT_EQ(fig.GetData()->GetStyleWord(0), 0x04313302u);
    EXPECT_EQ(fig.GetData3D()->m_nAngleA, -170);
    EXPECT_EQ(fig.GetData3D()->m_nAngleB, -10);
    // The frame's colour goes to the slot of its component, here 2, and the background to slot 4.
    // Slot 0 keeps its value because component 0 is not the one shown.
    EXPECT_EQ(fig.GetColor(2), 0xABCDEFu);
    EXPECT_EQ(fig.GetColor(4), 0x111111u);
    EXPECT_EQ(fig.GetColor(0), 0x10u);
    // The arguments are read back after writing, so the caller sees the wrapped angle, 190 - 360 =
    // -170.
    EXPECT_EQ(a, -170);
    EXPECT_EQ(c, 0xABCDEFu);
}

TEST_F(DemoFixture, ApplyDemoFrameRestoresTheFiguresLook) {
    const std::vector<DWORD> style = fig.GetData()->m_Style;
    const std::vector<COLORREF> colours = fig.m_Colors;
    fig.GetData3D()->m_nAngleA = 15;
    fig.GetData3D()->m_nAngleB = 45;
    // Applying a frame changes the figure's own style, colours and angles for the painting, so all
    // of them have to be put back before it returns.
    EXPECT_TRUE(fig.ApplyDemoFrame(3, 100, 20, 3));
    EXPECT_EQ(fig.GetData()->m_Style, style);
    EXPECT_EQ(fig.m_Colors, colours);
    EXPECT_EQ(fig.GetData3D()->m_nAngleA, 15);
    EXPECT_EQ(fig.GetData3D()->m_nAngleB, 45);
}

// A frame of another component is painted in its own colour, but afterwards every colour of
// the figure is its own again: frames of each component, and every factory frame.
TEST_F(DemoFixture, AFrameOfAnotherComponentLeavesEveryColour) {
    const std::vector<COLORREF> colours = fig.m_Colors;
    const DWORD own = fig.GetData()->GetStyleWord(0);
    for (DWORD component = 0; component < 4; ++component) {
        // Only the lowest four bits, which hold the component, are replaced; the rest of the style
        // stays the figure's own.
        DWORD w0 = (own & ~0xFu) | component, w1 = fig.GetData()->GetStyleWord(1);
        int a = 30, b = 20;
        COLORREF c = 0xABCDEF, bg = 0x123456;
        WORD flags = 0x2;
        fig.ExchangeDemoFrame(4, &w0, &w1, &a, &b, &c, &bg, &flags, 1);
        EXPECT_TRUE(fig.ApplyDemoFrame(4, 0, 0, 0));
        EXPECT_EQ(fig.m_Colors, colours) << component;
        EXPECT_EQ(fig.GetData()->GetStyleWord(0), own);
    }
    // The loop above overwrote frame 4, so the factory frames are loaded again before each of the
    // ten is tried.
    frames.LoadFactoryFrames();
    for (int f = 1; f <= 10; ++f) {
        EXPECT_TRUE(fig.ApplyDemoFrame(f, 0, 0, 0));
        EXPECT_EQ(fig.m_Colors, colours) << f;
    }
}

TEST_F(DemoFixture, CopyFrameIntoAnother) {
    fig.CopyDemoFrame(2, 6);
    // Frame 2 starts at word 5 and frame 6 at word 25, and all five words have to match, flags
    // included.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(frames.Words()[25 + static_cast<size_t>(k)], frames.Words()[5 + static_cast<size_t>(k)]) << k;
    fig.CopyDemoFrame(0, 10);  // the figure's own look, no flags
    EXPECT_EQ(frames.Words()[45], fig.GetData()->GetStyleWord(0));
    EXPECT_EQ(frames.Words()[47] >> 28, 0u);
    // The angles 30 and 60 come from the default style loaded in SetUp.
    EXPECT_EQ(frames.Words()[47] & 0xFFFF, 30u);
    EXPECT_EQ((frames.Words()[47] >> 16) & 0xFFF, 60u);
}

TEST(Figure3D, DemoFramesWithoutStoreReadZero) {
    CFigure3D fig;
    DWORD w0 = 1, w1 = 1;
    int a = 1, b = 1;
    COLORREF c = 1, bg = 1;
    WORD flags = 1;
    // Even a write gives back zeros when no store is installed. The arguments start at 1, so it
    // shows that they are really overwritten.
    fig.ExchangeDemoFrame(5, &w0, &w1, &a, &b, &c, &bg, &flags, 1);
    EXPECT_EQ(w0, 0u);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(flags, 0);
}
