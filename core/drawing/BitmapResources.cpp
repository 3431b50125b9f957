/*
 * Looks a picture up among those already made and, on a miss, runs its maker and stores the
 * result.
 */
#include "core/drawing/BitmapResources.h"

const CDibImage* CBitmapResources::Find(unsigned id) const {
    auto made = m_made.find(id);
    if (made == m_made.end()) {
        auto maker = m_makers.find(id);
        if (maker == m_makers.end())
            return nullptr;
        auto image = std::make_unique<CDibImage>(maker->second(id));
        made = m_made.emplace(id, std::move(image)).first;
    }
    const CDibImage* image = made->second.get();
    // A malformed picture stays stored, so later calls return nullptr without running the maker
    // again.
    if (image->IsEmpty() ||
        image->bits.size() != static_cast<std::size_t>(image->width) *
                                  static_cast<std::size_t>(image->height))
        return nullptr;
    return image;
}
