// The phrase library as the program reaches it: Phrasebook.so loaded from this program folder
// by GetPhrasebookIntf, over a store made with sqlite3 itself.
#include "common/DynamicIntFactory.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zPhraseStore.h"
#include "phrasebook/IPhrasebook_It.h"
#include "platform/path/Path.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vantu;
namespace {

// The entries of the phrase library's own (the start-up notes others).
QList<QMap<QString, QString>> errorLogEntries() {
    QList<QMap<QString, QString>> own;
    for (const auto& entry : vantu::testing::errorLogEntries())
        if (entry.value("Unit") == "TLPhrasebook_In")
            own << entry;
    return own;
}

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("phrasebook_tests"));

// Root(1) > Child(2); Other(3) at the root; LoopA(4) and LoopB(5) each other's parent.
const char* const StoreSql = R"(
CREATE TABLE TOPIC (ID_TOPIC INTEGER PRIMARY KEY, ID_EVEN_TOPIC INTEGER, NAME_TOPIC TEXT);
CREATE TABLE Topic_Line (ID_TOPIC INTEGER, ID_LINE TEXT, TEXT TEXT, num_in_topic INTEGER);
INSERT INTO TOPIC VALUES (1, 0, 'Root'), (2, 1, 'Child'), (3, 0, 'Other'), (4, 5, 'LoopA'),
                         (5, 4, 'LoopB');
INSERT INTO Topic_Line VALUES (2, 'Key', 'Child text', 2), (2, 'dup', 'second', 5),
                              (2, 'Dup', 'first', 3), (2, 'Empty', NULL, 7),
                              (2, 'Café', 'crème', 8), (1, 'Key', 'Root text', 1),
                              (3, 'Key', 'Other text', 1);
)";

class PhrasebookPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_PEER("sqlite3");
        QDir().mkpath(QFileInfo(PhraseStoreFile()).absolutePath());
        const auto run = vantu::testing::runProgram(
            QStringLiteral("sqlite3"),
            {QStringLiteral("-batch"), PhraseStoreFile(), QString::fromUtf8(StoreSql)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        GetPhrasebookIntf(m_book);
        ASSERT_TRUE(m_book);
    }
    void TearDown() override { ReleasePhrasebookIntf(m_book); }

    vantu::testing::TempHome m_home;
    ComPtr<IPhrasebook_It> m_book;
};

TEST_F(PhrasebookPlugin, KeyPathsAnswerTheirLines) {
    struct Case {
        const char* path;
        const char* text;
        bool valid;
    } cases[] = {
        {"Root\\Child\\KEY", "Child text", true},
        {"Root\\Child\\key", "Child text", true},
        {"Root\\Key", "Root text", true},
        {"Other\\Key", "Other text", true},
        {"Key", "", false},                  // a bare key names no topic
        {"Root\\Child\\Empty", "", true},    // a null text is a line all the same
        {"Root\\Child\\DUP", "first", true}, // the lowest num_in_topic wins
        {"Root\\Child\\CAFÉ", "crème", true},
        {"root\\Child\\Key", "", false}, // topic names compare exactly
        {"Root\\Child\\Missing", "", false},
        {"Root\\Child\\x' OR '1'='1", "", false},
        {"Root\\Nowhere\\Key", "", false},
        {"\\Key", "", false},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(m_book->ReturnTextInTopic(path), QString::fromUtf8(c.text)) << c.path;
        EXPECT_EQ(m_book->ReturnTextFromPath(path, 0, 0), QString::fromUtf8(c.text)) << c.path;
        EXPECT_EQ(m_book->IsPathValid(path), c.valid) << c.path;
        EXPECT_EQ(m_book->ReturnTextFromPath(path, 2, 0), QString()) << c.path;
    }
}

TEST_F(PhrasebookPlugin, FailuresAreLoggedUnderTheirMethodButNotByIsPathValid) {
    EXPECT_FALSE(m_book->IsPathValid(QStringLiteral("Nowhere\\Key")));
    EXPECT_TRUE(errorLogEntries().isEmpty());
    EXPECT_EQ(m_book->ReturnTextInTopic(QStringLiteral("Nowhere\\Key")), QString());
    const auto entries = errorLogEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].value("Unit"), "TLPhrasebook_In");
    EXPECT_EQ(entries[0].value("MethodName"), "ReturnTextInTopic");
    EXPECT_EQ(entries[0].value("Info"), "ReturnLibraryKey Error");
    EXPECT_EQ(entries[0].value("Level"), "Continuable");
}

TEST_F(PhrasebookPlugin, PathsOfLinesStopOnUnknownTopicsAndLoops) {
    EXPECT_EQ(m_book->ReturnAPathOfText(QStringLiteral("Key"), 2), "Root\\Child\\Key");
    EXPECT_EQ(m_book->ReturnAPathOfText(QStringLiteral("Any"), 3), "Other\\Any");
    EXPECT_EQ(m_book->ReturnAPathOfText(QStringLiteral("Key"), 99), QString());
    EXPECT_EQ(m_book->ReturnAPathOfText(QStringLiteral("Key"), 4), QString());
    const auto entries = errorLogEntries();
    ASSERT_EQ(entries.size(), 2);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.value("MethodName"), "ReturnAPathOfText");
        EXPECT_EQ(entry.value("Info"), "DataModule1 Error");
    }
    EXPECT_TRUE(entries[1].value("Message").contains("loop"))
        << entries[1].value("Message").toStdString();
}

TEST_F(PhrasebookPlugin, KeyTestDialogShowsTheTextOfTheTypedPath) {
    QString shown;
    QString caption;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->findChild<QLineEdit*>("EdPath")->setText(QStringLiteral("Root\\Child\\Café"));
        dialog->findChild<QPushButton*>("BtnTest")->click();
        shown = dialog->findChild<QPlainTextEdit*>("MemoResult")->toPlainText();
        dialog->findChild<QPushButton*>("BtnClose")->click();
    });
    EXPECT_EQ(m_book->ReturnTextFromPath(QStringLiteral("Root\\Child\\Key"), 1, 0), QString());
    EXPECT_EQ(caption, "Test your Access Key");
    EXPECT_EQ(shown, "crème");
    m_book->SetIdLanguage(1); // French without its dictionary file stays English, logged or not
    EXPECT_EQ(m_book->ReturnTextInTopic(QStringLiteral("Root\\Key")), "Root text");
}

// The store of common/: an Access library of an earlier installation is imported once.
class PhraseStoreImport : public ::testing::Test {
protected:
    void TearDown() override {
        ClosePhraseStore(QStringLiteral("import"));
        SetPhraseImporter({});
    }
    static void writeMdb() {
        QDir().mkpath(QFileInfo(PhraseImportFile()).absolutePath());
        QFile mdb(PhraseImportFile());
        ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
        mdb.write("not read by the fake");
    }
    vantu::testing::TempHome m_home;
};

TEST_F(PhraseStoreImport, ImportsTheAccessLibraryOnceAndNeverLeavesAHalfStore) {
    writeMdb();
    int calls = 0;
    bool failing = true;
    SetPhraseImporter([&](const QString& Mdb, QSqlDatabase& Store, QString& Error) {
        ++calls;
        EXPECT_EQ(Mdb, PhraseImportFile());
        QSqlQuery query(Store);
        query.exec("INSERT INTO TOPIC VALUES (1, 0, 'Imported')");
        query.prepare("INSERT INTO Topic_Line VALUES (1, ?, ?, 1)");
        query.addBindValue(QStringLiteral("K"));
        query.addBindValue(QStringLiteral("from the mdb"));
        query.exec();
        Error = QStringLiteral("damaged");
        return !failing;
    });
    EXPECT_THROW(OpenPhraseStore(QStringLiteral("import")), std::exception);
    EXPECT_FALSE(QFileInfo::exists(PhraseStoreFile()));

    failing = false;
    {
        QSqlDatabase store = OpenPhraseStore(QStringLiteral("import"));
        ASSERT_TRUE(store.isOpen());
        const auto topic = FindTopicId(store, {QStringLiteral("Imported")});
        ASSERT_TRUE(topic.has_value());
        EXPECT_EQ(LineText(store, *topic, QStringLiteral("k")), QStringLiteral("from the mdb"));
    }
    ClosePhraseStore(QStringLiteral("import"));
    QSqlDatabase again = OpenPhraseStore(QStringLiteral("import"));
    EXPECT_TRUE(again.isOpen());
    EXPECT_EQ(calls, 2);
    // Read back by sqlite3: one copy of the imported rows.
    REQUIRE_PEER("sqlite3");
    const auto run = vantu::testing::runProgram(
        QStringLiteral("sqlite3"),
        {QStringLiteral("-batch"), PhraseStoreFile(),
         QStringLiteral("SELECT count(*), group_concat(TEXT) FROM Topic_Line;")});
    EXPECT_EQ(run.out.trimmed(), "1|from the mdb");
}

} // namespace
