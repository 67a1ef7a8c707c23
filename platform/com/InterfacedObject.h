#pragma once

#include "platform/com/Interface.h"

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace vantu {

// Counts of one library (or program): live objects and server locks. Library code is
// built with hidden visibility, so every shared library keeps counts of its own, which is
// what its unload answer needs.
struct TModuleCounts {
    std::atomic<std::int32_t> objects{0};
    std::atomic<std::int32_t> locks{0};
};

inline TModuleCounts& moduleCounts() noexcept {
    static TModuleCounts counts;
    return counts;
}

namespace com_detail {

// Walks an interface and the interfaces it extends, looking for iid.
template <class Object, class I>
bool findInterface(Object* self, const TGUID& iid, void** obj) noexcept {
    if constexpr (std::is_same_v<I, IInterface>) {
        return false;
    } else {
        if (iid == I::IID) {
            *obj = static_cast<I*>(self);
            return true;
        }
        return findInterface<Object, typename I::InterfaceBase>(self, iid, obj);
    }
}

} // namespace com_detail

// Base of the objects that implement interfaces. The reference count starts at 0: the first
// holder (a ComPtr, a QueryInterface) takes it to 1, and the last Release deletes the
// object. List every implemented interface as a template argument:
//   class TFoo : public TInterfacedObject<IFoo, IBar> { ... };
// TInterfacedObject<> implements IInterface alone.
template <class First = IInterface, class... Rest>
class TInterfacedObject : public First, public Rest... {
    static_assert(ComInterface<First> && (ComInterface<Rest> && ...));

public:
    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        if (obj == nullptr)
            return E_POINTER;
        *obj = nullptr;
        if (iid == IInterface::IID) {
            // One identity for the object, whatever interface it was reached through.
            *obj = static_cast<IInterface*>(static_cast<First*>(this));
        } else if (!com_detail::findInterface<TInterfacedObject, First>(this, iid, obj) &&
                   !(com_detail::findInterface<TInterfacedObject, Rest>(this, iid, obj) || ...)) {
            return QueryOtherInterface(iid, obj);
        }
        AddRef();
        return S_OK;
    }

    std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++m_refCount); }

    std::uint32_t Release() override {
        const std::int32_t count = --m_refCount;
        if (count == 0)
            delete this;
        return static_cast<std::uint32_t>(count);
    }

    std::int32_t RefCount() const noexcept { return m_refCount; }

    TInterfacedObject(const TInterfacedObject&) = delete;
    TInterfacedObject& operator=(const TInterfacedObject&) = delete;

protected:
    TInterfacedObject() noexcept { ++moduleCounts().objects; }
    ~TInterfacedObject() override { --moduleCounts().objects; }

    // For interfaces an object hands out from elsewhere (an inner object); must AddRef
    // what it stores in *obj.
    virtual HRESULT QueryOtherInterface(const TGUID& iid, void** obj) { return E_NOINTERFACE; }

private:
    std::atomic<std::int32_t> m_refCount{0};
};

} // namespace vantu
