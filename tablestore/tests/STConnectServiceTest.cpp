// The connection dialogs through the service's own calls, as the data-source module and the
// variable data make them: CreateRef, UpdateRef and WizardTablestore open the real windows
// offscreen, each shown modally and answered by a script as a user answers it. One table of
// kinds: a dBase folder python3-dbf wrote, a SQLite file sqlite3 made and an ODBC data source
// of SQLite's ODBC driver. What was made is read back by outside peers: the model files by
// python3's configparser, the Sid catalogue by sqlite3, the tables and their columns by sqlite3,
// isql and python3-dbf, and the records of the variables' contexts compared with what those
// peers read.
#include "CatalogueTestEnv.h"
#include "EnginesTestSupport.h"
#include "RecordingData.h"

#include "common/controls/ChronicleCombo.h"
#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"
#include "tablestore/STTablestore_In.h"
#include "tablestore/connection/STConnectForms.h"
#include "tablestore/connection/STExplorerForm.h"
#include "tablestore/connection/STFieldSelectForm.h"
#include "vantu/designer/gStepWizard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <deque>
#include <functional>

namespace vantu::tablestore::testing {
namespace {

using vantu::testing::peerReady;
using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

void click(QAbstractButton* Button) {
    QTest::mouseClick(Button, Qt::LeftButton);
    QApplication::processEvents();
}

QStringList sortedByName(QStringList Names) {
    std::sort(Names.begin(), Names.end(), [](const QString& A, const QString& B) {
        return A.compare(B, Qt::CaseInsensitive) < 0;
    });
    return Names;
}

QStringList texts(const QListWidget& List) {
    QStringList result;
    for (int i = 0; i < List.count(); ++i)
        result << List.item(i)->text();
    return result;
}

QStringList items(const QComboBox& Box) {
    QStringList result;
    for (int i = 0; i < Box.count(); ++i)
        result << Box.itemText(i);
    return result;
}

// The result grid's rows, "|" between the cells.
QStringList gridRows(const QTableWidget& Grid) {
    QStringList rows;
    for (int row = 0; row < Grid.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Grid.columnCount(); ++column)
            cells << (Grid.item(row, column) ? Grid.item(row, column)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QTreeWidgetItem* treeNode(QTreeWidget& Tree, const QString& Caption) {
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if ((*it)->text(0) == Caption)
            return *it;
    return nullptr;
}

// The window a script expects, or a failure naming the window shown instead.
template <class W> W* windowOf(QDialog& Window) {
    auto* window = dynamic_cast<W*>(&Window);
    if (window == nullptr)
        ADD_FAILURE() << "another window: " << Window.objectName().toStdString();
    return window;
}

// The value of "section|key" in configparser's lines.
QString valueOf(const QStringList& Lines, const QString& Key) {
    for (const QString& line : Lines)
        if (line.startsWith(Key + QLatin1Char('=')))
            return line.mid(Key.size() + 1);
    return {};
}

// What isql prints for a statement on the tests' data source, "|" between the values.
QStringList isqlLines(const std::string& Statement) {
    QStringList lines;
    for (const QString& line : linesOf(runCommand("echo " + shellQuoted(Statement) + " | isql " +
                                                  OdbcDataSource + " -b -d'|' 2>&1")))
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String("SQLRowCount")))
            lines << line.trimmed();
    return lines;
}

// The data sources unixODBC's own tool lists.
QStringList odbcSources() {
    QStringList names;
    for (const QString& line : linesOf(runCommand("odbcinst -q -s 2>&1")))
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            names << line.mid(1, line.size() - 2);
    return sortedByName(names);
}

// One kind of database, what the user gives the windows and what its peer reads.
struct Kind {
    QString source;   // the name typed for the new source
    QString access;   // the access box's caption
    QString location; // the folder, connection string or data source chosen
    QString dbtype;   // as the model file stores it
    QString table;    // as listed, the table added
    QString tableField;
    QString query; // a tested statement with the parameter ":Least", answered 5
    QString sql;
    QStringList queryFields;
    QString queryField;
    // Read by the peer: the tables of the location, the table's columns, the chosen field's
    // values in the table's order, and the statement's rows with 5 for ":Least".
    QStringList peerTables, peerColumns, peerValues, peerQueryRows;
};

class ConnectService : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // a class registry of the test's own: without the rights library every right is held
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
        m_previous = SetConnectionDialogRunner([this](QDialog& Dialog) { return answer(Dialog); });
        shop = home.filePath("Data/shop.db");
        QDir().mkpath(home.filePath("Data"));
        sqlite(shop, "CREATE TABLE Parts (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Qty INTEGER);"
                     "CREATE TABLE Clients (Id INTEGER, City VARCHAR(30));"
                     "INSERT INTO Parts VALUES (1,'Bolt',4),(2,'Nut',9),(3,'O''Hara washer',12);");
        dbase = home.filePath("Data/dbase");
        QDir().mkpath(dbase);
        m_dbfWritten = python(R"(
import sys, warnings; warnings.simplefilter('ignore'); import dbf
t = dbf.Table(sys.argv[1] + '/Stock.dbf', 'CODE C(10); LABEL C(20); QTY N(5,0)', dbf_type='db3')
t.open(dbf.READ_WRITE)
for row in [('B-2', 'Nut', 9), ('A-1', 'Bolt', 4), ('C-3', 'Washer', 12)]: t.append(row)
t.close()
t = dbf.Table(sys.argv[1] + '/Aisles.dbf', 'AISLE N(3,0)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.close(); print('written')
)",
                              {dbase})
                           .find("written") != std::string::npos;
        service = std::make_unique<TTablestore_In>();
    }
    void TearDown() override {
        service.reset();
        SetConnectionDialogRunner(m_previous);
        CatalogueTest::TearDown();
    }

    // Each window the layer shows is shown modally and answered by the next script, which runs
    // once the window is up, inside its modal loop; a script stopped short leaves no window open.
    int answer(QDialog& Dialog) {
        if (windows.empty()) {
            ADD_FAILURE() << "a window nobody answers: " << Dialog.objectName().toStdString();
            return QDialog::Rejected;
        }
        std::function<void(QDialog&)> script = std::move(windows.front());
        windows.pop_front();
        QTimer::singleShot(0, &Dialog, [&Dialog, script = std::move(script)] {
            script(Dialog);
            if (Dialog.isVisible())
                Dialog.reject();
        });
        return Dialog.exec();
    }

    // The parameters window: 5 for ":Least".
    void answerLeast() {
        windows.push_back([](QDialog& Window) {
            auto* parameters = windowOf<TFParamsDlgForm>(Window);
            ASSERT_NE(parameters, nullptr);
            QLineEdit* least = parameters->Edit("Least");
            ASSERT_NE(least, nullptr);
            QTest::keyClicks(least, "5");
            click(parameters->BtnOk);
        });
    }

    // The field chooser on a table or query of the explorer's tree: one field in one scope.
    void chooseField(TFDBDlg& Dialog, const QString& Dataset, const QString& Field, bool Public) {
        QTreeWidgetItem* node = treeNode(*Dialog.TreeviewDB_Table, Dataset);
        ASSERT_NE(node, nullptr) << Dataset.toStdString();
        Dialog.TreeviewDB_Table->setCurrentItem(node);
        ASSERT_TRUE(Dialog.Selectionned_fields->isEnabled());
        windows.push_back([Field, Public](QDialog& Window) {
            auto* chooser = windowOf<TFFieldSelect>(Window);
            ASSERT_NE(chooser, nullptr);
            const QList<QListWidgetItem*> found =
                chooser->LB_Field->findItems(Field, Qt::MatchFixedString);
            ASSERT_EQ(found.size(), 1) << Field.toStdString() << " among "
                                       << texts(*chooser->LB_Field).join(',').toStdString();
            found.first()->setSelected(true);
            click(chooser->SB_Down);
            ASSERT_TRUE(chooser->pmScope->isVisible());
            (Public ? chooser->miPublic : chooser->miPrivate)->trigger();
            chooser->pmScope->close();
            click(chooser->Ok);
        });
        click(Dialog.Selectionned_fields);
        EXPECT_TRUE(windows.empty());
    }

    // A statement typed, run by "Test" with its parameter asked, its rows shown, then added.
    void addQuery(TFDBDlg& Dialog, const Kind& K) {
        click(Dialog.btnAddQuery);
        Dialog.edQueryName->selectAll();
        QTest::keyClicks(Dialog.edQueryName, K.query);
        Dialog.MemoSQL->setPlainText(K.sql);
        answerLeast();
        click(Dialog.btnTest);
        EXPECT_TRUE(windows.empty());
        EXPECT_EQ(gridRows(*Dialog.dbgViewGrid), K.peerQueryRows)
            << shown().join('\n').toStdString();
        click(Dialog.btnSQL);
        click(Dialog.btnAddSQL);
        EXPECT_NE(treeNode(*Dialog.TreeviewDB_Table, K.query), nullptr)
            << shown().join('\n').toStdString();
    }

    // The explorer of CreateRef: the source named, a database of the kind with its table, the
    // table's field chosen public, the query, its field chosen private, OK.
    void createSource(QDialog& Window, const Kind& K) {
        auto* explorer = windowOf<TFDBDlg>(Window);
        ASSERT_NE(explorer, nullptr);
        TFDBDlg& dialog = *explorer;
        dialog.Name_Source->selectAll();
        QTest::keyClicks(dialog.Name_Source, K.source);
        QTest::keyClick(dialog.Name_Source, Qt::Key_Return);
        click(dialog.Add);
        dialog.Combo_Database_Access->setCurrentText(K.access);
        if (K.dbtype == "dbtODBC") {
            EXPECT_EQ(sortedByName(items(*dialog.Combo_Path_DB)), odbcSources());
            dialog.Combo_Path_DB->setCurrentIndex(dialog.Combo_Path_DB->findText(K.location));
        } else {
            dialog.Combo_Path_DB->setEditText(K.location);
        }
        click(dialog.Btn_GetTable);
        EXPECT_EQ(texts(*dialog.LBx_Table), K.peerTables) << shown().join('\n').toStdString();
        const QList<QListWidgetItem*> table =
            dialog.LBx_Table->findItems(K.table, Qt::MatchExactly);
        ASSERT_EQ(table.size(), 1);
        table.first()->setSelected(true);
        click(dialog.Add_table);
        editSource(dialog, K);
        click(dialog.Ok);
    }

    // The explorer on a source with the kind's table: the table's field chosen public, the
    // query added with its field chosen private.
    void editSource(TFDBDlg& Dialog, const Kind& K) {
        chooseField(Dialog, K.table, K.tableField, true);
        addQuery(Dialog, K);
        chooseField(Dialog, K.query, K.queryField, false);
    }

    // The wizard of WizardTablestore: the name, the kind, the location, the table, Finish.
    void wizardSource(QDialog& Window, const Kind& K) {
        auto* window = windowOf<TWizardDatabaseDlg>(Window);
        ASSERT_NE(window, nullptr);
        TWizardDatabaseDlg& wizard = *window;
        auto next = [&] {
            click(wizard.FieldWizard->NextButton());
            return wizard.WizField->currentIndex();
        };
        ASSERT_EQ(next(), 1);
        wizard.Name_Source->selectAll();
        QTest::keyClicks(wizard.Name_Source, K.source);
        ASSERT_EQ(next(), 2);
        wizard.Combo_Database_Access->setCurrentText(K.access);
        if (K.dbtype == "dbtODBC") {
            ASSERT_EQ(next(), 6);
            EXPECT_EQ(sortedByName(texts(*wizard.ListBox_ODBC)), odbcSources());
            const QList<QListWidgetItem*> found =
                wizard.ListBox_ODBC->findItems(K.location, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            wizard.ListBox_ODBC->setCurrentItem(found.first());
        } else {
            ASSERT_EQ(next(), 3);
            if (K.dbtype == "dbtADO")
                QTest::keyClicks(wizard.edConnectionString, K.location);
            else
                wizard.Combo_Path_DB->setEditText(K.location);
        }
        ASSERT_EQ(next(), 5) << shown().join('\n').toStdString();
        EXPECT_EQ(texts(*wizard.ListBox_Table), K.peerTables);
        const QList<QListWidgetItem*> table =
            wizard.ListBox_Table->findItems(K.table, Qt::MatchExactly);
        ASSERT_EQ(table.size(), 1);
        wizard.ListBox_Table->setCurrentItem(table.first());
        ASSERT_EQ(next(), 7) << shown().join('\n').toStdString();
        click(wizard.FieldWizard->EndButton());
    }

    // The kinds whose peers are here: a kind whose tool is missing is left out (and the test
    // marked as peerReady says).
    std::vector<Kind> kinds() {
        std::vector<Kind> result;
        if (peerReady(m_dbfWritten, "python3-dbf")) {
            Kind k{"Shop files",
                   "DBase",
                   dbase,
                   "dbtDBase",
                   "Stock.dbf",
                   "LABEL",
                   "Stocked",
                   "SELECT CODE, QTY FROM Stock WHERE QTY > :Least ORDER BY CODE",
                   {"CODE", "QTY"},
                   "QTY",
                   {},
                   {},
                   {},
                   {}};
            const QStringList out = linesOf(python(R"(
import sys, os, warnings; warnings.simplefilter('ignore'); import dbf
d = sys.argv[1]
for f in sorted((f for f in os.listdir(d) if f.lower().endswith('.dbf')), key=str.lower):
    print('T:' + f)
t = dbf.Table(d + '/Stock.dbf'); t.open(dbf.READ_ONLY)
for n in t.field_names: print('C:' + n.upper())
rows = list(t)
for r in rows: print('V:' + r.label.rstrip())
for r in sorted((r for r in rows if r.qty > 5), key=lambda r: r.code):
    print('Q:%s|%d' % (r.code.rstrip(), r.qty))
t.close()
)",
                                                   {dbase}));
            for (const QString& line : out) {
                QStringList* list = line.startsWith("T:")   ? &k.peerTables
                                    : line.startsWith("C:") ? &k.peerColumns
                                    : line.startsWith("V:") ? &k.peerValues
                                    : line.startsWith("Q:") ? &k.peerQueryRows
                                                            : nullptr;
                EXPECT_NE(list, nullptr) << line.toStdString();
                if (list)
                    *list << line.mid(2);
            }
            result.push_back(k);
        }
        {
            Kind k{"Shop SQLite",
                   "OLE DB Database",
                   "Provider=QSQLITE;Data Source=" + shop,
                   "dbtADO",
                   "Parts",
                   "Name",
                   "Heavy",
                   "SELECT Name, Qty FROM Parts WHERE Qty > :Least ORDER BY Id",
                   {"Name", "Qty"},
                   "Qty",
                   {},
                   {},
                   {},
                   {}};
            k.peerTables = sortedByName(
                sqlite(shop, "SELECT name FROM sqlite_master WHERE type = 'table'").split('\n'));
            k.peerColumns = sqlite(shop, "SELECT name FROM pragma_table_info('Parts')").split('\n');
            k.peerValues = sqlite(shop, "SELECT Name FROM Parts").split('\n');
            k.peerQueryRows =
                sqlite(shop, "SELECT Name, Qty FROM Parts WHERE Qty > 5 ORDER BY Id").split('\n');
            result.push_back(k);
        }
        // skipped only where SQLite's ODBC driver is not installed
        if (peerReady(!odbcDatabase().isEmpty(), "SQLite's ODBC driver") && peerReady("isql")) {
            Kind k{"Shop ODBC",
                   "ODBC DataSource",
                   OdbcDataSource,
                   "dbtODBC",
                   "Parts",
                   "NAME",
                   "Many",
                   "SELECT NAME, QTY FROM Parts WHERE QTY > :Least ORDER BY ID",
                   {"NAME", "QTY"},
                   "QTY",
                   {},
                   {},
                   {},
                   {}};
            for (const QString& line : isqlLines("help"))
                if (line.section('|', 3, 3) == "TABLE")
                    k.peerTables << line.section('|', 2, 2);
            k.peerTables = sortedByName(k.peerTables);
            for (const QString& line : isqlLines("help Parts"))
                k.peerColumns << line.section('|', 3, 3);
            // the table's own order, as "SELECT *" reads it: the index on NAME would order a
            // statement of NAME alone
            for (const QString& line : isqlLines("SELECT * FROM Parts"))
                k.peerValues << line.section('|', 1, 1);
            k.peerQueryRows = isqlLines("SELECT NAME, QTY FROM Parts WHERE QTY > 5 ORDER BY ID");
            result.push_back(k);
        }
        return result;
    }

    // The name of the source's database as the model file gives it.
    QString databaseOf(const Kind& K) {
        return valueOf(configparserLines(path(K.source + "_Src.Ini")), K.source + "_Src|DBList");
    }

    // The source with its database and table in the model files and the Sid catalogue; with
    // its query too when Queried.
    void checkStored(const Kind& K, bool Queried) {
        EXPECT_TRUE(valueOf(configparserLines(path("Tablestore.ini")), "Model_Mdl|SrcList")
                        .split(',')
                        .contains(K.source));
        const QStringList src = configparserLines(path(K.source + "_Src.Ini"));
        const QString db = valueOf(src, K.source + "_Src|DBList");
        ASSERT_FALSE(db.isEmpty()) << src.join('\n').toStdString();
        EXPECT_EQ(valueOf(src, db + "_DB|DBtype"), K.dbtype);
        EXPECT_EQ(valueOf(src, db + "_DB|ConnectionString"), K.location);
        EXPECT_EQ(valueOf(src, db + "_DB|TblList"), K.table);
        // a table or query name that several databases use takes its database's name in front
        auto member = [&](const QString& Name, const QString& Key) {
            const QString qualified = valueOf(src, db + "_" + Name + Key);
            return qualified.isEmpty() ? valueOf(src, Name + Key) : qualified;
        };
        EXPECT_EQ(member(K.table, "_Tbl|FieldList").toUpper(), K.peerColumns.join(',').toUpper())
            << src.join('\n').toStdString();
        EXPECT_EQ(valueOf(src, db + "_DB|QueryList"), Queried ? K.query : QString());
        if (Queried) {
            EXPECT_EQ(member(K.query, "_Qry|SQLCount"), "1");
            EXPECT_EQ(member(K.query, "_Qry|1"), K.sql);
            EXPECT_EQ(member(K.query, "_Qry|QFieldList"), K.queryFields.join(','));
        }

        const QStringList tables = sid("SELECT s.NomSrc, d.NomDB, t.NomTable FROM LstSrc s "
                                       "JOIN LstDB d ON d.CleSrc = s.CleSrc "
                                       "JOIN LstTbl t ON t.CleDB = d.CleDB AND t.CleSrc = s.CleSrc")
                                       .split('\n');
        EXPECT_TRUE(tables.contains(K.source + "|" + db + "|" + K.table))
            << tables.join('\n').toStdString();
        // the fields of one data set of the source, from lines "source|data set|field"
        const auto fieldsOf = [&](const char* Sql, const QString& Dataset) {
            QStringList fields;
            const QString prefix = K.source + "|" + Dataset + "|";
            for (const QString& line : sid(Sql).split('\n'))
                if (line.startsWith(prefix))
                    fields << line.mid(prefix.size());
            return fields;
        };
        EXPECT_EQ(fieldsOf("SELECT s.NomSrc, t.NomTable, f.NomChamp FROM LstField f "
                           "JOIN LstTbl t ON t.CleTbl = f.CleTbl "
                           "JOIN LstSrc s ON s.CleSrc = t.CleSrc ORDER BY f.CleCh",
                           K.table)
                      .join(',')
                      .toUpper(),
                  K.peerColumns.join(',').toUpper());
        EXPECT_EQ(fieldsOf("SELECT s.NomSrc, q.NomQuery, f.NomChamp FROM LstQField f "
                           "JOIN LstQry q ON q.CleQry = f.CleQry "
                           "JOIN LstSrc s ON s.CleSrc = q.CleSrc ORDER BY f.CleCh",
                           K.query),
                  Queried ? K.queryFields : QStringList());
    }

    // One field of every record of an answer opened on a variable's record context.
    QStringList answerValues(TCtxtType Level, const QStringList& Context, const QString& Field) {
        QStringList lines;
        std::uint8_t status = 9;
        service->InitAnswer(Level, Context, lines, status);
        EXPECT_EQ(status, 0) << Context.join(',').toStdString() << "\n"
                             << shown().join('\n').toStdString();
        if (status != 0)
            return {};
        service->Start(status, QString());
        QStringList values;
        bool atEnd = status != 0;
        for (int guard = 0; !atEnd && guard < 100; ++guard) {
            QVariant value;
            service->GetCurrent(Field, value);
            values << value.toString();
            service->GoNext(atEnd);
        }
        return values;
    }

    // The table's field became a public variable, the query's a private one; each variable's
    // context reads what the peer reads.
    void checkVariables(const Kind& K, const TRecordingData& Data) {
        ASSERT_EQ(Data.Calls.size(), 2u);
        EXPECT_EQ(Data.Calls[0].Description,
                  (QStringList{"SourceName=" + K.source, "LTableName=" + K.table,
                               "FieldName=" + K.tableField}));
        EXPECT_EQ(Data.Calls[0].Scope, 1);
        EXPECT_EQ(Data.Calls[1].Description,
                  (QStringList{"SourceName=" + K.source, "QueryName=" + K.query,
                               "FieldName=" + K.queryField}));
        EXPECT_EQ(Data.Calls[1].Scope, 2);
        for (const TRecordingData::Call& call : Data.Calls) {
            std::uint8_t code = 9;
            service->ContexteIsValide(call.Description, code);
            EXPECT_EQ(code, 0) << call.Description.join(',').toStdString();
        }
        EXPECT_EQ(answerValues(ctTable, Data.Calls[0].Description, K.tableField), K.peerValues);
        QStringList column;
        const int at = static_cast<int>(K.queryFields.indexOf(K.queryField));
        for (const QString& row : K.peerQueryRows)
            column << row.section('|', at, at);
        answerLeast();
        EXPECT_EQ(answerValues(ctQuery, Data.Calls[1].Description, K.queryField), column);
        EXPECT_TRUE(windows.empty());
        windows.clear();
        service->FreeAnswer();
    }

    // A service call whose windows were all answered as scripted: done, and the answer names
    // the source.
    void expectDone(std::uint8_t Status, const QStringList& Answer, const Kind& K) {
        EXPECT_EQ(Status, 0) << shown().join('\n').toStdString();
        EXPECT_TRUE(windows.empty());
        windows.clear();
        EXPECT_TRUE(Answer.contains("SourceName=" + K.source)) << Answer.join('\n').toStdString();
    }

    std::unique_ptr<TTablestore_In> service;
    std::deque<std::function<void(QDialog&)>> windows;
    QString shop, dbase;

private:
    TConnectionDialogRunner m_previous;
    bool m_dbfWritten = false;
};

// CreateRef(ctSource): the explorer makes a source of each kind with its table, a query tested
// with its parameter, and the variables of the chosen fields.
TEST_F(ConnectService, CreateRefMakesASourceOfEachKind) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.source.toStdString());
        TRecordingData data;
        windows.push_back([&](QDialog& Window) { createSource(Window, k); });
        std::uint8_t status = 9;
        QStringList answer;
        service->CreateRef(ctSource, {}, status, answer, &data);
        expectDone(status, answer, k);
        checkStored(k, true);
        checkVariables(k, data);
    }
}

// WizardTablestore makes a source of each kind with its table; UpdateRef then adds the tested
// query and the variables to it.
TEST_F(ConnectService, TheWizardsSourceTakesAQueryAndVariablesThroughUpdateRef) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.source.toStdString());
        windows.push_back([&](QDialog& Window) { wizardSource(Window, k); });
        std::uint8_t status = 9;
        QStringList answer;
        service->WizardTablestore(ctSource, {}, status, answer);
        expectDone(status, answer, k);
        checkStored(k, false);

        TRecordingData data;
        windows.push_back([&](QDialog& Window) {
            auto* dialog = windowOf<TFDBDlg>(Window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Name_Source->text(), k.source);
            editSource(*dialog, k);
            click(dialog->Ok);
        });
        answer.clear();
        service->UpdateRef(ctSource, {"SourceName=" + k.source}, status, answer, &data);
        expectDone(status, answer, k);
        checkStored(k, true);
        checkVariables(k, data);
    }
}

// UpdateRef closed with Cancel after a query was added: the answer is 1 and no variable is made,
// but the step stays, and stays alike in this object's model, in the files another object reads
// and in the catalogue the caller rebuilds its tree from.
TEST_F(ConnectService, ACancelledUpdateRefKeepsTheConfirmedSteps) {
    std::vector<Kind> all = kinds();
    const auto sqliteKind =
        std::find_if(all.begin(), all.end(), [](const Kind& K) { return K.dbtype == "dbtADO"; });
    ASSERT_NE(sqliteKind, all.end());
    const Kind& k = *sqliteKind;
    windows.push_back([&](QDialog& Window) { wizardSource(Window, k); });
    std::uint8_t status = 9;
    QStringList answer;
    service->WizardTablestore(ctSource, {}, status, answer);
    ASSERT_EQ(status, 0) << shown().join('\n').toStdString();

    TRecordingData data;
    windows.push_back([&](QDialog& Window) {
        auto* dialog = windowOf<TFDBDlg>(Window);
        ASSERT_NE(dialog, nullptr);
        editSource(*dialog, k);
        click(dialog->Cancel);
    });
    answer.clear();
    service->UpdateRef(ctSource, {"SourceName=" + k.source}, status, answer, &data);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(data.Calls.empty());

    const QStringList query{"SourceName=" + k.source, "LDBName=" + databaseOf(k),
                            "QueryName=" + k.query};
    std::uint8_t code = 9;
    service->ContexteIsValide(query, code);
    EXPECT_EQ(code, 0);
    checkStored(k, true);
    TTablestore_In other;
    code = 9;
    other.ContexteIsValide(query, code);
    EXPECT_EQ(code, 0) << "another object reads the model files";

    // an explorer closed with Cancel at once changes nothing on disk
    const auto before = snapshot();
    windows.push_back([](QDialog& Window) {
        if (auto* dialog = windowOf<TFDBDlg>(Window))
            click(dialog->Cancel);
    });
    service->UpdateRef(ctSource, {"SourceName=" + k.source}, status, answer, &data);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(snapshot(), before);
}

// Finish with a text table the model cannot take (a field name of 32 characters): the wizard
// answers no OK, stays on its table page and leaves the model files as they were; the folder
// that gave tables joins the text kind's history of "DataPath.ini".
TEST_F(ConnectService, TheWizardMakesAllThreeOrNothing) {
    const QString folder = home.filePath("Data/text");
    writeFile(folder + "/Long.txt", "\"A-1\",12\r\n");
    writeFile(folder + "/Long.sch", "[LONG]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
                                    "DELIMITER=\"\r\nSEPARATOR=,\r\n"
                                    "FIELD1=ABCDEFGHIJKLMNOPQRSTUVWXYZ123456,CHAR,10,00,00\r\n");
    const auto before = snapshot();
    int finishedOn = -1;
    bool stillOpen = false;
    windows.push_back([&](QDialog& Window) {
        auto* wizard = windowOf<TWizardDatabaseDlg>(Window);
        ASSERT_NE(wizard, nullptr);
        auto next = [&] {
            click(wizard->FieldWizard->NextButton());
            return wizard->WizField->currentIndex();
        };
        ASSERT_EQ(next(), 1);
        wizard->Name_Source->setText("Long names");
        ASSERT_EQ(next(), 2);
        wizard->Combo_Database_Access->setCurrentText("Text File");
        ASSERT_EQ(next(), 3);
        wizard->Combo_Path_DB->setEditText(folder);
        ASSERT_EQ(next(), 5) << shown().join('\n').toStdString();
        wizard->ListBox_Table->setCurrentRow(0);
        ASSERT_EQ(next(), 7) << shown().join('\n').toStdString();
        click(wizard->FieldWizard->EndButton());
        finishedOn = wizard->WizField->currentIndex();
        stillOpen = wizard->isVisible();
        click(wizard->FieldWizard->EndButton()); // "Cancel" on the table page
    });
    std::uint8_t status = 9;
    QStringList answer;
    service->WizardTablestore(ctSource, {}, status, answer);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(finishedOn, TWizardMediator::TablePage);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(shown().filter("Field name cannot be longer than 31 characters.").size(), 1)
        << shown().join('\n').toStdString();
    EXPECT_TRUE(answer.isEmpty()) << answer.join('\n').toStdString();
    EXPECT_EQ(snapshot(), before);
    std::uint8_t code = 0;
    service->ContexteIsValide({"SourceName=Long names"}, code);
    EXPECT_NE(code, 0);
    const QStringList history = configparserLines(home.filePath("DataPath.ini"));
    EXPECT_TRUE(history.contains("Text File|Item0=" + folder)) << history.join('\n').toStdString();
}

} // namespace
} // namespace vantu::tablestore::testing
