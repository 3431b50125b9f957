#pragma once
#include <string>

class CFigureData;
class CFigureData3D;

// Tab-separated text of a figure's data, as written into results files and shown in the 2D
// data table. Numbers are written in the "C" notation whatever the locale.

// Flags of the 2D line builders: bit c (1, 2, 4, 8) shows component c (amplitude, phase in
// degrees, real part, imaginary part); EXPORT_ARGUMENT writes the argument first.
constexpr unsigned EXPORT_ARGUMENT = 0x8000;

// A value as printf's "% 13.6le" with an exponent of at least three digits: " 1.500000e+000",
// "-2.500000e-001".
std::string FormatExportValue(double v);

// The argument value of point i: "%d" of the truncated value when start and step are both
// whole numbers, else FormatExportValue.
std::string FormatExportArgument(double start, double step, int i);

// Label 1 cut to 14 characters, then a tab and the heading of each component in flags,
// ending with "\n". out is left untouched when flags hold no component.
void FormatDataHeader2D(const CFigureData* data, std::string& out, unsigned flags);
// Row i: the argument (with EXPORT_ARGUMENT) and the components in flags, tab-separated; empty
// when i is not a point.
void FormatDataRow2D(const CFigureData* data, int i, unsigned flags, std::string& out);
// The whole file text of a 2D figure with its shown components, lines ending in CR LF.
std::string DataFileText2D(const CFigureData* data);

// "1st/2nd argum", then a tab and each second-argument value; ending with "\n".
void FormatDataHeader3D(const CFigureData3D* data, std::string& out);
// Row i of the first argument: its value, then a tab and the shown component of each point
// along the second argument.
void FormatDataRow3D(const CFigureData3D* data, int i, std::string& out);
std::string DataFileText3D(const CFigureData3D* data);

// Creates (or empties) the file at path and writes the text; false with a message in *error
// when the file cannot be created or written.
bool WriteDataFile2D(const CFigureData* data, const std::string& path, std::string* error);
bool WriteDataFile3D(const CFigureData3D* data, const std::string& path, std::string* error);
