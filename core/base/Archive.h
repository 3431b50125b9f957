#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/base/ArchiveException.h"
#include "core/base/Object.h"

class CQRTDoc;

// The binary encoding of every stored record: little-endian primitives, counts, 8-bit strings,
// arrays and persistent-object references (class tags and back-references by index).
//
// A storing archive appends to a byte buffer; a loading archive reads from a byte range it does
// not own. Loading never trusts the data: every count and length is checked against the bytes
// that remain before anything is allocated, and any fault throws CArchiveException.
class CArchive {
public:
    static constexpr std::uint16_t kNullTag = 0x0000;
    static constexpr std::uint16_t kNewClassTag = 0xFFFF;
    static constexpr std::uint16_t kClassTag = 0x8000;
    static constexpr std::uint16_t kBigObjectTag = 0x7FFF;
    static constexpr std::uint32_t kBigClassTag = 0x80000000u;
    // Deepest nesting of objects inside objects that a load accepts; a deeper file is corrupt.
    static constexpr int kMaxObjectDepth = 64;
    // Elements reserved ahead for arrays whose elements are larger in memory than in the file.
    static constexpr std::size_t kReserveLimit = 1024;

    // Storing archive: bytes are appended to *out (a pointer, so that a storing archive can
    // never be made by mistake from a buffer meant to be read).
    explicit CArchive(std::vector<std::uint8_t>* out);
    // Loading archive over [data, data + size).
    CArchive(const std::uint8_t* data, std::size_t size);
    explicit CArchive(const std::vector<std::uint8_t>& in) : CArchive(in.data(), in.size()) {}

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_out != nullptr; }
    bool IsLoading() const { return m_out == nullptr; }

    // The document being stored or loaded, for records that need it (may be null).
    CQRTDoc* m_pDocument = nullptr;

    // Loading position and what is left.
    std::size_t GetPosition() const { return m_pos; }
    std::size_t Remaining() const { return m_size - m_pos; }

    // ---- primitives (raw little-endian bytes) ----
    void WriteByte(std::uint8_t v);
    void WriteWord(std::uint16_t v);
    void WriteDWord(std::uint32_t v);
    void WriteInt(std::int32_t v) { WriteDWord(static_cast<std::uint32_t>(v)); }
    void WriteDouble(double v);
    void WriteFloat(float v);
    void WriteBytes(const void* p, std::size_t n);

    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDWord();
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadDWord()); }
    double ReadDouble();
    float ReadFloat();
    void ReadBytes(void* p, std::size_t n);

    // A 32-bit BOOL as records store it (any non-zero value reads as true).
    void WriteBool32(bool v) { WriteInt(v ? 1 : 0); }
    bool ReadBool32() { return ReadInt() != 0; }

    // Stores or loads one fixed-width value in place, whichever way the archive runs.
    template <class T>
    void Io(T& v) {
        static_assert(std::is_arithmetic_v<T> && sizeof(T) <= 8 && !std::is_same_v<T, bool> &&
                          !std::is_same_v<T, long> && !std::is_same_v<T, unsigned long>,
                      "use a fixed-width type");
        if (IsStoring())
            WriteRaw(&v, sizeof(T));
        else
            ReadRaw(&v, sizeof(T));
    }

    // ---- counts ----
    // 16-bit, or 0xFFFF and a 32-bit count when the value is 65535 or more.
    void WriteCount(std::size_t n);
    // Reads a count and checks that count × minElementBytes bytes can still follow.
    std::size_t ReadCount(std::size_t minElementBytes);

    // ---- strings (8-bit code-page bytes, no terminator) ----
    // Length as 1 byte below 255; else 0xFF and 16 bits below 65534; else 0xFF, 0xFFFF, 32 bits.
    void WriteString(std::string_view s);
    std::string ReadString();
    void IoString(std::string& s) {
        if (IsStoring())
            WriteString(s);
        else
            s = ReadString();
    }

    // ---- arrays: count, then raw elements (or each string) ----
    void WriteDoubleArray(const std::vector<double>& a);
    void WriteIntArray(const std::vector<std::int32_t>& a);
    void WriteDWordArray(const std::vector<std::uint32_t>& a);
    void WriteStringArray(const std::vector<std::string>& a);
    std::vector<double> ReadDoubleArray();
    std::vector<std::int32_t> ReadIntArray();
    std::vector<std::uint32_t> ReadDWordArray();
    std::vector<std::string> ReadStringArray();
    void IoDoubleArray(std::vector<double>& a);
    void IoIntArray(std::vector<std::int32_t>& a);
    void IoDWordArray(std::vector<std::uint32_t>& a);
    void IoStringArray(std::vector<std::string>& a);

    // ---- object references ----
    // Writes null, a back-reference, or a class tag (new or known) followed by the object's record.
    void WriteObject(CObject* obj);
    // Reads a reference that must be null or a new object, which the caller then owns. A
    // back-reference here is a fault (an object can have only one owner).
    std::unique_ptr<CObject> ReadObject();
    // As ReadObject, and the object must be a T (or derived from T).
    template <class T>
    std::unique_ptr<T> ReadObjectAs() {
        std::unique_ptr<CObject> p = ReadObject();
        if (!p)
            return nullptr;
        T* t = dynamic_cast<T*>(p.get());
        if (!t)
            throw CArchiveException(CArchiveException::badClass, "object of an unexpected class");
        p.release();
        return std::unique_ptr<T>(t);
    }

    // Object lists and arrays: count, then each element as an object reference. Null elements
    // stay null.
    template <class T>
    void WriteObjectList(const std::vector<std::unique_ptr<T>>& list) {
        WriteCount(list.size());
        for (const auto& p : list)
            WriteObject(p.get());
    }
    template <class T>
    std::vector<std::unique_ptr<T>> ReadObjectList() {
        // Each element takes at least its 2-byte tag.
        std::size_t n = ReadCount(2);
        std::vector<std::unique_ptr<T>> list;
        list.reserve(std::min(n, kReserveLimit));
        for (std::size_t i = 0; i < n; ++i)
            list.push_back(ReadObjectAs<T>());
        return list;
    }

    // The schema stored with the class of the object whose record is being read (the current
    // schema while storing). Records read every schema the same way; it is there for records
    // that one day need to tell them apart.
    std::uint16_t GetObjectSchema() const { return m_currentSchema; }

private:
    void WriteRaw(const void* p, std::size_t n);
    void ReadRaw(void* p, std::size_t n);
    void Need(std::size_t n) const;
    std::uint32_t NextIndex();

    // storing
    std::vector<std::uint8_t>* m_out = nullptr;
    std::unordered_map<const CObject*, std::uint32_t> m_storedObjects;
    std::unordered_map<std::string, std::uint32_t> m_storedClasses;

    // loading
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
    // Index → entry; a class entry holds its name and schema, an object entry is marked only
    // (the loaded object belongs to whoever read it).
    struct LoadEntry {
        bool isClass = false;
        std::string className;
        std::uint16_t schema = 0;
    };
    std::vector<LoadEntry> m_loadEntries;  // [0] unused: indices start at 1

    std::uint32_t m_nextIndex = 1;
    std::uint16_t m_currentSchema = 0;
    int m_depth = 0;
};
