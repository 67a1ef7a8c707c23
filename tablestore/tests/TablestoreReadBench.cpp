// Records per second reading five fields of a 100 000-row table through the view manager
// (open, StartAnswer, GetValue x 5, Next), beside a direct forward-only QSqlQuery loop over the
// same rows: a SQLite file, the same file through SQLite's ODBC driver, and a dBase file (its
// copy into the connection's SQLite file timed apart from the reading). Then a filter of two
// groups over the same rows, counted to the end, and the first screen of a grid on them. Last,
// the copy of an Excel sheet of the first 50 000 of those rows (python3-xlwt writes it).

#include "common/ProgramState.h"
#include "platform/testing/Command.h"
#include "platform/testing/TempHome.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDataModule.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STModelManager.h"
#include "tablestore/STTableDef.h"
#include "tablestore/STViewManager.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstring>

using namespace vantu;
using namespace vantu::tablestore;

namespace {

constexpr int kRows = 100000;
constexpr int kExcelRows = 50000;
const QStringList kFields{"A", "B", "C", "D", "E"};
const char* const kOdbcDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// The rows, written once per run.
class Fixture {
public:
    Fixture() {
        programValues = std::make_unique<TScopedProgramState>();
        programState().ApplicationDir = home.path() + '/';
        CreateSidDatabase();
        sqliteFile = QDir(home.path()).filePath("rows.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench.fill");
            db.setDatabaseName(sqliteFile);
            db.open();
            QSqlQuery q(db);
            q.exec("CREATE TABLE Rows (Id INTEGER PRIMARY KEY, A INTEGER, B TEXT, C REAL, D TEXT,"
                   " E INTEGER)");
            db.transaction();
            q.prepare("INSERT INTO Rows VALUES (?, ?, ?, ?, ?, ?)");
            for (int i = 1; i <= kRows; ++i) {
                q.addBindValue(i);
                q.addBindValue(i * 7);
                q.addBindValue(QStringLiteral("Name %1").arg(i));
                q.addBindValue(i / 4.0);
                q.addBindValue(QStringLiteral("Town %1").arg(i % 97));
                q.addBindValue(i % 13);
                q.exec();
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase("bench.fill");
        writeDbf(QDir(home.path()).filePath("dbf/ROWS.DBF"));
        const QString xls = QDir(home.path()).filePath("rows.xls");
        excel = writeXls(xls);
        if (QFileInfo::exists(kOdbcDriver)) {
            QFile inst(QDir(home.path()).filePath("odbcinst.ini"));
            inst.open(QIODevice::WriteOnly);
            inst.write(QByteArray("[SQLite3]\nDriver=") + kOdbcDriver + "\n");
            QFile ini(QDir(home.path()).filePath("odbc.ini"));
            ini.open(QIODevice::WriteOnly);
            ini.write("[BenchRows]\nDriver=SQLite3\nDatabase=" + sqliteFile.toUtf8() + "\n");
            qputenv("ODBCSYSINI", home.path().toUtf8());
            qputenv("ODBCINI", QDir(home.path()).filePath("odbc.ini").toUtf8());
            odbc = true;
        }
        manager = std::make_unique<TModelManager>();
        addTable("Sqlite", dbtADO, "Provider=QSQLITE;Data Source=" + sqliteFile, "Rows");
        addTable("Odbc", dbtODBC, "BenchRows", "Rows");
        addTable("Dbf", dbtDBase, QDir(home.path()).filePath("dbf"), "ROWS.DBF");
        addTable("Xls", dbtExcel, xls, "Rows$");
    }
    ~Fixture() {
        manager.reset();
        RemoveSidDatabase();
    }

    vantu::testing::TempHome home;
    std::unique_ptr<TScopedProgramState> programValues;
    std::unique_ptr<TModelManager> manager;
    QString sqliteFile;
    bool odbc = false;
    bool excel = false;

private:
    TModelObject* ensure(TContext_GE& Context) {
        if (TModelObject* there = manager->GetDef(Context))
            return there;
        manager->CreateDef(Context);
        if (!manager->GetDef(Context))
            manager->AddDef(Context);
        return manager->GetDef(Context);
    }

    void addTable(const QString& Db, TDBTypes Kind, const QString& Connection,
                  const QString& Physical) {
        TSrcCtxt source("Bench");
        ensure(source);
        TDBCtxt dbContext("Bench", Db);
        auto* db = static_cast<TDBDef*>(ensure(dbContext));
        db->DBtype = Kind;
        db->UserName = "<>";
        db->ConnectionString = Connection;
        TTableCtxt tableContext("Bench", Db, "Rows");
        static_cast<TTableDef*>(ensure(tableContext))->PhysTblName = Physical;
        // (E = 5 AND A < 350000) OR (A >= 693000): 4 847 rows
        TFilterCtxt filterContext("Bench", Db, "Rows", "Some");
        auto filter = std::make_unique<TFilterDef>();
        filter->Name = "Some";
        filterContext.CarriedFilter.Own(std::move(filter));
        manager->AddDef(filterContext);
        const char* const criteria[][4] = {
            {"AND", "E", "=", "5"}, {"AND", "A", "<", "350000"}, {"OR", "A", ">=", "693000"}};
        int n = 0;
        for (const auto& c : criteria) {
            const QString name = "Some_" + QString::number(++n);
            TCriterCtxt criterionContext("Bench", Db, "Rows", "Some", name);
            auto criterion = std::make_unique<TCriterDef>();
            criterion->Name = name;
            criterion->Operator = c[0];
            criterion->FieldName = c[1];
            criterion->Condition = c[2];
            criterion->Value = c[3];
            criterionContext.CarriedCriterion.Own(std::move(criterion));
            manager->AddDef(criterionContext);
        }
    }

    // A workbook of one sheet "Rows": a row of the names A to E, then the rows.
    static bool writeXls(const QString& Path) {
        const std::string script = R"(
import sys, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Rows')
for c, name in enumerate('ABCDE'): s.write(0, c, name)
for i in range(1, int(sys.argv[2]) + 1):
    for c, v in enumerate((i * 7, 'Name %d' % i, i / 4.0, 'Town %d' % (i % 97), i % 13)):
        s.write(i, c, v)
book.save(sys.argv[1])
print('written')
)";
        using vantu::testing::shellQuoted;
        return vantu::testing::runCommand("/usr/bin/python3 -c " + shellQuoted(script) + " " +
                                          shellQuoted(Path.toStdString()) + " " +
                                          std::to_string(kExcelRows) + " 2>&1")
                   .find("written") != std::string::npos;
    }

    // A dBase III file: A N(10), B C(20), C N(12,2), D C(20), E N(4).
    static void writeDbf(const QString& Path) {
        QDir().mkpath(QFileInfo(Path).path());
        struct Field {
            const char* name;
            char type;
            int length;
            int decimals;
        };
        const Field fields[]{{"A", 'N', 10, 0},
                             {"B", 'C', 20, 0},
                             {"C", 'N', 12, 2},
                             {"D", 'C', 20, 0},
                             {"E", 'N', 4, 0}};
        int recordLength = 1;
        for (const Field& f : fields)
            recordLength += f.length;
        const int headerLength = 32 + 32 * 5 + 1;
        QByteArray header(32, '\0');
        header[0] = 0x03;
        header[1] = 124;
        header[2] = 1;
        header[3] = 1;
        std::memcpy(header.data() + 4, &kRows, 4);
        const auto put16 = [&](int at, int value) {
            header[at] = char(value & 0xff);
            header[at + 1] = char(value >> 8);
        };
        put16(8, headerLength);
        put16(10, recordLength);
        for (const Field& f : fields) {
            QByteArray d(32, '\0');
            std::memcpy(d.data(), f.name, std::strlen(f.name));
            d[11] = f.type;
            d[16] = char(f.length);
            d[17] = char(f.decimals);
            header += d;
        }
        header += '\r';
        QByteArray body;
        body.reserve(kRows * recordLength + 1);
        for (int i = 1; i <= kRows; ++i) {
            body += ' ';
            body += QByteArray::number(i * 7).rightJustified(10, ' ');
            body += QStringLiteral("Name %1").arg(i).toLatin1().leftJustified(20, ' ');
            body += QByteArray::number(i / 4.0, 'f', 2).rightJustified(12, ' ');
            body += QStringLiteral("Town %1").arg(i % 97).toLatin1().leftJustified(20, ' ');
            body += QByteArray::number(i % 13).rightJustified(4, ' ');
        }
        body += '\x1a';
        QFile file(Path);
        file.open(QIODevice::WriteOnly);
        file.write(header + body);
    }
};

Fixture* fixture = nullptr;

// Opens the table of the database and reads every row; the rows read.
int readThroughManager(TViewManager& View, const QString& Db) {
    QStringList info;
    TTableCtxt table("Bench", Db, "Rows");
    if (View.InitAnswer(table, *fixture->manager->Model, info) > 8 || View.StartAnswer(""))
        return 0;
    int rows = 0;
    bool atEnd = false;
    QVariant value;
    while (!atEnd) {
        for (const QString& field : kFields) {
            View.GetValue(field, value);
            benchmark::DoNotOptimize(value);
        }
        ++rows;
        View.Next(atEnd);
    }
    return rows;
}

void viaManager(benchmark::State& State, const QString& Db) {
    if (Db == "Odbc" && !fixture->odbc) {
        State.SkipWithError("SQLite's ODBC driver is not installed");
        return;
    }
    TViewManager view(fixture->manager->DataModule());
    std::int64_t rows = 0;
    // the dBase file is copied once, when first named: the reading alone is timed here
    if (Db == "Dbf")
        readThroughManager(view, Db);
    for (auto _ : State)
        rows += readThroughManager(view, Db);
    if (rows != std::int64_t(State.iterations()) * kRows)
        State.SkipWithError("not every row was read");
    State.SetItemsProcessed(rows);
    view.CloseAnswer();
}

void direct(benchmark::State& State, const QString& Driver) {
    if (Driver == "QODBC" && !fixture->odbc) {
        State.SkipWithError("SQLite's ODBC driver is not installed");
        return;
    }
    std::int64_t rows = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, "bench.direct");
        db.setDatabaseName(Driver == "QODBC" ? QStringLiteral("BenchRows") : fixture->sqliteFile);
        db.open();
        for (auto _ : State) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.exec("SELECT * FROM Rows ORDER BY Id");
            while (q.next()) {
                for (int i = 1; i <= 5; ++i)
                    benchmark::DoNotOptimize(q.value(i));
                ++rows;
            }
        }
    }
    QSqlDatabase::removeDatabase("bench.direct");
    State.SetItemsProcessed(rows);
}

// The first naming of a dBase table copies it into the connection's SQLite file.
void DbaseLoad(benchmark::State& State) {
    for (auto _ : State) {
        TViewManager view(fixture->manager->DataModule());
        QStringList info;
        TTableCtxt table("Bench", "Dbf", "Rows");
        benchmark::DoNotOptimize(view.InitAnswer(table, *fixture->manager->Model, info));
        view.CloseAnswer();
    }
    State.SetItemsProcessed(std::int64_t(State.iterations()) * kRows);
}

// The first naming of an Excel sheet copies it into the connection's SQLite file: the sheets
// are listed, the rows read.
void ExcelLoad(benchmark::State& State) {
    if (!fixture->excel) {
        State.SkipWithError("python3-xlwt is not installed");
        return;
    }
    for (auto _ : State) {
        TViewManager view(fixture->manager->DataModule());
        QStringList info;
        TTableCtxt table("Bench", "Xls", "Rows");
        if (view.InitAnswer(table, *fixture->manager->Model, info) > 8) {
            State.SkipWithError("the sheet did not open");
            return;
        }
        view.CloseAnswer();
    }
    State.SetItemsProcessed(std::int64_t(State.iterations()) * kExcelRows);
}

// Opens the table, applies the filter "Some" and reads the rows it keeps to the end.
void filtered(benchmark::State& State, const QString& Db) {
    TViewManager view(fixture->manager->DataModule());
    QStringList info;
    TTableCtxt table("Bench", Db, "Rows");
    std::int64_t rows = 0;
    // the dBase file is copied when first named: the filtering alone is timed
    view.InitAnswer(table, *fixture->manager->Model, info);
    for (auto _ : State) {
        if (view.InitAnswer(table, *fixture->manager->Model, info) > 8) {
            State.SkipWithError("the table did not open");
            return;
        }
        TFilterCtxt filter("Bench", Db, "Rows", "Some");
        filter.ResolveDef(*fixture->manager->Model);
        QString expression;
        std::uint8_t code = 9;
        view.ApplyFilter(filter, expression, code);
        if (code != 0 || view.StartAnswer("")) {
            State.SkipWithError("the filter was not applied");
            return;
        }
        bool atEnd = false;
        QVariant value;
        while (!atEnd) {
            view.GetValue("A", value);
            benchmark::DoNotOptimize(value);
            ++rows;
            view.Next(atEnd);
        }
        view.UnFilter();
    }
    State.SetItemsProcessed(rows);
    State.counters["kept"] = double(rows) / double(State.iterations());
    view.CloseAnswer();
}

// A grid on the 100 000 rows: the answer opened, then what its first screen of 30 rows shows.
void gridFirstScreen(benchmark::State& State, const QString& Db) {
    TViewManager view(fixture->manager->DataModule());
    QStringList info;
    TTableCtxt table("Bench", Db, "Rows");
    view.InitAnswer(table, *fixture->manager->Model, info);
    for (auto _ : State) {
        if (view.InitAnswer(table, *fixture->manager->Model, info) > 8 || view.StartAnswer("")) {
            State.SkipWithError("the table did not open");
            return;
        }
        QAbstractItemModel* rows = fixture->manager->DataModule().TableReponse.Model();
        for (int r = 0; r < 30 && r < rows->rowCount(); ++r)
            for (int c = 0; c < rows->columnCount(); ++c)
                benchmark::DoNotOptimize(rows->index(r, c).data());
    }
    view.CloseAnswer();
}

BENCHMARK_CAPTURE(filtered, SqliteFilter, QString("Sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filtered, DbaseFilter, QString("Dbf"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gridFirstScreen, SqliteGrid, QString("Sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gridFirstScreen, DbaseGrid, QString("Dbf"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(direct, SqliteDirect, QString("QSQLITE"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viaManager, SqliteViewManager, QString("Sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK(DbaseLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viaManager, DbaseViewManager, QString("Dbf"))->Unit(benchmark::kMillisecond);
// on the clock, as a reader may work in a process of its own
BENCHMARK(ExcelLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture data;
    fixture = &data;
    // Through SQLite's ODBC driver a forward-only read of these rows runs at a few hundred rows
    // a second on this machine, the direct loop as much as ours: asked for by name only.
    if (qEnvironmentVariableIntValue("VANTU_BENCH_ODBC")) {
        benchmark::RegisterBenchmark("direct/OdbcDirect", direct, QString("QODBC"))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("viaManager/OdbcViewManager", viaManager, QString("Odbc"))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    fixture = nullptr;
    benchmark::Shutdown();
    return 0;
}
