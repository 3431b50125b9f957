#pragma once
#include "core/drawing/DibImage.h"

#include <map>
#include <memory>

// The bitmap resources of one module (the program or a component module), by resource id.
// Each picture is made by its maker function the first time it is asked for and kept.
class CBitmapResources {
public:
    using Maker = CDibImage (*)(unsigned id);

    void Add(unsigned id, Maker maker) { m_makers[id] = maker; }
    bool Has(unsigned id) const { return m_makers.count(id) != 0; }
    // nullptr for an id the module does not have (or whose maker gave an empty picture).
    const CDibImage* Find(unsigned id) const;

private:
    std::map<unsigned, Maker> m_makers;
    mutable std::map<unsigned, std::unique_ptr<CDibImage>> m_made;
};
