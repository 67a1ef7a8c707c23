/*
 * Keeps the variables of a formula run in sets, stacked by branching statement. Reset puts the
 * caller's set at the bottom, PushLevel opens a level, and AddSet then starts each branch in it.
 * Reads search down the stack, WriteTarget copies a variable up before it is changed, and PopLevel
 * carries the chosen branch's values down again.
 */
#include "evaluator/EVIdentifiers.h"

#include "evaluator/EVText.h"

#include <algorithm>

namespace vantu::evaluator {

std::string IdentName(const std::string& Name) {
    return Name.size() > kIdentNameMax ? Name.substr(0, kIdentNameMax) : Name;
}

// The cut lengths are compared first, which also keeps std::equal from reading past the end of B.
// Names that differ only after character 255 count as the same.
bool SameName(const std::string& A, const std::string& B) {
    const size_t length = std::min(A.size(), kIdentNameMax);
    return length == std::min(B.size(), kIdentNameMax) &&
           std::equal(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(length), B.begin(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

TIdentEntry* TIdentifiers::Find(const std::string& Name) {
    for (TIdentEntry& entry : m_entries)
        if (SameName(entry.Name, Name))
            return &entry;
    return nullptr;
}

const TIdentEntry* TIdentifiers::Find(const std::string& Name) const {
    return const_cast<TIdentifiers*>(this)->Find(Name);
}

TIdentEntry& TIdentifiers::Add(TIdentEntry Entry) {
    if (Entry.Name.size() > kIdentNameMax)
        Entry.Name.resize(kIdentNameMax);
    // Names already present are not looked for, and growing the vector can move its entries, so a
    // pointer from Find must not be used after an Add.
    m_entries.push_back(std::move(Entry));
    return m_entries.back();
}

void TIdentifierlevels::Reset(TIdentifiers* Inputs) {
    m_level0 = Inputs;
    m_upper.clear();
}

void TIdentifierlevels::PushLevel() {
    m_upper.emplace_back();
}

void TIdentifierlevels::AddSet() {
    if (!m_upper.empty())
        m_upper.back().emplace_back();
}

TIdentifiers* TIdentifierlevels::lastSet(size_t Level) {
    if (Level == 0)
        return m_level0;
    // Level 1 is m_upper[0]. A level pushed but still without a branch gives null.
    std::vector<TIdentifiers>& sets = m_upper[Level - 1];
    return sets.empty() ? nullptr : &sets.back();
}

void TIdentifierlevels::PopLevel(int Chosen) {
    if (m_upper.empty())
        return;
    std::vector<TIdentifiers> top = std::move(m_upper.back());
    m_upper.pop_back();
    // A Chosen outside the sets, such as -1, discards the whole level.
    if (Chosen < 0 || static_cast<size_t>(Chosen) >= top.size())
        return;
    // The level below is the one whose branch holds this statement, so it has a set.
    for (size_t level = m_upper.size() + 1; level-- > 0;) {
        TIdentifiers* below = lastSet(level);
        if (below == nullptr)
            continue;
        for (const TIdentEntry& entry : top[static_cast<size_t>(Chosen)].Entries()) {
            if (TIdentEntry* existing = below->Find(entry.Name))
                existing->Value = entry.Value;
            else
                below->Add(entry);
        }
        return;
    }
}

const TIdentEntry* TIdentifierlevels::Read(const std::string& Name) const {
    auto* self = const_cast<TIdentifierlevels*>(this);
    for (size_t level = m_upper.size() + 1; level-- > 0;)
        if (const TIdentifiers* set = self->lastSet(level))
            if (const TIdentEntry* entry = set->Find(Name))
                return entry;
    return nullptr;
}

TIdentEntry* TIdentifierlevels::WriteTarget(const std::string& Name) {
    size_t top = m_upper.size();
    while (top > 0 && lastSet(top) == nullptr)
        --top;
    TIdentifiers* target = lastSet(top);
    if (TIdentEntry* entry = target->Find(Name))
        return entry;
    const TIdentEntry* found = Read(Name);
    // The lower sets keep their value: with x = 1 below, one branch can write 2 and the next, in
    // its own set, still reads 1.
    return found ? &target->Add(*found) : nullptr;
}

} // namespace vantu::evaluator
