#pragma once

#include <QString>
#include <QStringList>

#include <vector>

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

// Two names that differ only in the letter case of one script: the settings files, and the lists
// that follow them, take each pair for one name.
struct TNamesOfOneCase {
    const char* Script;
    QString First;
    QString Second;
};

// Latin-1 ("Été", "été"), Cyrillic, Greek, and the ASCII pair every check already knew.
inline std::vector<TNamesOfOneCase> NamesThatDifferInCaseOnly() {
    return {{"Latin-1", QString::fromUtf8("\u00c9t\u00e9"), QString::fromUtf8("\u00e9t\u00e9")},
            {"Cyrillic", QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434"),
             QString::fromUtf8("\u0441\u041a\u041b\u0410\u0414")},
            {"Greek", QString::fromUtf8("\u03a9mega"), QString::fromUtf8("\u03c9mega")},
            {"ASCII", QStringLiteral("Summer"), QStringLiteral("sUMMER")}};
}

} // namespace vantu::testing
