#pragma once

#include "platform/com/Interface.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace vantu {

// Holds one reference of an interface: AddRef when it takes a pointer, Release when it lets
// go (scope exit, reset, reassignment).
template <class I> class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Takes a new reference (a fresh TInterfacedObject goes from 0 to 1 here).
    ComPtr(I* p) noexcept : m_p(p) { addRef(); }
    ComPtr(const ComPtr& other) noexcept : m_p(other.m_p) { addRef(); }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class J>
    requires std::is_convertible_v<J*, I*> ComPtr(const ComPtr<J>& other)
    noexcept : m_p(other.get()) { addRef(); }
    ~ComPtr() { release(); }

    ComPtr& operator=(const ComPtr& other) noexcept {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }
    ComPtr& operator=(I* p) noexcept {
        ComPtr(p).swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    // Adopts a pointer that already carries a reference for us (no AddRef).
    static ComPtr attach(I* p) noexcept {
        ComPtr result;
        result.m_p = p;
        return result;
    }
    // Gives up the reference without releasing it.
    I* detach() noexcept { return std::exchange(m_p, nullptr); }

    void reset() noexcept {
        I* old = std::exchange(m_p, nullptr);
        if (old)
            old->Release();
    }

    // For out parameters (QueryInterface, factories): drops the current reference and lets
    // the callee store an AddRef'd pointer.
    I** put() noexcept {
        reset();
        return &m_p;
    }
    void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

    I* get() const noexcept { return m_p; }
    I* operator->() const noexcept { return m_p; }
    I& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

    void swap(ComPtr& other) noexcept { std::swap(m_p, other.m_p); }

    // The same object through another interface; empty when the object does not provide it.
    template <ComInterface J> ComPtr<J> query() const noexcept {
        ComPtr<J> result;
        if (m_p)
            m_p->QueryInterface(J::IID, result.putVoid());
        return result;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) noexcept { return a.m_p == b.m_p; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) noexcept { return a.m_p == nullptr; }

private:
    void addRef() noexcept {
        if (m_p)
            m_p->AddRef();
    }
    void release() noexcept {
        if (m_p)
            m_p->Release();
    }

    I* m_p = nullptr;
};

// True when obj provides the interface iid; then *out holds an AddRef'd pointer of it.
// A null obj or out gives false (and *out, when given, is null).
inline bool Supports(IInterface* obj, const TGUID& iid, void** out) noexcept {
    if (out == nullptr)
        return false;
    *out = nullptr;
    return obj != nullptr && Succeeded(obj->QueryInterface(iid, out)) && *out != nullptr;
}

template <ComInterface J, class I> bool Supports(I* obj, ComPtr<J>& out) noexcept {
    return Supports(static_cast<IInterface*>(obj), J::IID, out.putVoid());
}

template <ComInterface J, class I> bool Supports(const ComPtr<I>& obj, ComPtr<J>& out) noexcept {
    return Supports<J>(obj.get(), out);
}

template <ComInterface J, class I> bool Supports(const ComPtr<I>& obj) noexcept {
    ComPtr<J> unused;
    return Supports<J>(obj.get(), unused);
}

} // namespace vantu
