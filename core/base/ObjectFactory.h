#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/Object.h"

// Creates stored objects from the class name of their class tag. Every class that can appear
// as an object in a file registers here once, before the first load, e.g. in its .cpp:
//
//   static const CObjectFactory::Registrar s_reg("CFigure2D",
//       [] { return std::make_unique<CFigure2D>(); });
//
// (a static registrar runs when its object file is linked in; a class that the program never
// names otherwise can call CObjectFactory::Instance().Register from a start-up function).
class CObjectFactory {
public:
    using Creator = std::function<std::unique_ptr<CObject>()>;

    static CObjectFactory& Instance();

    // A later registration under the same name replaces the earlier one.
    void Register(const std::string& className, Creator create);
    bool IsRegistered(std::string_view className) const;
    // Null when the class is unknown.
    std::unique_ptr<CObject> Create(std::string_view className) const;

    struct Registrar {
        Registrar(const std::string& className, Creator create) {
            Instance().Register(className, std::move(create));
        }
    };

private:
    std::map<std::string, Creator, std::less<>> m_creators;
};
