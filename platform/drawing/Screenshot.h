#pragma once
#include <string>

#include <wx/image.h>

class wxWindow;

// Lets pending events run for about the given time so that windows are mapped and painted.
void PumpEvents(int milliseconds = 100);

// Writes what a shown window looks like on the screen (its client and children, as the X
// server holds them) to a PNG file; false when the window is not on the screen.
bool SaveWindowScreenshot(wxWindow* window, const std::string& path);

// What a shown window paints, drawn by the toolkit into a picture of the window's size through
// the window's own drawing (its paint handler and its children's): the same pixels the screen
// gets, but free of whatever other windows cover it.
wxImage WindowPaintedImage(wxWindow* window);
