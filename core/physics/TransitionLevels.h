#pragma once

// Transitions are numbered 0..5 in the order 1-2, 1-3, 2-3, 1-4, 2-4, 3-4 (levels counted from
// 1), so that the transitions of a smaller atom are a prefix of those of a larger one. Both
// functions give 0-based levels and continue the pattern beyond 5 (t = 6 gives 0 and 4).

// The smallest u >= 1 with u(u+1)/2 > t; 0 for t < 0.
int TransUpperLevel(int t);
// t - u(u-1)/2 with u the upper level; t itself for t < 0.
int TransLowerLevel(int t);
