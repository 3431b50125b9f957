#pragma once
#include "core/numbers/BitFields.h"

#include <string>

class CFigureData;

// The rules of the 2D Edit Figure dialog over a working copy of a figure's four style words:
// what each control shows for the selected component c (0..3) and axes item k (0..4), what a
// saving exchange stores, and which controls are shown. The dialog moves the values between
// these functions and its controls.

// Bit b and nibble n of four style words (word b / 32; nibble n holds bits 4n..4n + 3).
int StyleBit(const DWORD style[4], unsigned bit);
void SetStyleBit(DWORD style[4], unsigned bit, int value);
int StyleNibble(const DWORD style[4], unsigned nibble);
void SetStyleNibble(DWORD style[4], unsigned nibble, int value);

// The options of axes item k: the bits that check boxes a and b edit, their texts (empty and
// hidden for the grid items, whose bit 63 nothing else reads) and the nibble of the tick size
// slider (-1: hidden).
struct CAxesItemOptions {
    unsigned bitA;
    unsigned bitB;
    const char* textA;
    const char* textB;
    int tickSizeNibble;
};
constexpr int EDITFIG2D_AXES_ITEMS = 5;
// Items outside 0..4 read as item 0.
const CAxesItemOptions& AxesItemOptions(int k);
// The texts of the axes item list, in order.
const char* AxesItemName(int k);

// The values of the style controls.
struct CEditFig2DFields {
    int line = 0;       // line style of component c (0..11)
    int marker = 0;     // marker style of component c (0..14)
    int markerSize = 0; // marker size of component c (0..15)
    bool legend = false;
    int axesLine = 0;   // line style of axes item k
    bool optionA = false;
    bool optionB = false;
    int tickSize = 0;   // tick size of items 3 and 4 (0..15)
};

CEditFig2DFields LoadEditFig2DFields(const DWORD style[4], int c, int k);
// Stores the fields into the copy; the tick size only for items 3 and 4.
void StoreEditFig2DFields(const CEditFig2DFields& f, int c, int k, DWORD style[4]);

// Which of the optional controls are shown: the marker size while a marker is chosen, the
// tick size for the tick items, the option check boxes except for the grid items.
struct CEditFig2DVisibility {
    bool markerSize = false;
    bool tickSize = false;
    bool options = false;
};
CEditFig2DVisibility EditFig2DVisibility(int marker, int k);

// The component that the dialog selects first: the first shown one, 0 when none is.
int FirstShownComponent(const DWORD style[4]);

// The check list's rows into the copy: bit 32 + c takes (checks[c] & 1); true when a bit
// changed.
bool StoreComponentChecks(const int checks[4], DWORD style[4]);

// The text a limit edit shows: for an automatic limit "auto (" + the value with at most 4
// significant digits + ")" in a figure window, "auto" for a report object; otherwise the value
// with 15 significant digits.
std::string LimitFieldText(const CFigureData& data, int i, bool reportObject);

// Whether a limit text is taken as a number: it holds a digit and neither "a" nor "A".
// Anything else makes the limit automatic.
bool LimitTextIsNumber(const std::string& text);
// The text as a double, as a dialog's number field reads it: optional blanks, an optional
// sign, a decimal number with optional exponent, optional blanks, nothing else.
bool ParseDialogDouble(const std::string& text, double& out);

// Saving of limit i from its edit's text: a number clears the automatic bit and is stored; a
// text that is no number clears the bit but stores nothing and returns false (the exchange
// stops there); any other text sets the automatic bit and keeps the value.
bool StoreLimitText(CFigureData& data, int i, const std::string& text);

// For the pairs (0, 1) and (2, 3): two manual limits less than 1e-300 apart become -1 and 1,
// both automatic.
void FixEqualLimitPairs(CFigureData& data);
