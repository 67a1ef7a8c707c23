#pragma once

#include <QStringList>

// The names every test of stored text goes through: Polish, Russian (two of one length that
// differ in their letters), Chinese, one ending in a blank, and one Windows-1252 holds.
namespace vantu::testing {

inline QStringList NamesOfAnyScript() {
    return {QString::fromUtf8("Sprzeda\u017c"),
            QString::fromUtf8("\u0141\u00f3d\u017a"),
            QString::fromUtf8("\u0418\u0432\u0430\u043d"),
            QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434"),
            QString::fromUtf8("\u0410\u0434\u043c\u0438\u043d"),
            QString::fromUtf8("\u8ca9\u58f2"),
            QStringLiteral("Qty "),
            QString::fromUtf8("\u00e9")};
}

} // namespace vantu::testing
