#pragma once
#include "core/base/Types.h"

#include <string>
#include <vector>

class wxDC;
class wxWindow;

// The look of a pane whose real contents are not there yet: its background, its name at the
// top left and a few lines of what the document holds for it.
void PaintPanePlaceholder(wxWindow* pane, wxDC& dc, COLORREF background, COLORREF text,
                          const std::string& title, const std::vector<std::string>& lines);

// Splits a text at its line breaks (CR LF or LF).
std::vector<std::string> SplitLines(const std::string& text);
