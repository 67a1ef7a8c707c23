/*
 * Holds what a Free Pascal program prints against the lines our own code expects, and spells
 * strings the way such programs print them, so that both sides compare as plain text.
 */
#include "platform/testing/FreePascalPeer.h"

#include "platform/testing/FreePascal.h"
#include "platform/text/Cp1252.h"

#include <cstring>

#include <gtest/gtest.h>

namespace vantu::testing {

void ExpectFreePascalPrints(const QString& source, const QStringList& input,
                            const QStringList& expected,
                            const std::function<std::string(const QString&)>& describe) {
    QString error;
    const auto out = runFreePascal(source, input.join('\n') + '\n', &error);
    ASSERT_TRUE(out.has_value()) << error.toStdString();
    // Drops the empty piece behind the last newline, but blank lines in between as well: an empty
    // string in `expected` would make the counts differ.
    const QStringList lines = out->split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), expected.size());
    int mismatches = 0;
    for (qsizetype i = 0; i < lines.size() && mismatches < 20; ++i) {
        if (lines[i] != expected[i]) {
            ++mismatches;
            ADD_FAILURE() << (describe ? describe(input[i]) : input[i].toStdString()) << ": peer "
                          << lines[i].toStdString() << ", ours " << expected[i].toStdString();
        }
    }
}

QString StreamPeerText(const QString& Text, const char* Escaped) {
    QString out;
    for (const char c : fitsCp1252(Text) ? toCp1252(Text) : Text.toUtf8()) {
        const auto b = uint8_t(c);
        // With "#|" escaped, "a|b" becomes "a#124b"; the unsigned byte makes an e-acute of
        // Windows-1252 "#233" rather than a negative number.
        out += b >= 32 && b <= 126 && !std::strchr(Escaped, c) ? QString(QChar(b))
                                                               : '#' + QString::number(b);
    }
    return out;
}

} // namespace vantu::testing
