// The history definition dialog, driven offscreen on its real widgets; the settings it
// registers are read back through the settings server.
#include "HistoricSettings.h"

#include "chronicle/ChronicleDlg.h"
#include "chronicle/Chronicle_IN.h"
#include "common/IniFileInterface.h"
#include "common/zDictionary.h"
#include "common/zInit.h"
#include "data/zDatTime.h"
#include "platform/com/ComObj.h"
#include "platform/com/ComServer.h"
#include "platform/path/Path.h"
#include "platform/testing/Dictionaries.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/Peer.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "testing/GdiStub.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace vantu;
using namespace vantu::chronicle;

namespace {

class HistoricDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialog reads the settings file of the program state, as in the plug-in.
        GeneralInit();
        QDir().mkpath(TChronicle_IN::historicDir());
    }

    void settings(const QByteArray& Text) {
        QFile file(ini());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
        file.close();
        GetIniFile(ini())->Reload();
    }
    QString ini() const { return QDir(dataRoot()).filePath("Vantu.ini"); }
    // H saved as the global definition Name, of the document Name, writing into File of the
    // data root.
    void saveGlobal(THistoric& H, const QString& Name, const QString& File) {
        H.LabelName = H.DocumentPath = Name;
        H.Filename = m_home.filePath(File);
        H.SaveDefinition(TChronicle_IN::definitionFile(Name));
    }
    QString read(const char* Key) {
        return GetIniFile(ini())->ReadString("Historic parameters", Key, "(none)");
    }
    template <class W> W* child(QWidget& Dialog, const char* Name) {
        W* w = Dialog.findChild<W*>(Name);
        EXPECT_NE(w, nullptr) << Name;
        return w;
    }

    vantu::testing::TempHome m_home;
    RecordingMessageService m_messages;
    ScopedMessageService m_scope{m_messages};
    QStringList m_public{"Pub"};
    QStringList m_other{"Lot"};
};

TEST_F(HistoricDialog, SizesShowInKilobytesAndStoreInBytes) {
    for (auto [stored, shown] : {std::pair{1400, 1}, std::pair{1600, 2}, std::pair{1000, 1}}) {
        THistoric h;
        h.Limit.LimitSize = stored;
        THistoricDlg dialog(h, false, "G", m_public, m_other);
        EXPECT_EQ(child<QSpinBox>(dialog, "seSize")->value(), shown) << stored;
    }
    settings("");
    THistoric h;
    h.Storage = Init;
    THistoricDlg dialog(h, false, "G", m_public, m_other);
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbInit")->isChecked());
    child<QLineEdit>(dialog, "edReportName")->setText("G");
    child<QLineEdit>(dialog, "HistoricNameEdit")->setText(m_home.filePath("g.txt"));
    child<QSpinBox>(dialog, "seSize")->setValue(100);
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    THistoric saved;
    saved.LoadDefinition(TChronicle_IN::definitionFile("G"));
    EXPECT_EQ(saved.Limit.LimitSize, 100000);
    EXPECT_EQ(saved.Storage, Init);
    EXPECT_EQ(read("NbHistorics"), "1");
    EXPECT_EQ(read("CurrentGlobalHistoric"), "G");
}

// A new definition proposes 100 KB and a new file at the limit; a stored one shows what it
// stores, also the one-kilobyte default of its file.
TEST_F(HistoricDialog, ANewDefinitionProposesAHundredKilobytes) {
    settings("");
    THistoricMng fresh;
    fresh.Name = "New";
    fresh.Prepare();
    THistoricDlg dialog(fresh.Definition, false, "New", m_public, m_other);
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbBySize")->isChecked());
    EXPECT_EQ(child<QSpinBox>(dialog, "seSize")->value(), 100);
    child<QLineEdit>(dialog, "edReportName")->setText("New");
    child<QLineEdit>(dialog, "HistoricNameEdit")->setText(m_home.filePath("new.txt"));
    child<QPushButton>(dialog, "btnOK")->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << m_messages.texts().join('|').toStdString();
    THistoric saved;
    saved.LoadDefinition(TChronicle_IN::definitionFile("New"));
    EXPECT_EQ(saved.Limit.LimitSize, 100000);
    EXPECT_EQ(saved.Limit.LimitOption, loNewFileOnLimit);

    THistoric small;
    saveGlobal(small, "Small", "small.txt");
    THistoricMng stored;
    stored.Name = "Small";
    stored.Prepare();
    EXPECT_EQ(stored.Definition.Limit.LimitSize, 1000);
}

TEST_F(HistoricDialog, AddingTwiceKeepsOneButDoubleClicksAddEach) {
    THistoric h;
    THistoricDlg dialog(h, false, "G", m_public, m_other);
    auto* common = child<QListWidget>(dialog, "FixedFieldsListBox");
    auto* chosen = child<QListWidget>(dialog, "FieldsListBox");
    QListWidgetItem* date = common->findItems("DATE", Qt::MatchExactly).first();
    for (int i = 0; i < 2; ++i) {
        date->setSelected(true);
        child<QPushButton>(dialog, "btnAdd")->click();
    }
    EXPECT_EQ(chosen->count(), 1);
    EXPECT_EQ(h.Header, QStringList({"@Date"}));
    child<QListWidget>(dialog, "VariablesFieldsListBox")->item(1)->setSelected(true);
    child<QPushButton>(dialog, "btnAdd")->click();
    emit common->itemDoubleClicked(date);
    emit common->itemDoubleClicked(date);
    EXPECT_EQ(h.Header, QStringList({"@Date", "Lot", "@Date", "@Date"}));
    EXPECT_EQ(h.Lengths, QStringList({"15", "15", "15", "15"}));
    chosen->setCurrentRow(1);
    child<QPushButton>(dialog, "btnRemove")->click();
    EXPECT_EQ(h.Header, QStringList({"@Date", "@Date", "@Date"}));
    child<QPushButton>(dialog, "btnAddAll")->click();
    EXPECT_EQ(chosen->count(), 11);
    child<QPushButton>(dialog, "btnRemoveAll")->click();
    EXPECT_TRUE(h.Header.isEmpty());
    EXPECT_TRUE(h.Lengths.isEmpty());
}

TEST_F(HistoricDialog, RenamingTheSecondOfThreeKeepsTheNumbersWithoutGaps) {
    settings("[Historic parameters]\r\nCurrentGlobalHistoric=A\r\nNbHistorics=3\r\n"
             "Historic0=A\r\nHistoric1=B\r\nHistoric2=C\r\n");
    THistoric b;
    saveGlobal(b, "B", "b.txt");
    THistoricMng manager;
    manager.Name = "B";
    manager.Prepare();
    THistoricDlg dialog(manager.Definition, false, "B", m_public, m_other);
    child<QLineEdit>(dialog, "edReportName")->setText("C");
    child<QPushButton>(dialog, "btnOK")->click(); // a name in use
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    child<QLineEdit>(dialog, "edReportName")->setText("Z");
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_messages.texts(), QStringList({"Duplication de nom d'historique"}));
    EXPECT_EQ(read("NbHistorics"), "3");
    EXPECT_EQ(QStringList({read("Historic0"), read("Historic1"), read("Historic2")}),
              QStringList({"A", "C", "Z"}));
    EXPECT_EQ(read("Historic3"), "(none)");
    EXPECT_EQ(read("CurrentGlobalHistoric"), "A");
    EXPECT_FALSE(QFile::exists(TChronicle_IN::definitionFile("B")));
    EXPECT_TRUE(QFile::exists(TChronicle_IN::definitionFile("Z")));
}

// A name changed in letter case only leaves one definition file, under the new spelling; the
// old file used to stay beside it as a second definition.
TEST_F(HistoricDialog, ALetterCaseRenameLeavesOneDefinition) {
    settings("[Historic parameters]\r\nCurrentGlobalHistoric=Report\r\nNbHistorics=2\r\n"
             "Historic0=A\r\nHistoric1=Report\r\n");
    THistoric old;
    saveGlobal(old, "Report", "report.txt");
    THistoricMng manager;
    manager.Name = "Report";
    manager.Prepare();
    THistoricDlg dialog(manager.Definition, false, "Report", m_public, m_other);
    child<QLineEdit>(dialog, "edReportName")->setText("report");
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_messages.texts(), QStringList());
    EXPECT_EQ(QDir(TChronicle_IN::historicDir()).entryList(QDir::Files),
              QStringList({"report.str"}));
    THistoric saved;
    saved.LoadDefinition(TChronicle_IN::definitionFile("report"));
    EXPECT_EQ(saved.LabelName, "report");
    EXPECT_EQ(vantu::chronicle::testing::historicSection(ini()),
              "CurrentGlobalHistoric=report;NbHistorics=2;Historic0=A;Historic1=report");
}

// A global name whose ".str" is not in the list of global definitions (a document's local
// definition, or on a disk that tells case apart a file of another spelling) names another
// definition: neither a new definition nor a rename writes over it. It used to be written over,
// and a rename then deleted the renamed definition's own file.
TEST_F(HistoricDialog, ANameWhoseFileHoldsAnotherDefinitionIsRefused) {
    const QByteArray section = "[Historic parameters]\r\nCurrentGlobalHistoric=Report\r\n"
                               "NbHistorics=1\r\nHistoric0=Report\r\n";
    const struct {
        const char* Edited; // empty: a new definition
        const char* Name;
        const char* Other; // the other definition's file
    } cases[] = {
        {"", "Doc", "Doc"},
        {"Report", "Doc", "Doc"},
        {"Report", "report", "report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Edited << " -> " << c.Name);
        settings(section);
        for (const QString& file : QDir(TChronicle_IN::historicDir()).entryList(QDir::Files))
            QFile::remove(QDir(TChronicle_IN::historicDir()).filePath(file));
        THistoric report;
        saveGlobal(report, "Report", "report.txt");
        THistoric other;
        other.LabelName = c.Other;
        other.DocumentPath = m_home.filePath("Doc.dct");
        other.Filename = m_home.filePath("doc.txt");
        other.SaveDefinition(TChronicle_IN::definitionFile(c.Other));
        const QByteArray otherBytes = other.toStream();
        const QByteArray reportBytes = report.toStream();

        THistoricMng manager;
        manager.Name = c.Edited;
        manager.Prepare();
        THistoricDlg dialog(manager.Definition, false, c.Edited, m_public, m_other);
        child<QLineEdit>(dialog, "edReportName")->setText(c.Name);
        child<QLineEdit>(dialog, "HistoricNameEdit")->setText(m_home.filePath("new.txt"));
        m_messages.clear();
        child<QPushButton>(dialog, "btnOK")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(m_messages.texts(), QStringList({"Duplication de nom d'historique"}));
        QFile otherFile(TChronicle_IN::definitionFile(c.Other));
        ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(otherFile.readAll(), otherBytes);
        QFile reportFile(TChronicle_IN::definitionFile("Report"));
        ASSERT_TRUE(reportFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(reportFile.readAll(), reportBytes);
        EXPECT_EQ(vantu::chronicle::testing::historicSection(ini()),
                  "CurrentGlobalHistoric=Report;NbHistorics=1;Historic0=Report");
    }
}

// The definition in use, renamed in the dialog, stays in use: the next print session writes
// into it.
TEST_F(HistoricDialog, RenamingTheCurrentDefinitionKeepsItCurrent) {
    settings("[Historic parameters]\r\nActif=1\r\nMode=Global\r\nCurrentGlobalHistoric=B\r\n"
             "NbHistorics=2\r\nHistoric0=A\r\nHistoric1=B\r\n");
    THistoric b;
    b.DisplayFormat.Delimited = false;
    b.SetHeader({"Lot"});
    saveGlobal(b, "B", "b.txt");
    THistoricMng manager;
    manager.Name = "B";
    manager.Prepare();
    THistoricDlg dialog(manager.Definition, false, "B", m_public, m_other);
    child<QLineEdit>(dialog, "edReportName")->setText("Z");
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(vantu::chronicle::testing::historicSection(ini()),
              "Actif=1;Mode=Global;CurrentGlobalHistoric=Z;NbHistorics=2;Historic0=A;Historic1=Z");

    TChronicle_IN history;
    ASSERT_TRUE(history.OpenSession("Doc"));
    history.Definition->FillFields({"Lot=7"});
    history.WriteRecord();
    QFile report(m_home.filePath("b.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll(), QByteArray("\xFF\xFE"
                                           "7\0\r\0\n\0",
                                           8));
}

// A damaged count of definitions reads only the names there are; a new one comes after them.
// A key numbered near the count's end used to make the dialog read and delete two billion keys.
TEST_F(HistoricDialog, AHugeCountRegistersAfterTheNamesThereAre) {
    settings("[Historic parameters]\r\nCurrentGlobalHistoric=A\r\nNbHistorics=2147483647\r\n"
             "Historic0=A\r\nHistoric1=B\r\nHistoric2000000000=C\r\n");
    THistoric h;
    THistoricDlg dialog(h, false, "D", m_public, m_other);
    child<QLineEdit>(dialog, "edReportName")->setText("B");
    child<QLineEdit>(dialog, "HistoricNameEdit")->setText(m_home.filePath("d.txt"));
    child<QPushButton>(dialog, "btnOK")->click(); // a name in use
    EXPECT_EQ(m_messages.texts(), QStringList({"Duplication de nom d'historique"}));
    child<QLineEdit>(dialog, "edReportName")->setText("D");
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(vantu::chronicle::testing::historicSection(ini()),
              "CurrentGlobalHistoric=A;NbHistorics=4;Historic0=A;Historic1=B;Historic2=C;"
              "Historic3=D");
}

// A definition that cannot be saved is said so; the dialog stays open with the edits, and
// nothing is registered.
TEST_F(HistoricDialog, AFailedSaveKeepsTheDialogOpen) {
    settings("[Historic parameters]\r\nNbHistorics=0\r\n");
    ASSERT_TRUE(QDir().mkpath(TChronicle_IN::definitionFile("G")));
    THistoric h;
    THistoricDlg dialog(h, false, "G", m_public, m_other);
    child<QLineEdit>(dialog, "edReportName")->setText("G");
    child<QLineEdit>(dialog, "HistoricNameEdit")->setText(m_home.filePath("g.txt"));
    dialog.show();
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith("The history definition cannot be saved: "))
        << m_messages.texts()[0].toStdString();
    EXPECT_EQ(read("NbHistorics"), "0");
    EXPECT_EQ(read("CurrentGlobalHistoric"), "(none)");
    EXPECT_EQ(child<QLineEdit>(dialog, "edReportName")->text(), "G");
}

TEST_F(HistoricDialog, ResetAsksBeforeEmptyingAndLocalReportsDefaultBesideTheirDefinition) {
    QFile report(m_home.filePath("r.txt"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.close();
    QFile document(m_home.filePath("Doc.dct"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    THistoric h;
    THistoricDlg dialog(h, true, QString(), m_public, m_other);
    child<QLineEdit>(dialog, "HistoricNameEdit")->setText(report.fileName());
    m_messages.queueAnswer(mrNo);
    child<QPushButton>(dialog, "LocalInitButton")->click();
    EXPECT_TRUE(report.exists());
    m_messages.queueAnswer(mrYes);
    child<QPushButton>(dialog, "LocalInitButton")->click();
    EXPECT_FALSE(report.exists());

    child<QLineEdit>(dialog, "HistoricNameEdit")->clear();
    child<QLineEdit>(dialog, "edReportName")->setText(m_home.filePath("Missing.dct"));
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_messages.texts().last(), "Please Choose a document");
    child<QLineEdit>(dialog, "edReportName")->setText(document.fileName());
    child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(h.LabelName, "Doc");
    EXPECT_EQ(h.Filename, QDir(TChronicle_IN::historicDir()).filePath("Doc.txt"));
    EXPECT_TRUE(QFile::exists(TChronicle_IN::definitionFile("Doc")));
}

// The document service the program serves, answering the variables of one document.
struct TVariablesGdi : vantu::testing::TGdiStub {
    static inline QString Document;
    static inline QStringList Asked;
    const QStringList* GetVariableNamesOf(const QString& DocFile) override {
        Asked << DocFile;
        m_names = DocFile == Document ? QStringList{"PUB", "Lot", "Weight"} : QStringList{};
        return &m_names;
    }
    QStringList m_names;
};

QStringList rows(QListWidget* List) {
    QStringList texts;
    for (int i = 0; i < List->count(); ++i)
        texts << List->item(i)->text();
    return texts;
}

TEST_F(HistoricDialog, LocalModeListsTheDocumentsOwnVariablesAfterThePublicOnes) {
    TComObjectFactory<TVariablesGdi> gdi(CLASS_GDI, "GDI_It", "GDI_It");
    RegisterLocalClass(gdi);
    QFile document(m_home.filePath("Doc.dct"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    QFile second(m_home.filePath("Second.dct"));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    second.close();
    TVariablesGdi::Document = document.fileName();
    TVariablesGdi::Asked.clear();

    // A definition being edited reads its document at once; a public name in any case is not
    // the document's own.
    THistoric h;
    h.Filename = m_home.filePath("r.txt");
    h.DocumentPath = document.fileName();
    THistoricDlg dialog(h, true, "Doc", m_public, m_other);
    auto* variables = child<QListWidget>(dialog, "VariablesFieldsListBox");
    EXPECT_EQ(rows(variables), QStringList({"Pub", "Lot", "Weight"}));
    EXPECT_EQ(m_other, QStringList({"Lot", "Weight"}));
    EXPECT_EQ(TVariablesGdi::Asked, QStringList{document.fileName()});
    // The two pictures tell the document's variables from the public ones.
    EXPECT_EQ(variables->item(1)->icon().cacheKey(), variables->item(2)->icon().cacheKey());
    EXPECT_NE(variables->item(0)->icon().cacheKey(), variables->item(1)->icon().cacheKey());

    // A page change reads the document named now; a missing one leaves the public fields.
    child<QLineEdit>(dialog, "edReportName")->setText(m_home.filePath("Missing.dct"));
    child<QTabWidget>(dialog, "PageControl")->setCurrentIndex(1);
    EXPECT_EQ(m_messages.texts().last(),
              "Document not found: Only the public fields are disponible");
    EXPECT_EQ(rows(variables), QStringList{"Pub"});
    EXPECT_TRUE(m_other.isEmpty());

    // The document button names the document and the definition after it.
    m_messages.queueText(second.fileName());
    child<QPushButton>(dialog, "btnBrowseDoc")->click();
    EXPECT_EQ(m_messages.records().back().caption, QString());
    EXPECT_EQ(child<QLineEdit>(dialog, "edReportName")->text(), second.fileName());
    EXPECT_EQ(h.DocumentPath, second.fileName());
    EXPECT_EQ(h.LabelName, "Second");
    EXPECT_EQ(TVariablesGdi::Asked.last(), second.fileName());
    EXPECT_EQ(rows(variables), QStringList{"Pub"});
    RevokeLocalClass(CLASS_GDI);
}

TEST_F(HistoricDialog, GlobalModeListsTheCallersFieldsWithoutAskingTheDocument) {
    THistoric h;
    h.Filename = m_home.filePath("r.txt");
    h.DocumentPath = m_home.filePath("Missing.dct");
    THistoricDlg dialog(h, false, "G", m_public, m_other);
    child<QTabWidget>(dialog, "PageControl")->setCurrentIndex(1);
    EXPECT_EQ(rows(child<QListWidget>(dialog, "VariablesFieldsListBox")),
              QStringList({"Pub", "Lot"}));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// Runs Answer on the modal dialog the next call opens; a dialog other than the one named is
// refused and closed, so that the test goes on.
void onModal(const char* Name, std::function<void(QDialog&)> Answer) {
    QTimer::singleShot(0, [Name, Answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        if (dialog->objectName() != QLatin1String(Name)) {
            ADD_FAILURE() << dialog->objectName().toStdString() << " instead of " << Name;
            dialog->reject();
            return;
        }
        Answer(*dialog);
    });
}

template <class W> W* part(QDialog& Designer, const char* Name) {
    W* w = Designer.findChild<W*>(Name);
    if (w == nullptr) {
        ADD_FAILURE() << Name;
        Designer.reject();
    }
    return w;
}

// A designer's list with the keyboard: its second item inserted into the model by "I".
void insertSecondItem(QDialog& Designer, const char* List) {
    auto* items = part<QListWidget>(Designer, List);
    items->setFocus();
    items->setCurrentRow(1);
    QTest::keyClick(items, Qt::Key_I);
}

// The date and time buttons open the designers of the Data library, reached by their class as
// the program reaches them, on the definition's parts; OK takes the edited parts, Cancel none.
TEST_F(HistoricDialog, DateAndTimeButtonsOpenTheDataLibrarysDesigners) {
    ASSERT_EQ(RegisterComServer(programDir() + QStringLiteral("/Data.so")), S_OK);
    THistoric h([] { return EncodeDateTime(2026, 3, 9, 14, 5, 0, 0); });
    h.DateFormat = "[dd][\"/\"][mm][\"/\"][yyyy]";
    h.TimeFormat = "[hh][\":\"][n]";
    THistoricDlg dialog(h, false, "G", m_public, m_other);
    child<QTabWidget>(dialog, "PageControl")->setCurrentIndex(1);
    auto* date = child<QLineEdit>(dialog, "edDatePreview");
    auto* time = child<QLineEdit>(dialog, "edTimePreview");
    EXPECT_EQ(date->text(), "09/03/2026");
    EXPECT_EQ(time->text(), "14:5");

    // The designer shows the parts at this moment under a new model name; the year goes, and
    // a "-" and the two-digit year come in its place.
    QString name, shown;
    onModal("TFormatDateDlg", [&](QDialog& d) {
        if (!qEnvironmentVariableIsEmpty("VANTU_FORM_SHOTS"))
            d.grab().save(QDir(qEnvironmentVariable("VANTU_FORM_SHOTS"))
                              .filePath(QStringLiteral("HistoricDateDesigner.png")));
        name = part<QLineEdit>(d, "edFormatName")->text();
        shown = part<QLabel>(d, "lbPreview")->text();
        QTest::mouseClick(part<QPushButton>(d, "btBack"), Qt::LeftButton);
        QTest::mouseClick(part<QPushButton>(d, "btBack"), Qt::LeftButton);
        auto* separator = part<QLineEdit>(d, "edSeparator");
        separator->setText("-");
        QTest::mouseDClick(separator, Qt::LeftButton);
        insertSecondItem(d, "lbxYear");
        QTest::mouseClick(part<QPushButton>(d, "btOk"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(dialog, "btnDateFormat"), Qt::LeftButton);
    EXPECT_TRUE(name.startsWith("Date model ")) << name.toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$").match(shown).hasMatch())
        << shown.toStdString();
    EXPECT_EQ(h.DateFormat, "[dd][\"/\"][mm][\"-\"][yy]");
    EXPECT_EQ(date->text(), "09/03-26");

    // Cancel keeps the model, whatever was changed in the designer.
    onModal("TFormatTimeDlg", [&](QDialog& d) {
        shown = part<QLabel>(d, "lbPreview")->text();
        QTest::mouseClick(part<QPushButton>(d, "btBack"), Qt::LeftButton);
        QTest::mouseClick(part<QPushButton>(d, "btCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(dialog, "btnTimeFormat"), Qt::LeftButton);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d?$").match(shown).hasMatch())
        << shown.toStdString();
    EXPECT_EQ(h.TimeFormat, "[hh][\":\"][n]");
    EXPECT_EQ(time->text(), "14:5");

    // The minutes in two digits instead.
    onModal("TFormatTimeDlg", [&](QDialog& d) {
        QTest::mouseClick(part<QPushButton>(d, "btBack"), Qt::LeftButton);
        insertSecondItem(d, "lbxMinute");
        QTest::mouseClick(part<QPushButton>(d, "btOk"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(dialog, "btnTimeFormat"), Qt::LeftButton);
    EXPECT_EQ(h.TimeFormat, "[hh][\":\"][nn]");
    EXPECT_EQ(time->text(), "14:05");

    // Without the Data library's class the buttons change nothing.
    ASSERT_EQ(UnregisterComServer(programDir() + QStringLiteral("/Data.so")), S_OK);
    QTest::mouseClick(child<QPushButton>(dialog, "btnDateFormat"), Qt::LeftButton);
    EXPECT_EQ(h.DateFormat, "[dd][\"/\"][mm][\"-\"][yy]");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HistoricDialog, PagesStayWholeWithALargerFont) {
    THistoric h;
    THistoricDlg dialog(h, true, QString(), m_public, m_other);
    auto* pages = child<QTabWidget>(dialog, "PageControl");
    vantu::testing::ScopedFontScale larger(1.25);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        EXPECT_TRUE(vantu::testing::cutTexts(dialog).isEmpty())
            << vantu::testing::cutTexts(dialog).join('\n').toStdString();
        if (!qEnvironmentVariableIsEmpty("VANTU_FORM_SHOTS"))
            dialog.grab().save(QDir(qEnvironmentVariable("VANTU_FORM_SHOTS"))
                                   .filePath(QStringLiteral("HistoricDlg%1.png").arg(page)));
    }
}

// The dialog's texts come from the program dictionary in the interface language, and back in
// English they are the program's own again.
TEST_F(HistoricDialog, TheDialogSpeaksTheInterfaceLanguage) {
    REQUIRE_PEER(vantu::testing::dictionaryCompilerPresent(), "lrelease");
    const QString compiled = vantu::testing::compileDictionary(
        m_home.path(), QStringLiteral("fr"),
        {{QStringLiteral("ChronicleDico"),
          {{QStringLiteral("File Size Limitation"), QStringLiteral("Limite de taille du fichier")},
           {QStringLiteral("Reset"), QStringLiteral("R\u00e9initialiser")}}}});
    ASSERT_FALSE(compiled.isEmpty());
    TDictionary dictionary(m_home.filePath("AllVantu.mld"), QStringLiteral("ChronicleDico"));
    dictionary.setLanguage(1);
    dictionary.open();
    THistoric h;
    {
        THistoricDlg dialog(h, true, QString(), m_public, m_other);
        EXPECT_EQ(child<QGroupBox>(dialog, "gbLimit")->title(), "Limite de taille du fichier");
        EXPECT_EQ(child<QPushButton>(dialog, "LocalInitButton")->text(),
                  QStringLiteral("R\u00e9initialiser"));
    }
    dictionary.setLanguage(2);
    THistoricDlg dialog(h, true, QString(), m_public, m_other);
    EXPECT_EQ(child<QGroupBox>(dialog, "gbLimit")->title(), "File Size Limitation");
    QFile::remove(compiled);
}

} // namespace
