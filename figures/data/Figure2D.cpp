/*
 * Connects the figure base class to curve data. The constructor creates a CFigureData2D, and
 * GetData2D casts m_pData to that type without a check, so AssignData copies values into the
 * existing object instead of replacing it. ApplySettings changes the data first, then drops the
 * cached picture, repaints and updates the controls. The methods that address the window do
 * nothing while no native window exists.
 */
#include "figures/data/Figure2D.h"

#include "core/base/ObjectFactory.h"
#include "figures/data/FigureDefaults.h"

namespace {

const CObjectFactory::Registrar s_register("CFigure2D", [] { return std::make_unique<CFigure2D>(); });

}  // namespace

CFigure2D::CFigure2D() : CFigure(std::make_unique<CFigureData2D>()) {}

void CFigure2D::AssignData(const CFigureData& src) {
    if (auto* src2 = dynamic_cast<const CFigureData2D*>(&src))
        *GetData2D() = *src2;
    else
        CFigure::AssignData(src);
}

void CFigure2D::TakeUserStyle() {
    DWORD words[4];
    UserFigureStyle2D(words);
    for (unsigned i = 0; i < 4; ++i)
        m_pData->SetStyleWord(i, words[i]);
}

void CFigure2D::ApplySettings(bool resetStyle, bool setLimits, WORD autoLimits, double limit0,
                              double limit1, double limit2, double limit3, bool, int, int,
                              bool setFont, const LOGFONT* font) {
    CFigureData2D* d = GetData2D();
    if (resetStyle)
        TakeUserStyle();
    if (setLimits) {
        d->SetAutoBits(autoLimits);
        const double limits[4] = {limit0, limit1, limit2, limit3};
        for (int i = 0; i < 4; ++i)
            d->SetLimit(i, limits[i]);
    }
    if (setFont && font)
        d->SetLogFont(font);
    // The style and limit setters drop the cached picture only when a value really changes;
    // dropping it here, before Redraw, makes every call paint anew.
    d->InvalidateCache();
    Redraw(false);
    UpdateControls();
}

void CFigure2D::SetAxes(const std::string& label1, const std::string&, double start1,
                        double step1, double, double) {
    CFigureData2D* d = GetData2D();
    d->SetLabel(1, label1);
    // Unlike SetLimit, SetParam leaves the cached picture in place.
    d->SetParam(AXP_START | AXP_ARG1, start1);
    d->SetParam(AXP_STEP | AXP_ARG1, step1);
    if (IFigureWindow* w = GetNativeWindow())
        w->SetDataListArgumentTitle(label1);
}

void CFigure2D::SetDataListSuspended(bool filled) {
    if (IFigureWindow* w = GetNativeWindow())
        w->SetDataListSuspended(filled);
}

void CFigure2D::UpdateTitle() {
    if (IFigureWindow* w = GetNativeWindow())
        w->SetTitle(FigureTitle(*m_pData));
}

void CFigure2D::RefreshDataList(bool invalidate) {
    if (IFigureWindow* w = GetNativeWindow())
        w->RefreshDataList(invalidate);
}
