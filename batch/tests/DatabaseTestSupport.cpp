/*
 * Backs the database batch tests with real SQL: the catalogue and the source tables are SQLite
 * files written by the sqlite3 program, then read through Qt connections. The layer holds the open
 * table and the current filter; ApplyFilter turns the filter's criteria into a condition with
 * bound values, and the data module takes these straight from the layer to select its rows. A
 * table therefore has to be opened before a filter is applied, and the layer must outlive the data
 * module, which keeps a bare pointer to it. The fixture writes both files before it opens the
 * source connection, and gives the dialog its layer and data module in prepare.
 */
#include "DatabaseTestSupport.h"

#include "common/zWorkDatabase.h"
#include "platform/error/EVantuError.h"
#include "platform/testing/PrivateOdbc.h"
#include "platform/testing/Program.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace vantu::batch::testing {

namespace {

// The first line whose key matches, case ignored, wins. Only the first "=" separates, so
// "SQL=SELECT a WHERE b=1" gives "SELECT a WHERE b=1" whole. A missing key and an empty value both
// give an empty string.
QString lineValue(const QStringList& Lines, const QString& Key) {
    for (const QString& line : Lines)
        if (line.section(u'=', 0, 0).compare(Key, Qt::CaseInsensitive) == 0)
            return line.section(u'=', 1);
    return {};
}

// Quotes an SQL identifier and doubles the quotes inside it: a"b becomes "a""b". Names with spaces
// or reserved words then stay one identifier.
QString quoted(const QString& Name) {
    return u'"' + QString(Name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Every statement ends in ";", so writeSid can append more SQL directly. The column Default is
// quoted because the word is an SQL keyword.
const char* const SidTables =
    "CREATE TABLE LstSrc (CleSrc INTEGER PRIMARY KEY AUTOINCREMENT, NomSrc VARCHAR(255),"
    " Description TEXT, DateCreation DATE, DefaultSource BOOLEAN);"
    "CREATE TABLE LstTbl (CleTbl INTEGER PRIMARY KEY AUTOINCREMENT, CleSrc INTEGER,"
    " NomTable VARCHAR(255), Type VARCHAR(25), NomPhys VARCHAR(255), CleDB INTEGER);"
    "CREATE TABLE LstFltM (CleFlt INTEGER PRIMARY KEY AUTOINCREMENT, NomFiltre VARCHAR(255),"
    " Description VARCHAR(30), \"Default\" BOOLEAN, CleSrc INTEGER, CleDB INTEGER);"
    "CREATE TABLE LstQry (CleQry INTEGER PRIMARY KEY AUTOINCREMENT, NomQuery VARCHAR(255),"
    " CleSrc INTEGER, Description TEXT, SQL TEXT, CleDB INTEGER);"
    "CREATE TABLE LstCommonField (Name VARCHAR(255) PRIMARY KEY, Type VARCHAR(30),"
    " Range VARCHAR(10), Prompt VARCHAR(255));";

} // namespace

bool runSqlite(const QString& File, const QString& Sql) {
    const auto run = vantu::testing::runProgram("sqlite3", {"-batch", File, Sql});
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    return run.exitCode == 0;
}

// Trimming drops the newline sqlite3 prints after the last row, so one value compares equal as it
// is. A failed run is reported, yet whatever was printed is still returned.
QString sqliteRows(const QString& File, const QString& Sql) {
    const auto run = vantu::testing::runProgram("sqlite3", {"-batch", File, Sql});
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    return QString::fromUtf8(run.out).trimmed();
}

QString odbcStockDatabase() {
    // unixODBC reads its ini files once: the source is named before any connection, whichever
    // test comes first
    static const struct Source {
        // Runs once in the process, at the first call. The file name stays empty when the
        // temporary folder or the private ODBC setup fails, and SetUp asserts on that.
        Source() {
            const QString db = dir.filePath(QStringLiteral("stock.db"));
            if (dir.isValid() &&
                vantu::testing::usePrivateOdbc({{QString::fromLatin1(OdbcStock), db}}))
                file = db;
        }
        // Lives as long as the static object, so the database's folder is removed only when the
        // process ends.
        QTemporaryDir dir;
        QString file;
    } Stock;
    return Stock.file;
}

void writeSid(const QString& Sql) {
    // Closed before the file is removed: a connection left open would go on reading the deleted
    // file instead of the new one.
    CloseWorkDatabase(QString::fromLatin1(WorkAliasSid));
    QDir().mkpath(WorkDatabaseFolder(QString::fromLatin1(WorkAliasSid)));
    const QString file = WorkDatabaseFile(QString::fromLatin1(WorkAliasSid));
    QFile::remove(file);
    runSqlite(file, QString::fromLatin1(SidTables) + Sql);
}

// ctFilter picks a filter and leaves the open table alone, kind 1 opens a table, and other kinds
// answer 1. The name asked for is kept even when the answer is 2 (not found), so a later
// ApplyFilter with an unknown filter is refused.
uint8_t TSqlLayer::InitAnswer(uint8_t Kind, const QStringList& Fields, WId) {
    Calls << QStringLiteral("InitAnswer %1 ").arg(Kind) + Fields.join(u',');
    if (Kind == ctFilter) {
        // the filter's criteria, over the table answer already open
        Filter = lineValue(Fields, QStringLiteral("FilterName"));
        return Filters.contains(Filter) ? 0 : 2;
    }
    if (Kind != 1)
        return 1;
    Table = lineValue(Fields, QStringLiteral("LTableName"));
    // The condition was built for the table open before and must not carry over to this one.
    BoundWhere.clear();
    BoundValues.clear();
    return QSqlDatabase::database(Connection).tables().contains(Table, Qt::CaseInsensitive) ? 0 : 2;
}

// Kind 5 picks a filter, as InitAnswer does; kind 3 looks a query up by name and answers with its
// "SQL=" line, which TSqlCommons::OpenAnswer takes out and runs.
uint8_t TSqlLayer::ReadAnswer(uint8_t Kind, const QStringList& Params, QStringList& Answer, WId) {
    Calls << QStringLiteral("ReadAnswer %1 ").arg(Kind) + Params.join(u',');
    if (Kind == 5) {
        Filter = lineValue(Params, QStringLiteral("FilterName"));
        return Filters.contains(Filter) ? 0 : 2;
    }
    if (Kind == 3) {
        // Raised before the name is looked up, so even an unknown query throws instead of
        // answering 2.
        if (!Failure.isEmpty())
            throw EVantuError(Failure.toStdString());
        const QString name = lineValue(Params, QStringLiteral("QueryName"));
        if (!Queries.contains(name))
            return 2;
        Answer << QStringLiteral("QueryName=") + name << QStringLiteral("SQL=") + Queries[name];
        return 0;
    }
    return 1;
}

// One "field=kind" line for each criterion, such as "Country=ftStringField". An unknown filter
// adds nothing, because value() gives an empty list for it.
void TSqlLayer::GetCriterList(QStringList& List) {
    for (const TCriterion& c : Filters.value(Filter))
        List << c.Field + u'=' + c.Kind;
}

void TSqlLayer::GetCriterInfos(int32_t Index, QStringList& Infos) {
    const QList<TCriterion> criteria = Filters.value(Filter);
    if (Index < 0 || Index >= criteria.size())
        return;
    // "Condition==" is the key Condition with the value "=", split at the first "=".
    Infos << QStringLiteral("Operator=") << QStringLiteral("FieldName=") + criteria[Index].Field
          << QStringLiteral("Condition==") << QStringLiteral("Sort=")
          << QStringLiteral("Value=") + criteria[Index].Value;
}

// A filter here has no table of its own: a known one answers with whichever table is open. An
// unknown one still adds a line, an empty one.
void TSqlLayer::GetTableFromFilter(const QStringList& Params, QStringList& Answer) {
    Answer << (Filters.contains(lineValue(Params, QStringLiteral("FilterName"))) ? Table
                                                                                 : QString());
}

uint8_t TSqlLayer::GetDistinctValues(const QStringList& Params, QStringList& Answer) {
    Calls << QStringLiteral("GetDistinctValues ") + Params.join(u',');
    // The parameters go by position, table first and field second: "Items" and "Country" give
    // SELECT DISTINCT "Country" FROM "Items" ORDER BY 1, which sorts on the only column.
    const QString sql = QStringLiteral("SELECT DISTINCT ") + quoted(Params.value(1)) +
                        QStringLiteral(" FROM ") + quoted(Params.value(0)) +
                        QStringLiteral(" ORDER BY 1");
    FDistinct.setQuery(sql, QSqlDatabase::database(Connection));
    if (FDistinct.lastError().isValid())
        return 3;
    Answer << QStringLiteral("SelectType=dttStandard") << QStringLiteral("SQL=") + sql;
    return 0;
}

// The model is a member of the layer: the caller must not delete it, and the next
// GetDistinctValues replaces its contents.
QAbstractItemModel* TSqlLayer::AnswerModel(uint8_t Which) {
    return Which == 0 ? &FDistinct : nullptr;
}

void TSqlLayer::SetCriterValue(int32_t Index, const QString& Value) {
    Calls << QStringLiteral("SetCriterValue %1 ").arg(Index) + Value;
    // find() reaches the stored criterion itself, where value() would change a copy. The new value
    // stays in Filters and is used by the next ApplyFilter.
    auto found = Filters.find(Filter);
    if (found != Filters.end() && Index >= 0 && Index < found->size())
        (*found)[Index].Value = Value;
}

// Builds the condition twice. For Country and DE, BoundWhere is "Country" = ? with DE as its bound
// value, while the caller gets the readable Country = 'DE'. Rows are selected with the bound form.
// A filter without criteria leaves the condition empty, which selects the whole table.
uint8_t TSqlLayer::ApplyFilter(QString& SQL) {
    Calls << QStringLiteral("ApplyFilter");
    if (!Failure.isEmpty())
        throw EVantuError(Failure.toStdString());
    // A refusal leaves the bound condition as it was, so callers must check the answer before
    // using it.
    if (RefuseFilters || Table.isEmpty() || !Filters.contains(Filter))
        return 6;
    QStringList conditions;
    QStringList shown;
    QVariantList values;
    for (const TCriterion& c : Filters.value(Filter)) {
        conditions << quoted(c.Field) + QStringLiteral(" = ?");
        shown << c.Field + QStringLiteral(" = '") + c.Value + u'\'';
        values << c.Value;
    }
    BoundWhere = conditions.join(QStringLiteral(" AND "));
    BoundValues = values;
    SQL = shown.join(QStringLiteral(" AND "));
    return 0;
}

void TSqlLayer::UnFilter() {
    BoundWhere.clear();
    BoundValues.clear();
}

// An empty Where reads the whole table. Values must stand in the order of the "?" marks, since
// they are bound by position. A failed query empties the table answer, so no rows of an earlier
// one remain.
void TSqlCommons::readTable(const QString& Where, const QVariantList& Values) {
    QSqlQuery query(QSqlDatabase::database(FLayer->Connection));
    query.prepare(QStringLiteral("SELECT * FROM ") + quoted(FTable) +
                  (Where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + Where));
    for (const QVariant& v : Values)
        query.addBindValue(v);
    if (!query.exec()) {
        TableAnswer.Clear();
        return;
    }
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    // The record describes the columns even when no row came back, so an empty result still has
    // its columns.
    TableAnswer.Reset(query.record(), rows);
}

void TSqlCommons::OpenAnswer(const QStringList& Answer, int Kind) {
    if (Kind == 1) {
        FTable = lineValue(Answer, QStringLiteral("LTableName"));
        readTable({}, {});
        return;
    }
    const QString sql = lineValue(Answer, QStringLiteral("SQL"));
    // Noted before it runs, so a query that fails is listed too.
    QueriesRun << sql;
    QSqlQuery query(QSqlDatabase::database(FLayer->Connection));
    if (!query.exec(sql)) {
        QueryAnswer.Clear();
        return;
    }
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    QueryAnswer.Reset(query.record(), rows);
}

// The answer comes from Layer but the condition from FLayer, so both must be the same object. On a
// refusal the rows already shown stay as they are.
bool TSqlCommons::FilterTable(ITablestore_It& Layer) {
    QString expression;
    if (Layer.ApplyFilter(expression) != 0)
        return false;
    readTable(FLayer->BoundWhere, FLayer->BoundValues);
    return true;
}

void TSqlCommons::UnfilterTable() {
    // Without an open table there is no name to select from.
    if (!FTable.isEmpty())
        readTable({}, {});
}

void DatabaseWizard::SetUp() {
    WizardTest::SetUp();
    REQUIRE_PEER("sqlite3");
    // The catalogue holds two sources: Old and Gone belong to source 2, so a listing for Stock has
    // to go by CleSrc. CODE differs in case from the column Code, and Secret is the one variable
    // not public.
    writeSid("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (1, 'Stock'), (2, 'Archive');"
             "INSERT INTO LstTbl (CleSrc, NomTable) VALUES (1, 'Items'), (1, 'Clients'),"
             " (2, 'Old');"
             "INSERT INTO LstFltM (NomFiltre, CleSrc) VALUES ('ByCountry', 1), ('Gone', 2);"
             "INSERT INTO LstQry (NomQuery, CleSrc) VALUES ('Big', 1);"
             "INSERT INTO LstCommonField (Name, Range) VALUES ('CODE', 'Public'),"
             " ('Price', 'Public'), ('Secret', 'Private');");
    m_source = home(QStringLiteral("stock.db"));
    runSqlite(m_source, "CREATE TABLE Items (Code VARCHAR(20), Label VARCHAR(40), Qty INTEGER,"
                        " Country VARCHAR(2));"
                        "CREATE TABLE Clients (Name VARCHAR(40));"
                        "CREATE TABLE Old (Code VARCHAR(20));");
    QSqlDatabase db;
    if (odbc()) {
        // Called before the connection opens, because unixODBC reads its ini files once. The
        // connection itself names the driver and this test's own file, not the shared data source.
        ASSERT_FALSE(odbcStockDatabase().isEmpty()) << "SQLite's ODBC driver is missing";
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("BatchSource"));
        db.setDatabaseName(QStringLiteral("Driver=%1;Database=%2")
                               .arg(QLatin1String(vantu::testing::SqliteOdbcDriver), m_source));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("BatchSource"));
        db.setDatabaseName(m_source);
    }
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    m_layer = ComPtr<TSqlLayer>(new TSqlLayer);
    m_layer->Connection = QStringLiteral("BatchSource");
    // The names repeat those of the catalogue rows above: the wizard lists a filter or query from
    // Sid, and the layer finds it by the same name.
    m_layer->Filters[QStringLiteral("ByCountry")] = {
        {QStringLiteral("Country"), QStringLiteral("DE")}};
    m_layer->Queries[QStringLiteral("Big")] =
        QStringLiteral("SELECT Code, Qty FROM Items WHERE Qty > 3");
}

void DatabaseWizard::TearDown() {
    WizardTest::TearDown();
    // The layer's model holds a query on the connection, so the layer is let go before the
    // connection is removed; Qt warns about a connection still in use.
    m_layer = nullptr;
    // With false, the connection is fetched without being opened. The temporary handle is gone at
    // the end of the statement, before removeDatabase.
    QSqlDatabase::database(QStringLiteral("BatchSource"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("BatchSource"));
    CloseWorkDatabase(QString::fromLatin1(WorkAliasSid));
}

void DatabaseWizard::prepare(TWizBatchDlg& Dlg) {
    Dlg.Tablestore = m_layer;
    auto commons = std::make_unique<TSqlCommons>(m_layer.get());
    // Taken before the move, which empties the local pointer. It is valid only while the dialog
    // keeps its data module.
    m_commons = commons.get();
    Dlg.CommonsDM = std::move(commons);
}

// Count must be at least 1, since VALUES without a row is a syntax error. Two rows are ('C1',
// 'L1', 1, 'DE') and ('C2', 'L2', 2, 'FR'); the first arg fills all three %1. With five, ByCountry
// selects rows 1, 3 and 5, and Big selects 4 and 5.
void DatabaseWizard::fillItems(int Count) {
    QStringList rows;
    for (int n = 1; n <= Count; ++n)
        rows << QStringLiteral("('C%1', 'L%1', %1, '%2')")
                    .arg(n)
                    .arg(QLatin1String(n % 2 == 0 ? "FR" : "DE"));
    runSqlite(
        m_source,
        QStringLiteral("DELETE FROM Items; INSERT INTO Items (Code, Label, Qty, Country) VALUES ") +
            rows.join(u',') + u';');
}

// Uses EXPECT because googletest allows ASSERT only in functions that return void; callers have to
// check for null.
modules::datasource::TFieldEdit* DatabaseWizard::criterionValue(int Index) const {
    auto* grid = dlg().FilterGrid;
    EXPECT_NE(nullptr, grid) << "the filter page has no criteria grid";
    auto* edit = grid == nullptr ? nullptr
                                 : grid->findChild<modules::datasource::TFieldEdit*>(
                                       QStringLiteral("Value%1").arg(Index));
    EXPECT_NE(nullptr, edit) << "no criterion " << Index;
    return edit;
}

void DatabaseWizard::typeCriterion(int Index, const QString& Text) {
    modules::datasource::TFieldEdit* edit = criterionValue(Index);
    if (edit == nullptr)
        return;
    edit->setFocus();
    // Selecting the old text makes the first key replace it. An empty Text types nothing and so
    // leaves the value unchanged.
    edit->selectAll();
    QTest::keyClicks(edit, Text);
}

QStringList DatabaseWizard::liveFiles() const {
    QStringList files = QDir(batches()).entryList({"*.bth", "*.db"}, QDir::Files);
    files.sort();
    return files;
}

// A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
// failure itself.
void DatabaseWizard::walkToSelection() {
    open(0);
    next();
    next();
    next();
    ASSERT_EQ("ChooseTypePg", page());
    dlg().rbBDType->click();
    next();
    ASSERT_EQ("SelectBDPg", page());
}

void DatabaseWizard::choose(const QString& Table, QRadioButton* Mode, const QString& Param) {
    QListWidget* tables = dlg().lbTableRef;
    const auto found = tables->findItems(Table, Qt::MatchExactly);
    // Exactly one match is required, which also keeps first() off an empty list.
    ASSERT_EQ(1, found.size()) << Table.toStdString();
    tables->setCurrentItem(found.first());
    Mode->click();
    if (Param.isEmpty())
        return;
    // Searched only after the mode is clicked, so the list is read as it stands for that mode.
    const auto params = dlg().lbFilRqBD->findItems(Param, Qt::MatchExactly);
    ASSERT_EQ(1, params.size()) << Param.toStdString();
    dlg().lbFilRqBD->setCurrentItem(params.first());
}

} // namespace vantu::batch::testing
