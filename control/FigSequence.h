#pragma once
#include "core/drawing/DC.h"
#include "core/numbers/Random.h"
#include "core/base/Types.h"

#include <cstdint>
#include <vector>

// Which of the 24 figures a demo-figure control shows: a random start in a shuffled order,
// the next figure in numeric order, or a jump along the shuffled order to a figure that is
// neither the one shown nor one the caller names (so that two controls side by side never
// change to the same sample).
class CFigSequence {
public:
    static constexpr int kFigures = 24;

    // Seeds its own generator with the current time in whole seconds, so that two sequences
    // made within the same second get the same order and the same first figure. The
    // calculation's generator is never touched.
    CFigSequence();
    explicit CFigSequence(std::uint32_t seed);
    virtual ~CFigSequence() = default;

    // The next figure in numeric order (23 is followed by 0); the shuffled position stays.
    int Next();
    // The next figure of the shuffled order that is neither lNotThis nor the current one.
    int NextRandom(int lNotThis);
    // The built-in sample the current figure shows: -1 for a figure outside 0..23, 13 for
    // figure 17 (a second view of sample 13), otherwise the figure's own number.
    int GetSampleID() const;
    // Paints the current figure at the device origin (the control's top-left corner); the
    // rest of rcBounds (only its size counts) is white. A figure outside 0..23 is all white.
    void Draw(CDC* pDC, const CRect& rcBounds);

    int m_nCurrent = 0;           // figure shown; the FigID property may set any value
    int m_nPos = 0;               // position in m_order that NextRandom continues from
    std::vector<std::uint32_t> m_order; // a permutation of 0..23

private:
    void Shuffle(std::uint32_t seed);
};
