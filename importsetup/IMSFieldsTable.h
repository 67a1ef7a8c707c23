#pragma once

#include "importsetup/TFJobs.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The field map while a job dialog is open: a scratch table in an in-memory SQLite database of
// the dialog's own, "TxtFields" (Index, FieldName, Type, Start, Length, Dec, Use, VarLink) with
// the unique key "Index;FieldName". The format dialog's grid edits it, the variables page
// reads it, the dialog's Ok copies it into the job.
namespace vantu::importsetup {

struct TFieldRow {
    int Index = 0;
    QString FieldName;
    QString Type = QStringLiteral("CHAR");
    int Start = 0;
    int Length = 0;
    int Dec = 0;
    bool Use = false;
    QString VarLink;
};

class TFieldsTable {
public:
    TFieldsTable();
    ~TFieldsTable();
    TFieldsTable(const TFieldsTable&) = delete;
    TFieldsTable& operator=(const TFieldsTable&) = delete;

    QSqlDatabase Database() const;
    static QString TableName() { return QStringLiteral("TxtFields"); }

    void Clear();
    // Appends a row with the next index. False when the key is violated: the message
    // "Violation de clé" is shown and the row is not written.
    bool Append(const TFieldRow& Row);
    // The rows in the order of their index.
    std::vector<TFieldRow> Rows() const;
    int Count() const;
    // Deletes the row of the highest index; false when the table is empty.
    bool DeleteLast();
    // Deletes the row of that index; false when there is none.
    bool DeleteIndex(int Index);
    // Writes the use flag and variable name of the row of that position.
    void SetLink(int Position, bool Use, const QString& VarLink);
    // Refills the table from a job's field map, in order.
    void LoadFrom(const TTextFileJobs& Job);

private:
    QString m_connection;
};

} // namespace vantu::importsetup
