#pragma once

#include "platform/error/EVantuError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The tables of the work databases as the initialisers describe them, and the steps that
// create and remove them: shared by the Sid initialiser and the initialiser base of IAS and
// IPA.
namespace vantu {

// The column types the work tables use.
enum class TWorkFieldType : std::uint8_t {
    AutoInc,   // numbered by the table; the table's key
    Alpha,     // text of Size characters
    LongInt,   // 32-bit integer
    Logical,   // true or false
    Date,      // a day
    Number,    // floating point
    Timestamp, // a day and a time
    Memo,      // text of any length; Size is what the record holds inline, not a limit
    Text       // text of any length
};

struct TWorkField {
    QString Name;
    TWorkFieldType Type = TWorkFieldType::Alpha;
    std::int32_t Size = 0;
};

// A secondary index, kept without regard to case.
struct TWorkIndex {
    QString Name;
    QStringList Fields;
};

// The definition of one table: its name as the system spells it ("LstTbl.DB"), columns, the
// columns of its primary key (none: no key) with the key's name when it has one, and its
// secondary indexes.
struct TWorkTableDef {
    QString Name;
    QList<TWorkField> Fields;
    QStringList PrimaryKey;
    QString PrimaryKeyName;
    QList<TWorkIndex> Indexes;

    // Empties the definition and keeps the name.
    void Clear();
    // Appends a column.
    TWorkTableDef& Field(const QString& FieldName, TWorkFieldType Type, std::int32_t Size = 0);
    TWorkTableDef& Key(const QStringList& Fields, const QString& KeyName = {});
    TWorkTableDef& Index(const QString& IndexName, const QString& FieldName);
};

// The SQL that creates the table and its indexes, in order. Names are quoted, so system
// names that are keywords ("Index", "Default", "Value") serve as they are.
QStringList CreateTableStatements(const TWorkTableDef& Def);

// A step on a work database failed.
class EWorkDatabaseError : public EVantuError {
public:
    explicit EWorkDatabaseError(const QString& Message)
        : EVantuError("EWorkDatabaseError", Message.toStdString()) {}
};

// Creates the alias's folder (and the user's folder above it) when missing; raises
// EWorkDatabaseError "Cannot create path <folder>" when it cannot.
void CreateWorkFolder(const QString& Alias);

// Deletes the table when it exists and creates it empty from Def, in one transaction. Raises
// EWorkDatabaseError with SQLite's text when a step fails; the database is then as it was.
void CreateWorkTable(const QString& Alias, const TWorkTableDef& Def);

// The same, but a failure is written to the error log under Unit and ClassName (Info "Error
// loading table :" and the table's name) and the caller goes on.
void CreateLoggedWorkTable(const QString& Alias, const TWorkTableDef& Def, const QString& Unit,
                           const QString& ClassName);

// Deletes the files of the alias's folder, then the folder. Only the folder's own files:
// subfolders are left, links are removed as links and never followed (a folder that is itself
// a link is only unlinked). Nothing is reported.
void RemoveWorkFolder(const QString& Alias);

} // namespace vantu
