#pragma once
#include <cstdint>
#include <string_view>

class CArchive;

// Base of every class that the archive writes and reads as an object (with a class tag): the
// report's draw objects, the figure windows, the figure data. A concrete class names itself,
// gives its schema and registers a creator with CObjectFactory under the same name.
class CObject {
public:
    // Schema written in class tags; every stored class uses it. Stored schemas that differ
    // (older files carry 1200) are read the same way.
    static constexpr std::uint16_t kSchema = 2200;

    virtual ~CObject() = default;

    // Name written in the class tag; must match the name registered with CObjectFactory.
    // The base gives an empty name, which cannot be stored.
    virtual std::string_view GetClassName() const { return {}; }
    virtual std::uint16_t GetSchema() const { return kSchema; }

    // Stores or loads the object's own record (after the class tag).
    virtual void Serialize(CArchive& ar);

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
