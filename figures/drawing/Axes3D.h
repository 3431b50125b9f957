#pragma once
#include "core/drawing/DC.h"
#include "core/drawing/Rgn.h"
#include "core/base/Types.h"

#include <string>
#include <vector>

class CFigureData;
class CFigureData3D;
struct CView3D;

// The areas the axis texts of a 3D picture are placed in, in the context's logical units: the
// outside of the cube (the figure rectangle minus the six projected faces), the figure
// rectangle, and the rectangles of the texts placed so far.
struct CAxisRegions {
    CRgn outside;
    CRgn figure;
    std::vector<CRect> used;

    // r overlaps a text placed before (a shared edge does not count).
    bool Touches(const CRect& r) const;
    // p lies in (or on the edge of) a text placed before.
    bool InUsed(CPoint p) const;
};

// The centre and all four corners of r lie in the region.
bool RectInsideRegion(const CRect& r, const CRgn& region);

// Modes of PlaceAxisLabel.
constexpr int AXIS_TEXT_END = 1;   // number at one of the two end ticks (may cover the cube)
constexpr int AXIS_TEXT_TICK = 2;  // number at another tick
constexpr int AXIS_TEXT_LABEL = 4; // the axis label at the middle of the axis

// Finds a place for one axis text near its tick and writes it there (through the figure's
// picture texts) when the place lies in the figure, touches no earlier text and, except for
// end numbers, lies outside the cube; the place is then added to the used rectangles.
// anchor: the tick's outer end; axisMid: the middle of the axis line; (tickDirX, tickDirY) the
// unit direction of the ticks on the screen, (dirX, dirY) the axis direction (times a sign).
// Returns whether the text was written; *placed receives the last place tried.
bool PlaceAxisLabel(CDC& dc, CFigureData& data, CAxisRegions& regions, CPoint anchor,
                    CPoint axisMid, double tickDirX, double tickDirY, double dirX, double dirY,
                    std::string text, int mode, CRect* placed = nullptr);

// One tick of length tickLength (model units) centred on the model point, across the axis
// along tickAxis (1: x, 2: z), pointing away from the cube; drawn with the current pen unless
// either end lies in a text placed before. Returns the outer end; (*unitX, *unitY) is the
// tick's unit direction on the screen.
CPoint DrawTick3D(CDC& dc, const CAxisRegions& regions, const CView3D& view, const double model[3],
                  int tickAxis, double tickLength, double* unitX, double* unitY);

// One axis line of the picture and the ticks along it, as drawn (for tests).
struct CAxisDrawn {
    CPoint start;                   // projected end 1
    CPoint end;                     // projected end 0
    std::vector<double> tickValues; // in labelling order, only the ticks inside the cube
    std::vector<CPoint> tickPoints; // the projected tick points
};

// The three axis lines of the bounding cube through the near corner (the value axis on a
// vertical edge, the argument axes on the bottom edges, or the top edges seen from below),
// ticks of the tick size, numbers when "Scale" is on and the argument labels when "Labels"
// is on. Axis line style 0 draws nothing at all.
class CAxes3D {
public:
    CAxes3D(CFigureData3D& data, const std::vector<COLORREF>& colours);

    void Draw(CDC& dc, const CRect& rect, const CRect& plot, int nearCorner, double xmin,
              double xmax, double ymin, double ymax);

    const CAxisDrawn& Axis(int a) const { return m_Axes[a]; }
    const CAxisRegions& Regions() const { return m_Regions; }

private:
    COLORREF Colour(int i) const;

    CFigureData3D& m_data;
    std::vector<COLORREF> m_Colours;
    CAxisDrawn m_Axes[3];
    CAxisRegions m_Regions;
};
