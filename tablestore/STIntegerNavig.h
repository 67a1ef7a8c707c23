#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace vantu::tablestore {

// The record numbers of a record selection, ascending and each once, with the cursor the answer
// navigators walk them with. Runs of numbers are kept as ranges, so a selection of every
// record ("1-2000000000") costs two numbers; it reads as the list of the numbers it holds.
class TIntegerNavig {
public:
    // A run of numbers, both ends included.
    struct TRange {
        std::int32_t First;
        std::int32_t Last;
        bool operator==(const TRange&) const = default;
    };

    // Index of the current entry, from 0.
    std::int64_t Position = 0;

    std::int64_t Count() const;
    // The entry at Index (from 0); the list error outside 0 .. Count - 1.
    std::int32_t Items(std::int64_t Index) const;
    // The selection as ascending runs, apart from each other.
    std::vector<TRange> Ranges() const;

    void First() { Position = 0; }
    bool Eof() const { return Position >= Count(); }
    std::int32_t Current() const { return Items(Position); }
    void Next() { ++Position; }

    // Adds every number from Low to High (in either order) that is not there yet.
    void AddRange(std::int32_t Low, std::int32_t High);
    void Clear();

private:
    void index() const;

    std::map<std::int64_t, std::int64_t> m_runs; // first -> last, apart and not touching
    // Built on reading: the runs in order and the count of numbers before each.
    mutable bool m_indexed = true;
    mutable std::vector<TRange> m_ordered;
    mutable std::vector<std::int64_t> m_before;
    mutable std::int64_t m_count = 0;
};

// Inserts Number into the ascending list unless it is there already.
void AddSortedUnique(TIntegerNavig& List, std::int32_t Number);

// Adds the record numbers Text selects: numbers and ranges ("3-5" or "5-3") separated by ";",
// in any order. Every token that a ";" ends is read, even an empty one; the last token only
// when it is not empty ("2;" is record 2). A token that is neither a number nor a range of two
// numbers raises EConvertError; what was added before stays.
void ParseRecordNumbers(const QString& Text, TIntegerNavig& List);

} // namespace vantu::tablestore
