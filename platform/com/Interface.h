#pragma once

#include "platform/com/Guid.h"

#include <concepts>
#include <cstdint>

namespace vantu {

// Result codes of interface methods, with the values the system's component model uses.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8u);
inline constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);

// A 16-bit yes/no answer of an interface method: -1 for yes, 0 for no.
using WordBool = std::int16_t;
inline constexpr WordBool WordTrue = -1;
inline constexpr WordBool WordFalse = 0;

constexpr bool Succeeded(HRESULT hr) noexcept {
    return hr >= 0;
}
constexpr bool Failed(HRESULT hr) noexcept {
    return hr < 0;
}

// Declares an interface's identifier once, inside the interface:
//   class IFoo : public IInterface {
//   public:
//       VANTU_INTERFACE(IFoo, IInterface, "{...}");
//       virtual ... = 0;
//   };
// Base names the interface IFoo extends, so that asking an object for Base's identifier
// finds it too.
#define VANTU_INTERFACE(Self, Base, guid)                                                          \
    using InterfaceSelf = Self;                                                                    \
    using InterfaceBase = Base;                                                                    \
    static constexpr ::vantu::TGUID IID = ::vantu::TGUID::literal(guid)

// The root of every interface that crosses a library: reference counted, asked for its
// other interfaces by identifier. Objects live as long as someone holds a reference.
class IInterface {
public:
    VANTU_INTERFACE(IInterface, void, "{00000000-0000-0000-C000-000000000046}");

    // On success stores an AddRef'd pointer of the asked interface in *obj and returns S_OK;
    // otherwise stores null and returns E_NOINTERFACE.
    virtual HRESULT QueryInterface(const TGUID& iid, void** obj) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    // Only Release ends an object's life.
    virtual ~IInterface() = default;
};

// An interface type that declared its own identifier with VANTU_INTERFACE (a derived
// interface that forgot to would silently answer for its parent's identifier).
template <class I>
concept ComInterface =
    std::derived_from<I, IInterface> && std::same_as<typename I::InterfaceSelf, I> && requires {
    { I::IID } -> std::convertible_to<TGUID>;
};

template <ComInterface I> constexpr const TGUID& iidOf() noexcept {
    return I::IID;
}

} // namespace vantu
