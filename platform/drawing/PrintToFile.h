#pragma once
#include <string>

class wxPrintout;
class wxPrintData;

// Prints every page of a printout into a PDF file without a dialog, through GTK's export
// operation. The sheet is the print data's paper (letter when it names none) in its
// orientation, with the whole sheet printable; the printout sees a printer of dpi pixels per
// inch. False (and error set) when the file could not be written.
bool PrintToPdfFile(wxPrintout& printout, const wxPrintData& data, const std::string& path,
                    int dpi = 300, std::string* error = nullptr);

// The sheet of the print data's paper in tenths of a millimetre (letter when it names none),
// width and height swapped for landscape.
void PaperSizeTenthsMM(const wxPrintData& data, int& width, int& height);
