/*
 * Turns values, strings, arrays and object trees into a flat byte stream and back. Storing appends
 * through WriteRaw; loading moves m_pos forward through ReadRaw, or through Need followed by a
 * direct copy. Object references carry no stored index of their own: writer and reader number
 * classes and objects from the same counter, so both must call NextIndex at the same points of the
 * stream. WriteObject and ReadObject recurse through Serialize, sharing the depth and current
 * schema that DepthGuard restores.
 */
#include "core/base/Archive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "core/base/ObjectFactory.h"

// Integers, floats and doubles are copied to and from memory byte for byte with no swapping, so on
// a big-endian machine the files would not be interchangeable.
static_assert(std::endian::native == std::endian::little,
              "the archive writes raw little-endian values");

namespace {
[[noreturn]] void Truncated() {
    throw CArchiveException(CArchiveException::endOfFile, "the file ends inside a record");
}
}  // namespace

CArchive::CArchive(std::vector<std::uint8_t>* out) : m_out(out) {
    // IsStoring is simply m_out != nullptr, so a null buffer accepted here would silently make a
    // loading archive.
    if (!m_out)
        throw std::logic_error("CArchive: no buffer to store into");
}

// Null data counts as an empty range, so the first read of a byte throws endOfFile instead of
// touching the pointer.
CArchive::CArchive(const std::uint8_t* data, std::size_t size)
    : m_data(data), m_size(data ? size : 0) {
    // Fills slot 0, which no class tag may name. From here on m_loadEntries.size() equals
    // m_nextIndex, and ReadObject keeps it so by adding one entry per NextIndex call.
    m_loadEntries.emplace_back();
}

void CArchive::WriteRaw(const void* p, std::size_t n) {
    if (!m_out)
        throw std::logic_error("CArchive: write on a loading archive");
    const auto* b = static_cast<const std::uint8_t*>(p);
    m_out->insert(m_out->end(), b, b + n);
}

// Compares with what is left instead of testing m_pos + n, which could wrap for a huge n. The
// subtraction cannot wrap because m_pos never passes m_size.
void CArchive::Need(std::size_t n) const {
    if (n > m_size - m_pos)
        Truncated();
}

void CArchive::ReadRaw(void* p, std::size_t n) {
    if (m_out)
        throw std::logic_error("CArchive: read on a storing archive");
    Need(n);
    // An empty vector may hand in a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (n)
        std::memcpy(p, m_data + m_pos, n);
    m_pos += n;
}

void CArchive::WriteByte(std::uint8_t v) { WriteRaw(&v, 1); }
void CArchive::WriteWord(std::uint16_t v) { WriteRaw(&v, 2); }
void CArchive::WriteDWord(std::uint32_t v) { WriteRaw(&v, 4); }
void CArchive::WriteDouble(double v) { WriteRaw(&v, 8); }
void CArchive::WriteFloat(float v) { WriteRaw(&v, 4); }
void CArchive::WriteBytes(const void* p, std::size_t n) { WriteRaw(p, n); }

std::uint8_t CArchive::ReadByte() {
    std::uint8_t v;
    ReadRaw(&v, 1);
    return v;
}
std::uint16_t CArchive::ReadWord() {
    std::uint16_t v;
    ReadRaw(&v, 2);
    return v;
}
std::uint32_t CArchive::ReadDWord() {
    std::uint32_t v;
    ReadRaw(&v, 4);
    return v;
}
double CArchive::ReadDouble() {
    double v;
    ReadRaw(&v, 8);
    return v;
}
float CArchive::ReadFloat() {
    float v;
    ReadRaw(&v, 4);
    return v;
}
void CArchive::ReadBytes(void* p, std::size_t n) { ReadRaw(p, n); }

// ---- counts ----

void CArchive::WriteCount(std::size_t n) {
    // 0xFFFF is the escape value, so 65534 is the last count that fits in the short form: 65534 is
    // stored as one word, 65535 as the word 0xFFFF and then the 32-bit value.
    if (n < 0xFFFF) {
        WriteWord(static_cast<std::uint16_t>(n));
        return;
    }
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw CArchiveException(CArchiveException::writeFault, "count too large to store");
    WriteWord(0xFFFF);
    WriteDWord(static_cast<std::uint32_t>(n));
}

std::size_t CArchive::ReadCount(std::size_t minElementBytes) {
    std::size_t n = ReadWord();
    if (n == 0xFFFF)
        n = ReadDWord();
    // Dividing avoids the overflow that n * minElementBytes could have. With 20 bytes left and
    // 8-byte elements, 20 / 8 = 2, so a count of 3 is refused. A minimum of 0 skips the check.
    if (minElementBytes && n > Remaining() / minElementBytes)
        throw CArchiveException(CArchiveException::badCount,
                                "a count is larger than the data that follows");
    return n;
}

// ---- strings ----

void CArchive::WriteString(std::string_view s) {
    const std::size_t n = s.size();
    if (n < 255) {
        // Lengths 0 to 254 take one byte; 255 is the escape to the longer forms. A length of 300
        // is stored as FF 2C 01 and then the characters.
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        // Starts at 65534, not 65535, because ReadString takes the word 0xFFFE as the
        // wide-character marker and not as a length.
        if (n > std::numeric_limits<std::uint32_t>::max())
            throw CArchiveException(CArchiveException::writeFault, "string too long to store");
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(static_cast<std::uint32_t>(n));
    }
    WriteRaw(s.data(), n);
}

std::string CArchive::ReadString() {
    std::size_t n = ReadByte();
    if (n == 0xFF) {
        n = ReadWord();
        if (n == 0xFFFE)  // the marker of a wide-character string, which no file of ours holds
            throw CArchiveException(CArchiveException::generic, "wide-character string");
        if (n == 0xFFFF)
            n = ReadDWord();
    }
    // Must come before the string is built, so that a corrupt length of up to 4 GB throws instead
    // of allocating.
    Need(n);
    std::string s(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
    return s;
}

// ---- arrays ----

void CArchive::WriteDoubleArray(const std::vector<double>& a) {
    WriteCount(a.size());
    WriteRaw(a.data(), a.size() * sizeof(double));
}
void CArchive::WriteIntArray(const std::vector<std::int32_t>& a) {
    WriteCount(a.size());
    WriteRaw(a.data(), a.size() * sizeof(std::int32_t));
}
void CArchive::WriteDWordArray(const std::vector<std::uint32_t>& a) {
    WriteCount(a.size());
    WriteRaw(a.data(), a.size() * sizeof(std::uint32_t));
}
void CArchive::WriteStringArray(const std::vector<std::string>& a) {
    WriteCount(a.size());
    for (const auto& s : a)
        WriteString(s);
}

std::vector<double> CArchive::ReadDoubleArray() {
    // ReadCount has already limited the count to what the remaining bytes can hold, so neither
    // this allocation nor the byte product below can run away on a corrupt count. The integer
    // arrays rely on the same check.
    std::vector<double> a(ReadCount(sizeof(double)));
    ReadRaw(a.data(), a.size() * sizeof(double));
    return a;
}
std::vector<std::int32_t> CArchive::ReadIntArray() {
    std::vector<std::int32_t> a(ReadCount(sizeof(std::int32_t)));
    ReadRaw(a.data(), a.size() * sizeof(std::int32_t));
    return a;
}
std::vector<std::uint32_t> CArchive::ReadDWordArray() {
    std::vector<std::uint32_t> a(ReadCount(sizeof(std::uint32_t)));
    ReadRaw(a.data(), a.size() * sizeof(std::uint32_t));
    return a;
}
std::vector<std::string> CArchive::ReadStringArray() {
    // Each string takes at least its 1-byte length; the array grows as strings arrive, so a
    // large count of empty strings costs no more than their bytes.
    const std::size_t n = ReadCount(1);
    std::vector<std::string> a;
    // A string object is larger in memory than the single byte it may take in the file, so the
    // count check alone does not bound the memory. A count of 1,000,000 reserves 1024 slots, and
    // the rest grow only as strings are really read.
    a.reserve(std::min<std::size_t>(n, kReserveLimit));
    for (std::size_t i = 0; i < n; ++i)
        a.push_back(ReadString());
    return a;
}

// On loading, the vector is replaced only after the whole array has been read, so an exception
// leaves its old contents. The other Io array methods work the same way.
void CArchive::IoDoubleArray(std::vector<double>& a) {
    if (IsStoring())
        WriteDoubleArray(a);
    else
        a = ReadDoubleArray();
}
void CArchive::IoIntArray(std::vector<std::int32_t>& a) {
    if (IsStoring())
        WriteIntArray(a);
    else
        a = ReadIntArray();
}
void CArchive::IoDWordArray(std::vector<std::uint32_t>& a) {
    if (IsStoring())
        WriteDWordArray(a);
    else
        a = ReadDWordArray();
}
void CArchive::IoStringArray(std::vector<std::string>& a) {
    if (IsStoring())
        WriteStringArray(a);
    else
        a = ReadStringArray();
}

// ---- object references ----

std::uint32_t CArchive::NextIndex() {
    // Bit 31 marks a class reference in the 32-bit form, so an index has to fit in the 31 bits
    // below it.
    if (m_nextIndex >= 0x7FFFFFFFu)
        throw CArchiveException(CArchiveException::badIndex, "too many objects in one archive");
    return m_nextIndex++;
}

namespace {
// Writes an index the way back-references and class references are written: 16 bits below
// 0x7FFF, else 0x7FFF and 32 bits. tagBits is 0x8000 / 0x80000000 for a class reference.
void WriteIndexTag(CArchive& ar, std::uint32_t index, bool isClass) {
    // Index 0x7FFF cannot use the short form: plain, it is the escape word itself, and with the
    // class bit it becomes 0xFFFF, the new-class tag. Class 5 is written as 0x8005; class 0x7FFF
    // as 0x7FFF and then 0x80007FFF.
    if (index < CArchive::kBigObjectTag) {
        ar.WriteWord(static_cast<std::uint16_t>(index | (isClass ? CArchive::kClassTag : 0)));
    } else {
        ar.WriteWord(CArchive::kBigObjectTag);
        ar.WriteDWord(index | (isClass ? CArchive::kBigClassTag : 0));
    }
}

// Restores the nesting depth and current schema when an object's record ends either way.
struct DepthGuard {
    int& depth;
    std::uint16_t& schema;
    std::uint16_t savedSchema;
    // The old schema is saved in the initializer list, before the body overwrites it through the
    // reference. Being a destructor's work, the restore also happens when Serialize throws.
    DepthGuard(int& d, std::uint16_t& s, std::uint16_t newSchema)
        : depth(d), schema(s), savedSchema(s) {
        ++depth;
        schema = newSchema;
    }
    ~DepthGuard() {
        --depth;
        schema = savedSchema;
    }
};
}  // namespace

void CArchive::WriteObject(CObject* obj) {
    if (!IsStoring())
        throw std::logic_error("CArchive: write on a loading archive");
    if (!obj) {
        WriteWord(kNullTag);
        return;
    }
    // Objects are recognised by address. A repeated one gets only its index, and its record is not
    // written again.
    if (auto it = m_storedObjects.find(obj); it != m_storedObjects.end()) {
        WriteIndexTag(*this, it->second, false);
        return;
    }
    const std::string name(obj->GetClassName());
    if (name.empty() || name.size() > 0xFFFF)
        throw std::logic_error("CArchive: storing an object whose class has no name");
    // The same limit as in ReadObject, so nesting that a load would refuse is not stored. It is
    // tested before the tag goes out.
    if (m_depth >= kMaxObjectDepth)
        throw CArchiveException(CArchiveException::tooDeep, "objects nested too deep");

    // The name and schema are written once per class. For two objects of one new class, the class
    // takes index 1 and the first object 2; the second object is then written with tag 0x8001 and
    // takes index 3.
    if (auto it = m_storedClasses.find(name); it != m_storedClasses.end()) {
        WriteIndexTag(*this, it->second, true);
    } else {
        WriteWord(kNewClassTag);
        WriteWord(obj->GetSchema());
        WriteWord(static_cast<std::uint16_t>(name.size()));
        WriteRaw(name.data(), name.size());
        m_storedClasses.emplace(name, NextIndex());
    }
    // Registered before Serialize, so that an object reached again from inside its own record
    // becomes a back-reference instead of endless recursion. It also gives the object a lower
    // index than its children, the order ReadObject counts in.
    m_storedObjects.emplace(obj, NextIndex());
    DepthGuard guard(m_depth, m_currentSchema, obj->GetSchema());
    obj->Serialize(*this);
}

std::unique_ptr<CObject> CArchive::ReadObject() {
    if (IsStoring())
        throw std::logic_error("CArchive: read on a storing archive");
    const std::uint16_t tag = ReadWord();
    if (tag == kNullTag)
        return nullptr;

    std::uint32_t classIndex = 0;
    if (tag == kNewClassTag) {
        const std::uint16_t schema = ReadWord();
        const std::uint16_t len = ReadWord();
        Need(len);
        std::string name(reinterpret_cast<const char*>(m_data + m_pos), len);
        m_pos += len;
        // Checked before the class takes an index or an entry, so m_loadEntries holds only class
        // names the factory knows.
        if (!CObjectFactory::Instance().IsRegistered(name))
            throw CArchiveException(CArchiveException::badClass, "unknown class \"" + name + "\"");
        classIndex = NextIndex();
        LoadEntry e;
        e.isClass = true;
        e.className = std::move(name);
        e.schema = schema;
        m_loadEntries.push_back(std::move(e));
    } else {
        // Brings both tag forms to one 32-bit layout with the class flag in bit 31: the word
        // 0x8005 becomes 0x80000005. A word of 0x0005 has no flag and is refused as a
        // back-reference; zero can only come from the long form.
        std::uint32_t full;
        if (tag == kBigObjectTag)
            full = ReadDWord();
        else
            full = (static_cast<std::uint32_t>(tag & kClassTag) << 16) | (tag & 0x7FFFu);
        if (!(full & kBigClassTag))
            throw CArchiveException(CArchiveException::badIndex,
                                    full ? "a back-reference where a new object belongs"
                                         : "malformed object tag");
        classIndex = full & ~kBigClassTag;
        // Classes and objects share one numbering, so an index within range may still belong to an
        // object. The isClass test catches that.
        if (classIndex == 0 || classIndex >= m_loadEntries.size() ||
            !m_loadEntries[classIndex].isClass)
            throw CArchiveException(CArchiveException::badIndex, "a class tag names no class");
    }

    if (m_depth >= kMaxObjectDepth)
        throw CArchiveException(CArchiveException::tooDeep, "objects nested too deep");
    const std::string className = m_loadEntries[classIndex].className;
    const std::uint16_t schema = m_loadEntries[classIndex].schema;
    std::unique_ptr<CObject> obj = CObjectFactory::Instance().Create(className);
    if (!obj)
        throw CArchiveException(CArchiveException::badClass,
                                "class \"" + className + "\" cannot be created");
    // The index and its entry must be taken before Serialize, because nested objects take the
    // numbers that follow. Done later, class tags inside the record would point at the wrong
    // entries.
    NextIndex();
    m_loadEntries.emplace_back();  // the object's own index; never a valid reference target
    DepthGuard guard(m_depth, m_currentSchema, schema);
    // If the record is faulty, the exception destroys the half-read object through obj, and the
    // guard restores depth and schema. The read position is not moved back.
    obj->Serialize(*this);
    return obj;
}
