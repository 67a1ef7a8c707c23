#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace vantu::testing {

// Runs `source` (see runFreePascal) with the lines of `input` and expects it to print
// `expected`, line for line. A failed run or a different number of lines stops the test;
// otherwise each differing line is a failure of its own, up to 20, named by `describe`
// (the input line itself when there is none).
void ExpectFreePascalPrints(
    const QString& source, const QStringList& input, const QStringList& expected,
    const std::function<std::string(const QString& inputLine)>& describe = {});

} // namespace vantu::testing
