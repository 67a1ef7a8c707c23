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

// Text as the component-stream peers (streampeer.pas, the rights file's peer) print a string
// they read: the Windows-1252 bytes of a text the code page holds, the UTF-8 of any other (our
// writer stores it as a wide string, which they turn into UTF-8); each byte outside 32..126 and
// each of Escaped as "#" and its code.
QString StreamPeerText(const QString& Text, const char* Escaped = "#|");

} // namespace vantu::testing
