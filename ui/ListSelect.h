#pragma once

class wxVListBox;

// Selects row i of the list clamped to its rows (a negative i keeps a present selection) and
// returns the selected row, -1 for an empty list. The selection changes only when it differs.
int SelectClamped(wxVListBox* list, int i);
// Redraws row i of the list at once.
void RedrawRow(wxVListBox* list, int i);
