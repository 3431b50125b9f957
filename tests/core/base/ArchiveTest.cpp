/*
 * These tests pin the byte format of CArchive by storing values into a byte vector, comparing the
 * bytes with hand-written ones, and loading them back through a second archive. Two small
 * registered classes supply the objects: CTestNode nests through an owned child, while CTestLeaf
 * adds nothing to its tag. Objects and classes draw their indices from one counter, so the
 * expected tags depend on the order of everything written before them. The later tests feed in
 * damaged, mistyped or too deeply nested streams and expect CArchiveException.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Archive.h"
#include "core/base/ObjectFactory.h"
#include "core/numbers/Random.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

// A small stored class: one 32-bit value and an optional owned child object.
class CTestNode : public CObject {
public:
    std::string_view GetClassName() const override { return "CTestNode"; }
    // One method serves both directions, so value and child keep the same order when stored and
    // loaded. With a null child the record is 6 bytes: 4 for the value and a 2-byte zero tag.
    void Serialize(CArchive& ar) override {
        ar.Io(m_value);
        if (ar.IsStoring())
            ar.WriteObject(m_child.get());
        else
            m_child = ar.ReadObjectAs<CTestNode>();
        // Sampled after the child, so it records what the archive reports once any nested record
        // is finished.
        m_schemaSeen = ar.GetObjectSchema();
    }
    std::int32_t m_value = 0;
    // Owned by the node; null when the stream holds a null tag, which is what ends a chain of
    // nested nodes.
    std::unique_ptr<CTestNode> m_child;
    std::uint16_t m_schemaSeen = 0;
};

// A second class with an empty record and an older schema.
class CTestLeaf : public CObject {
public:
    std::string_view GetClassName() const override { return "CTestLeaf"; }
    // 1200 is 0x04B0, so the bytes B0 04 follow the new-class marker in the streams below.
    std::uint16_t GetSchema() const override { return 1200; }
};

// Registration happens during static initialisation, before any test runs. The string must equal
// what GetClassName returns, because a loaded object is created from the name in the stream.
const CObjectFactory::Registrar s_regNode("CTestNode", [] { return std::make_unique<CTestNode>(); });
const CObjectFactory::Registrar s_regLeaf("CTestLeaf", [] { return std::make_unique<CTestLeaf>(); });

// Takes ints so that byte values and character literals can be mixed in one list; each is cut to
// its low 8 bits.
Bytes Hex(std::initializer_list<int> v) {
    Bytes b;
    for (int x : v)
        b.push_back(static_cast<std::uint8_t>(x));
    return b;
}

}  // namespace

TEST(Archive, PrimitivesAreRawLittleEndian) {
    Bytes out;
    CArchive ar(&out);
    ar.WriteByte(0xAB);
    ar.WriteWord(0x1234);
    ar.WriteDWord(0xDEADBEEF);
    // The two's complement form of -2 is 0xFFFFFFFE, stored as FE FF FF FF.
    ar.WriteInt(-2);
    ar.WriteDouble(1.0);  // 0x3FF0000000000000
    EXPECT_EQ(out, Hex({0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                        0, 0, 0, 0xF0, 0x3F}));

    CArchive in(out);
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadDWord(), 0xDEADBEEFu);
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadDouble(), 1.0);
    EXPECT_EQ(in.Remaining(), 0u);
    // All 19 bytes are used up by now, so reading even one more must throw.
    EXPECT_THROW(in.ReadByte(), CArchiveException);
}

TEST(Archive, IoMovesEitherWay) {
    Bytes out;
    {
        CArchive ar(&out);
        std::uint16_t w = 7;
        double d = -0.5;
        ar.Io(w);
        ar.Io(d);
    }
    CArchive in(out);
    std::uint16_t w = 0;
    double d = 0;
    in.Io(w);
    in.Io(d);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(d, -0.5);
}

// Counts below 65535 take one 16-bit word. From 65535 on, the word FFFF is a marker and a 32-bit
// count follows: 70000 is 0x00011170, stored as 70 11 01 00.
TEST(Archive, CountForms) {
    struct Case {
        std::size_t n;
        Bytes bytes;
    } cases[] = {
        {0, Hex({0, 0})},
        {65534, Hex({0xFE, 0xFF})},
        {65535, Hex({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {70000, Hex({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        Bytes out;
        CArchive ar(&out);
        ar.WriteCount(c.n);
        EXPECT_EQ(out, c.bytes) << c.n;
        CArchive in(out);
        // No elements follow the count here, yet with 0 passed the read must still return 70000
        // instead of refusing it.
        EXPECT_EQ(in.ReadCount(0), c.n);
    }
}

TEST(Archive, CountLargerThanRemainingDataIsRefused) {
    // 3 doubles announced, 2 present.
    Bytes b = Hex({3, 0});
    // Two count bytes plus 16 data bytes: room for two doubles, where three need 24.
    b.resize(2 + 16);
    CArchive in(b);
    EXPECT_THROW(in.ReadDoubleArray(), CArchiveException);
    // A huge 32-bit count must not allocate.
    Bytes h = Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    // The marker FFFF is followed by 0x7FFFFFFF, over two billion strings, with no data left
    // behind it.
    CArchive in2(h);
    EXPECT_THROW(in2.ReadStringArray(), CArchiveException);
}

// Lengths up to 254 take one byte, and those up to 65533 take FF and a word. 65534 already needs
// the 32-bit form, since as a word it would give FF FE FF, the wide-string marker refused in the
// next test.
TEST(Archive, StringLengthForms) {
    struct Case {
        std::size_t len;
        Bytes prefix;
    } cases[] = {
        {0, Hex({0x00})},
        {254, Hex({0xFE})},
        {255, Hex({0xFF, 0xFF, 0x00})},
        {65533, Hex({0xFF, 0xFD, 0xFF})},
        {65534, Hex({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Hex({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        std::string s(c.len, 'x');
        // A last byte above 0x7F shows that text passes through unchanged and that the end of the
        // string arrives. The check keeps the empty string from being indexed at -1.
        if (c.len)
            s[c.len - 1] = '\xB5';
        Bytes out;
        CArchive ar(&out);
        ar.WriteString(s);
        ASSERT_EQ(out.size(), c.prefix.size() + c.len) << c.len;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), out.begin())) << c.len;
        CArchive in(out);
        EXPECT_EQ(in.ReadString(), s);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(Archive, WideStringMarkerIsRefused) {
    Bytes b = Hex({0xFF, 0xFE, 0xFF, 0x01, 'a', 0});
    CArchive in(b);
    EXPECT_THROW(in.ReadString(), CArchiveException);
}

TEST(Archive, ArraysRoundTrip) {
    const std::vector<double> d = {1.5, -2.25, 1e300};
    const std::vector<std::int32_t> i = {101, -1, 0};
    const std::vector<std::uint32_t> w = {0xFFFFFFFFu};
    const std::vector<std::string> s = {"", "S axis", std::string(300, 'q')};
    Bytes out;
    {
        CArchive ar(&out);
        ar.WriteDoubleArray(d);
        ar.WriteIntArray(i);
        ar.WriteDWordArray(w);
        ar.WriteStringArray(s);
    }
    // count + raw elements: 2 + 24, 2 + 12, 2 + 4, 2 + 1 + 7 + 3 + 300
    EXPECT_EQ(out.size(), 26u + 14u + 6u + 313u);
    EXPECT_EQ(out[26], 3);  // int array count
    CArchive in(out);
    EXPECT_EQ(in.ReadDoubleArray(), d);
    EXPECT_EQ(in.ReadIntArray(), i);
    EXPECT_EQ(in.ReadDWordArray(), w);
    EXPECT_EQ(in.ReadStringArray(), s);
}

TEST(Archive, FirstObjectOfAClassCarriesTheNameLaterOnesTheClassIndex) {
    std::vector<std::unique_ptr<CObject>> list;
    auto a = std::make_unique<CTestNode>();
    a->m_value = 5;
    list.push_back(std::move(a));
    list.push_back(std::make_unique<CTestNode>());
    // A null element counts towards the list's 5 but takes no index, which is why class CTestLeaf
    // gets 4.
    list.push_back(nullptr);
    list.push_back(std::make_unique<CTestLeaf>());
    list.push_back(std::make_unique<CTestLeaf>());
    Bytes out;
    {
        CArchive ar(&out);
        ar.WriteObjectList(list);
    }
    // Indices: class CTestNode 1, object 2, object 3, class CTestLeaf 4, objects 5 and 6.
    const Bytes expected = Hex({
        5, 0,                                                  // count
        0xFF, 0xFF, 0x98, 0x08, 9, 0, 'C', 'T', 'e', 's', 't', 'N', 'o', 'd', 'e',
        5, 0, 0, 0, 0, 0,                                      // value 5, null child
        0x01, 0x80, 0, 0, 0, 0, 0, 0,                          // class 1 again
        0, 0,                                                  // null element
        0xFF, 0xFF, 0xB0, 0x04, 9, 0, 'C', 'T', 'e', 's', 't', 'L', 'e', 'a', 'f',
        0x04, 0x80,                                            // class 4 again
    });
    EXPECT_EQ(out, expected);

    CArchive in(out);
    auto back = in.ReadObjectList<CObject>();
    ASSERT_EQ(back.size(), 5u);
    auto* n0 = dynamic_cast<CTestNode*>(back[0].get());
    ASSERT_NE(n0, nullptr);
    EXPECT_EQ(n0->m_value, 5);
    // 2200 is 0x0898, the 98 08 stored after the new-class marker.
    EXPECT_EQ(n0->m_schemaSeen, 2200);
    EXPECT_NE(dynamic_cast<CTestNode*>(back[1].get()), nullptr);
    EXPECT_EQ(back[2], nullptr);
    EXPECT_NE(dynamic_cast<CTestLeaf*>(back[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<CTestLeaf*>(back[4].get()), nullptr);
    EXPECT_EQ(in.Remaining(), 0u);
}

// The root takes index 2 before its child is written, so the child becomes 3. The child's tag
// starts at offset 19: marker 2, schema 2, name length 2, name 9 and value 4.
TEST(Archive, NestedObjectsShareTheIndexCounter) {
    CTestNode root;
    root.m_child = std::make_unique<CTestNode>();
    root.m_child->m_value = 9;
    Bytes out;
    {
        CArchive ar(&out);
        ar.WriteObject(&root);
        ar.WriteObject(&root);  // already written: back-reference to object index 2
    }
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], 0x02);
    EXPECT_EQ(out[out.size() - 1], 0x00);
    // The child is the second object of class 1.
    EXPECT_EQ(out[19], 0x01);
    EXPECT_EQ(out[20], 0x80);

    CArchive in(out);
    auto r = in.ReadObjectAs<CTestNode>();
    ASSERT_TRUE(r && r->m_child);
    EXPECT_EQ(r->m_child->m_value, 9);
    // A back-reference where an owned object belongs is a fault.
    EXPECT_THROW(in.ReadObject(), CArchiveException);
}

// The stream says 1200 although CTestNode itself is stored with 2200; the number from the stream
// is the one reported.
TEST(Archive, AnyStoredSchemaIsAcceptedAndReported) {
    Bytes b = Hex({0xFF, 0xFF, 0xB0, 0x04, 9, 0, 'C', 'T', 'e', 's', 't', 'N', 'o', 'd', 'e',
                   1, 0, 0, 0, 0, 0});
    CArchive in(b);
    auto n = in.ReadObjectAs<CTestNode>();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->m_value, 1);
    EXPECT_EQ(n->m_schemaSeen, 1200);
}

TEST(Archive, BadTagsEndTheLoad) {
    const Bytes cases[] = {
        Hex({0xFF, 0xFF, 0x98, 0x08, 3, 0, 'C', 'X', 'Y'}),  // unknown class
        Hex({0x01, 0x80}),                                   // class index never introduced
        Hex({0x05, 0x00}),                                   // back-reference to nothing
        Hex({0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80}),           // big class tag, unknown index
        Hex({0xFF, 0xFF, 0x98, 0x08, 40, 0, 'C'}),           // name longer than the data
    };
    // Each case gets its own archive, so no class or object index carries over from the one
    // before.
    for (const auto& b : cases) {
        CArchive in(b);
        EXPECT_THROW(in.ReadObject(), CArchiveException);
    }
    // An object of the wrong class where a CTestNode belongs.
    Bytes leaf = Hex({0xFF, 0xFF, 0xB0, 0x04, 9, 0, 'C', 'T', 'e', 's', 't', 'L', 'e', 'a', 'f'});
    // This record is well formed and its class is registered, so the refusal comes from the type
    // asked for.
    CArchive in(leaf);
    EXPECT_THROW(in.ReadObjectAs<CTestNode>(), CArchiveException);
}

TEST(Archive, IndicesFrom0x7FFFUseTheLongForms) {
    // 0x7FFF indices: class 1, then objects 2..; writing 40000 objects passes 0x7FFF.
    constexpr int kCount = 40000;
    std::vector<std::unique_ptr<CObject>> list;
    for (int i = 0; i < kCount; ++i)
        list.push_back(std::make_unique<CTestLeaf>());
    // One more class introduced after index 0x7FFF: its later objects need the 32-bit form.
    list.push_back(std::make_unique<CTestNode>());
    // The first node introduces its class by name; only this second one refers back to the class
    // by index.
    list.push_back(std::make_unique<CTestNode>());
    Bytes out;
    {
        CArchive ar(&out);
        ar.WriteObjectList(list);
        ar.WriteObject(list[kCount - 1].get());  // back-reference to index kCount + 1
    }
    // Tail: the last node is 0x7FFF then 0x80000000 | class index (kCount + 2), its record
    // (value and null child, 6 bytes), then the back-reference 0x7FFF, kCount + 1.
    const std::size_t n = out.size();
    const std::uint32_t classIndex = kCount + 2;
    std::uint32_t tag;
    // Steps back over the 6-byte back-reference, the 6-byte record and the 4-byte tag. Copying
    // avoids an unaligned read, and the comparison relies on a little-endian host.
    std::memcpy(&tag, &out[n - 6 - 6 - 4], 4);
    EXPECT_EQ(tag, 0x80000000u | classIndex);
    std::uint32_t backRef;
    std::memcpy(&backRef, &out[n - 4], 4);
    EXPECT_EQ(backRef, static_cast<std::uint32_t>(kCount + 1));

    CArchive in(out);
    // Only the list is read; the 6 bytes of the back-reference after it stay in the archive.
    auto back = in.ReadObjectList<CObject>();
    ASSERT_EQ(back.size(), list.size());
    EXPECT_NE(dynamic_cast<CTestNode*>(back.back().get()), nullptr);
}

TEST(Archive, DeepNestingIsRefused) {
    // 200 nested nodes: each is a class reference, a value and the child's tag.
    Bytes b = Hex({0xFF, 0xFF, 0x98, 0x08, 9, 0, 'C', 'T', 'e', 's', 't', 'N', 'o', 'd', 'e',
                   0, 0, 0, 0});
    for (int i = 0; i < 200; ++i) {
        b.push_back(0x01);
        b.push_back(0x80);
        b.insert(b.end(), 4, 0);
    }
    // The null child of the innermost node completes the stream, so depth is the only ground for
    // refusing it.
    b.push_back(0);
    b.push_back(0);
    CArchive in(b);
    EXPECT_THROW(in.ReadObject(), CArchiveException);
}

// Truncating a valid stream at every offset and flipping bytes must end in an exception or a
// clean read, never a crash (the sanitizer build checks leaks and bad reads).
TEST(Archive, TruncatedAndCorruptedStreamsFailCleanly) {
    CTestNode root;
    root.m_value = 3;
    root.m_child = std::make_unique<CTestNode>();
    std::vector<std::unique_ptr<CObject>> list;
    list.push_back(std::make_unique<CTestLeaf>());
    list.push_back(nullptr);
    Bytes out;
    {
        CArchive ar(&out);
        ar.WriteString(std::string(300, 'z'));
        ar.WriteObject(&root);
        ar.WriteDoubleArray({1, 2, 3});
        ar.WriteObjectList(list);
        ar.WriteStringArray({"a", "bc"});
    }
    // Reads in exactly the order of the writes above; a step out of order would take one kind of
    // record for another.
    auto readAll = [](const Bytes& b) {
        CArchive in(b);
        in.ReadString();
        in.ReadObjectAs<CTestNode>();
        in.ReadDoubleArray();
        in.ReadObjectList<CObject>();
        in.ReadStringArray();
    };
    ASSERT_NO_THROW(readAll(out));
    // Every proper prefix must throw, from the empty stream to the one lacking only the final 'c',
    // since readAll needs the data to its last byte.
    for (std::size_t cut = 0; cut < out.size(); ++cut) {
        Bytes b(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(readAll(b), CArchiveException) << "cut at " << cut;
    }
    // A constant seed gives the same damage on each run, so a failure can be repeated.
    CRandom rng(12345);
    for (int trial = 0; trial < 3000; ++trial) {
        Bytes b = out;
        const int flips = 1 + rng.Next() % 3;
        // The XOR mask starts at 1, so a flip does not leave its byte as it was, though two flips
        // on the same byte may cancel out.
        for (int f = 0; f < flips; ++f)
            b[static_cast<std::size_t>(rng.Next()) % b.size()] ^=
                static_cast<std::uint8_t>(1 + rng.Next() % 255);
        // Both outcomes pass, as some damage only changes a value. Any other exception type
        // escapes and fails the test.
        try {
            readAll(b);
        } catch (const CArchiveException&) {
        }
    }
}
