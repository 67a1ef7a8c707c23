#pragma once

#include "platform/error/EVantuError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

// The tables beside a batch file, Paradox tables as the system has always kept them: the series
// table with one row per print row, and the link table of a database batch. A table is read and
// written whole: the batch's tables are small, and a table written whole replaces the old file
// only once it is complete. Texts are Windows-1252, as the other programs reading these tables
// expect: a name or value beyond it, or longer than its field, is refused, never changed. The
// check columns hold "True" or "False".
namespace vantu::batch {

class EBatchTableError : public EVantuError {
public:
    explicit EBatchTableError(const std::string& message)
        : EVantuError("EBatchTableError", message) {}
};

// The fixed columns.
inline constexpr char FieldNum[] = "BthFieldNum";
inline constexpr char FieldPrint[] = "BthFieldP";
inline constexpr char FieldQuantity[] = "BthFieldQte";
inline constexpr char FieldDocument[] = "BthFieldDoc";
inline constexpr char FieldLinkQuantity[] = "BthFieldLiQte";
inline constexpr char FieldColumn[] = "BthFieldCol";
inline constexpr char FieldPublic[] = "BthFieldPublic";

inline constexpr char CheckTrue[] = "True";
inline constexpr char CheckFalse[] = "False";

enum class TTableFieldKind { Integer, Alpha };

struct TTableField {
    QString Name;
    TTableFieldKind Kind = TTableFieldKind::Alpha;
    int Size = 0; // characters of an alpha field; 4 bytes for an integer
    friend bool operator==(const TTableField&, const TTableField&) = default;
};

// The rows of a table: one cell per field, in field order. A cell is a QString or an int32_t;
// a null cell (an empty text reads back as null too) is a null QVariant.
class TBatchTable {
public:
    QList<TTableField> Fields;
    QList<QVariantList> Rows;

    int IndexOf(const QString& FieldName) const;
    QStringList FieldNames() const;
    // The text of a cell: empty for a null one, digits for an integer.
    QString Text(int Row, int Field) const;
    // A cell as a whole number: 0 for a null one or a text that is none.
    int32_t Integer(int Row, int Field) const;
    // Appends a row of null cells; its index.
    int AppendRow();
    // Sets a cell of the named field as the file keeps it: an integer field takes a whole
    // number, an empty text is null. A field the table lacks or a row outside changes nothing.
    void SetCell(int Row, const QString& Field, const QVariant& Value);
};

// The widest row a table can take, in bytes, and the most fields.
inline constexpr int MaxRecordSize = 16378;
inline constexpr int MaxFieldCount = 255;

// The width of each of Count value columns beside fixed fields of FixedSize bytes: whole values
// (255 characters) while the row allows, narrower otherwise, never below 20.
int valueFieldSize(int FixedSize, int Count);

// The fields of a document batch's series table: the row number, the print check, the quantity,
// then one text column per variable.
QList<TTableField> DocumentSeriesFields(const QStringList& Variables);
// The fields of a database batch's series table: the row number, the print check, the
// document, the quantity, then one text column per linked public variable.
QList<TTableField> DatabaseSeriesFields(const QStringList& Variables);
// The fields of the link table.
QList<TTableField> LinkFields();

// Why the table cannot keep Value in Field as it is (the field's name or the value holds a
// character outside Windows-1252, or the value is longer than the field); empty when it can.
// Row counts from 0 and is named from 1.
QString StorageProblem(const TTableField& Field, int Row, const QVariant& Value);

// Raises EBatchTableError when the file is missing or is no table this module can read.
TBatchTable ReadBatchTable(const QString& Path);
// Writes the table into a new file beside Path and renames it over Path, both synced to disk.
// Raises EBatchTableError, naming it, when a field's name or a value cannot be kept as it is
// (nothing is cut or replaced), when the fields do not fit a table or when the file cannot be
// written; Path then stays as it was.
void WriteBatchTable(const QString& Path, const TBatchTable& Table);

} // namespace vantu::batch
