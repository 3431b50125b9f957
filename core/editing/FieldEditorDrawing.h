#pragma once
#include "core/records/FontRecords.h"
#include "core/base/Types.h"

#include <functional>
#include <string>

class CDC;
class CQRTDoc;

// The pictures of the Field Editor: the schematic of the field sequence and the owner-drawn
// rows of its interval list and tabs. Coordinates are device pixels of an MM_TEXT context;
// colours are plain RGB values.

struct CFieldColours {
    COLORREF background = RGB(0, 0, 128);       // the form (tab row)
    COLORREF text = RGB(255, 255, 255);         // tab texts
    COLORREF highlight = RGB(0, 0, 128);        // selection and scan markers
    COLORREF levels[4] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 128, 0), RGB(255, 0, 255)};
    COLORREF main = RGB(255, 255, 0);           // curves of the main view
    COLORREF zoom = RGB(0, 255, 255);           // curves of the zoom view
    COLORREF pictureBackground = RGB(0, 0, 0);
    COLORREF lines = RGB(128, 128, 128);        // zoom lines
    COLORREF axes = RGB(255, 255, 255);         // zero lines, tag frames
    COLORREF marker = RGB(255, 0, 0);           // time-window marks
};

// Drawing mode bits of the schematic.
constexpr unsigned FSM_LAYOUT = 0x01;
constexpr unsigned FSM_MAIN_BACKGROUND = 0x02;
constexpr unsigned FSM_ZOOM_BACKGROUND = 0x04;
constexpr unsigned FSM_MAIN_CURVES = 0x08;
constexpr unsigned FSM_ZOOM_CURVES = 0x10;
constexpr unsigned FSM_MAIN_ZERO = 0x20;
constexpr unsigned FSM_ZOOM_ZERO = 0x40;
constexpr unsigned FSM_STRIP_BACKGROUND = 0x80;
constexpr unsigned FSM_TAGS = 0x100;
constexpr unsigned FSM_ALL = 0xFFFF;
// A change of the selected interval with the time zoom on: the zoom view alone.
constexpr unsigned FSM_ZOOM_ONLY = 0x5C;

struct CFieldSchematicView {
    int width = 0, height = 0; // the picture's client size
    int selected = 0;          // the interval shown enlarged (a valid row)
    int quantity = 0;          // 0 amplitude, 1 phase (radians), 2 detuning
    bool showFinal = false;    // also the end values of scanned quantities
    bool timeZoom = false;
    int lineThickness = 0;     // 0..3
};

// The parts of the picture.
struct CFieldSchematicGeometry {
    int xL = 0, yT = 0, xR = 0, y45 = 0, y55 = 0;
    CRect main, zoom, top, bottom, left; // zoom and bottom are empty without zoom
};
CFieldSchematicGeometry FieldSchematicGeometry(int width, int height, bool zoom);

// Value ranges per transition of the shown quantity: over every interval and both groups, the
// initial values (and, with showFinal, the end values) of the groups on transition t, widened
// to include 0. A transition whose range has no width gets -span/2 .. span/2 when its amplitude
// varies, else it is not shown. span is the widest range (1 when none is wider than 0).
struct CFieldRanges {
    double min[6] = {0, 0, 0, 0, 0, 0};
    double max[6] = {0, 0, 0, 0, 0, 0};
    bool shown[6] = {false, false, false, false, false, false};
    int count = 0; // shown transitions
    double span = 1.0;
};
CFieldRanges FieldQuantityRanges(const CQRTDoc& doc, int quantity, bool showFinal);

// Time ranges (µs) of the main view (first start .. last end) and of the zoom view (the
// selected interval with half its width on either side, within the main range).
void FieldTimeRanges(const CQRTDoc& doc, int selected, double& mainFrom, double& mainTo,
                     double& zoomFrom, double& zoomTo);

// The schematic in the drawing mode (FSM_* bits). Runs twice: backgrounds, zero lines and zoom
// lines first, then curves and level tags on top; the time-window marks in both runs. layout
// is called for the FSM_LAYOUT bit (the pane lays out its tabs and picture).
void DrawFieldSchematic(CDC& dc, const CQRTDoc& doc, const CFieldSchematicView& view,
                        unsigned mode, const CFieldColours& colours,
                        const std::function<void()>& layout = {});

// A time-window mark in a strip: flags bit 0 pointing down, 0x10 a mark (triangle) at xa,
// 0x20 a bracket from xa to xb. Nothing unless xa >= 0 and xb >= 0; clipped to the strip.
void DrawTimeMark(CDC& dc, const CRect& strip, int xa, int xb, COLORREF colour, int width,
                  unsigned flags);

// One row of the interval list: marker box at the left (the scan letter in white on the
// highlight colour, or an empty white box), then the text; the focus is the caller's.
// picture: the row is valid and its whole picture or its selection is asked for.
void DrawIntervalListRow(CDC& dc, const CRect& r, const std::string& text, char marker,
                         bool picture, bool selected, const LOGFONT& font,
                         const CFieldColours& colours);

// One tab of the tab row: the tab's rectangle filled with the form colour and its text
// centred; a tab that is not the selected one is moved one pixel right and down.
void DrawFieldTab(CDC& dc, const CRect& r, const std::string& text, bool selected,
                  const LOGFONT& font, const CFieldColours& colours);
