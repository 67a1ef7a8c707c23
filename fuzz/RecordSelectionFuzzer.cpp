// Record selections: any text either parses or raises the conversion error, and what it parses
// to is the ascending list of the numbers its tokens name, each once, whatever their order.

#include "fuzz/FuzzSupport.h"
#include "platform/error/EVantuError.h"
#include "platform/text/Cp1252.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/STIntegerNavig.h"

#include <QStringList>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>

using vantu::tablestore::TIntegerNavig;

namespace {

// The numbers the selection names, expanded one by one; nothing when it names too many to
// expand. Refused tells whether a token is neither a number nor a range of two.
std::optional<std::set<std::int64_t>> expanded(const QString& text, bool& refused) {
    std::set<std::int64_t> all;
    const QStringList tokens = text.split(QLatin1Char(';'));
    refused = false;
    bool tooMany = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens[i];
        if (i == tokens.size() - 1 && token.isEmpty())
            break;
        const qsizetype dash = token.indexOf(QLatin1Char('-'));
        std::int32_t low = 0;
        std::int32_t high = 0;
        bool ok = false;
        if (dash < 0) {
            ok = vantu::TryStrToInt(token, low);
            high = low;
        } else {
            ok = vantu::TryStrToInt(token.left(dash), low) &&
                 vantu::TryStrToInt(token.mid(dash + 1), high);
        }
        if (!ok) {
            refused = true;
            break;
        }
        if (low > high)
            std::swap(low, high);
        if (std::int64_t(high) - low > 100000 || all.size() > 100000)
            tooMany = true;
        for (std::int64_t n = low; !tooMany && n <= high; ++n)
            all.insert(n);
    }
    if (tooMany)
        return std::nullopt;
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
    TIntegerNavig list;
    bool raised = false;
    try {
        ParseRecordNumbers(text, list);
    } catch (const vantu::EVantuError&) {
        raised = true;
    }

    // The runs are ascending, apart, and count what the list holds.
    std::int64_t count = 0;
    std::int64_t previousLast = INT64_MIN / 2;
    for (const TIntegerNavig::TRange& run : list.Ranges()) {
        if (run.First > run.Last || std::int64_t(run.First) <= previousLast + 1)
            std::abort();
        previousLast = run.Last;
        count += std::int64_t(run.Last) - run.First + 1;
    }
    if (count != list.Count())
        std::abort();

    bool refused = false;
    const std::optional<std::set<std::int64_t>> reference = expanded(text, refused);
    if (refused != raised)
        std::abort(); // refused a selection the plain reading takes, or the other way round
    if (reference && !raised) {
        if (static_cast<std::int64_t>(reference->size()) != list.Count())
            std::abort();
        auto expected = reference->begin();
        for (list.First(); !list.Eof(); list.Next(), ++expected)
            if (list.Current() != *expected || list.Items(list.Position) != *expected)
                std::abort();
    }
    return 0;
}
