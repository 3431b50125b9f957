#pragma once
#include <cstdint>

// Plain values of the component layer through which the program hosts controls that live in
// separately loaded modules. Everything here is trivially copyable and owns no memory, so it
// can cross between the program and a module without either side freeing what the other
// allocated.

// Result of a component call: 0 and other non-negative values succeed, negative values are
// failures. The codes keep the numbers the component world knows them by.
using ComResult = std::int32_t;

constexpr bool ComSucceeded(ComResult r) { return r >= 0; }
constexpr bool ComFailed(ComResult r) { return r < 0; }

constexpr ComResult COM_OK = 0;
constexpr ComResult COM_FALSE = 1;
constexpr ComResult COM_E_NOTIMPL = static_cast<ComResult>(0x80004001u);
constexpr ComResult COM_E_NOINTERFACE = static_cast<ComResult>(0x80004002u);
constexpr ComResult COM_E_POINTER = static_cast<ComResult>(0x80004003u);
constexpr ComResult COM_E_FAIL = static_cast<ComResult>(0x80004005u);
constexpr ComResult COM_E_UNEXPECTED = static_cast<ComResult>(0x8000FFFFu);
constexpr ComResult COM_E_INVALIDARG = static_cast<ComResult>(0x80070057u);
constexpr ComResult COM_E_NOAGGREGATION = static_cast<ComResult>(0x80040110u);
constexpr ComResult COM_E_CLASSNOTAVAILABLE = static_cast<ComResult>(0x80040111u);
// Registration failures of a module's self-registration.
constexpr ComResult COM_E_SELFREG_TYPELIB = static_cast<ComResult>(0x80040200u);
constexpr ComResult COM_E_SELFREG_CLASS = static_cast<ComResult>(0x80040201u);
// Dispatch failures.
constexpr ComResult COM_E_MEMBERNOTFOUND = static_cast<ComResult>(0x80020003u);
constexpr ComResult COM_E_TYPEMISMATCH = static_cast<ComResult>(0x80020005u);
constexpr ComResult COM_E_BADPARAMCOUNT = static_cast<ComResult>(0x8002000Eu);
// A property that cannot be set (read only) or read (write only).
constexpr ComResult COM_E_SETNOTSUPPORTED = static_cast<ComResult>(0x800A017Fu);
constexpr ComResult COM_E_GETNOTSUPPORTED = static_cast<ComResult>(0x800A018Au);

// Dispatch ids of the stock events and methods.
constexpr std::int32_t DISPID_ABOUTBOX = -552;
constexpr std::int32_t DISPID_CLICK = -600;
constexpr std::int32_t DISPID_DBLCLICK = -601;

// Verbs a host can ask a control to carry out.
constexpr std::int32_t VERB_PRIMARY = 0;
constexpr std::int32_t VERB_PROPERTIES = -7;

// What a call through a dispatch interface does with its member.
enum class DispatchKind : std::int32_t {
    Method = 1,
    PropertyGet = 2,
    PropertyPut = 4,
};

// A dispatch argument or result: empty, a 32-bit integer or a boolean.
struct CVariant {
    enum class Type : std::int32_t { Empty = 0, Long = 3, Bool = 11 };

    Type type = Type::Empty;
    std::int32_t value = 0; // Bool: -1 true, 0 false

    static constexpr CVariant Long(std::int32_t v) { return CVariant{Type::Long, v}; }
    static constexpr CVariant Bool(bool b) { return CVariant{Type::Bool, b ? -1 : 0}; }

    // Converting reads: a boolean reads as -1 or 0, an integer as a boolean when non-zero;
    // false (and *out unchanged) for an empty value.
    bool ToLong(std::int32_t* out) const {
        if (type == Type::Empty)
            return false;
        *out = type == Type::Bool ? (value != 0 ? -1 : 0) : value;
        return true;
    }
    bool ToBool(bool* out) const {
        if (type == Type::Empty)
            return false;
        *out = value != 0;
        return true;
    }
    friend constexpr bool operator==(const CVariant&, const CVariant&) = default;
};
