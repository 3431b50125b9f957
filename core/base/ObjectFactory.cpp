/*
 * Keeps one map from class names to creator functions, which registration fills and Create
 * searches to build an object by name.
 */
#include "core/base/ObjectFactory.h"

#include "core/base/Archive.h"

void CObject::Serialize(CArchive&) {}

CObjectFactory& CObjectFactory::Instance() {
    // Function-local so that registrars in other object files may run in any order.
    static CObjectFactory factory;
    return factory;
}

void CObjectFactory::Register(const std::string& className, Creator create) {
    m_creators[className] = std::move(create);
}

bool CObjectFactory::IsRegistered(std::string_view className) const {
    return m_creators.find(className) != m_creators.end();
}

std::unique_ptr<CObject> CObjectFactory::Create(std::string_view className) const {
    auto it = m_creators.find(className);
    // Calling an empty std::function would throw, so a name registered with one gives null too,
    // although IsRegistered is true for it.
    if (it == m_creators.end() || !it->second)
        return nullptr;
    return it->second();
}
