// The name check, files and folders, the comma lists and the Booleans of the model files.

#include "TablestoreTestEnv.h"

#include "tablestore/STHelpers.h"

#include <QDir>
#include <QFile>

using namespace vantu;
using namespace vantu::tablestore;
using vantu::tablestore::testing::TablestoreTest;

namespace {

// Checks the helpers behind the model files: splitting and joining name lists, cutting a text at a
// keyword, taking a file's bare name, turning Booleans into text and back, checking definition
// names and listing files. Most tests walk a table of inputs and expected results. The name and
// file checks report through messages, which the fixture collects and shown() lists as texts.
// Messages add up over a test, so the name tests clear them between steps. The two texts below are
// the expected wordings; the first is followed by the refused character.
const QString kRefused = QStringLiteral("This character can not be included in the name");
const QString kTooLong = QStringLiteral("Maxi number of characters is reached");

class HelpersTest : public TablestoreTest {};

// A comma closes a token rather than opening the next one: "a,b," gives two tokens, while ",a"
// starts with an empty one and an empty text gives none.
TEST_F(HelpersTest, SplitAndJoinTheModelsNameLists) {
    const struct {
        QString text;
        QStringList tokens;
    } splits[] = {
        {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}}, {",a", {"", "a"}}, {"", {}},
        {"<>", {"<>"}},           {"one", {"one"}},
    };
    for (const auto& s : splits) {
        QStringList tokens;
        SplitByComma(s.text, tokens);
        EXPECT_EQ(tokens, s.tokens) << s.text.toStdString();
    }
    EXPECT_EQ(JoinWithCommas({"a", "b"}), "a,b");
    EXPECT_EQ(JoinWithCommas({}), "");
    // A last empty name leaves one comma, which the split reads back without it.
    const QString trailing = JoinWithCommas({"a", "b", ""});
    EXPECT_EQ(trailing, "a,b,");
    QStringList back;
    SplitByComma(trailing, back);
    EXPECT_EQ(back, (QStringList{"a", "b"}));

    // The split adds to the list it is given without emptying it, so a caller that wants the
    // tokens alone must pass an empty list.
    QStringList appended{"kept"};
    SplitByChar("x;y", ';', appended);
    EXPECT_EQ(appended, (QStringList{"kept", "x", "y"}));
}

// Names taken from databases may hold the list's comma or a line break (a header cell on two
// lines); the lists of older files, "%" and all, read as they always did.
TEST_F(HelpersTest, NameListsKeepCommasAndLineBreaksInsideNames) {
    // Both directions must hold for these pairs. The percent sign is coded along with the comma
    // and the line breaks: "100%25" is stored as "100%2525", for otherwise the "%25" in that name
    // would read back as a bare "%".
    const struct {
        QStringList names;
        QString stored;
    } lists[] = {
        {{"Weight, kg", "Code"}, "Weight%2C kg,Code"},
        {{"/srv/Labels, 2024 - Paradox - (Direct access)"},
         "/srv/Labels%2C 2024 - Paradox - (Direct access)"},
        {{"coalesce(a, b)", "VAT %", "100%25"}, "coalesce(a%2C b),VAT %25,100%2525"},
        {{"a", "b"}, "a,b"},
        {{"Data\ndostawy", "Saint\r\nDenis", "%0D"}, "Data%0Adostawy,Saint%0D%0ADenis,%250D"},
        {{}, ""},
    };
    for (const auto& l : lists) {
        EXPECT_EQ(JoinNames(l.names), l.stored) << l.stored.toStdString();
        EXPECT_EQ(SplitNames(l.stored), l.names) << l.stored.toStdString();
    }
    // Checked for reading alone, because JoinNames stores such names differently: "VAT %" becomes
    // "VAT %25". A percent sign that starts no known code stays as it stands, as in "50%off" or
    // "%0Gc", and codes in lower case are read too.
    const struct {
        QString stored;
        QStringList names;
    } older[] = {
        {"VAT %,Rate%", {"VAT %", "Rate%"}}, {"50%off,%", {"50%off", "%"}}, {"a%2cb", {"a,b"}},
        {"a%0ab,%0Gc", {"a\nb", "%0Gc"}},    {"a,,b", {"a", "", "b"}},      {"<>", {"<>"}},
    };
    for (const auto& o : older)
        EXPECT_EQ(SplitNames(o.stored), o.names) << o.stored.toStdString();
}

// The position counts from 1 and is both input and output: a call returns the trimmed text from
// there up to the keyword and moves the position past the keyword, so that repeated calls walk the
// text.
TEST_F(HelpersTest, ExtractTokenFindsAKeywordAsAWholeWordInAnyCase) {
    std::int32_t position = 1;
    const QString text = "Name = 'x' and Town like 'A%' AND Age > 3";
    // The lower-case "and" at characters 12 to 14 ends this token; the blank before it, character
    // 11, is dropped.
    EXPECT_EQ(ExtractToken(text, "AND", position), "Name = 'x'");
    EXPECT_EQ(ExtractToken(text, "AND", position), "Town like 'A%'");
    EXPECT_EQ(ExtractToken(text, "AND", position), "Age > 3");
    // No keyword follows the last token, so the rest of the text is returned and -1 marks the end.
    EXPECT_EQ(position, -1);
    EXPECT_EQ(ExtractToken(text, "AND", position), "") << "a position outside stays";
    EXPECT_EQ(position, -1);
    // Past the five characters of "short": the answer is empty and the position is left alone, as
    // it is for -1.
    position = 100;
    EXPECT_EQ(ExtractToken("short", ",", position), "");
    EXPECT_EQ(position, 100);
    position = 1;
    EXPECT_EQ(ExtractToken("Brandy", "AND", position), "Brandy") << "not a whole word";
}

// The folder goes first, with either kind of slash, so the dot in "dir.d/noext" plays no part.
// Then the last dot counts if at most three characters follow it: "archive.tar.gz" loses ".gz",
// while "a.long" keeps its four letters.
TEST_F(HelpersTest, NameWithoutExtensionOfAtMostThreeCharacters) {
    const struct {
        QString path;
        QString name;
    } cases[] = {
        {"Orders_Src.Ini", "Orders_Src"},
        {"x.a", "x"},
        {"/model/IniFiles/Tablestore.ini", "Tablestore"},
        {"C:\\Vantu\\IniFiles\\Stock_Flds.Ini", "Stock_Flds"},
        {"archive.tar.gz", "archive.tar"},
        {"a.long", "a.long"},
        {"noext", "noext"},
        {"dir.d/noext", "noext"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameWithoutExtension(c.path), c.name) << c.path.toStdString();
}

TEST_F(HelpersTest, BooleansOfTheModelFiles) {
    EXPECT_EQ(BoolToText(true), "True");
    EXPECT_EQ(BoolToText(false), "False");
    for (const char* yes : {"TRUE", "True", "tRuE"})
        EXPECT_TRUE(TextIsTrue(yes)) << yes;
    // The text is not trimmed and no other word or number stands for true, so " True" and "1" read
    // as false.
    for (const char* no : {"", "1", "Yes", " True", "False"})
        EXPECT_FALSE(TextIsTrue(no)) << no;
}

TEST_F(HelpersTest, NameCheckRefusesEachCharacterWithItsMessage) {
    // Besides the punctuation, control characters are refused, and so is 0xD83D, half of a
    // surrogate pair. The whole pair, as in the emoji further down, is accepted.
    const QString refused[] = {"\"",
                               "'",
                               "*",
                               "/",
                               ":",
                               "<",
                               ">",
                               "?",
                               "\\",
                               "|",
                               ",",
                               "\t",
                               QString(QChar(1)),
                               QString(QChar(0x7F)),
                               QString(QChar(0xD83D))};
    for (const QString& c : refused) {
        messages.clear();
        EXPECT_FALSE(CheckDefinitionName("ab" + c + "cd", true)) << c.toStdString();
        EXPECT_EQ(shown(), QStringList{kRefused + c}) << c.toStdString();
        EXPECT_EQ(messages.records().front().type, mtInformation);
    }
    // Blanks at either end are trimmed by the settings files; inside they are kept.
    for (const QString& name : {QString(" Orders"), QString("Orders "), QString("Orders\u00A0")}) {
        messages.clear();
        EXPECT_FALSE(CheckDefinitionName(name, true)) << name.toStdString();
        EXPECT_EQ(shown().size(), 1);
    }
    messages.clear();
    // Letters of any script: the model files keep them.
    for (const QString& name :
         {QString("Two words"), QString::fromUtf8("Caf\u00E9 \u20AC"), QString("a.b-c_d(1)"),
          QString(".."), QString::fromUtf8("Sprzeda\u017c"),
          QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434"), QString(QChar(0x4E2D)),
          QString::fromUtf8("\xF0\x9F\x98\x80")})
        EXPECT_TRUE(CheckDefinitionName(name, true)) << name.toStdString();
    EXPECT_TRUE(shown().isEmpty());
}

// The limit is 32 characters. An empty name is refused without a message even when messages are
// asked for; with the second argument false, no refusal shows one.
TEST_F(HelpersTest, NameCheckLengthEmptinessAndNoProbeFile) {
    EXPECT_TRUE(CheckDefinitionName(QString(32, 'n'), true));
    EXPECT_FALSE(CheckDefinitionName(QString(33, 'n'), true));
    EXPECT_EQ(shown(), QStringList{kTooLong});
    messages.clear();
    EXPECT_FALSE(CheckDefinitionName("", true));
    EXPECT_FALSE(CheckDefinitionName("a?", false));
    EXPECT_FALSE(CheckDefinitionName(QString(40, 'n'), false));
    EXPECT_TRUE(shown().isEmpty());

    // The check makes no file, wherever it runs.
    const QString before = QDir::currentPath();
    // Run from the empty home folder, the check would leave any file made under a relative name
    // where the listing below finds it.
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    EXPECT_TRUE(CheckDefinitionName("Orders", true));
    const QStringList left = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The current folder belongs to the whole process, so it is put back before the result is
    // judged.
    QDir::setCurrent(before);
    EXPECT_TRUE(left.isEmpty()) << left.join(",").toStdString();
}

TEST_F(HelpersTest, FilesAndFolders) {
    // A folder with a matching name: ListFiles returns it along with the files.
    QDir(home.path()).mkpath("IniFiles/Sub.Ini");
    for (const char* name : {"IniFiles/Tablestore.ini", "IniFiles/Orders_Src.Ini",
                             "IniFiles/Orders_Src.Old", "IniFiles/noext"})
        QFile(home.filePath(name)).open(QIODevice::WriteOnly);
    QStringList ini = ListFiles(home.filePath("IniFiles"), "*.Ini");
    // Sorted here so that the test does not depend on the order in which the folder is listed.
    ini.sort();
    EXPECT_EQ(ini, (QStringList{"Orders_Src.Ini", "Sub.Ini", "Tablestore.ini"}));
    // A slash at the end of the folder is accepted. The five entries are the four files and the
    // folder "Sub.Ini".
    QStringList all = ListFiles(home.filePath("IniFiles") + "/", "*.*");
    EXPECT_EQ(all.size(), 5) << "names without a dot match *.* too";
    EXPECT_TRUE(ListFiles(home.filePath("Missing"), "*.Ini").isEmpty());

    EXPECT_TRUE(FileExistsWarn(home.filePath("IniFiles/Tablestore.ini")));
    EXPECT_TRUE(shown().isEmpty());
    const QString missing = home.filePath("IniFiles/Missing.Ini");
    EXPECT_FALSE(FileExistsWarn(missing));
    EXPECT_EQ(shown(), QStringList{"File not found : " + missing});
}

} // namespace
