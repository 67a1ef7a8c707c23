/*
 * Answers questions about connection kinds from two constant tables: one row per kind with its
 * display name, driver and file mask, and a separate list of driver names. The append functions
 * copy the tables into string lists in table order, and the mask functions return the first row
 * that matches.
 */
#include "tablestore/STModeFunc.h"

#include <array>
#include <memory>

namespace vantu::tablestore {

namespace {

struct TKindRow {
    const char* DisplayName;
    TDBTypes Kind;
    const char* DriverName;
    const char* FileMask;
};

// Order matters twice: it is the order of the list shown to callers, and the first row with a
// driver or kind wins a search.
constexpr std::array<TKindRow, 11> kKinds{{
    {"Excel", dbtExcel, "EXCEL", "*.xls"},
    {"Text File", dbtAscii, "ASCIIDRV", "*.Txt"},
    {"DBase", dbtDBase, "DBASE", "*.dbf"},
    {"Access", dbtAccess, "ACCESS", "*.mdb"},
    {"Paradox", dbtParadox, "PARADOX", "*.db"},
    {"FoxPro", dbtFoxPro, "FOXPRO", "*.dbf"},
    {"OLE DB Database", dbtADO, "OLEDB", ""},
    {"ODBC DataSource", dbtODBC, "", ""},
    {"Oracle", dbtOracle, "", ""},
    {"Interbase", dbtInterbase, "", ""},
    {"BDE Alias", dbtAlias, "", ""},
}};

// Not derived from the kinds: ODBC, ORACLE and INTRBASE stand here although no row above names
// them, so FileMaskOfDriver gives an empty mask for them.
constexpr std::array<const char*, 10> kDrivers{"EXCEL",  "DBASE", "ASCIIDRV", "ACCESS", "PARADOX",
                                               "FOXPRO", "ODBC",  "OLEDB",    "ORACLE", "INTRBASE"};

} // namespace

void AppendConnectionKinds(TStringListPlus& Kinds) {
    for (const TKindRow& row : kKinds)
        Kinds.AddObject(QString::fromLatin1(row.DisplayName),
                        std::make_unique<TModeFunc>(row.Kind, QString::fromLatin1(row.DriverName),
                                                    QString::fromLatin1(row.FileMask)));
}

void AppendDriverNames(TStringListPlus& Names) {
    for (const char* driver : kDrivers)
        Names.Add(QString::fromLatin1(driver));
}

QString FileMaskOfDriver(const QString& Driver) {
    // An empty name would otherwise match the ODBC DataSource row, the first one without a driver.
    if (Driver.isEmpty())
        return {};
    for (const TKindRow& row : kKinds)
        if (Driver.compare(QLatin1String(row.DriverName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(row.FileMask);
    return {};
}

QString FileMaskOfKind(TDBTypes Kind) {
    for (const TKindRow& row : kKinds)
        if (row.Kind == Kind)
            return QString::fromLatin1(row.FileMask);
    return {};
}

// Covers four file kinds. Excel and Access give an empty word here even though their rows above
// name a driver.
QString DefaultDriverOfKind(TDBTypes Kind) {
    switch (Kind) {
    case dbtParadox:
        return QStringLiteral("PARADOX");
    case dbtDBase:
        return QStringLiteral("DBASE");
    case dbtFoxPro:
        return QStringLiteral("FOXPRO");
    case dbtAscii:
        return QStringLiteral("ASCIIDRV");
    default:
        return {};
    }
}

} // namespace vantu::tablestore
