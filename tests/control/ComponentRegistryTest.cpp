/*
 * Checks the value types and bookkeeping that component registration rests on: GUID text, variant
 * conversions, result codes, and the entries for classes and type libraries. The registry tests
 * lay a CComponentRegistry over a settings store held in memory. What the registry writes can so
 * be read back or counted in the store, and a broken entry can be planted there for the registry
 * to read. Each test makes its own store, so their order does not matter.
 */
#include "control/OrvistoIds.h"
#include "core/component/ComponentRegistry.h"
#include "core/component/ComponentTypes.h"
#include "core/component/Guid.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace {

TEST(Guid, WrittenFormRoundTrips) {
    EXPECT_EQ(CLSID_Orvisto.ToString(), "{6D2C8E13-4A7B-4F3E-9C51-7E0B2A9F3C61}");
    EXPECT_EQ(LIBID_ORVISTOLib.ToString(), "{6D2C8E10-4A7B-4F3E-9C51-7E0B2A9F3C61}");
    // The default CGuid{} is in the list so that a GUID with no value set also has a written form
    // that parses back to itself.
    for (const CGuid& g : {CLSID_Orvisto, CLSID_OrvistoPropPage, DIID__DOrvisto, CGuid{}}) {
        auto back = CGuid::Parse(g.ToString());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, g);
    }
    // Parse takes lower-case digits and text without braces, although ToString writes upper case
    // within braces.
    auto lower = CGuid::Parse("6d2c8e14-4a7b-4f3e-9c51-7e0b2a9f3c61");
    ASSERT_TRUE(lower);
    EXPECT_EQ(*lower, CLSID_OrvistoPropPage);
}

TEST(Guid, MalformedTextIsRejected) {
    // Braces come as a pair or not at all; a missing digit, a shifted or wrong separator, a
    // non-hex digit or a leading space also fails.
    for (const char* text : {"", "{}", "{6D2C8E13-4A7B-4F3E-9C51-7E0B2A9F3C6}",
                             "{6D2C8E13-4A7B-4F3E-9C51-7E0B2A9F3C61", "6D2C8E13-4A7B-4F3E-9C51-7E0B2A9F3C61}",
                             "{6D2C8E13+4A7B-4F3E-9C51-7E0B2A9F3C61}", "{6D2C8E13-4A7B-4F3E-9C51-7E0B2A9F3C6G}",
                             "{6D2C8E13-4A7B-4F3E-9C517-E0B2A9F3C61}", " {6D2C8E13-4A7B-4F3E-9C51-7E0B2A9F3C61}"})
        EXPECT_FALSE(CGuid::Parse(text)) << text;
}

TEST(ComponentVariant, ConversionsBetweenIntegersAndBooleans) {
    std::int32_t v = 99;
    bool b = false;
    EXPECT_TRUE(CVariant::Bool(true).ToLong(&v));
    // True converts to -1, all bits set, not to 1.
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(CVariant::Long(5).ToBool(&b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(CVariant::Long(0).ToBool(&b));
    EXPECT_FALSE(b);
    // A known value goes in first, to show that a failed conversion leaves the output as it was.
    v = 42;
    EXPECT_FALSE(CVariant{}.ToLong(&v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(ComFailed(COM_E_SELFREG_CLASS));
    EXPECT_EQ(static_cast<std::uint32_t>(COM_E_SELFREG_TYPELIB), 0x80040200u);
}

TEST(ComponentRegistry, ClassAndTypeLibraryComeAndGoWithoutTrace) {
    CMemorySettingsStore store;
    store.PutInt("General", "GEN1", 7); // somebody else's value stays
    CComponentRegistry reg(store);
    CComponentRegistry::ClassEntry e;
    e.clsid = CLSID_Orvisto;
    e.progId = kOrvistoCtrlProgId;
    e.name = "Orvisto Control 2.0";
    e.modulePath = "/opt/zelkon/libOrvisto.so";
    e.control = true;
    e.miscStatus = kOrvistoMiscStatus;
    e.toolboxBitmap = 1;
    e.typeLib = LIBID_ORVISTOLib;
    reg.RegisterClass(e);
    reg.RegisterTypeLib(LIBID_ORVISTOLib, "1.0", "Orvisto ActiveX Control module", e.modulePath,
                        "/opt/zelkon");

    EXPECT_TRUE(reg.IsClassRegistered(CLSID_Orvisto));
    EXPECT_EQ(reg.ModulePath(CLSID_Orvisto), "/opt/zelkon/libOrvisto.so");
    EXPECT_EQ(reg.ProgIdOf(CLSID_Orvisto), "ORVISTO.OrvistoCtrl.1");
    // The lookup ignores case: the id was registered in mixed case.
    EXPECT_EQ(reg.ClassIdFromProgId("orvisto.orvistoctrl.1"), CLSID_Orvisto);
    EXPECT_EQ(reg.MiscStatus(CLSID_Orvisto), 0x20191u);
    EXPECT_EQ(store.GetString(CComponentRegistry::ClassSection(CLSID_Orvisto), "TypeLib"),
              LIBID_ORVISTOLib.ToString());
    EXPECT_TRUE(reg.IsTypeLibRegistered(LIBID_ORVISTOLib, "1.0"));
    EXPECT_FALSE(reg.IsClassRegistered(CLSID_OrvistoPropPage));
    EXPECT_FALSE(reg.ModulePath(CLSID_OrvistoPropPage));

    reg.UnregisterClass(CLSID_Orvisto, kOrvistoCtrlProgId);
    reg.UnregisterTypeLib(LIBID_ORVISTOLib, "1.0");
    EXPECT_FALSE(reg.IsClassRegistered(CLSID_Orvisto));
    EXPECT_FALSE(reg.IsTypeLibRegistered(LIBID_ORVISTOLib, "1.0"));
    EXPECT_FALSE(reg.ClassIdFromProgId(kOrvistoCtrlProgId));
    // The one entry left is GEN1, so no section of the class, its ProgID or the type library
    // remains.
    EXPECT_EQ(store.Size(), 1u);
}

TEST(ComponentRegistry, AnEmptyOrBrokenEntryIsNotAModule) {
    CMemorySettingsStore store;
    CComponentRegistry reg(store);
    // An empty path counts as no path, so a caller never gets an empty string to load.
    store.PutString(CComponentRegistry::ClassSection(CLSID_Orvisto), "InprocServer32", "");
    EXPECT_FALSE(reg.ModulePath(CLSID_Orvisto));
    store.PutString(CComponentRegistry::ProgIdSection("X.Y.1"), "CLSID", "{not a guid}");
    EXPECT_FALSE(reg.ClassIdFromProgId("X.Y.1"));
}

} // namespace
