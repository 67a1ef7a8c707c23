// The phrase library as the program reaches it: Phrasebook.so loaded from this program folder
// by GetPhrasebookIntf, over a store made with sqlite3 itself.
#include "common/DynamicIntFactory.h"
#include "common/IPhraseImport_It.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zPhraseStore.h"
#include "phrasebook/IPhrasebook_It.h"
#include "platform/com/ComServer.h"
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

// The plug-in asks this program's class table as it asks the program's.
VANTU_PROGRAM_CLASS_TABLE_EXPORT()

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
    // A key missing from a topic that exists is no failure: it is not logged.
    EXPECT_EQ(m_book->ReturnTextInTopic(QStringLiteral("Root\\Child\\Missing")), QString());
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

// The reader of the Access library, served from this program's class table as the program
// serves its own. It answers the same rows each time, or fails when Failing.
struct TFakeImport : TInterfacedObject<IPhraseImport_It> {
    static inline int Calls = 0;
    static inline bool Failing = false;
    bool ReadPhraseLibrary(const QString& MdbPath, std::vector<TPhraseTopicRow>& Topics,
                           std::vector<TPhraseLineRow>& Lines, QString& Error) override {
        ++Calls;
        EXPECT_EQ(MdbPath, PhraseImportFile());
        Topics = {{1, 0, QStringLiteral("Imported")}, {2, 1, QStringLiteral("O'Brien")}};
        Lines = {{2, QStringLiteral("K"), QStringLiteral("from the mdb"), 2},
                 {2, QStringLiteral("k"), QVariant(), 1},
                 {1, QStringLiteral("Quote"), QStringLiteral("it's; DROP TABLE TOPIC"), 1}};
        Error = QStringLiteral("damaged");
        return !Failing;
    }
};

class PhraseStoreImport : public ::testing::Test {
protected:
    void SetUp() override {
        TFakeImport::Calls = 0;
        TFakeImport::Failing = false;
        RegisterLocalClass(m_class);
    }
    void TearDown() override {
        ClosePhraseStore(QStringLiteral("import"));
        RevokeLocalClass(CLASS_PhraseImport);
    }
    static void writeMdb() {
        QDir().mkpath(QFileInfo(PhraseImportFile()).absolutePath());
        QFile mdb(PhraseImportFile());
        ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
        mdb.write("not read by the fake");
    }
    static QString sqlite(const QString& Sql) {
        const auto run = vantu::testing::runProgram(
            QStringLiteral("sqlite3"), {QStringLiteral("-batch"), PhraseStoreFile(), Sql});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out.trimmed();
    }
    vantu::testing::TempHome m_home;
    TComObjectFactory<TFakeImport> m_class{CLASS_PhraseImport, "PhraseImport", "PhraseImport"};
};

TEST_F(PhraseStoreImport, ImportsTheAccessLibraryOnceAndNeverLeavesAHalfStore) {
    REQUIRE_PEER("sqlite3");
    writeMdb();
    TFakeImport::Failing = true;
    EXPECT_THROW(OpenPhraseStore(QStringLiteral("import")), std::exception);
    EXPECT_FALSE(QFileInfo::exists(PhraseStoreFile()));

    TFakeImport::Failing = false;
    {
        QSqlDatabase store = OpenPhraseStore(QStringLiteral("import"));
        ASSERT_TRUE(store.isOpen());
        const auto topic = FindTopicId(store, {QStringLiteral("Imported"), "O'Brien"});
        ASSERT_TRUE(topic.has_value());
        // The lowest num_in_topic of the two keys, with its null text.
        EXPECT_EQ(LineText(store, *topic, QStringLiteral("K")), QString());
    }
    ClosePhraseStore(QStringLiteral("import"));
    QSqlDatabase again = OpenPhraseStore(QStringLiteral("import"));
    EXPECT_TRUE(again.isOpen());
    EXPECT_EQ(TFakeImport::Calls, 2);
    EXPECT_TRUE(QFileInfo::exists(PhraseImportFile())); // the Access library stays as it was
    // Read back by sqlite3: one copy of the imported rows, the null kept, the quotes as text.
    EXPECT_EQ(sqlite("SELECT count(*) FROM TOPIC;"), "2");
    EXPECT_EQ(sqlite("SELECT ID_TOPIC, ID_LINE, quote(TEXT), num_in_topic FROM Topic_Line "
                     "ORDER BY rowid;"),
              "2|K|'from the mdb'|2\n2|k|NULL|1\n1|Quote|'it''s; DROP TABLE TOPIC'|1");
}

TEST_F(PhraseStoreImport, WithoutAReaderTheAccessLibraryIsLeftAlone) {
    RevokeLocalClass(CLASS_PhraseImport);
    writeMdb();
    QSqlDatabase store = OpenPhraseStore(QStringLiteral("import"));
    ASSERT_TRUE(store.isOpen());
    EXPECT_FALSE(FindTopicId(store, {QStringLiteral("Imported")}).has_value());
    EXPECT_EQ(TFakeImport::Calls, 0);
}

// The plug-in reaches the reader its program serves: Phrasebook.so asks this program's table.
TEST_F(PhraseStoreImport, ThePluginImportsThroughTheProgramsReader) {
    writeMdb();
    ComPtr<IPhrasebook_It> book;
    GetPhrasebookIntf(book);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->ReturnTextInTopic(QStringLiteral("Imported\\QUOTE")), "it's; DROP TABLE TOPIC");
    EXPECT_EQ(book->ReturnAPathOfText(QStringLiteral("K"), 2), "Imported\\O'Brien\\K");
    ReleasePhrasebookIntf(book);
    EXPECT_EQ(TFakeImport::Calls, 1);
}

} // namespace
