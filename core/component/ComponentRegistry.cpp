/*
 * Keeps component classes, ProgIDs and type libraries as key/value entries in the settings store
 * and reads them back. The three section builders give writers and readers the same section names,
 * while the key tables drive both removal and the registration tests. A class section and its
 * ProgID section refer to each other, so either identifier leads to the other. Nothing is cached:
 * a lookup shows what the store holds at that moment.
 */
#include "core/component/ComponentRegistry.h"

namespace {

// Has to name each key RegisterClass writes to the class section, because removal and
// IsClassRegistered go through this table; a key left out would survive UnregisterClass.
constexpr const char* kClassKeys[] = {"Name",           "InprocServer32", "ThreadingModel",
                                      "ProgID",         "Control",        "MiscStatus",
                                      "ToolboxBitmap32", "TypeLib",       "Version"};
constexpr const char* kProgIdKeys[] = {"Name", "CLSID"};
constexpr const char* kTypeLibKeys[] = {"Name", "Win32", "HelpDir"};

} // namespace

std::string CComponentRegistry::ClassSection(const CGuid& clsid) {
    return "CLSID\\" + clsid.ToString();
}

std::string CComponentRegistry::ProgIdSection(std::string_view progId) {
    return "ProgID\\" + std::string(progId);
}

// The version is part of the section name, so versions of one library stand side by side and are
// removed separately.
std::string CComponentRegistry::TypeLibSection(const CGuid& libid, std::string_view version) {
    return "TypeLib\\" + libid.ToString() + "\\" + std::string(version);
}

// ProgID and the control keys are written conditionally, hence the clearing first: a control
// registered again as a plain class would otherwise keep Control 1.
void CComponentRegistry::RegisterClass(const ClassEntry& e) {
    const std::string section = ClassSection(e.clsid);
    // A new registration replaces whatever an older one left.
    for (const char* key : kClassKeys)
        m_store.Remove(section, key);
    m_store.PutString(section, "Name", e.name);
    m_store.PutString(section, "InprocServer32", e.modulePath);
    m_store.PutString(section, "ThreadingModel", e.threadingModel);
    if (!e.progId.empty()) {
        m_store.PutString(section, "ProgID", e.progId);
        const std::string progSection = ProgIdSection(e.progId);
        m_store.PutString(progSection, "Name", e.name);
        m_store.PutString(progSection, "CLSID", e.clsid.ToString());
    }
    if (e.control) {
        m_store.PutInt(section, "Control", 1);
        m_store.PutInt(section, "MiscStatus", e.miscStatus);
        // Path and resource id share one string: module /x/a.so with bitmap 5 gives "/x/a.so, 5".
        m_store.PutString(section, "ToolboxBitmap32",
                          e.modulePath + ", " + std::to_string(e.toolboxBitmap));
        if (e.typeLib)
            m_store.PutString(section, "TypeLib", e.typeLib->ToString());
        m_store.PutString(section, "Version", e.typeLibVersion);
    }
}

// The ProgID comes from the caller and is not looked up here. ProgIdOf reads one of the keys
// removed below, so ask it beforehand.
void CComponentRegistry::UnregisterClass(const CGuid& clsid, std::string_view progId) {
    const std::string section = ClassSection(clsid);
    for (const char* key : kClassKeys)
        m_store.Remove(section, key);
    if (!progId.empty()) {
        const std::string progSection = ProgIdSection(progId);
        for (const char* key : kProgIdKeys)
            m_store.Remove(progSection, key);
    }
}

bool CComponentRegistry::IsClassRegistered(const CGuid& clsid) const {
    const std::string section = ClassSection(clsid);
    // Control and MiscStatus are stored as integers, the other keys as strings, so both reads are
    // tried; one remaining key is enough.
    for (const char* key : kClassKeys)
        if (m_store.GetString(section, key) || m_store.GetInt(section, key))
            return true;
    return false;
}

std::optional<std::string> CComponentRegistry::FindModulePath(const CSettingsStore& store,
                                                              const CGuid& clsid) {
    auto path = store.GetString(ClassSection(clsid), "InprocServer32");
    if (path && path->empty())
        return std::nullopt;
    return path;
}

std::optional<std::string> CComponentRegistry::ProgIdOf(const CGuid& clsid) const {
    return m_store.GetString(ClassSection(clsid), "ProgID");
}

// Absent when the ProgID has no CLSID entry and also when the stored text does not parse.
std::optional<CGuid> CComponentRegistry::ClassIdFromProgId(std::string_view progId) const {
    auto text = m_store.GetString(ProgIdSection(progId), "CLSID");
    if (!text)
        return std::nullopt;
    return CGuid::Parse(*text);
}

std::optional<std::uint32_t> CComponentRegistry::MiscStatus(const CGuid& clsid) const {
    return m_store.GetInt(ClassSection(clsid), "MiscStatus");
}

void CComponentRegistry::RegisterTypeLib(const CGuid& libid, std::string_view version,
                                         std::string_view helpText, std::string_view modulePath,
                                         std::string_view helpDir) {
    // All three keys are written on each call, so no optional key can be left over as in
    // RegisterClass.
    const std::string section = TypeLibSection(libid, version);
    m_store.PutString(section, "Name", helpText);
    m_store.PutString(section, "Win32", modulePath);
    m_store.PutString(section, "HelpDir", helpDir);
}

void CComponentRegistry::UnregisterTypeLib(const CGuid& libid, std::string_view version) {
    const std::string section = TypeLibSection(libid, version);
    for (const char* key : kTypeLibKeys)
        m_store.Remove(section, key);
}

bool CComponentRegistry::IsTypeLibRegistered(const CGuid& libid, std::string_view version) const {
    const std::string section = TypeLibSection(libid, version);
    for (const char* key : kTypeLibKeys)
        if (m_store.GetString(section, key))
            return true;
    return false;
}
