/*
 * Fills the catalogue tables of Sid from a list of fields. The constructor opens the data module
 * that the writers share through m_dmSid; WriteList then sends each non-null entry to
 * WriteCommonField and to the writer for its base field's kind. The writers build a row of column
 * and value pairs and insert it through appendRow. Rows are added and never replaced, so
 * ClearTable has to come before WriteList on a filled catalogue. Low-level errors are thrown as
 * EVantuError and end in guarded, which logs them and lets the caller go on.
 */
#include "data/DStorageRecord.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/DDataModule.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldDate.h"
#include "data/DFieldInputCustom.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldInputValueList.h"
#include "data/DFieldRecord.h"
#include "data/DFieldTime.h"
#include "data/DListField.h"
#include "platform/error/EVantuError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace vantu::data {

namespace {

// These are keys that TdmSid::TableName turns into the names used in SQL. InitStorage checks this
// list and ClearTable empties it, so a new table belongs here as well as in WriteList.
const QStringList& fieldTables() {
    static const QStringList tables = {LstCommonField, LstStandardField,  LstValueListField,
                                       LstCustomField, LstTimeField,      LstDateField,
                                       LstRecordField, LstCalculatedField};
    return tables;
}

using TRow = std::vector<std::pair<QString, QVariant>>;

// Appends one row and posts it; the values are bound, never written into the statement.
void appendRow(QSqlDatabase& Db, const QString& Table, const TRow& Row) {
    // Columns and marks grow in one pass, so their counts agree: Name and Mask give
    // ("Name","Mask") VALUES (?,?).
    QStringList columns, marks;
    for (const auto& [column, value] : Row) {
        columns << u'"' + column + u'"';
        marks << QStringLiteral("?");
    }
    QSqlQuery query(Db);
    if (!query.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                           .arg(TdmSid::TableName(Table), columns.join(u','), marks.join(u','))))
        throw EVantuError("EDatabaseError", query.lastError().text().toStdString());
    // Binding is by position, so this loop has to follow the same order as the one that built the
    // columns.
    for (const auto& [column, value] : Row)
        query.addBindValue(value);
    if (!query.exec())
        throw EVantuError("EDatabaseError", query.lastError().text().toStdString());
}

void execute(QSqlDatabase& Db, const QString& Sql) {
    QSqlQuery query(Db);
    if (!query.exec(Sql))
        throw EVantuError("EDatabaseError", query.lastError().text().toStdString());
}

// The rows take their texts from the entry's base field.
template <class T> T& baseAs(TField_Gen& Field) {
    // The entry must have a base field, and T must match its kind; WriteList ensures the match by
    // choosing the writer from that same kind.
    return fieldAs<T>(*Field.GetBaseField());
}

// Text for the Type column, stored untranslated, unlike Description and IncType. A kind with no
// case here still gets its common row, as "Unknown".
QString kindText(TCtxtType Kind) {
    switch (Kind) {
    case ctRecord:
        return QStringLiteral("Record");
    case ctCalculated:
        return QStringLiteral("Formula");
    case ctTime:
        return QStringLiteral("Time");
    case ctDate:
        return QStringLiteral("Date");
    case ctStandard:
        return QStringLiteral("Standard");
    case ctValueList:
        return QStringLiteral("Value List");
    case ctCustomed:
        return QStringLiteral("Custom");
    default:
        return QStringLiteral("Unknown");
    }
}

// Each line followed by a line break.
QString linesText(const QStringList& Lines) {
    // "A" and "B" give "A\r\nB\r\n", the last line being closed too; an empty list gives an empty
    // text.
    QString text;
    for (const QString& line : Lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Date and time fields share these columns and differ just in the unit, which the caller supplies
// as text. An empty unit skips the translation.
void appendIncrementRow(QSqlDatabase& Db, const QString& Table, const TFieldSystem& Field,
                        const QString& Unit) {
    appendRow(Db, Table,
              {{"Name", Field.Name},
               {"Increment", Field.IncrementSys},
               {"IncType", Unit.isEmpty() ? QString() : TranslateText(Unit)},
               {"Format", Field.DataSelection},
               {"IncValue", Field.IncrementValue}});
}

} // namespace

template <class Operation>
void TStorageRecord::guarded(const char* MethodName, const char* Info, Operation&& Run) {
    // A failure ends Run at the throwing statement, but the caller continues. As the calls nest, a
    // failed common row is logged by its own writer and WriteList still tries the row of the kind.
    // Exceptions not derived from std::exception pass through.
    try {
        Run();
    } catch (const std::exception& E) {
        LogError(QStringLiteral("DStorageRecord"), ClassName(), QString::fromLatin1(MethodName),
                 QString::fromLatin1(Info), &E, Continuable);
    }
}

TStorageRecord::TStorageRecord() {
    // A failed opening is logged, not thrown, so the object exists even without a database. A
    // virtual call made from here resolves to this class, so a derived ClassName is not used in
    // that log entry.
    InitStorage();
}

TStorageRecord::~TStorageRecord() {
    CloseStorage();
}

void TStorageRecord::InitStorage() {
    guarded("InitStorage", "Error loading Tables", [&] {
        m_dmSid = std::make_unique<TdmSid>();
        QSqlDatabase& db = m_dmSid->dbSID();
        // The first missing table ends the check. The module stays open in that case, so later
        // writes are still attempted and log their own errors.
        for (const QString& table : fieldTables())
            if (!db.tables().contains(TdmSid::TableName(table), Qt::CaseInsensitive))
                throw EVantuError("EDatabaseError", "Table does not exist: " + table.toStdString());
    });
}

void TStorageRecord::CloseStorage() {
    guarded("CloseStorage", "Error unloading Tables", [&] {
        // A second call finds no module and does nothing, which lets the destructor follow an
        // explicit CloseStorage.
        if (m_dmSid)
            m_dmSid->Disconnect();
        m_dmSid.reset();
    });
}

void TStorageRecord::ClearTable() {
    // One guarded block surrounds the whole loop: if a table cannot be emptied, those after it in
    // the list keep their rows.
    guarded("ClearTable", "Error loading or erasing Tables", [&] {
        for (const QString& table : fieldTables())
            EmptyTable(table);
    });
}

// Not guarded, unlike the other operations: a direct caller receives the exception, while
// ClearTable logs it.
void TStorageRecord::EmptyTable(const QString& Table) {
    if (!m_dmSid)
        throw EVantuError("EDatabaseError", "The work database Sid is not open");
    execute(m_dmSid->dbSID(), QStringLiteral("DELETE FROM \"%1\"").arg(TdmSid::TableName(Table)));
}

void TStorageRecord::WriteList(const TListField& Fields) {
    guarded("WriteList", "WriteList Field Error", [&] {
        for (TField_Gen* entry : Fields) {
            if (entry == nullptr)
                continue;
            WriteCommonField(*entry);
            // The kind comes from the base field because the entry may be a decorator around it. A
            // standard field with a counter thus gets a "Standard" common row and a row in the
            // standard table.
            switch (entry->GetBaseField()->GetKind()) {
            case ctRecord:
                WriteRecordField(*entry);
                break;
            case ctCalculated:
                WriteCalculatedField(*entry);
                break;
            case ctTime:
                WriteTimeField(*entry);
                break;
            case ctDate:
                WriteDateField(*entry);
                break;
            case ctStandard:
                WriteStandardField(*entry);
                break;
            case ctValueList:
                WriteValueListField(*entry);
                break;
            case ctCustomed:
                WriteCustomField(*entry);
                break;
            default:
                break;
            }
        }
    });
}

namespace {

// Turns a module that failed to open into an exception, so it has to be called inside a guarded
// block. The module keeps ownership of the connection returned.
QSqlDatabase& dbOf(std::unique_ptr<TdmSid>& Module) {
    if (!Module)
        throw EVantuError("EDatabaseError", "The work database Sid is not open");
    return Module->dbSID();
}

} // namespace

void TStorageRecord::WriteCommonField(TField_Gen& Field) {
    guarded("WriteCommonField", "DB Error", [&] {
        // Description is the exception to the base values below: it tells whether the entry
        // itself, decorators included, has the ctFolio kind.
        TField_Gen& base = *Field.GetBaseField();
        appendRow(dbOf(m_dmSid), LstCommonField,
                  {{"Name", base.Name},
                   {"Type", kindText(base.GetKind())},
                   {"Range",
                    base.Range == rPublic ? QStringLiteral("Public") : QStringLiteral("Private")},
                   {"Prompt", base.Prompt},
                   {"DefaultValue", base.DefaultValue},
                   {"Prefix", base.Prefix},
                   {"Suffix", base.Suffix},
                   {"NulAuthorized", base.NulAuthorized},
                   {"EmptyAuthorized", base.EmptyAuthorized},
                   {"NewDocument", QStringLiteral("N")},
                   {"Description",
                    TranslateText(Field.GetKinds().test(ctFolio) ? QStringLiteral("Yes")
                                                                 : QStringLiteral("No"))}});
    });
}

void TStorageRecord::WriteStandardField(TField_Gen& Field) {
    guarded("WriteStandardField", "DB Error", [&] {
        const auto& f = baseAs<TFieldInputStandard>(Field);
        TRow row = {{"Name", f.Name}, {"CharType", charTypeText(f.CaractType)}};
        // Value and length limits exclude each other, and a limit that is not set leaves its
        // column out of the INSERT. With tlValueLimit and just IsMinValue set, the row has
        // MinValue but none of the other three limit columns.
        if (f.LimitValidation == tlValueLimit) {
            if (f.IsMinValue)
                row.emplace_back("MinValue", f.MinValue);
            if (f.IsMaxValue)
                row.emplace_back("MaxValue", f.MaxValue);
        } else if (f.LimitValidation == tlLengthLimit) {
            if (f.IsMinCaract)
                row.emplace_back("NbrMinChar", f.MinCaract);
            if (f.IsMaxCaract)
                row.emplace_back("NbrMaxChar", f.MaxCaract);
        }
        row.emplace_back("KeepLastValue", f.KeepLastValue);
        row.emplace_back("SpaceDeletion", spaceDeletionText(f.SpaceDeletion));
        appendRow(dbOf(m_dmSid), LstStandardField, row);
    });
}

void TStorageRecord::WriteValueListField(TField_Gen& Field) {
    guarded("WriteValueListField", "DB Error", [&] {
        const auto& f = baseAs<TFieldInputValueList>(Field);
        appendRow(dbOf(m_dmSid), LstValueListField,
                  {{"Name", f.Name}, {"StringList", linesText(f.List)}});
    });
}

void TStorageRecord::WriteCustomField(TField_Gen& Field) {
    guarded("WriteCustomField", "DB Error", [&] {
        const auto& f = baseAs<TFieldInputCustom>(Field);
        appendRow(dbOf(m_dmSid), LstCustomField,
                  {{"Name", f.Name},
                   {"Mask", f.Mask},
                   {"SpaceChar", f.SpaceCaract},
                   {"LiteralChar", f.LiteralCaract}});
    });
}

void TStorageRecord::WriteDateField(TField_Gen& Field) {
    guarded("WriteDateField", "DB Error", [&] {
        const auto& f = baseAs<TFieldDate>(Field);
        appendIncrementRow(dbOf(m_dmSid), LstDateField, f, dateUnitText(f.IncrementType));
    });
}

void TStorageRecord::WriteTimeField(TField_Gen& Field) {
    guarded("WriteTimeField", "DB Error", [&] {
        const auto& f = baseAs<TFieldTime>(Field);
        appendIncrementRow(dbOf(m_dmSid), LstTimeField, f, timeUnitText(f.IncrementType));
    });
}

void TStorageRecord::WriteRecordField(TField_Gen& Field) {
    guarded("WriteRecordField", "DB Error", [&] {
        const auto& f = baseAs<TFieldRecord>(Field);
        const QString source = contextValue(f.Ctxt, QStringLiteral("SourceName"));
        // A query name stands in when there is no table name. SourceName Sales, QueryName Orders
        // and FieldName Total give \\Sales\Orders\Total; an empty part keeps its separators.
        QString table = contextValue(f.Ctxt, QStringLiteral("LTableName"));
        if (table.isEmpty())
            table = contextValue(f.Ctxt, QStringLiteral("QueryName"));
        appendRow(dbOf(m_dmSid), LstRecordField,
                  {{"Name", f.Name},
                   {"ConnectedField", QStringLiteral("\\\\") + source + u'\\' + table + u'\\' +
                                          contextValue(f.Ctxt, QStringLiteral("FieldName"))},
                   {"ConnectedSource", source}});
    });
}

void TStorageRecord::WriteCalculatedField(TField_Gen& Field) {
    guarded("WriteCalculatedField", "DB Error", [&] {
        const auto& f = baseAs<TFieldCalculated>(Field);
        appendRow(dbOf(m_dmSid), LstCalculatedField,
                  {{"Name", f.Name}, {"StringList", linesText(f.List)}});
    });
}

} // namespace vantu::data
