// The database-field dialog over the catalogue of data sources in the work database Sid: the
// link of a table's or a query's field, links the catalogue no longer holds, and the field
// service storing what the dialog confirms.
#include "DataTestSupport.h"

#include "common/zWorkDatabase.h"
#include "data/DFieldRecord.h"
#include "data/DStorageIni.h"
#include "data/DSvrMngField.h"
#include "data/dialogs/DInput_Dg.h"
#include "data/dialogs/DRecord_Dg.h"
#include "data/dialogs/DWizFields_Dg.h"
#include "data/zDATATreeCreation.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/Peer.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// A user who may see the databases.
class TSeeingTree : public TDATATreeCreation {
public:
    using TDATATreeCreation::TDATATreeCreation;

protected:
    // Answers yes whatever right is asked for, so the nodes of the tree do not depend on the
    // rights of the user running the test.
    bool IsAuthorize(int32_t) override { return true; }
};

// The public store keeps the lines of a record context in an order of its own.
std::string sorted(QStringList Lines) {
    // Lines is a copy, so the caller's list keeps its order. Both sides of a comparison go through
    // here, which leaves the content of the links as the one thing compared.
    Lines.sort();
    return Lines.join(u'|').toStdString();
}

// Fixture with a small catalogue: source Sales with table Orders (Price, Qty) and query Q1
// (Total), source stock with table Items (Ref). Tests pick a node by its caption and read the link
// from the dialog, or from the public store once the service has saved it.
class RecordDialog : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        CreateSidDatabase();
        {
            // The inner scope ends the query and the database handle before removeDatabase is
            // called; Qt warns about a connection still in use otherwise.
            QSqlDatabase db = OpenWorkDatabase(WorkAliasSid, "record dialog test");
            ASSERT_TRUE(db.isOpen());
            QSqlQuery query(db);
            // The rows hang together by their keys, parents first. Price belongs to table 10,
            // Orders, which belongs to source 2, Sales, so its link reads \\Sales\Orders\Price.
            for (const char* statement :
                 {"INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (1, 'stock'), (2, 'Sales')",
                  "INSERT INTO LstTbl (CleTbl, CleSrc, NomTable) VALUES (10, 2, 'Orders'), "
                  "(11, 1, 'Items')",
                  "INSERT INTO LstField (NomChamp, CleTbl) VALUES ('Price', 10), ('Qty', 10), "
                  "('Ref', 11)",
                  "INSERT INTO LstQry (CleQry, CleSrc, NomQuery) VALUES (20, 2, 'Q1')",
                  "INSERT INTO LstQField (NomChamp, CleQry) VALUES ('Total', 20)"})
                ASSERT_TRUE(query.exec(QString::fromLatin1(statement)))
                    << query.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase("record dialog test");
        // The builder is shared by the dialogs of the class and not held by one, so it is set
        // before any dialog is made and has to be put back in TearDown.
        TRecordDlg::setTreeBuilder(
            [](QSqlDatabase Db) { return std::make_unique<TSeeingTree>(Db); });
        m_service = std::make_unique<TSvrMngField>();
        m_service->fieldManager().SetParamNewDoc(publicFile(), m_home.filePath("Label.dct"));
    }
    void TearDown() override {
        // Restores the ordinary tree, or tests that run later in the same process would go on
        // seeing the permissive one.
        TRecordDlg::setTreeBuilder(
            [](QSqlDatabase Db) { return std::make_unique<TDATATreeCreation>(Db); });
        // The service is let go before the database is removed.
        m_service.reset();
        RemoveSidDatabase();
        TDataTest::TearDown();
    }
    QString publicFile() const { return m_home.filePath("Public.dat"); }
    // The links of the one record field the public store holds, sorted; none when it holds
    // another count.
    std::string storedLinks() const {
        TOwnedFields stored;
        TStorageIni().ReadPublicList(stored, publicFile());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; hence the separate return below.
        EXPECT_EQ(stored.Count(), 1);
        if (stored.Count() != 1)
            return {};
        return sorted(fieldAs<TFieldRecord>(*stored.GetField(0)->GetBaseField()).Ctxt);
    }
    std::unique_ptr<TFieldRecord> record(const QString& Name, const QStringList& Ctxt) {
        auto field = std::make_unique<TFieldRecord>();
        field->Name = Name;
        field->Ctxt = Ctxt;
        return field;
    }
    static QTreeWidgetItem* node(TRecordDlg& Dialog, const QString& Caption) {
        // Looks through the whole tree and takes the first exact match, so a caption used to pick
        // a certain field must occur once in the catalogue.
        const auto items =
            Dialog.tvField->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? nullptr : items.first();
    }
    void link(TRecordDlg& Dialog, const QString& Caption) {
        QTreeWidgetItem* item = node(Dialog, Caption);
        // A missing node ends this helper but not the test that called it.
        ASSERT_NE(item, nullptr) << Caption.toStdString();
        // Connect links the current node, so the selection has to come first.
        Dialog.tvField->setCurrentItem(item);
        Dialog.Connect();
    }

    std::unique_ptr<TSvrMngField> m_service;
};

// Four backslashes once the escapes are read: the form \\source\table\field with its three names
// empty.
const QString kNoLink = QStringLiteral("\\\\\\\\");

} // namespace

// One dialog runs through the cases, so the name left by a case is where the next one starts: No
// keeps \"Amount\", Yes makes it \"Total\", and the second link to Total then has no difference to
// ask about.
TEST_F(RecordDialog, LinksAreTheFieldsOfTablesAndQueries) {
    auto field = record("Amount", {});
    TReloadField holder(field.get());
    TRecordDlg dialog(*m_service, dmCreate, holder);
    dialog.show();
    EXPECT_EQ(dialog.Pages->tabText(1), "Field");
    EXPECT_EQ(dialog.edConnexionField->text(), kNoLink);
    struct {
        const char* Node;
        int Answer; // to "Use DataBase Field name ...": mrNone when not asked
        QStringList Ctxt;
        QString Text, Name;
    } const cases[] = {
        {"Price",
         mrNo,
         {"LTableName=Orders", "SourceName=Sales", "FieldName=Price"},
         "\\\\Sales\\Orders\\Price",
         "Amount"},
        {"Total",
         mrYes,
         {"QueryName=Q1", "SourceName=Sales", "FieldName=Total"},
         "\\\\Sales\\Q1\\Total",
         "Total"},
        {"Total",
         mrNone,
         {"QueryName=Q1", "SourceName=Sales", "FieldName=Total"},
         "\\\\Sales\\Q1\\Total",
         "Total"}, // same name: not asked
        {"Orders", mrNone, {}, kNoLink, "Total"},
        {"Sales", mrNone, {}, kNoLink, "Total"},
        {"Tables", mrNone, {}, kNoLink, "Total"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Node);
        m_messages.clear();
        // Queued before the link, because the question is put and answered inside Connect.
        if (c.Answer != mrNone)
            m_messages.queueAnswer(c.Answer);
        link(dialog, c.Node);
        // A table's field is linked by LTableName and a query's by QueryName. A node that is no
        // field, such as Orders, Sales or Tables, empties the link made before it.
        EXPECT_EQ(dialog.record().Ctxt, c.Ctxt);
        EXPECT_EQ(dialog.edConnexionField->text(), c.Text);
        EXPECT_EQ(dialog.edName->text(), c.Name);
        // Counts the messages too, so a question put without need fails the case even when the
        // link is right.
        EXPECT_EQ(m_messages.records().size(), c.Answer == mrNone ? 0u : 1u);
        if (c.Answer != mrNone) {
            EXPECT_EQ(m_messages.records()[0].text,
                      "Use DataBase Field name as Variable Data name ?");
        }
    }
    // No field linked: OK refused on the page "Field".
    m_messages.clear();
    // The last case left \"Tables\" selected and nothing linked, so OK has no highlighted field to
    // fall back on.
    dialog.btOkClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_messages.records().size(), 1u);
    EXPECT_EQ(m_messages.records()[0].text, "Please link your Variable Data to a Database Field");
    EXPECT_EQ(dialog.Pages->currentWidget()->objectName(), "tsField");
}

// The name Amount differs from Price, which would raise the question while creating; in
// consultation no answer is queued and none may be needed.
TEST_F(RecordDialog, ConsultedFieldsNeverAskForTheName) {
    auto field = record("Amount", {"LTableName=Orders", "SourceName=Sales", "FieldName=Qty"});
    TReloadField holder(field.get());
    TRecordDlg dialog(*m_service, dmConsult, holder);
    dialog.show();
    link(dialog, "Price");
    EXPECT_TRUE(m_messages.records().empty());
    EXPECT_EQ(dialog.edName->text(), "Amount");
}

TEST_F(RecordDialog, LinksTheCatalogueNoLongerHoldsAreRefused) {
    struct {
        const char* Name;
        QStringList Ctxt;
        const char* Text;
        // Whether the catalogue still has exactly this path; it decides below about the warning,
        // the selection and OK alike.
        bool Linked;
    } const cases[] = {
        {"Kept",
         {"LTableName=Orders", "SourceName=Sales", "FieldName=Qty"},
         "\\\\Sales\\Orders\\Qty",
         true},
        {"Vanished",
         {"LTableName=Orders", "SourceName=Sales", "FieldName=Gone"},
         "\\\\Sales\\Orders\\Gone",
         false},
        // The field's name lives in another source's table of the same name.
        {"OtherSource",
         {"LTableName=Orders", "SourceName=stock", "FieldName=Qty"},
         "\\\\stock\\Orders\\Qty",
         false},
        // A query's field read as a table's, and a query that lost the field.
        {"QueryAsTable",
         {"LTableName=Q1", "SourceName=Sales", "FieldName=Total"},
         "\\\\Sales\\Q1\\Total",
         false},
        {"StaleQuery",
         {"QueryName=Q1", "SourceName=Sales", "FieldName=Price"},
         "\\\\Sales\\Q1\\Price",
         false},
        {"Query",
         {"QueryName=Q1", "SourceName=Sales", "FieldName=Total"},
         "\\\\Sales\\Q1\\Total",
         true},
    };
    // Each case gets its own field, holder and dialog, so neither a link nor a warning carries
    // over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        m_messages.clear();
        auto field = record(c.Name, c.Ctxt);
        TReloadField holder(field.get());
        TRecordDlg dialog(*m_service, dmUpdate, holder);
        dialog.show();
        // The stored path is shown even when it leads nowhere, so the user can see which link was
        // lost.
        EXPECT_EQ(dialog.edConnexionField->text(), c.Text);
        EXPECT_EQ(dialog.record().IsLinked(), c.Linked);
        // The linked node is selected, under its table or query.
        QTreeWidgetItem* current = dialog.tvField->currentItem();
        if (c.Linked) {
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(dialog.record().Catalogue.contains(dialog.record().Ctxt), true);
        }
        // Opening the page \"Field\" is what brings up the warning, once for a lost link and not
        // at all for a good one.
        dialog.Pages->setCurrentIndex(1);
        EXPECT_EQ(m_messages.records().size(), c.Linked ? 0u : 1u);
        if (!c.Linked) {
            EXPECT_EQ(m_messages.records()[0].text, "Database field linked has not been found");
        }
        // Drops the warning of the page before OK is tried.
        m_messages.clear();
        dialog.btOkClick();
        // OK succeeds for exactly the cases whose link is found.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.Linked);
        if (!c.Linked) {
            // The stored link stays until another is made.
            EXPECT_EQ(field->Ctxt, c.Ctxt);
        }
        // Once the holder has moved on to another field, the unique pointer lets go without
        // deleting; otherwise it still owns the field and deletes it at the end of the pass.
        if (holder.GetField() != field.get())
            field.release();
    }
    // A new field shows no warning before it is linked.
    m_messages.clear();
    // Neither name nor link: an empty link counts as not made yet, not as lost.
    auto fresh = record("", {});
    TReloadField holder(fresh.get());
    TRecordDlg dialog(*m_service, dmCreate, holder);
    dialog.show();
    dialog.Pages->setCurrentIndex(1);
    EXPECT_TRUE(m_messages.records().empty());
}

TEST_F(RecordDialog, TheServiceStoresTheLinkConfirmed) {
    // Queued first, because CreateField returns only after the dialog it opens is closed; the
    // lambda runs inside that dialog's event loop.
    QTimer::singleShot(0, [this] {
        auto* d = dynamic_cast<TRecordDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->edName->text(), "Database");
        // Public, so that the field goes into the file storedLinks reads.
        d->rbPublic->setChecked(true);
        // Yes lets the field's name replace the \"Database\" the dialog proposed, and CreateField
        // hands back \"Total\".
        m_messages.queueAnswer(mrYes);
        link(*d, "Total");
        d->btOkClick();
    });
    QString name;
    ASSERT_EQ(m_service->CreateField(name, ctRecord), 0);
    EXPECT_EQ(name, "Total");
    EXPECT_EQ(storedLinks(), sorted({"QueryName=Q1", "SourceName=Sales", "FieldName=Total"}));

    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<TRecordDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Checked before use, as the next lines go through the pointer. The parent being Q1 shows
        // that the link was found again under its query.
        ASSERT_NE(d->tvField->currentItem(), nullptr);
        EXPECT_EQ(d->tvField->currentItem()->text(0), "Total");
        EXPECT_EQ(d->tvField->currentItem()->parent()->text(0), "Q1");
        d->btOkClick();
    });
    name = "Total";
    ASSERT_EQ(m_service->UpdateField(name), 0);
    // Confirming without a change must leave the same three lines, and still one field.
    EXPECT_EQ(storedLinks(), sorted({"QueryName=Q1", "SourceName=Sales", "FieldName=Total"}));
}

// One click on a field only highlights it; OK with nothing linked links that field, asking
// about the name as a link does, and the field is stored with it.
TEST_F(RecordDialog, OkLinksTheFieldHighlightedByOneClick) {
    QTimer::singleShot(0, [this] {
        auto* d = dynamic_cast<TRecordDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->rbPublic->setChecked(true);
        // The tree's page has to be in front before a position in it can be clicked.
        d->Pages->setCurrentIndex(1);
        QTreeWidgetItem* price = node(*d, "Price");
        ASSERT_NE(price, nullptr);
        // Brings the row into the viewport, as the click goes to the centre of its visible
        // rectangle.
        d->tvField->scrollToItem(price);
        QTest::mouseClick(d->tvField->viewport(), Qt::LeftButton, {},
                          d->tvField->visualItemRect(price).center());
        ASSERT_EQ(d->tvField->currentItem(), price);
        // Highlighting alone makes no link yet, so the one found after OK must come from OK.
        EXPECT_EQ(d->edConnexionField->text(), kNoLink);
        m_messages.clear();
        // No keeps the proposed name, which is why the field comes back as \"Database\" and not as
        // \"Price\".
        m_messages.queueAnswer(mrNo);
        d->btOkClick();
        EXPECT_EQ(m_messages.texts(),
                  QStringList{"Use DataBase Field name as Variable Data name ?"});
        EXPECT_EQ(d->edConnexionField->text(), "\\\\Sales\\Orders\\Price");
        // Closes the form if OK was refused, or CreateField would not return and the test would
        // hang instead of failing.
        if (d->isVisible())
            d->reject();
    });
    QString name;
    ASSERT_EQ(m_service->CreateField(name, ctRecord), 0);
    EXPECT_EQ(name, "Database");
    EXPECT_EQ(storedLinks(), sorted({"LTableName=Orders", "SourceName=Sales", "FieldName=Price"}));
}

TEST_F(RecordDialog, TheFormStaysWhole) {
    auto field = record("Amount", {"LTableName=Orders", "SourceName=Sales", "FieldName=Qty"});
    TReloadField holder(field.get());
    // Set before the dialog is built, so that its layout is made with the larger font.
    vantu::testing::ScopedFontScale scale(1.25);
    TRecordDlg dialog(*m_service, dmUpdate, holder);
    EXPECT_EQ(vantu::testing::cutTexts(dialog).join(u'\n').toStdString(), "");
}

// The field wizard's database page: a node dropped on "Linked Field" is linked as its link
// button links it.
TEST_F(RecordDialog, TheWizardLinksANodeDroppedOnItsLinkedField) {
    // The wizard starts without a field, so the holder is empty.
    TReloadField holder(nullptr);
    TWizFieldDlg wizard(nullptr, holder, *m_service);
    wizard.show();
    // The first step leads to the choice of the kind; with the database chosen, the next one leads
    // to the tree.
    wizard.NextClick();
    wizard.rbDatabase->setChecked(true);
    wizard.NextClick();
    const auto found = wizard.tvField->findItems("Price", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // The node is made current as a drag from the tree would leave it; the assertion above makes
    // sure there is just one Price.
    wizard.tvField->setCurrentItem(found.first());
    EXPECT_EQ(wizard.ConnexionFieldEdit->text(), kNoLink);
    // Has to be waiting before the drop, since the question comes up while the drop event is
    // handled.
    m_messages.queueAnswer(mrNo);
    QMimeData data;
    data.setText("Price");
    const QPoint at = wizard.ConnexionFieldEdit->rect().center();
    // No real drag is run: the two events are sent straight to the edit, enter before drop as Qt
    // delivers them, and the enter must be accepted for a drop to follow.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(wizard.ConnexionFieldEdit, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(wizard.ConnexionFieldEdit, &drop);
    EXPECT_EQ(wizard.ConnexionFieldEdit->text(), "\\\\Sales\\Orders\\Price");
    // The drop links once, so the question is put once.
    EXPECT_EQ(m_messages.texts(), QStringList({"Use DataBase Field name as Variable Data name ?"}));
}

// Names of any script: the database field dialog and the field wizard take the name of the field
// they link when offered ("Цена" and "數量" public, "Ilość" private through the wizard), and a free
// input is named "Ilość_szt"; "Public.dat" as crudini reads it (past the byte-order mark of its
// UTF-8) and the document's "Variable Field" stream as python3-olefile reads it keep them.
TEST_F(RecordDialog, NamesOfAnyScriptAreTakenFromTheirFieldsAndKept) {
    REQUIRE_PEER("crudini");
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const QString ilosc = QString::fromUtf8("Ilość");
    const QString cena = QString::fromUtf8("Цена");
    const QString ilu = QString::fromUtf8("數量");
    {
        QSqlDatabase db = OpenWorkDatabase(WorkAliasSid, "record dialog names");
        QSqlQuery query(db);
        // Keys 3 and 12 are not used by the rows of SetUp, so the new source and table stand
        // beside them.
        ASSERT_TRUE(query.exec("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (3, 'Magazyn')"));
        ASSERT_TRUE(
            query.exec("INSERT INTO LstTbl (CleTbl, CleSrc, NomTable) VALUES (12, 3, 'Stan')"));
        for (const QString& name : {ilosc, cena, ilu}) {
            query.prepare("INSERT INTO LstField (NomChamp, CleTbl) VALUES (?, 12)");
            // The name is bound as a value and so reaches the driver as Unicode; the statements of
            // SetUp go through fromLatin1, which could not carry these names.
            query.addBindValue(name);
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase("record dialog names");

    for (const QString& column : {cena, ilu}) {
        SCOPED_TRACE(column.toStdString());
        // Capturing by reference works because the lambda runs inside CreateField below, while
        // column is still alive.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<TRecordDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->rbPublic->setChecked(true);
            m_messages.queueAnswer(mrYes);
            link(*d, column);
            d->btOkClick();
            if (d->isVisible())
                d->reject(); // refused: the test goes on to fail
        });
        QString name;
        ASSERT_EQ(m_service->CreateField(name, ctRecord), 0)
            << m_messages.texts().join('\n').toStdString();
        EXPECT_EQ(name, column);
    }
    // the wizard's offer to name the variable after its field
    QTimer::singleShot(0, [&] {
        auto* w = dynamic_cast<TWizFieldDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // The steps have a fixed order: to the kind, to the tree, link, to the name, to the end.
        // Connect has to come before the third step, because the name page is expected to hold the
        // linked field's name already.
        w->NextClick();
        w->rbDatabase->setChecked(true);
        w->NextClick();
        const auto found = w->tvField->findItems(ilosc, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        w->tvField->setCurrentItem(found.first());
        m_messages.queueAnswer(mrYes);
        w->Connect();
        w->NextClick();
        EXPECT_EQ(w->edName->text(), ilosc);
        w->NextClick();
        // Finishes the wizard; the public choice was not made, so this field belongs to the
        // document.
        w->FieldWizardEndClick();
        if (w->isVisible())
            w->reject();
    });
    QString name;
    ASSERT_EQ(m_service->WizardField(name), 0) << m_messages.texts().join('\n').toStdString();
    EXPECT_EQ(name, ilosc);
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<TInputDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Typed into the edit and not taken from a column; it too stays private.
        d->edName->setText(QString::fromUtf8("Ilość_szt"));
        d->btOkClick();
        if (d->isVisible())
            d->reject();
    });
    // The variable still holds the wizard's name and is overwritten with the one confirmed in the
    // form.
    ASSERT_EQ(m_service->CreateField(name, ctStandard), 0)
        << m_messages.texts().join('\n').toStdString();
    EXPECT_EQ(name, QString::fromUtf8("Ilość_szt"));
    const QString document = m_home.filePath("Label.dct");
    // Writes the private fields into the document, which the reader below opens as a file; without
    // it the two names would exist in memory only.
    m_service->fieldManager().SavePrivateField(document, document);

    // "Public.dat": UTF-8 behind its mark, which crudini does not skip
    QFile file(publicFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The mark is three bytes long, which is why the copy below starts at byte 3.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString plain = m_home.filePath("Public.ini");
    QFile out(plain);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.mid(3));
    // Closed at once so that the content is on disk before the other program reads it.
    out.close();
    for (const QString& column : {cena, ilu}) {
        // A field has a section of its own, called by its name with \"_F\" added, so a name of
        // another script is tested both as section and as value.
        const auto run =
            vantu::testing::runProgram("crudini", {"--get", plain, column + "_F", "Name"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The output ends with a line break, which trimmed takes off.
        EXPECT_EQ(QString::fromUtf8(run.out).trimmed(), column);
        const auto context =
            vantu::testing::runProgram("crudini", {"--get", plain, column + "_F", "FieldName"});
        // the record's context line, "FieldName=" and the column, as the store writes it
        EXPECT_EQ(QString::fromUtf8(context.out).trimmed(), "=" + column);
    }
    // the document's private fields: each name in the stream, as Unicode
    const auto run = vantu::testing::runOlefile(
        "import sys, olefile\n"
        "data = olefile.OleFileIO(sys.argv[1]).openstream('Variable Field').read()\n"
        "for name in sys.argv[2:]:\n"
        "    print(name, name.encode('utf-16-le') in data or name.encode('utf-8') in data)\n",
        {document, ilosc, QString::fromUtf8("Ilość_szt")});
    // The script prints one line per name, with True when its bytes occur in the stream as UTF-16
    // or as UTF-8. Skipping empty parts drops the piece after the last line break.
    EXPECT_EQ(QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts),
              (QStringList{ilosc + " True", QString::fromUtf8("Ilość_szt True")}))
        << run.err.toStdString();
    // and the service reads them back
    TOwnedFields stored;
    TStorageIni().ReadPublicList(stored, publicFile());
    QStringList names;
    for (TField_Gen* field : stored)
        names << field->Name;
    // The two public names alone, in the order they were created: neither of the private ones has
    // slipped into the public store.
    EXPECT_EQ(names, (QStringList{cena, ilu}));
}
