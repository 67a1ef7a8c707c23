// The formats dialog over a library file, driven offscreen.
#include "FormatTestEnv.h"
#include "TestPictures.h"

#include "accesscontrol/IRights_IT.h"
#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "format/OFormatSettings.h"
#include "format/OFormats_Dg.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace vantu;
using namespace vantu::format;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

namespace {

enum { colName = 1, colType, colDefault, colWidth, colHeight, colDescription };

class FormatsDialog : public vantu::format::testing::FormatTest {
protected:
    void SetUp() override {
        FormatTest::SetUp();
        library = path("Labels.fmt");
        writeFile(library,
                  "[FORMAT0]\r\nType=1\r\nName=Zeta\r\nSup Width=900\r\nV Gap=20\r\n"
                  "Lab Width=800\r\nLab Height=600\r\n\r\n"
                  "[FORMAT1]\r\nType=3\r\nName=alpha\r\nDescription=A4 sheet\r\nSup Width=2100\r\n"
                  "Sup Height=2970\r\nLeft Margin=100\r\nTop Margin=105\r\nH Gap=60\r\n"
                  "V Gap=140\r\nLab Accross=2\r\nLab Down=4\r\nLab Width=950\r\n"
                  "Lab Height=600\r\n\r\n"
                  "[FORMAT2]\r\nType=4\r\nName=Mid\r\nLab Width=860\r\nLab Height=540\r\n\r\n");
        programState().CurrentIniFileName = programState().ApplicationIniFile;
        WriteIniString("Label default", "Paper", "11");
        WriteIniString("Labels Library", "Labels Library Name", library);
    }
    TFormatDlg& open(TFormatsModel::TIsAuthorize rights = [](int32_t) { return true; }) {
        dialog = std::make_unique<TFormatDlg>(library, nullptr, std::move(rights));
        dialog->show();
        return *dialog;
    }
    QStringList column(int c) const {
        QStringList cells;
        for (int i = 0; i < dialog->dxGridFormat->topLevelItemCount(); ++i)
            cells << dialog->dxGridFormat->topLevelItem(i)->text(c);
        return cells;
    }
    void focus(const QString& name) {
        const auto items = dialog->dxGridFormat->findItems(name, Qt::MatchExactly, colName);
        ASSERT_FALSE(items.isEmpty()) << name.toStdString();
        dialog->dxGridFormat->setCurrentItem(items.first());
    }
    QStringList labelDefault() {
        QStringList lines;
        GetIniFile(programState().ApplicationIniFile)->ReadSectionValues("Label default", lines);
        return lines;
    }
    // The texts of the message boxes shown, in order (file dialogs left out).
    QStringList boxes() const {
        QStringList texts;
        for (const auto& record : m_messages.records())
            if (record.call == RecordingMessageService::Call::MessageBox)
                texts << record.text;
        return texts;
    }
    // The configured library, as crudini reads the program settings on disk.
    static QString configured() {
        return vantu::testing::crudiniGet(programState().ApplicationIniFile, "Labels Library",
                                          "Labels Library Name");
    }
    // A library the program cannot read: a file of mode 0 (the test runs without the right to
    // read it regardless), or a folder under a library's name.
    static void makeUnreadable(const QString& File, bool Folder) {
        if (Folder) {
            ASSERT_TRUE(QDir().mkpath(File));
            return;
        }
        writeFile(File, "[FORMAT0]\r\nType=1\r\nName=Hidden\r\n\r\n");
        ASSERT_TRUE(QFile::setPermissions(File, {}));
    }
    static QString cannotRead(const QString& File) {
        return "The format library \"" + File + "\" cannot be read";
    }

    QString library;
    std::unique_ptr<TFormatDlg> dialog;
};

} // namespace

TEST_F(FormatsDialog, TheGridListsTheFormatsByNameAndTheFirstBecomesTheDefault) {
    auto& d = open();
    EXPECT_EQ("Document format", d.windowTitle());
    EXPECT_EQ(QStringList({"alpha", "Mid", "Zeta"}), column(colName));
    EXPECT_EQ(QStringList({"Page", "Card", "Simple"}), column(colType));
    EXPECT_EQ(QStringList({"95  mm", "86  mm", "80  mm"}), column(colWidth));
    EXPECT_EQ(QStringList({"60  mm", "54  mm", "60  mm"}), column(colHeight));
    EXPECT_EQ(QStringList({"A4 sheet", "", ""}), column(colDescription));
    // No stored default: the first row becomes it, and "Label default" is written at once,
    // the wizard's paper with the rest.
    EXPECT_EQ(QStringList({"*", "", ""}), column(colDefault));
    EXPECT_EQ(
        QStringList({"Support height=297", "Left margin=10", "Top margin=10.5", "Horizontal gap=6",
                     "Label across=2", "Label Down=4", "Support Width=210", "Vertical gap=14",
                     "Default format name=alpha", "Format=Page", "Width=95", "Height=60"}),
        labelDefault());
    EXPECT_TRUE(fileBytes(programState().ApplicationIniFile).contains("Default format name=alpha"));
    EXPECT_EQ("Library: " + library, d.StatusLibrary->text());
    EXPECT_EQ("", d.StatusModified->text());
    vantu::format::testing::KeepPicture(d, "formats");

    // A tab shows its kind only.
    d.PageControl->setCurrentIndex(TFormatsModel::tabCard);
    EXPECT_EQ(QStringList{"Mid"}, column(colName));
    EXPECT_EQ(d.PageControl->widget(TFormatsModel::tabCard), d.dxGridFormat->parentWidget());
    d.PageControl->setCurrentIndex(TFormatsModel::tabMultiple);
    EXPECT_TRUE(column(colName).isEmpty());
    EXPECT_FALSE(d.btnDelete->isEnabled());
}

TEST_F(FormatsDialog, DefaultRewritesTheSectionForTheFocusedFormat) {
    auto& d = open();
    focus("Zeta");
    d.btnDefault->click();
    EXPECT_EQ(QStringList({"", "", "*"}), column(colDefault));
    EXPECT_EQ(QStringList({"Support Width=90", "Vertical gap=2", "Default format name=Zeta",
                           "Format=Roll simple column", "Width=80", "Height=60"}),
              labelDefault());
    EXPECT_EQ("Zeta", d.FocusedName());
}

TEST_F(FormatsDialog, TheLastFormatCannotBeDeleted) {
    writeFile(library, "[FORMAT0]\r\nType=4\r\nName=Only\r\n\r\n");
    auto& d = open();
    focus("Only");
    d.btnDelete->click();
    EXPECT_EQ(QStringList{"You can't delete the last format."}, messages());
    EXPECT_EQ(QStringList{"Only"}, column(colName));
}

TEST_F(FormatsDialog, DeletingTheDefaultMakesTheFirstRemainingRowTheDefault) {
    auto& d = open();
    focus("alpha");
    m_messages.queueAnswer(mrNo);
    d.btnDelete->click();
    EXPECT_EQ(QStringList{"Delete Format:\"alpha\""}, messages());
    EXPECT_EQ(3, d.dxGridFormat->topLevelItemCount());
    m_messages.queueAnswer(mrYes);
    d.btnDelete->click();
    EXPECT_EQ(QStringList({"Mid", "Zeta"}), column(colName));
    EXPECT_EQ(QStringList({"*", ""}), column(colDefault));
    EXPECT_EQ("Modified", d.StatusModified->text());
    EXPECT_TRUE(labelDefault().contains("Default format name=Mid"));
}

TEST_F(FormatsDialog, RenamingTheDefaultKeepsItTheDefaultUnderItsNewName) {
    auto& d = open();
    d.model().EditFormat = [](TFormatGen& format, bool isNew, const QStringList& names) {
        EXPECT_FALSE(isNew);
        EXPECT_EQ(QStringList({"Zeta", "alpha", "Mid"}), names);
        format.Name = "Beta";
        format.LabelShape.LabWidth = 990;
        return true;
    };
    focus("alpha");
    d.btnProperties->click();
    EXPECT_EQ(QStringList({"Beta", "Mid", "Zeta"}), column(colName));
    EXPECT_EQ(QStringList({"*", "", ""}), column(colDefault));
    EXPECT_EQ("99  mm", column(colWidth).first());
    EXPECT_TRUE(labelDefault().contains("Default format name=Beta"));
    EXPECT_EQ("Beta", d.FocusedName());
    EXPECT_EQ("Modified", d.StatusModified->text());
    // Cancelled, nothing changes.
    d.model().EditFormat = [](TFormatGen& format, bool, const QStringList&) {
        format.Name = "Gone";
        return false;
    };
    d.btnProperties->click();
    EXPECT_EQ(QStringList({"Beta", "Mid", "Zeta"}), column(colName));
}

TEST_F(FormatsDialog, AFormatAddedByKindShowsOnTheTabOfItsKind) {
    auto& d = open();
    d.PageControl->setCurrentIndex(TFormatsModel::tabCard);
    focus("Mid");
    std::unique_ptr<TFormatGen> seen;
    d.model().EditFormat = [](TFormatGen& format, bool isNew, const QStringList&) {
        EXPECT_TRUE(isNew);
        // The preset values of a simple format.
        EXPECT_EQ(800, format.GetSupWidth());
        EXPECT_EQ(20, format.GetVGap());
        EXPECT_EQ(600, format.LabelShape.LabHeight);
        EXPECT_EQ(50, format.LabelShape.XRadius);
        format.Name = "New roll";
        return true;
    };
    d.PopupMenu1->actions().at(1)->trigger(); // "Simple"
    EXPECT_EQ(TFormatsModel::tabSimple, d.PageControl->currentIndex());
    EXPECT_EQ(QStringList({"New roll", "Zeta"}), column(colName));
    EXPECT_EQ("New roll", d.FocusedName());
    ASSERT_EQ(4u, d.model().Formats().size());
    EXPECT_EQ("New roll", d.model().Formats().back().Name) << "a new format goes last";

    // The wizard's format keeps its own values.
    d.model().RunWizard = [](const QStringList& names) {
        EXPECT_EQ(4, names.size());
        auto format = CreateFormat(fkPage);
        format->Name = "From wizard";
        format->SetSupWidth(1234);
        return format;
    };
    d.PopupMenu1->actions().at(0)->trigger(); // "Format wizard..."
    EXPECT_EQ(TFormatsModel::tabPage, d.PageControl->currentIndex());
    EXPECT_EQ("From wizard", d.FocusedName());
    EXPECT_EQ(1234, d.model().Formats().back().Format->GetSupWidth());
}

TEST_F(FormatsDialog, EscapeDropsTheChangesAndApplySavesThemWhenAsked) {
    const QByteArray before = fileBytes(library);
    {
        auto& d = open();
        focus("Mid");
        m_messages.queueAnswer(mrYes);
        d.btnDelete->click();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(mrCancel, d.result());
        EXPECT_EQ(before, fileBytes(library));
    }
    m_messages.clear();
    auto& d = open();
    focus("Mid");
    m_messages.queueAnswer(mrYes);
    d.btnDelete->click();
    focus("Zeta");
    m_messages.queueAnswer(mrCancel);
    d.btnApply->click();
    EXPECT_TRUE(d.isVisible()) << "Cancel keeps the dialog open";
    m_messages.queueAnswer(mrYes);
    d.btnApply->click();
    EXPECT_EQ(mrYes, d.result());
    EXPECT_EQ("Zeta", d.model().FChosenName);
    EXPECT_EQ("Save Labels library " + library + "?", messages().value(1));
    const QByteArray after = fileBytes(library);
    EXPECT_FALSE(after.contains("Name=Mid"));
    EXPECT_TRUE(after.contains("[FORMAT1]\r\nSup Height=2970"));
    EXPECT_FALSE(after.contains("FORMAT2"));
}

TEST_F(FormatsDialog, WithoutTheFormatRightOnlyChoosingIsLeft) {
    auto& d = open([](int32_t action) { return action != arFileFormat; });
    for (QPushButton* b : {d.SpeedButton1, d.btnDelete, d.btnProperties, d.btnDefault, d.sbLibrary})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_TRUE(d.PopupMenu1->isEmpty());
    EXPECT_TRUE(d.PopupMenu2->isEmpty());
    EXPECT_TRUE(d.pmLibrary->isEmpty());
    EXPECT_TRUE(d.btnApply->isVisible());
    // Commands reached another way do nothing.
    d.model().Properties("Zeta");
    d.model().AddByKind(fkCard);
    EXPECT_EQ(3u, d.model().Formats().size());
    focus("Mid");
    d.btnApply->click();
    EXPECT_EQ(mrYes, d.result());
    EXPECT_EQ("Mid", d.model().FChosenName);
    dialog.reset();

    auto& noApply = open([](int32_t action) { return action != arDocFormat; });
    EXPECT_FALSE(noApply.btnApply->isVisible());
    EXPECT_TRUE(noApply.btnProperties->isVisible());
}

TEST_F(FormatsDialog, RightsComeFromTheRegisteredRightsClass) {
    // While the class is not registered, every right is held.
    TFormatDlg unregistered(library, nullptr);
    EXPECT_TRUE(unregistered.model().View().CanEdit);
    EXPECT_TRUE(unregistered.model().View().ApplyVisible);

    // The rights library's read-only class: nobody logged in, security off, every right held.
    const QString rightsLibrary = programDir() + "/AccessControl.so";
    ASSERT_EQ(S_OK, RegisterComServer(rightsLibrary));
    {
        TFormatDlg open(library, nullptr);
        EXPECT_TRUE(open.model().View().CanEdit);
        EXPECT_TRUE(open.model().View().ApplyVisible);
    }
    // The print-only profile of the program's rights object holds neither the format library
    // (14) nor applying a format (16); the read-only object answers for the same user. The
    // library keeps that user until the process ends: the class is unregistered after.
    ComPtr<IRights_IT> rights = InterfaceCast<IRights_IT>(CreateComObject(CLASS_Rights));
    ASSERT_TRUE(rights);
    rights->ActivePrintOnly();
    {
        TFormatDlg denied(library, nullptr);
        EXPECT_FALSE(denied.model().View().CanEdit);
        EXPECT_FALSE(denied.model().View().ApplyVisible);
        EXPECT_TRUE(denied.PopupMenu1->isEmpty());
    }
    rights = nullptr;
    UnregisterComServer(rightsLibrary);
}

TEST_F(FormatsDialog, ANewLibraryIsNamedBesideTheOthersAndShownAsNew) {
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    WriteIniString("Directories", "Formats", m_home.path());
    writeFile(path("labels1.fmt"), "");
    auto& d = open();
    d.pmLibrary->actions().at(0)->trigger();
    EXPECT_EQ(path("labels2.fmt"), d.model().LibraryFile());
    EXPECT_EQ("New", d.StatusNew->text());
    EXPECT_EQ(QStringList{"Simple Format"}, column(colName));
    EXPECT_FALSE(QFile::exists(path("labels2.fmt")));
    // Saving a new library asks its name first; cancelled, nothing is written.
    m_messages.queueText(QString());
    d.pmLibrary->actions().at(2)->trigger();
    EXPECT_FALSE(QFile::exists(path("labels2.fmt")));
    EXPECT_EQ("New", d.StatusNew->text());
    m_messages.queueText(path("Mine.fmt"));
    d.pmLibrary->actions().at(2)->trigger();
    EXPECT_TRUE(fileBytes(path("Mine.fmt")).contains("Name=Simple Format"));
    EXPECT_EQ("", d.StatusNew->text());
    EXPECT_EQ("Library: " + path("Mine.fmt"), d.StatusLibrary->text());
}

// Open Library and Save Library as... on a library the program cannot read: the dialog names the
// file and goes on with its own library, which stays the configured one, and the dialog opens
// again on it. Both used to make the chosen file the library before reading it: the error tore
// the dialog down, and for Open the file stayed configured, so the dialog never opened again.
TEST_F(FormatsDialog, ALibraryThatCannotBeReadIsNamedAndTheDialogKeepsItsOwn) {
    REQUIRE_PEER("crudini");
    const vantu::testing::TNoPermissionOverride asAnyUser;
    const struct {
        const char* command;
        int action;
    } commands[] = {{"Open Library", 1}, {"Save Library as...", 3}};
    for (const bool folder : {false, true})
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(c.command) +
                         (folder ? " on a folder" : " on a file of mode 0"));
            const QString other =
                path(QString("%1%2.fmt").arg(folder ? "Folder" : "Private").arg(c.action));
            makeUnreadable(other, folder);
            auto& d = open();
            ASSERT_EQ(library, configured());
            m_messages.clear();
            m_messages.queueText(other);
            d.pmLibrary->actions().at(c.action)->trigger();
            EXPECT_EQ(QStringList{cannotRead(other)}, boxes());
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(library, d.model().LibraryFile());
            EXPECT_EQ("Library: " + library, d.StatusLibrary->text());
            EXPECT_EQ(QStringList({"alpha", "Mid", "Zeta"}), column(colName));
            EXPECT_EQ(library, configured());
            // The dialog goes on: a format is chosen from its library.
            focus("Mid");
            d.btnApply->click();
            EXPECT_EQ(mrYes, d.result());
            EXPECT_EQ("Mid", d.model().FChosenName);
            dialog.reset();

            m_messages.clear();
            open();
            EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
            EXPECT_EQ(QStringList({"alpha", "Mid", "Zeta"}), column(colName));
            dialog.reset();
        }
}

// A new library saved under the name of one that cannot be read stays new and unwritten.
TEST_F(FormatsDialog, ANewLibraryNamedAfterOneThatCannotBeReadStaysNew) {
    REQUIRE_PEER("crudini");
    const vantu::testing::TNoPermissionOverride asAnyUser;
    const QString other = path("Private.fmt");
    makeUnreadable(other, false);
    auto& d = open();
    d.pmLibrary->actions().at(0)->trigger(); // "New Library"
    const QString fresh = d.model().LibraryFile();
    m_messages.clear();
    m_messages.queueText(other);
    d.pmLibrary->actions().at(2)->trigger(); // "Save Library": asks the new library's name
    EXPECT_EQ(QStringList{cannotRead(other)}, boxes());
    EXPECT_EQ(fresh, d.model().LibraryFile());
    EXPECT_EQ("New", d.StatusNew->text());
    EXPECT_EQ(library, configured());
    EXPECT_FALSE(QFile::exists(fresh));
}

// The configured library cannot be read: Document Format opens all the same, empty, tells why,
// and another library can be opened there. It used to open nothing, ever again.
TEST_F(FormatsDialog, AConfiguredLibraryThatCannotBeReadOpensTheDialogWithAMessage) {
    REQUIRE_PEER("crudini");
    const vantu::testing::TNoPermissionOverride asAnyUser;
    const QString readable = library;
    library = path("Private.fmt");
    makeUnreadable(library, false);
    WriteIniString("Labels Library", "Labels Library Name", library);
    UpdateProgramSettings();
    auto& d = open();
    EXPECT_EQ(QStringList{cannotRead(library)}, boxes());
    EXPECT_TRUE(column(colName).isEmpty());
    EXPECT_EQ("Library: " + library, d.StatusLibrary->text());

    m_messages.clear();
    m_messages.queueText(readable);
    d.pmLibrary->actions().at(1)->trigger(); // "Open Library"
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
    EXPECT_EQ(QStringList({"alpha", "Mid", "Zeta"}), column(colName));
    EXPECT_EQ(readable, configured());
    d.btnClose->click();
    EXPECT_EQ(mrNo, d.result());
}

// Another program changes the library while the dialog is open (a second workstation prints
// on "alpha" and adds "Crate"), then the user saves: the save keeps what that program wrote,
// with the user's own changes over it. It used to write the dialog's list whole over the file.
TEST_F(FormatsDialog, ASaveKeepsWhatAnotherProgramWroteMeanwhile) {
    REQUIRE_PEER("crudini");
    auto& d = open();
    d.model().EditFormat = [](TFormatGen& format, bool, const QStringList&) {
        format.Description = "Edited here";
        return true;
    };
    focus("Zeta");
    d.btnProperties->click();
    focus("Mid");
    m_messages.queueAnswer(mrYes);
    d.btnDelete->click();
    // Meanwhile, on disk: alpha printed up to label 7, a new format, Zeta's height changed.
    ASSERT_TRUE(vantu::testing::crudiniSet(library, "FORMAT1", "Last End", "7"));
    ASSERT_TRUE(vantu::testing::crudiniSet(library, "FORMAT1", "Description", "Theirs"));
    ASSERT_TRUE(vantu::testing::crudiniSet(library, "FORMAT0", "Lab Height", "650"));
    ASSERT_TRUE(vantu::testing::crudiniSet(library, "FORMAT3", "Type", "4"));
    ASSERT_TRUE(vantu::testing::crudiniSet(library, "FORMAT3", "Name", "Crate"));
    d.pmLibrary->actions().at(2)->trigger(); // "Save Library"
    EXPECT_EQ("", d.StatusModified->text());
    EXPECT_EQ(QStringList({"alpha", "Crate", "Zeta"}), column(colName));
    const auto read = [this](const char* section, const char* key) {
        return vantu::testing::crudiniGet(library, section, key);
    };
    EXPECT_EQ("Zeta", read("FORMAT0", "Name"));
    EXPECT_EQ("Edited here", read("FORMAT0", "Description"));
    EXPECT_EQ("650", read("FORMAT0", "Lab Height"));
    EXPECT_EQ("alpha", read("FORMAT1", "Name"));
    EXPECT_EQ("7", read("FORMAT1", "Last End"));
    EXPECT_EQ("Theirs", read("FORMAT1", "Description"));
    EXPECT_EQ("Crate", read("FORMAT2", "Name")) << "Mid stays deleted, Crate comes after";
    EXPECT_EQ("", read("FORMAT3", "Name"));

    // Saved again, nothing moves.
    const QByteArray saved = fileBytes(library);
    d.pmLibrary->actions().at(2)->trigger();
    EXPECT_EQ(saved, fileBytes(library));
}

// Another program removed the library, or left it without a format, while the dialog was open:
// there is nothing to bring the list up to, and Save Library writes it whole. The save used to
// take every format the user had not changed as deleted by that program: it wrote a library
// without a format, and the dialog's list was left empty.
TEST_F(FormatsDialog, ASaveOverALibraryLeftWithoutFormatsWritesTheList) {
    REQUIRE_PEER("crudini");
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "left empty");
        auto& d = open();
        if (removed)
            ASSERT_TRUE(QFile::remove(library));
        else
            writeFile(library, QByteArray());
        d.pmLibrary->actions().at(2)->trigger(); // "Save Library"
        EXPECT_EQ(QStringList({"alpha", "Mid", "Zeta"}), column(colName));
        QStringList names;
        for (const char* section : {"FORMAT0", "FORMAT1", "FORMAT2", "FORMAT3"})
            names << vantu::testing::crudiniGet(library, section, "Name");
        EXPECT_EQ(QStringList({"Zeta", "alpha", "Mid", ""}), names);
        dialog.reset();
    }
}

// New Library and Open Library first save the changed library when the user says Yes; a save
// that fails (here the disk is full) keeps the dialog on that library with the changes, as
// Cancel does: nothing else is opened or made, the library is not marked new, and the changes
// can still be saved. Both used to go on to the other library as though the save had been done,
// and the changes were lost; Cancel in New Library marked the library kept as new.
TEST_F(FormatsDialog, ALibraryThatCouldNotBeSavedIsNotLeft) {
    REQUIRE_PEER("crudini");
    const QString other = path("Other.fmt");
    writeFile(other, "[FORMAT0]\r\nType=4\r\nName=Badge\r\n\r\n");
    const QString question = "Save Labels library " + library + "?";
    const QString failure = "The format library \"" + library + "\" cannot be written";
    const struct {
        const char* command;
        int action;
        bool diskFull; // otherwise the user cancels the question
    } cases[] = {{"New Library", 0, true}, {"Open Library", 1, true}, {"New Library", 0, false}};
    const QByteArray before = fileBytes(library);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.diskFull ? ", the disk full" : ", cancelled"));
        auto& d = open();
        d.model().EditFormat = [](TFormatGen& format, bool, const QStringList&) {
            format.Description = QString(64 * 1024, QChar('x'));
            return true;
        };
        focus("Zeta");
        d.btnProperties->click();
        ASSERT_EQ("Modified", d.StatusModified->text());
        m_messages.clear();
        m_messages.queueAnswer(c.diskFull ? mrYes : mrCancel);
        m_messages.queueAnswer(mrOk); // the error box
        m_messages.queueText(other);  // the file Open Library would choose
        {
            const vantu::testing::TFileSizeLimit limit(4096);
            ASSERT_TRUE(limit.ok());
            d.pmLibrary->actions().at(c.action)->trigger();
        }
        EXPECT_EQ(c.diskFull ? QStringList({question, failure}) : QStringList{question}, boxes());
        EXPECT_EQ(library, d.model().LibraryFile());
        EXPECT_EQ("Library: " + library, d.StatusLibrary->text());
        EXPECT_EQ("", d.StatusNew->text());
        EXPECT_EQ("Modified", d.StatusModified->text());
        EXPECT_EQ(QStringList({"alpha", "Mid", "Zeta"}), column(colName));
        EXPECT_EQ(before, fileBytes(library));
        EXPECT_EQ(library, configured());

        // The changes are still there to save, into the library they came from.
        m_messages.clear();
        d.pmLibrary->actions().at(2)->trigger(); // "Save Library"
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
        EXPECT_EQ(64 * 1024, vantu::testing::crudiniGet(library, "FORMAT0", "Description").size());
        EXPECT_EQ("", d.StatusModified->text());
        dialog.reset();
        writeFile(library, before);
    }
}

TEST_F(FormatsDialog, PropertiesOpenTheRealDialogOnAWorkingCopy) {
    auto& d = open();
    focus("Zeta");
    QTimer::singleShot(0, [] {
        QWidget* properties = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, properties);
        EXPECT_EQ("\"Zeta\" properties", properties->windowTitle());
        properties->findChild<QPushButton*>("btCancel")->click();
    });
    d.btnProperties->click();
    EXPECT_EQ("", d.StatusModified->text()) << "cancelled: nothing changed";
}

TEST_F(FormatsDialog, StaysWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    TFormatDlg d(library, nullptr, [](int32_t) { return true; });
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(d));
}
