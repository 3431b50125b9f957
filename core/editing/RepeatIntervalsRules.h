#pragma once
#include <string>
#include <vector>

class CQRTDoc;

// The rules of the Repeat Intervals dialog: a contiguous range of intervals is marked in a
// check list, one row is selected as the place before which the copies go.

constexpr int kRepeatMaxCopies = 100;

// The list row of interval i (0-based): " Interval # 1" for the first.
std::string RepeatIntervalRowText(int i);

// The marked range from the rows' check states: the lowest and the highest checked row (-1
// when none); with exactly one row, both are 0.
void MarkedRange(const std::vector<bool>& checked, int& first, int& last);

// The texts of the three number labels (1-based, "%u"; empty for a row outside the list or no
// row) and whether OK may be pressed (all three valid). first and last are taken in order.
struct CRepeatLabels {
    std::string first, last, before;
    bool okEnabled = false;
};
CRepeatLabels RepeatLabels(int first, int last, int selected, int rows);

// OK after the copies passed their check: with valid labels the marked intervals are copied
// `copies` times before the selected one (0 copies change nothing); the document is marked
// modified either way.
void RepeatMarkedIntervals(CQRTDoc& doc, int first, int last, int selected, int copies);
