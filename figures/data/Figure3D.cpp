/*
 * Runs a surface figure: settings, axes, title and the demo frames, which are stored looks made of
 * style words, angles and colours. ExchangeDemoFrame is the single path for reading and writing a
 * look, be it the figure's own (frame 0) or a stored one; CopyDemoFrame and ApplyDemoFrame are
 * built from pairs of such calls. The frame store is one pointer shared by all 3D figures.
 * ApplyDemoFrame puts a look into the live figure for one drawing, so it must save the figure's
 * look beforehand and put it back afterwards.
 */
#include "figures/data/Figure3D.h"

#include "core/settings/DemoFrames.h"
#include "core/base/ObjectFactory.h"
#include "figures/data/FigureDefaults.h"

namespace {

const CObjectFactory::Registrar s_register("CFigure3D", [] { return std::make_unique<CFigure3D>(); });

CDemoFrames* g_demoFrames = nullptr;

// Wraps into -180..180 (180 and -180 stay).
int WrapHalfTurn(int a) {
    // The remainder keeps the sign of a and lies in -359..359, so one correction is enough: 270
    // becomes -90 and -270 becomes 90.
    int v = a % 360;  // same result as stepping by 360, without the long loop
    if (v > 180)
        v -= 360;
    else if (v < -180)
        v += 360;
    return v;
}

// Wraps into 0..360 (360 stays).
int WrapFullTurn(int a) {
    int v = a % 360;  // same result as stepping by 360, without the long loop
    // Positive multiples of 360 give 360, while 0 and negative multiples give 0; -90 becomes 270.
    if (a > 0 && v == 0)
        v = 360;
    else if (v < 0)
        v += 360;
    return v;
}

}  // namespace

CDemoFrames* SetFigureDemoFrames(CDemoFrames* frames) {
    CDemoFrames* old = g_demoFrames;
    // Only the pointer is kept and nothing is deleted here, so the caller must keep the frames
    // alive until another pointer, or null, is set.
    g_demoFrames = frames;
    return old;
}

CDemoFrames* GetFigureDemoFrames() { return g_demoFrames; }

std::string FigureTitle3D(const CFigureData3D& data) {
    static const char* const kComponent[4] = {" (amplitude", " (phase", " (real part",
                                              " (imaginary part"};
    std::string title = FigureTitle(data);
    const unsigned c = data.GetFlag(FIG3D_COMPONENT, FLAG_NIBBLE);
    // The nibble can hold values up to 15, so the check keeps the index inside the four names.
    title += c < 4 ? kComponent[c] : " (";
    if (data.IsSketchMode())
        title += ", sketch";
    title += ")";
    return title;
}

CFigure3D::CFigure3D() : CFigure(std::make_unique<CFigureData3D>()) {}

void CFigure3D::AssignData(const CFigureData& src) {
    if (auto* src3 = dynamic_cast<const CFigureData3D*>(&src))
        *GetData3D() = *src3;
    else
        CFigure::AssignData(src);
}

void CFigure3D::TakeUserStyle() {
    DWORD words[2];
    UserFigureStyle3D(words);
    m_pData->SetStyleWord(0, words[0]);
    m_pData->SetStyleWord(1, words[1]);
}

void CFigure3D::ApplySettings(bool resetStyle, bool setLimits, WORD autoLimits, double limit0,
                              double limit1, double, double, bool setAngles, int angleA,
                              int angleB, bool setFont, const LOGFONT* font) {
    CFigureData3D* d = GetData3D();
    if (resetStyle)
        TakeUserStyle();
    if (setLimits) {
        d->SetAutoBits(autoLimits);
        d->SetLimit(0, limit0);
        d->SetLimit(1, limit1);
    }
    if (setAngles) {
        d->ViewAngle(angleA, VIEW_ANGLE_A);
        d->ViewAngle(angleB, VIEW_ANGLE_B);
    }
    if (setFont && font)
        d->SetLogFont(font);
    d->InvalidateCache();
    Redraw(false);
}

void CFigure3D::SetAxes(const std::string& label1, const std::string& label2, double start1,
                        double step1, double start2, double step2) {
    CFigureData3D* d = GetData3D();
    d->SetLabel(1, label1);
    d->SetLabel(2, label2);
    d->SetParam(AXP_START | AXP_ARG1, start1);
    d->SetParam(AXP_STEP | AXP_ARG1, step1);
    d->SetParam(AXP_START | AXP_ARG2, start2);
    d->SetParam(AXP_STEP | AXP_ARG2, step2);
}

void CFigure3D::UpdateTitle() {
    if (IFigureWindow* w = GetNativeWindow())
        w->SetTitle(GetWindowText());
}

std::string CFigure3D::GetWindowText() const {
    // The checked cast lets a figure without 3D data fall back to the base title.
    const auto* data = dynamic_cast<const CFigureData3D*>(GetData());
    return data ? FigureTitle3D(*data) : CFigure::GetWindowText();
}

void CFigure3D::OnWindowCreated() {
    CFigure::OnWindowCreated();
    // UpdateTitle has no effect before a native window exists, so the 3D title is set once
    // creation is reported.
    UpdateTitle();
}

void CFigure3D::ExchangeDemoFrame(int frame, DWORD* w0, DWORD* w1, int* angleA, int* angleB,
                                  COLORREF* componentColour, COLORREF* background, WORD* flags,
                                  unsigned mode) {
    if (frame < 0 || frame > 10)
        frame = 0;
    CFigureData3D* d = GetData3D();
    // Frame 1 starts at field 0. For frame 0 the result is negative but unused, because field() is
    // called only for stored frames.
    const int base = DEMO_FIELDS_PER_FRAME * (frame - 1);
    // Bit 0 of m selects writing. Without a store a read must still fill v, and the flags for
    // field 2, since the caller passes the results on.
    auto field = [&](int k, std::uint32_t* v, std::uint16_t* f, unsigned m) {
        if (g_demoFrames) {
            g_demoFrames->DemoField(base + k, v, f, m);
        } else if (!(m & 1u)) {
            *v = 0;
            if (f && k == 2)
                *f = 0;
        }
    };
    if (mode & 1u) {
        if (frame == 0) {
            d->SetStyleWord(0, *w0);
            d->SetStyleWord(1, *w1);
            d->ViewAngle(*angleA, VIEW_ANGLE_A);
            d->ViewAngle(*angleB, VIEW_ANGLE_B);
            // Read after the style words are written, because they hold the component: the colour
            // must go to the component of the new look, not to the one shown before.
            const int component = static_cast<int>(d->GetFlag(FIG3D_COMPONENT, FLAG_NIBBLE));
            SetColor(component, *componentColour);
            SetColor(FIGCOL_BACKGROUND, *background);
        } else {
            *angleA = WrapFullTurn(*angleA);
            *angleB = WrapFullTurn(*angleB);
            std::uint32_t v = *w0;
            field(0, &v, nullptr, 1);
            v = *w1;
            field(1, &v, nullptr, 1);
            // Both angles share one 32-bit field, A in the low half and B in the high half. They
            // were wrapped to 0..360 first so that no sign bits spill over: A 90 and B -90 (270)
            // give 0x010E005A, and the final half-turn wrap restores -90 on reading.
            v = (static_cast<std::uint32_t>(*angleB) << 16) |
                (static_cast<std::uint32_t>(*angleA) & 0xFFFFu);
            std::uint16_t f = *flags;
            field(2, &v, &f, 1);
            v = *componentColour;
            field(3, &v, nullptr, 1);
            v = *background;
            field(4, &v, nullptr, 1);
        }
    }
    if (frame == 0) {
        *w0 = d->GetStyleWord(0);
        *w1 = d->GetStyleWord(1);
        *angleA = d->m_nAngleA;
        *angleB = d->m_nAngleB;
        *componentColour = GetColor(static_cast<int>(d->GetFlag(FIG3D_COMPONENT, FLAG_NIBBLE)));
        *background = GetColor(FIGCOL_BACKGROUND);
    } else {
        std::uint32_t v = 0;
        field(0, &v, nullptr, 0);
        *w0 = v;
        field(1, &v, nullptr, 0);
        *w1 = v;
        // Only stored frames carry flags; for frame 0 the caller's flags stay as they were.
        std::uint16_t f = 0;
        field(2, &v, &f, 0);
        *angleA = static_cast<int>(v & 0xFFFFu);
        *angleB = static_cast<int>((v >> 16) & 0x0FFFu);
        *flags = f;
        field(3, &v, nullptr, 0);
        *componentColour = v;
        field(4, &v, nullptr, 0);
        *background = v;
    }
    *angleA = WrapHalfTurn(*angleA);
    *angleB = WrapHalfTurn(*angleB);
}

void CFigure3D::CopyDemoFrame(int from, int to) {
    DWORD w0 = 0, w1 = 0;
    int a = 0, b = 0;
    COLORREF c = 0, bg = 0;
    WORD flags = 0;
    // The zero initial values matter: reading frame 0 leaves flags untouched, so copying the
    // figure into a stored frame stores 0 for them.
    ExchangeDemoFrame(from, &w0, &w1, &a, &b, &c, &bg, &flags, 0);
    ExchangeDemoFrame(to, &w0, &w1, &a, &b, &c, &bg, &flags, 1);
}

bool CFigure3D::ApplyDemoFrame(int frame, int angleA, int angleB, unsigned useAngles) {
    struct Look {
        DWORD w0 = 0, w1 = 0;
        int a = 0, b = 0;
        COLORREF c = 0, bg = 0;
        WORD flags = 0;
    } own, shown;
    // Must come before any write to frame 0, as this is the copy the figure is restored from.
    ExchangeDemoFrame(0, &own.w0, &own.w1, &own.a, &own.b, &own.c, &own.bg, &own.flags, 0);
    // A frame of another component paints that component's colour; the figure's own look
    // gives back only its own component's, so every component colour is kept here.
    COLORREF components[4];
    for (int i = 0; i < 4; ++i)
        components[i] = GetColor(FIGCOL_CURVE1 + i);
    // A frame number outside 1..10 reads the figure's own look here, so the figure is then drawn
    // as it is, apart from replaced angles.
    ExchangeDemoFrame(frame, &shown.w0, &shown.w1, &shown.a, &shown.b, &shown.c, &shown.bg,
                      &shown.flags, 0);
    if (useAngles & 1u)
        shown.a = angleA;
    if (useAngles & 2u)
        shown.b = angleB;
    ExchangeDemoFrame(0, &shown.w0, &shown.w1, &shown.a, &shown.b, &shown.c, &shown.bg,
                      &shown.flags, 1);
    // Cleared first so that the result tested at the end belongs to this drawing and not to an
    // earlier one.
    m_nDrawResult = 0;
    Redraw(true);  // the paint sets m_nDrawResult
    // The drawing has to be finished by now, since this puts the old style, angles and colours
    // back into the data it was made from.
    ExchangeDemoFrame(0, &own.w0, &own.w1, &own.a, &own.b, &own.c, &own.bg, &own.flags, 1);
    for (int i = 0; i < 4; ++i)
        if (GetColor(FIGCOL_CURVE1 + i) != components[i])
            SetColor(FIGCOL_CURVE1 + i, components[i]);
    return m_nDrawResult == 0;
}
