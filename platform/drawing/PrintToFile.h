#pragma once
#include <string>

class wxPrintout;
class wxPrintData;
class wxWindow;

// The sheet of the print data's paper in tenths of a millimetre (letter when it names none),
// width and height swapped for landscape.
void PaperSizeTenthsMM(const wxPrintData& data, int& width, int& height);

// The print operation of File > Print: GTK's print operation over the toolkit's printer
// context, every page of the printout. With an empty exportPath it shows GTK's print dialog
// (parent: the window it belongs to) and data takes the settings chosen there; otherwise it
// writes the pages into that PDF file with no dialog, as the dialog's "Print to File" does.
// False when cancelled or failed (error set when it failed).
bool RunPrintOperation(wxPrintout& printout, wxPrintData& data, wxWindow* parent,
                       const std::string& exportPath, std::string* error = nullptr);
