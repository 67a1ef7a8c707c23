// Connection strings: any text parses; composing the items and parsing again gives the same
// items; a password put into a composed string comes back whole and adds no item of its own;
// a string without its passwords holds none.

#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1252.h"
#include "tablestore/STConnectString.h"
#include "tablestore/connection/STConnectDlg.h"

#include <cstdlib>

using namespace vantu::tablestore;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = vantu::fromCp1252(vantu::fuzz::inputBytes(data, size));
    const TConnectionItems items = ParseConnectionString(text);
    if (ParseConnectionString(ComposeConnectionString(items)) != items)
        std::abort();

    // a data source cannot add items of its own
    const QString composed =
        TFConnectDlg::ComposeAdoString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;"), text);
    const TConnectionItems source = ParseConnectionString(composed);
    if (source.size() != 2 || ConnectionValue(source, QStringLiteral("Data Source")) != text)
        std::abort();

    for (const TConnectionItem& item : ParseConnectionString(WithoutPasswords(text)))
        if ((item.first.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0 ||
             item.first.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0) &&
            !item.second.isEmpty())
            std::abort();
    return 0;
}
