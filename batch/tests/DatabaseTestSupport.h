#pragma once

// What the database batch tests share: the work database Sid filled by sqlite3 with data
// sources, tables, filters, queries and public variables; a source database, a SQLite file
// reached directly or through unixODBC's SQLite driver; a database layer over it (tables,
// filters with criteria bound as parameters, queries by name) and the data module reading the
// records it opens.
#include "WizardTestSupport.h"

#include "batch/BCommons.h"
#include "batch/WizardNav.h"
#include "testing/TablestoreStub.h"
#include "vantu/modules/datasource/MDataSourcePages.h"

#include <QMap>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQueryModel>

namespace vantu::batch::testing {

// Runs SQL on the file with sqlite3; false (after a test failure) when it did not run.
bool runSqlite(const QString& File, const QString& Sql);
// The rows sqlite3 prints for SQL, "|" between the columns.
QString sqliteRows(const QString& File, const QString& Sql);

// The ODBC data source of the process, named in the private ini files made on first use:
// SQLite's ODBC driver on a database file whose tables each test writes afresh. The file;
// empty when the driver is missing.
inline constexpr const char* OdbcStock = "VantuStock";
QString odbcStockDatabase();

// Makes Sid's catalogue tables (empty) and runs Sql on them.
void writeSid(const QString& Sql);

struct TCriterion {
    QString Field;
    QString Value;
    QString Kind = QStringLiteral("ftStringField"); // the field's kind as the layer names it
};

// A database layer over one connection: filters and queries of the data source "Stock".
class TSqlLayer : public vantu::testing::TTablestoreStub {
public:
    QString Connection;
    QMap<QString, QList<TCriterion>> Filters;
    QMap<QString, QString> Queries;
    // The layer refuses every filter.
    bool RefuseFilters = false;
    // Not empty: applying a filter or reading a query raises it, as a lost connection does.
    QString Failure;

    QString Table;
    QString Filter;
    // The filter built by ApplyFilter: the condition with "?" and the values bound to them.
    QString BoundWhere;
    QVariantList BoundValues;
    QStringList Calls;

    uint8_t InitAnswer(uint8_t Kind, const QStringList& Fields, WId) override;
    uint8_t ReadAnswer(uint8_t Kind, const QStringList& Params, QStringList& Answer, WId) override;
    void GetCriterList(QStringList& List) override;
    void GetCriterInfos(int32_t Index, QStringList& Infos) override;
    void GetTableFromFilter(const QStringList& Params, QStringList& Answer) override;
    // The distinct values of the field, sorted, in the answer model 0.
    uint8_t GetDistinctValues(const QStringList& Params, QStringList& Answer) override;
    QAbstractItemModel* AnswerModel(uint8_t Which) override;
    void SetCriterValue(int32_t Index, const QString& Value) override;
    uint8_t ApplyFilter(QString& SQL) override;
    void UnFilter() override;

private:
    QSqlQueryModel FDistinct;
};

// The data module reading what the layer opens, over the same connection.
class TSqlCommons : public TBatchCommons {
public:
    explicit TSqlCommons(TSqlLayer* Layer) : FLayer(Layer) {}
    void OpenAnswer(const QStringList& Answer, int Kind) override;
    bool FilterTable(ITablestore_It& Layer) override;
    void UnfilterTable() override;
    QStringList QueriesRun;

private:
    void readTable(const QString& Where, const QVariantList& Values);
    TSqlLayer* FLayer;
    QString FTable;
};

// A wizard over Sid's catalogue and the source "Stock" (a SQLite file, through ODBC when the
// parameter says so): tables Items (Code, Label, Qty, Country) and Clients, the filter
// ByCountry on Country, the query Big.
class DatabaseWizard : public WizardTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void prepare(TWizBatchDlg& Dlg) override;

    virtual bool odbc() const { return false; }
    // Puts Count rows into Items: code "C<n>", label "L<n>", quantity n, FR for even n.
    void fillItems(int Count);
    // A new database batch walked to its selection page.
    void walkToSelection();
    // Selects the reference table and the mode on the selection page, and the filter or query.
    void choose(const QString& Table, QRadioButton* Mode, const QString& Param = QString());
    void cancel() { dlg().BatchNavig->btAbort->click(); }
    // The value edit of the criterion at Index in the filter page's grid (a test failure and
    // null when there is none).
    modules::datasource::TFieldEdit* criterionValue(int Index) const;
    // Types Text over the value of the criterion at Index, as the keyboard does.
    void typeCriterion(int Index, const QString& Text);
    // The batch files and tables of the batch folder (not the backups), sorted.
    QStringList liveFiles() const;

    QString m_source;
    ComPtr<TSqlLayer> m_layer;
    TSqlCommons* m_commons = nullptr;
};

} // namespace vantu::batch::testing
