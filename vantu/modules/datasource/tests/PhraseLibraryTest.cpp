// The phrase library's editor on a store read back by sqlite3: topic names, new topics and
// their first key, free keys, insertion, deletion over a looping parent chain, key paths, the
// import file format (a UTF-16 file made by iconv read like its Windows-1252 source) and the
// three import modes, each key taken reached by its path through the phrase library plug-in; the
// explorer's topic commands and their right.
#include "DataSourceTestEnv.h"

#include "accesscontrol/IRights_IT.h"
#include "common/DynamicIntFactory.h"
#include "phrasebook/IPhrasebook_It.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "vantu/modules/datasource/MPhraseLibrary.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::datasource_testing;

namespace {

// "key|text" per line of a topic, in line order, with the numbers.
QString linesOf(int TopicId) {
    return phrases(QStringLiteral("SELECT num_in_topic || ':' || ID_LINE || '|' || "
                                  "COALESCE(TEXT, '') FROM Topic_Line WHERE ID_TOPIC = %1 ORDER "
                                  "BY num_in_topic")
                       .arg(TopicId))
        .replace(u'\n', u' ');
}

TEST(PhraseLibrary, TopicNames) {
    struct TCase {
        QString Name;
        bool Valid;
    } cases[] = {
        {"a", true},     {"Top-1_b", true},           {QString(255, u'x'), true},
        {"", false},     {"two words", false},        {QString::fromUtf8("caf\xC3\xA9"), false},
        {"v1.2", false}, {QString(256, u'x'), false}, {"a'b", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TTLTopicManager::IsValidName(c.Name), c.Valid) << c.Name.left(20).toStdString();
}

TEST(PhraseLibrary, TopicsAndLines) {
    TDsFixture f;
    TTLTopicManager manager(ExplorerPhrases());
    const int32_t top = manager.AddTopic("Top", 0);
    ASSERT_GT(top, 0);
    EXPECT_EQ(linesOf(top), "1:Key1|");
    EXPECT_EQ(manager.AddTopic("bad name", 0), -2);
    const int32_t sub = manager.AddTopic("Sub", top);
    EXPECT_EQ(
        phrases(QStringLiteral("SELECT ID_EVEN_TOPIC FROM TOPIC WHERE ID_TOPIC = %1").arg(sub)),
        QString::number(top));

    // Free keys are found in any letter case.
    phrases(QStringLiteral("DELETE FROM Topic_Line; INSERT INTO Topic_Line (ID_TOPIC, ID_LINE, "
                           "num_in_topic) VALUES (%1, 'Key1', 1), (%1, 'key3', 2), (%2, 'KEY1', "
                           "1), (%2, 'Key2', 2)")
                .arg(top)
                .arg(sub));
    EXPECT_EQ(manager.FreeKey(top), "Key2");
    EXPECT_EQ(manager.FreeKey(sub), "Key3");

    // A line inserted at 2 moves the second one down; at a number the topic lacks, nothing.
    EXPECT_TRUE(manager.AddLine(top, 2));
    EXPECT_EQ(linesOf(top), "1:Key1| 2:Key2| 3:key3|");
    EXPECT_FALSE(manager.AddLine(top, 9));
    EXPECT_EQ(manager.AppendLine(top), 4);
    EXPECT_EQ(linesOf(top), "1:Key1| 2:Key2| 3:key3| 4:Key4|");

    // Keys stay unique in any case; texts are cut; the only line of a topic stays.
    EXPECT_FALSE(manager.SetKey(top, 4, "KEY1"));
    EXPECT_FALSE(manager.SetKey(top, 4, QString(81, u'k')));
    // A key held in the other topic only, or by the line itself in another case, is free.
    EXPECT_TRUE(manager.SetKey(top, 4, "KEY4"));
    EXPECT_TRUE(manager.SetKey(sub, 1, "KEY3"));
    EXPECT_TRUE(manager.SetKey(top, 4, "Last"));
    EXPECT_EQ(linesOf(top), "1:Key1| 2:Key2| 3:key3| 4:Last|");
    EXPECT_TRUE(manager.SetText(top, 4, QString(300, u't')));
    EXPECT_EQ(phrases(QStringLiteral("SELECT length(TEXT) FROM Topic_Line WHERE ID_LINE = 'Last'")),
              "255");
    EXPECT_TRUE(manager.DeleteLine(top, 2));
    EXPECT_EQ(linesOf(top).left(22), "1:Key1| 2:key3| 3:Last");
    const int32_t single = manager.AddTopic("Single", 0);
    EXPECT_FALSE(manager.DeleteLine(single, 1));
    EXPECT_EQ(linesOf(single), "1:Key1|");

    EXPECT_EQ(manager.KeyPath("K", sub), "Top\\Sub\\K");
    EXPECT_TRUE(manager.RenameTopic(sub, "Under"));
    EXPECT_FALSE(manager.RenameTopic(sub, "no way"));
    EXPECT_EQ(manager.KeyPath("K", sub), "Top\\Under\\K");
}

TEST(PhraseLibrary, DeleteTakesDescendantsAndStopsAtLoops) {
    TDsFixture f;
    // 1 > 2 > 3, 4 alone, 5 and 6 each other's parent with 7 below 6.
    phrases("INSERT INTO TOPIC (ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC) VALUES (1, 0, 'A'), "
            "(2, 1, 'B'), (3, 2, 'C'), (4, 0, 'D'), (5, 6, 'E'), (6, 5, 'F'), (7, 6, 'G');"
            "INSERT INTO Topic_Line (ID_TOPIC, ID_LINE, num_in_topic) VALUES (1, 'k', 1), "
            "(3, 'k', 1), (4, 'k', 1), (6, 'k', 1), (7, 'k', 1)");
    TTLTopicManager manager(ExplorerPhrases());
    EXPECT_EQ(manager.Descendants(1), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(manager.DeleteTopic(1));
    EXPECT_EQ(phrases("SELECT group_concat(ID_TOPIC) FROM TOPIC"), "4,5,6,7");
    EXPECT_EQ(phrases("SELECT group_concat(ID_TOPIC) FROM Topic_Line"), "4,6,7");
    shell::testing::clearErrorLog();
    EXPECT_TRUE(manager.DeleteTopic(5));
    EXPECT_EQ(phrases("SELECT group_concat(ID_TOPIC) FROM TOPIC"), "4");
    EXPECT_EQ(phrases("SELECT group_concat(ID_TOPIC) FROM Topic_Line"), "4");
    EXPECT_TRUE(shell::testing::errorLog().contains("Topic 5 is its own ancestor"));
}

TEST(PhraseLibrary, ImportFileFormat) {
    struct TCase {
        QByteArray Bytes;
        QStringList Keys;
        QStringList Texts;
        QString Error; // empty: read
    } cases[] = {
        {"K1;Hello; world\r\nK2\n", {"K1", "K2"}, {"Hello world", ""}, {}},
        {";x\nA;1\nA;2\rB  ;3", {"A", "B"}, {"1", "3"}, {}},
        // Keys that differ only by trailing blanks are one key.
        {"A ;1\nA;2\nA  ;3", {"A"}, {"1"}, {}},
        {"A;1\x0b"
         "B;2\x0c"
         "C;3",
         {"A", "B", "C"},
         {"1", "2", "3"},
         {}},
        {"A;1\nB;2" + QByteArray(1, '\0') + "\nC;3", {"A", "B"}, {"1", "2"}, {}},
        {"A;1\n" + QByteArray(81, 'k') + ";x\n", {}, {}, "Line 2"},
        {"A;" + QByteArray(1025, 't') + "\n", {}, {}, "Line 1"},
        {"  ;x\nB;y", {}, {}, "Line 1"},
        // A key path is cut at "\\": no path reaches such a key.
        {"A;1\na\\b;2\n", {}, {}, "Line 2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Bytes.left(30).toStdString());
        TImportLines lines;
        QString error;
        EXPECT_EQ(ReadImportFile(c.Bytes, lines, error), c.Error.isEmpty());
        EXPECT_EQ(lines.Keys, c.Keys);
        EXPECT_EQ(lines.Texts, c.Texts);
        if (!c.Error.isEmpty()) {
            EXPECT_TRUE(error.startsWith(c.Error)) << error.toStdString();
        }
    }
}

namespace {

// The lines of the topic whose key path the phrase library plug-in does not answer with the
// line's own text.
QStringList unreachableLines(int32_t TopicId) {
    ComPtr<IPhrasebook_It> book;
    GetPhrasebookIntf(book);
    if (!book)
        return {QStringLiteral("no phrase library plug-in")};
    TTLTopicManager manager(ExplorerPhrases());
    QStringList lost;
    const QString rows = phrases(QStringLiteral("SELECT ID_LINE || char(9) || COALESCE(TEXT, '') "
                                                "FROM Topic_Line WHERE ID_TOPIC = %1")
                                     .arg(TopicId));
    for (const QString& row : rows.split(u'\n', Qt::SkipEmptyParts)) {
        const QString key = row.section(u'\t', 0, 0);
        const QString path = manager.KeyPath(key, TopicId);
        if (!book->IsPathValid(path) || book->ReturnTextInTopic(path) != row.section(u'\t', 1))
            lost << key;
    }
    ReleasePhrasebookIntf(book);
    return lost;
}

} // namespace

// Every key the editor takes is reached by its key path: of two keys the lookup folds alike
// (also beyond ASCII) the import keeps the first line in every mode and the grid refuses the
// second, as it refuses a key holding the "\\" at which paths are cut.
TEST(PhraseLibrary, EveryKeyTakenIsReachedByItsPath) {
    TDsFixture f;
    phrases("INSERT INTO TOPIC (ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC) VALUES (9, 0, 'T')");
    const struct {
        const char* Name;
        QByteArray File; // Windows-1252
        QString Lines;
    } files[] = {
        {"case", "k;one\r\nK;two\r\n", "1:k|one"},
        {"accent",
         "\xE9"
         "1;one\r\n\xC9"
         "1;two\r\n",
         QString::fromUtf8("1:\xC3\xA9"
                           "1|one")},
    };
    for (const TImportMode mode : {imReplaceIndex, imKeepIndex, imReplaceAll})
        for (const auto& file : files) {
            SCOPED_TRACE(QStringLiteral("%1, mode %2").arg(file.Name).arg(mode).toStdString());
            phrases("DELETE FROM Topic_Line");
            TImportLines lines;
            QString error;
            ASSERT_TRUE(ReadImportFile(file.File, lines, error)) << error.toStdString();
            QSqlDatabase store = ExplorerPhrases();
            ASSERT_TRUE(ImportLines(store, 9, lines, mode, error)) << error.toStdString();
            EXPECT_EQ(linesOf(9), file.Lines);
            EXPECT_EQ(unreachableLines(9), QStringList());
        }

    phrases(QString::fromUtf8("DELETE FROM Topic_Line; INSERT INTO Topic_Line (ID_TOPIC, ID_LINE, "
                              "TEXT, num_in_topic) VALUES (9, '\xC3\xA9"
                              "1', 'one', 1), (9, 'x', 'two', 2)"));
    TTLTopicManager manager(ExplorerPhrases());
    for (const QString& refused : {QString::fromUtf8("\xC3\x89"
                                                     "1"),
                                   QStringLiteral("a\\b")})
        EXPECT_FALSE(manager.SetKey(9, 2, refused)) << refused.toStdString();
    EXPECT_TRUE(manager.SetKey(9, 2,
                               QString::fromUtf8("\xC3\x89"
                                                 "2")));
    EXPECT_EQ(linesOf(9), QString::fromUtf8("1:\xC3\xA9"
                                            "1|one 2:\xC3\x89"
                                            "2|two"));
    EXPECT_EQ(unreachableLines(9), QStringList());
}

TEST(PhraseLibrary, Utf16FileReadsLikeItsAnsiSource) {
    QTemporaryDir dir;
    const QString ansi = dir.filePath("ansi.txt");
    // "Caf\xE9" and the euro sign of Windows-1252.
    vantu::testing::writeFile(ansi, "Cafe;Caf\xE9 \x80\r\nK2;second\r\n");
    for (const char* target : {"UTF-16LE", "UTF-16BE"}) {
        SCOPED_TRACE(target);
        QProcess iconv;
        iconv.start("iconv", {"-f", "WINDOWS-1252", "-t", target, ansi});
        ASSERT_TRUE(iconv.waitForFinished());
        const QByteArray bom = QByteArray(target) == "UTF-16LE" ? "\xFF\xFE" : "\xFE\xFF";
        TImportLines fromAnsi, fromWide;
        QString error;
        ASSERT_TRUE(ReadImportFile(vantu::testing::fileBytes(ansi), fromAnsi, error));
        ASSERT_TRUE(ReadImportFile(bom + iconv.readAllStandardOutput(), fromWide, error));
        EXPECT_EQ(fromWide.Keys, fromAnsi.Keys);
        EXPECT_EQ(fromWide.Texts, fromAnsi.Texts);
        EXPECT_EQ(fromAnsi.Texts.front(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
    }
}

// A phrase file in UTF-8 (as any Linux editor writes it, with or without its mark) or UTF-16
// reads back exactly, with no mark left in the first key; bytes that are no UTF-8 are
// Windows-1252. iconv makes each encoding from the UTF-8 text.
TEST(PhraseLibrary, AFileOfEachEncodingReadsBackExactly) {
    REQUIRE_PEER("iconv");
    const QString text =
        QString::fromUtf8("PL1;Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9B"
                          "l\xC4\x85 ja\xC5\xBA\xC5\x84\n"
                          "RU1;\xD0\x9E\xD1\x81\xD1\x82\xD0\xBE\xD1\x80\xD0\xBE"
                          "\xD0\xB6\xD0\xBD\xD0\xBE, \xD1\x85\xD1\x80\xD1\x83"
                          "\xD0\xBF\xD0\xBA\xD0\xBE\xD0\xB5\n");
    const QString ansiText =
        QString::fromUtf8("Cafe;Caf\xC3\xA9 \xE2\x82\xAC \xC3\xA2\xE2\x80\x9E\xC2\xA2\n");
    QTemporaryDir dir;
    const struct {
        const char* Encoding;
        QByteArray Mark;
        bool Ansi; // the Windows-1252 text, which the code page holds
    } files[] = {
        {"UTF-8", {}, false},
        {"UTF-8", "\xEF\xBB\xBF", false},
        {"UTF-16LE", "\xFF\xFE", false},
        {"UTF-16BE", "\xFE\xFF", false},
        {"WINDOWS-1252", {}, true},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(QStringLiteral("%1%2")
                         .arg(f.Encoding, f.Mark.isEmpty() ? "" : " with mark")
                         .toStdString());
        const QString source = f.Ansi ? ansiText : text;
        const QString utf8 = dir.filePath("utf8.txt");
        vantu::testing::writeFile(utf8, source.toUtf8());
        const auto converted =
            vantu::testing::runProgram("iconv", {"-f", "UTF-8", "-t", f.Encoding, utf8});
        ASSERT_EQ(converted.exitCode, 0);
        TImportLines lines;
        QString error;
        ASSERT_TRUE(ReadImportFile(f.Mark + converted.out, lines, error)) << error.toStdString();
        QStringList keys, texts;
        for (const QString& row : source.split(u'\n', Qt::SkipEmptyParts)) {
            keys << row.section(u';', 0, 0);
            texts << row.section(u';', 1);
        }
        EXPECT_EQ(lines.Keys, keys);
        EXPECT_EQ(lines.Texts, texts);
    }
}

TEST(PhraseLibrary, ImportModes) {
    struct TCase {
        TImportMode Mode;
        QStringList Existing;
        QStringList FileKeys;
        QString After;
    } cases[] = {
        {imReplaceIndex, {"B", "A", "C"}, {"A", "B"}, "1:C|old 2:A|new 3:B|new"},
        // Keys compared without case: the file's spelling replaces the line.
        {imReplaceIndex, {"B", "A", "C"}, {"a", "b"}, "1:C|old 2:a|new 3:b|new"},
        {imKeepIndex, {"A"}, {"a", "D"}, "1:A|old 2:D|new"},
        {imReplaceAll, {"A", "Z"}, {"X"}, "1:X|new"},
        {imKeepIndex, {}, {"X", "Y"}, "1:X|new 2:Y|new"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.After.toStdString());
        TDsFixture f;
        phrases("INSERT INTO TOPIC (ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC) VALUES (9, 0, 'T'), "
                "(10, 0, 'Other'); INSERT INTO Topic_Line VALUES (10, 'A', 'keep', 1)");
        int n = 0;
        for (const QString& key : c.Existing)
            phrases(QStringLiteral("INSERT INTO Topic_Line (ID_TOPIC, ID_LINE, TEXT, "
                                   "num_in_topic) VALUES (9, '%1', 'old', %2)")
                        .arg(key)
                        .arg(++n));
        TImportLines lines{c.FileKeys, QStringList(c.FileKeys.size(), "new")};
        QSqlDatabase store = ExplorerPhrases();
        QString error;
        EXPECT_TRUE(ImportLines(store, 9, lines, c.Mode, error)) << error.toStdString();
        EXPECT_EQ(linesOf(9), c.After);
        EXPECT_EQ(linesOf(10), "1:A|keep");
    }
}

TEST(PhraseLibrary, ExplorerTopicCommands) {
    TDsFixture f;
    fillTopics();
    f.explorer->Create();
    // A topic added under "Top" without a name takes the first free default name.
    phrases("INSERT INTO TOPIC (ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC) VALUES (4, 1, 'Topic1')");
    f.explorer->RebuildAndFocus("Top", ctSubTopic);
    f.explorer->MenuItemClick("Add");
    ASSERT_NE(f.view.Editing, nullptr);
    f.explorer->NameEditorDone("");
    EXPECT_EQ(f.view.Editing->Caption, "Topic2");
    const int32_t id = f.view.Editing->Id();
    EXPECT_GT(id, 4);
    EXPECT_EQ(linesOf(id), "1:Key1|");
    EXPECT_TRUE(calls().contains("ShowTopic 1"));

    // A valid typed name is taken; a duplicate (in another case) is not.
    f.explorer->RebuildAndFocus("Top", ctSubTopic);
    f.explorer->MenuItemClick("Add");
    f.explorer->NameEditorDone("sub");
    EXPECT_EQ(f.view.Editing->Caption, "Topic3");
    f.explorer->RebuildAndFocus("Top", ctSubTopic);
    f.explorer->MenuItemClick("Add");
    f.explorer->NameEditorDone("Fresh");
    EXPECT_EQ(phrases("SELECT NAME_TOPIC FROM TOPIC WHERE ID_EVEN_TOPIC = 1 ORDER BY ID_TOPIC"),
              "Sub\nTopic1\nTopic2\nTopic3\nFresh");

    // Rename through the name editor; an invalid name keeps the old one.
    f.explorer->RebuildAndFocus("Fresh", ctTopic);
    f.explorer->MenuItemClick("Rename");
    f.explorer->NameEditorDone("Renamed");
    f.explorer->RebuildAndFocus("Renamed", ctTopic);
    EXPECT_EQ(f.focused(), "Renamed");
    f.explorer->MenuItemClick("Rename");
    f.explorer->NameEditorDone("not valid");
    EXPECT_EQ(phrases("SELECT COUNT(*) FROM TOPIC WHERE NAME_TOPIC = 'Renamed'"), "1");

    // In-place edit: valid, duplicate, invalid.
    ASSERT_TRUE(f.explorer->BeginEdit());
    f.explorer->EndEdit("Sub");
    EXPECT_EQ(f.explorer->Tree.Focused()->Caption, "Renamed");
    f.explorer->EndEdit("Final");
    EXPECT_EQ(phrases("SELECT COUNT(*) FROM TOPIC WHERE NAME_TOPIC = 'Final'"), "1");

    // Delete asks first; No keeps the topic.
    f.explorer->RebuildAndFocus("Top", ctSubTopic);
    f.view.ConfirmAnswer = false;
    f.explorer->MenuItemClick("Delete");
    EXPECT_EQ(phrases("SELECT COUNT(*) FROM TOPIC"), "7");
    f.view.ConfirmAnswer = true;
    f.explorer->MenuItemClick("Delete");
    EXPECT_EQ(phrases("SELECT group_concat(NAME_TOPIC) FROM TOPIC"), "Alone");
    EXPECT_EQ(f.children("Text Library", ctMaster), QStringList({"Alone"}));

    f.explorer->RebuildAndFocus("Alone", ctTopic);
    calls().clear();
    f.explorer->MenuItemClick("Import");
    EXPECT_EQ(calls(), QStringList({"ImportTopic 3", "ShowTopic 3"}));
}

TEST(PhraseLibrary, TopicChangesNeedTheUseRight) {
    TDsFixture f({arDSPhrasebookUse});
    fillTopics();
    f.explorer->Create();
    f.explorer->RebuildAndFocus("Sub", ctTopic);
    f.explorer->RenameTopicNode();
    f.explorer->DeleteTopic();
    f.explorer->ImportTopic();
    f.explorer->NewTopic();
    EXPECT_EQ(f.view.Editing, nullptr);
    EXPECT_FALSE(f.explorer->BeginEdit());
    f.explorer->EditedTopicName = "Sub";
    f.explorer->EndEdit("Other");
    EXPECT_EQ(f.explorer->Tree.Focused()->Caption, "Sub");
    EXPECT_EQ(phrases("SELECT group_concat(NAME_TOPIC) FROM TOPIC"), "Top,Sub,Alone");
    EXPECT_EQ(calls(), QStringList());
}

} // namespace
