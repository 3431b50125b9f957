#pragma once
#include "core/drawing/DC.h"
#include "core/drawing/Rgn.h"
#include "core/base/Types.h"

#include <string>
#include <vector>

class CFigureData2D;

// The drawable area of the report page being printed, in the printer's logical coordinates:
// set by the report for each printed page; while printing, the 2D renderer limits its clipping
// to it.
void SetPrintArea(const CRect& area);
CRect GetPrintArea();

// The six areas of a 2D figure drawing, y-up in the caller's logical units (0.001 inch).
struct CLayout2D {
    CRect plot;          // the plot area with grid, ticks and curves
    CRect valueNumbers;  // column of value numbers at the left (widened by the numbers)
    CRect phaseNumbers;  // column of phase numbers at the right
    CRect argNumbers;    // band of argument numbers below the plot
    CRect argLabel;      // band of the argument label below that
    CRect legend;        // legend band at the bottom
};

// Common text form of the numbers of one axis.
struct CAxisFormat {
    bool valid = false;  // false: not found yet
    int mode = 0;        // FMT_FIXED or FMT_EXPONENT
    int precision = 0;
    int decimals = 0;    // every number is padded to this many decimals
};

// Places axis labels in the free part of an area: the search moves the label rectangle (y-up)
// vertically with bit 0 of flags, else horizontally, by at most a quarter of its height or
// width (twice that with flag 16) in steps of a fifteenth of that reach, trying 0, +1, -1, +2,
// -2, ... steps. A place is free when the points just inside its top-left and bottom-right
// corners and its centre lie in the region; the place found, widened by a quarter of the
// label's width and height on each side, is taken out of the region.
constexpr unsigned LABEL_VERTICAL = 1;
constexpr unsigned LABEL_FAR = 16;
bool FindLabelPlace(CRgn& freeRegion, CRect& label, unsigned flags);

// Paints a whole 2D figure into a rectangle: background, legend, argument label, the numbers
// of the value, argument and phase axes, the plot with grid lines, tick marks and curves, and
// the frame. Colours are the 11 figure colours (0..3 curves, 4 background, 5 plot background,
// 6 frame and ticks, 7 grid, 8 argument label, 9 numbers, 10 selection); every colour goes
// through OutputColor. On the screen the drawing goes through the figure's picture cache.
class CRenderer2D {
public:
    CRenderer2D(CFigureData2D& data, const std::vector<COLORREF>& colours);

    // rect: y-up in the logical units of dc (0.001 inch). plotOut (may be null) receives the
    // plot area in dc's coordinates. borderStyle: a line style drawn in black round rect.
    void Draw(CDC& dc, const CRect& rect, CRect* plotOut, int borderStyle);

    // The selected point of a figure window over a drawn figure: a band of colour 10 over the
    // point's column with the grid, ticks, curves and frame drawn again over it. Not on
    // printers.
    void DrawSelection(CDC& dc, const CRect& plot, int point);

    // The layout of rect with the figure font selected into dc (relative to nothing: in rect's
    // own coordinates).
    CLayout2D ComputeLayout(CDC& dc, const CRect& rect) const;

private:
    COLORREF Colour(int i) const;
    bool Shown(int c) const;
    bool PhaseWithOthers() const;
    unsigned Nibble(unsigned bit) const;
    bool Flag(unsigned bit) const;

    void DrawText(int x, int y, unsigned options, const CRect* clip, const std::string& text);
    bool FindFormat(double step, int kLo, int kHi, CAxisFormat* format) const;
    std::string FormatTick(double v, const CAxisFormat& format) const;

    void DrawPlotBody(CRect& plot, CRect& valueNumbers, CAxisFormat* format);
    void DrawGridAndTicks(const CRect& plot, double valueStep, double argStep);
    void DrawCurves(const CRect& plot, int first, int last, double valueStep);
    void DrawAxisNumbers(const CRect& plot, const CRect& area, const CAxisFormat& format,
                         int colour, int which);
    void DrawLegend(const CRect& band);
    int DrawLegendEntry(const CRect& r, int c, int form, bool draw);
    void DrawArgumentLabel(const CRect& band);
    void LimitClipForPrinting();

    CFigureData2D& m_data;
    std::vector<COLORREF> m_Colours;
    CDC* m_pDC = nullptr;         // the context being drawn into (the picture's or the target)
    double m_valueStep = 0.0;     // tick steps of the present drawing
    double m_argStep = 0.0;
    std::vector<double> m_Values; // one component's values, reused between curves
};
