// Picking texts of the data-entry form: any text is either valid and picks the same positions
// as its plain reading, or invalid and picks nothing; the normal form reads back to the same
// set and is its own normal form; limiting to a record count keeps only positions up to it.

#include "formulary/FPicking.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1252.h"

#include <QStringList>

#include <cstdlib>
#include <optional>
#include <set>

using namespace vantu::formulary;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// The positions a text picks, read piece by piece the plain way; nothing for an invalid text,
// and Huge set when it picks too many to list.
std::optional<std::set<std::int64_t>> plainReading(const QString& text, bool& huge) {
    std::set<std::int64_t> all;
    huge = false;
    const QStringList pieces = text.split(QLatin1Char(';'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (piece.isEmpty()) {
            if (i + 1 < pieces.size())
                return std::nullopt;
            continue;
        }
        const QStringList ends = piece.split(QLatin1Char('-'));
        if (ends.size() > 2)
            return std::nullopt;
        std::int64_t bounds[2] = {0, 0};
        for (qsizetype e = 0; e < ends.size(); ++e) {
            const QString& end = ends[e];
            if (end.isEmpty() || end.size() > 10)
                return std::nullopt;
            for (QChar c : end)
                if (!c.isDigit() || c.unicode() > 127)
                    return std::nullopt;
            bounds[e] = end.toLongLong();
            if (bounds[e] < 1 || bounds[e] > 2147483647)
                return std::nullopt;
        }
        if (ends.size() == 1)
            bounds[1] = bounds[0];
        const std::int64_t low = std::min(bounds[0], bounds[1]);
        const std::int64_t high = std::max(bounds[0], bounds[1]);
        if (high - low > 100000 || all.size() > 100000)
            huge = true;
        for (std::int64_t n = low; !huge && n <= high; ++n)
            all.insert(n);
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        vantu::fromCp1252(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TPickingSet set;
    const bool valid = ReadPicking(text, set);
    check(valid == IsValidPicking(text));
    bool huge = false;
    const std::optional<std::set<std::int64_t>> reference = plainReading(text, huge);
    check(valid == reference.has_value());
    if (!valid) {
        check(set.Count() == 0);
        return 0;
    }
    if (!huge) {
        check(static_cast<std::int64_t>(reference->size()) == set.Count());
        auto expected = reference->begin();
        for (const TPickingSet::TRange& run : set.Ranges())
            for (std::int64_t n = run.First; n <= run.Last; ++n, ++expected)
                check(expected != reference->end() && *expected == n);
    }

    // The normal form reads back to the same runs and stays as it is.
    const QString normal = PickingText(set);
    TPickingSet again;
    check(ReadPicking(normal, again));
    check(PickingText(again) == normal && again.Count() == set.Count());

    // A record count keeps the positions up to it, and the rows they select give it back.
    const std::int64_t records = size == 0 ? 0 : data[0] % 64;
    const TPickingSet limited = LimitedPicking(set, records);
    check(limited.Count() <= records);
    std::vector<bool> rows(static_cast<std::size_t>(records), false);
    for (const TPickingSet::TRange& run : limited.Ranges()) {
        check(run.Last <= records);
        for (std::int64_t n = run.First; n <= run.Last; ++n)
            rows[static_cast<std::size_t>(n - 1)] = true;
    }
    std::int64_t inSet = 0;
    for (const TPickingSet::TRange& run : set.Ranges())
        inSet +=
            std::max<std::int64_t>(0, std::min<std::int64_t>(run.Last, records) - run.First + 1);
    check(inSet == limited.Count());
    check(PickingOfRows(rows) == PickingText(limited));
    return 0;
}
