#pragma once

#include "evaluator/EVTypes.h"

#include <string>
#include <vector>

namespace vantu::evaluator {

// Names are compared without regard to letter case and kept to their first 255 characters.
inline constexpr size_t kIdentNameMax = 255;
std::string IdentName(const std::string& Name);
bool SameName(const std::string& A, const std::string& B);

struct TIdentEntry {
    std::string Name;
    TFormulaValue Value;
    // Why the value cannot be read (a text the code page cannot hold): a formula that reads
    // the variable fails with it. Empty when it can.
    std::string Unreadable;
};

// A set of variables; finding gives the first entry of the name.
class TIdentifiers {
public:
    TIdentEntry* Find(const std::string& Name);
    const TIdentEntry* Find(const std::string& Name) const;
    TIdentEntry& Add(TIdentEntry Entry);
    void Clear() { m_entries.clear(); }
    // Keeps the first Count entries.
    void Truncate(size_t Count) {
        if (Count < m_entries.size())
            m_entries.resize(Count);
    }
    size_t Count() const { return m_entries.size(); }
    TIdentEntry& operator[](size_t Index) { return m_entries[Index]; }
    const std::vector<TIdentEntry>& Entries() const { return m_entries; }

private:
    std::vector<TIdentEntry> m_entries;
};

// The stack of variable sets of a run. Level 0 holds one set, the caller's input set (not
// owned); every branching statement pushes a level that gets one set per branch, so that
// each branch writes to a copy of its own and only the chosen branch is kept.
class TIdentifierlevels {
public:
    // Back to level 0 alone, over Inputs.
    void Reset(TIdentifiers* Inputs);
    TIdentifiers& Level0() { return *m_level0; }

    void PushLevel();
    void AddSet();
    // Merges the set of branch Chosen (-1: none) into the last set of the level below, then
    // drops the top level.
    void PopLevel(int Chosen);

    // The variable a read sees: the last set of each level, from the top down.
    const TIdentEntry* Read(const std::string& Name) const;
    // The variable an assignment writes: in the top level's last set, copied there from below
    // when it lives in a lower level; null when no level has it.
    TIdentEntry* WriteTarget(const std::string& Name);

private:
    TIdentifiers* lastSet(size_t Level);

    TIdentifiers* m_level0 = nullptr;
    std::vector<std::vector<TIdentifiers>> m_upper; // levels 1 and up
};

} // namespace vantu::evaluator
