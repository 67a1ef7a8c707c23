#pragma once

#include "common/zDbfTable.h"

#include <QString>

#include <cstdint>
#include <vector>

// The wizards' shipped tables, read through the common dBase reader.
namespace vantu::dialogs {

using vantu::TDbfTable;

// The shipped tables of the program folder, "System\DB\AI.dbf" and "System\DB\Iso.dbf".
QString ShippedTablePath(const QString& StoredName);

// One row of the AI table as the GS1-128 wizard lists it.
struct TAIRow {
    QString AI;
    QString Code;
    QString Libelle;
    QString FormatDesc;
    int32_t FormatMin = 0;
    int32_t FormatMax = 0;
    bool IsFixed = false;   // FORMATTYPE "F"
    bool IsNumeric = false; // DATATYPE without "AN"
    int32_t EntryPanel = 0; // DLG
};
struct TCountryRow {
    QString Code; // ISO 3166 numeric, three digits
    QString Name;
};

bool LoadAIRows(const QString& Path, std::vector<TAIRow>& Rows, QString& Error);
bool LoadCountryRows(const QString& Path, std::vector<TCountryRow>& Rows, QString& Error);

} // namespace vantu::dialogs
