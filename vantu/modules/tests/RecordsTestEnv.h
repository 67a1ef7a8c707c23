/*
 * Sets up a populated SQLite file, its model files and a Tablestore object for each test, above
 * one QApplication and one ODBC source that the whole process shares. The environment's SetUp runs
 * before the first fixture and loads the Data library. A fixture then redirects the settings,
 * registers both libraries, writes the rows and the model, and creates the Tablestore object last.
 * TearDown releases that object before it unregisters the libraries. The sqlite3 program writes
 * the rows and also reads them back for checks, so expected values do not come from the library
 * under test.
 */
#pragma once

// The records tests' surroundings: a data root of their own with a per-user registry in it,
// the Data and Tablestore libraries of the program folder registered there, and a data-source
// model over a SQLite file sqlite3 wrote: source "S", database "D" with the table People (its
// index ByCity on City and Name, its filter Paris: City = Paris) and the query Old; database "Odbc"
// on an ODBC data source over a copy of the file, with the query Adults.
#include "common/IniFileInterface.h"
#include "common/zEnumDefs.h"
#include "platform/com/ComObj.h"
#include "platform/com/ComPtr.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrivateOdbc.h"
#include "platform/testing/Program.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "tablestore/ITablestore_It.h"
#include "testing/TablestoreModel.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

namespace vantu::modules::testing {

// The rows cover a quote in a name, a NULL City (3 and 8), an Age held twice (31) and a Name held
// three times (Smith). Expected results follow from them: the filter Paris selects Ids 1, 5, 7 and
// 10, Old gives Adams then Smith, and Adults gives Adams, Davis, Smith, Smith. Changing a row
// changes these answers.
inline constexpr const char* PeopleRows =
    "CREATE TABLE People (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Age INTEGER,"
    " City VARCHAR(20));"
    "INSERT INTO People VALUES (1,'Smith',45,'Paris'),(2,'O''Brien',30,'Dublin'),"
    "(3,'Jones',31,NULL),(4,'Smith',22,'Lyon'),(5,'Adams',60,'Paris'),"
    "(6,'Brown',31,'Dublin'),(7,'Clark',18,'Paris'),(8,'Davis',52,NULL),"
    "(9,'Evans',39,'Lyon'),(10,'Smith',70,'Paris');";

// A failed run is recorded as a non-fatal failure with sqlite3's error text, and the caller still
// gets whatever was printed. Trimming removes the line end after the last row.
inline QString runSqlite(const QString& File, const QString& Sql) {
    const auto run = vantu::testing::runProgram("sqlite3", {"-batch", File, Sql});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QString::fromUtf8(run.out).trimmed();
}

// The ODBC data source "VantuRecords" of the process: SQLite's ODBC driver on its own copy of
// the rows.
class OdbcSource {
public:
    static OdbcSource& instance() {
        // Built on the first call and kept until the process ends, so the temporary directory
        // outlives every test that reads the database in it.
        static OdbcSource source;
        return source;
    }
    bool ready() const { return m_ready; }
    QString database() const { return m_dir.filePath("odbc.db"); }

private:
    OdbcSource() {
        // Without a directory there is no place for the file, and ready() stays false.
        if (!m_dir.isValid())
            return;
        runSqlite(database(), PeopleRows);
        m_ready = vantu::testing::usePrivateOdbc({{QStringLiteral("VantuRecords"), database()}});
    }
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// One application for every test, with the Data library loaded as the program has it.
class RecordsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Must be set before the application is constructed, because Qt picks its platform plugin
        // then; offscreen needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and the argv pointer, so they must live as long
        // as it does; locals on the stack would dangle after SetUp.
        static int argc = 1;
        static char name[] = "vantu_records_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        // RTLD_NOW resolves the library's symbols at load time, so a missing one makes this null
        // instead of failing in a later call. TearDown closes only a handle that was obtained.
        m_data = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
        OdbcSource::instance();
    }
    void TearDown() override {
        // Runs while this environment still holds the Data library open.
        FinalizeIniFileInterface();
        if (m_data)
            dlclose(m_data);
        m_app.reset();
    }

private:
    std::unique_ptr<QApplication> m_app;
    void* m_data = nullptr;
};

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to precede the creation of settings objects, since setPath does not affect those
        // that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
        REQUIRE_PEER("sqlite3");
        // A failed ASSERT leaves SetUp and skips the test body, but GoogleTest still calls
        // TearDown, which can therefore meet a null layer.
        ASSERT_EQ(RegisterComServer(programDir() + "/Data.so"), S_OK);
        ASSERT_EQ(RegisterComServer(programDir() + "/Tablestore.so"), S_OK);
        CreateSidDatabase();
        db = home.filePath("people.db");
        runSqlite(db, PeopleRows);
        using vantu::testing::writeModelFile;
        using vantu::testing::writeModelSource;
        const QString folder = home.filePath("IniFiles");
        // The table Lost is in the model but not in the SQLite file, so it stands for a table
        // whose storage is missing. The database Odbc lists no tables, only its query.
        writeModelSource(folder, "S",
                         {{"D",
                           vantu::testing::sqliteConnection(db),
                           {{"People",
                             "People",
                             {{"Id", "ftIntegerField", 4},
                              {"Name", "ftStringField", 20},
                              {"Age", "ftIntegerField", 4},
                              {"City", "ftStringField", 20}},
                             "ttDefault",
                             {"ByCity"},
                             {"Paris"}},
                            {"Lost", "Lost", {{"Id", "ftIntegerField", 4}}}},
                           "dbtADO",
                           {"Old"}},
                          {"Odbc", "VantuRecords", {}, "dbtODBC", {"Adults"}}},
                         "[Old_Qry]\nName=Old\nType=Qry\nDescriptionCount=0\nSQLCount=1\n"
                         "1=SELECT Name FROM People WHERE Age >= 60 ORDER BY Id\nLDBName=D\n"
                         "SourceName=S\nExpanded=N\nSelected=N\nDefaut=False\nQFieldList=\n"
                         "[Adults_Qry]\nName=Adults\nType=Qry\nDescriptionCount=0\nSQLCount=1\n"
                         "1=SELECT Name FROM People WHERE Age >= 40 ORDER BY Name\n"
                         "LDBName=Odbc\nSourceName=S\nExpanded=N\nSelected=N\nDefaut=False\n"
                         "QFieldList=\n");
        // The section ByCity_Idx describes the index that the People entry above lists as ByCity;
        // the two names must agree.
        writeModelFile(folder, "People_Idx.Ini",
                       vantu::testing::modelSections("[ByCity_Idx]\nName=ByCity\nType=Idx\n"
                                                     "FieldNames=City,Name\nFieldOptions=\n"));
        // The filter refers to its criterion by name: CrtList=Paris_1 leads to the section
        // Paris_1_Crt. In "Condition==" the first sign ends the key and the second is the value.
        writeModelFile(folder, "People_Flt.Ini",
                       vantu::testing::modelSections(
                           "[Paris_Flt]\nName=Paris\nType=Flt\nDescriptionCount=0\n"
                           "CrtList=Paris_1\nDefaut=False\n"
                           "[Paris_1_Crt]\nName=Paris_1\nType=Crt\nDescriptionCount=0\n"
                           "Operator=AND\nFieldName=City\nCondition==\nSort=NO\nValue=Paris\n"));
        layer = InterfaceCast<ITablestore_It>(CreateComObject(CLASS_Tablestore));
        ASSERT_TRUE(layer);
    }
    void TearDown() override {
        // The object goes first, while the library that implements it is still registered.
        layer = nullptr;
        RemoveSidDatabase();
        UnregisterComServer(programDir() + "/Tablestore.so");
        UnregisterComServer(programDir() + "/Data.so");
    }

    // One entry per output line. Splitting an empty string would give a list with one empty entry,
    // so no output is answered as an empty list.
    QStringList sqliteColumn(const QString& Sql) const {
        const QString out = runSqlite(db, Sql);
        return out.isEmpty() ? QStringList() : out.split('\n');
    }
    // A log that is missing or cannot be opened reads as empty text.
    QString errorLog() const {
        QFile file(home.filePath("Error.Log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static bool odbcReady() { return OdbcSource::instance().ready(); }

    // Members are destroyed in reverse order, so the home declared first outlasts the others.
    vantu::testing::TempHome home;
    RecordingMessageService messages;
    // Refers to messages and so must stay declared after it.
    ScopedMessageService scope{messages};
    ComPtr<ITablestore_It> layer;
    QString db;
    const QStringList people{"SourceName=S", "LDBName=D", "LTableName=People"};
};

} // namespace vantu::modules::testing
