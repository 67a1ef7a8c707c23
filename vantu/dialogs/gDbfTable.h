#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A read-only dBase III table, enough for the tables the wizards ship: character, numeric,
// logical and date fields, text in Windows-1252, deleted records left out.
namespace vantu::dialogs {

class TDbfTable {
public:
    // False with Error set when the file is missing or not a dBase III table.
    bool Open(const QString& Path, QString& Error);
    const QStringList& FieldNames() const { return FNames; }
    int32_t FieldIndex(const QString& Name) const;
    int32_t RecordCount() const { return static_cast<int32_t>(FRows.size()); }
    // The field's text without its padding; empty for an unknown field.
    QString Value(int32_t Record, const QString& Field) const;
    // The field's number, its fraction cut; 0 for a text that is no number of the int range.
    int32_t IntValue(int32_t Record, const QString& Field) const;

private:
    QStringList FNames;
    std::vector<QStringList> FRows;
};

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
