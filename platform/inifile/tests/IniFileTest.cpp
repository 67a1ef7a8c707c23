/*
 * Checks the settings file class from outside: a test puts raw bytes into a temporary folder or
 * writes through an IniFile, then compares what the methods return and the exact bytes left on
 * disk. Where the round trip matters, a second IniFile is opened on the same path, so its answers
 * come from the file and not from the first object's memory. Several tests also have Python's
 * configparser read the written file, as a check that does not share this code. Write failures are
 * provoked with directories, missing folders and a file-size limit.
 */
#include "platform/inifile/IniFile.h"

#include "platform/error/EVantuError.h"
#include "platform/testing/Command.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/ScriptNames.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FormatSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vantu::IniFile;
using vantu::IniFlush;
using vantu::IniSyntax;

// GoogleTest builds a new fixture object for each test, so each gets an empty folder of its own,
// which QTemporaryDir removes afterwards.
class IniTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running with paths into a folder that was
    // never made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name = "Settings.ini") const { return m_dir.filePath(name); }
    // Takes bytes and not text, so a test decides itself about line ends and about characters
    // above 0x7F.
    void put(const QByteArray& bytes, const QString& name = "Settings.ini") {
        vantu::testing::writeFile(path(name), bytes);
    }
    QByteArray disk(const QString& name = "Settings.ini") const {
        return vantu::testing::fileBytes(path(name));
    }
    QStringList folder() const {
        // Hidden entries are listed too, so a temporary file left by a failed write would show up
        // whatever its name.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir m_dir;
};

TEST_F(IniTest, MissingFileReadsEmptyAndFirstUpdateCreatesIt) {
    IniFile ini(path());
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_EQ(ini.ReadString("Any", "Key", "dflt"), "dflt");
    // Neither opening nor reading may create the file; that is left to UpdateFile().
    EXPECT_FALSE(QFileInfo::exists(path()));
    ini.UpdateFile();
    EXPECT_EQ(disk(), "");
}

// Creating [Grid] first ends [General] with an empty line. Alpha is then inserted before that
// line, and zoom replaces the line at index 0, so the order on disk is zoom, Alpha, empty line,
// [Grid].
TEST_F(IniTest, WritesKeepOrderUseCrLfAndMatchWithoutCase) {
    IniFile ini(path());
    ini.WriteString("General", "Zoom", "100 %");
    ini.WriteInteger("Grid", "Spacing", 8);
    ini.WriteString("general", "Alpha", "a");
    ini.WriteBool("GENERAL", "zoom", true); // replaces in place, under the new spelling
    ini.WriteFloat("Grid", "Step", 0.5);
    ini.UpdateFile();
    EXPECT_EQ(disk(), "[General]\r\nzoom=1\r\nAlpha=a\r\n\r\n[Grid]\r\nSpacing=8\r\nStep=0.5\r\n");

    IniFile again(path());
    EXPECT_EQ(again.ReadSections(), QStringList({"General", "Grid"}));
    EXPECT_EQ(again.ReadSection("gRiD"), QStringList({"Spacing", "Step"}));
    EXPECT_EQ(again.ReadString("GENERAL", "ZOOM", ""), "1");
    EXPECT_EQ(again.ReadInteger("grid", "spacing", 0), 8);
    EXPECT_DOUBLE_EQ(again.ReadFloat("Grid", "STEP", 0), 0.5);
    EXPECT_EQ(again.ReadSectionValues("general"), QStringList({"zoom=1", "Alpha=a"}));
}

// Compares data addresses, not texts: equal pointers would mean that the object shares the
// caller's buffer.
TEST_F(IniTest, NamesAreKeptAsStringsOfTheFilesOwn) {
    // A plug-in's constant names its section: the file must not keep pointing into the
    // plug-in, which may be unloaded while the file lives.
    const QString section = QStringLiteral("Format 1");
    // The variable keeps the buffer alive until the comparison; a freed buffer's address could
    // turn up again in another string.
    const QString file = QString::fromUtf8(path().toUtf8());
    IniFile ini(file, IniFlush::OnUpdateFile, IniSyntax::Verbatim);
    ini.WriteString(section, QStringLiteral("Width"), QStringLiteral("1000"));
    ASSERT_EQ(QStringList{"Format 1"}, ini.ReadSections());
    EXPECT_NE(section.constData(), ini.ReadSections()[0].constData());
    EXPECT_NE(file.constData(), ini.FileName().constData());
}

// The input mixes LF and CR LF, and its first line stands before any section. The section name
// occurs twice, so lookups must stop at the first one.
TEST_F(IniTest, ProfileReadingTrimsStripsQuotesAndTakesFirstDuplicate) {
    put("top=ignored\n"
        "[ Spaced Section ]  \r\n"
        "  Key  =   padded value   \r\n"
        "Dq=\"  quoted  \"\r\n"
        "Sq='single'\r\n"
        "Half=\"open\r\n"
        "Mixed=\"a'\r\n"
        "Empty=\r\n"
        ";Commented=1\r\n"
        "  ; Also=2\r\n"
        "NoEquals\r\n"
        "dup=first\r\n"
        "DUP=second\r\n"
        "[Spaced Section]\r\n"
        "Later=3\n");
    IniFile ini(path());
    struct Case {
        const char* key;
        const char* expected;
    };
    // The default "-" tells a missing key from one with an empty value: Empty gives "", Commented
    // gives "-". Half and Mixed keep their quotes because the two ends do not match, and Later is
    // out of reach in the second section of that name.
    const Case cases[] = {
        {"key", "padded value"}, {"Dq", "  quoted  "}, {"Sq", "single"}, {"Half", "\"open"},
        {"Mixed", "\"a'"},       {"Empty", ""},        {"dup", "first"}, {";Commented", "-"},
        {"Commented", "-"},      {"NoEquals", "-"},    {"Later", "-"},   {"top", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString("spaced section", c.key, "-"), QString::fromUtf8(c.expected))
            << c.key;
    EXPECT_TRUE(ini.ValueExists("Spaced Section", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("Spaced Section", "Commented"));
    // dup is listed once and in its first spelling; the comment lines and NoEquals hold no key and
    // do not appear.
    EXPECT_EQ(ini.ReadSection("Spaced Section"),
              QStringList({"Key", "Dq", "Sq", "Half", "Mixed", "Empty", "dup"}));
    EXPECT_EQ(ini.ReadSectionValues("Spaced Section").first(), "Key=padded value");
}

TEST_F(IniTest, RewriteKeepsCommentsBlankLinesAndLayout) {
    put("; Vantu settings\r\n"
        "\r\n"
        "[One]\r\n"
        "; the zoom of the designer\r\n"
        "Zoom=50 %\r\n"
        "Other = x \r\n"
        "\r\n"
        "[Two]\r\n"
        "A=1\r\n");
    // One change of each kind: a key replaced, a key added to a section that ends in an empty
    // line, and a new section at the end. Lines that were not written keep their exact text, such
    // as "Other = x " with its blanks.
    IniFile ini(path());
    ini.WriteString("one", "zoom", "75 %");
    ini.WriteString("One", "Added", "new");
    ini.WriteString("Three", "B", "2");
    ini.UpdateFile();
    EXPECT_EQ(disk(), "; Vantu settings\r\n"
                      "\r\n"
                      "[One]\r\n"
                      "; the zoom of the designer\r\n"
                      "zoom=75 %\r\n"
                      "Other = x \r\n"
                      "Added=new\r\n"
                      "\r\n"
                      "[Two]\r\n"
                      "A=1\r\n"
                      "\r\n"
                      "[Three]\r\n"
                      "B=2\r\n");
}

// With no section yet, the separating empty line goes to the lines before the first section.
TEST_F(IniTest, NewSectionAfterLeadingCommentsIsSetApart) {
    put("; only a comment\r\n");
    IniFile ini(path());
    ini.WriteString("S", "k", "v");
    ini.UpdateFile();
    EXPECT_EQ(disk(), "; only a comment\r\n\r\n[S]\r\nk=v\r\n");
}

TEST_F(IniTest, Windows1252BytesSurviveReadAndWrite) {
    QByteArray high;
    // The 128 bytes of the upper half take in those to which Windows-1252 assigns no character;
    // they must come back unchanged as well. The counter is an int because a char could not pass
    // 0xFF and end the loop.
    for (int b = 0x80; b <= 0xFF; ++b)
        high.append(char(b));
    put("[Caf\xe9]\r\nText=" + high + "\r\n");
    IniFile ini(path());
    const QString value = ini.ReadString(QString::fromUtf8("Caf\u00e9"), "Text", "");
    EXPECT_EQ(value, vantu::fromCp1252(high));
    // Byte b stands at index b - 0x80, so 0x9F is found at 31.
    EXPECT_EQ(value.at(0), QChar(0x20AC)); // 0x80 is the euro sign
    EXPECT_EQ(value.at(0x9F - 0x80), QChar(0x0178));
    EXPECT_EQ(value.at(0xE9 - 0x80), QChar(0x00E9));
    EXPECT_TRUE(ini.SectionExists(QString::fromUtf8("CAF\u00c9"))); // case folds beyond ASCII

    ini.WriteString(QString::fromUtf8("Caf\u00e9"), "More",
                    QString::fromUtf8("\u20ac\u0160\u017d"));
    ini.UpdateFile();
    // The added characters have codes in the same page, 0x80, 0x8A and 0x8E, so the file stays in
    // Windows-1252 with no mark in front.
    EXPECT_EQ(disk(), "[Caf\xe9]\r\nText=" + high + "\r\nMore=\x80\x8a\x8e\r\n");
}

// Text of any script reads back as written: a file Windows-1252 holds stays byte for byte what
// it always was, one holding another character goes in UTF-8 behind its byte-order mark, and
// Python's configparser reads each as such.
TEST_F(IniTest, TextOfAnyScriptReadsBackAsWritten) {
    struct Case {
        QString Name;
        bool Utf8;
    };
    // Utf8 says whether the name needs a character outside Windows-1252. The emoji takes two
    // UTF-16 units. The last name consists of the three characters whose Windows-1252 bytes are EF
    // BB BF, the same as the UTF-8 mark; the file begins with "[", so they are not at its start
    // and must be read as text.
    const Case cases[] = {
        {QString::fromUtf8("Sprzeda\u017c"), true},
        {QString::fromUtf8("\u0141\u00f3d\u017a"), true},
        {QString::fromUtf8("\u0418\u0432\u0430\u043d"), true},
        {QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434"), true},
        {QString::fromUtf8("\u0410\u0434\u043c\u0438\u043d"), true},
        {QString::fromUtf8("\u8ca9\u58f2"), true},
        {QString::fromUtf8("\U0001F600 x"), true},
        {QString::fromUtf8("\u00e9"), false},
        {QString::fromUtf8("\u00ef\u00bb\u00bf"), false},
    };
    REQUIRE_PEER("/usr/bin/python3");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        // Each case has its own file, so none can pass on what an earlier one left behind.
        const QString file = path(QStringLiteral("Case%1.ini").arg(++n));
        {
            IniFile ini(file);
            // The name serves as section, key and value, so one case covers all three places where
            // text can stand.
            ini.WriteString(c.Name, "Name", c.Name);
            ini.WriteString("Lists", c.Name, "a," + c.Name);
            ini.UpdateFile();
        }
        const QString text = "[" + c.Name + "]\r\nName=" + c.Name + "\r\n\r\n[Lists]\r\n" + c.Name +
                             "=a," + c.Name + "\r\n";
        const QByteArray bytes = vantu::testing::fileBytes(file);
        if (c.Utf8)
            EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        else
            EXPECT_EQ(bytes, vantu::toCp1252(text)) << "as the code page always wrote it";

        IniFile again(file);
        EXPECT_EQ(again.ReadSections(), QStringList({c.Name, "Lists"}));
        EXPECT_EQ(again.ReadString(c.Name, "Name", ""), c.Name);
        EXPECT_EQ(again.ReadSection("Lists"), QStringList{c.Name});
        EXPECT_EQ(again.ReadString("Lists", c.Name, ""), "a," + c.Name);

        // optionxform = str stops configparser from lower-casing the keys. The output is encoded
        // as UTF-8 explicitly, so it does not depend on the locale Python runs in, and "utf-8-sig"
        // drops the mark that plain "utf-8" would leave before the first bracket.
        const std::string out = vantu::testing::runCommand(
            "/usr/bin/python3 -c " +
            vantu::testing::shellQuoted(
                "import configparser, sys\n"
                "p = configparser.RawConfigParser(); p.optionxform = str\n"
                "p.read(sys.argv[1], encoding=sys.argv[2])\n"
                "sys.stdout.buffer.write('|'.join(s + '=' + v for s in p.sections() "
                "for k, v in p[s].items()).encode('utf-8'))") +
            " " + vantu::testing::shellQuoted(file.toStdString()) + " " +
            (c.Utf8 ? "utf-8-sig" : "cp1252"));
        EXPECT_EQ(QString::fromStdString(out), c.Name + "=" + c.Name + "|Lists=a," + c.Name);
    }
}

TEST_F(IniTest, IntegersAndBooleans) {
    put("[N]\r\n"
        "dec=42\r\nneg=-7\r\nhex=0x1F\r\nHEX=0X1f\r\ndollar=$FF\r\nfull=0xFFFFFFFF\r\n"
        "junk=12abc\r\nempty=\r\nbig=2147483648\r\nmin=-2147483648\r\n"
        "t=1\r\nf=0\r\ntwo=2\r\nm1=-1\r\nyes=yes\r\nbhex=0x0\r\n");
    IniFile ini(path());
    struct IntCase {
        const char* key;
        int32_t expected;
    };
    // 99 does not occur in the file, so it shows that the default was taken. 0xFFFFFFFF is
    // accepted as a 32-bit pattern and gives -1, while the decimal 2147483648 is one above
    // INT32_MAX and gives the default; -2147483648 still fits.
    const IntCase ints[] = {
        {"dec", 42},  {"neg", -7},   {"hex", 31}, {"dollar", 255},    {"full", -1},
        {"junk", 99}, {"empty", 99}, {"big", 99}, {"min", INT32_MIN}, {"absent", 99},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(ini.ReadInteger("n", c.key, 99), c.expected) << c.key;
    // The key exists in [N], so this shows that a missing section does not fall back on another
    // one.
    EXPECT_EQ(ini.ReadInteger("Missing", "dec", -5), -5);

    struct BoolCase {
        const char* key;
        bool def;
        bool expected;
    };
    // Where the text is a number, the default given is the opposite of the expected result, so
    // returning it would fail the case. "yes" and the absent key are asked with both defaults and
    // must follow them.
    const BoolCase bools[] = {
        {"t", false, true},    {"f", true, false},     {"two", false, true},
        {"m1", false, true},   {"bhex", true, false},  {"yes", true, true},
        {"yes", false, false}, {"absent", true, true}, {"absent", false, false},
    };
    for (const BoolCase& c : bools)
        EXPECT_EQ(ini.ReadBool("N", c.key, c.def), c.expected) << c.key << " default " << c.def;

    ini.WriteBool("N", "t", false);
    // INT32_MIN has no positive counterpart in 32 bits, so a conversion that negated the number
    // first would fail on it.
    ini.WriteInteger("N", "neg", INT32_MIN);
    EXPECT_EQ(ini.ReadString("N", "t", ""), "0");
    EXPECT_EQ(ini.ReadString("N", "neg", ""), "-2147483648");
}

TEST_F(IniTest, FloatsWrittenWithPointReadWithPointOrComma) {
    // A user locale with a decimal comma must not leak into the file.
    vantu::TFormatSettings comma;
    // Point and comma swap their usual roles here, so code that followed these settings would
    // write 0.5 with a comma.
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    vantu::ScopedFormatSettings scoped(comma);

    put("[F]\r\npoint=1.25\r\ncomma=1,25\r\nneg=-0.5\r\nexp=1E3\r\nbad=abc\r\nempty=\r\n");
    IniFile ini(path());
    struct Case {
        const char* key;
        double expected;
    };
    // 7.5 does not occur in the file and marks the default. Both "1.25" and "1,25" must give 1.25
    // under the same settings.
    const Case cases[] = {{"point", 1.25}, {"comma", 1.25}, {"neg", -0.5},  {"exp", 1000},
                          {"bad", 7.5},    {"empty", 7.5},  {"absent", 7.5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", c.key, 7.5), c.expected) << c.key;

    // The values cover a negative, a very small number, a whole one, and 0.1 + 0.2, which differs
    // from 0.3 only in its last digits and would show digits lost in the text.
    for (double v : {0.45, -1234.5678, 1e-7, 3.0, 0.1 + 0.2}) {
        ini.WriteFloat("F", "v", v);
        const QString text = ini.ReadString("F", "v", "");
        EXPECT_FALSE(text.contains(',')) << text.toStdString();
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "v", 0), v) << text.toStdString();
    }
    ini.WriteFloat("F", "v", 0.45);
    // The text must be the short form, not the digits of the nearest binary value, such as
    // 0.45000000000000001.
    EXPECT_EQ(ini.ReadString("F", "v", ""), "0.45");
}

TEST_F(IniTest, SectionAndKeyRemoval) {
    // [A] and [a] are one name to the file, k and K one key. [Empty] has no lines at all, and
    // [OnlyComments] has a comment and an empty line, which do not count as content.
    put("[A]\r\nk=1\r\nK=2\r\nother=3\r\n[Empty]\r\n[OnlyComments]\r\n; c\r\n\r\n"
        "[B]\r\nx=1\r\n[a]\r\nk=4\r\n");
    IniFile ini(path());
    // The list shows both spellings, because duplicates are kept apart in memory; it is the
    // lookups that treat them as one.
    EXPECT_EQ(ini.ReadSections(), QStringList({"A", "Empty", "OnlyComments", "B", "a"}));
    EXPECT_TRUE(ini.SectionExists("a"));
    EXPECT_FALSE(ini.SectionExists("Empty"));
    EXPECT_FALSE(ini.SectionExists("OnlyComments"));
    EXPECT_FALSE(ini.SectionExists("Nowhere"));
    EXPECT_TRUE(ini.ReadSection("Nowhere").isEmpty());
    EXPECT_TRUE(ini.ReadSectionValues("Nowhere").isEmpty());

    ini.DeleteKey("A", "K"); // both lines of the duplicate go, in every [A]
    EXPECT_FALSE(ini.ValueExists("A", "k"));
    EXPECT_EQ(ini.ReadString("A", "other", ""), "3");

    ini.EraseSection("A");
    // The later [a] must go with the first [A], or its remaining lines would now answer for that
    // name.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Empty", "OnlyComments", "B"}));
    EXPECT_FALSE(ini.SectionExists("A"));

    // A header without lines is already a section to write into, so no second [Empty] is made.
    ini.WriteString("Empty", "now", "filled");
    EXPECT_TRUE(ini.SectionExists("Empty"));

    ini.Clear();
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_NE(disk(), ""); // cleared in memory only, until UpdateFile
    ini.UpdateFile();
    EXPECT_EQ(disk(), "");
}

TEST_F(IniTest, LineBreaksInTextsCannotForgeLines) {
    IniFile ini(path());
    ini.WriteString("S", "Key", "a\r\n[Forged]\nx=1");
    ini.UpdateFile();
    IniFile again(path());
    EXPECT_EQ(again.ReadSections(), QStringList({"S"}));
    // CR LF became two spaces and the single LF one. The "=" in "x=1" stays in the value, because
    // a line is split at its first "=".
    EXPECT_EQ(again.ReadString("S", "Key", ""), "a  [Forged] x=1");
}

// A value written as IniCodedValue gives it reads back whole through ReadString and
// IniValueOfCoded, in either syntax: its line breaks, which WriteString alone turns into blanks,
// go by their codes. Python's configparser reads the coded text; a value of a file written
// before, plain, reads as it stands, also one that begins like the coded form.
TEST_F(IniTest, CodedValuesReadBackWithTheirLineBreaks) {
    struct Case {
        QString Value;
        QString Coded; // the text configparser reads in the file
    };
    // "50 %\r" is coded for its CR, and then its "%" must be coded too. "%%0A" holds no break but
    // starts like the mark, so it becomes "%%" followed by "%25%25" and "0A". Without that it
    // would be taken for a coded line feed.
    const Case cases[] = {
        {"Paris", "Paris"},
        {"Saint\r\nDenis", "%%Saint%0D%0ADenis"},
        {"Data\ndostawy", "%%Data%0Adostawy"},
        {"50 %\r", "%%50 %25%0D"},
        {"%%", "%%%25%25"},
        {"%%0A", "%%%25%250A"},
        {"", ""},
    };
    REQUIRE_PEER("/usr/bin/python3");
    // Both syntaxes write to the same path, the second replacing the file of the first. Profile
    // trims values on reading, yet a break at the end survives because it is stored as "%0D".
    for (const IniSyntax syntax : {IniSyntax::Profile, IniSyntax::Verbatim}) {
        SCOPED_TRACE(syntax == IniSyntax::Profile ? "Profile" : "Verbatim");
        {
            IniFile ini(path(), IniFlush::OnUpdateFile, syntax);
            int n = 0;
            for (const Case& c : cases)
                ini.WriteString("Values", QString::number(++n), vantu::IniCodedValue(c.Value));
            ini.UpdateFile();
        }
        IniFile again(path(), IniFlush::OnUpdateFile, syntax);
        int n = 0;
        QStringList coded;
        for (const Case& c : cases) {
            const QString key = QString::number(++n);
            SCOPED_TRACE(key.toStdString());
            // The default "missing" keeps the empty last value from passing when its key was not
            // found.
            EXPECT_EQ(vantu::IniValueOfCoded(again.ReadString("Values", key, "missing")), c.Value);
            coded << "Values|" + key + "=" + c.Coded;
        }
        // Compares the stored texts with the coded ones, so a coding that merely undid itself in
        // memory would not be enough.
        EXPECT_EQ(vantu::testing::configparserLines(path()), coded);
    }

    // Texts the writer never writes stand as they are, as files written before hold them: codes
    // in lower case, codes of a value that needs none, a "%" that begins no code.
    for (const QString& older :
         {QStringLiteral("%%"), QStringLiteral("%%50%"), QStringLiteral("%%abc"),
          QStringLiteral("%%a%0B"), QStringLiteral("%%a%0ab"), QStringLiteral("%%Saint%0d%0aDenis"),
          QStringLiteral("%%a%250Ab"), QStringLiteral("%%%25x"), QStringLiteral("a%0Db"),
          QStringLiteral("Data dostawy")})
        EXPECT_EQ(vantu::IniValueOfCoded(older), older) << older.toStdString();
}

// Section names and keys are one to the file in any letter case of every script, and
// SameIniName tells which: a second section written in another case lands in the first.
TEST_F(IniTest, NamesOfOneLetterCaseAreOneSectionInEveryScript) {
    // Nothing is saved here; all the lookups work on the sections in memory.
    IniFile ini(path());
    for (const auto& pair : vantu::testing::NamesThatDifferInCaseOnly()) {
        SCOPED_TRACE(pair.Script);
        EXPECT_TRUE(vantu::SameIniName(pair.First, pair.Second));
        // The added "2" makes the names differ in more than case, so a comparison that called
        // everything equal would fail.
        EXPECT_FALSE(vantu::SameIniName(pair.First, pair.First + "2"));
        ini.WriteString(pair.First + "_F", "Name", pair.First);
        ini.WriteString(pair.Second + "_F", "Name", pair.Second);
        // Two writes under the two spellings must leave one section. The next check shows that the
        // second value replaced the first one there.
        EXPECT_EQ(ini.ReadSections().filter(pair.First + "_F", Qt::CaseInsensitive).size(), 1);
        EXPECT_EQ(ini.ReadString(pair.First + "_F", "Name", ""), pair.Second);
    }
}

// A section name may hold "]" when its line ends with the closing one ("[Size [cm]_Fld]", the
// section of a field named "Size [cm]"); what the system's files put after a section's "]"
// still ends the name there. Python's configparser reads the same names.
TEST_F(IniTest, SectionNamesMayHoldBrackets) {
    struct Case {
        const char* line;
        const char* name;
    };
    // In "[Size [cm]_Fld]" the line ends with "]", so the inner bracket belongs to the name.
    // "[Plain] ; a remark" ends otherwise, so its first "]" closes the name. "[]" is a section
    // too, with an empty name.
    const Case cases[] = {
        {"[Size [cm]_Fld]", "Size [cm]_Fld"},
        {"[a]]", "a]"},
        {"[[x]]", "[x]"},
        {"  [ Spaced [in] ]  ", "Spaced [in]"},
        {"[Plain] ; a remark", "Plain"},
        {"[Cut]off", "Cut"},
        {"[]", ""},
    };
    QByteArray text;
    QStringList names;
    for (const Case& c : cases) {
        // The value in each section is the section's own name, so a lookup that landed in the
        // wrong section would return the wrong text.
        text += QByteArray(c.line) + "\r\nKey=" + c.name + "\r\n";
        names << QString::fromUtf8(c.name);
    }
    put(text);
    IniFile ini(path());
    EXPECT_EQ(ini.ReadSections(), names);
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.name, "Key", "-"), QString::fromUtf8(c.name)) << c.line;

    // written and read again, by us and by configparser
    IniFile written(path("Written.ini"));
    for (const char* name : {"Size [cm]_Fld", "a]_Tbl", "[x]_Qry"})
        written.WriteString(name, "Name", name);
    written.UpdateFile();
    IniFile again(path("Written.ini"));
    EXPECT_EQ(again.ReadSections(), QStringList({"Size [cm]_Fld", "a]_Tbl", "[x]_Qry"}));
    // Letter case is ignored inside the brackets of a name as well.
    EXPECT_EQ(again.ReadString("size [CM]_fld", "Name", ""), "Size [cm]_Fld");
    REQUIRE_PEER("/usr/bin/python3");
    const std::string out = vantu::testing::runCommand(
        "/usr/bin/python3 -c " +
        vantu::testing::shellQuoted(
            "import configparser, sys\n"
            "p = configparser.RawConfigParser(); p.optionxform = str\n"
            "p.read(sys.argv[1], encoding='cp1252')\n"
            "print('|'.join(s + '=' + p[s]['Name'] for s in p.sections()))") +
        " " + vantu::testing::shellQuoted(path("Written.ini").toStdString()));
    // The final line feed comes from Python's print, not from the settings file.
    EXPECT_EQ(out, "Size [cm]_Fld=Size [cm]_Fld|a]_Tbl=a]_Tbl|[x]_Qry=[x]_Qry\n");
}

TEST_F(IniTest, ReloadAndRename) {
    put("[S]\r\nk=disk\r\n");
    IniFile ini(path());
    ini.WriteString("S", "k", "memory");
    // The unsaved "memory" is dropped, although the file itself has not changed since it was
    // opened.
    ini.Reload();
    EXPECT_EQ(ini.ReadString("S", "k", ""), "disk");

    put("[T]\r\nk=other\r\n", "Other.ini");
    ini.WriteString("S", "k", "memory");
    // Without reload the contents move to the new name. In the default OnUpdateFile mode the other
    // file is not touched by that, so its old text must still be there.
    ini.Rename(path("Other.ini"), false);
    EXPECT_EQ(ini.FileName(), path("Other.ini"));
    EXPECT_EQ(ini.ReadString("S", "k", ""), "memory");
    EXPECT_EQ(disk("Other.ini"), "[T]\r\nk=other\r\n"); // kept until UpdateFile

    ini.Rename(path("Other.ini"), true);
    EXPECT_EQ(ini.ReadSections(), QStringList({"T"}));
    // Reloading from a file that does not exist is no error and leaves no sections, not even those
    // of the file before.
    ini.Rename(path("Absent.ini"), true);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
}

TEST_F(IniTest, FailedUpdateOnADirectoryRaisesAndKeepsContents) {
    // The object is made while the path is still free, because opening it reads whatever stands
    // there. The directory created afterwards then blocks the write.
    IniFile ini(path("Target.ini"));
    ini.WriteString("S", "k", "v");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Target.ini"));
    EXPECT_THROW(ini.UpdateFile(), vantu::EVantuError);
    EXPECT_TRUE(QFileInfo(path("Target.ini")).isDir());
    // After the failure the value is still in memory, so the caller can try again or choose
    // another file.
    EXPECT_EQ(ini.ReadString("S", "k", ""), "v");
    EXPECT_EQ(folder(), QStringList({"Target.ini"})); // no temporary file left behind

    // The temporary file is made in the target's folder, so a missing folder makes the write fail
    // before any byte is written. Opening is no problem, as a path that does not exist reads as
    // empty.
    IniFile nowhere(path("missing-folder/x.ini"));
    nowhere.WriteString("S", "k", "v");
    try {
        nowhere.UpdateFile();
        FAIL() << "no error raised";
    } catch (const vantu::EVantuError& e) {
        // Handlers can tell errors apart by this class name, and the message has to say which file
        // it was.
        EXPECT_EQ(e.className(), "EFCreateError");
        EXPECT_NE(std::string(e.what()).find("x.ini"), std::string::npos);
    }
}

// A write that runs out of room half-way (here: the file-size limit) must leave the old file
// as it was.
TEST_F(IniTest, WriteCutShortLeavesOldFileWhole) {
    const QByteArray old = "[S]\r\nk=old\r\n";
    put(old);
    IniFile ini(path());
    // The text to write comes to more than 64 KiB, far above the limit of 4096 bytes set below.
    ini.WriteString("S", "big", QString(64 * 1024, QChar('x')));

    bool raised = false;
    {
        // The limit lasts as long as this object. The result is merely noted inside the block and
        // checked after it, when the limit no longer applies.
        const vantu::testing::TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        try {
            ini.UpdateFile();
        } catch (const vantu::EVantuError&) {
            raised = true;
        }
    }

    EXPECT_TRUE(raised);
    EXPECT_EQ(disk(), old);
    // The cut temporary file must be gone as well.
    EXPECT_EQ(folder(), QStringList({"Settings.ini"}));
    ini.UpdateFile(); // with room again the same contents go through
    EXPECT_EQ(IniFile(path()).ReadString("S", "big", "").size(), 64 * 1024);
}

// The same for a file smaller than the write buffer, whose shortfall shows only when the buffer
// goes to the disk.
TEST_F(IniTest, SmallWriteCutShortLeavesOldFileWhole) {
    const QByteArray old = "[S]\r\nk=old\r\n";
    put(old);
    IniFile ini(path());
    // The new text is 220 bytes long (5 for the header, 7 for the old key, 208 for the new line),
    // so it passes the limit of 64 but fits in the buffer. Without the flush before the commit,
    // write() would report success.
    ini.WriteString("S", "small", QString(200, QChar('x')));

    bool raised = false;
    {
        const vantu::testing::TFileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        try {
            ini.UpdateFile();
        } catch (const vantu::EVantuError&) {
            raised = true;
        }
    }

    EXPECT_TRUE(raised);
    EXPECT_EQ(disk(), old);
    EXPECT_EQ(folder(), QStringList({"Settings.ini"}));
}

TEST_F(IniTest, EveryWriteModeGoesToDiskAndSeesOtherWriters) {
    // Two objects share one path and know nothing of each other; what they learn of the other's
    // changes comes from the stamp of the file.
    IniFile a(path(), IniFlush::EveryWrite);
    IniFile b(path(), IniFlush::EveryWrite);
    a.WriteString("S", "k", "1");
    EXPECT_EQ(disk(), "[S]\r\nk=1\r\n");
    // b was opened when there was no file. Its stamp says so, and the file a has written since
    // makes it load.
    EXPECT_EQ(b.ReadString("S", "k", ""), "1");
    b.WriteString("S", "j", "2");
    // a holds an older state without j. It has to load b's file before it replaces k, or its
    // rewrite would remove j.
    a.WriteString("S", "k", "3"); // must not drop b's key
    EXPECT_EQ(disk(), "[S]\r\nk=3\r\nj=2\r\n");

    // This text and the one it replaces are both 15 bytes long, so the size alone cannot reveal
    // the edit; the inode or the modification time has to.
    put("[S]\r\nk=edited\r\n"); // an outside editor
    EXPECT_EQ(a.ReadString("S", "k", ""), "edited");
    a.DeleteKey("S", "k");
    // Deleting the last key leaves the header; the section goes with EraseSection.
    EXPECT_EQ(disk(), "[S]\r\n");
    a.EraseSection("S");
    EXPECT_EQ(disk(), "");

    // The same write in the other mode stays in memory, so the file is still empty.
    IniFile memory(path(), IniFlush::OnUpdateFile);
    memory.WriteString("S", "k", "mem");
    EXPECT_EQ(disk(), "");
}

TEST_F(IniTest, EveryWriteFailureForgetsTheUnwrittenChange) {
    put("[S]\r\nk=disk\r\n");
    IniFile ini(path(), IniFlush::EveryWrite);
    // A directory takes the place of the file, so the object can neither read nor replace what
    // stands at its path, and the write must raise.
    QFile::remove(path());
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Settings.ini"));
    EXPECT_THROW(ini.WriteString("S", "k", "lost"), vantu::EVantuError);
    QDir(m_dir.path()).rmdir("Settings.ini");
    put("[S]\r\nk=disk\r\n");
    // With the file back in place, the read must give the text on disk and not the value whose
    // write failed.
    EXPECT_EQ(ini.ReadString("S", "k", ""), "disk");
}

TEST_F(IniTest, VerbatimSyntaxKeepsLinesAsTheyStand) {
    put("before=dropped\r\n"
        "[ Sec ]\r\n"
        " Key = v \r\n"
        "; comment\r\n"
        "\r\n"
        "plain line\r\n"
        "q=\"x\"\r\n"
        "[Other]\r\n"
        "a=1\r\n");
    // The line before the first section, the comment and the empty line are dropped while reading,
    // so they are also missing from the file written below.
    IniFile ini(path(), IniFlush::OnUpdateFile, IniSyntax::Verbatim);
    EXPECT_EQ(ini.ReadSections(), QStringList({" Sec ", "Other"}));
    // Case is ignored, but blanks are part of the names: " key " finds " Key ", while "Key" in the
    // next check finds nothing. The value keeps its blanks and, for q, its quotes.
    EXPECT_EQ(ini.ReadString(" sec ", " key ", "-"), " v ");
    EXPECT_EQ(ini.ReadString(" Sec ", "Key", "-"), "-");
    EXPECT_EQ(ini.ReadString(" Sec ", "q", "-"), "\"x\"");
    EXPECT_EQ(ini.ReadSection(" Sec "), QStringList({" Key ", "q"}));
    // "plain line" has no "=" and so is missing from the keys, but here the section's lines are
    // returned as they stand.
    EXPECT_EQ(ini.ReadSectionValues(" Sec "), QStringList({" Key = v ", "plain line", "q=\"x\""}));
    ini.WriteString("New", "k", "v");
    ini.UpdateFile();
    // Each section ends with an empty line, the last one included. Profile puts such a line just
    // between sections.
    EXPECT_EQ(disk(), "[ Sec ]\r\n Key = v \r\nplain line\r\nq=\"x\"\r\n\r\n"
                      "[Other]\r\na=1\r\n\r\n"
                      "[New]\r\nk=v\r\n\r\n");
}

} // namespace
