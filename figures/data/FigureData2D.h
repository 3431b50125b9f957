#pragma once
#include "figures/data/FigureData.h"

#include <vector>

class CDC;

// Components of a figure value; component c is drawn in figure colour c.
constexpr int COMP_AMPLITUDE = 0;
constexpr int COMP_PHASE = 1;
constexpr int COMP_REAL = 2;
constexpr int COMP_IMAGINARY = 3;

// Style bits of 2D figure data (four words, bits 0..127). Nibble fields are addressed by any
// bit inside them with kind FLAG_NIBBLE.
constexpr unsigned FIG2D_FRAME_STYLE = 0;     // line style of the frame round the plot
constexpr unsigned FIG2D_VGRID_STYLE = 4;     // vertical grid lines
constexpr unsigned FIG2D_HGRID_STYLE = 8;     // horizontal grid lines
constexpr unsigned FIG2D_XTICK_STYLE = 12;    // argument-axis tick marks
constexpr unsigned FIG2D_YTICK_STYLE = 16;    // value-axis tick marks
constexpr unsigned FIG2D_XTICK_SIZE = 20;     // 0..15, 10 * size thousandths of an inch
constexpr unsigned FIG2D_YTICK_SIZE = 24;
constexpr unsigned FIG2D_COMPONENTS = 32;     // nibble: bit 32 + c shows component c
constexpr unsigned FIG2D_SCALE_Y = 48;        // value numbers at the left
constexpr unsigned FIG2D_SCALE_X = 49;        // argument numbers and label below the plot
constexpr unsigned FIG2D_YTICKS_RIGHT = 52;
constexpr unsigned FIG2D_XTICKS_ABOVE = 53;
constexpr unsigned FIG2D_YTICKS_MINOR = 54;
constexpr unsigned FIG2D_XTICKS_MINOR = 55;
constexpr unsigned FIG2D_LEGEND = 56;
constexpr unsigned FIG2D_LINE_STYLE = 64;     // + 4c: line style of component c
constexpr unsigned FIG2D_MARKER_STYLE = 96;   // + 4c: marker style of component c
constexpr unsigned FIG2D_MARKER_SIZE = 112;   // + 4c: marker size of component c (0.01 inch)

// Factory style words of 2D figures (the built-in defaults of GEN6..GEN9).
constexpr DWORD FIG2D_FACTORY_STYLE[4] = {0x16611992u, 0x01F30001u, 0x00001001u, 0x2222A164u};

// The figure data of a curve figure: the values over one swept argument, drawn as up to four
// curves (amplitude, phase, real and imaginary part).
class CFigureData2D : public CFigureData {
public:
    CFigureData2D();
    CFigureData2D(const CFigureData2D& src);
    CFigureData2D& operator=(const CFigureData2D& src);

    std::string_view GetClassName() const override { return "CFigureData2D"; }
    void Serialize(CArchive& ar) override;

    unsigned GetFlag(unsigned bit, unsigned kind) const override;
    void LoadDefaultStyle() override;
    void SetFlag(unsigned bit, unsigned value, unsigned kind) override;

    // i when 0 <= i < point count, else -1.
    void SelectPoint(int i);
    int GetSelectedPoint() const { return m_nSelPoint; }

    // Takes the style words and the limit settings 0..3 of another 2D figure.
    void ApplyStyleFrom(const CFigureData2D& src);

    // Name of component c in form 0 ("A"), 1 ("Ampl") or 2 ("Amplitude"); other c or form
    // leave out unchanged.
    static void ComponentName(int c, int form, std::string& out);

    // Chooses the automatic argument range and value limits before a drawing and reports the
    // index range to draw (first..last) and the tick steps. first, last and valueStep keep
    // what the caller gave when no point is visible.
    void ComputeAutoLimits(int* first, int* last, double* valueStep, double* argStep);
    // Index range of the points inside the shown range of an argument (1 the first).
    bool VisibleIndexRange(int argument, int* first, int* last) const;
    // The part kLo * valueStep .. kHi * valueStep of the value axis onto which the phase curve
    // is mapped when the phase is shown together with another component.
    bool PhaseBand(const double* valueStep, int* kLo, int* kHi, double* lo, double* hi) const;

    // Paints the whole figure into rect of dc (y-up, 0.001 inch) with the 11 figure colours and
    // a border of line style borderStyle (0: none) in black; plotOut receives the plot area. The
    // program palette is always in effect, so paletteSelected changes nothing. (CRenderer2D)
    void Draw(CDC* dc, const CRect* rect, CRect* plotOut, const std::vector<COLORREF>* colours,
              int borderStyle, bool paletteSelected);
    // The selected point over a drawn figure (CRenderer2D::DrawSelection).
    void DrawSelection(CDC* dc, const CRect* plot, int point, const std::vector<COLORREF>* colours);

    int m_nSelPoint = -1;  // selected data point, -1 for none
};
