#pragma once
#include <string>

// What the page setup shows and stores: the four page margins (left, top, right, bottom),
// kept in twips and shown in the measurement unit of the preferences, hundredths of a
// millimetre or thousandths of an inch, as a number of millimetres or inches.

// Dialog units per inch: 2540 (hundredths of a millimetre) or 1000 (thousandths of an inch).
int PageSetupUnitsPerInch(bool metric);
// A margin in twips as the dialog shows it: twips * u / 1440 (rounded), rounded to tens.
int MarginToDialogUnits(int twips, bool metric);
// A margin from the dialog: rounded to tens, then * 1440 / u (rounded) twips.
int MarginFromDialogUnits(int units, bool metric);
// "25.4" (millimetres) or "0.75" (inches): the shortest decimal text of the dialog units.
std::string FormatMargin(int units, bool metric);
// A margin typed in millimetres or inches, in dialog units (nearest); false for text that is
// not a number, a negative number or one beyond 100 inches.
bool ParseMargin(const std::string& text, bool metric, int& units);
// The caption of the margins group: "Margins (millimeters)" or "Margins (inches)".
const char* PageSetupMarginsCaption(bool metric);
// Whether margins (twips) leave a printable area on a sheet of width x height twips.
bool MarginsFitSheet(const int twips[4], int sheetWidth, int sheetHeight);
