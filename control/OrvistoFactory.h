#pragma once
#include "platform/component/ComponentInterfaces.h"

// The class factory of one of the module's classes.
class COrvistoFactory final : public IClassFactory {
public:
    // Makes a new object and hands out its interface iid (one reference).
    using CreateFn = ComResult (*)(const CGuid& iid, void** object);

    COrvistoFactory(const CGuid& clsid, CreateFn create);

    ComResult QueryInterface(const CGuid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    ComResult CreateInstance(IComponent* outer, const CGuid& iid, void** object) override;
    ComResult LockServer(bool lock) override;

    const CGuid& ClassId() const { return m_clsid; }

private:
    ~COrvistoFactory();

    std::uint32_t m_refs = 1;
    CGuid m_clsid;
    CreateFn m_create;
};
