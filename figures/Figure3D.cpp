/*
 * Supplies the 3D kind of figure: the constructor hands the base class a CFigureData3D, and the
 * other methods move style, limits, view angles and axes into that object. The window title is
 * built from the same data, so UpdateTitle has to run again when the shown component or the sketch
 * mode changes.
 */
#include "figures/Figure3D.h"

#include "core/ObjectFactory.h"
#include "figures/FigureDefaults.h"

namespace {

const CObjectFactory::Registrar s_register("CFigure3D", [] { return std::make_unique<CFigure3D>(); });

}  // namespace

// Adds the shown component and the mode to the common title: component 1 in sketch mode appends "
// (phase, sketch)".
std::string FigureTitle3D(const CFigureData3D& data) {
    static const char* const kComponent[4] = {" (amplitude", " (phase", " (real part",
                                              " (imaginary part"};
    std::string title = FigureTitle(data);
    const unsigned c = data.GetFlag(FIG3D_COMPONENT, FLAG_NIBBLE);
    title += c < 4 ? kComponent[c] : " (";
    if (data.IsSketchMode())
        title += ", sketch";
    title += ")";
    return title;
}

CFigure3D::CFigure3D() : CFigure(std::make_unique<CFigureData3D>()) {}

void CFigure3D::TakeData(CFigureData* src, bool replace, int figure, int mode) {
    if (!src)
        return;
    // The number is written into src before copying, so the caller's object changes too, even when
    // only the axes are taken.
    if (mode == 1)
        src->SetFigureNumber(GetFigureNumber());
    else if (mode == 4)
        src->SetFigureNumber(figure);
    if (!replace) {
        m_pData->CopyAxes(src);
        return;
    }
    // Assigning through the 3D type carries the 3D fields over; the fallback uses the assignment
    // of the common base.
    if (auto* src3 = dynamic_cast<CFigureData3D*>(src))
        *GetData3D() = *src3;
    else
        *m_pData = *src;
}

// Each group is applied only under its own flag. The last two limits are unnamed because only
// limits 0 and 1 are set here.
void CFigure3D::ApplySettings(bool resetStyle, bool setLimits, WORD autoLimits, double limit0,
                              double limit1, double, double, bool setAngles, int angleA,
                              int angleB, bool setFont, const LOGFONT* font) {
    CFigureData3D* d = GetData3D();
    if (resetStyle) {
        DWORD words[2];
        UserFigureStyle3D(words);
        d->SetStyleWord(0, words[0]);
        d->SetStyleWord(1, words[1]);
    }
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
        w->SetTitle(FigureTitle3D(*GetData3D()));
}

void CFigure3D::OnWindowCreated() {
    // A new figure (no style yet) takes the user's 3D style.
    if (m_pData->GetStyleWord(0) == 0) {
        DWORD words[2];
        UserFigureStyle3D(words);
        m_pData->SetStyleWord(0, words[0]);
        m_pData->SetStyleWord(1, words[1]);
    }
    // Needs the window pointer to be set already, since UpdateTitle does nothing without a native
    // window.
    UpdateTitle();
}
