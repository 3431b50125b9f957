#pragma once

class CDC;

// Printer metrics of a device context by index (conversions truncate toward zero):
// 1 physical width, 2 physical height (pixels); 3, 4 pixels per inch along x and y; 5, 6 the
// sheet in hundredths of a millimetre; 7, 8 the sheet in report units (thousandths of an
// inch); 9, 10 the offsets of the printable area in report units; 11, 12 the printable width
// and height in report units. 0 for any other index or a resolution of 0.
int GetDeviceMetric(const CDC& dc, int index);
