/*
 * Makes objects of one class through the creation function passed to the constructor. The factory
 * itself counts as a live object of the module from constructor to destructor, and LockServer
 * passes its lock on to the same COrvistoApp. References start at one, held by whoever constructed
 * it.
 */
#include "control/OrvistoFactory.h"

#include "control/OrvistoApp.h"

COrvistoFactory::COrvistoFactory(const CGuid& clsid, CreateFn create)
    : m_clsid(clsid), m_create(create) {
    COrvistoApp::Instance().ObjectCreated();
}

COrvistoFactory::~COrvistoFactory() { COrvistoApp::Instance().ObjectDestroyed(); }

ComResult COrvistoFactory::QueryInterface(const CGuid& iid, void** object) {
    if (!object)
        return COM_E_POINTER;
    if (iid == IID_IComponent || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return COM_OK;
    }
    *object = nullptr;
    return COM_E_NOINTERFACE;
}

std::uint32_t COrvistoFactory::AddRef() { return ++m_refs; }

std::uint32_t COrvistoFactory::Release() {
    const std::uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

ComResult COrvistoFactory::CreateInstance(IComponent* outer, const CGuid& iid, void** object) {
    if (!object)
        return COM_E_POINTER;
    *object = nullptr;
    // The out pointer is already null here, so a refused aggregation leaves no stale address.
    if (outer)
        return COM_E_NOAGGREGATION;
    return m_create(iid, object);
}

ComResult COrvistoFactory::LockServer(bool lock) {
    COrvistoApp::Instance().Lock(lock);
    return COM_OK;
}
