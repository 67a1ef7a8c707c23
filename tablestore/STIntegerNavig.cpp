/*
 * Holds a set of 32-bit record numbers as merged runs and reads it back as one flat ascending
 * list. Adding numbers changes the map of runs and marks the index stale; the next read rebuilds
 * the ordered runs and the count of numbers before each. The text parser sends its tokens through
 * the same merging, so order and repeats in the text do not matter.
 */
#include "tablestore/STIntegerNavig.h"

#include "common/zClasses.h"
#include "platform/text/DelphiFormat.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace vantu::tablestore {

std::int64_t TIntegerNavig::Count() const {
    index();
    return m_count;
}

std::int32_t TIntegerNavig::Items(std::int64_t Index) const {
    index();
    if (Index < 0 || Index >= m_count)
        raiseListIndexError(
            static_cast<std::int32_t>(std::clamp<std::int64_t>(Index, INT32_MIN, INT32_MAX)));
    // The last run that starts at or before Index.
    const auto after = std::upper_bound(m_before.begin(), m_before.end(), Index);
    // The range check guarantees a run, and the first count is 0, so the distance is at least 1.
    // With runs 3-5 and 9-10 the counts are 0 and 3; Index 4 falls in the second run and gives 9 +
    // (4 - 3) = 10.
    const auto run = static_cast<std::size_t>(std::distance(m_before.begin(), after) - 1);
    return static_cast<std::int32_t>(m_ordered[run].First + (Index - m_before[run]));
}

std::vector<TIntegerNavig::TRange> TIntegerNavig::Ranges() const {
    index();
    return m_ordered;
}

void TIntegerNavig::AddRange(std::int32_t Low, std::int32_t High) {
    std::int64_t first = std::min(Low, High);
    std::int64_t last = std::max(Low, High);
    // Runs that overlap or touch the new one join it.
    auto it = m_runs.upper_bound(first);
    // Stored runs never touch, so one step back is enough: with 3-5 stored, adding 6-8 finds 5 + 1
    // >= 6 and ends as 3-8. The 64-bit ends keep the + 1 from overflowing at the 32-bit limit.
    if (it != m_runs.begin() && std::prev(it)->second + 1 >= first)
        --it;
    while (it != m_runs.end() && it->first <= last + 1) {
        first = std::min(first, it->first);
        last = std::max(last, it->second);
        it = m_runs.erase(it);
    }
    m_runs.emplace(first, last);
    m_indexed = false;
}

void TIntegerNavig::Clear() {
    m_runs.clear();
    m_indexed = false;
    Position = 0;
}

void TIntegerNavig::index() const {
    if (m_indexed)
        return;
    m_ordered.clear();
    m_before.clear();
    m_count = 0;
    for (const auto& [first, last] : m_runs) {
        m_ordered.push_back(
            TRange{static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)});
        m_before.push_back(m_count);
        m_count += last - first + 1;
    }
    m_indexed = true;
}

void AddSortedUnique(TIntegerNavig& List, std::int32_t Number) {
    List.AddRange(Number, Number);
}

void ParseRecordNumbers(const QString& Text, TIntegerNavig& List) {
    const QStringList tokens = Text.split(QLatin1Char(';'));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens[i];
        const bool last = i == tokens.size() - 1;
        if (last && token.isEmpty())
            break;
        // The first dash splits the token, so a leading minus gives an empty lower bound, not a
        // negative number.
        const qsizetype dash = token.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            AddSortedUnique(List, StrToInt(token));
        } else {
            const std::int32_t from = StrToInt(token.left(dash));
            const std::int32_t to = StrToInt(token.mid(dash + 1));
            List.AddRange(from, to);
        }
    }
}

} // namespace vantu::tablestore
