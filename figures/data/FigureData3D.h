#pragma once
#include "figures/data/FigureData.h"

#include <vector>

class CDC;

// Style fields of 3D figure data (two words seen as one 64-bit field). Nibble fields are
// addressed by any bit inside them with kind FLAG_NIBBLE.
constexpr unsigned FIG3D_COMPONENT = 0;      // 0 amplitude, 1 phase, 2 real, 3 imaginary part
constexpr unsigned FIG3D_PLOT_STYLE = 4;     // 0 surface, 1/2 cross-sections along arg 1/2
constexpr unsigned FIG3D_SKETCH_STEP1 = 8;   // sketch grid step of the first argument - 1
constexpr unsigned FIG3D_SKETCH_STEP2 = 12;  // sketch grid step of the second argument - 1
constexpr unsigned FIG3D_AXES_STYLE = 16;    // line style of the axes and box
constexpr unsigned FIG3D_SCALE = 20;         // numbers at the ticks
constexpr unsigned FIG3D_LABELS = 21;        // axis labels
constexpr unsigned FIG3D_PLOT_SIZE = 24;     // 0..10
constexpr unsigned FIG3D_COLOR_SCALE = 28;   // 0..7
constexpr unsigned FIG3D_TICK_SIZE = 32;     // 0..15
constexpr unsigned FIG3D_SKETCH_MODE = 36;   // coarse grid
constexpr unsigned FIG3D_SURFACE_STYLE = 40; // 0..4
constexpr unsigned FIG3D_MESH_STYLE = 52;    // line style of the cell outlines

// Flags of CFigureData3D::ViewAngle.
constexpr unsigned VIEW_ANGLE_READ = 0x01;    // only return the angle
constexpr unsigned VIEW_ANGLE_RELATIVE = 0x02;  // add value to the angle
constexpr unsigned VIEW_ANGLE_A = 0x10;       // turn about the vertical (value) axis
constexpr unsigned VIEW_ANGLE_B = 0x20;       // tilt about the horizontal screen axis

// Factory style words of 3D figures (the built-in defaults of GEN10, GEN11).
constexpr DWORD FIG3D_FACTORY_STYLE[2] = {0x04313300u, 0x00010003u};

// The figure data of a surface figure: values on a grid of two scan arguments, the two view
// angles (degrees) and the 64-bit style field.
class CFigureData3D : public CFigureData {
public:
    CFigureData3D();
    CFigureData3D(const CFigureData3D& src);
    CFigureData3D& operator=(const CFigureData3D& src);

    std::string_view GetClassName() const override { return "CFigureData3D"; }
    void Serialize(CArchive& ar) override;

    unsigned GetFlag(unsigned bit, unsigned kind) const override;
    void LoadDefaultStyle() override;
    void SetFlag(unsigned bit, unsigned value, unsigned kind) override;

    // Reads, sets or changes (VIEW_ANGLE_RELATIVE) angle A or B (VIEW_ANGLE_B); a new angle is
    // wrapped into -180..180. Returns the resulting angle.
    int ViewAngle(int value, unsigned flags);

    bool IsSketchMode() const { return GetFlag(FIG3D_SKETCH_MODE, 0) != 0; }
    bool SetSketchMode(bool on);  // returns the previous state
    void ToggleSketchMode();

    // Takes the angles, style words and value-limit settings of another 3D figure.
    void ApplyView(const CFigureData3D& src);

    // The shown component of point i (mode bit 1) after, with mode bit 0, scanning all points
    // into *pMin..*pMax (widened by 1 each way when narrower than 1e-300).
    double ComponentValue(int i, double* pMin, double* pMax, unsigned mode) const;

    // Grid size: n1 points along the first argument (the stored count, truncated and kept in
    // 1..point count) and n2 = point count / n1. Both 0 without points.
    void GridSize(int* n1, int* n2) const;

    // The data part of a drawing's range step: automatic value limits from the scanned
    // component (the phase kept within -180..180), the argument view limits set to the data
    // ranges, and equal value limits replaced by 0..1.
    void ComputeAutoLimits();

    // Paints the whole figure into rect of dc (y-up, 0.001 inch) with the 11 figure colours
    // and a border of line style borderStyle (0: none) in black; noPalette: the caller selected
    // the palette. Returns 1 when Escape interrupted the drawing and it was redone in sketch
    // mode, else 0. (CRenderer3D)
    int Draw(CDC* dc, const CRect* rect, const std::vector<COLORREF>* colours, int borderStyle,
             bool noPalette);
    // The two renderers (1 complete, 0 interrupted by Escape) and the axes they end with, in
    // dc's logical units; xmin..ymax is the rotated cube's box.
    int DrawSurface(CDC* dc, const CRect* rect, const CRect* plot,
                    const std::vector<COLORREF>* colours);
    int DrawCrossSections(CDC* dc, const CRect* rect, const CRect* plot,
                          const std::vector<COLORREF>* colours);
    void DrawAxes(CDC* dc, const CRect* rect, const CRect* plot, int nearCorner,
                  const double* xmin, const double* xmax, const double* ymin, const double* ymax,
                  const std::vector<COLORREF>* colours);

    // Called after every cell or section of a full drawing: throws away the waiting keyboard
    // input up to an Escape key (IDrawingPoll); on Escape sketch mode is switched on (the
    // picture is kept) and the result is true.
    bool CheckEscape();

    int m_nAngleA = 30;  // degrees, turn about the vertical axis
    int m_nAngleB = 60;  // degrees, tilt (0 edge-on, 90 from above)
};
