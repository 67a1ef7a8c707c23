// The "Database Connection" explorer driven by its events, without a window: a form that keeps
// its controls' values by name. Real SQLite files sqlite3 made and dBase-free folders; the saved
// model read back with crudini.
#include "CatalogueTestEnv.h"
#include "EnginesTestSupport.h"
#include "RecordingData.h"
#include "ScriptedWindows.h"

#include "common/ProgramState.h"
#include "common/controls/ChronicleCombo.h"
#include "common/controls/ControlSettings.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/testing/Command.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/Peer.h"
#include "platform/testing/ScriptNames.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STAliases.h"
#include "tablestore/STCheck.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDataModule.h"
#include "tablestore/STModel.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"
#include "tablestore/STTablestore_In.h"
#include "tablestore/STViewManager.h"
#include "tablestore/connection/STAliasDlg.h"
#include "tablestore/connection/STConnectForms.h"
#include "tablestore/connection/STConnectStringDlg.h"
#include "tablestore/connection/STCreateDef.h"
#include "tablestore/connection/STExplorer.h"
#include "tablestore/connection/STExplorerCmds.h"
#include "tablestore/connection/STExplorerForm.h"
#include "tablestore/connection/STFieldSelectForm.h"
#include "vantu/designer/gStepWizard.h"
#include <QStackedWidget>
#include <QTableWidget>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <functional>

namespace vantu::tablestore::testing {
namespace {

class ScriptForm : public IExplorerForm {
public:
    QMap<QString, QString> texts;
    QMap<QString, QStringList> lines, selected;
    QMap<QString, bool> visible, enabled;

    QString Text(const QString& C) const override { return texts.value(C); }
    void SetText(const QString& C, const QString& T) override { texts[C] = T; }
    QStringList Lines(const QString& C) const override { return lines.value(C); }
    void SetLines(const QString& C, const QStringList& L) override { lines[C] = L; }
    QStringList Selected(const QString& C) const override { return selected.value(C); }
    void SetVisible(const QString& C, bool V) override { visible[C] = V; }
    void SetEnabled(const QString& C, bool E) override { enabled[C] = E; }
};

// The entries of a combo box.
QStringList itemsOf(const QComboBox& Box) {
    QStringList items;
    for (int i = 0; i < Box.count(); ++i)
        items << Box.itemText(i);
    return items;
}

// The lines crudini reads from the model files of one section.
QStringList sectionOf(const QStringList& Saved, const QString& Section) {
    return Saved.filter("[ " + Section + " ] ");
}

class Explorer : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        QDir().mkpath(home.filePath("Data"));
        db = home.filePath("Data/shop.db");
        sqlite(db, "CREATE TABLE Parts (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Qty INTEGER);"
                   "CREATE TABLE Clients (Id INTEGER, City VARCHAR(30));"
                   "INSERT INTO Parts VALUES (1,'Bolt',4),(2,'Nut',9);");
        connection = "Provider=QSQLITE;Data Source=" + db;
    }
    std::unique_ptr<TMediator> open(std::uint8_t Mode, const QString& Name = {}) {
        auto mediator =
            std::make_unique<TMediator>(form, nullptr, Mode, Name, checks, manager, nullptr);
        mediator->HandleEvent(evOpen);
        return mediator;
    }
    // New database access of a kind on a path, its tables listed.
    void connect(TMediator& M, const QString& Kind, const QString& Path) {
        M.HandleEvent(evNewDatabase);
        form.texts["Combo_Database_Access"] = Kind;
        M.HandleEvent(evAccessKind);
        form.texts["Combo_Path_DB"] = Path;
        M.HandleEvent(evPath);
    }
    QStringList savedModel() {
        EXPECT_TRUE(manager.SaveModel());
        QStringList out;
        QDirIterator it(folder(), {"*.ini", "*.Ini", "*.INI"}, QDir::Files);
        while (it.hasNext())
            out << crudiniLines(it.next());
        return out;
    }
    TSourceDef* source(const QString& Name) {
        TSrcCtxt context(Name);
        return dynamic_cast<TSourceDef*>(manager.GetDef(context));
    }
    // A source of one database of that kind on Location, without a login, made in the model
    // with the table Table when one is named; the database.
    TDBDef* addDatabase(const QString& Source, TDBTypes Kind, const QString& Location,
                        const QString& Table = {}) {
        TSrcCtxt sourceContext(Source);
        ensureDef(manager, sourceContext);
        QString caption;
        TSessionDB::GetDatabaseCaption(Location, Location, caption, false, Kind);
        TDBCtxt databaseContext(Source, caption);
        auto* database = static_cast<TDBDef*>(ensureDef(manager, databaseContext));
        database->DBtype = Kind;
        database->UserName = "<>";
        database->ConnectionString = Location;
        if (!Table.isEmpty()) {
            TTableCtxt tableContext(Source, caption, Table);
            ensureDef(manager, tableContext);
        }
        return database;
    }

    ScriptForm form;
    TModelManager manager;
    TCheck checks;
    QString db, connection;
};

TEST_F(Explorer, ASourceOnSQLiteWithATableAndATestedQuery) {
    auto m = open(1);
    EXPECT_EQ(form.texts["Name_Source"], "Database Connection 1");
    ASSERT_NE(source("Database Connection 1"), nullptr); // made at once, empty
    connect(*m, "OLE DB Database", connection);
    EXPECT_EQ(form.lines["LBx_Table"], (QStringList{"Clients", "Parts"}))
        << shown().join('\n').toStdString();
    EXPECT_FALSE(m->MayClose); // the connection panel is open

    m->HandleEvent(evAddTables); // nothing selected
    EXPECT_EQ(shown().last(), "Select a table to add");
    form.selected["LBx_Table"] = {"Parts"};
    m->HandleEvent(evAddTables);
    EXPECT_TRUE(m->MayClose);
    const QStringList tree = form.lines["TreeviewDB_Table"];
    ASSERT_EQ(tree.size(), 2) << tree.join('\n').toStdString();
    EXPECT_EQ(tree[1], " Parts-Table");

    // a query: refused untested, a second statement refused, then tested and added
    m->HandleEvent(evAddQuery);
    form.texts["edQueryName"] = "Stock";
    form.lines["MemoSQL"] = {"SELECT Name, Qty FROM Parts;", "DELETE FROM Parts"};
    m->HandleEvent(evCreateQuery);
    EXPECT_EQ(shown().last(), "You must test the query !");
    m->HandleEvent(evTestSQL);
    EXPECT_EQ(shown().last(), "SELECT command is only authorized!");
    EXPECT_EQ(sqlite(db, "SELECT count(*) FROM Parts").trimmed(), "2");
    form.lines["MemoSQL"] = {"SELECT Name, Qty", "FROM Parts"};
    m->HandleEvent(evSqlChanged);
    m->HandleEvent(evTestSQL);
    m->HandleEvent(evCreateQuery);
    EXPECT_TRUE(form.lines["TreeviewDB_Table"].contains(" Stock-Query"))
        << shown().join('\n').toStdString();

    m->HandleEvent(evClose);
    EXPECT_EQ(m->ModalResult, mrOk);
    ASSERT_NE(m->CurrentContext, nullptr);
    const QStringList saved = savedModel();
    EXPECT_FALSE(saved.filter("Stock").isEmpty()) << saved.join('\n').toStdString();
    EXPECT_FALSE(saved.filter("Database Connection 1").isEmpty());
}

TEST_F(Explorer, CancelOrNoDatabaseInCreateModeLeavesNoSource) {
    for (const bool withDatabase : {false, true}) {
        auto m = open(1);
        const QString name = form.texts["Name_Source"];
        if (withDatabase) {
            connect(*m, "OLE DB Database", connection);
            form.selected["LBx_Table"] = {"Parts"};
            m->HandleEvent(evAddTables);
            m->HandleEvent(evCancel);
        }
        m->HandleEvent(evClose);
        EXPECT_EQ(m->ModalResult, mrCancel);
        EXPECT_EQ(source(name), nullptr) << name.toStdString();
    }
}

TEST_F(Explorer, EditModeRenamesAndReplacesAQueryAsOne) {
    {
        auto m = open(1);
        connect(*m, "OLE DB Database", connection);
        form.selected["LBx_Table"] = {"Parts"};
        m->HandleEvent(evAddTables);
        m->HandleEvent(evAddQuery);
        form.texts["edQueryName"] = "Stock";
        form.lines["MemoSQL"] = {"SELECT Name FROM Parts"};
        m->HandleEvent(evTestSQL);
        m->HandleEvent(evCreateQuery);
        m->HandleEvent(evClose);
        ASSERT_EQ(m->ModalResult, mrOk);
    }
    form = ScriptForm();
    auto m = open(0, "Database Connection 1");
    EXPECT_EQ(form.lines["TreeviewDB_Table"].size(), 3);
    // the name it was opened with changes nothing; a new one renames the source
    form.texts["Name_Source"] = "Shop";
    m->HandleEvent(evSourceName);
    EXPECT_NE(source("Shop"), nullptr);
    EXPECT_EQ(source("Database Connection 1"), nullptr);

    form.selected["TreeviewDB_Table"] = {" Stock-Query"};
    m->HandleEvent(evModifyQuery);
    EXPECT_EQ(form.lines["MemoSQL"], QStringList{"SELECT Name FROM Parts"});
    form.texts["edQueryName"] = "Stock2";
    form.lines["MemoSQL"] = {"SELECT Name, Qty * 2 AS Twice FROM Parts"};
    m->HandleEvent(evTestSQL);
    m->HandleEvent(evReplaceQuery);
    const QStringList tree = form.lines["TreeviewDB_Table"];
    EXPECT_TRUE(tree.contains(" Stock2-Query")) << tree.join('\n').toStdString();
    EXPECT_FALSE(tree.contains(" Stock-Query"));
    TQueryCtxt context("Shop", m->State.FirstDatabase, "Stock2");
    auto* query = dynamic_cast<TQueryDef*>(manager.GetDef(context));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->SQL, QStringList{"SELECT Name, Qty * 2 AS Twice FROM Parts"});
    QStringList fields;
    query->QFieldList.GetNames(fields);
    EXPECT_EQ(fields, (QStringList{"Name", "Twice"}));

    // deleting the table after a confirmation
    messages.queueAnswer(mrYes);
    form.selected["TreeviewDB_Table"] = {" Parts-Table"};
    m->HandleEvent(evDelete);
    EXPECT_FALSE(form.lines["TreeviewDB_Table"].contains(" Parts-Table"));
    m->HandleEvent(evClose);
    EXPECT_EQ(m->ModalResult, mrOk);
}

TEST_F(Explorer, AWorkDatabaseFolderIsRefused) {
    auto m = open(1);
    for (const QString& folder :
         {WorkDatabaseFolder(WorkAliasSid), WorkDatabaseFolder(WorkAliasSid) + "/"}) {
        connect(*m, "Paradox", folder);
        EXPECT_EQ(shown().last(), "This directory path is reserved to Vantu !");
        EXPECT_EQ(form.lines["TreeviewDB_Table"], QStringList{});
    }
}

// The real window, offscreen: a source on SQLite made by clicks and typing; it stays whole with
// a larger font.
TEST_F(Explorer, TheWindowMakesASourceByClicks) {
    vantu::testing::ScopedFontScale scale(1.25);
    TFDBDlg dialog(nullptr, 1, {}, checks, manager, nullptr);
    dialog.show();
    auto click = [](QPushButton* Button) {
        QTest::mouseClick(Button, Qt::LeftButton);
        QApplication::processEvents();
    };
    EXPECT_EQ(dialog.Name_Source->text(), "Database Connection 1");
    EXPECT_FALSE(dialog.GBx_DBConnect->isVisible());
    EXPECT_FALSE(dialog.TreeviewDB_Table->isEnabled()); // an empty tree takes no clicks
    click(dialog.Add);
    ASSERT_TRUE(dialog.GBx_DBConnect->isVisible());
    dialog.Combo_Database_Access->setCurrentText("OLE DB Database");
    dialog.Combo_Path_DB->setEditText(connection);
    click(dialog.Btn_GetTable);
    ASSERT_EQ(dialog.LBx_Table->count(), 2) << shown().join('\n').toStdString();
    EXPECT_EQ(vantu::testing::cutTexts(dialog), QStringList());
    const QByteArray shots = qgetenv("VANTU_FORM_SHOTS");
    if (!shots.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(shots) + "/FDBDlg-large.png");
    click(dialog.Ok); // the connection panel is open: the window stays
    EXPECT_TRUE(dialog.isVisible());
    dialog.LBx_Table->item(1)->setSelected(true);
    click(dialog.Add_table);
    EXPECT_FALSE(dialog.GBx_DBConnect->isVisible());
    ASSERT_EQ(dialog.TreeviewDB_Table->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.TreeviewDB_Table->topLevelItem(0)->child(0)->text(0), "Parts");
    EXPECT_TRUE(dialog.TreeviewDB_Table->isEnabled());
    // a query typed, tested and added
    click(dialog.btnAddQuery);
    dialog.edQueryName->setText("Bolts");
    dialog.MemoSQL->setPlainText("SELECT Name FROM Parts WHERE Qty < 5");
    click(dialog.btnTest);
    EXPECT_TRUE(dialog.dbgViewGrid->isVisible());
    EXPECT_EQ(dialog.dbgViewGrid->rowCount(), 1); // Bolt
    EXPECT_FALSE(dialog.MemoSQL->isVisible());
    EXPECT_EQ(vantu::testing::cutTexts(dialog), QStringList());
    if (!shots.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(shots) + "/FDBDlg-result.png");
    click(dialog.btnSQL);
    EXPECT_TRUE(dialog.MemoSQL->isVisible());
    click(dialog.btnAddSQL);
    EXPECT_EQ(dialog.TreeviewDB_Table->topLevelItem(0)->childCount(), 2)
        << shown().join('\n').toStdString();
    click(dialog.Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(dialog.mediator().CurrentContext, nullptr);
    const QStringList saved = savedModel();
    EXPECT_FALSE(saved.filter("Bolts").isEmpty()) << saved.join('\n').toStdString();
}

// The fields chosen for a table become variables when the explorer closes with OK, not before;
// the panel's Cancel drops the database it made while still empty.
TEST_F(Explorer, ChosenFieldsBecomeVariablesAtOk) {
    TRecordingData data;
    TFDBDlg dialog(&data, 1, {}, checks, manager, nullptr);
    dialog.show();
    auto click = [](QPushButton* Button) {
        QTest::mouseClick(Button, Qt::LeftButton);
        QApplication::processEvents();
    };
    click(dialog.Add);
    dialog.Combo_Database_Access->setCurrentText("OLE DB Database");
    dialog.Combo_Path_DB->setEditText(connection);
    click(dialog.Btn_GetTable);
    ASSERT_EQ(dialog.TreeviewDB_Table->topLevelItemCount(), 1);
    click(dialog.Back);
    EXPECT_EQ(dialog.TreeviewDB_Table->topLevelItemCount(), 0);

    click(dialog.Add);
    dialog.Combo_Database_Access->setCurrentText("OLE DB Database");
    dialog.Combo_Path_DB->setEditText(connection);
    click(dialog.Btn_GetTable);
    dialog.LBx_Table->item(1)->setSelected(true); // Parts
    click(dialog.Add_table);
    QTreeWidgetItem* parts = dialog.TreeviewDB_Table->topLevelItem(0)->child(0);
    dialog.TreeviewDB_Table->setCurrentItem(parts);
    ASSERT_TRUE(dialog.Selectionned_fields->isEnabled());
    QStringList offered;
    const auto previous = SetConnectionDialogRunner([&](QDialog& Chooser) {
        auto& form = dynamic_cast<TFFieldSelect&>(Chooser);
        offered = form.state().Fields;
        form.Choices.Store(form.state().ActiveDataset, 1,
                           {{"Name", ImgPublicField}, {"Qty", ImgPrivateField}});
        return int(QDialog::Accepted);
    });
    click(dialog.Selectionned_fields);
    SetConnectionDialogRunner(previous);
    EXPECT_EQ(offered, (QStringList{"Id", "Name", "Qty"}));
    EXPECT_FALSE(dialog.Selectionned_fields->isEnabled());
    EXPECT_TRUE(data.Calls.empty());
    click(dialog.Ok);
    ASSERT_EQ(data.Calls.size(), 2u);
    EXPECT_EQ(data.Calls[0].Scope, 1);
    EXPECT_EQ(data.Calls[1].Scope, 2);
    // the table by its own name, not the tree's line: the variable's context opens it
    EXPECT_EQ(data.Calls[0].Description, (QStringList{"SourceName=Database Connection 1",
                                                      "LTableName=Parts", "FieldName=Name"}));
}

TEST_F(Explorer, TheWindowsCancelDropsTheNewSource) {
    TFDBDlg dialog(nullptr, 1, {}, checks, manager, nullptr);
    dialog.show();
    const QString name = dialog.Name_Source->text();
    ASSERT_NE(source(name), nullptr);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(source(name), nullptr);
}

TEST_F(Explorer, AUserWithoutTheVariablesRightNeverSeesTheChooser) {
    for (const bool allowed : {true, false}) {
        TFDBDlg dialog(nullptr, 1, {}, checks, manager, nullptr);
        dialog.SetVariablesAllowed(allowed);
        dialog.show();
        EXPECT_EQ(dialog.Selectionned_fields->isVisible(), allowed);
    }
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// The wizard's steps: refusals keep their page, the paths through the pages by access kind,
// and only Finish on the last page makes the source, its database and its table.
TEST_F(Explorer, TheWizardsStepsAndFinish) {
    TWizardMediator w(form, checks, manager, nullptr);
    EXPECT_EQ(w.Step(26), 0);
    EXPECT_EQ(form.texts["Name_Source"], "Database Connection 1");
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(0, true)), 1);
    form.texts["Name_Source"] = "";
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(1, true)), 1);
    EXPECT_EQ(shown().last(), "You must enter a data source name");
    form.texts["Name_Source"] = "Shop";
    form.lines["Comment"] = QStringList{"Parts and stock"};
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(1, true)), 2);
    EXPECT_TRUE(form.lines["Combo_Database_Access"].contains("Text File"));

    // a folder of text tables: no such folder, then the folder and its one table
    const QString folder = home.filePath("Data");
    writeFile(folder + "/Parts.txt", "\"A-1\",12\r\n");
    writeFile(folder + "/Parts.sch", "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
                                     "DELIMITER=\"\r\nSEPARATOR=,\r\nFIELD1=Code,CHAR,10,00,00\r\n"
                                     "FIELD2=Qty,LONGINT,04,00,00\r\n");
    form.texts["Combo_Database_Access"] = "Text File";
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(2, true)), 3);
    form.texts["Combo_Path_DB"] = folder + "/missing";
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(3, true)), 3);
    EXPECT_EQ(shown().last(), "Specified path not found");
    form.texts["Combo_Path_DB"] = WorkDatabaseFolder(WorkAliasSid);
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(3, true)), 3);
    EXPECT_EQ(shown().last(), "This directory path is reserved to Vantu !");
    form.texts["Combo_Path_DB"] = folder;
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(3, true)), 5);
    EXPECT_EQ(form.lines["ListBox_Table"], QStringList{"Parts.txt"});
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(5, true)), 5); // no table chosen
    form.selected["ListBox_Table"] = {"Parts.txt"};
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(5, true)), 7) << shown().join('\n').toStdString();
    EXPECT_EQ(form.lines["Memo_Synthese"].value(3), "Selected table : Parts.txt");
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(7, false)), 5);
    EXPECT_EQ(source("Shop"), nullptr); // nothing before Finish
    EXPECT_EQ(w.End(5), TWizardMediator::weCancel);
    EXPECT_EQ(w.End(7), TWizardMediator::weDone);
    ASSERT_NE(source("Shop"), nullptr);
    QStringList answer;
    w.Mediator.CurrentContext->WriteKeys(answer);
    EXPECT_TRUE(answer.contains("SourceName=Shop")) << answer.join('\n').toStdString();
    const QStringList saved = savedModel();
    EXPECT_FALSE(saved.filter("Parts and stock").isEmpty()) << saved.join('\n').toStdString();
}

// The wizard lists a workbook's sheets through the Excel reader program: a workbook on which
// FreeXL frees memory twice keeps the path page, told once as an error in plain words (the
// reader's reason goes to the error log), with no login window; the same wizard then lists the
// sheets of a sound workbook.
TEST_F(Explorer, TheWizardListsNoSheetOfAWorkbookThatBreaksFreeXL) {
    const QString broken = home.filePath("Data/broken.xls");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VANTU_EXCEL_FIXTURES "/excel-freexl-crash.xls"), broken));
    ScriptedWindows windows({});
    TWizardMediator w(form, checks, manager, nullptr);
    EXPECT_EQ(w.Step(26), 0);
    form.texts["Name_Source"] = "Prices";
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(1, true)), 2);
    form.texts["Combo_Database_Access"] = "Excel";
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(2, true)), 3);
    form.texts["Combo_Path_DB"] = broken;
    messages.clear();
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(3, true)), 3);
    ASSERT_EQ(messages.records().size(), 1u) << shown().join('\n').toStdString();
    EXPECT_EQ(messages.records()[0].type, mtError);
    EXPECT_EQ(shown()[0],
              "The workbook " + broken + " is damaged or is not an Excel 97–2003 workbook");
    EXPECT_EQ(windows.Count, 0);
    EXPECT_TRUE(form.lines["ListBox_Table"].isEmpty());
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains("The workbook " + broken + " cannot be read: ExcelReader ended "));

    const QString sound = home.filePath("Data/sound.xls");
    const std::string out = python(R"(
import sys, xlwt
book = xlwt.Workbook()
for name in ('Stock', 'Price List'):
    s = book.add_sheet(name); s.write(0, 0, 'CODE'); s.write(1, 0, 'A-1')
book.save(sys.argv[1])
print('written')
)",
                                   {sound});
    REQUIRE_PEER(out.find("No module named") == std::string::npos, "python3-xlwt");
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    form.texts["Combo_Path_DB"] = sound;
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(3, true)), 5) << shown().join('\n').toStdString();
    EXPECT_EQ(form.lines["ListBox_Table"], (QStringList{"Price List$", "Stock$"}));
    EXPECT_EQ(shown().size(), 1);
}

// A connection string tried on the wizard's path page, then left for a workbook, is none of the
// workbook's: its database takes nothing of it, neither the place nor the password, and the
// workbook's rows are read.
TEST_F(Explorer, AStringTriedInTheWizardGoesToNoWorkbook) {
    const QString book = home.filePath("Data/book.xls");
    const std::string out = python(R"(
import sys, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Stock'); s.write(0, 0, 'CODE'); s.write(1, 0, 'A-1')
book.save(sys.argv[1])
print('written')
)",
                                   {book});
    REQUIRE_PEER(out.find("No module named") == std::string::npos, "python3-xlwt");
    TWizardMediator w(form, checks, manager, nullptr);
    EXPECT_EQ(w.Step(26), 0);
    form.texts["Name_Source"] = "Prices";
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(1, true)), 2);
    form.texts["Combo_Database_Access"] = "OLE DB Database";
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(2, true)), 3);
    form.texts["edConnectionString"] = connection + ";Pwd=s3cret";
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(3, true)), 5) << shown().join('\n').toStdString();
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(5, false)), 3);
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(3, false)), 2);
    form.texts["Combo_Database_Access"] = "Excel";
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(2, true)), 3);
    form.texts["Combo_Path_DB"] = book;
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(3, true)), 5) << shown().join('\n').toStdString();
    form.selected["ListBox_Table"] = {"Stock$"};
    EXPECT_EQ(w.Step(TWizardMediator::StepOf(5, true)), 7) << shown().join('\n').toStdString();
    ASSERT_EQ(w.End(7), TWizardMediator::weDone) << shown().join('\n').toStdString();
    const QString caption = book + " - Excel - (Direct access)";
    TDBCtxt context("Prices", caption);
    auto* workbook = dynamic_cast<TDBDef*>(manager.GetDef(context));
    ASSERT_NE(workbook, nullptr);
    EXPECT_TRUE(workbook->Params.isEmpty()) << workbook->Params.toStdString();
    const QStringList saved = sectionOf(savedModel(), caption + "_DB");
    EXPECT_EQ(saved.filter(" Params = ").value(0).section(" = ", 1), QString())
        << saved.join('\n').toStdString();
    TViewManager view(manager.DataModule());
    TTableCtxt table("Prices", caption, "Stock$");
    QStringList info;
    ASSERT_EQ(view.InitAnswer(table, *manager.Model, info), 0) << shown().join('\n').toStdString();
    ASSERT_FALSE(view.StartAnswer(QString()));
    QVariant code;
    view.GetValue("CODE", code);
    EXPECT_EQ(code.toString(), "A-1");
}

// A source's workbook that went damaged, opened as a table (a print, the data-source page) and
// in the explorer: each time one error in plain words and no login window; the explorer's panel
// then closes and its tree is as it was.
TEST_F(Explorer, ADamagedWorkbookOfASourceIsToldOnceAsATable) {
    const QString broken = home.filePath("Data/prices.xls");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VANTU_EXCEL_FIXTURES "/excel-freexl-crash.xls"), broken));
    const QString caption = addDatabase("Prices", dbtExcel, broken, "Stock$")->Name;
    TTableCtxt tableContext("Prices", caption, "Stock$");
    const QString told =
        "The workbook " + broken + " is damaged or is not an Excel 97–2003 workbook";
    ScriptedWindows windows({});
    TViewManager view(manager.DataModule());
    QStringList info;
    EXPECT_EQ(view.InitAnswer(tableContext, *manager.Model, info), 9);
    ASSERT_EQ(messages.records().size(), 1u) << shown().join('\n').toStdString();
    EXPECT_EQ(messages.records()[0].type, mtError);
    EXPECT_EQ(shown()[0], told);

    messages.clear();
    auto m = open(0, "Prices");
    const QStringList tree = form.lines["TreeviewDB_Table"];
    m->HandleEvent(evOpenDatabase);
    EXPECT_EQ(shown(), QStringList{told});
    EXPECT_EQ(messages.records().size(), 1u);
    EXPECT_TRUE(form.lines["LBx_Table"].isEmpty());
    m->HandleEvent(evBack);
    EXPECT_TRUE(m->MayClose);
    EXPECT_EQ(form.lines["TreeviewDB_Table"], tree);
    EXPECT_EQ(windows.Count, 0);
}

// The wizard's window on SQLite, by its buttons, whole with a larger font.
TEST_F(Explorer, TheWizardWindowMakesASource) {
    vantu::testing::ScopedFontScale scale(1.25);
    TWizardDatabaseDlg dialog(checks, manager, nullptr);
    dialog.show();
    auto next = [&] {
        QTest::mouseClick(dialog.FieldWizard->NextButton(), Qt::LeftButton);
        QApplication::processEvents();
        return dialog.WizField->currentIndex();
    };
    EXPECT_EQ(next(), 1);
    dialog.Name_Source->setText("Stock");
    EXPECT_EQ(next(), 2);
    dialog.Combo_Database_Access->setCurrentText("OLE DB Database");
    EXPECT_EQ(next(), 3);
    EXPECT_TRUE(dialog.edConnectionString->isVisible());
    dialog.edConnectionString->setText(connection);
    EXPECT_EQ(next(), 5) << shown().join('\n').toStdString();
    dialog.ListBox_Table->setCurrentRow(1);
    EXPECT_EQ(next(), 7);
    for (int page = 0; page < dialog.WizField->count(); ++page) {
        dialog.WizField->setCurrentIndex(page);
        EXPECT_EQ(vantu::testing::cutTexts(dialog), QStringList()) << page;
    }
    dialog.WizField->setCurrentIndex(7);
    const QByteArray shots = qgetenv("VANTU_FORM_SHOTS");
    if (!shots.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(shots) + "/WizardDatabaseDlg-large.png");
    QTest::mouseClick(dialog.FieldWizard->EndButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(source("Stock"), nullptr);
    ASSERT_EQ(source("Stock")->DBList.Count(), 1);
    auto* database = dynamic_cast<TDBDef*>(source("Stock")->DBList.Objects(0));
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->TblList.Count(), 1);
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// A source on SQLite with the table Parts and the tested query Stock, closed with OK.
class ExplorerWithSource : public Explorer {
protected:
    void SetUp() override {
        Explorer::SetUp();
        auto m = open(1);
        connect(*m, "OLE DB Database", connection);
        form.selected["LBx_Table"] = {"Parts"};
        m->HandleEvent(evAddTables);
        m->HandleEvent(evAddQuery);
        form.texts["edQueryName"] = "Stock";
        form.lines["MemoSQL"] = {"SELECT Name FROM Parts"};
        m->HandleEvent(evTestSQL);
        m->HandleEvent(evCreateQuery);
        m->HandleEvent(evClose);
        ASSERT_EQ(m->ModalResult, mrOk);
        form = ScriptForm();
    }
    TDBDef* database() {
        TSourceDef* shop = source("Database Connection 1");
        return shop && shop->DBList.Count() ? dynamic_cast<TDBDef*>(shop->DBList.Objects(0))
                                            : nullptr;
    }
    QStringList queries() {
        QStringList names;
        if (TDBDef* db = database())
            db->QueryList.GetNames(names);
        return names;
    }
    // The in-place editor of a parameters line left with a text: the line by its label.
    void edit(TMediator& M, const QString& Label, const QString& Text) {
        const QStringList lines = form.lines["TVPrameters"];
        M.State.ParamLine = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].trimmed().startsWith(Label + ":"))
                M.State.ParamLine = i;
        ASSERT_GE(M.State.ParamLine, 0) << Label.toStdString() << "\n"
                                        << lines.join('\n').toStdString();
        M.State.ParamText = Text;
        M.HandleEvent(evParamCommit);
        M.HandleEvent(evParamReadBack);
    }
};

// A stored password is never shown nor read back from the tree: asterisks stand for it, an
// editor left empty keeps it, only typed text replaces it; the tree, the state and the saved
// model never hold it in the clear.
TEST_F(ExplorerWithSource, TheParametersTreeChangesALoginWithoutShowingThePassword) {
    auto m = open(0, "Database Connection 1");
    const QStringList before = form.lines["TVPrameters"];
    ASSERT_EQ(before.value(1), "\tLogin: No") << before.join('\n').toStdString();
    auto tree = [&] { return form.lines["TVPrameters"].join('\n'); };
    struct Step {
        const char* label;
        const char* text;
        bool login;
        const char* user;
        const char* password;
        const char* shown; // the password line, or none
    };
    const Step steps[] = {
        {"Login", "Yes", true, "", "", "\t\tPassword: "},
        {"User", " bob ", true, "bob", "", "\t\tPassword: "},
        {"Password", "s3cret", true, "bob", "s3cret", "\t\tPassword: ********"},
        {"Password", "", true, "bob", "s3cret", "\t\tPassword: ********"},
        {"User", "ann", true, "ann", "s3cret", "\t\tPassword: ********"},
        {"Password", "n3w", true, "ann", "n3w", "\t\tPassword: ********"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.label) + "=" + step.text);
        edit(*m, step.label, step.text);
        ASSERT_NE(database(), nullptr);
        EXPECT_EQ(database()->LoginPrompt, step.login);
        EXPECT_EQ(database()->UserName, step.user);
        EXPECT_EQ(database()->Password, step.password);
        EXPECT_TRUE(form.lines["TVPrameters"].contains(step.shown)) << tree().toStdString();
        EXPECT_FALSE(tree().contains("s3cret") || tree().contains("n3w")) << tree().toStdString();
        EXPECT_TRUE(m->State.Password.isEmpty());
        EXPECT_TRUE(m->State.ParamText.isEmpty());
    }
    const QStringList saved = savedModel();
    EXPECT_TRUE(saved.filter("n3w").isEmpty()) << saved.join('\n').toStdString();
    m->HandleEvent(evClose);

    // opened again: asterisks, and leaving the editor empty keeps the password
    form = ScriptForm();
    m = open(0, "Database Connection 1");
    EXPECT_TRUE(form.lines["TVPrameters"].contains("\t\tPassword: ********"));
    edit(*m, "Password", "");
    edit(*m, "User", "ann");
    EXPECT_EQ(database()->Password, "n3w");
    // no login: user and password go
    edit(*m, "Login", "No");
    EXPECT_EQ(form.lines["TVPrameters"].filter("Password").size(), 0) << tree().toStdString();
    EXPECT_FALSE(database()->LoginPrompt);
    EXPECT_EQ(database()->UserName, "<>");
    EXPECT_EQ(database()->Password, "");
    // ticked again: empty user and password lines, no password comes back
    edit(*m, "Login", "Yes");
    EXPECT_TRUE(form.lines["TVPrameters"].contains("\t\tPassword: ")) << tree().toStdString();
    EXPECT_EQ(database()->Password, "");
}

// The location of a database changed on its "Parameters" line: the database takes the new
// caption with its tables and queries; a password typed into the string is kept, sealed in the
// files, and never shown; a work database folder is refused.
TEST_F(ExplorerWithSource, TheParametersLineMovesTheDatabase) {
    const QString other = home.filePath("Data/other.db");
    sqlite(other, "CREATE TABLE Parts (Id INTEGER, Name VARCHAR(20), Qty INTEGER);"
                  "CREATE TABLE Extra (X INTEGER);");
    auto m = open(0, "Database Connection 1");
    edit(*m, "Parameters", "Provider=QSQLITE;Data Source=" + other + ";Pwd=hidden");
    ASSERT_NE(database(), nullptr);
    EXPECT_EQ(database()->ConnectionString, "Provider=QSQLITE;Data Source=" + other + ";Pwd=hidden")
        << shown().join('\n').toStdString();
    EXPECT_TRUE(database()->Name.startsWith("Provider=QSQLITE;Data Source=" + other))
        << database()->Name.toStdString();
    EXPECT_FALSE(database()->Name.contains("hidden"));
    EXPECT_EQ(database()->TblList.Count(), 1);
    EXPECT_EQ(queries(), QStringList{"Stock"});
    EXPECT_EQ(form.lines["TreeviewDB_Table"].value(0), database()->Name);
    EXPECT_FALSE(form.lines["TVPrameters"].join('\n').contains("hidden"));
    EXPECT_TRUE(m->State.ConnectionString.isEmpty());
    EXPECT_TRUE(savedModel().filter("hidden").isEmpty());
    // the same text again changes nothing; a work database folder is no location
    const QString moved = database()->Name;
    edit(*m, "Parameters", database()->ConnectionString);
    EXPECT_EQ(source("Database Connection 1")->DBList.Count(), 1);
    EXPECT_EQ(database()->Name, moved);
    // statements run on the new place
    form.selected["TreeviewDB_Table"] = {" Stock-Query"};
    m->HandleEvent(evModifyQuery);
    form.lines["MemoSQL"] = {"SELECT X FROM Extra"};
    m->HandleEvent(evTestSQL);
    EXPECT_TRUE(m->State.QueryTested) << shown().join('\n').toStdString();
    m.reset();

    // strings that hold a password, edited on the line as it shows them: the stored password
    // stays unless a new one is typed, sealed in the files either way
    const QString before = "Provider=QSQLITE;Data Source=" + db;
    const QString oracle = "Driver=SQLite3;Database=" + db + ";Server=north";
    const struct {
        const char* What;
        TDBTypes Kind;
        QString Stored;
        QString Typed;
        QString Kept;
    } rows[] = {
        {"OLE DB: the file", dbtADO, before + ";Pwd=s3cret",
         "Provider=QSQLITE;Data Source=" + other + ";Pwd=",
         "Provider=QSQLITE;Data Source=" + other + ";Pwd=s3cret"},
        {"OLE DB: the file, the item left out", dbtADO, before + ";Password=s3cret",
         "Provider=QSQLITE;Data Source=" + other,
         "Provider=QSQLITE;Data Source=" + other + ";Password=s3cret"},
        {"OLE DB: the file and a new password", dbtADO, before + ";Pwd=s3cret",
         "Provider=QSQLITE;Data Source=" + other + ";Pwd=n3w",
         "Provider=QSQLITE;Data Source=" + other + ";Pwd=n3w"},
        {"Oracle: the server", dbtOracle, oracle + ";PWD=s3cret",
         "Driver=SQLite3;Database=" + db + ";Server=south;PWD=",
         "Driver=SQLite3;Database=" + db + ";Server=south;PWD=s3cret"},
        {"Oracle: the file", dbtOracle, oracle + ";Password=s3cret",
         "Driver=SQLite3;Database=" + other + ";Server=north;Password=",
         "Driver=SQLite3;Database=" + other + ";Server=north;Password=s3cret"},
        {"Oracle: both", dbtOracle, oracle + ";PWD=s3cret",
         "Driver=SQLite3;Database=" + other + ";Server=south",
         "Driver=SQLite3;Database=" + other + ";Server=south;PWD=s3cret"},
        {"Oracle: both and a new password", dbtOracle, oracle + ";PWD=s3cret",
         "Driver=SQLite3;Database=" + other + ";Server=south;PWD=n3w",
         "Driver=SQLite3;Database=" + other + ";Server=south;PWD=n3w"},
        {"Oracle: a new password under the other word", dbtOracle, oracle + ";Password=s3cret",
         "Driver=SQLite3;Database=" + db + ";Server=south;PWD=n3w",
         "Driver=SQLite3;Database=" + db + ";Server=south;PWD=n3w"},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        const QString name = QStringLiteral("Row %1").arg(++n);
        addDatabase(name, row.Kind, row.Stored);
        form = ScriptForm();
        m = open(0, name);
        const QStringList shownLines = form.lines["TVPrameters"];
        EXPECT_TRUE(shownLines.contains("\tParameters: " + ShownConnection(row.Stored)))
            << shownLines.join('\n').toStdString();
        edit(*m, "Parameters", row.Typed);
        TSourceDef* edited = source(name);
        ASSERT_EQ(edited->DBList.Count(), 1);
        auto* now = dynamic_cast<TDBDef*>(edited->DBList.Objects(0));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->ConnectionString, row.Kept) << shown().join('\n').toStdString();
        EXPECT_FALSE(now->LoginPrompt);
        const QString tree = form.lines["TVPrameters"].join('\n');
        EXPECT_TRUE(tree.contains("\tParameters: " + ShownConnection(row.Kept)))
            << tree.toStdString();
        EXPECT_FALSE(tree.contains("s3cret") || tree.contains("n3w")) << tree.toStdString();
        EXPECT_TRUE(m->State.ConnectionString.isEmpty());
        m.reset();
        // the files hold the password sealed, and give it back
        const QStringList saved = sectionOf(savedModel(), now->Name + "_DB");
        const QString line = saved.filter(" ConnectionString = ").value(0);
        const QString key = ParseConnectionString(row.Kept).back().first;
        EXPECT_TRUE(line.contains(key + "={vntpw1:")) << line.toStdString();
        EXPECT_FALSE(line.contains("s3cret") || line.contains("n3w")) << line.toStdString();
        const QString kept = now->Name;
        manager.Reload();
        TDBCtxt reread(name, kept);
        auto* read = dynamic_cast<TDBDef*>(manager.GetDef(reread));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->ConnectionString, row.Kept);
    }
}

// A folder database cannot be moved onto a work database's folder.
TEST_F(Explorer, AFolderDatabaseIsNotMovedOntoAWorkFolder) {
    const QString folder = home.filePath("Data/dbf");
    QDir().mkpath(folder);
    writeFile(folder + "/Parts.txt", "\"A-1\",12\r\n");
    writeFile(folder + "/Parts.sch",
              "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
              "DELIMITER=\"\r\nSEPARATOR=,\r\nFIELD1=Code,CHAR,10,00,00\r\n");
    auto m = open(1);
    connect(*m, "Text File", folder);
    form.selected["LBx_Table"] = {"Parts.txt"};
    m->HandleEvent(evAddTables);
    const QStringList lines = form.lines["TVPrameters"];
    m->State.ParamLine = static_cast<int>(lines.indexOf("\tParameters: " + folder));
    ASSERT_GE(m->State.ParamLine, 0) << lines.join('\n').toStdString();
    m->State.ParamText = WorkDatabaseFolder(WorkAliasSid) + "/";
    m->HandleEvent(evParamCommit);
    m->HandleEvent(evParamReadBack);
    EXPECT_EQ(shown().last(), "This directory path is reserved to Vantu !");
    TSourceDef* made = source(form.texts["Name_Source"]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(dynamic_cast<TDBDef*>(made->DBList.Objects(0))->ConnectionString, folder);
}

// Replacing a query's text makes the new query before the old one goes: a refused one leaves the
// old query with its text and fields.
TEST_F(ExplorerWithSource, ARefusedReplacementKeepsTheQuery) {
    auto m = open(0, "Database Connection 1");
    form.selected["TreeviewDB_Table"] = {" Stock-Query"};
    m->HandleEvent(evModifyQuery);
    m->State.SqlLines = {"SELECT Name, Qty FROM Parts"};
    m->State.ResultTable = QSqlRecord(); // a result the definition cannot take: no fields
    m->State.QueryName = "Stock";
    m->RunCommand(37);
    EXPECT_FALSE(m->LastResult);
    EXPECT_EQ(queries(), QStringList{"Stock"});
    TQueryCtxt context("Database Connection 1", m->State.FirstDatabase, "Stock");
    auto* query = dynamic_cast<TQueryDef*>(manager.GetDef(context));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->SQL, QStringList{"SELECT Name FROM Parts"});
    QStringList fields;
    query->QFieldList.GetNames(fields);
    EXPECT_EQ(fields, QStringList{"Name"});

    // accepted: one query of the name with the new text
    form.lines["MemoSQL"] = {"SELECT Name, Qty FROM Parts"};
    m->HandleEvent(evTestSQL);
    form.texts["edQueryName"] = "Stock";
    m->HandleEvent(evReplaceQuery);
    EXPECT_EQ(queries(), QStringList{"Stock"});
    auto* replaced = dynamic_cast<TQueryDef*>(manager.GetDef(context));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->SQL, QStringList{"SELECT Name, Qty FROM Parts"});
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// The parameters tree's in-place editor in the window: the login box adds the user and password
// lines, the password editor opens empty in password echo, what is typed is stored and shows as
// asterisks, leaving it empty keeps the password.
TEST_F(ExplorerWithSource, TheWindowsParameterEditorKeepsThePasswordHidden) {
    vantu::testing::ScopedFontScale scale(1.25);
    TFDBDlg dialog(nullptr, 0, "Database Connection 1", checks, manager, nullptr);
    dialog.show();
    dialog.PageControl->setCurrentIndex(1);
    // the view commits an editor after its key, the window hands it on after that, and closed
    // editors go later still
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto item = [&](const QString& Label) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(dialog.TVPrameters); *it; ++it)
            if ((*it)->text(0).startsWith(Label + ":"))
                return *it;
        return nullptr;
    };
    auto edit = [&](const QString& Label) {
        QTreeWidgetItem* line = item(Label);
        EXPECT_NE(line, nullptr) << Label.toStdString();
        if (!line)
            return;
        dialog.TVPrameters->setCurrentItem(line);
        dialog.TVPrameters->editItem(line);
        settle();
    };
    // the parameters stay in sight whole: a collapsed database opens again
    QTreeWidgetItem* top = dialog.TVPrameters->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    dialog.TVPrameters->collapseItem(top);
    EXPECT_TRUE(top->isExpanded());
    edit("Login");
    auto* box = dialog.TVPrameters->findChild<QCheckBox*>("CB_TVParam");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    // the tree keeps the node under edit and the state the line had
    EXPECT_EQ(dialog.TVPrameters->OldNode(), item("Login"));
    EXPECT_FALSE(dialog.TVPrameters->MemCheck);
    box->click();
    settle();
    ASSERT_NE(item("Password"), nullptr);
    EXPECT_TRUE(database()->LoginPrompt);

    for (const QString& typed : {QString("s3cret"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        edit("Password");
        auto* editor = dialog.TVPrameters->findChild<QLineEdit*>("E_TVParam");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
        EXPECT_EQ(editor->text(), "");
        if (!typed.isEmpty()) {
            QTest::keyClicks(editor, typed);
            const QByteArray shots = qgetenv("VANTU_FORM_SHOTS");
            if (!shots.isEmpty())
                dialog.grab().save(QString::fromLocal8Bit(shots) + "/FDBDlg-parameters.png");
        }
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        EXPECT_EQ(database()->Password, "s3cret");
        ASSERT_NE(item("Password"), nullptr);
        EXPECT_EQ(item("Password")->text(0), "Password: ********");
    }
    EXPECT_EQ(vantu::testing::cutTexts(dialog), QStringList());
    // the window closed with OK keeps the change; no window text ever held the password
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            EXPECT_FALSE(line->text().contains("s3cret"));
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// A tested statement fills the result grid: parameters asked once by name and bound, so a value
// with a quote, a literal that looks like a parameter and a longer name sharing a prefix all read
// right.
TEST_F(ExplorerWithSource, ATestedStatementFillsTheResultGrid) {
    sqlite(db, "INSERT INTO Parts VALUES (3,'O''Hara',12);");
    struct Case {
        QStringList sql;
        QStringList inputs;
        QStringList grid;
    };
    const Case cases[] = {
        {{"SELECT Name, Qty FROM Parts", "ORDER BY Id"},
         {},
         {"Name\tQty", "Bolt\t4", "Nut\t9", "O'Hara\t12"}},
        {{"SELECT Name FROM Parts WHERE Qty > :Qty AND Name <> ':Qty' -- :QtyMax", "ORDER BY Id"},
         {"5"},
         {"Name", "Nut", "O'Hara"}},
        {{"SELECT Id FROM Parts WHERE Name = :Name OR (Qty = :QtyMax AND Name = :name)"},
         {"O'Hara", "4"},
         {"Id", "3"}},
    };
    auto m = open(0, "Database Connection 1");
    m->HandleEvent(evAddQuery);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.join(' ').toStdString());
        for (const QString& input : c.inputs)
            messages.queueInput(true, input);
        form.lines["MemoSQL"] = c.sql;
        m->HandleEvent(evTestSQL);
        EXPECT_TRUE(m->State.QueryTested) << shown().join('\n').toStdString();
        EXPECT_EQ(form.lines["dbgViewGrid"], c.grid);
        EXPECT_EQ(form.texts["NotebookQuery"], "View");
        EXPECT_TRUE(form.visible["btnSQL"]);
        EXPECT_FALSE(form.visible["btnTest"]);
        m->HandleEvent(evShowQuery);
        EXPECT_EQ(form.texts["NotebookQuery"], "Query");
    }
    // a cancelled value runs nothing
    messages.queueInput(false);
    form.lines["MemoSQL"] = QStringList{"SELECT Name FROM Parts WHERE Qty > :Qty"};
    m->HandleEvent(evTestSQL);
    EXPECT_FALSE(m->State.QueryTested);
    EXPECT_EQ(sqlite(db, "SELECT count(*) FROM Parts").trimmed(), "3");
}

// A stored query opened for change runs: its rows are in the grid and a new name alone needs no
// new test; a stored text the guard refuses does not run.
TEST_F(ExplorerWithSource, AStoredQueryRunsWhenOpenedForChange) {
    auto m = open(0, "Database Connection 1");
    form.selected["TreeviewDB_Table"] = {" Stock-Query"};
    m->HandleEvent(evModifyQuery);
    EXPECT_TRUE(m->State.QueryTested) << shown().join('\n').toStdString();
    EXPECT_EQ(form.lines["dbgViewGrid"], (QStringList{"Name", "Bolt", "Nut"}));
    EXPECT_EQ(form.texts["NotebookQuery"], "Query");
    form.texts["edQueryName"] = "Stock2";
    m->HandleEvent(evReplaceQuery);
    EXPECT_EQ(queries(), QStringList{"Stock2"}) << shown().join('\n').toStdString();

    // a text that is no single read-only statement, as a hand-edited model file may hold
    TQueryCtxt context("Database Connection 1", m->State.FirstDatabase, "Stock2");
    auto* query = dynamic_cast<TQueryDef*>(manager.GetDef(context));
    ASSERT_NE(query, nullptr);
    query->SQL = {"SELECT 1; DELETE FROM Parts"};
    m->State.QueryName = "Stock2";
    m->RunCommand(35);
    EXPECT_FALSE(m->LastResult);
    EXPECT_EQ(shown().last(), "SELECT command is only authorized!");
    EXPECT_EQ(sqlite(db, "SELECT count(*) FROM Parts").trimmed(), "2");
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// The trees show databases, tables and queries by icon and name; the SQL text's menu lists the
// database's tables, sorted, and puts a chosen one at the caret.
TEST_F(ExplorerWithSource, TheTreesIconsAndTheTablesMenu) {
    sqlite(db, "CREATE TABLE \"Spare-Parts\" (Id INTEGER); CREATE TABLE aisles (Id INTEGER);");
    TFDBDlg dialog(nullptr, 0, "Database Connection 1", checks, manager, nullptr);
    dialog.show();
    QTreeWidgetItem* top = dialog.TreeviewDB_Table->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->childCount(), 2);
    struct Node {
        QTreeWidgetItem* item;
        const char* caption;
        int icon;
    };
    for (const Node& node : {Node{top->child(0), "Parts", 122}, Node{top->child(1), "Stock", 120},
                             Node{top, nullptr, 121}}) {
        if (node.caption)
            EXPECT_EQ(node.item->text(0), node.caption);
        EXPECT_EQ(node.item->data(0, Qt::UserRole + 2).toInt(), node.icon);
        EXPECT_FALSE(node.item->icon(0).isNull());
    }
    QStringList parameterIcons;
    for (QTreeWidgetItemIterator it(dialog.TVPrameters); *it; ++it)
        parameterIcons << QString::number((*it)->data(0, Qt::UserRole + 2).toInt());
    EXPECT_EQ(parameterIcons, (QStringList{"121", "113", "108"}));

    dialog.TreeviewDB_Table->setCurrentItem(top->child(1));
    QTest::mouseClick(dialog.btnModifyQuery, Qt::LeftButton);
    dialog.MemoSQL->setPlainText("SELECT * FROM ");
    dialog.MemoSQL->moveCursor(QTextCursor::End);
    QMenu* menu = dialog.TablesMenu();
    QStringList offered;
    for (QAction* action : menu->actions())
        offered << action->text();
    EXPECT_EQ(offered, (QStringList{"aisles", "Clients", "Parts", "Spare-Parts"}));
    menu->actions().value(2)->trigger();
    EXPECT_EQ(dialog.MemoSQL->toPlainText(), "SELECT * FROM Parts");
    delete menu;
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// "Define..." edits the aliases of "Aliases.ini" (read back with crudini): a folder alias needs
// an existing folder that is no work database's; the explorer's "BDE Alias" then lists them by
// name.
TEST_F(Explorer, TheAliasEditorAndTheAliasList) {
    vantu::testing::ScopedFontScale scale(1.25);
    const QString stock = home.filePath("Data/stock");
    const QString accounts = home.filePath("Data/accounts");
    QDir().mkpath(stock);
    QDir().mkpath(accounts);
    TFDBDlg explorer(nullptr, 1, {}, checks, manager, nullptr);
    explorer.show();
    QTest::mouseClick(explorer.Add, Qt::LeftButton);
    explorer.Combo_Database_Access->setCurrentText("BDE Alias");
    EXPECT_TRUE(explorer.Define->isVisible());
    EXPECT_EQ(explorer.Combo_Path_DB->count(), 0);

    QStringList cut;
    const auto previous = SetConnectionDialogRunner([&](QDialog& Dialog) {
        auto& editor = dynamic_cast<TFAliasDlg&>(Dialog);
        editor.show();
        cut = vantu::testing::cutTexts(editor);
        struct Entry {
            const char* name;
            const char* driver;
            QString folder;
            const char* refusal; // none: saved
        };
        const Entry entries[] = {
            {"Stock", "PARADOX", stock + "/missing", "Specified path not found"},
            {"Stock", "PARADOX", WorkDatabaseFolder(WorkAliasSid) + "/",
             "This directory path is reserved to Vantu !"},
            {"Stock", "PARADOX", stock, nullptr},
            {"accounts", "DBASE", accounts, nullptr},
            {"Old", "DBASE", accounts, nullptr},
        };
        for (const Entry& entry : entries) {
            QTest::mouseClick(editor.btnNew, Qt::LeftButton);
            editor.edName->setText(entry.name);
            editor.cbType->setCurrentText("STANDARD");
            editor.cbDriver->setCurrentText(entry.driver);
            editor.edValue->setText(entry.folder);
            const qsizetype before = shown().size();
            QTest::mouseClick(editor.btnSave, Qt::LeftButton);
            if (entry.refusal)
                EXPECT_EQ(shown().value(before), entry.refusal) << entry.folder.toStdString();
            else
                EXPECT_EQ(shown().size(), before) << shown().join('\n').toStdString();
        }
        // the list by name; the one chosen shows its values
        QStringList listed;
        for (int i = 0; i < editor.AliasList->count(); ++i)
            listed << editor.AliasList->item(i)->text();
        EXPECT_EQ(listed, (QStringList{"accounts", "Old", "Stock"}));
        editor.AliasList->setCurrentRow(2);
        EXPECT_EQ(editor.edValue->text(), stock);
        EXPECT_EQ(editor.cbDriver->currentText(), "PARADOX");
        const QByteArray shots = qgetenv("VANTU_FORM_SHOTS");
        if (!shots.isEmpty())
            editor.grab().save(QString::fromLocal8Bit(shots) + "/FAliasDlg-large.png");
        editor.AliasList->setCurrentRow(1);
        messages.queueAnswer(mrYes);
        QTest::mouseClick(editor.btnDelete, Qt::LeftButton);
        EXPECT_EQ(editor.AliasList->count(), 2);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(explorer.Define, Qt::LeftButton);
    SetConnectionDialogRunner(previous);
    EXPECT_EQ(cut, QStringList());

    const QStringList file = crudiniLines(AliasFileName());
    EXPECT_TRUE(file.contains("[ Stock ] TYPE = STANDARD")) << file.join('\n').toStdString();
    EXPECT_TRUE(file.contains("[ Stock ] DEFAULT DRIVER = PARADOX"));
    EXPECT_TRUE(file.contains("[ Stock ] PATH = " + stock));
    EXPECT_TRUE(file.filter("[ Old ]").isEmpty());
    EXPECT_EQ(itemsOf(*explorer.Combo_Path_DB), (QStringList{"accounts", "Stock"}));
    explorer.Combo_Database_Access->setCurrentText("Paradox");
    EXPECT_FALSE(explorer.Define->isVisible());
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// An ODBC connection string taken apart and put together again: a data source before a driver,
// the login's items never kept, values with ";" "{" "}" braced.
TEST(OdbcConnection, SplitAndComposed) {
    struct Case {
        const char* text;
        const char* dataSource;
        const char* driver;
        QStringList attributes;
        const char* composed;
    };
    const Case cases[] = {
        {"Provider=MSDASQL;DSN=Parts;UID=bob;PWD=s3cret;Timeout=5",
         "Parts",
         "",
         {"Timeout=5"},
         "DSN=Parts;Timeout=5"},
        {"Driver={SQLite3};Database={/data/a;b.db};Persist Security Info=True",
         "",
         "SQLite3",
         {"Database=/data/a;b.db"},
         "Driver=SQLite3;Database={/data/a;b.db}"},
        {"DSN=Parts;Driver=SQLite3;User ID=ann;Password={x;y}",
         "Parts",
         "SQLite3",
         {},
         "DSN=Parts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TOdbcConnection parts = SplitOdbcConnection(c.text);
        EXPECT_EQ(parts.DataSource, c.dataSource);
        EXPECT_EQ(parts.Driver, c.driver);
        EXPECT_EQ(parts.Attributes, c.attributes);
        EXPECT_EQ(ComposeOdbcConnection(parts), c.composed);
    }
    // a login typed among the attributes stays out as well
    EXPECT_EQ(ComposeOdbcConnection({"", "SQLite3", {"PWD=s3cret", "uid=bob", "Database=x.db"}}),
              "Driver=SQLite3;Database=x.db");
}

// "Connect" lists the data sources and drivers of a private odbc.ini and odbcinst.ini and tests
// a string on SQLite's ODBC driver; the wizard takes the string and lists the tables through
// it.
TEST_F(Explorer, TheConnectWindowMakesAnOdbcString) {
    if (odbcDatabase().isEmpty())
        GTEST_SKIP() << "sqlite3 could not make the ODBC test database";
    vantu::testing::ScopedFontScale scale(1.25);
    TFConnectStringDlg dialog("Provider=MSDASQL;DSN=" + QString(OdbcDataSource) + ";PWD=old");
    dialog.show();
    EXPECT_EQ(vantu::testing::cutTexts(dialog), QStringList());
    EXPECT_GE(dialog.cbDataSource->findText(OdbcDataSource), 1);
    EXPECT_GE(dialog.cbDriver->findText("SQLite3"), 1);
    EXPECT_EQ(dialog.ConnectionString(), "DSN=" + QString(OdbcDataSource));
    EXPECT_FALSE(dialog.cbDriver->isEnabled());
    struct Case {
        QString dataSource, driver, attributes;
        const char* answer;
    };
    const Case cases[] = {
        {OdbcDataSource, "", "", "Test connection succeeded."},
        {"", "SQLite3", "Database=" + odbcDatabase(), "Test connection succeeded."},
        {"", "NoSuchDriver", "", "Test connection failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver.toStdString());
        dialog.cbDataSource->setCurrentText(c.dataSource);
        dialog.cbDriver->setCurrentText(c.driver);
        dialog.Attributes->setPlainText(c.attributes);
        dialog.E_Password->setText("typed");
        QTest::mouseClick(dialog.btnTest, Qt::LeftButton);
        EXPECT_TRUE(shown().last().startsWith(c.answer)) << shown().last().toStdString();
        EXPECT_FALSE(shown().last().contains("typed"));
        EXPECT_FALSE(dialog.ConnectionString().contains("typed"));
    }
}

// For an "OLE DB Database", "Connect" also offers the layer's own SQLite: the file the user
// browses to gives "Provider=QSQLITE;Data Source=<file>", which tests as it opens, and a window
// opened on such a string shows that choice again. "Test" with nothing chosen says what to
// choose instead of trying an empty string; an Oracle server gets no such entry.
TEST_F(Explorer, TheConnectWindowOffersTheBuiltInSqlite) {
    const QString file = QDir(folder()).filePath("stock; old.db");
    sqlite(file, "CREATE TABLE Parts (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));");
    TFConnectStringDlg dialog("", true);
    dialog.show();
    const int builtIn = dialog.cbDriver->findText("SQLite (built in)");
    EXPECT_EQ(builtIn, 1);
    EXPECT_FALSE(dialog.E_File->isEnabled());
    QTest::mouseClick(dialog.btnTest, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{"Choose a data source or a driver first."});
    dialog.cbDriver->setCurrentIndex(builtIn);
    EXPECT_TRUE(dialog.E_File->isEnabled());
    QTest::mouseClick(dialog.btnTest, Qt::LeftButton);
    EXPECT_EQ(shown().last(), "Choose the SQLite file first.");
    messages.queueText(file);
    QTest::mouseClick(dialog.btnBrowse, Qt::LeftButton);
    EXPECT_EQ(dialog.E_File->text(), file);
    const QString expected = "Provider=QSQLITE;Data Source={" + file + "}";
    EXPECT_EQ(dialog.ConnectionString(), expected);
    EXPECT_EQ(ParseConnectionString(expected),
              (TConnectionItems{{"Provider", "QSQLITE"}, {"Data Source", file}}));
    QTest::mouseClick(dialog.btnTest, Qt::LeftButton);
    EXPECT_EQ(shown().last(), "Test connection succeeded.");
    // a file that is not there fails its test with the layer's reason
    dialog.E_File->setText(file + ".gone");
    QTest::mouseClick(dialog.btnTest, Qt::LeftButton);
    EXPECT_EQ(shown().last(), "Test connection failed: File not found : " + file + ".gone");

    TFConnectStringDlg again(expected, true);
    EXPECT_TRUE(again.BuiltInChosen());
    EXPECT_EQ(again.E_File->text(), file);
    EXPECT_EQ(again.ConnectionString(), expected);
    // a data source chosen wins over the driver box, the built-in entry with it
    again.cbDataSource->addItem("Elsewhere");
    again.cbDataSource->setCurrentText("Elsewhere");
    EXPECT_FALSE(again.BuiltInChosen());
    EXPECT_EQ(again.ConnectionString(), "DSN=Elsewhere");

    TFConnectStringDlg oracle(expected, false);
    EXPECT_EQ(oracle.cbDriver->findText("SQLite (built in)"), -1);
    EXPECT_FALSE(oracle.E_File->isVisibleTo(&oracle));
}

// "OLE DB Database" and "Oracle" hold an ODBC connection string: "Connect" puts it together, the
// wizard lists the tables through it and Finish makes the database of that kind on that string.
// SQLite's ODBC driver stands in for the server, by data source and by driver.
TEST_F(Explorer, TheWizardTakesAConnectionStringForOleDbAndOracle) {
    if (odbcDatabase().isEmpty())
        GTEST_SKIP() << "sqlite3 could not make the ODBC test database";
    struct Case {
        const char* source;
        const char* kind;
        TDBTypes type;
        QString dataSource, driver, attributes;
        QString string;
        QString file;
    };
    const Case cases[] = {
        {"Odbc",
         "OLE DB Database",
         dbtADO,
         OdbcDataSource,
         {},
         {},
         "DSN=" + QString(OdbcDataSource)},
        // the same file through the layer's own SQLite: the kind stays OLE DB
        {"Lite",
         "OLE DB Database",
         dbtADO,
         {},
         "SQLite (built in)",
         {},
         "Provider=QSQLITE;Data Source=" + odbcDatabase(),
         odbcDatabase()},
        {"Orders",
         "Oracle",
         dbtOracle,
         {},
         "SQLite3",
         "Database=" + odbcDatabase(),
         "Driver=SQLite3;Database=" + odbcDatabase()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TWizardDatabaseDlg wizard(checks, manager, nullptr);
        wizard.show();
        auto next = [&] {
            QTest::mouseClick(wizard.FieldWizard->NextButton(), Qt::LeftButton);
            QApplication::processEvents();
            return wizard.WizField->currentIndex();
        };
        next();
        wizard.Name_Source->setText(c.source);
        next();
        wizard.Combo_Database_Access->setCurrentText(c.kind);
        ASSERT_EQ(next(), 3);
        ASSERT_TRUE(wizard.btnConnect->isVisible());
        EXPECT_FALSE(wizard.Combo_Path_DB->isVisible());
        // without a string the page stays
        EXPECT_EQ(next(), 3);
        EXPECT_EQ(shown().last(), "Specified path not found");
        const auto previous = SetConnectionDialogRunner([&](QDialog& Dialog) {
            auto& connect = dynamic_cast<TFConnectStringDlg&>(Dialog);
            connect.cbDataSource->setCurrentText(c.dataSource);
            connect.cbDriver->setCurrentText(c.driver);
            connect.Attributes->setPlainText(c.attributes);
            connect.E_File->setText(c.file);
            connect.E_Password->setText("typed"); // serves a test only
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(wizard.btnConnect, Qt::LeftButton);
        SetConnectionDialogRunner(previous);
        EXPECT_EQ(wizard.edConnectionString->text(), c.string);
        ASSERT_EQ(next(), 5) << shown().join('\n').toStdString();
        ASSERT_EQ(wizard.ListBox_Table->count(), 1);
        EXPECT_EQ(wizard.ListBox_Table->item(0)->text(), "Parts");
        wizard.ListBox_Table->setCurrentRow(0);
        EXPECT_EQ(next(), 7);
        EXPECT_TRUE(wizard.Memo_Synthese->toPlainText().contains("Path : " + c.string));
        QTest::mouseClick(wizard.FieldWizard->EndButton(), Qt::LeftButton);
        ASSERT_NE(source(c.source), nullptr);
        auto* database = dynamic_cast<TDBDef*>(source(c.source)->DBList.Objects(0));
        ASSERT_NE(database, nullptr);
        EXPECT_EQ(database->ConnectionString, c.string);
        EXPECT_EQ(database->DBtype, c.type);
        EXPECT_FALSE(database->ConnectionString.contains("typed"));
        QStringList fields;
        if (database->TblList.Count())
            database->TblList.Tables(0)->FieldList.GetNames(fields);
        EXPECT_EQ(fields, (QStringList{"ID", "NAME", "QTY", "PRICE"}));
    }
}

// The explorer's own "Connect..." beside the path box of an "OLE DB Database" or "Oracle" kind:
// the string it puts together lands in the path box and the tables are listed through it;
// Cancel there leaves the panel as it was.
TEST_F(Explorer, TheExplorersConnectFillsThePathBox) {
    if (odbcDatabase().isEmpty())
        GTEST_SKIP() << "sqlite3 could not make the ODBC test database";
    TFDBDlg dialog(nullptr, 1, {}, checks, manager, nullptr);
    dialog.show();
    QTest::mouseClick(dialog.Add, Qt::LeftButton);
    dialog.Combo_Database_Access->setCurrentText("Paradox");
    EXPECT_FALSE(dialog.btnConnect->isVisible());
    const std::pair<const char*, const char*> kinds[] = {{"OLE DB Database", "ADO"},
                                                         {"Oracle", "Oracle"}};
    for (const auto& [kind, word] : kinds) {
        SCOPED_TRACE(kind);
        dialog.Combo_Database_Access->setCurrentText(kind);
        ASSERT_TRUE(dialog.btnConnect->isVisible());
        EXPECT_FALSE(dialog.Browse->isVisible());
        dialog.Combo_Path_DB->setEditText("Driver=SQLite3;Database=" + odbcDatabase());
        QString offered;
        auto previous = SetConnectionDialogRunner([&](QDialog& Dialog) {
            offered = dynamic_cast<TFConnectStringDlg&>(Dialog).ConnectionString();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(dialog.btnConnect, Qt::LeftButton);
        EXPECT_EQ(offered, "Driver=SQLite3;Database=" + odbcDatabase());
        EXPECT_EQ(dialog.LBx_Table->count(), 0);
        EXPECT_EQ(dialog.TreeviewDB_Table->topLevelItemCount(), 0);
        SetConnectionDialogRunner([&](QDialog& Dialog) {
            auto& connect = dynamic_cast<TFConnectStringDlg&>(Dialog);
            connect.cbDataSource->setCurrentText(OdbcDataSource);
            connect.Attributes->clear(); // the source names its database
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(dialog.btnConnect, Qt::LeftButton);
        SetConnectionDialogRunner(previous);
        EXPECT_EQ(dialog.Combo_Path_DB->currentText(), "DSN=" + QString(OdbcDataSource));
        ASSERT_EQ(dialog.LBx_Table->count(), 1) << shown().join('\n').toStdString();
        EXPECT_EQ(dialog.LBx_Table->item(0)->text(), "Parts");
        ASSERT_EQ(dialog.TreeviewDB_Table->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.TreeviewDB_Table->topLevelItem(0)->text(0),
                  "DSN=" + QString(OdbcDataSource) + " - " + word + " - (Direct access)");
        QTest::mouseClick(dialog.Back, Qt::LeftButton); // the empty database goes again
        EXPECT_EQ(dialog.TreeviewDB_Table->topLevelItemCount(), 0);
        QTest::mouseClick(dialog.Add, Qt::LeftButton);
    }
    dialog.reject();
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// One source over a dBase folder python3-dbf wrote and a SQLite file: both databases in the
// trees with their own tables, a login changed on the second only, the first kept when the
// second goes.
TEST_F(ExplorerWithSource, ASourceOfSeveralDatabases) {
    const QString folder = home.filePath("Data/dbase");
    QDir().mkpath(folder);
    const std::string out = python(R"(
import sys, warnings; warnings.simplefilter('ignore'); import dbf
t = dbf.Table(sys.argv[1] + '/Stock.dbf', 'CODE C(10); QTY N(5,0)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.append(('A-1', 4)); t.close()
t = dbf.Table(sys.argv[1] + '/Aisles.dbf', 'AISLE N(3,0)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.close(); print('written')
)",
                                   {folder});
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    auto m = open(0, "Database Connection 1");
    connect(*m, "DBase", folder);
    EXPECT_EQ(form.lines["LBx_Table"], (QStringList{"Aisles.dbf", "Stock.dbf"}));
    form.selected["LBx_Table"] = {"Stock.dbf"};
    m->HandleEvent(evAddTables);
    const QString dbase = folder + " - DBase - (Direct access)";
    const QStringList tree = form.lines["TreeviewDB_Table"];
    EXPECT_TRUE(tree.contains(dbase)) << tree.join('\n').toStdString();
    EXPECT_EQ(tree.mid(tree.indexOf(dbase)), (QStringList{dbase, " Stock.dbf-Table"}));
    ASSERT_EQ(source("Database Connection 1")->DBList.Count(), 2);

    // the dBase database's login: the SQLite one keeps none
    const QStringList lines = form.lines["TVPrameters"];
    const int at = static_cast<int>(lines.indexOf(dbase));
    ASSERT_GE(at, 0) << lines.join('\n').toStdString();
    m->State.ParamLine = at + 1;
    m->State.ParamText = "Yes";
    m->HandleEvent(evParamCommit);
    m->HandleEvent(evParamReadBack);
    TDBCtxt second("Database Connection 1", dbase);
    auto* secondDef = dynamic_cast<TDBDef*>(manager.GetDef(second));
    ASSERT_NE(secondDef, nullptr);
    EXPECT_TRUE(secondDef->LoginPrompt);
    EXPECT_FALSE(database()->LoginPrompt);
    // both databases in the files, each with its own table
    const QStringList saved = savedModel();
    const QString first = database()->Name;
    EXPECT_TRUE(saved.contains("[ Database Connection 1_Src ] DBList = " + first + "," + dbase))
        << saved.join('\n').toStdString();
    EXPECT_TRUE(saved.contains("[ " + dbase + "_DB ] TblList = Stock.dbf"));
    EXPECT_TRUE(saved.contains("[ " + first + "_DB ] TblList = Parts"));

    messages.queueAnswer(mrYes);
    form.selected["TreeviewDB_Table"] = {dbase};
    m->HandleEvent(evDelete);
    EXPECT_EQ(source("Database Connection 1")->DBList.Count(), 1);
    EXPECT_EQ(queries(), QStringList{"Stock"});
    m->HandleEvent(evClose);
    EXPECT_EQ(m->ModalResult, mrOk);
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// "Properties" moves a folder database to another folder: offered on a folder database only,
// the kind stays, a missing folder or a work database's one is refused, and the database keeps
// its tables and its login under the caption of its new place.
TEST_F(Explorer, PropertiesMoveAFolderDatabase) {
    const QString first = home.filePath("Data/first");
    const QString second = home.filePath("Data/second");
    for (const QString& folder : {first, second}) {
        writeFile(folder + "/Parts.txt", "\"A-1\",12\r\n");
        writeFile(folder + "/Parts.sch", "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
                                         "DELIMITER=\"\r\nSEPARATOR=,\r\n"
                                         "FIELD1=Code,CHAR,10,00,00\r\n");
    }
    writeFile(second + "/Stock.txt", "\"B-2\",3\r\n");
    auto m = open(1);
    const QString name = form.texts["Name_Source"];
    connect(*m, "Text File", first);
    form.selected["LBx_Table"] = {"Parts.txt"};
    m->HandleEvent(evAddTables);
    connect(*m, "OLE DB Database", connection);
    form.selected["LBx_Table"] = {"Parts"};
    m->HandleEvent(evAddTables);
    const QString text = first + " - Ascii - (Direct access)";
    const QString sqlite = WithoutPasswords(connection) + " - ADO - (Direct access)";
    TDBCtxt firstContext(name, text);
    auto* database = dynamic_cast<TDBDef*>(manager.GetDef(firstContext));
    ASSERT_NE(database, nullptr) << form.lines["TreeviewDB_Table"].join('\n').toStdString();
    database->LoginPrompt = true;
    database->UserName = "bob";
    database->Password = "pw";

    // offered on a folder database, not on a table nor on a connection string
    const struct {
        QString line;
        bool offered;
    } selections[] = {{" Parts.txt-Table", false}, {sqlite, false}, {text, true}};
    for (const auto& c : selections) {
        SCOPED_TRACE(c.line.toStdString());
        form.selected["TreeviewDB_Table"] = {c.line};
        m->HandleEvent(evTreeSelect);
        EXPECT_EQ(form.enabled["Modify"], c.offered);
        m->HandleEvent(evProperties);
        EXPECT_EQ(form.visible["GBx_DBConnect"], c.offered);
    }
    EXPECT_EQ(form.texts["Combo_Path_DB"], first);
    EXPECT_EQ(form.texts["Combo_Database_Access"], "Text File");
    EXPECT_FALSE(form.enabled["Combo_Database_Access"]);
    EXPECT_FALSE(form.enabled["TreeviewDB_Table"]);
    EXPECT_FALSE(m->MayClose);

    const struct {
        QString path;
        const char* message;
    } refused[] = {
        {home.filePath("Data/missing"), "Specified path not found"},
        {WorkDatabaseFolder(WorkAliasSid) + "/", "This directory path is reserved to Vantu !"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        form.texts["Combo_Path_DB"] = c.path;
        m->HandleEvent(evPath);
        EXPECT_EQ(shown().last(), c.message);
        EXPECT_EQ(manager.GetDef(firstContext), database);
        EXPECT_EQ(database->ConnectionString, first);
    }
    form.texts["Combo_Path_DB"] = second;
    m->HandleEvent(evPath);
    const QString moved = second + " - Ascii - (Direct access)";
    EXPECT_EQ(manager.GetDef(firstContext), nullptr);
    TDBCtxt secondContext(name, moved);
    auto* now = dynamic_cast<TDBDef*>(manager.GetDef(secondContext));
    ASSERT_NE(now, nullptr) << form.lines["TreeviewDB_Table"].join('\n').toStdString();
    EXPECT_EQ(now->ConnectionString, second);
    EXPECT_EQ(now->DBtype, dbtAscii);
    EXPECT_EQ(now->TblList.Count(), 1);
    EXPECT_TRUE(now->LoginPrompt);
    EXPECT_EQ(now->UserName, "bob");
    EXPECT_EQ(now->Password, "pw");
    EXPECT_TRUE(m->State.Password.isEmpty());
    EXPECT_TRUE(form.lines["TreeviewDB_Table"].contains(moved));
    // the tables of the new place are offered to add, but for those the database holds
    EXPECT_EQ(form.lines["LBx_Table"], (QStringList{"Stock.txt"}));
    m->HandleEvent(evBack);
    EXPECT_TRUE(m->MayClose);
    EXPECT_TRUE(form.enabled["TreeviewDB_Table"]);
    EXPECT_FALSE(form.enabled["Modify"]);
    EXPECT_EQ(source(name)->DBList.Count(), 2); // Cancel drops no database it did not make
    const QStringList saved = savedModel();
    EXPECT_FALSE(saved.filter(second).isEmpty()) << saved.join('\n').toStdString();
    EXPECT_TRUE(saved.filter(first + " ").isEmpty()) << saved.join('\n').toStdString();
}

// The window's "Properties" button follows the tree's selection and opens the panel.
TEST_F(Explorer, ThePropertiesButtonFollowsTheTree) {
    const QString folder = home.filePath("Data/first");
    writeFile(folder + "/Parts.txt", "\"A-1\",12\r\n");
    writeFile(folder + "/Parts.sch",
              "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
              "DELIMITER=\"\r\nSEPARATOR=,\r\nFIELD1=Code,CHAR,10,00,00\r\n");
    vantu::testing::ScopedFontScale scale(1.25);
    TFDBDlg dialog(nullptr, 1, {}, checks, manager, nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.Modify->isVisible());
    EXPECT_FALSE(dialog.Modify->isEnabled());
    QTest::mouseClick(dialog.Add, Qt::LeftButton);
    dialog.Combo_Database_Access->setCurrentText("Text File");
    dialog.Combo_Path_DB->setEditText(folder);
    QTest::mouseClick(dialog.Btn_GetTable, Qt::LeftButton);
    ASSERT_EQ(dialog.LBx_Table->count(), 1) << shown().join('\n').toStdString();
    dialog.LBx_Table->item(0)->setSelected(true);
    QTest::mouseClick(dialog.Add_table, Qt::LeftButton);
    QTreeWidgetItem* top = dialog.TreeviewDB_Table->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    dialog.TreeviewDB_Table->setCurrentItem(top->child(0));
    EXPECT_FALSE(dialog.Modify->isEnabled());
    dialog.TreeviewDB_Table->setCurrentItem(top);
    ASSERT_TRUE(dialog.Modify->isEnabled());
    QTest::mouseClick(dialog.Modify, Qt::LeftButton);
    EXPECT_TRUE(dialog.GBx_DBConnect->isVisible());
    EXPECT_EQ(dialog.Combo_Database_Access->currentText(), "Text File");
    EXPECT_EQ(dialog.Combo_Path_DB->currentText(), folder);
    EXPECT_FALSE(dialog.Combo_Database_Access->isEnabled());
    EXPECT_FALSE(dialog.TreeviewDB_Table->isEnabled());
    EXPECT_EQ(vantu::testing::cutTexts(dialog), QStringList());
    const QByteArray shots = qgetenv("VANTU_FORM_SHOTS");
    if (!shots.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(shots) + "/FDBDlg-properties.png");
    QTest::mouseClick(dialog.Back, Qt::LeftButton);
    EXPECT_FALSE(dialog.GBx_DBConnect->isVisible());
    EXPECT_TRUE(dialog.TreeviewDB_Table->isEnabled());
    EXPECT_EQ(dialog.TreeviewDB_Table->topLevelItemCount(), 1);
    dialog.reject();
}

// The path box keeps the folders that gave tables in "DataPath.ini" of the data root (read back
// with crudini) and offers them to the next window; "Browse..." picks a folder and lists its
// tables.
TEST_F(Explorer, ThePathBoxRemembersFoldersAndBrowses) {
    const QString first = home.filePath("Data/first");
    const QString second = home.filePath("Data/second");
    for (const QString& folder : {first, second}) {
        writeFile(folder + "/Parts.txt", "\"A-1\",12\r\n");
        writeFile(folder + "/Parts.sch", "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
                                         "DELIMITER=\"\r\nSEPARATOR=,\r\n"
                                         "FIELD1=Code,CHAR,10,00,00\r\n");
    }
    {
        TFDBDlg dialog(nullptr, 1, {}, checks, manager, nullptr);
        dialog.show();
        QTest::mouseClick(dialog.Add, Qt::LeftButton);
        dialog.Combo_Database_Access->setCurrentText("Text File");
        EXPECT_TRUE(dialog.Browse->isVisible());
        dialog.Combo_Path_DB->setEditText(first);
        QTest::mouseClick(dialog.Btn_GetTable, Qt::LeftButton);
        ASSERT_EQ(dialog.LBx_Table->count(), 1) << shown().join('\n').toStdString();
        QTest::mouseClick(dialog.Back, Qt::LeftButton);
        QTest::mouseClick(dialog.Add, Qt::LeftButton);
        dialog.Combo_Database_Access->setCurrentText("Text File");
        dialog.Browse->chooseFolder = [&](const QString&, const QString&) {
            return std::pair<bool, QString>(true, second);
        };
        QTest::mouseClick(dialog.Browse, Qt::LeftButton);
        EXPECT_EQ(dialog.LBx_Table->count(), 1) << shown().join('\n').toStdString();
        EXPECT_EQ(dialog.TreeviewDB_Table->topLevelItem(0)->text(0),
                  second + " - Ascii - (Direct access)");
        dialog.Combo_Database_Access->setCurrentText("OLE DB Database");
        EXPECT_FALSE(dialog.Browse->isVisible());
        dialog.reject();
    }
    // a connection string is no path to remember
    {
        TFDBDlg dialog(nullptr, 1, {}, checks, manager, nullptr);
        dialog.show();
        QTest::mouseClick(dialog.Add, Qt::LeftButton);
        dialog.Combo_Database_Access->setCurrentText("OLE DB Database");
        dialog.Combo_Path_DB->setEditText(connection + ";PWD=s3cret");
        QTest::mouseClick(dialog.Btn_GetTable, Qt::LeftButton);
        ASSERT_EQ(dialog.LBx_Table->count(), 2) << shown().join('\n').toStdString();
        dialog.reject();
    }
    const QStringList file = crudiniLines(controlsDataRoot() + "/DataPath.ini");
    EXPECT_TRUE(file.filter("s3cret").isEmpty()) << file.join('\n').toStdString();
    EXPECT_TRUE(file.filter("QSQLITE").isEmpty()) << file.join('\n').toStdString();
    EXPECT_EQ(file.filter(" = " + first).size(), 1) << file.join('\n').toStdString();
    EXPECT_EQ(file.filter(" = " + second).size(), 1) << file.join('\n').toStdString();

    EXPECT_EQ(file.filter("[ Text File ] Item").size(), 2) << file.join('\n').toStdString();

    // each kind offers its own folders, the database directory of the settings first
    TProgramState state = programState();
    TScopedProgramState scoped(state);
    state.ApplicationIniFile = home.filePath("Vantu.ini");
    state.SamplesDir = home.filePath("Samples") + "/";
    const QString databases = state.SamplesDir + "Database";
    QDir().mkpath(databases);
    ASSERT_EQ(GetDatabaseDirectory(), databases);
    TFDBDlg again(nullptr, 1, {}, checks, manager, nullptr);
    again.show();
    QTest::mouseClick(again.Add, Qt::LeftButton);
    const auto offered = [&] { return itemsOf(*again.Combo_Path_DB); };
    again.Combo_Database_Access->setCurrentText("Paradox");
    EXPECT_EQ(offered(), QStringList{databases});
    EXPECT_EQ(again.Combo_Path_DB->currentText(), databases);
    again.Combo_Database_Access->setCurrentText("Text File");
    EXPECT_EQ(offered().value(0), databases);
    EXPECT_TRUE(offered().contains(first) && offered().contains(second))
        << offered().join('\n').toStdString();
    EXPECT_EQ(again.Combo_Path_DB->core().MaxItems, 10);
    again.Combo_Database_Access->setCurrentText("Excel");
    EXPECT_EQ(offered(), QStringList());
    EXPECT_EQ(again.Combo_Path_DB->core().MaxItems, 100);
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// A Paradox folder pxlib wrote: its tables listed by name, a table added with its fields, and a
// statement on it tested with a bound value.
TEST_F(Explorer, AParadoxFolderThroughTheExplorer) {
    const QString folder = home.filePath("Data/paradox");
    QDir().mkpath(folder);
    const std::string out =
        vantu::testing::runCommand(vantu::testing::shellQuoted(VANTU_PARADOX_FIXTURE) + " " +
                                   vantu::testing::shellQuoted(folder.toStdString()) + " 2>&1");
    ASSERT_NE(out.find("written"), std::string::npos) << out;
    auto m = open(1);
    connect(*m, "Paradox", folder);
    EXPECT_EQ(form.lines["LBx_Table"], (QStringList{"Plain.db", "Stock.db"}))
        << shown().join('\n').toStdString();
    form.selected["LBx_Table"] = {"Stock.db"};
    m->HandleEvent(evAddTables);
    TTableCtxt context(form.texts["Name_Source"], folder + " - Paradox - (Direct access)",
                       "Stock.db");
    auto* table = dynamic_cast<TTableDef*>(manager.GetDef(context));
    ASSERT_NE(table, nullptr) << form.lines["TreeviewDB_Table"].join('\n').toStdString();
    QStringList fields;
    table->FieldList.GetNames(fields);
    EXPECT_EQ(fields, (QStringList{"CODE", "QTY", "WHEN", "PRICE", "OK"}));

    m->HandleEvent(evAddQuery);
    messages.queueInput(true, "0");
    form.lines["MemoSQL"] = QStringList{"SELECT CODE FROM Stock WHERE QTY > :Qty ORDER BY CODE"};
    m->HandleEvent(evTestSQL);
    EXPECT_TRUE(m->State.QueryTested) << shown().join('\n').toStdString();
    // pxlib's four records: QTY 12, -3, blank and 2147483647
    EXPECT_EQ(form.lines["dbgViewGrid"], (QStringList{"CODE", "A-100", "D-400"}));
}

// The tree tells after it scrolled, each way once per move, and forgets an edited node that
// went away with its lines.
TEST(TreeViewPlus, ScrollingIsToldAndAVanishedNodeIsForgotten) {
    TTreeViewPlus tree;
    tree.resize(60, 60);
    for (int i = 0; i < 40; ++i)
        new QTreeWidgetItem(&tree, QStringList{QStringLiteral("a rather long line %1").arg(i)});
    tree.show();
    int vertical = 0;
    int horizontal = 0;
    tree.OnVScroll = [&] { ++vertical; };
    tree.OnHScroll = [&] { ++horizontal; };
    tree.scrollToItem(tree.topLevelItem(30));
    EXPECT_EQ(vertical, 1);
    EXPECT_EQ(horizontal, 0);
    tree.horizontalScrollBar()->setValue(tree.horizontalScrollBar()->maximum());
    EXPECT_EQ(horizontal, 1);

    tree.SetOldNode(tree.topLevelItem(2));
    delete tree.takeTopLevelItem(5);
    EXPECT_EQ(tree.OldNode(), tree.topLevelItem(2)) << "another line went";
    delete tree.takeTopLevelItem(2);
    EXPECT_EQ(tree.OldNode(), nullptr);
    tree.SetOldNode(tree.topLevelItem(0));
    tree.clear();
    EXPECT_EQ(tree.OldNode(), nullptr);
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// A source on a dBase folder python3-dbf wrote (Stock.dbf and Aisles.dbf), with Stock.dbf and
// the query Low, closed with OK and saved.
class ExplorerOnDBase : public Explorer {
protected:
    void SetUp() override {
        Explorer::SetUp();
        dbase = home.filePath("Data/dbase");
        QDir().mkpath(dbase);
        const std::string out = python(R"(
import sys, warnings; warnings.simplefilter('ignore'); import dbf
t = dbf.Table(sys.argv[1] + '/Stock.dbf', 'CODE C(10); QTY N(5,0)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.append(('A-1', 4)); t.append(('B-2', 9)); t.close()
t = dbf.Table(sys.argv[1] + '/Aisles.dbf', 'AISLE N(3,0)', dbf_type='db3')
t.open(dbf.READ_WRITE); t.close(); print('written')
)",
                                       {dbase});
        REQUIRE_PEER(out.find("written") != std::string::npos, "python3-dbf");
        auto m = open(1);
        connect(*m, "DBase", dbase);
        form.selected["LBx_Table"] = {"Stock.dbf"};
        m->HandleEvent(evAddTables);
        m->HandleEvent(evAddQuery);
        form.texts["edQueryName"] = "Low";
        form.lines["MemoSQL"] = {"SELECT CODE FROM Stock WHERE QTY < 5"};
        m->HandleEvent(evTestSQL);
        m->HandleEvent(evCreateQuery);
        m->HandleEvent(evClose);
        ASSERT_EQ(m->ModalResult, mrOk) << shown().join('\n').toStdString();
        ASSERT_TRUE(manager.SaveModel());
        form = ScriptForm();
        caption = dbase + " - DBase - (Direct access)";
    }
    TSourceDef* shop() { return source("Database Connection 1"); }
    // The source, its database, the table and the query as the saved files give them after the
    // model is read again.
    void expectStoredAfterReload() {
        const QStringList saved = savedModel();
        const QStringList src = sectionOf(saved, "Database Connection 1_Src");
        EXPECT_TRUE(src.contains("[ Database Connection 1_Src ] DBList = " + caption))
            << saved.join('\n').toStdString();
        const QStringList db = sectionOf(saved, caption + "_DB");
        EXPECT_EQ(db.filter(" TblList = ").value(0).section(" = ", 1), "Stock.dbf")
            << saved.join('\n').toStdString();
        EXPECT_EQ(db.filter(" QueryList = ").value(0).section(" = ", 1), "Low");
        manager.Reload();
        ASSERT_NE(shop(), nullptr);
        ASSERT_EQ(shop()->DBList.Count(), 1);
        auto* database = dynamic_cast<TDBDef*>(shop()->DBList.Objects(0));
        ASSERT_NE(database, nullptr);
        EXPECT_EQ(database->TblList.Count(), 1);
        EXPECT_EQ(database->QueryList.Count(), 1);
    }

    QString dbase, caption;
};

// "Add Table(s)" on a filled tree opens the source's own database for adding tables: its kind
// and folder fixed, the tables it holds not offered again; what was there stays, on disk too.
TEST_F(ExplorerOnDBase, AddTablesOpensTheSourcesDatabase) {
    vantu::testing::ScopedFontScale scale(1.25);
    TFDBDlg dialog(nullptr, 0, "Database Connection 1", checks, manager, nullptr);
    dialog.show();
    auto click = [](QPushButton* Button) {
        QTest::mouseClick(Button, Qt::LeftButton);
        QApplication::processEvents();
    };
    click(dialog.Add);
    ASSERT_TRUE(dialog.GBx_DBConnect->isVisible());
    EXPECT_EQ(dialog.Combo_Database_Access->currentText(), "DBase");
    EXPECT_FALSE(dialog.Combo_Database_Access->isEnabled());
    EXPECT_EQ(dialog.Combo_Path_DB->currentText(), dbase);
    EXPECT_FALSE(dialog.Combo_Path_DB->isEnabled());
    EXPECT_FALSE(dialog.TreeviewDB_Table->isEnabled());
    ASSERT_EQ(dialog.LBx_Table->count(), 1);
    EXPECT_EQ(dialog.LBx_Table->item(0)->text(), "Aisles.dbf");
    EXPECT_EQ(vantu::testing::cutTexts(dialog), QStringList());
    const QByteArray shots = qgetenv("VANTU_FORM_SHOTS");
    if (!shots.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(shots) + "/FDBDlg-addtables.png");
    dialog.LBx_Table->item(0)->setSelected(true);
    click(dialog.Add_table);
    EXPECT_FALSE(dialog.GBx_DBConnect->isVisible());
    EXPECT_TRUE(dialog.TreeviewDB_Table->isEnabled());
    EXPECT_TRUE(dialog.Combo_Database_Access->isEnabled());
    ASSERT_EQ(dialog.TreeviewDB_Table->topLevelItemCount(), 1);
    QStringList children;
    for (int i = 0; i < dialog.TreeviewDB_Table->topLevelItem(0)->childCount(); ++i)
        children << dialog.TreeviewDB_Table->topLevelItem(0)->child(i)->text(0);
    EXPECT_EQ(children, (QStringList{"Stock.dbf", "Aisles.dbf", "Low"}));
    click(dialog.Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QStringList saved = savedModel();
    EXPECT_EQ(sectionOf(saved, caption + "_DB").filter(" TblList = ").value(0).section(" = ", 1),
              "Stock.dbf,Aisles.dbf")
        << saved.join('\n').toStdString();
    manager.Reload();
    ASSERT_EQ(shop()->DBList.Count(), 1);
    EXPECT_EQ(dynamic_cast<TDBDef*>(shop()->DBList.Objects(0))->QueryList.Count(), 1);
}

// Only a panel's first path makes a database: "Connect" again keeps it, another path moves it,
// and a path the tree lists already is refused. Nothing the source held is lost on disk.
TEST_F(ExplorerOnDBase, APanelMakesOneDatabaseAndNeverASecondOfACaption) {
    const QString other = home.filePath("Data/other");
    QDir().mkpath(other);
    writeFile(other + "/Parts.txt", "\"A-1\",12\r\n");
    writeFile(other + "/Parts.sch", "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
                                    "DELIMITER=\"\r\nSEPARATOR=,\r\nFIELD1=Code,CHAR,10,00,00\r\n");
    struct Case {
        const char* what;
        QString kind;
        QStringList paths;   // given one after the other in one panel
        const char* message; // the last message, none when empty
        int databases;       // of the source afterwards
    };
    const Case cases[] = {
        {"the source's own folder", "DBase", {dbase}, "DB already selected", 1},
        {"its folder written with a final slash", "DBase", {dbase + "/"}, "DB already selected", 1},
        {"a new folder, connected twice", "Text File", {other, other}, "", 2},
    };
    auto m = open(0, "Database Connection 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype before = shown().size();
        m->HandleEvent(evNewDatabase);
        form.texts["Combo_Database_Access"] = c.kind;
        m->HandleEvent(evAccessKind);
        for (const QString& path : c.paths) {
            form.texts["Combo_Path_DB"] = path;
            m->HandleEvent(evPath);
        }
        EXPECT_EQ(shown().size() > before ? shown().last() : QString(), c.message)
            << shown().join('\n').toStdString();
        EXPECT_EQ(shop()->DBList.Count(), c.databases)
            << form.lines["TreeviewDB_Table"].join('\n').toStdString();
        m->HandleEvent(evBack);
    }
    // the model refuses a second database of a caption too
    TCmdCreateDef command(manager, checks);
    command.SourceName = "Database Connection 1";
    command.Path = command.DatabaseName = dbase;
    command.DBType = dbtDBase;
    command.CreateDefinitions(m->Describer(), cdDatabase);
    EXPECT_TRUE(command.Result);
    EXPECT_EQ(shown().last(), "DB already selected");
    EXPECT_EQ(shop()->DBList.Count(), 1);
    m->HandleEvent(evClose);
    expectStoredAfterReload();
}

// An alias whose database holds tables is not offered again for a new database.
TEST_F(ExplorerOnDBase, AnAliasInUseLeavesThePathBox) {
    for (const char* name : {"Stock", "Other"})
        SavePersistentAlias({name, "STANDARD", {"PATH=" + dbase, "DEFAULT DRIVER=DBASE"}, {}});
    auto m = open(0, "Database Connection 1");
    m->HandleEvent(evNewDatabase);
    form.texts["Combo_Database_Access"] = "BDE Alias";
    m->HandleEvent(evAccessKind);
    EXPECT_EQ(form.lines["Combo_Path_DB"], (QStringList{"Other", "Stock"}));
    form.texts["Combo_Path_DB"] = "Stock";
    m->HandleEvent(evPath);
    ASSERT_TRUE(form.lines["LBx_Table"].contains("Stock.dbf", Qt::CaseInsensitive))
        << shown().join('\n').toStdString();
    form.selected["LBx_Table"] = {form.lines["LBx_Table"].filter("Stock", Qt::CaseInsensitive)};
    m->HandleEvent(evAddTables);
    ASSERT_EQ(shop()->DBList.Count(), 2) << form.lines["TreeviewDB_Table"].join('\n').toStdString();
    m->HandleEvent(evNewDatabase);
    form.texts["Combo_Database_Access"] = "BDE Alias";
    m->HandleEvent(evAccessKind);
    EXPECT_EQ(form.lines["Combo_Path_DB"], QStringList{"Other"});
}

// A panel's second path moves the database it made; a kept one stays where it is.
TEST_F(ExplorerOnDBase, APanelsLaterPathMovesItsDatabase) {
    const QString first = home.filePath("Data/first");
    const QString second = home.filePath("Data/second");
    for (const QString& folder : {first, second}) {
        writeFile(folder + "/Parts.txt", "\"A-1\",12\r\n");
        writeFile(folder + "/Parts.sch",
                  "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
                  "DELIMITER=\"\r\nSEPARATOR=,\r\nFIELD1=Code,CHAR,10,00,00\r\n");
    }
    auto m = open(0, "Database Connection 1");
    m->HandleEvent(evNewDatabase);
    form.texts["Combo_Database_Access"] = "Text File";
    m->HandleEvent(evAccessKind);
    for (const QString& folder : {first, second}) {
        form.texts["Combo_Path_DB"] = folder;
        m->HandleEvent(evPath);
    }
    ASSERT_EQ(shop()->DBList.Count(), 2);
    TDBCtxt moved("Database Connection 1", second + " - Ascii - (Direct access)");
    EXPECT_NE(manager.GetDef(moved), nullptr)
        << form.lines["TreeviewDB_Table"].join('\n').toStdString();
    EXPECT_EQ(form.lines["LBx_Table"], QStringList{"Parts.txt"});
    // nothing added: the panel's Cancel drops it again
    m->HandleEvent(evBack);
    EXPECT_EQ(shop()->DBList.Count(), 1);
}

// A later Connect of the same kind, after a table was added and another refused, keeps the
// database that holds the table and makes a new one of the new folder, which offers all its own
// tables; nothing moves, in the tree or in the files.
TEST_F(Explorer, ALaterConnectNeverMovesADatabaseThatHoldsTables) {
    const QString d = home.filePath("Data/D");
    const QString e = home.filePath("Data/E");
    const auto table = [&](const QString& Folder, const QString& Name, const QString& Fields) {
        writeFile(Folder + "/" + Name + ".txt", "\"A-1\",12\r\n");
        if (!Fields.isEmpty())
            writeFile(Folder + "/" + Name + ".sch",
                      ("[" + Name.toUpper() + "]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n" +
                       "DELIMITER=\"\r\nSEPARATOR=,\r\n" + Fields)
                          .toUtf8());
    };
    table(d, "Parts", "FIELD1=Code,CHAR,10,00,00\r\nFIELD2=Qty,LONGINT,04,00,00\r\n");
    table(d, "Zone", {}); // no schema: refused
    table(e, "Parts", "FIELD1=Ref,CHAR,10,00,00\r\nFIELD2=Count,LONGINT,04,00,00\r\n");
    table(e, "Other", "FIELD1=Label,CHAR,20,00,00\r\n");
    auto m = open(1);
    const QString name = form.texts["Name_Source"];
    connect(*m, "Text File", d);
    EXPECT_EQ(form.lines["LBx_Table"], (QStringList{"Parts.txt", "Zone.txt"}));
    form.selected["LBx_Table"] = {"Parts.txt", "Zone.txt"};
    m->HandleEvent(evAddTables);
    EXPECT_FALSE(m->MayClose) << shown().join('\n').toStdString();
    EXPECT_EQ(form.lines["LBx_Table"], QStringList{"Zone.txt"});
    form.texts["Combo_Path_DB"] = e;
    m->HandleEvent(evPath);
    const QString captionD = d + " - Ascii - (Direct access)";
    const QString captionE = e + " - Ascii - (Direct access)";
    EXPECT_EQ(form.lines["TreeviewDB_Table"],
              (QStringList{captionD, " Parts.txt-Table", captionE}));
    EXPECT_EQ(form.lines["LBx_Table"], (QStringList{"Other.txt", "Parts.txt"}));
    form.selected["LBx_Table"] = form.lines["LBx_Table"];
    m->HandleEvent(evAddTables);
    EXPECT_TRUE(m->MayClose) << shown().join('\n').toStdString();
    m->HandleEvent(evClose);
    ASSERT_EQ(m->ModalResult, mrOk);
    const auto fields = [&](const QString& Caption) {
        TTableCtxt context(name, Caption, "Parts.txt");
        QStringList names;
        if (auto* parts = dynamic_cast<TTableDef*>(manager.GetDef(context)))
            parts->FieldList.GetNames(names);
        return names;
    };
    EXPECT_EQ(fields(captionD), (QStringList{"Code", "Qty"}));
    EXPECT_EQ(fields(captionE), (QStringList{"Ref", "Count"}));
    const QStringList saved = savedModel();
    EXPECT_EQ(sectionOf(saved, name + "_Src").filter(" DBList = ").value(0).section(" = ", 1),
              captionD + "," + captionE)
        << saved.join('\n').toStdString();
    EXPECT_EQ(sectionOf(saved, captionD + "_DB").filter(" TblList = ").value(0).section(" = ", 1),
              "Parts.txt");
    EXPECT_EQ(sectionOf(saved, captionE + "_DB").filter(" TblList = ").value(0).section(" = ", 1),
              "Other.txt,Parts.txt");
}

// Folders whose names differ only in letter case are two places: a later Connect to the other
// one neither lists its tables for the panel's database nor adds them there. The panel's
// database is one name to the model in either case: one that holds tables is refused as
// already selected, one that holds nothing moves.
TEST_F(Explorer, ALaterConnectToAFolderNamedInAnotherCaseIsAnotherPlace) {
    const QString d = home.filePath("Data/D");
    const QString lower = home.filePath("Data/d");
    const auto table = [&](const QString& Folder, const QString& Name, const QString& Fields) {
        writeFile(Folder + "/" + Name + ".txt", "\"A-1\",12\r\n");
        if (!Fields.isEmpty())
            writeFile(Folder + "/" + Name + ".sch",
                      ("[" + Name.toUpper() + "]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n" +
                       "DELIMITER=\"\r\nSEPARATOR=,\r\n" + Fields)
                          .toUtf8());
    };
    table(d, "Parts", "FIELD1=Code,CHAR,10,00,00\r\nFIELD2=Qty,LONGINT,04,00,00\r\n");
    table(d, "Zone", {}); // no schema: refused, the panel stays
    table(lower, "Other", "FIELD1=Label,CHAR,20,00,00\r\n");
    const QString captionD = d + " - Ascii - (Direct access)";
    const QString captionLower = lower + " - Ascii - (Direct access)";
    for (const bool holds : {true, false}) {
        SCOPED_TRACE(holds ? "the panel's database holds a table" : "it holds nothing");
        form = ScriptForm();
        messages.clear();
        auto m = open(1);
        const QString name = form.texts["Name_Source"];
        connect(*m, "Text File", d);
        if (holds) {
            form.selected["LBx_Table"] = {"Parts.txt", "Zone.txt"};
            m->HandleEvent(evAddTables);
            ASSERT_FALSE(m->MayClose) << shown().join('\n').toStdString();
        }
        messages.clear();
        form.texts["Combo_Path_DB"] = lower;
        m->HandleEvent(evPath);
        if (holds) {
            EXPECT_EQ(shown(), QStringList{"DB already selected"});
            EXPECT_EQ(form.lines["TreeviewDB_Table"], (QStringList{captionD, " Parts.txt-Table"}));
            EXPECT_TRUE(form.lines["LBx_Table"].isEmpty())
                << form.lines["LBx_Table"].join(',').toStdString();
        } else {
            EXPECT_EQ(form.lines["TreeviewDB_Table"], QStringList{captionLower});
            EXPECT_EQ(form.lines["LBx_Table"], QStringList{"Other.txt"});
        }
        form.selected["LBx_Table"] = form.lines["LBx_Table"];
        m->HandleEvent(evAddTables);
        const QStringList saved = savedModel();
        const QString kept = holds ? captionD : captionLower;
        EXPECT_EQ(sectionOf(saved, name + "_Src").filter(" DBList = ").value(0).section(" = ", 1),
                  kept)
            << saved.join('\n').toStdString();
        EXPECT_EQ(sectionOf(saved, kept + "_DB").filter(" TblList = ").value(0).section(" = ", 1),
                  holds ? "Parts.txt" : "Other.txt")
            << saved.join('\n').toStdString();
        if (!holds) {
            TTableCtxt context(name, captionLower, "Other.txt");
            QStringList fields;
            if (auto* other = dynamic_cast<TTableDef*>(manager.GetDef(context)))
                other->FieldList.GetNames(fields);
            EXPECT_EQ(fields, QStringList{"Label"});
        }
    }
}

// A connection string edited on the "Parameters" line is that database's alone: a workbook
// added afterwards takes none of it for its own connection.
TEST_F(ExplorerWithSource, AnEditedStringGoesToNoLaterDatabase) {
    const QString book = home.filePath("Data/book.xls");
    const std::string out = python(R"(
import sys, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Stock'); s.write(0, 0, 'CODE'); s.write(1, 0, 'A-1')
book.save(sys.argv[1])
print('written')
)",
                                   {book});
    REQUIRE_PEER(out.find("No module named") == std::string::npos, "python3-xlwt");
    auto m = open(0, "Database Connection 1");
    edit(*m, "Parameters", connection + ";Pwd=s3cret");
    ASSERT_EQ(database()->ConnectionString, connection + ";Pwd=s3cret");
    connect(*m, "Excel", book);
    EXPECT_EQ(form.lines["LBx_Table"], QStringList{"Stock$"}) << shown().join('\n').toStdString();
    TDBCtxt context("Database Connection 1", book + " - Excel - (Direct access)");
    auto* workbook = dynamic_cast<TDBDef*>(manager.GetDef(context));
    ASSERT_NE(workbook, nullptr) << form.lines["TreeviewDB_Table"].join('\n').toStdString();
    EXPECT_TRUE(workbook->Params.isEmpty()) << workbook->Params.toStdString();
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// A query name is refused when another query holds it, in any letter case: adding does not
// replace that query and a modification does not remove it; a query keeps its own name. Each
// step read back from the saved model files with crudini.
TEST_F(ExplorerWithSource, AQueryNameAnotherQueryHoldsIsRefused) {
    {
        auto m = open(0, "Database Connection 1");
        m->HandleEvent(evAddQuery);
        form.texts["edQueryName"] = "Stock2";
        form.lines["MemoSQL"] = {"SELECT Qty FROM Parts"};
        m->HandleEvent(evTestSQL);
        m->HandleEvent(evCreateQuery);
        ASSERT_EQ(queries(), (QStringList{"Stock", "Stock2"})) << shown().join('\n').toStdString();
        m->HandleEvent(evClose);
    }
    struct Row {
        const char* what;
        const char* modified; // the query opened for modification, none for "Add Query"
        const char* name;
        const char* sql;
        const char* message; // none when empty
        QStringList stored;  // "<query>: <first SQL line>" in the saved files
    };
    const Row rows[] = {
        {"Add with another query's name in another case",
         nullptr,
         "stock",
         "SELECT Id FROM Parts",
         "This name already exists",
         {"Stock: SELECT Name FROM Parts", "Stock2: SELECT Qty FROM Parts"}},
        {"Modify to another query's name",
         "Stock",
         "Stock2",
         "SELECT Id FROM Parts",
         "This name already exists",
         {"Stock: SELECT Name FROM Parts", "Stock2: SELECT Qty FROM Parts"}},
        {"Modify to a free name",
         "Stock",
         "Stock3",
         "SELECT Id FROM Parts",
         "",
         {"Stock2: SELECT Qty FROM Parts", "Stock3: SELECT Id FROM Parts"}},
        {"Modify keeping the name",
         "Stock2",
         "Stock2",
         "SELECT Id, Qty FROM Parts",
         "",
         {"Stock2: SELECT Id, Qty FROM Parts", "Stock3: SELECT Id FROM Parts"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        form = ScriptForm();
        auto m = open(0, "Database Connection 1");
        if (row.modified) {
            form.selected["TreeviewDB_Table"] = {QStringLiteral(" ") + row.modified + "-Query"};
            m->HandleEvent(evModifyQuery);
        } else {
            m->HandleEvent(evAddQuery);
        }
        const qsizetype before = shown().size();
        form.texts["edQueryName"] = row.name;
        form.lines["MemoSQL"] = {row.sql};
        m->HandleEvent(evSqlChanged);
        m->HandleEvent(evTestSQL);
        m->HandleEvent(row.modified ? evReplaceQuery : evCreateQuery);
        const QStringList told = shown().mid(before);
        EXPECT_EQ(told, *row.message ? QStringList{row.message} : QStringList())
            << told.join('\n').toStdString();
        EXPECT_EQ(m->MayClose, !*row.message); // a refusal keeps the panel open
        m->HandleEvent(evClose);
        const QStringList saved = savedModel();
        QStringList stored;
        for (const QString& query : queries())
            stored
                << query + ": " +
                       sectionOf(saved, query + "_Qry").filter(" 1 = ").value(0).section(" = ", 1);
        stored.sort();
        QStringList expected = row.stored;
        expected.sort();
        EXPECT_EQ(stored, expected) << saved.join('\n').toStdString();
    }
}

// A query name another query holds in another letter case of any script ("ωmega" beside
// "Ωmega", "été" beside "Été") is taken: "Add" with it and "Modify Query" of Stock to it are told
// and refused, and the saved model files, read with Python's configparser, keep both queries'
// texts. Only names that differed in the letters A to Z used to be told; the others replaced or
// removed the query that held the name.
TEST_F(ExplorerWithSource, AQueryNameInAnotherLetterCaseIsTakenInEveryScript) {
    const QStringList taken{"This name already exists"};
    for (const auto& pair : vantu::testing::NamesThatDifferInCaseOnly()) {
        SCOPED_TRACE(pair.Script);
        {
            form = ScriptForm();
            auto m = open(0, "Database Connection 1");
            m->HandleEvent(evAddQuery);
            form.texts["edQueryName"] = pair.First;
            form.lines["MemoSQL"] = {"SELECT Qty FROM Parts"};
            m->HandleEvent(evTestSQL);
            m->HandleEvent(evCreateQuery);
            ASSERT_TRUE(queries().contains(pair.First)) << shown().join('\n').toStdString();
            m->HandleEvent(evClose);
        }
        for (const char* modified : {static_cast<const char*>(nullptr), "Stock"}) {
            SCOPED_TRACE(modified ? "Modify Stock" : "Add");
            form = ScriptForm();
            auto m = open(0, "Database Connection 1");
            if (modified) {
                form.selected["TreeviewDB_Table"] = {QStringLiteral(" ") + modified + "-Query"};
                m->HandleEvent(evModifyQuery);
            } else {
                m->HandleEvent(evAddQuery);
            }
            const qsizetype before = shown().size();
            form.texts["edQueryName"] = pair.Second;
            form.lines["MemoSQL"] = {"SELECT Id FROM Parts"};
            m->HandleEvent(evSqlChanged);
            m->HandleEvent(evTestSQL);
            m->HandleEvent(modified ? evReplaceQuery : evCreateQuery);
            EXPECT_EQ(shown().mid(before), taken);
            EXPECT_FALSE(m->MayClose);
            m->HandleEvent(evClose);
        }
        ASSERT_TRUE(manager.SaveModel());
        QStringList read;
        QDirIterator it(folder(), {"*.ini", "*.Ini", "*.INI"}, QDir::Files);
        while (it.hasNext())
            read << configparserLines(it.next());
        for (const QString& line :
             {pair.First + "_Qry|Name=" + pair.First, pair.First + "_Qry|1=SELECT Qty FROM Parts",
              QString("Stock_Qry|1=SELECT Name FROM Parts")})
            EXPECT_TRUE(read.contains(line)) << line.toStdString() << "\n"
                                             << read.join('\n').toStdString();
        EXPECT_TRUE(read.filter(pair.Second + "_Qry|").isEmpty()) << read.join('\n').toStdString();
        EXPECT_FALSE(queries().contains(pair.Second));
    }
}

// A source of two databases, A (the SQLite file with Parts and the query Stock) and B (another
// SQLite file with Parts and Depot, and the query Levels): Delete, "Selected Fields..." and
// "Modify Query" on B's nodes act on B, the node's own database.
class ExplorerOfTwoDatabases : public ExplorerWithSource {
protected:
    void SetUp() override {
        ExplorerWithSource::SetUp();
        depot = home.filePath("Data/depot.db");
        sqlite(depot, "CREATE TABLE Parts (Id INTEGER PRIMARY KEY, Name VARCHAR(20));"
                      "CREATE TABLE Depot (Shelf VARCHAR(10), Level INTEGER, Zone VARCHAR(4));"
                      "INSERT INTO Depot VALUES ('S1', 1, 'N'), ('S2', 3, 'S');");
        const QString b = "Provider=QSQLITE;Data Source=" + depot;
        auto m = open(0, "Database Connection 1");
        connect(*m, "OLE DB Database", b);
        form.selected["LBx_Table"] = {"Depot", "Parts"};
        m->HandleEvent(evAddTables);
        // a query of B, made as the explorer makes one on a tested statement
        QSqlRecord result;
        result.append(QSqlField("Shelf", QMetaType(QMetaType::QString)));
        result.append(QSqlField("Level", QMetaType(QMetaType::Int)));
        TCmdCreateDef query(manager, checks);
        query.SourceName = "Database Connection 1";
        query.Path = query.DatabaseName = b;
        query.DBType = dbtADO;
        query.QueryName = "Levels";
        query.SqlLines = {"SELECT Shelf, Level FROM Depot"};
        query.ResultTable = result;
        query.CreateDefinitions(m->Describer(), cdQuery);
        ASSERT_TRUE(query.Result) << shown().join('\n').toStdString();
        m->HandleEvent(evClose);
        form = ScriptForm();
        a = WithoutPasswords(connection) + " - ADO - (Direct access)";
        this->b = WithoutPasswords(b) + " - ADO - (Direct access)";
    }
    TDBDef* databaseOf(const QString& Caption) {
        TDBCtxt context("Database Connection 1", Caption);
        return dynamic_cast<TDBDef*>(manager.GetDef(context));
    }
    static QStringList names(const TMObjectLst& List) {
        QStringList out;
        List.GetNames(out);
        return out;
    }

    QString depot, a, b;
};

TEST_F(ExplorerOfTwoDatabases, TheCommandsOfANodeTakeItsOwnDatabase) {
    ASSERT_NE(databaseOf(b), nullptr);
    auto m = open(0, "Database Connection 1");
    // "Selected Fields..." on a table and a query only B holds
    const struct {
        QString line;
        QStringList fields;
    } chosen[] = {{" Depot-Table", {"Shelf", "Level", "Zone"}},
                  {" Levels-Query", {"Shelf", "Level"}},
                  {" Parts-Table", {"Id", "Name"}}};
    for (const auto& c : chosen) {
        SCOPED_TRACE(c.line.toStdString());
        form.selected["TreeviewDB_Table"] = {c.line, b};
        m->HandleEvent(evChooseFields);
        EXPECT_EQ(m->State.Lines, c.fields);
    }
    // "Modify Query" on B's query shows its text and keeps it in B
    form.selected["TreeviewDB_Table"] = {" Levels-Query", b};
    m->HandleEvent(evModifyQuery);
    EXPECT_EQ(form.lines["MemoSQL"], QStringList{"SELECT Shelf, Level FROM Depot"});
    form.lines["MemoSQL"] = {"SELECT Shelf FROM Depot WHERE Level > 2"};
    m->HandleEvent(evSqlChanged);
    m->HandleEvent(evTestSQL);
    EXPECT_EQ(form.lines["dbgViewGrid"], (QStringList{"Shelf", "S2"}));
    m->HandleEvent(evReplaceQuery);
    EXPECT_EQ(names(databaseOf(a)->QueryList), QStringList{"Stock"});
    ASSERT_EQ(names(databaseOf(b)->QueryList), QStringList{"Levels"});
    TQueryCtxt levels("Database Connection 1", b, "Levels");
    EXPECT_EQ(dynamic_cast<TQueryDef*>(manager.GetDef(levels))->SQL,
              QStringList{"SELECT Shelf FROM Depot WHERE Level > 2"});
    // Delete on B's Parts asks about the table and removes B's only
    messages.queueAnswer(mrYes);
    form.selected["TreeviewDB_Table"] = {" Parts-Table", b};
    m->HandleEvent(evDelete);
    EXPECT_EQ(shown().last(), "Do you really want to delete the table : Parts ?");
    EXPECT_EQ(names(databaseOf(a)->TblList), QStringList{"Parts"});
    EXPECT_EQ(names(databaseOf(b)->TblList), QStringList{"Depot"});
    m->HandleEvent(evClose);
    const QStringList saved = savedModel();
    EXPECT_EQ(sectionOf(saved, a + "_DB").filter(" TblList = ").value(0).section(" = ", 1), "Parts")
        << saved.join('\n').toStdString();
}

// A query that cannot be read opens nothing.
TEST_F(ExplorerOfTwoDatabases, AQueryThatCannotBeReadOpensNothing) {
    auto m = open(0, "Database Connection 1");
    form.selected["TreeviewDB_Table"] = {" Gone-Query", b};
    m->HandleEvent(evModifyQuery);
    EXPECT_FALSE(form.visible.value("GBx_DBConnect"));
    EXPECT_TRUE(m->MayClose);
}

// The window names a node's database by the node's parent.
TEST_F(ExplorerOfTwoDatabases, TheWindowDeletesATableOfItsNodesDatabase) {
    TFDBDlg dialog(nullptr, 0, "Database Connection 1", checks, manager, nullptr);
    dialog.show();
    QTreeWidgetItem* parts = nullptr;
    for (int i = 0; i < dialog.TreeviewDB_Table->topLevelItemCount(); ++i) {
        QTreeWidgetItem* database = dialog.TreeviewDB_Table->topLevelItem(i);
        for (int c = 0; c < database->childCount(); ++c)
            if (database->text(0) == b && database->child(c)->text(0) == "Parts")
                parts = database->child(c);
    }
    ASSERT_NE(parts, nullptr);
    dialog.TreeviewDB_Table->setCurrentItem(parts);
    messages.queueAnswer(mrYes);
    QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
    EXPECT_EQ(names(databaseOf(a)->TblList), QStringList{"Parts"});
    EXPECT_EQ(names(databaseOf(b)->TblList), QStringList{"Depot"});
}

// OK while the connection panel is open says what to finish; the delete question names the
// kind of node; No changes nothing.
TEST_F(ExplorerOfTwoDatabases, OkAndDeleteSayWhatTheyConcern) {
    auto m = open(0, "Database Connection 1");
    const struct {
        int open;
        const char* told;
    } panels[] = {{evNewDatabase, "You must cancel or select a table !"},
                  {evAddQuery, "You must cancel or validate a query !"}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.told);
        m->HandleEvent(p.open);
        m->HandleEvent(evOk);
        EXPECT_EQ(shown().last(), p.told);
        EXPECT_FALSE(m->MayClose);
        m->HandleEvent(evBack);
    }
    const struct {
        QStringList selected;
        QString question;
    } nodes[] = {
        {{b}, "Do you really want to delete the database : " + b + " ?"},
        {{" Depot-Table", b}, "Do you really want to delete the table : Depot ?"},
        {{" Levels-Query", b}, "Do you really want to delete the query : Levels ?"},
    };
    const QStringList before = dumpModel(*manager.Model);
    for (const auto& n : nodes) {
        SCOPED_TRACE(n.question.toStdString());
        form.selected["TreeviewDB_Table"] = n.selected;
        form.enabled["btnDelete"] = true;
        messages.queueAnswer(mrNo);
        m->HandleEvent(evDelete);
        EXPECT_EQ(shown().last(), n.question);
        EXPECT_FALSE(form.enabled["btnDelete"]);
        EXPECT_TRUE(form.enabled["Add"]);
    }
    EXPECT_EQ(dumpModel(*manager.Model), before);
}

// A BDE alias is refused by the folder it names when that is a work database's folder.
TEST_F(Explorer, AnAliasOfAWorkFolderIsRefused) {
    TAliasInfo work{"Work", "STANDARD", {"PATH=" + WorkDatabaseFolder(WorkAliasSid) + "/"}, {}};
    SavePersistentAlias(work);
    auto m = open(1);
    connect(*m, "BDE Alias", "Work");
    EXPECT_EQ(shown().last(), "This directory path is reserved to Vantu !");
    EXPECT_EQ(form.lines["TreeviewDB_Table"], QStringList{});
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// The wizard's path page by kind: a folder or a database file to browse for, with the kind's
// filter; each kind keeps its own history of the paths that gave tables.
TEST_F(Explorer, TheWizardsPathPageBrowsesByKind) {
    vantu::testing::ScopedFontScale scale(1.25);
    const QString folder = home.filePath("Data/text");
    writeFile(folder + "/Parts.txt", "\"A-1\",12\r\n");
    writeFile(folder + "/Parts.sch",
              "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
              "DELIMITER=\"\r\nSEPARATOR=,\r\nFIELD1=Code,CHAR,10,00,00\r\n");
    const struct {
        const char* kind;
        bool folder;
        const char* filter;
        const char* label;
    } kinds[] = {{"Text File", true, "", "Choose the path:"},
                 {"DBase", true, "", "Choose the path:"},
                 {"Excel", false, "Excel Microsoft File (*.xls)|*.xls", "Choose the database:"},
                 {"Access", false, "Acess Microsoft File (*.mdb)|*.mdb", "Choose the database:"},
                 {"Interbase", false, "Base InterBase (*.gdb)|*.gdb", "Choose the database:"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        TWizardDatabaseDlg dialog(checks, manager, nullptr);
        dialog.show();
        auto next = [&] {
            QTest::mouseClick(dialog.FieldWizard->NextButton(), Qt::LeftButton);
            QApplication::processEvents();
            return dialog.WizField->currentIndex();
        };
        ASSERT_EQ(next(), 1);
        ASSERT_EQ(next(), 2);
        dialog.Combo_Database_Access->setCurrentText(k.kind);
        ASSERT_EQ(next(), 3);
        EXPECT_TRUE(dialog.Browse->isVisible());
        EXPECT_EQ(dialog.L_Chose->text(), k.label);
        EXPECT_EQ(dialog.Combo_Path_DB->core().Section, k.kind);
        EXPECT_EQ(dialog.Combo_Path_DB->core().MaxItems, 5);
        QString asked = "none";
        dialog.Browse->chooseFolder = [&](const QString&, const QString&) {
            asked = "folder";
            return std::pair<bool, QString>(true, folder);
        };
        dialog.Browse->chooseFile = [&](const QString& Filter, const QString&) {
            asked = Filter;
            return std::pair<bool, QString>(true, folder + "/Parts.txt");
        };
        QTest::mouseClick(dialog.Browse, Qt::LeftButton);
        EXPECT_EQ(asked, k.folder ? QString("folder") : QString(k.filter));
        EXPECT_EQ(dialog.Combo_Path_DB->currentText(), k.folder ? folder : folder + "/Parts.txt");
        EXPECT_EQ(vantu::testing::cutTexts(dialog), QStringList());
        if (std::string(k.kind) == "Text File") {
            const QByteArray shots = qgetenv("VANTU_FORM_SHOTS");
            if (!shots.isEmpty())
                dialog.grab().save(QString::fromLocal8Bit(shots) + "/WizardDatabaseDlg-path.png");
            ASSERT_EQ(next(), 5) << shown().join('\n').toStdString();
        }
    }
    // the text folder that gave tables is kept under its kind, read back by configparser
    const QStringList history = configparserLines(home.filePath("DataPath.ini"));
    EXPECT_TRUE(history.contains("Text File|Item0=" + folder)) << history.join('\n').toStdString();
    EXPECT_TRUE(history.filter("DBase|Item").isEmpty());
}

// F1 and the wizard's "Help" open each window's topic; the explorer's topic follows its tab.
TEST_F(Explorer, HelpOpensTheTopicOfEachWindowAndTab) {
    std::vector<QUrl> opened;
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        opened.push_back(Url);
        return true;
    });
    TFDBDlg explorer(nullptr, 1, {}, checks, manager, nullptr);
    explorer.show();
    TWizardDatabaseDlg wizard(checks, manager, nullptr);
    wizard.show();
    const struct {
        const char* what;
        std::function<void()> ask;
        int topic;
    } cases[] = {
        {"explorer, DataSet tab",
         [&] {
             explorer.PageControl->setCurrentIndex(0);
             QTest::keyClick(explorer.TreeviewDB_Table, Qt::Key_F1);
         },
         4913},
        {"explorer, Parameters tab",
         [&] {
             explorer.PageControl->setCurrentIndex(1);
             QTest::keyClick(explorer.Name_Source, Qt::Key_F1);
         },
         4910},
        {"wizard, F1", [&] { QTest::keyClick(wizard.Name_Source, Qt::Key_F1); }, 4502},
        {"wizard, Help",
         [&] { QTest::mouseClick(wizard.FieldWizard->HelpButton(), Qt::LeftButton); }, 4502},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        c.ask();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(
            opened[0].toLocalFile().endsWith("/html/hs" + QString::number(c.topic) + ".htm"))
            << opened[0].toString().toStdString();
    }
    setHelpOpener(previous);
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// A folder D python3-dbf wrote a dBase table into (Stock.dbf, its SOLD a date, its OK a truth
// value), with a text table beside it (Parts.txt with its schema) and one without a schema
// (Loose.txt); the alias Depot names D.
class ExplorerOnAFolder : public Explorer {
protected:
    void SetUp() override {
        Explorer::SetUp();
        d = home.filePath("Data/d");
        QDir().mkpath(d);
        dates = linesOf(python(R"(
import sys, warnings, datetime; warnings.simplefilter('ignore'); import dbf
t = dbf.Table(sys.argv[1] + '/Stock.dbf', 'CODE C(10); SOLD D; OK L', dbf_type='db3')
t.open(dbf.READ_WRITE)
for row in [('A-1', datetime.date(2024, 3, 12), True), ('B-2', None, False),
            ('C-3', datetime.date(1999, 12, 31), None)]:
    t.append(row)
t.close()
t.open(dbf.READ_ONLY)
for r in t: print(r.sold.strftime('%d/%m/%Y') if r.sold else '')
)",
                               {d}));
        REQUIRE_PEER(dates.size() == 3, "python3-dbf");
        writeFile(d + "/Parts.txt", "\"A-1\",12\r\n");
        writeFile(d + "/Parts.sch", "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
                                    "DELIMITER=\"\r\nSEPARATOR=,\r\nFIELD1=Code,CHAR,10,00,00\r\n");
        writeFile(d + "/Loose.txt", "\"B-2\",3\r\n");
        SavePersistentAlias({"Depot", "STANDARD", {"PATH=" + d, "DEFAULT DRIVER=DBASE"}, {}});
    }
    // A new source of the alias Depot's database with its table Stock, closed with OK.
    void addDepotsStock() {
        auto m = open(1);
        connect(*m, "BDE Alias", "Depot");
        form.selected["LBx_Table"] = form.lines["LBx_Table"].filter("Stock", Qt::CaseInsensitive);
        m->HandleEvent(evAddTables);
        m->HandleEvent(evClose);
        ASSERT_EQ(m->ModalResult, mrOk) << shown().join('\n').toStdString();
    }
    // The panel's access kind and path, then Connect.
    void choose(TMediator& M, const QString& Kind, const QString& Path) {
        form.texts["Combo_Database_Access"] = Kind;
        M.HandleEvent(evAccessKind);
        form.texts["Combo_Path_DB"] = Path;
        M.HandleEvent(evPath);
    }
    QStringList databases(const QString& Source) {
        QStringList names;
        if (TSourceDef* made = this->source(Source))
            made->DBList.GetNames(names);
        return names;
    }
    TDBDef* databaseOf(const QString& Source, const QString& Caption) {
        TDBCtxt context(Source, Caption);
        return dynamic_cast<TDBDef*>(manager.GetDef(context));
    }

    QString d;
    QStringList dates; // the dates python3-dbf reads back, dd/mm/yyyy
};

// Another access kind or alias flag at a later Connect makes the panel's database of that kind:
// the table goes into a database of the kind the panel shows and the other kind's empty one
// goes. A table that cannot be added keeps the panel open, its reason told.
TEST_F(ExplorerOnAFolder, AnotherAccessKindAtConnectMakesThePanelsDatabaseThatKind) {
    struct Case {
        const char* what;
        QString firstKind, firstPath, kind, path;
        const char* table;
        QString caption; // the one database of the source afterwards
        QString message; // the last message, none when empty
    };
    const Case cases[] = {
        {"DBase, then Text File", "DBase", d, "Text File", d, "Parts.txt",
         d + " - Ascii - (Direct access)", ""},
        {"an alias, then its folder", "BDE Alias", "Depot", "DBase", d, "Stock.dbf",
         d + " - DBase - (Direct access)", ""},
        {"a folder, then an alias", "DBase", d, "BDE Alias", "Depot", "Stock",
         "Depot - DBase - (BDE Alias)", ""},
        {"a text table without its schema", "DBase", d, "Text File", d, "Loose.txt",
         d + " - Ascii - (Direct access)", "File not found : " + d + "/Loose.sch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form = ScriptForm();
        auto m = open(1);
        const QString name = form.texts["Name_Source"];
        m->HandleEvent(evNewDatabase);
        choose(*m, c.firstKind, c.firstPath);
        ASSERT_EQ(databases(name).size(), 1) << shown().join('\n').toStdString();
        choose(*m, c.kind, c.path);
        const QStringList offered = form.lines["LBx_Table"].filter(c.table, Qt::CaseInsensitive);
        ASSERT_EQ(offered.size(), 1) << form.lines["LBx_Table"].join('\n').toStdString();
        EXPECT_EQ(databases(name), QStringList{c.caption}) << shown().join('\n').toStdString();
        const qsizetype before = shown().size();
        form.selected["LBx_Table"] = offered;
        m->HandleEvent(evAddTables);
        TDBDef* made = databaseOf(name, c.caption);
        ASSERT_NE(made, nullptr);
        QStringList tables;
        made->TblList.GetNames(tables);
        if (c.message.isEmpty()) {
            EXPECT_EQ(shown().mid(before), QStringList());
            EXPECT_EQ(tables, offered);
            EXPECT_TRUE(m->MayClose);
            EXPECT_TRUE(form.lines["TreeviewDB_Table"].contains(" " + offered.first() + "-Table"));
        } else {
            EXPECT_EQ(shown().mid(before), QStringList{c.message});
            EXPECT_EQ(tables, QStringList());
            EXPECT_FALSE(m->MayClose); // the panel stays on the tables offered
            EXPECT_EQ(form.lines["LBx_Table"].filter(c.table).size(), 1);
            m->HandleEvent(evBack);
        }
        m->HandleEvent(evClose);
        EXPECT_EQ(m->ModalResult, c.message.isEmpty() ? mrOk : mrCancel);
    }
    // the sources kept read back from the files
    const QStringList saved = savedModel();
    EXPECT_TRUE(saved.contains("[ " + d + " - Ascii - (Direct access)_DB ] TblList = Parts.txt"))
        << saved.join('\n').toStdString();
    EXPECT_TRUE(saved.filter(d + " - DBase - (Direct access)_DB ] TblList = Stock").size() == 1)
        << saved.join('\n').toStdString();
    EXPECT_TRUE(saved.filter("Depot - DBase - (BDE Alias)_DB ] TblList = Stock").size() == 1);
}

// A text table whose schema was written in capitals beside it ("PARTS.SCH" beside "PARTS.TXT") is
// added with the schema's fields, as the text reader reads them; no second schema appears. It
// used to be refused with "File not found : <folder>/PARTS.sch".
TEST_F(ExplorerOnAFolder, ATextTableTakesItsSchemaWrittenInCapitals) {
    const QString caps = home.filePath("Data/caps");
    QDir().mkpath(caps);
    writeFile(caps + "/PARTS.TXT", "\"A-1\",12\r\n");
    writeFile(caps + "/PARTS.SCH", "[PARTS]\r\nFILETYPE=VARYING\r\nCHARSET=ascii\r\n"
                                   "DELIMITER=\"\r\nSEPARATOR=,\r\nFIELD1=Code,CHAR,10,00,00\r\n"
                                   "FIELD2=Qty,LONGINT,4,00,10\r\n");
    auto m = open(1);
    const QString name = form.texts["Name_Source"];
    connect(*m, "Text File", caps);
    ASSERT_EQ(form.lines["LBx_Table"], QStringList{"PARTS.TXT"})
        << shown().join('\n').toStdString();
    const qsizetype before = shown().size();
    form.selected["LBx_Table"] = {"PARTS.TXT"};
    m->HandleEvent(evAddTables);
    EXPECT_EQ(shown().mid(before), QStringList());
    EXPECT_TRUE(m->MayClose);
    m->HandleEvent(evClose);
    EXPECT_EQ(m->ModalResult, mrOk);
    TDBDef* made = databaseOf(name, caps + " - Ascii - (Direct access)");
    ASSERT_NE(made, nullptr);
    TTableCtxt parts(name, made->Name, "PARTS.TXT");
    auto* table = dynamic_cast<TTableDef*>(manager.GetDef(parts));
    ASSERT_NE(table, nullptr);
    QStringList fields;
    table->FieldList.GetNames(fields);
    EXPECT_EQ(fields, (QStringList{"Code", "Qty"}));
    EXPECT_EQ(QDir(caps).entryList({"*.sch"}, QDir::Files), QStringList{"PARTS.SCH"});
}

// Of several tables added at once, the one that cannot be added stops the run: those before it
// are in the database and gone from the list, the panel stays open on the rest.
TEST_F(ExplorerOnAFolder, ARefusedTableKeepsThePanelOnTheTablesLeft) {
    auto m = open(1);
    const QString name = form.texts["Name_Source"];
    connect(*m, "Text File", d);
    ASSERT_EQ(form.lines["LBx_Table"], (QStringList{"Loose.txt", "Parts.txt"}));
    form.selected["LBx_Table"] = {"Parts.txt", "Loose.txt"};
    m->HandleEvent(evAddTables);
    EXPECT_EQ(shown().last(), "File not found : " + d + "/Loose.sch");
    EXPECT_FALSE(m->MayClose);
    EXPECT_EQ(form.lines["LBx_Table"], QStringList{"Loose.txt"});
    EXPECT_TRUE(form.lines["TreeviewDB_Table"].contains(" Parts.txt-Table"));
    m->HandleEvent(evBack); // what was added stays
    EXPECT_EQ(databases(name), QStringList{d + " - Ascii - (Direct access)"});
    m->HandleEvent(evClose);
    EXPECT_EQ(m->ModalResult, mrOk);
}

// A query's column that comes from a dBase date stays a date whatever the query calls it:
// "SOLD AS Shipped", straight from the table or through a subquery, made in the explorer, is a
// date field of the query, and reads through the layer as the dates python3-dbf wrote, printed in
// the user's short date format.
TEST_F(ExplorerOnAFolder, AQueryColumnOfADateIsADateWhateverItsName) {
    TFormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    settings.DateSeparator = QLatin1Char('/');
    ScopedFormatSettings scope(settings);
    const struct {
        const char* query;
        QStringList sql;
    } queries[] = {
        {"Sold", {"SELECT SOLD AS Shipped FROM Stock ORDER BY CODE"}},
        {"Shipping",
         {"SELECT CODE, Shipped FROM", "(SELECT CODE, SOLD AS Shipped FROM Stock) ORDER BY CODE"}},
    };
    auto m = open(1);
    const QString name = form.texts["Name_Source"];
    connect(*m, "DBase", d);
    form.selected["LBx_Table"] = {"Stock.dbf"};
    m->HandleEvent(evAddTables);
    for (const auto& q : queries) {
        m->HandleEvent(evAddQuery);
        form.texts["edQueryName"] = q.query;
        form.lines["MemoSQL"] = q.sql;
        m->HandleEvent(evTestSQL);
        m->HandleEvent(evCreateQuery);
    }
    m->HandleEvent(evClose);
    ASSERT_EQ(m->ModalResult, mrOk) << shown().join('\n').toStdString();
    ASSERT_TRUE(manager.SaveModel());
    const QString caption = d + " - DBase - (Direct access)";
    for (const auto& q : queries) {
        SCOPED_TRACE(q.query);
        TQueryCtxt context(name, caption, q.query);
        auto* query = dynamic_cast<TQueryDef*>(manager.GetDef(context));
        ASSERT_NE(query, nullptr) << shown().join('\n').toStdString();
        TQFieldCtxt shipped(name, caption, q.query, "Shipped");
        auto* field = dynamic_cast<TQFieldDef*>(manager.GetDef(shipped));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->FldType, ftDateField);

        TTablestore_In service;
        QStringList lines;
        std::uint8_t status = 9;
        service.InitAnswer(
            ctQuery, {"SourceName=" + name, "LDBName=" + caption, "QueryName=" + QString(q.query)},
            lines, status);
        ASSERT_EQ(status, 0) << shown().join('\n').toStdString();
        service.Start(status, QString());
        QStringList printed;
        bool atEnd = status != 0;
        for (int guard = 0; !atEnd && guard < 10; ++guard) {
            QVariant value;
            service.GetCurrent("Shipped", value);
            EXPECT_TRUE(value.isNull() || value.typeId() == QMetaType::QDate) << value.typeName();
            printed << (value.isNull() ? QString()
                                       : DateToStr(fromQDateTime(value.toDate().startOfDay())));
            service.GoNext(atEnd);
        }
        EXPECT_EQ(printed, dates);
        service.FreeAnswer();
    }
}

// The work-folder guard stands on every road that gives a database its place: an alias whose
// folder is Sid's is refused when an alias database is moved onto it through "Properties" or
// its "Parameters" line, and when the wizard is given it.
TEST_F(ExplorerOnAFolder, AnAliasOfAWorkFolderIsRefusedOnEveryRoad) {
    SavePersistentAlias({"Work",
                         "STANDARD",
                         {"PATH=" + WorkDatabaseFolder(WorkAliasSid) + "/", "DEFAULT DRIVER=DBASE"},
                         {}});
    ASSERT_NO_FATAL_FAILURE(addDepotsStock());
    const QString caption = "Depot - DBase - (BDE Alias)";
    const QString reserved = "This directory path is reserved to Vantu !";
    const struct {
        const char* road;
        std::function<void(TMediator&)> move;
    } roads[] = {
        {"Properties",
         [&](TMediator& M) {
             form.selected["TreeviewDB_Table"] = {caption};
             M.HandleEvent(evTreeSelect);
             M.HandleEvent(evProperties);
             ASSERT_TRUE(form.visible["GBx_DBConnect"]);
             form.texts["Combo_Path_DB"] = "Work";
             M.HandleEvent(evPath);
             M.HandleEvent(evBack);
         }},
        {"the Parameters line",
         [&](TMediator& M) {
             const QStringList lines = form.lines["TVPrameters"];
             M.State.ParamLine = static_cast<int>(lines.indexOf("\tParameters: Depot"));
             ASSERT_GE(M.State.ParamLine, 0) << lines.join('\n').toStdString();
             M.State.ParamText = "Work";
             M.HandleEvent(evParamCommit);
             M.HandleEvent(evParamReadBack);
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        form = ScriptForm();
        auto m = open(0, "Database Connection 1");
        const qsizetype before = shown().size();
        r.move(*m);
        EXPECT_EQ(shown().mid(before), QStringList{reserved});
        TDBDef* database = databaseOf("Database Connection 1", caption);
        ASSERT_NE(database, nullptr);
        EXPECT_EQ(database->ConnectionString, "Depot");
        EXPECT_TRUE(form.lines["TreeviewDB_Table"].contains(caption));
    }
    // the wizard keeps its alias page
    form = ScriptForm();
    TWizardMediator wizard(form, checks, manager, nullptr);
    form.texts["Name_Source"] = "Wizard";
    ASSERT_EQ(wizard.Step(TWizardMediator::StepOf(1, true)), 2);
    form.texts["Combo_Database_Access"] = "BDE Alias";
    ASSERT_EQ(wizard.Step(TWizardMediator::StepOf(2, true)), 4);
    form.selected["ListBox_Alias_BDE"] = {"Work"};
    EXPECT_EQ(wizard.Step(TWizardMediator::StepOf(4, true)), 4);
    EXPECT_EQ(shown().last(), reserved);
}

// An alias database goes to another alias only of its own kind, and to one that is there: its
// tables and queries would not follow a database of another kind.
TEST_F(ExplorerOnAFolder, AnAliasDatabaseKeepsItsKind) {
    const QString px = home.filePath("Data/px");
    QDir().mkpath(px);
    SavePersistentAlias({"Boxes", "STANDARD", {"PATH=" + px, "DEFAULT DRIVER=PARADOX"}, {}});
    SavePersistentAlias({"Shelf", "STANDARD", {"PATH=" + d, "DEFAULT DRIVER=DBASE"}, {}});
    ASSERT_NO_FATAL_FAILURE(addDepotsStock());
    const struct {
        const char* alias;
        QString message; // none: moved
        QString caption; // of the database afterwards
    } moves[] = {
        {"Boxes",
         "This alias reaches another kind of database: the tables and queries would not "
         "follow.",
         "Depot - DBase - (BDE Alias)"},
        {"Nowhere", "BDE alias not found", "Depot - DBase - (BDE Alias)"},
        {"Shelf", "", "Shelf - DBase - (BDE Alias)"},
    };
    auto m = open(0, "Database Connection 1");
    for (const auto& move : moves) {
        SCOPED_TRACE(move.alias);
        const qsizetype before = shown().size();
        const QStringList lines = form.lines["TVPrameters"];
        m->State.ParamLine =
            static_cast<int>(lines.indexOf(lines.filter("\tParameters: ").value(0)));
        ASSERT_GE(m->State.ParamLine, 0) << lines.join('\n').toStdString();
        m->State.ParamText = move.alias;
        m->HandleEvent(evParamCommit);
        m->HandleEvent(evParamReadBack);
        EXPECT_EQ(shown().mid(before),
                  move.message.isEmpty() ? QStringList() : QStringList{move.message});
        EXPECT_EQ(databases("Database Connection 1"), QStringList{move.caption});
        const TDBDef* now = databaseOf("Database Connection 1", move.caption);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->DBtype, dbtDBase);
    }
}

// Choosing "OLE DB Database" or "Oracle" drops the empty database the panel made for another
// kind: its connection string is put together anew.
TEST_F(ExplorerOnAFolder, AConnectionStringKindDropsThePanelsEmptyDatabase) {
    for (const char* kind : {"OLE DB Database", "Oracle"}) {
        SCOPED_TRACE(kind);
        form = ScriptForm();
        auto m = open(1);
        const QString name = form.texts["Name_Source"];
        m->HandleEvent(evNewDatabase);
        choose(*m, "DBase", d);
        ASSERT_EQ(databases(name).size(), 1);
        form.texts["Combo_Database_Access"] = kind;
        m->HandleEvent(evAccessKind);
        EXPECT_EQ(databases(name), QStringList());
        EXPECT_EQ(form.lines["TreeviewDB_Table"], QStringList());
        EXPECT_EQ(form.lines["LBx_Table"], QStringList());
        EXPECT_FALSE(m->MayClose);
        // the new string makes the panel's database
        form.texts["Combo_Path_DB"] = connection;
        if (std::string(kind) == "OLE DB Database") {
            m->HandleEvent(evPath);
            EXPECT_EQ(databases(name).size(), 1) << shown().join('\n').toStdString();
        }
        m->HandleEvent(evBack);
        m->HandleEvent(evClose);
    }
}

// The result grid shows truth values as such: a SQLite BOOLEAN column sqlite3 wrote and a dBase
// logical field python3-dbf wrote read "True" and "False", an empty one nothing.
TEST_F(ExplorerOnAFolder, TheResultGridShowsTruthValues) {
    sqlite(db, "CREATE TABLE Flags (Id INTEGER, Ok BOOLEAN);"
               "INSERT INTO Flags VALUES (1, 1), (2, 0), (3, NULL);");
    const struct {
        const char* kind;
        QString path;
        const char* table;
        QString sql;
        QStringList grid;
    } cases[] = {
        {"OLE DB Database",
         connection,
         "Flags",
         "SELECT Id, Ok FROM Flags ORDER BY Id",
         {"Id\tOk", "1\tTrue", "2\tFalse", "3\t"}},
        {"DBase",
         d,
         "Stock.dbf",
         "SELECT CODE, OK FROM Stock ORDER BY CODE",
         {"CODE\tOK", "A-1\tTrue", "B-2\tFalse", "C-3\t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        form = ScriptForm();
        auto m = open(1);
        connect(*m, c.kind, c.path);
        form.selected["LBx_Table"] = {c.table};
        m->HandleEvent(evAddTables);
        m->HandleEvent(evAddQuery);
        form.lines["MemoSQL"] = {c.sql};
        m->HandleEvent(evTestSQL);
        EXPECT_EQ(form.lines["dbgViewGrid"], c.grid) << shown().join('\n').toStdString();
        m->HandleEvent(evBack);
        m->HandleEvent(evClose);
    }
}

// The path box says what it holds by the access kind, one label at a time; "Refresh" reads the
// aliases and data sources again. The window stays whole with a larger font.
TEST_F(ExplorerOnAFolder, ThePathBoxSaysWhatItHolds) {
    vantu::testing::ScopedFontScale scale(1.25);
    TFDBDlg dialog(nullptr, 1, {}, checks, manager, nullptr);
    dialog.show();
    QTest::mouseClick(dialog.Add, Qt::LeftButton);
    ASSERT_TRUE(dialog.GBx_DBConnect->isVisible());
    const struct {
        const char* kind;
        QLabel* label;
        const char* text;
        bool refresh;
    } kinds[] = {
        {"DBase", dialog.L_Directory, "Directory:", false},
        {"Excel", dialog.L_FileName, "File name:", false},
        {"BDE Alias", dialog.L_DBName, "Database name:", true},
        {"ODBC DataSource", dialog.L_DBName, "Database name:", true},
        {"OLE DB Database", dialog.L_ServerName, "Connection String", false},
        {"Oracle", dialog.L_ServerName, "Server name :", false},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        dialog.Combo_Database_Access->setCurrentText(k.kind);
        QStringList shownLabels;
        for (QLabel* label :
             {dialog.L_Directory, dialog.L_DBName, dialog.L_FileName, dialog.L_ServerName})
            if (label->isVisible())
                shownLabels << label->text();
        EXPECT_EQ(shownLabels, QStringList{k.text});
        EXPECT_TRUE(k.label->isVisible());
        EXPECT_EQ(dialog.Refresh->isVisible(), k.refresh);
        QApplication::processEvents(); // the layout takes the label's new text
        EXPECT_EQ(vantu::testing::cutTexts(dialog), QStringList());
    }
    // an alias made meanwhile is offered after "Refresh"
    dialog.Combo_Database_Access->setCurrentText("BDE Alias");
    EXPECT_EQ(itemsOf(*dialog.Combo_Path_DB), QStringList{"Depot"});
    SavePersistentAlias({"Annex", "STANDARD", {"PATH=" + d, "DEFAULT DRIVER=DBASE"}, {}});
    QTest::mouseClick(dialog.Refresh, Qt::LeftButton);
    EXPECT_EQ(itemsOf(*dialog.Combo_Path_DB), (QStringList{"Annex", "Depot"}));
    dialog.reject();
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// "Add Table(s)" on a database of a connection string with a password, "OLE DB Database" or
// "Oracle", shows the string without it, in the path box as everywhere in the window; the table
// it adds goes to the database as it is stored, the password kept: in no model file and not in
// the work catalogue (sqlite3), given back when the model is read again, and the database opens
// with it.
TEST_F(Explorer, AddTablesShowsAConnectionStringWithoutItsPassword) {
    const QString secret = "s3cret-Pwd";
    const struct {
        const char* kind;
        QString string;   // without its password
        const char* word; // the kind in the database's caption
    } cases[] = {
        {"OLE DB Database", connection, "ADO"},
        // SQLite's ODBC driver stands in for the server
        {"Oracle", "Driver=SQLite3;Database=" + db, "Oracle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString stored = c.string + ";Pwd=" + secret;
        form = ScriptForm();
        QString name;
        {
            auto m = open(1);
            name = form.texts["Name_Source"];
            connect(*m, c.kind, stored);
            ASSERT_TRUE(form.lines["LBx_Table"].contains("Parts"))
                << shown().join('\n').toStdString();
            form.selected["LBx_Table"] = {"Parts"};
            m->HandleEvent(evAddTables);
            m->HandleEvent(evClose);
            ASSERT_EQ(m->ModalResult, mrOk) << shown().join('\n').toStdString();
        }
        const QString caption = WithoutPasswords(stored) + " - " + c.word + " - (Direct access)";
        {
            TFDBDlg dialog(nullptr, 0, name, checks, manager, nullptr);
            dialog.show();
            QTest::mouseClick(dialog.Add, Qt::LeftButton);
            ASSERT_TRUE(dialog.GBx_DBConnect->isVisible());
            EXPECT_EQ(dialog.Combo_Path_DB->currentText(), WithoutPasswords(stored));
            for (QComboBox* box : dialog.findChildren<QComboBox*>())
                for (int i = -1; i < box->count(); ++i)
                    EXPECT_FALSE((i < 0 ? box->currentText() : box->itemText(i)).contains(secret))
                        << box->objectName().toStdString();
            for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
                EXPECT_FALSE(edit->text().contains(secret)) << edit->objectName().toStdString();
            ASSERT_EQ(dialog.LBx_Table->count(), 1);
            dialog.LBx_Table->item(0)->setSelected(true);
            QTest::mouseClick(dialog.Add_table, Qt::LeftButton);
            EXPECT_FALSE(dialog.GBx_DBConnect->isVisible()) << shown().join('\n').toStdString();
            QTest::mouseClick(dialog.Ok, Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
        ASSERT_TRUE(manager.SaveModel());
        REQUIRE_PEER("grep");
        EXPECT_EQ(vantu::testing::runCommand(
                      "grep -rl " + vantu::testing::shellQuoted(secret.toStdString()) + " " +
                      vantu::testing::shellQuoted(folder().toStdString())),
                  "");
        // nor in the work catalogue, which keeps the string without it
        const QString catalogue = sid("SELECT * FROM LstDB");
        EXPECT_TRUE(catalogue.contains(c.string)) << catalogue.toStdString();
        EXPECT_FALSE(catalogue.contains(secret)) << catalogue.toStdString();
        TModelManager again;
        TDBCtxt context(name, caption);
        auto* database = dynamic_cast<TDBDef*>(again.GetDef(context));
        ASSERT_NE(database, nullptr);
        EXPECT_EQ(database->ConnectionString, stored);
        QStringList tables;
        database->TblList.GetNames(tables);
        EXPECT_EQ(tables, (QStringList{"Parts", "Clients"}));
        TTablestore_In service;
        QStringList lines;
        std::uint8_t status = 9;
        service.InitAnswer(ctTable,
                           {"SourceName=" + name, "LDBName=" + caption, "LTableName=Clients"},
                           lines, status);
        EXPECT_EQ(status, 0) << shown().join('\n').toStdString();
        EXPECT_TRUE(lines.filter(secret).isEmpty()) << lines.join('\n').toStdString();
        service.FreeAnswer();
    }
}

// A query is made or changed on a database of the tree: the panel shows that database's access
// kind and place, neither to be changed there, and a path given anyway makes no database; the
// query goes to the database it was tested on.
TEST_F(ExplorerWithSource, AQueryStaysWithTheDatabaseItIsTestedOn) {
    {
        TFDBDlg dialog(nullptr, 0, "Database Connection 1", checks, manager, nullptr);
        dialog.show();
        const auto fixed = [&](const char* what) {
            SCOPED_TRACE(what);
            EXPECT_TRUE(dialog.GBx_DBConnect->isVisible());
            EXPECT_EQ(dialog.Combo_Database_Access->currentText(), "OLE DB Database");
            EXPECT_EQ(dialog.Combo_Path_DB->currentText(), connection);
            for (QWidget* control : std::initializer_list<QWidget*>{
                     dialog.Combo_Database_Access, dialog.Combo_Path_DB, dialog.Btn_GetTable,
                     dialog.TreeviewDB_Table, dialog.Add, dialog.btnAddQuery, dialog.btnDelete})
                EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
            EXPECT_FALSE(dialog.btnConnect->isVisible());
            EXPECT_TRUE(dialog.edQueryName->isEnabled());
        };
        QTest::mouseClick(dialog.btnAddQuery, Qt::LeftButton);
        fixed("Add Query");
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        EXPECT_TRUE(dialog.Combo_Database_Access->isEnabled());
        dialog.TreeviewDB_Table->setCurrentItem(dialog.TreeviewDB_Table->topLevelItem(0)->child(1));
        QTest::mouseClick(dialog.btnModifyQuery, Qt::LeftButton);
        fixed("Modify Query");
        dialog.reject();
    }
    const QString other = home.filePath("Data/other.db");
    sqlite(other, "CREATE TABLE Parts (Id INTEGER, Name VARCHAR(20));");
    auto m = open(0, "Database Connection 1");
    m->HandleEvent(evAddQuery);
    form.texts["Combo_Database_Access"] = "OLE DB Database";
    form.texts["Combo_Path_DB"] = "Provider=QSQLITE;Data Source=" + other;
    m->HandleEvent(evPath);
    EXPECT_EQ(source("Database Connection 1")->DBList.Count(), 1);
    form.texts["edQueryName"] = "Ids";
    form.lines["MemoSQL"] = {"SELECT Id FROM Parts"};
    m->HandleEvent(evTestSQL);
    EXPECT_EQ(form.lines["dbgViewGrid"], (QStringList{"Id", "1", "2"}));
    m->HandleEvent(evCreateQuery);
    EXPECT_TRUE(m->MayClose) << shown().join('\n').toStdString();
    EXPECT_EQ(source("Database Connection 1")->DBList.Count(), 1);
    EXPECT_EQ(queries(), (QStringList{"Stock", "Ids"}));
}

// "Add Query" on a source without a database opens the panel for a new one on the query page:
// the query waits for a database, then is tested and stored on it; Cancel drops the database.
TEST_F(Explorer, AddQueryOnAnEmptySourceMakesItsDatabase) {
    auto m = open(1);
    const QString name = form.texts["Name_Source"];
    EXPECT_TRUE(form.enabled["btnAddQuery"]);
    m->HandleEvent(evAddQuery);
    EXPECT_TRUE(form.visible["GBx_DBConnect"]);
    EXPECT_EQ(form.texts["NoteBook"], "Query");
    EXPECT_FALSE(form.enabled["NoteBook"]);
    EXPECT_TRUE(form.enabled["Combo_Database_Access"]);
    form.texts["Combo_Database_Access"] = "OLE DB Database";
    m->HandleEvent(evAccessKind);
    form.texts["Combo_Path_DB"] = connection;
    m->HandleEvent(evPath);
    EXPECT_TRUE(form.enabled["NoteBook"]);
    ASSERT_EQ(source(name)->DBList.Count(), 1);
    form.texts["edQueryName"] = "Names";
    form.lines["MemoSQL"] = {"SELECT Name FROM Parts"};
    m->HandleEvent(evTestSQL);
    m->HandleEvent(evCreateQuery);
    EXPECT_TRUE(m->MayClose) << shown().join('\n').toStdString();
    EXPECT_TRUE(form.lines["TreeviewDB_Table"].contains(" Names-Query"));

    // Cancel before anything was stored leaves no database
    auto other = open(1);
    const QString second = form.texts["Name_Source"];
    other->HandleEvent(evAddQuery);
    form.texts["Combo_Database_Access"] = "OLE DB Database";
    other->HandleEvent(evAccessKind);
    form.texts["Combo_Path_DB"] = connection;
    other->HandleEvent(evPath);
    ASSERT_EQ(source(second)->DBList.Count(), 1);
    other->HandleEvent(evBack);
    EXPECT_EQ(source(second)->DBList.Count(), 0);

    // another connection-string kind drops the database the query was tested on: the page waits
    // again for a Connect, which makes one of the new kind, where the query is tested and goes
    const QString oracle = "Driver=SQLite3;Database=" + db;
    const struct {
        const char* from;
        QString fromPath;
        const char* to;
        QString toPath;
        const char* word; // the new kind in the database's caption
    } switches[] = {
        {"OLE DB Database", connection, "Oracle", oracle, "Oracle"},
        {"Oracle", oracle, "OLE DB Database", connection, "ADO"},
    };
    for (const auto& c : switches) {
        SCOPED_TRACE(c.from);
        form = ScriptForm();
        auto q = open(1);
        const QString third = form.texts["Name_Source"];
        // query names are the model's, one per case
        const QString query = QString("Names of ") + c.word;
        q->HandleEvent(evAddQuery);
        form.texts["Combo_Database_Access"] = c.from;
        q->HandleEvent(evAccessKind);
        form.texts["Combo_Path_DB"] = c.fromPath;
        q->HandleEvent(evPath);
        ASSERT_EQ(source(third)->DBList.Count(), 1) << shown().join('\n').toStdString();
        form.texts["edQueryName"] = query;
        form.lines["MemoSQL"] = {"SELECT Name FROM Parts"};
        q->HandleEvent(evTestSQL);
        ASSERT_TRUE(q->State.QueryTested) << shown().join('\n').toStdString();
        form.texts["Combo_Database_Access"] = c.to;
        q->HandleEvent(evAccessKind);
        EXPECT_EQ(source(third)->DBList.Count(), 0);
        EXPECT_FALSE(form.enabled["NoteBook"]);
        EXPECT_TRUE(q->State.FirstDatabase.isEmpty()) << q->State.FirstDatabase.toStdString();
        EXPECT_TRUE(q->State.CurrentDatabase.isEmpty()) << q->State.CurrentDatabase.toStdString();
        const qsizetype before = shown().size();
        q->HandleEvent(evCreateQuery);
        EXPECT_EQ(shown().mid(before), QStringList{"You must test the query !"});
        EXPECT_FALSE(q->MayClose);
        form.texts["Combo_Path_DB"] = c.toPath;
        q->HandleEvent(evPath);
        EXPECT_TRUE(form.enabled["NoteBook"]);
        q->HandleEvent(evTestSQL);
        q->HandleEvent(evCreateQuery);
        EXPECT_TRUE(q->MayClose) << shown().join('\n').toStdString();
        const QString caption = c.toPath + " - " + c.word + " - (Direct access)";
        TQueryCtxt stored(third, caption, query);
        EXPECT_NE(manager.GetDef(stored), nullptr) << shown().join('\n').toStdString();
        EXPECT_EQ(source(third)->DBList.Count(), 1);
    }
}

// Every query name another query holds, and every bad one, is told once per attempt: leaving the
// name box with it, then pressing "Add" with it again.
TEST_F(ExplorerWithSource, EveryTakenQueryNameIsTold) {
    const QString taken = "This name already exists";
    {
        auto m = open(0, "Database Connection 1");
        m->HandleEvent(evAddQuery);
        const struct {
            const char* name;
            QStringList told;
        } cases[] = {
            {"", {"Invalid query name"}}, {"STOCK", {taken}}, {"Free", {}}, {"Stock", {taken}}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const qsizetype before = shown().size();
            form.texts["edQueryName"] = c.name;
            m->HandleEvent(evQueryName);
            EXPECT_EQ(shown().mid(before), c.told);
        }
        form.lines["MemoSQL"] = {"SELECT Id FROM Parts"};
        m->HandleEvent(evTestSQL);
        // "Add" tells a bad name as the box does, each time it is pressed
        const struct {
            const char* name;
            QStringList told;
        } presses[] = {
            {"", {"Invalid query name"}},
            {"Stock", {taken}},
            {"a?", {"This character can not be included in the name?", "Invalid query name"}},
            {"", {"Invalid query name"}},
            {"Stock", {taken}},
        };
        for (const auto& p : presses) {
            SCOPED_TRACE(p.name);
            const qsizetype before = shown().size();
            form.texts["edQueryName"] = p.name;
            m->HandleEvent(evCreateQuery);
            EXPECT_EQ(shown().mid(before), p.told);
            EXPECT_FALSE(m->MayClose);
        }
        EXPECT_EQ(queries(), QStringList{"Stock"});
        m->HandleEvent(evBack);
    }
    // the window: the box left by Tab tells, left by "Add" only "Add" tells
    TFDBDlg dialog(nullptr, 0, "Database Connection 1", checks, manager, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTest::mouseClick(dialog.btnAddQuery, Qt::LeftButton);
    dialog.MemoSQL->setPlainText("SELECT Id FROM Parts");
    QTest::mouseClick(dialog.btnTest, Qt::LeftButton);
    const qsizetype before = shown().size();
    const auto type = [&](const char* Name) {
        dialog.edQueryName->setFocus();
        dialog.edQueryName->selectAll();
        QTest::keyClicks(dialog.edQueryName, Name);
    };
    type("Stock");
    QTest::keyClick(dialog.edQueryName, Qt::Key_Tab);
    type("Free");
    QTest::keyClick(dialog.edQueryName, Qt::Key_Tab);
    type("Stock");
    QTest::mouseClick(dialog.btnAddSQL, Qt::LeftButton);
    EXPECT_EQ(shown().mid(before), (QStringList{taken, taken}));
    EXPECT_TRUE(dialog.GBx_DBConnect->isVisible());
    // the box emptied, then "Add": told once
    dialog.edQueryName->setFocus();
    dialog.edQueryName->selectAll();
    QTest::keyClick(dialog.edQueryName, Qt::Key_Delete);
    ASSERT_TRUE(dialog.edQueryName->text().isEmpty());
    const qsizetype emptied = shown().size();
    QTest::mouseClick(dialog.btnAddSQL, Qt::LeftButton);
    EXPECT_EQ(shown().mid(emptied), QStringList{"Invalid query name"});
    EXPECT_TRUE(dialog.GBx_DBConnect->isVisible());
    EXPECT_EQ(queries(), QStringList{"Stock"});
    dialog.reject();
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// The rows a view answers for one field.
QStringList rowsOf(TViewManager& View, const QString& Field) {
    QStringList rows;
    bool atEnd = View.StartAnswer(QString());
    for (int guard = 0; !atEnd && guard < 1000; ++guard) {
        QVariant value;
        View.GetValue(Field, value);
        rows << value.toString();
        View.Next(atEnd);
    }
    return rows;
}

// Sources whose connection string holds a password, read on every road that connects.
class ExplorerWithSecret : public Explorer {
protected:
    // A source on the SQLite file through String, with the table Parts and the tested query
    // Query; its name.
    QString makeSource(const QString& String, const QString& Query) {
        auto m = open(1);
        const QString name = form.texts["Name_Source"];
        connect(*m, "OLE DB Database", String);
        form.selected["LBx_Table"] = {"Parts"};
        m->HandleEvent(evAddTables);
        m->HandleEvent(evAddQuery);
        form.texts["edQueryName"] = Query;
        form.lines["MemoSQL"] = {"SELECT Name FROM Parts"};
        m->HandleEvent(evTestSQL);
        m->HandleEvent(evCreateQuery);
        m->HandleEvent(evClose);
        EXPECT_EQ(m->ModalResult, mrOk) << shown().join('\n').toStdString();
        form = ScriptForm();
        return name;
    }
    TDBDef* databaseOf(const QString& Source) {
        TSourceDef* made = source(Source);
        return made && made->DBList.Count() ? dynamic_cast<TDBDef*>(made->DBList.Objects(0))
                                            : nullptr;
    }
    QStringList sqliteLines(const QString& File, const QString& Sql) const {
        const QString out = sqlite(File, Sql).trimmed();
        return out.isEmpty() ? QStringList() : out.split('\n');
    }
};

// A database that cannot be reached on each road to it (Add Table(s), Modify Query, Test, a
// print): the login window shows the connection string without its password and holds it in
// no box; OK on the box as shown reaches the database with the whole string, and an edit of
// the place keeps the password. The model keeps its string.
TEST_F(ExplorerWithSecret, EveryRoadsLoginWindowHidesTheStringsPasswordAndKeepsIt) {
    enum TRoad { AddTables, ModifyQuery, Test, Print };
    const struct {
        const char* What;
        TRoad Road;
        const char* Key;
        bool Mend; // the box edited to the file's new place, else the file put back
    } cases[] = {
        {"Add Table(s)", AddTables, "Pwd", false},
        {"Add Table(s), mended", AddTables, "Password", true},
        {"Modify Query", ModifyQuery, "Password", false},
        {"Modify Query, mended", ModifyQuery, "Pwd", true},
        {"Test", Test, "Pwd", false},
        {"Test, mended", Test, "Password", true},
        {"a print", Print, "Password", false},
        {"a print, mended", Print, "Pwd", true},
    };
    const QString away = db + ".away";
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QString string = connection + ";" + c.Key + "=s3cret";
        const QString query = QStringLiteral("Stock%1").arg(++n);
        const QString name = makeSource(string, query);
        ASSERT_NE(databaseOf(name), nullptr);
        const QString caption = databaseOf(name)->Name;
        EXPECT_FALSE(caption.contains("s3cret"));
        std::unique_ptr<TMediator> m;
        if (c.Road != Print)
            m = open(0, name);
        if (c.Road == ModifyQuery || c.Road == Test)
            form.selected["TreeviewDB_Table"] = {" " + query + "-Query"};
        if (c.Road == Test) {
            // the query opened while the file is there, tested when it has gone
            m->HandleEvent(evModifyQuery);
            ASSERT_TRUE(m->State.QueryTested) << shown().join('\n').toStdString();
        }
        messages.clear();
        ASSERT_TRUE(QFile::rename(db, away));
        QStringList texts;
        QString shownParams;
        ScriptedWindows windows({[&](QDialog& Dialog) {
            texts = textsOf(Dialog);
            auto& params = child<QLineEdit>(Dialog, "Ed_Param");
            shownParams = params.text();
            if (c.Mend)
                typeInto(params, QString(shownParams).replace(db, away));
            else
                QFile::rename(away, db);
            click(Dialog, "BtnOk");
        }});
        const QString file = c.Mend ? away : db;
        QStringList rows;
        QString used;
        switch (c.Road) {
        case AddTables:
            m->HandleEvent(evOpenDatabase);
            rows = form.lines["LBx_Table"];
            break;
        case ModifyQuery:
            m->HandleEvent(evModifyQuery);
            rows = m->State.ResultRows.mid(1);
            break;
        case Test:
            m->HandleEvent(evTestSQL);
            rows = m->State.ResultRows.mid(1);
            break;
        case Print: {
            TViewManager view(manager.DataModule());
            TTableCtxt context(name, caption, "Parts");
            QStringList info;
            ASSERT_EQ(view.InitAnswer(context, *manager.Model, info), 0)
                << shown().join('\n').toStdString();
            rows = rowsOf(view, "Name");
            EXPECT_TRUE(info.filter("s3cret").isEmpty()) << info.join('\n').toStdString();
            used = manager.DataModule().Connection.ConnectionString;
            break;
        }
        }
        if (m)
            used =
                m->Describer().Connection ? m->Describer().Connection->ConnectionString : QString();
        EXPECT_EQ(windows.Count, 1);
        EXPECT_EQ(shownParams, connection + ";" + c.Key + "=");
        EXPECT_FALSE(texts.isEmpty());
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains("s3cret")) << text.toStdString();
        for (const QString& text : shown())
            EXPECT_FALSE(text.contains("s3cret")) << text.toStdString();
        EXPECT_EQ(rows, c.Road == AddTables
                            ? sqliteLines(file, "SELECT name FROM sqlite_master WHERE type = "
                                                "'table' AND name <> 'Parts'")
                            : sqliteLines(file, "SELECT Name FROM Parts"))
            << shown().join('\n').toStdString();
        EXPECT_EQ(used, QString(string).replace(db, file));
        if (m) {
            EXPECT_EQ(m->Describer().LastParams, QString(string).replace(db, file));
        }
        // what the model holds stays as it was
        EXPECT_EQ(databaseOf(name)->ConnectionString, string);
        if (c.Mend) {
            ASSERT_TRUE(QFile::rename(away, db));
        }
    }
}

// An Oracle string that reaches no server: no login window, and neither its message nor the
// window's title holds the password, on the explorer's road and on a print's.
TEST_F(ExplorerWithSecret, AnOracleStringThatReachesNoServerShowsNoPassword) {
    const QString string = "Driver=Vantu No Such Driver;Database=/srv/orders;PWD=s3cret";
    TDBDef* database = addDatabase("Orders", dbtOracle, string, "LINES");
    TTableCtxt tableContext("Orders", database->Name, "LINES");
    ScriptedWindows windows({});
    {
        auto m = open(0, "Orders");
        m->HandleEvent(evOpenDatabase);
        EXPECT_TRUE(form.lines["LBx_Table"].isEmpty());
        EXPECT_EQ(form.texts["Combo_Path_DB"], ShownConnection(string));
    }
    TViewManager view(manager.DataModule());
    QStringList info;
    EXPECT_NE(view.InitAnswer(tableContext, *manager.Model, info), 0);
    EXPECT_EQ(windows.Count, 0);
    ASSERT_GE(shown().size(), 2) << shown().join('\n').toStdString();
    for (const QString& text : shown())
        EXPECT_FALSE(text.contains("s3cret")) << text.toStdString();
    EXPECT_EQ(database->ConnectionString, string);
}

} // namespace
} // namespace vantu::tablestore::testing
