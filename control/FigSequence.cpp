/*
 * Chooses demo figures by number and paints them. A seed fixes the shuffled order and the starting
 * position; from there Next counts on from the current figure, while NextRandom walks the shuffled
 * order from m_nPos. Both leave their result in m_nCurrent, which GetSampleID and Draw read. A
 * host can set m_nCurrent to any number, so these two test its range before they use it.
 */
#include "control/FigSequence.h"

#include "control/OrvistoResources.h"
#include "core/drawing/BitmapLoader.h"

#include <ctime>
#include <memory>
#include <utility>

CFigSequence::CFigSequence() : CFigSequence(static_cast<std::uint32_t>(std::time(nullptr))) {}

CFigSequence::CFigSequence(std::uint32_t seed) { Shuffle(seed); }

void CFigSequence::Shuffle(std::uint32_t seed) {
    CRandom random(seed);
    m_order.resize(kFigures);
    for (int i = 0; i < kFigures; ++i)
        m_order[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
    // Entries are only swapped, so the order stays a permutation: every figure is in it exactly
    // once.
    for (int i = 0; i < kFigures; ++i) {
        const int j = random.Next() % kFigures;
        std::swap(m_order[static_cast<std::size_t>(i)], m_order[static_cast<std::size_t>(j)]);
    }
    m_nPos = random.Next() % kFigures;
    m_nCurrent = static_cast<int>(m_order[static_cast<std::size_t>(m_nPos)]);
}

int CFigSequence::Next() {
    // Any int may have been put through FigID: keep the arithmetic in range, then follow the
    // remainder of C (a negative figure gives a negative or zero next one).
    m_nCurrent = static_cast<int>((static_cast<long long>(m_nCurrent) + 1) % kFigures);
    return m_nCurrent;
}

int CFigSequence::NextRandom(int lNotThis) {
    if (m_nPos < 0)
        m_nPos = 0;
    const int size = static_cast<int>(m_order.size());
    if (size > 0) {
        m_nPos %= size;
        // At most two figures are refused, so 29 steps, more than one round of 24, must find
        // another one in a full permutation. With 5, 9, 2 at positions 0 to 2, m_nPos 0, figure 5
        // shown and lNotThis 9, position 1 is refused and position 2 gives figure 2.
        for (int attempt = 0; attempt < 29; ++attempt) {
            m_nPos = (m_nPos + 1) % size;
            const int b = static_cast<int>(m_order[static_cast<std::size_t>(m_nPos)]);
            if (b != lNotThis && b != m_nCurrent) {
                m_nCurrent = b;
                return b;
            }
        }
    }
    // A full permutation never gets here. An empty order does, and then the numeric successor is
    // taken without regard to lNotThis.
    if (m_nCurrent < 0)
        m_nCurrent = 0;
    m_nCurrent = (m_nCurrent + 1) % kFigures;
    return m_nCurrent;
}

int CFigSequence::GetSampleID() const {
    if (m_nCurrent < 0 || m_nCurrent > 23)
        return -1;
    if (m_nCurrent == 17)
        return 13;
    return m_nCurrent;
}

void CFigSequence::Draw(CDC* pDC, const CRect& rcBounds) {
    if (!pDC)
        return;
    const int W = rcBounds.Width(), H = rcBounds.Height();
    std::unique_ptr<CBitmap> bitmap;
    std::vector<COLORREF> palette;
    // Only the figures are drawn: other ids (which would reach other bitmaps of the module
    // once offset by 201) show white.
    const bool loaded = m_nCurrent >= 0 && m_nCurrent < kFigures &&
                        LoadBitmapAndPalette(OrvistoBitmaps(),
                                             static_cast<unsigned>(kFirstFigureBitmap + m_nCurrent),
                                             *pDC, &bitmap, &palette);
    if (!loaded) {
        pDC->FillSolidRect(CRect{0, 0, W, H}, RGB(255, 255, 255));
        return;
    }
    const CSize size = bitmap->GetSize();
    // The bitmap keeps its own size. The fills below cover the strips to its right and beneath it,
    // and each is skipped where the bitmap reaches the edge.
    pDC->BitBlt(0, 0, size.cx, size.cy, *bitmap, 0, 0);
    if (size.cx < W)
        pDC->FillSolidRect(CRect{size.cx, 0, W, H}, RGB(255, 255, 255));
    if (size.cy < H)
        pDC->FillSolidRect(CRect{0, size.cy, W, H}, RGB(255, 255, 255));
}
