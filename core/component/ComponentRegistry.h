#pragma once
#include "core/component/Guid.h"
#include "core/settings/SettingsStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where component classes and their type libraries are registered in the settings store, in
// place of the system registry's class root:
//   [CLSID\{class id}]         Name, InprocServer32 (module path), ThreadingModel, ProgID,
//                              Control (1 for a control), MiscStatus, ToolboxBitmap32,
//                              TypeLib, Version
//   [ProgID\<ProgID>]          Name, CLSID
//   [TypeLib\{library id}\<version>]  Name (help text), Win32 (module path), HelpDir
// A module writes its entries in its self-registration and removes them when unregistered;
// a host looks up the module path of a class id.
class CComponentRegistry {
public:
    struct ClassEntry {
        CGuid clsid;
        std::string progId;     // empty: none
        std::string name;       // user type name
        std::string modulePath; // absolute path of the shared library
        std::string threadingModel = "Apartment";
        bool control = false;
        std::uint32_t miscStatus = 0;       // controls only
        int toolboxBitmap = 0;              // controls only: bitmap resource id
        std::optional<CGuid> typeLib;       // controls only
        std::string typeLibVersion = "1.0"; // controls only
    };

    explicit CComponentRegistry(CSettingsStore& store) : m_store(store) {}

    void RegisterClass(const ClassEntry& entry);
    // Removes the class's entries and, when progId is not empty, its ProgID entries.
    void UnregisterClass(const CGuid& clsid, std::string_view progId);
    bool IsClassRegistered(const CGuid& clsid) const;
    // Absent when the class is not registered (or has no module path).
    std::optional<std::string> ModulePath(const CGuid& clsid) const {
        return FindModulePath(m_store, clsid);
    }
    // The same on a store the caller only reads.
    static std::optional<std::string> FindModulePath(const CSettingsStore& store,
                                                     const CGuid& clsid);
    std::optional<std::string> ProgIdOf(const CGuid& clsid) const;
    std::optional<CGuid> ClassIdFromProgId(std::string_view progId) const;
    std::optional<std::uint32_t> MiscStatus(const CGuid& clsid) const;

    void RegisterTypeLib(const CGuid& libid, std::string_view version, std::string_view helpText,
                         std::string_view modulePath, std::string_view helpDir);
    void UnregisterTypeLib(const CGuid& libid, std::string_view version);
    bool IsTypeLibRegistered(const CGuid& libid, std::string_view version) const;

    static std::string ClassSection(const CGuid& clsid);
    static std::string ProgIdSection(std::string_view progId);
    static std::string TypeLibSection(const CGuid& libid, std::string_view version);

private:
    CSettingsStore& m_store;
};
