/*
 * Keeps recorded texts in the order they were added and hands out copies by index.
 */
#include "figures/data/FigBitmap.h"

bool CFigBitmap::AddText(const CRecordedText& t) {
    m_Texts.push_back(t);
    return true;
}

bool CFigBitmap::GetText(int i, CRecordedText& out) const {
    if (i < 0 || i >= TextCount())
        return false;
    out = m_Texts[static_cast<size_t>(i)];
    return true;
}
