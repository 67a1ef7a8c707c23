#pragma once

#include "platform/error/EVantuError.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantu {

// A list index outside 0 .. Count - 1.
class EListError : public EVantuError {
public:
    explicit EListError(const std::string& message) : EVantuError("EListError", message) {}
};

[[noreturn]] void raiseListIndexError(std::int32_t index);

// An ordered list of object references, the base of the system's object lists. The list does
// not own its objects: only FreeObjects frees them, so a list can also hold objects owned
// elsewhere. Slots may hold null.
template <class T> class TZList {
public:
    TZList() = default;
    virtual ~TZList() = default;
    TZList(const TZList&) = delete;
    TZList& operator=(const TZList&) = delete;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(m_items.size()); }

    T* Items(std::int32_t index) const {
        check(index);
        return m_items[static_cast<std::size_t>(index)];
    }
    void SetItem(std::int32_t index, T* item) {
        check(index);
        m_items[static_cast<std::size_t>(index)] = item;
    }
    T* operator[](std::int32_t index) const { return Items(index); }

    // Index of the new slot.
    std::int32_t Add(T* item) {
        m_items.push_back(item);
        return Count() - 1;
    }
    // index may be Count (appends).
    void Insert(std::int32_t index, T* item) {
        if (index < 0 || index > Count())
            raiseListIndexError(index);
        m_items.insert(m_items.begin() + index, item);
    }
    // Removes the slot; the object is left alone.
    void Delete(std::int32_t index) {
        check(index);
        m_items.erase(m_items.begin() + index);
    }
    // Index of the first slot holding item, -1 when none.
    std::int32_t IndexOf(const T* item) const noexcept {
        const auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : static_cast<std::int32_t>(it - m_items.begin());
    }
    // Removes the first slot holding item; its former index, -1 when none.
    std::int32_t Remove(const T* item) {
        const std::int32_t index = IndexOf(item);
        if (index >= 0)
            Delete(index);
        return index;
    }
    // Removes the first slot holding item and returns item; null when none.
    T* Extract(T* item) { return Remove(item) >= 0 ? item : nullptr; }
    void Exchange(std::int32_t index1, std::int32_t index2) {
        check(index1);
        check(index2);
        std::swap(m_items[static_cast<std::size_t>(index1)],
                  m_items[static_cast<std::size_t>(index2)]);
    }
    // Moves the slot at curIndex so that it ends up at newIndex.
    void Move(std::int32_t curIndex, std::int32_t newIndex) {
        if (curIndex == newIndex)
            return;
        check(curIndex);
        check(newIndex);
        T* item = m_items[static_cast<std::size_t>(curIndex)];
        m_items.erase(m_items.begin() + curIndex);
        m_items.insert(m_items.begin() + newIndex, item);
    }
    T* First() const { return Items(0); }
    T* Last() const { return Items(Count() - 1); }
    // Drops the empty slots.
    void Pack() { std::erase(m_items, nullptr); }

    // Empties the list without freeing the objects. Descendants that keep more state clear it
    // here.
    virtual void Clear() { m_items.clear(); }

    // Frees every object, from the last slot to the first (each object, then its slot), then
    // runs Clear so a descendant's own clearing happens too.
    void FreeObjects() {
        for (std::int32_t i = Count() - 1; i >= 0; --i) {
            delete m_items[static_cast<std::size_t>(i)];
            Delete(i);
        }
        Clear();
    }

    auto begin() const noexcept { return m_items.begin(); }
    auto end() const noexcept { return m_items.end(); }

private:
    void check(std::int32_t index) const {
        if (index < 0 || index >= Count())
            raiseListIndexError(index);
    }

    std::vector<T*> m_items;
};

// A boxed 32-bit signed integer.
class TInteger {
public:
    explicit TInteger(std::int32_t value = 0) noexcept : Value(value) {}
    virtual ~TInteger() = default;
    // A new box of the same value; the caller owns it.
    std::unique_ptr<TInteger> Clone() const { return std::make_unique<TInteger>(Value); }

    std::int32_t Value;
};

class TIntegerList : public TZList<TInteger> {
public:
    // The box at index (the list keeps it). An index outside 0 .. Count - 1 raises the
    // general error with the index and the highest valid index.
    TInteger* Items(std::int32_t index) const;
    TInteger* operator[](std::int32_t index) const { return Items(index); }
};

} // namespace vantu
