#pragma once
#include "core/records/FontRecords.h"
#include "core/base/Types.h"

#include <string>

class CAtomData;
class CDC;

// The pictures of the Atom Editor: the schematic of the energy levels and the owner-drawn rows
// of its transition list and level-count combo. All coordinates are device pixels of an
// MM_TEXT context; colours are plain RGB values, handed to the device palette-relative.

struct CAtomColours {
    COLORREF highlight = RGB(0, 0, 128);        // selection and scan markers
    COLORREF levels[4] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 128, 0), RGB(255, 0, 255)};
    COLORREF background = RGB(0, 0, 0);         // picture background
    COLORREF lines = RGB(255, 255, 255);        // zoom lines
};

struct CSchematicView {
    int width = 0, height = 0; // the picture's client size
    int selected = 0;          // the transition shown enlarged
    bool showFinal = false;    // end values of scanned quantities instead of initial ones
    int lineThickness = 1;     // 0..3: dots of 1, 2, 4 or 8 pixels
    bool validSet = true;      // the checked transitions form a spanning tree
};

// The schematic: at the left every level as a band of dots, one dot per ensemble member drawn
// at its level energy (Gaussian draws with each defined transition's FWHM); at the right the
// selected transition's two levels enlarged between zoom lines, in a frame. The random
// sequence starts from seed 1 at every drawing (so repaints agree) and the shared generator's
// state is put back afterwards, so a repaint never changes a calculation's draws. With an
// invalid set only the background is drawn; a 2-level atom has the left picture only.
void DrawAtomSchematic(CDC& dc, const CAtomData& atom, const CSchematicView& view,
                       const CAtomColours& colours);

// One row of the transition list right of its check box: marker box, level box, text and
// focus rectangle in the rectangle r. picture: the row is valid and its whole picture or its
// selection is asked for.
void DrawTransListRow(CDC& dc, const CRect& r, int t, const std::string& text, char marker,
                      bool picture, bool selected, bool focused, const LOGFONT& font,
                      const CAtomColours& colours);

// One item of the level-count combo (item i stands for i + 2 levels): n coloured cells, and in
// the dropped list the text "%d levels" beside them. inList: an item of the dropped list (the
// closed combo's field shows only the cells across the whole item); itemWidth: the width of
// the cells' part in the list.
void DrawLevelsComboItem(CDC& dc, const CRect& r, int item, bool picture, bool inList,
                         bool selected, bool focused, int itemWidth, const LOGFONT& font,
                         const CAtomColours& colours);

// Level and band arithmetic of the schematic, for tests: the left picture's horizontal extent
// (u' .. xA) and the enlarged picture's (xB .. xC) for a picture width and level count.
struct CSchematicGeometry {
    int u = 0, left = 0, xA = 0, xB = 0, xC = 0;
    int y1 = 0, y2 = 0, y3 = 0, y4 = 0;
};
CSchematicGeometry SchematicGeometry(int width, int height, int levels);
