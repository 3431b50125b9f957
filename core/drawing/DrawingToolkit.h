#pragma once
#include "core/drawing/DC.h"
#include "core/base/Types.h"

#include <cstddef>

// Drawing routines shared by the 2D and 3D renderers, the report's text boxes, the editors'
// schematics and the line-style combo: line styles with their pen widths, point markers, the
// data polyline, rectangle outlines, tick marks and grid lines, tick ranges and a rectangle
// search. Coordinates are the caller's logical units (the figures draw in 0.001 inch with y
// growing upwards, so their rectangles have top > bottom); sizes that must look the same on
// every device are converted through the device context.

// Line styles: 0 none, 1..7 solid with the widths of the line-width preferences, 8 dashed,
// 9 dotted, 10 dash-dot, 11 dash-dot-dot, 12 and more none.
constexpr int LINE_STYLE_COUNT = 12;
// Marker styles: 0 none, 1..14 the shapes below, 15 and more none.
constexpr int MARKER_NONE = 0;
constexpr int MARKER_SQUARE = 1;
constexpr int MARKER_SQUARE_FILLED = 2;
constexpr int MARKER_DIAMOND = 3;
constexpr int MARKER_DIAMOND_FILLED = 4;
constexpr int MARKER_CIRCLE = 5;
constexpr int MARKER_CIRCLE_FILLED = 6;
constexpr int MARKER_TRIANGLE_UP = 7;
constexpr int MARKER_TRIANGLE_UP_FILLED = 8;
constexpr int MARKER_TRIANGLE_DOWN = 9;
constexpr int MARKER_TRIANGLE_DOWN_FILLED = 10;
constexpr int MARKER_PLUS = 11;
constexpr int MARKER_CROSS = 12;
constexpr int MARKER_VBAR = 13;
constexpr int MARKER_HBAR = 14;
constexpr int MARKER_STYLE_COUNT = 15;

// The two widths of line styles 1..7 (preference values GEN31..GEN37): the low 16 bits are the
// width on the screen in pixels, the high 16 bits the width on paper in 0.001 inch. Read from
// the program's preferences when they are loaded, else the factory values.
unsigned LineWidthWord(int style);

// Pen style and width of a line style (the colour is left to the caller). Widths 1..7: on the
// screen the pixel width in 0.001 inch (pixels * 1000 / screen pixels per inch), on a printer or
// preview the paper width; with scale > 0 the width becomes ceil(scale * width * 0.001), else
// the width truncated. Dashed styles have width 0. False for styles that draw nothing.
// Preference option "Use bitmaps for printing 3D figures".
bool PrintBitmapsOption();

bool GetLineStyle(int style, int dcKind, int scale, CPen* pen);

// Pen and brush of the markers: a solid pen of the given width and colour, a hollow brush for
// the circle outline and a solid brush of the colour otherwise; alternate polygon filling.
// False for marker style 0.
bool PrepareMarkerTools(CDC* dc, CPen* pen, CBrush* brush, COLORREF colour, int markerStyle,
                        int width);

// Logical extent of marker size units: 1 below size 2; else by mapping mode: MM_TEXT size,
// MM_HIMETRIC size * scale * 0.3, MM_HIENGLISH and MM_ANISOTROPIC size * scale * 0.1 (scale
// 100: one unit is 0.01 inch or 0.3 mm), 0 in every other mode.
int MarkerSizeForMapMode(const CDC* dc, unsigned size, unsigned scale);

// One marker at the logical point `at`, with the pen and brush the caller selected. Size 0
// draws nothing, size 1 the single pixel in *colour; larger sizes the shape with a half size
// of the marker extent in device pixels (at least 1), computed in device pixels and drawn
// through the mapping so the shape keeps its pixels in any mapping mode. `work` is room for
// the shape's points.
void DrawMarker(CDC* dc, const CPoint* at, unsigned size, unsigned style, CPoint work[4],
                const COLORREF* colour);

// The curve of one data component: value i at x = start + i * step, both mapped linearly onto
// the plot (values vMin..vMax onto bottom..top, x xMin..xMax onto left..right, rounded), as a
// line in the line style and markers of the marker style and size. A value or position that is
// not finite breaks the line and gets no marker. The plot does not clip: the caller sets the
// clip. Always true.
bool DrawDataPolyline(CDC* dc, const CRect* plot, const double* values, std::size_t count,
                      double vMin, double vMax, double xMin, double xMax, double start,
                      double step, COLORREF colour, int lineStyle, int markerStyle,
                      int markerSize);

// Outline of a rectangle with a pen made of the three values, or of the given pen; the
// previous pen is selected back.
void DrawFrameRect(CDC* dc, const CRect* r, int penStyle, int width, COLORREF colour);
void DrawFrameRectPen(CDC* dc, const CRect* r, const CPen* pen);
// With the current pen: left-top, right-top, right-bottom, left-bottom, back to left-top; with
// diagonals on to right-bottom and from left-bottom to right-top.
void DrawRectOutline(CDC* dc, const CRect* r, bool diagonals);

// Flags of DrawTick and DrawAxisTicks.
constexpr unsigned TICK_Y = 1;        // marks of the value (y) axis; grid: vertical lines
constexpr unsigned TICK_ALONG_Y = 2;  // with TICK_GRID: horizontal grid lines
constexpr unsigned TICK_GRID = 4;     // grid lines across the plot instead of marks
constexpr unsigned TICK_MIRROR = 8;   // the marks again on the opposite side
constexpr unsigned TICK_MINOR = 16;   // minor marks of half length at a fifth of the step

// One tick mark or grid line at (x, y) of the plot; length in logical units each side.
void DrawTick(CDC* dc, const CRect* plot, int x, int y, unsigned flags, const int* length);

// All ticks of one axis from lo to hi: marks of the y axis use TICK_Y, of the x axis 0;
// horizontal grid lines TICK_ALONG_Y | TICK_GRID, vertical ones TICK_Y | TICK_GRID. Major
// ticks at the multiples of step, snapped to the plot edges; minor ticks (TICK_MINOR) at the
// multiples of step / 5 that are not major ones. gridInside keeps grid lines strictly inside
// the plot (off the frame).
void DrawAxisTicks(CDC* dc, const CRect* plot, const CPen* pen, double lo, double hi,
                   double step, unsigned flags, bool gridInside, const int* length);

// a - c and b - c have opposite signs or one is zero: c lies between a and b (either order).
bool IsBetween(const double* a, const double* b, const double* c);

// The tick indices kMin..kMax of the axis a..b (either order) for the tick value k * step: every
// multiple of step within the axis and at most one beyond each end. False for a step below
// 1e-300 in magnitude, for non-finite input and when the indices do not fit an int.
bool TickIndexRange(const double* a, const double* b, const double* step, int* kMin, int* kMax);

// Area of a y-up rectangle ((right - left) * (top - bottom)), 0 unless right > left and
// top > bottom. 64-bit, so a large rectangle cannot overflow.
long long RectAreaYUp(const CRect& r);

// The largest of the four parts of outer that lie left of, above, right of and below the
// obstacle (y-up rectangles); ties keep the earlier one in that order.
CRect LargestFreeRect(const CRect& outer, const CRect& obstacle);
