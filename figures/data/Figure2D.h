#pragma once
#include "figures/data/Figure.h"
#include "figures/data/FigureData2D.h"

// A curve figure: a figure window with 2D figure data. Its record is its data's record.
class CFigure2D : public CFigure {
public:
    CFigure2D();

    std::string_view GetClassName() const override { return "CFigure2D"; }

    CFigureData2D* GetData2D() const { return static_cast<CFigureData2D*>(m_pData.get()); }

    // resetStyle: the user's 2D style words; setLimits: the automatic-limit word and limits
    // 0..3; the angles are ignored; setFont: the figure font.
    void ApplySettings(bool resetStyle, bool setLimits, WORD autoLimits, double limit0,
                       double limit1, double limit2, double limit3, bool setAngles, int angleA,
                       int angleB, bool setFont, const LOGFONT* font) override;
    // Label and start and step of the first argument; the second argument is ignored.
    void SetAxes(const std::string& label1, const std::string& label2, double start1,
                 double step1, double start2, double step2) override;
    void SetDataListSuspended(bool filled) override;
    void UpdateTitle() override;
    void RefreshDataList(bool invalidate) override;

    // The window's own state: the data table's distance from the bottom of the client area
    // (pixels) and the selected point (-1 none).
    int m_nListOffset = 0;
    int m_nSelPoint = -1;

protected:
    void TakeUserStyle() override;
    void AssignData(const CFigureData& src) override;
};
