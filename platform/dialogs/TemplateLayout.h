#pragma once

class wxTopLevelWindow;
class wxWindow;

// The width a window needs for its caption to show whole in a title bar (the caption in the
// bold interface font beside the boxes a window manager puts there); 0 without a caption.
int CaptionWidth(const wxTopLevelWindow* window);

// After a template's controls are made and filled: a dialog too narrow for its caption
// widens to it; a control whose text the toolkit cannot show in the template's width (a check
// box, a button, the shown item of a list) grows into the free room beside it; where that is
// not enough, the controls to its right move over, the group boxes that hold it widen, and a
// dialog's client area with them. Positions stay the template's wherever the text fits.
void FitControlsToText(wxWindow* host);
