// Phrase library import files: any bytes are read or refused; what is read has as many texts
// as keys, keys of 1 to 80 characters without trailing blanks, each once even in upper case
// (as the lookup compares them) and without a "\" (where key paths are cut), texts of at most
// 1024 characters, and neither holds a ";" or a line break.

#include "fuzz/FuzzSupport.h"
#include "vantu/modules/datasource/MPhraseLibrary.h"

#include <QSet>

#include <cstdlib>

using namespace vantu::modules::datasource;

namespace {

bool clean(const QString& Text) {
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f' || u == 0x2028 ||
            u == 0x2029 || u == 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TImportLines lines;
    QString error;
    if (!ReadImportFile(vantu::fuzz::inputBytes(data, size), lines, error)) {
        if (!lines.Keys.isEmpty() || error.isEmpty())
            std::abort();
        return 0;
    }
    if (lines.Keys.size() != lines.Texts.size())
        std::abort();
    QSet<QString> seen;
    for (qsizetype i = 0; i < lines.Keys.size(); ++i) {
        const QString& key = lines.Keys[i];
        if (key.isEmpty() || key.size() > 80 || key.endsWith(u' ') || !clean(key) ||
            key.contains(u'\\'))
            std::abort();
        if (lines.Texts[i].size() > 1024 || !clean(lines.Texts[i]))
            std::abort();
        if (seen.contains(key.toUpper()))
            std::abort();
        seen.insert(key.toUpper());
    }
    return 0;
}
