// The shipped program, end to end: the program of the program folder as the build leaves it (no
// library of test support there, see program_folder_check) with a class registry of its own,
// which its start-up fills with the libraries it serves. A client over a private session bus
// prints a counter label on a ZPL printer of the private CUPS scheduler, the Design module of
// the real main window prints it on a page queue, and a print that cannot run tells the user and
// leaves the counter where it was.
#include "printengine/testing/PrintJobFixture.h"
#include "vantu/automation/tests/PrintServerClient.h"
#include "vantu/automation/tests/SavedDocuments.h"
#include "vantu/tests/ProgramLabels.h"
#include "vantu/tests/ZplSerials.h"

#include "data/DFieldRecord.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "drivers/zebra/tests/ZplReader.h"
#include "drivers/zebra/tests/ZplRenderer.h"
#include "platform/com/ClassRegistry.h"
#include "platform/testing/PrinterEmulator.h"
#include "platform/testing/PrivateBus.h"
#include "platform/testing/Program.h"
#include "tablestore/ITablestore_It.h"
#include "testing/TablestoreModel.h"
#include "vantu/VantuProgram.h"
#include "vantu/designer/MGdiFacade.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/shell/Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace vantu;
using namespace vantu::testing;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintJobEnvironment);

constexpr int ProgramWaitMs = 120000;
constexpr uint16_t CmdPrint = 22;
constexpr int Labels = 5;

// The rows of the table the labels read, in their order.
const QStringList Rows{"Ada", "Brook", "Cyril", "Dora", "Emil"};

QString serial(int N) {
    return QStringLiteral("%1").arg(N, 4, 10, QChar(u'0'));
}

class ShippedProgram : public PrintJob {
protected:
    void SetUp() override {
        PrintJob::SetUp();
        ASSERT_TRUE(m_config.isValid() && m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir registry = QFileInfo(QSettings("Morvi Systems", "Vantu").fileName()).absoluteDir();
        registry.cdUp();
        m_testConfig = registry.absolutePath();
    }
    void TearDown() override {
        if (m_bus && m_bus->ok()) {
            QDBusConnection probe = QDBusConnection::connectToBus(m_bus->address(), "teardown");
            const QDBusReply<uint> pid =
                probe.interface()->servicePid(QStringLiteral("com.morvisystems.Vantu"));
            if (pid.isValid() && pid.value() > 0)
                ::kill(pid_t(pid.value()), SIGKILL);
            QDBusConnection::disconnectFromBus("teardown");
        }
        m_bus.reset();
        useTestRegistry();
        PrintJob::TearDown();
    }

    // The class registry of the program, empty but for what the program registers itself.
    void useProgramRegistry() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }
    void useTestRegistry() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_testConfig);
    }

    // Every library the program's registry names lies in the program folder, the database
    // layer's among them.
    void expectOnlyTheProgramsClasses() {
        QSettings registry(m_config.filePath("Morvi Systems/Vantu.conf"), QSettings::IniFormat);
        registry.beginGroup("Classes");
        QStringList foreign;
        QString tablestore;
        int classes = 0;
        for (const QString& id : registry.childGroups()) {
            const QString library = registry.value(id + "/Library").toString();
            ++classes;
            if (TGUID::fromString(id) == std::optional(CLASS_Tablestore))
                tablestore = library;
            if (QFileInfo(library).canonicalPath() != QDir(programDir()).canonicalPath())
                foreign << id + " " + library;
        }
        EXPECT_GT(classes, 0) << "the program registered its libraries";
        EXPECT_TRUE(foreign.isEmpty()) << foreign.join('\n').toStdString();
        EXPECT_EQ(QStringLiteral("Tablestore.so"), QFileInfo(tablestore).fileName());
    }

    // Extra: variables of the program's environment, its locale among them.
    void startBus(const QList<std::pair<QString, QString>>& Extra = {}) {
        REQUIRE_PEER("python3");
        REQUIRE_PEER("dbus-daemon");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : Extra)
            env.insert(name, value);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VANTU_HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_config.path());
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        m_bus = std::make_unique<PrivateBus>(
            QStringList{programDir() + QStringLiteral("/dbus-1/services")}, env);
        ASSERT_TRUE(m_bus->ok()) << m_bus->error().toStdString();
    }
    QList<QJsonObject> client(const QJsonArray& Steps) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
        return runPrintServerClient(Steps, 2 * ProgramWaitMs, env);
    }
    static QJsonArray call(const char* Member, const char* Signature, const QJsonArray& Args = {}) {
        return printServerCall(0, 0, Member, Signature, Args);
    }
    std::string programLog() {
        QFile file(m_home.filePath("Error.Log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // The 5-row table "People" of a SQLite file, and the data source "Shop" over it in the
    // data-source model of the data root, read by Qt's SQLite driver or, Odbc, by SQLite's
    // ODBC driver through unixODBC.
    void makeTable(bool Odbc = false) {
        REQUIRE_PEER("sqlite3");
        m_database = m_home.filePath("people.db");
        QStringList values;
        for (int i = 0; i < Rows.size(); ++i)
            values << QStringLiteral("(%1,'%2')").arg(i + 1).arg(Rows[i]);
        const auto run =
            runProgram("sqlite3", {"-batch", m_database,
                                   "CREATE TABLE People (Id INTEGER PRIMARY KEY, Name VARCHAR(20));"
                                   "INSERT INTO People VALUES " +
                                       values.join(',') + ";"});
        ASSERT_EQ(0, run.exitCode) << run.err.toStdString();
        writeModelSource(m_home.filePath("IniFiles"), "Shop",
                         {{"Main",
                           Odbc ? "Driver=SQLite3;Database=" + m_database.toUtf8()
                                : sqliteConnection(m_database),
                           {{"People",
                             "People",
                             {{"Id", "ftIntegerField", 4}, {"Name", "ftStringField", 20}}}}}});
    }

    // A label document at Path of format F: a Code 128 bound to Coded, a text of the printer's
    // font bound to a counter "Serial" of four digits from 0001 counted per label, and a text
    // bound to the variable "Name" (or RecordName) of the field Name of the current row of the
    // table People (or the field Record names).
    QString counterDocument(const QString& Path, const TFormatData& F, const QString& Font,
                            const QString& Coded = QStringLiteral("Serial"),
                            const QStringList& Record = {"SourceName=Shop", "LDBName=Main",
                                                         "LTableName=People", "FieldName=Name"},
                            const QString& RecordName = QStringLiteral("Name")) {
        const QString doc = saveLabelDocument(Path, F, [&](designer::TDocument& D) {
            D.GetLayer(0)->AddGlyphData(boundBarcode(Coded, 20));
            D.GetLayer(0)->AddGlyphData(boundText(QStringLiteral("Serial"), 120, Font));
            D.GetLayer(0)->AddGlyphData(boundText(RecordName, 160, Font));
        });
        data::TFieldRecord record;
        record.Name = RecordName;
        record.Ctxt = Record;
        writeVariables(doc, {serialCounter().get(), &record});
        return doc;
    }

    // Runs the program on Doc in this process, offscreen; Drive is called on a timer with the
    // main window and its Design module once Doc shows there (without Doc, once the label the
    // start opens shows), until it answers true.
    int runProgramOn(
        const QString& Doc,
        const std::function<bool(shell::TVantuMainForm&, designer::TGDIMediator&)>& Drive) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QTimer driver;
        driver.setInterval(50);
        const QDeadlineTimer deadline(ProgramWaitMs);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (deadline.hasExpired()) {
                driver.stop();
                for (QWidget* widget : QApplication::topLevelWidgets())
                    widget->close();
                QCoreApplication::quit();
                return;
            }
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* window = dynamic_cast<shell::TVantuMainForm*>(widget);
                if (!window || !window->isVisible())
                    continue;
                auto* mediator = dynamic_cast<designer::TGDIMediator*>(
                    window->model().mediator(shell::modDesign));
                if (!mediator || !mediator->GdiFacade().HasActiveChild() ||
                    (!Doc.isEmpty() &&
                     QFileInfo(mediator->GdiFacade().GetActiveDocumentFileName()) !=
                         QFileInfo(Doc)))
                    continue;
                driver.stop();
                if (!Drive(*window, *mediator))
                    driver.start();
                return;
            }
        });
        driver.start();
        const int result = RunVantu(Doc.isEmpty() ? QStringList() : QStringList{Doc});
        qputenv("XDG_RUNTIME_DIR", runtime);
        return result;
    }

    // The operator at the standard form: Quantity labels, Print, then Cancel.
    void operateTheForm(QTimer& Poll, int Quantity, bool& Shown) {
        Poll.setInterval(50);
        QObject::connect(&Poll, &QTimer::timeout, [&Poll, &Shown, Quantity] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* quantity = dialog ? dialog->findChild<QSpinBox*>("spQuantity") : nullptr;
            if (!quantity || !dialog->isVisible())
                return;
            Poll.stop();
            Shown = true;
            quantity->setValue(Quantity);
            if (auto* print = dialog->findChild<QAbstractButton*>("btnPrint"))
                print->click();
            if (auto* cancel = dialog->findChild<QAbstractButton*>("btnCancel"))
                cancel->click();
        });
        Poll.start();
    }

    // The counter label of the page format of ten, its Code 128 bound to the field Name of the
    // table, printed from the Design module with the rows Picking picked in the form; what the
    // sheet's Code 128s read.
    QStringList printPicked(const QString& Picking) {
        const QString doc =
            counterDocument(m_home.filePath("Names.dct"), pageOfTen(), "Arial", "Name");

        QTimer form;
        bool picked = false;
        form.setInterval(50);
        QObject::connect(&form, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* picking = dialog ? dialog->findChild<QLineEdit*>("edPicking") : nullptr;
            if (!picking || !dialog->isVisible())
                return;
            form.stop();
            picked = true;
            QTest::keyClicks(picking, Picking);
            QTest::keyClick(picking, Qt::Key_Return);
            if (auto* print = dialog->findChild<QAbstractButton*>("btnPrint"))
                print->click();
            if (auto* cancel = dialog->findChild<QAbstractButton*>("btnCancel"))
                cancel->click();
        });
        const int result =
            runProgramOn(doc, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& Mediator) {
                form.start();
                Mediator.ExecuteCommand(QString(), CmdPrint);
                Window.close();
                return true;
            });
        EXPECT_EQ(0, result) << programLog();
        EXPECT_TRUE(picked) << "the form showed its picking\n" << programLog();
        if (!m_cups.waitForCompletedJobs("Page", 1)) {
            ADD_FAILURE() << m_cups.log().toStdString() << programLog();
            return {};
        }
        EXPECT_EQ(1, pdfPages());
        return readPage(1, pageOfTen());
    }

    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
    QString m_testConfig;
    QString m_database;
    std::unique_ptr<PrivateBus> m_bus;
};

// Over the bus: five labels on a ZPL printer, the counter run by the printer from 0001 (and the
// table's rows, one per label, in order); a second job prints the rows again from 0006.
TEST_F(ShippedProgram, AClientPrintsCounterLabelsOnAZplPrinterAndTheNextJobGoesOn) {
    using namespace vantu::zebra::testing;
    REQUIRE_PEER("ZXingReader");
    REQUIRE_PEER(zplRendererInstalled(), ZplRendererPeer);
    makeTable();
    useProgramRegistry();
    startBus();
    PrinterEmulator emulator;
    ASSERT_TRUE(emulator.ok()) << emulator.error().toStdString();
    writeZebraPrinter(m_home.path(), emulator.deviceUri());
    const TFormatData roll =
        drvengine::testing::rowFormat(QStringLiteral("Counter roll"), 1000, 500);
    setFormat(roll);
    const QString doc =
        counterDocument(m_home.filePath("Counter.dct"), roll, QStringLiteral("Zebra Font D"));
    const QList<QJsonObject> answers =
        client(documentSession(doc, {call("Print", "sis", {"Zebra", Labels, ""}),
                                     call("Print", "sis", {"Zebra", Labels, ""})}));
    ASSERT_EQ(8, answers.size());
    ASSERT_EQ(true, answers[3].value("value").toBool())
        << answers[3].value("message").toString().toStdString() << programLog();
    ASSERT_EQ(true, answers[5].value("value").toBool())
        << answers[5].value("message").toString().toStdString() << programLog();
    ASSERT_EQ(true, answers[6].value("value").toBool())
        << answers[6].value("message").toString().toStdString() << programLog();
    ASSERT_TRUE(emulator.waitForJobs(2)) << m_cups.log().toStdString() << programLog();

    // What the printer prints of each job, drawn by zpl-renderer-js and read by ZXingReader.
    const auto printed = [&](int Job) {
        const QByteArray received = emulator.job(Job);
        const TZplReader reader(received);
        EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
        QTemporaryDir out;
        const TRenderedLabels labels =
            renderZpl(serialsWrittenOut(received), out.path(), 100, 50, 8);
        EXPECT_TRUE(labels.Error.isEmpty()) << labels.Error.toStdString();
        QStringList codes;
        for (const QString& file : labels.Files)
            codes << QString::fromStdString(readWithZXing(file.toStdString()).value_or("<none>"));
        return std::pair{codes, reader};
    };
    const auto [first, firstStream] = printed(1);
    QStringList expected;
    for (int n = 1; n <= Labels; ++n)
        expected << serial(n);
    EXPECT_EQ(expected, first);
    // A print of the table prints its rows, the counter going on at 0006.
    const auto [second, secondStream] = printed(2);
    QStringList goesOn;
    for (int n = Labels + 1; n <= 2 * Labels; ++n)
        goesOn << serial(n);
    EXPECT_EQ(goesOn, second) << "the second job goes on at 0006";

    // The field of the table: one label per row, in the table's order, in each job.
    for (const TZplReader* stream : {&firstStream, &secondStream}) {
        QStringList names;
        for (const TZplLabel& label : stream->Labels)
            for (const TZplField& field : label.Fields)
                if (Rows.contains(QString::fromLatin1(field.Text)))
                    names << QString::fromLatin1(field.Text);
        EXPECT_EQ(Rows, names);
    }
    expectOnlyTheProgramsClasses();
}

// The texts of the fields of a ZPL printer job that match Pattern, label after label.
QStringList fieldTexts(const QByteArray& Job, const QRegularExpression& Pattern) {
    QStringList texts;
    const vantu::zebra::testing::TZplReader reader(Job);
    for (const auto& label : reader.Labels)
        for (const auto& field : label.Fields)
            if (Pattern.match(QString::fromLatin1(field.Text)).hasMatch())
                texts << QString::fromLatin1(field.Text);
    return texts;
}

// Over the bus, a label bound to a Paradox table without records (pxlib writes it and counts
// none) prints nothing and Print says so; the printer's first job is then the next one, the
// five rows of People.
TEST_F(ShippedProgram, AClientPrintsNoLabelOfATableWithoutRecords) {
    makeTable();
    const QString px = m_home.filePath("px");
    QDir().mkpath(px);
    const auto fixture = [&](const QStringList& Arguments) {
        return runProgram(QStringLiteral(VANTU_PARADOX_FIXTURE), Arguments).out.trimmed();
    };
    ASSERT_EQ("written", fixture({px, "empty"}));
    ASSERT_EQ("0", fixture({"count", px + "/Empty.db"}));
    writeModelSource(
        m_home.filePath("IniFiles"), "Shop",
        {{"Main",
          sqliteConnection(m_database),
          {{"People", "People", {{"Id", "ftIntegerField", 4}, {"Name", "ftStringField", 20}}}}},
         {"Px",
          px.toUtf8(),
          {{"Vacant", "Empty.db", {{"CODE", "ftStringField", 20}}, "ttParadox"}},
          "dbtParadox"}});
    useProgramRegistry();
    startBus();
    PrinterEmulator emulator;
    ASSERT_TRUE(emulator.ok()) << emulator.error().toStdString();
    writeZebraPrinter(m_home.path(), emulator.deviceUri());
    const TFormatData roll =
        drvengine::testing::rowFormat(QStringLiteral("Counter roll"), 1000, 500);
    setFormat(roll);
    const QString empty =
        counterDocument(m_home.filePath("Empty.dct"), roll, QStringLiteral("Zebra Font D"),
                        QStringLiteral("Serial"),
                        {"SourceName=Shop", "LDBName=Px", "LTableName=Vacant", "FieldName=CODE"});
    const QString people =
        counterDocument(m_home.filePath("People.dct"), roll, QStringLiteral("Zebra Font D"));
    const QList<QJsonObject> answers =
        client(documentSession(empty, {
                                          call("Print", "sis", {"Zebra", Labels, ""}),
                                          call("OpenDocument", "s", {people}),
                                          call("SetActiveDocument", "s", {people}),
                                          call("Print", "sis", {"Zebra", Labels, ""}),
                                      }));
    ASSERT_EQ(10, answers.size());
    ASSERT_EQ(true, answers[3].value("value").toBool()) << programLog();
    EXPECT_EQ(false, answers[5].value("value").toBool()) << "nothing printed, and Print says so\n"
                                                         << programLog();
    ASSERT_EQ(true, answers[8].value("value").toBool())
        << answers[8].value("message").toString().toStdString() << programLog();
    ASSERT_TRUE(emulator.waitForJobs(1)) << m_cups.log().toStdString() << programLog();
    // the printer's first job holds the rows of People, and nothing before them
    const QByteArray first = emulator.job(1);
    EXPECT_EQ(Labels, vantu::zebra::testing::TZplReader(first).Labels.size());
    EXPECT_EQ(Rows, fieldTexts(first, QRegularExpression("^(" + Rows.join('|') + ")$")))
        << programLog();
}

// Over the bus, a label whose text shows the variable "Товар", bound to the field "Название" of
// the table "Склад" (sqlite3 makes both), prints each row's value, read by Qt's SQLite driver on
// one page queue and by SQLite's ODBC driver on another (pdftotext reads the sheets). A label bound
// to the same field of a table whose column sqlite3 renamed after the binding prints nothing on
// either road, and the log holds one record of the job and one message that name the field and the
// table.
TEST_F(ShippedProgram, AClientPrintsTheRowsOfACyrillicColumn) {
    REQUIRE_PEER("sqlite3");
    REQUIRE_PEER("pdftotext");
    REQUIRE_PEER(QFileInfo::exists("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"),
                 "libsqliteodbc");
    const QStringList rows{QString::fromUtf8("Болт"), QString::fromUtf8("Гайка"),
                           QString::fromUtf8("Шайба")};
    m_database = m_home.filePath("stock.db");
    const auto sqlite = [&](const QString& Sql) {
        const auto run = runProgram("sqlite3", {"-batch", m_database, Sql});
        EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
        return run.out.trimmed();
    };
    for (const char* table : {"Склад", "Склад_2"})
        sqlite(QString::fromUtf8("CREATE TABLE \"%1\" (\"Код\" INTEGER PRIMARY KEY, "
                                 "\"Название\" VARCHAR(20), \"Количество\" INTEGER, \"Цена\" "
                                 "REAL);"
                                 "INSERT INTO \"%1\" VALUES (1,'Болт',5,1.5),(2,'Гайка',7,0.5),"
                                 "(3,'Шайба',9,0.25);")
                   .arg(QString::fromUtf8(table)));
    ASSERT_EQ(rows.join('\n'),
              sqlite(QString::fromUtf8("SELECT \"Название\" FROM \"Склад\" ORDER BY 1")));
    // the column of the second table is renamed after the model bound it
    sqlite(QString::fromUtf8(
        "ALTER TABLE \"Склад_2\" RENAME COLUMN \"Название\" TO \"Наименование\";"));
    const QList<TModelField> fields{{QString::fromUtf8("Код").toUtf8(), "ftIntegerField", 4},
                                    {QString::fromUtf8("Название").toUtf8(), "ftStringField", 20},
                                    {QString::fromUtf8("Количество").toUtf8(), "ftIntegerField", 4},
                                    {QString::fromUtf8("Цена").toUtf8(), "ftFloatField", 8}};
    // one source, a database on each road, each with the whole table and the renamed one
    struct Road {
        QByteArray Database;
        QByteArray Connection;
        QString Table;
        QString Renamed;
        QString Queue;
    };
    const QList<Road> roads{{"Main", sqliteConnection(m_database), QString::fromUtf8("Склад"),
                             QString::fromUtf8("Приход"), "Page"},
                            {"Odbc", "Driver=SQLite3;Database=" + m_database.toUtf8(),
                             QString::fromUtf8("Остатки"), QString::fromUtf8("Расход"), "Odbc"}};
    const QString odbcOutput = addPageQueue("Odbc");
    QList<TModelDatabase> databases;
    for (const Road& road : roads)
        databases.append(
            {road.Database,
             road.Connection,
             {{road.Table.toUtf8(), QString::fromUtf8("Склад").toUtf8(), fields},
              {road.Renamed.toUtf8(), QString::fromUtf8("Склад_2").toUtf8(), fields}}});
    writeModelSource(m_home.filePath("IniFiles"), "Shop", databases);
    const auto document = [&](const Road& Road, const QString& Table) {
        return counterDocument(m_home.filePath(Table + ".dct"), pageOfTen(),
                               QStringLiteral("DejaVu Sans"), QStringLiteral("Serial"),
                               {"SourceName=Shop", "LDBName=" + QString::fromLatin1(Road.Database),
                                "LTableName=" + Table, QString::fromUtf8("FieldName=Название")},
                               QString::fromUtf8("Товар"));
    };
    // one session prints the four labels: no program ends between two of them
    const auto print = [](const Road& Road) { return call("Print", "sis", {Road.Queue, 3, ""}); };
    const auto open = [](const QString& Doc) {
        return std::pair{call("OpenDocument", "s", {Doc}), call("SetActiveDocument", "s", {Doc})};
    };
    const auto [openOdbc, activeOdbc] = open(document(roads[1], roads[1].Table));
    const auto [openMain2, activeMain2] = open(document(roads[0], roads[0].Renamed));
    const auto [openOdbc2, activeOdbc2] = open(document(roads[1], roads[1].Renamed));
    useProgramRegistry();
    startBus();
    const QList<QJsonObject> answers = client(
        documentSession(document(roads[0], roads[0].Table),
                        {print(roads[0]), openOdbc, activeOdbc, print(roads[1]), openMain2,
                         activeMain2, print(roads[0]), openOdbc2, activeOdbc2, print(roads[1])}));
    ASSERT_EQ(16, answers.size()) << programLog();
    const QString log = QString::fromStdString(programLog());
    for (int i = 0; i < roads.size(); ++i) {
        const Road& road = roads[i];
        SCOPED_TRACE(road.Database.toStdString());
        ASSERT_EQ(true, answers[5 + 3 * i].value("value").toBool())
            << answers[5 + 3 * i].value("message").toString().toStdString() << log.toStdString();
        ASSERT_TRUE(m_cups.waitForCompletedJobs(road.Queue, 1))
            << m_cups.log().toStdString() << log.toStdString();
        const QString text = QString::fromStdString(
            runCommand("pdftotext " + quoted(i == 0 ? m_output : odbcOutput) + " -"));
        qsizetype at = 0;
        for (const QString& row : rows) {
            at = text.indexOf(row, at);
            EXPECT_GE(at, 0) << row.toStdString() << " in order in\n" << text.toStdString();
        }
        EXPECT_FALSE(text.contains(QString::fromUtf8("Товар")))
            << "no label prints the text's own\n"
            << text.toStdString();

        // the renamed column: nothing printed, the field and the table named
        EXPECT_EQ(false, answers[11 + 3 * i].value("value").toBool()) << log.toStdString();
        int messages = 0;
        int records = 0;
        for (const QString& block : log.split("==============="))
            if (block.contains(QString::fromUtf8("\"Название\"")) &&
                block.contains('"' + road.Renamed + '"'))
                ++(block.contains("Unit=MessageService") ? messages : records);
        EXPECT_EQ(1, messages) << log.toStdString();
        EXPECT_EQ(1, records) << log.toStdString();
    }
    EXPECT_EQ(1, m_cups.completedJobs("Page")) << "the renamed column printed nothing";
    EXPECT_EQ(1, m_cups.completedJobs("Odbc")) << "the renamed column printed nothing";
}

// Over the bus, a date of a dBase table (python3-dbf writes it) prints in the short date format
// of the program's locale, which the test fixes, not as the copy the layer reads it from keeps
// it: read from the table, and as a column a query renames.
TEST_F(ShippedProgram, AClientPrintsADBaseDateInTheUsersShortDateFormat) {
    const QString dir = m_home.filePath("dbf");
    QDir().mkpath(dir);
    REQUIRE_PEER("/usr/bin/python3");
    const auto made = runProgram(
        "/usr/bin/python3",
        {"-c",
         "import sys, dbf, datetime\n"
         "t = dbf.Table(sys.argv[1] + '/SALES.DBF', 'CODE C(10); SOLD D', codepage='cp1252')\n"
         "t.open(dbf.READ_WRITE)\n"
         "t.append(('A-1', datetime.date(2024, 3, 12)))\n"
         "t.append(('B-2', datetime.date(1999, 12, 31)))\n"
         "t.close()\n"
         "t.open(dbf.READ_ONLY)\n"
         "print(';'.join(r.sold.isoformat() for r in t))\n",
         dir});
    REQUIRE_PEER(!made.err.contains("No module named"), "python3-dbf");
    ASSERT_EQ("2024-03-12;1999-12-31", made.out.trimmed()) << made.err.toStdString();
    writeModelSource(m_home.filePath("IniFiles"), "Shop",
                     {{"Dbf",
                       dir.toUtf8(),
                       {{"Sales",
                         "SALES.DBF",
                         {{"CODE", "ftStringField", 10}, {"SOLD", "ftDateField", 4}},
                         "ttDBase"}},
                       "dbtDBase",
                       {"Shipments"}}},
                     "[Shipments_Qry]\nName=Shipments\nType=Qry\nDescriptionCount=0\nSQLCount=1\n"
                     "1=SELECT CODE, SOLD AS Shipped FROM SALES\nLDBName=Dbf\nSourceName=Shop\n"
                     "Expanded=N\nSelected=N\nDefaut=False\nQFieldList=Shipped\n");
    writeModelFile(m_home.filePath("IniFiles"), "Shipments_Flds.Ini",
                   "[Shipped_QFld]\nName=Shipped\nType=QFld\nFieldName=Shipped\n"
                   "DescriptionCount=0\nFldType=ftDateField\nTaille=4\n");
    // the British short format: day, month, year
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QStringList expected{british.toString(QDate(2024, 3, 12), QLocale::ShortFormat),
                               british.toString(QDate(1999, 12, 31), QLocale::ShortFormat)};
    ASSERT_EQ(expected, (QStringList{"12/03/2024", "31/12/1999"}));
    useProgramRegistry();
    startBus({{"LC_ALL", "en_GB.UTF-8"}});
    PrinterEmulator emulator;
    ASSERT_TRUE(emulator.ok()) << emulator.error().toStdString();
    writeZebraPrinter(m_home.path(), emulator.deviceUri());
    const TFormatData roll =
        drvengine::testing::rowFormat(QStringLiteral("Counter roll"), 1000, 500);
    setFormat(roll);
    const struct {
        const char* Document;
        QStringList Record;
    } bindings[] = {
        {"Sales.dct", {"SourceName=Shop", "LDBName=Dbf", "LTableName=Sales", "FieldName=SOLD"}},
        {"Shipments.dct",
         {"SourceName=Shop", "LDBName=Dbf", "QueryName=Shipments", "FieldName=Shipped"}},
    };
    int jobs = 0;
    for (const auto& binding : bindings) {
        SCOPED_TRACE(binding.Document);
        const QString doc =
            counterDocument(m_home.filePath(binding.Document), roll, QStringLiteral("Zebra Font D"),
                            QStringLiteral("Serial"), binding.Record);
        const QList<QJsonObject> answers =
            client(documentSession(doc, {call("Print", "sis", {"Zebra", 2, ""})}));
        ASSERT_EQ(7, answers.size());
        ASSERT_EQ(true, answers[5].value("value").toBool())
            << answers[5].value("message").toString().toStdString() << programLog();
        ASSERT_TRUE(emulator.waitForJobs(++jobs)) << m_cups.log().toStdString() << programLog();
        // the dates the labels print, in whatever form
        EXPECT_EQ(expected,
                  fieldTexts(emulator.job(jobs), QRegularExpression("^\\d+[-/.]\\d+[-/.]\\d+$")))
            << programLog();
    }
}

// The Design module of the real main window prints the document on the page queue through the
// data-entry form the program has: the sheet reads 0001 to 0005 (and the rows of the table).
TEST_F(ShippedProgram, TheDesignModulePrintsTheLabelsOnThePageQueue) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    makeTable();
    useProgramRegistry();
    const QString doc =
        counterDocument(m_home.filePath("Sheet.dct"), pageOfTen(), QStringLiteral("Arial"));
    QTimer form;
    bool shown = false;
    const int result =
        runProgramOn(doc, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& Mediator) {
            operateTheForm(form, Labels, shown);
            Mediator.ExecuteCommand(QString(), CmdPrint);
            Window.close();
            return true;
        });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_TRUE(shown) << "the standard form showed\n" << programLog();
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1))
        << m_cups.log().toStdString() << programLog();
    ASSERT_EQ(1, pdfPages());
    QStringList expected(10, QString());
    for (int n = 1; n <= Labels; ++n)
        expected[n - 1] = serial(n);
    EXPECT_EQ(expected, readPage(1, pageOfTen())) << programLog();
    REQUIRE_PEER("pdftotext");
    const QString text =
        QString::fromStdString(runCommand("pdftotext -layout " + quoted(m_output) + " -"));
    qsizetype at = 0;
    for (const QString& row : Rows) {
        at = text.indexOf(row, at);
        EXPECT_GE(at, 0) << row.toStdString() << " in order in\n" << text.toStdString();
    }
    EXPECT_TRUE(m_messages.texts().filter("Printing is not possible").isEmpty())
        << m_messages.texts().join('\n').toStdString();
    expectOnlyTheProgramsClasses();
}

// A start on a machine without any printer, its settings and format library in place: once the
// main window shows its first label, the error log holds nothing. No printer is an error only for
// a print that needs one.
TEST_F(ShippedProgram, AStartWithoutAnyPrinterWritesNothingIntoTheErrorLog) {
    m_holder.PrinterIntf = nullptr;
    ASSERT_TRUE(m_cups.removeQueue("Page")) << m_cups.log().toStdString();
    QFile::remove(m_home.filePath("Error.Log"));
    useProgramRegistry();
    std::string logAtShow = "(the main window never showed)";
    const int result =
        runProgramOn(QString(), [&](shell::TVantuMainForm& Window, designer::TGDIMediator&) {
            QCoreApplication::processEvents();
            logAtShow = programLog();
            Window.close();
            return true;
        });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_EQ("", logAtShow);
}

// A print that cannot reach its database: the database file is gone, the user is told through
// the message service (here the log of no one watching), nothing prints and the counter stays
// where it was.
TEST_F(ShippedProgram, APrintThatCannotReachItsDatabaseTellsTheUserAndKeepsTheCounter) {
    makeTable();
    ASSERT_TRUE(QFile::remove(m_database));
    useProgramRegistry();
    const QString doc =
        counterDocument(m_home.filePath("Sheet.dct"), pageOfTen(), QStringLiteral("Arial"));
    QTimer form;
    bool shown = false;
    const int result =
        runProgramOn(doc, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& Mediator) {
            operateTheForm(form, Labels, shown);
            Mediator.ExecuteCommand(QString(), CmdPrint);
            Window.close();
            return true;
        });
    EXPECT_EQ(0, result) << programLog();
    // The database layer tells it through its message service: nobody watches here, so the
    // service writes it to the error log.
    const QString log = QString::fromStdString(programLog());
    EXPECT_TRUE(shown) << "the form showed, its data cannot be reached\n" << log.toStdString();
    EXPECT_TRUE(log.contains("Unit=MessageService")) << log.toStdString();
    EXPECT_TRUE(log.contains("File not found : " + m_database)) << log.toStdString();
    EXPECT_TRUE(log.contains("is not accessible")) << log.toStdString();
    EXPECT_TRUE(m_messages.texts().filter("Printing is not possible").isEmpty())
        << m_messages.texts().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(m_database)) << "the print made no empty database in its place";
    EXPECT_EQ(0, m_cups.completedJobs("Page"));
    EXPECT_EQ(serial(1), storedCounter(doc)) << "the counter has not moved";
}

// The rows picked in the data-entry form ("2-3") print, one label each, and nothing else: read
// from the table by Qt's SQLite driver, then by SQLite's ODBC driver.
TEST_F(ShippedProgram, PickedRowsPrintFromASqliteTable) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    makeTable();
    useProgramRegistry();
    QStringList expected(10, QString());
    expected[0] = Rows[1];
    expected[1] = Rows[2];
    EXPECT_EQ(expected, printPicked("2-3")) << programLog();
}

TEST_F(ShippedProgram, PickedRowsPrintThroughOdbc) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    REQUIRE_PEER(QFileInfo::exists("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"),
                 "libsqliteodbc");
    makeTable(true);
    useProgramRegistry();
    QStringList expected(10, QString());
    expected[0] = Rows[1];
    expected[1] = Rows[2];
    EXPECT_EQ(expected, printPicked("2-3")) << programLog();
}

// The program started for automation (as the bus starts it for the import service) runs
// hidden; a desktop start then hands it over: its window shows, and the start ends. The program
// runs in this process on its session bus, which CTest gives this case alone (dbus-run-session).
TEST_F(ShippedProgram, ADesktopStartShowsTheWindowOfTheProgramStartedForAutomation) {
    REQUIRE_PEER(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "a session bus");
    useProgramRegistry();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VANTU_HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_config.path());
    QDBusConnection bus = QDBusConnection::sessionBus();
    QProcess desktop;
    desktop.setProcessEnvironment(env);
    desktop.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bool hidden = false;
    bool shown = false;
    QTimer driver;
    driver.setInterval(50);
    const QDeadlineTimer deadline(ProgramWaitMs);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        shell::TVantuMainForm* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* main = dynamic_cast<shell::TVantuMainForm*>(widget))
                window = main;
        if (deadline.hasExpired() || (window && window->isVisible())) {
            driver.stop();
            shown = window && window->isVisible();
            for (QWidget* widget : QApplication::topLevelWidgets())
                widget->close();
            QCoreApplication::quit();
            return;
        }
        // Serving for automation, its window hidden: now a start from the desktop.
        if (!hidden && window &&
            bus.interface()->servicePid(QStringLiteral("com.morvisystems.Vantu")).value() ==
                uint(QCoreApplication::applicationPid())) {
            hidden = true;
            desktop.start(programDir() + QStringLiteral("/Vantu"), {});
        }
    });
    driver.start();
    const int result = RunVantu({QStringLiteral("--automation")});
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(0, result) << programLog();
    EXPECT_TRUE(hidden) << "served hidden first\n" << programLog();
    EXPECT_TRUE(shown) << "the window showed\n" << programLog();
    // It may have ended while the program's event loop ran, which already saw it finish.
    ASSERT_TRUE(desktop.state() == QProcess::NotRunning || desktop.waitForFinished(ProgramWaitMs));
    EXPECT_EQ(QProcess::NormalExit, desktop.exitStatus());
    EXPECT_EQ(0, desktop.exitCode()) << "the desktop start handed over and ended";
}

} // namespace

VANTU_PROGRAM_CLASS_TABLE_EXPORT()
