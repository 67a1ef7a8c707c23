/*
 * Exercises the document properties dialog on two levels: the model alone, and the real window
 * driven by simulated keys and clicks. SetDocProperties fills the model's view from a
 * TDocDataProperties and from the file on disk. An edit passes through Modified and then
 * CheckModification, and SaveValues writes the view back into the properties. The fixture gives
 * each test its own temporary folder, properties and message recorder, so message boxes are
 * answered and counted instead of shown. One QApplication serves the whole run, as widgets cannot
 * exist without it.
 */
#include "accesscontrol/IRights_IT.h"
#include "common/ProgramState.h"
#include "common/zUtils.h"
#include "platform/com/InterfacedObject.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/RecordingMessageService.h"
#include "testing/RightsStub.h"
#include "vantu/dialogs/gDocProperties_Dg.h"
#include "vantu/document/gDocDataProperties.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace vantu;
using vantu::document::TDocDataProperties;

namespace {

class DialogEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Qt picks its platform plugin while QApplication is constructed, so the variable must be
        // set before that. The offscreen plugin lets the tests run without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // have to outlast SetUp and are static.
        static int argc = 1;
        static char name[] = "vantu_docproperties_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    // Destroys the application at the end of the run and not during static destruction, when
    // things Qt relies on may already be gone.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
// Initialising this constant registers the environment before the tests start. GoogleTest owns the
// object and deletes it, so it must not be freed here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new DialogEnvironment);

// A document file of `size` bytes in a fresh data root, and its properties.
class DocPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { recorder = std::make_unique<ScopedMessageService>(messages); }
    // Returns the full path. Opening for writing only truncates, so a loop may ask for the same
    // name again and gets a file of exactly the new size.
    QString makeFile(const QString& name, qint64 size) {
        QFile f(home.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        f.close();
        return f.fileName();
    }
    // The rights callback and the flags are set before SetDocProperties, because that call works
    // out the view, SecurityEnabled included. Only DocName is replaced in props; its other fields
    // keep what the test or an earlier SaveValues put there.
    void load(TDocPropertiesModel& m, const QString& file, int32_t flags = 0) {
        props.DocName = file;
        m.DocumentFlags = flags;
        m.isAuthorize = [this](int32_t action) { return action == 19 && granted; };
        m.SetDocProperties(&props);
    }

    vantu::testing::TempHome home;
    RecordingMessageService messages;
    // Declared after messages and so destroyed before it: the scope that refers to the recorder
    // ends while the recorder still exists.
    std::unique_ptr<ScopedMessageService> recorder;
    TDocDataProperties props;
    // Answer of the callback for action 19; any other action is refused whatever this says. Set it
    // before load.
    bool granted = true;
};

// A rights object that holds no right.
class TNoRights : public vantu::testing::TRightsStub {
public:
    // An empty set asks for no right and is therefore granted; a set with a single action in it is
    // refused.
    bool IsSetAuthorize(const TActionRightSet& Actions) override { return Actions.IsEmpty(); }
    bool IsAuthorize(int32_t) override { return false; }
    bool IsActivate() override { return true; }
};

} // namespace

TEST_F(DocPropertiesTest, NeverSavedDocument) {
    TDocPropertiesModel m;
    // The file is never created. The flag alone has to lead to the "Unknown" size and the empty
    // dates, while name, type and path still come from DocName.
    load(m, home.filePath("Label1.dct"), TDocPropertiesModel::dfNeverSaved);
    EXPECT_EQ(m.view.SizeLabel, "Unknown - File must be saved -");
    EXPECT_EQ(m.view.CreationLbl, "");
    EXPECT_EQ(m.view.ModificationLbl, "");
    EXPECT_EQ(m.view.AccessLbl, "");
    EXPECT_FALSE(m.view.AttributesEnabled);
    EXPECT_FALSE(m.view.ReadOnlyCheck);
    EXPECT_EQ(m.view.DocNameEdit, "Label1.dct");
    EXPECT_EQ(m.view.Caption, "Properties of Label1.dct");
    EXPECT_EQ(m.view.TypeLabel, "Vantu Document");
    EXPECT_EQ(m.view.PathLabel, home.path() + "/");
}

TEST_F(DocPropertiesTest, SizesDatesAndAttributesOfTheFile) {
    // Up to and including 1024 the size is given in bytes only. Above that it is divided by 1024
    // and shown with at most three decimals and no trailing zeros: 1025 / 1024 = 1.00098 becomes
    // 1.001, and 2048 becomes 2. The separator follows the format settings.
    struct Case {
        qint64 size;
        QChar sep;
        QString text;
    } cases[] = {
        {0, '.', "0 Bytes"},
        {1024, '.', "1024 Bytes"},
        {1536, '.', "1.5 Kb (1536 Bytes)"},
        {1536, ',', "1,5 Kb (1536 Bytes)"},
        {1025, '.', "1.001 Kb (1025 Bytes)"},
        {2048, '.', "2 Kb (2048 Bytes)"},
    };
    // The format settings are shared by the whole process, so the separator is kept here and put
    // back after the loop; otherwise later tests would run with a comma.
    const QChar before = defaultFormatSettings().DecimalSeparator;
    for (const auto& c : cases) {
        defaultFormatSettings().DecimalSeparator = c.sep;
        TDocPropertiesModel m;
        load(m, makeFile("Sized.vnt", c.size));
        EXPECT_EQ(m.view.SizeLabel, c.text) << c.size;
        EXPECT_EQ(m.view.TypeLabel, "Vantu Model");
    }
    defaultFormatSettings().DecimalSeparator = before;

    TDocPropertiesModel m;
    props.AttReadOnly = true; // the stored flag does not count, the file does
    load(m, makeFile("Dated.dct", 10));
    EXPECT_FALSE(m.view.ReadOnlyCheck);
    EXPECT_TRUE(m.view.AttributesEnabled);
    EXPECT_TRUE(m.view.DocNameEnabled);
    // "dddd d mmmm yyyy, hh:mm:ss": a weekday, a comma, then the time.
    EXPECT_TRUE(m.view.ModificationLbl.contains(", ")) << m.view.ModificationLbl.toStdString();
    EXPECT_EQ(m.view.ModificationLbl.count(':'), 2);
    // The access label carries a date without a time, so it may hold no colon.
    EXPECT_FALSE(m.view.AccessLbl.contains(':'));
}

TEST_F(DocPropertiesTest, ReadOnlyFiles) {
    const QString file = makeFile("Locked.dct", 10);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
    TDocPropertiesModel m;
    load(m, file);
    EXPECT_TRUE(m.view.ReadOnlyCheck);
    // Another name that is a read-only file is refused.
    const QString doc = makeFile("Doc.dct", 1);
    TDocPropertiesModel other;
    load(other, doc);
    // Modified is given the text from before the edit, CheckModification the text after it; true
    // as first argument marks the text as a file name.
    other.Modified("Doc.dct");
    EXPECT_FALSE(other.CheckModification(true, "Locked.dct"));
    // A read-only target is refused outright: one message, and no question about overwriting.
    ASSERT_EQ(messages.records().size(), 1u);
    EXPECT_EQ(messages.records()[0].text, "Deletion Error - Read Only File -");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(DocPropertiesTest, NameTest) {
    makeFile("Other.dct", 1);
    const QString doc = makeFile("Doc.dct", 1);
    // Letters, digits, hyphen, underscore and dot pass; a space, an accented letter or an empty
    // name does not. A name already taken is a question and not an error, so the queued answer
    // decides: mrOk accepts it, mrCancel refuses it.
    struct Case {
        QString name;
        int answer; // queued answer of a confirmation, -1 none
        bool accepted;
        QString message;
    } cases[] = {
        {"New-name_1.dct", -1, true, ""},
        {"my file", -1, false, "Incorrect file name"},
        {"", -1, false, "Incorrect file name"},
        {"été", -1, false, "Incorrect file name"},
        {"Other.dct", mrOk, true, "File exists - Do you want to overwrite?"},
        {"Other.dct", mrCancel, false, "File exists - Do you want to overwrite?"},
    };
    for (const auto& c : cases) {
        // Each case has a recorder of its own in front of the fixture's, so its messages are
        // counted from zero and no queued answer is left for the next case.
        RecordingMessageService rec;
        ScopedMessageService scope(rec);
        if (c.answer >= 0)
            rec.queueAnswer(c.answer);
        TDocPropertiesModel m;
        load(m, doc);
        m.Modified("Doc.dct");
        EXPECT_EQ(m.CheckModification(true, c.name), c.accepted) << c.name.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(rec.records().empty());
        } else {
            ASSERT_EQ(rec.records().size(), 1u) << c.name.toStdString();
            EXPECT_EQ(rec.records()[0].text, c.message);
        }
        if (!c.accepted) {
            EXPECT_EQ(m.view.DocNameEdit, "Doc.dct");
        }
        // Only an accepted edit marks the model as changed; a refused one leaves it as it was
        // loaded.
        EXPECT_EQ(m.Changed, c.accepted);
    }
}

TEST_F(DocPropertiesTest, OnceChangedTheNameIsNotTestedAgain) {
    TDocPropertiesModel m;
    load(m, makeFile("Doc.dct", 1));
    m.Modified("old title");
    // With false the text is an ordinary field, so the space in "new title" is no fault. Accepting
    // it sets Changed.
    EXPECT_TRUE(m.CheckModification(false, "new title"));
    EXPECT_TRUE(m.Changed);
    m.Modified("Doc.dct");
    // "bad name" would be refused in a fresh model because of its space. Here Changed is already
    // true from the title, so it is accepted without a message.
    EXPECT_TRUE(m.CheckModification(true, "bad name"));
    EXPECT_TRUE(messages.records().empty());
}

TEST_F(DocPropertiesTest, SavedValuesAndExtensions) {
    // The document's own extension is added unless the typed name already ends with it, in upper
    // or lower case. "NAME.DCT" therefore stays as typed, while "x.vnt" typed for a .dct document
    // becomes "x.vnt.dct".
    struct Case {
        QString file, typed, saved;
    } cases[] = {
        {"Model.vnt", "Renamed", "Renamed.vnt"},
        {"Doc.dct", "NAME.DCT", "NAME.DCT"},
        {"Doc.dct", "x", "x.dct"},
        {"Doc.dct", "x.vnt", "x.vnt.dct"},
    };
    for (const auto& c : cases) {
        TDocPropertiesModel m;
        load(m, makeFile(c.file, 3));
        m.view.DocNameEdit = c.typed;
        m.view.TitleEdit = "Title";
        m.view.CommentsMemo = "Line 1\nLine 2";
        m.SaveValues();
        EXPECT_EQ(props.DocName, home.filePath(c.saved));
        EXPECT_EQ(props.Title, "Title");
        EXPECT_EQ(props.Comments, "Line 1\nLine 2");
        EXPECT_EQ(props.Size, 3);
        EXPECT_TRUE(props.PropertiesEdited);
        // The view was filled directly, without CheckModification, and SaveValues does not set
        // Changed for such text fields. A changed permission is different, as the next test shows.
        EXPECT_FALSE(m.Changed);
    }
}

TEST_F(DocPropertiesTest, PermissionsAreShownAndStored) {
    props.AllowModif = true;
    props.AllowSave = false;
    TDocPropertiesModel m;
    load(m, makeFile("Doc.dct", 1));
    EXPECT_TRUE(m.view.AutorizeCheck);
    EXPECT_FALSE(m.view.RecordCheck);
    EXPECT_TRUE(m.view.SecurityEnabled);
    m.view.RecordCheck = true;
    // SaveValues itself compares the permissions: the switched RecordCheck is enough to set
    // Changed, although CheckModification was never called.
    m.SaveValues();
    EXPECT_TRUE(m.Changed);
    EXPECT_TRUE(props.AllowSave);
    EXPECT_TRUE(props.AllowModif);

    granted = false;
    TDocPropertiesModel denied;
    load(denied, home.filePath("Doc.dct"));
    EXPECT_FALSE(denied.view.SecurityEnabled);
    // Without a rights library every right is held; a rights object decides.
    TDocPropertiesModel plain;
    // No callback is set on this model, so the answer comes from the program's rights object, and
    // there is none yet.
    plain.SetDocProperties(&props);
    EXPECT_TRUE(plain.view.SecurityEnabled);
    TScopedProgramState state;
    programState().RightsIntf = ComPtr<IRights_IT>(new TNoRights);
    TDocPropertiesModel refused;
    refused.SetDocProperties(&props);
    EXPECT_FALSE(refused.view.SecurityEnabled);
}

TEST_F(DocPropertiesTest, DialogWithKeyboardAndMouse) {
    const QString file = makeFile("Label.dct", 1536);
    props.DocName = file;
    props.Title = "Old";
    TDocPropertiesDg dlg;
    // Set before SetDocProperties, which reads the right when it fills the security page.
    dlg.model().isAuthorize = [](int32_t) { return true; };
    dlg.SetDocProperties(&props);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Properties of Label.dct");
    EXPECT_EQ(dlg.SizeLabel->text(), "1.5 Kb (1536 Bytes)");
    // Offscreen, the window may not become active, and then no widget has the focus; that is
    // accepted too.
    EXPECT_TRUE(dlg.OKbtn->hasFocus() || !QApplication::focusWidget());

    // A name with a space is refused and the old text comes back.
    dlg.DocNameEdit->setFocus();
    QApplication::processEvents();
    dlg.DocNameEdit->selectAll();
    QTest::keyClicks(dlg.DocNameEdit, "bad name");
    // The name is tested when the focus leaves the field and not at each key, so eight typed
    // characters give one message.
    dlg.TitleEdit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(messages.records().size(), 1u);
    EXPECT_EQ(messages.records()[0].text, "Incorrect file name");
    EXPECT_EQ(dlg.DocNameEdit->text(), "Label.dct");

    // Ticking read-only disables the name field.
    QTest::mouseClick(dlg.ReadOnlyCheck, Qt::LeftButton);
    EXPECT_FALSE(dlg.DocNameEdit->isEnabled());
    // The second click also takes the tick away again, so the OK at the end does not make the file
    // read-only.
    QTest::mouseClick(dlg.ReadOnlyCheck, Qt::LeftButton);
    EXPECT_TRUE(dlg.DocNameEdit->isEnabled());

    // The page is brought to the front first, since a control on a hidden page cannot take the
    // focus.
    dlg.pages->setCurrentIndex(1);
    dlg.TitleEdit->setFocus();
    QApplication::processEvents();
    dlg.TitleEdit->selectAll();
    QTest::keyClicks(dlg.TitleEdit, "New title");
    // As with the name, the new title is only taken in when the focus moves on; Changed is read
    // after that.
    dlg.SubjectEdit->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.Changed());
    dlg.pages->setCurrentIndex(2);
    // The box opened ticked, so a single click clears it and OK stores AllowSave as false.
    QTest::mouseClick(dlg.RecordCheck, Qt::LeftButton);
    QTest::mouseClick(dlg.OKbtn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(props.Title, "New title");
    EXPECT_FALSE(props.AllowSave);
    EXPECT_EQ(props.DocName, file);
}

// Enter in the name field presses OK without the focus leaving it: the name is tested all the
// same, and a refused one keeps the dialog open with the old name.
TEST_F(DocPropertiesTest, EnterInTheNameFieldTestsTheName) {
    const QString file = makeFile("Label.dct", 1);
    props.DocName = file;
    TDocPropertiesDg dlg;
    dlg.model().isAuthorize = [](int32_t) { return true; };
    dlg.SetDocProperties(&props);
    dlg.show();
    // Without an active window the field would not really hold the focus, and this test is about
    // Enter arriving while it does.
    QApplication::setActiveWindow(&dlg);
    dlg.DocNameEdit->setFocus();
    QApplication::processEvents();
    dlg.DocNameEdit->selectAll();
    QTest::keyClicks(dlg.DocNameEdit, "my/label");
    QTest::keyClick(dlg.DocNameEdit, Qt::Key_Return);
    // Exactly one message: pressing OK and testing the field must not report the same name twice.
    ASSERT_EQ(messages.records().size(), 1u);
    EXPECT_EQ(messages.records()[0].text, "Incorrect file name");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.DocNameEdit->text(), "Label.dct");
    EXPECT_EQ(props.DocName, file);
    EXPECT_FALSE(dlg.Changed());

    // A good name goes through by Enter too.
    dlg.DocNameEdit->setFocus();
    dlg.DocNameEdit->selectAll();
    QTest::keyClicks(dlg.DocNameEdit, "Box.dct");
    QTest::keyClick(dlg.DocNameEdit, Qt::Key_Return);
    // The count is still 1 from the refused name. No file called Box.dct exists, so there is no
    // question about overwriting either.
    EXPECT_EQ(messages.records().size(), 1u);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(QFileInfo(props.DocName).fileName(), "Box.dct");
}

// "Read Only" ticked with a new name that another label holds: the dialog changes no file;
// the other label stays writable.
TEST_F(DocPropertiesTest, AttributesWaitForTheRename) {
    const QString other = makeFile("Other.dct", 1);
    TDocPropertiesModel m;
    load(m, makeFile("Doc.dct", 1));
    // Writing to the view directly skips CheckModification, so the taken name gets through without
    // a question, as if the user had confirmed it.
    m.view.DocNameEdit = "Other.dct";
    m.view.ReadOnlyCheck = true;
    m.SaveValues();
    EXPECT_EQ(props.DocName, other);
    EXPECT_TRUE(QFileInfo(other).permissions() & QFile::WriteOwner);
    EXPECT_TRUE(QFileInfo(home.filePath("Doc.dct")).permissions() & QFile::WriteOwner);

    // Under its own name the attribute reaches the file at once.
    TDocPropertiesModel same;
    // Doc.dct is still there under its old name, because SaveValues only changed DocName in the
    // properties. Now name and file agree, and the write permission is removed.
    load(same, home.filePath("Doc.dct"));
    same.view.ReadOnlyCheck = true;
    same.SaveValues();
    EXPECT_FALSE(QFileInfo(home.filePath("Doc.dct")).permissions() & QFile::WriteOwner);
}

TEST_F(DocPropertiesTest, EscapeWritesNothing) {
    TScopedProgramState state;
    programState().RightsIntf = ComPtr<IRights_IT>(new TNoRights);
    props.DocName = makeFile("Label.dct", 1);
    props.Title = "Kept";
    TDocPropertiesDg dlg;
    dlg.SetDocProperties(&props);
    dlg.show();
    // The text is changed only in the control. Properties are written on OK, so Escape has nothing
    // to undo and the title stays "Kept".
    dlg.TitleEdit->setText("Changed");
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(props.Title, "Kept");
    EXPECT_FALSE(props.PropertiesEdited);
    // The security page is disabled without the right.
    EXPECT_FALSE(dlg.AutorizeCheck->isEnabled());
}

TEST_F(DocPropertiesTest, FormStaysWholeWithALargerFont) {
    props.DocName = makeFile("Label.dct", 1536);
    props.Title = "Title";
    // The scale is in force before the dialog is built, so the form is laid out with the larger
    // font from the start.
    vantu::testing::ScopedFontScale larger(1.25);
    TDocPropertiesDg dlg;
    dlg.model().isAuthorize = [](int32_t) { return true; };
    dlg.SetDocProperties(&props);
    EXPECT_EQ(vantu::testing::cutTexts(dlg), QStringList());
    // Controls keep their names in the form.
    for (const char* name : {"DocNameEdit", "TypeLabel", "PathLabel", "SizeLabel", "ModelLbl",
                             "CreationLbl", "ModificationLbl", "AccessLbl", "ReadOnlyCheck",
                             "ArchiveCheck", "SystemCheck", "HiddenCheck", "TitleEdit",
                             "CommentsMemo", "AutorizeCheck", "RecordCheck", "OKbtn", "CancelBtn"})
        EXPECT_NE(dlg.findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(DocPropertiesTest, F1OpensTheDialogsHelpTopic) {
    props.DocName = makeFile("Label.dct", 1);
    TDocPropertiesDg dlg;
    dlg.SetDocProperties(&props);
    dlg.show();
    std::vector<QUrl> opened;
    // The replacement opener collects the address and returns true as if it had been shown, so no
    // help viewer starts during the test.
    const THelpOpener previous = setHelpOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    QTest::keyClick(&dlg, Qt::Key_F1);
    // The old opener goes back before the checks: a failing ASSERT leaves the test at once, and
    // the lambda would stay installed with a reference to a vector that is gone.
    setHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/html/hs1110.htm"))
        << opened[0].toString().toStdString();
}
