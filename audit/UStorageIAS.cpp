/*
 * Copies search results and audit reports into three tables of a work database, over a connection
 * that each object opens at construction and closes at destruction. SaveSearchResult and
 * SaveReports empty their tables first, then insert through a prepared TRowWriter inside one
 * transaction. Failures stop at two levels: a refused row is logged by post and the next row
 * follows, while a thrown std::exception ends only the method whose guarded call encloses it.
 */
#include "audit/UStorageIAS.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zWorkDatabase.h"
#include "platform/error/EVantuError.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <functional>

namespace vantu::audit {

namespace {

const QString Unit = QStringLiteral("UStorageIAS");
const QString ClassName = QStringLiteral("TStorageIAS");

const QString ReportTable = QStringLiteral("ReportTbl.db");
const QString SearchTable = QStringLiteral("SearchTbl.db");
const QString AuditReportTable = QStringLiteral("AuditReportTbl.db");

// Carries an SQL error text as an exception, so that guarded can log it like any other failure.
class EDatabaseError : public EVantuError {
public:
    explicit EDatabaseError(const QString& Message)
        : EVantuError("EDatabaseError", Message.toStdString()) {}
};

void logFailure(const char* Method, const std::exception& E) {
    LogError(Unit, ClassName, QLatin1String(Method), QStringLiteral("DB Error"), &E, Continuable);
}

// Runs one method's work; a failure is logged under the method's name and ends it.
void guarded(const char* Method, const std::function<void()>& Work) {
    try {
        Work();
    } catch (const std::exception& E) {
        logFailure(Method, E);
    }
}

QString newConnectionName() {
    // Qt keeps connections by name for the whole process, so each object takes the next number:
    // "AuditIAS1", then "AuditIAS2". The atomic counter keeps the numbers distinct across threads.
    static std::atomic<int> count{0};
    return QStringLiteral("AuditIAS%1").arg(++count);
}

QString quoted(const QString& Name) {
    return u'"' + Name + u'"';
}

// An insert with its values bound in the order of the fields.
class TRowWriter {
public:
    TRowWriter(const QSqlDatabase& Db, const QString& Table, const QStringList& Fields)
        : m_query(Db) {
        QStringList names;
        for (const QString& f : Fields)
            names.append(quoted(f));
        // For the fields ReportName and Comment the statement ends in ("ReportName","Comment")
        // VALUES (?,?): one placeholder per field. It is prepared once and run again for each row.
        const QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(quoted(WorkTableName(Table)), names.join(u','),
                                      QStringList(Fields.size(), QStringLiteral("?")).join(u','));
        if (!m_query.prepare(text))
            throw EDatabaseError(m_query.lastError().text());
    }

    // False when the row was refused; the reason is logged under Method.
    bool post(const char* Method, const QVariantList& Values) {
        // Values are bound by position from 0, so a caller must list them in the order of the
        // Fields given to the constructor.
        for (qsizetype i = 0; i < Values.size(); ++i)
            m_query.bindValue(int(i), Values[i]);
        if (m_query.exec())
            return true;
        // The error object only carries the text to the log. It is not thrown, so the caller's
        // loop goes on with the next row.
        logFailure(Method, EDatabaseError(m_query.lastError().text()));
        return false;
    }

private:
    QSqlQuery m_query;
};

} // namespace

TStorageIAS::TStorageIAS() : m_connection(newConnectionName()) {
    // A failure in here is logged and not passed on, so the object is constructed even without a
    // usable database; its later calls then log failures of their own.
    InitStorage();
}

TStorageIAS::~TStorageIAS() {
    CloseStorage();
}

void TStorageIAS::InitStorage() {
    guarded("InitStorage", [this] {
        m_db = OpenWorkDatabase(QString::fromLatin1(WorkAliasIAS), m_connection);
        if (!m_db.isOpen())
            throw EDatabaseError(QStringLiteral("Cannot open the work database IAS: ") +
                                 m_db.lastError().text());
        // The tables must be there, as the program made them.
        for (const QString& table : {ReportTable, SearchTable, AuditReportTable})
            if (!m_db.tables().contains(WorkTableName(table), Qt::CaseInsensitive))
                throw EDatabaseError(QStringLiteral("Table does not exist: ") + table);
    });
}

void TStorageIAS::CloseStorage() {
    guarded("CloseStorage", [this] {
        if (m_db.isValid())
            m_db.close();
        // The order matters: removeDatabase expects that no QSqlDatabase still refers to the
        // connection, so the member is replaced by an empty one first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    });
}

QString TStorageIAS::SizeText(int32_t Size) {
    // The integer division cuts: 1500 bytes give 1, and 999 bytes give 0.
    return QString::number(Size / 1000) + TranslateText(QStringLiteral("Kb"));
}

namespace {

void emptyTable(QSqlDatabase& Db, const QString& Table) {
    QSqlQuery query(Db);
    if (!query.exec(QStringLiteral("DELETE FROM ") + quoted(WorkTableName(Table))))
        throw EDatabaseError(query.lastError().text());
}

// The rows of one method in one transaction, so that a grid never shows half of them.
void inTransaction(QSqlDatabase& Db, const std::function<void()>& Work) {
    // transaction() answers false when none could be begun; the work then runs without one and
    // there is nothing to commit at the end.
    const bool own = Db.transaction();
    try {
        Work();
    } catch (...) {
        if (own)
            Db.commit(); // the rows posted before the failure stay
        throw;
    }
    if (own && !Db.commit())
        throw EDatabaseError(Db.lastError().text());
}

} // namespace

void TStorageIAS::ClearSearchTable() {
    guarded("ClearSearchTable", [this] { emptyTable(m_db, SearchTable); });
}

void TStorageIAS::ClearReportTables() {
    guarded("ClearReportTables", [this] {
        emptyTable(m_db, ReportTable);
        emptyTable(m_db, AuditReportTable);
    });
}

void TStorageIAS::SaveSearchResult(const std::vector<TSearchResult>& Results) {
    ClearSearchTable();
    guarded("SaveSearchResult", [&] {
        inTransaction(m_db, [&] {
            TRowWriter rows(m_db, SearchTable, {"FileName", "PathName", "Modified", "Size"});
            for (const TSearchResult& r : Results)
                rows.post("SaveSearchResult",
                          {r.FileName, r.PathName, r.Modified, SizeText(r.Size)});
        });
    });
}

void TStorageIAS::SaveReports(const std::vector<const TReport*>& Reports, const TReport& Current) {
    ClearReportTables();
    guarded("SaveReports", [&] {
        inTransaction(m_db, [&] {
            TRowWriter rows(m_db, ReportTable, {"ReportName", "Comment"});
            for (const TReport* report : Reports) {
                rows.post("SaveReports", {report->ReportName, report->Comment});
                // SaveDocReport catches its own failures, so the reports after a failing one still
                // get their rows. It begins no transaction itself; its rows belong to the one
                // around this loop.
                SaveDocReport(report->ReportName, report->DocReports);
            }
            SaveDocReport(Current.ReportName, Current.DocReports);
        });
    });
}

void TStorageIAS::SaveDocReport(const QString& ReportName, const TDocReportList& DocReports) {
    guarded("SaveDocReport", [&] {
        TRowWriter rows(m_db, AuditReportTable,
                        {"ReportName", "FileName", "Path", "Image", "Variable", "DataBase",
                         "Format", "Printer"});
        // A flag is true when the problem list of its category is empty: a document with one line
        // in Image is stored with Image false.
        for (const TDocReport* doc : DocReports)
            rows.post("SaveDocReport",
                      {ReportName, doc->FileName, doc->Path, doc->IsImageOk(), doc->IsVariableOk(),
                       doc->IsDataBaseOk(), doc->IsFormatOk(), doc->IsPrinterOk()});
    });
}

} // namespace vantu::audit
