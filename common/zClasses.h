#pragma once

#include "platform/error/EVantuError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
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

// An ordered list that owns its objects: an object comes in as a std::unique_ptr, dies with its
// slot, and leaves alive only through Extract. Reading is as with TZList (Items, IndexOf, a
// loop over the objects), so a list of references and an owning list read alike. Slots may
// hold null.
template <class T> class TZOwnedList {
    using Slots = std::vector<std::unique_ptr<T>>;

public:
    // Walks the objects themselves (T*), not their owners.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        explicit const_iterator(typename Slots::const_iterator at) : m_at(at) {}
        T* operator*() const { return m_at->get(); }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        typename Slots::const_iterator m_at;
    };

    TZOwnedList() = default;
    // The objects die from the last slot to the first.
    virtual ~TZOwnedList() { Clear(); }
    TZOwnedList(const TZOwnedList&) = delete;
    TZOwnedList& operator=(const TZOwnedList&) = delete;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(m_items.size()); }
    T* Items(std::int32_t index) const { return slot(index).get(); }
    T* operator[](std::int32_t index) const { return Items(index); }
    T* First() const { return Items(0); }
    T* Last() const { return Items(Count() - 1); }
    // Index of the first slot holding item, -1 when none.
    std::int32_t IndexOf(const T* item) const noexcept {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == item)
                return static_cast<std::int32_t>(i);
        return -1;
    }

    // Index of the new slot.
    std::int32_t Add(std::unique_ptr<T> item) {
        m_items.push_back(std::move(item));
        return Count() - 1;
    }
    // index may be Count (appends).
    void Insert(std::int32_t index, std::unique_ptr<T> item) {
        if (index < 0 || index > Count())
            raiseListIndexError(index);
        m_items.insert(m_items.begin() + index, std::move(item));
    }
    // Puts item in the slot and hands back the object that was there.
    std::unique_ptr<T> Replace(std::int32_t index, std::unique_ptr<T> item) {
        std::swap(slot(index), item);
        return item;
    }
    // Removes the slot and hands its object over.
    std::unique_ptr<T> Extract(std::int32_t index) {
        std::unique_ptr<T> item = std::move(slot(index));
        m_items.erase(m_items.begin() + index);
        return item;
    }
    // Removes the first slot holding item and hands it over; null when none.
    std::unique_ptr<T> Extract(const T* item) {
        const std::int32_t index = IndexOf(item);
        return index >= 0 ? Extract(index) : nullptr;
    }
    // Removes the slot and frees its object.
    void Delete(std::int32_t index) { Extract(index).reset(); }
    // Frees the object of the first slot holding item; its former index, -1 when none.
    std::int32_t Remove(const T* item) {
        const std::int32_t index = IndexOf(item);
        if (index >= 0)
            Delete(index);
        return index;
    }
    void Exchange(std::int32_t index1, std::int32_t index2) {
        std::swap(slot(index1), slot(index2));
    }
    // Moves the slot at curIndex so that it ends up at newIndex.
    void Move(std::int32_t curIndex, std::int32_t newIndex) {
        slot(curIndex);
        slot(newIndex);
        if (curIndex != newIndex)
            Insert(newIndex, Extract(curIndex));
    }
    // Frees the object of the slot and leaves the slot empty.
    void Free(std::int32_t index) { slot(index).reset(); }
    // Drops the empty slots.
    void Pack() { std::erase(m_items, nullptr); }
    // Frees every object, from the last slot to the first.
    void Clear() {
        while (!m_items.empty()) {
            m_items.back().reset();
            m_items.pop_back();
        }
    }

    const_iterator begin() const noexcept { return const_iterator(m_items.begin()); }
    const_iterator end() const noexcept { return const_iterator(m_items.end()); }

private:
    std::unique_ptr<T>& slot(std::int32_t index) {
        if (index < 0 || index >= Count())
            raiseListIndexError(index);
        return m_items[static_cast<std::size_t>(index)];
    }
    const std::unique_ptr<T>& slot(std::int32_t index) const {
        if (index < 0 || index >= Count())
            raiseListIndexError(index);
        return m_items[static_cast<std::size_t>(index)];
    }

    Slots m_items;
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
