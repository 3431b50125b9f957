/*
 * Inverts the triangular numbering of level pairs: t = 4 gives upper level 3 (3 <= 4 < 6) and
 * lower 1.
 */
#include "core/physics/TransitionLevels.h"

#include <cstdint>

int TransUpperLevel(int t) {
    if (t < 0)
        return 0;
    std::int64_t u = 1;
    while (u * (u + 1) / 2 <= t)
        ++u;
    return static_cast<int>(u);
}

int TransLowerLevel(int t) {
    if (t < 0)
        return t;
    const std::int64_t u = TransUpperLevel(t);
    return static_cast<int>(t - u * (u - 1) / 2);
}
