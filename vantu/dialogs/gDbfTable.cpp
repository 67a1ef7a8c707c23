/*
 * Copies dBase records into plain row structs, so a caller needs no open table once loading is
 * done. Both loaders empty Rows before opening the file, so a failed open returns false with an
 * empty list and leaves the reader's message in Error.
 */
#include "vantu/dialogs/gDbfTable.h"

#include "platform/path/Path.h"

namespace vantu::dialogs {

QString ShippedTablePath(const QString& StoredName) {
    return programDir() + QStringLiteral("/resources/") + fromStoredPath(StoredName);
}

bool LoadAIRows(const QString& Path, std::vector<TAIRow>& Rows, QString& Error) {
    Rows.clear();
    TDbfTable t;
    if (!t.Open(Path, Error))
        return false;
    for (int32_t r = 0; r < t.RecordCount(); ++r) {
        TAIRow row;
        row.AI = t.Value(r, QStringLiteral("AI"));
        row.Code = t.Value(r, QStringLiteral("CODE"));
        row.Libelle = t.Value(r, QStringLiteral("LIBELLE"));
        row.FormatDesc = t.Value(r, QStringLiteral("FORMATDESC"));
        row.FormatMin = t.IntValue(r, QStringLiteral("FORMATMIN"));
        row.FormatMax = t.IntValue(r, QStringLiteral("FORMATMAX"));
        row.IsFixed = t.Value(r, QStringLiteral("FORMATTYPE")) == QLatin1String("F");
        // Everything without "AN" counts as numeric, an empty field included, and the match is
        // case-sensitive: "N" gives true, "AN" gives false.
        row.IsNumeric = !t.Value(r, QStringLiteral("DATATYPE")).contains(QLatin1String("AN"));
        row.EntryPanel = t.IntValue(r, QStringLiteral("DLG"));
        Rows.push_back(row);
    }
    return true;
}

bool LoadCountryRows(const QString& Path, std::vector<TCountryRow>& Rows, QString& Error) {
    Rows.clear();
    TDbfTable t;
    if (!t.Open(Path, Error))
        return false;
    // The braces fill TCountryRow by position, code first and name second, so the order must
    // follow the struct's fields.
    for (int32_t r = 0; r < t.RecordCount(); ++r)
        Rows.push_back(
            {t.Value(r, QStringLiteral("CODE_CHIFF")), t.Value(r, QStringLiteral("PAYS_EN"))});
    return true;
}

} // namespace vantu::dialogs
