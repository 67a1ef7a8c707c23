// Arriving files cut into lines and decoded into print records, and the log entries of the
// lines that fail.

#include "common/zDictionary.h"
#include "common/zErrorMg.h"
#include "importservice/TFSDecodeFile.h"
#include "importservice/TFSErrorMg.h"
#include "importservice/TFSReaderTextFile.h"
#include "platform/testing/Dictionaries.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FormatSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::importservice;
using namespace vantu::importsetup;

namespace {

// A log that cannot be opened gives an empty text, so a test can ask whether anything was logged
// before the file exists. The bytes are converted from Windows-1252, so accented letters compare
// as text.
QString logText() {
    QFile log(ErrorLogFileName());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return fromCp1252(log.readAll());
}

// In A CR B CR LF C the first CR is followed by B, so that CR is dropped and B joins A; the CR LF
// after it ends the line AB. With the terminator XYZ, aXZZb loses the X alone, and the bytes after
// it are read again as text. A notation without a backslash, as in "none", sets no bytes and the
// cut falls back to CR LF. A terminator at the end leaves a last empty line, and empty input gives
// one empty line.
TEST(ReaderTextFile, CutsAtTheTerminatorAndDropsAFailedFirstByte) {
    const struct {
        const char* ending;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"\\0D+\\0A", QByteArray("A\rB\r\nC"), {"AB", "C"}},
        {"\\0D\\0A\\0D", QByteArray("X\r\n\rY\rZ"), {"X", "YZ"}},
        {"\\58\\59\\5A", QByteArray("aXZZb"), {"aZZb"}},
        {"\\0D+\\0A", QByteArray("one\r\ntwo\r\n"), {"one", "two", ""}},
        {"none", QByteArray("p\r\nq"), {"p", "q"}},
        {"\\0a", QByteArray("p\nq\r"), {"p", "q\r"}},
        {"\\0D+\\0A", QByteArray(""), {""}},
        {"\\0D+\\0A", QByteArray("caf\xe9\x80"), {QStringLiteral("caf\u00e9\u20ac")}},
    };
    for (const auto& c : cases) {
        TReaderTextFile reader;
        reader.SetTerminator(QString::fromLatin1(c.ending));
        reader.Split(c.bytes);
        // A failure shows the bytes in hexadecimal, since CR and LF could not be told apart in the
        // message.
        EXPECT_EQ(c.lines, reader.Lines) << c.ending << " " << c.bytes.toHex().toStdString();
    }
}

TEST(ReaderTextFile, ReadsFilesAndRefusesBadTerminators) {
    vantu::testing::TempHome home;
    TReaderTextFile reader;
    // The missing name fails at lstat, while the folder exists but is no regular file; ReadFile
    // answers false for both.
    EXPECT_FALSE(reader.ReadFile(home.filePath("missing.txt")));
    EXPECT_FALSE(reader.ReadFile(home.path()));
    QFile file(home.filePath("a.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\r\n2");
    // Closing writes out what QFile has buffered, so the reader finds the four bytes.
    file.close();
    EXPECT_TRUE(reader.ReadFile(file.fileName()));
    EXPECT_EQ((QStringList{"1", "2"}), reader.Lines);
    // "\0" ends after one digit and "\G1" starts with a character that is no hexadecimal digit; in
    // both a digit comes out as -1, which raises.
    EXPECT_THROW(reader.SetTerminator("\\0"), EServiceError);
    EXPECT_THROW(reader.SetTerminator("\\G1"), EServiceError);
    reader.SetTerminator("\\0d");
    // ReadFile had stored the default CR LF in this reader. A single CR here shows that
    // SetTerminator replaces the terminator and does not add to it, and that it still works after
    // a raise.
    EXPECT_EQ(QByteArray("\r"), reader.Terminator());
}

// The exact texts of the log, with their arguments, in the interface language: French, English
// (the texts as written), and another language through the service's dictionary.
TEST(ServiceErrors, MessagesHaveTheirArgumentsAndReasonsInTheInterfaceLanguage) {
    const QString key = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Params");
    // Code 7 stands here twice because a second argument is optional: when given, it follows after
    // a colon. For 11, 16 and 23 the reason at the end belongs to the code and is not among the
    // arguments.
    const struct {
        int code;
        std::vector<FormatArg> args;
        const char* french;
        const char* english;
    } cases[] = {
        {2,
         {key, "ExePath"},
         "Erreur de lecture de la clef \"\\Software\\Morvi Systems\\Vantu\\Params ExePath\" "
         "dans la base de registre",
         "Error reading the key \"\\Software\\Morvi Systems\\Vantu\\Params ExePath\" of the "
         "registry"},
        {4,
         {"JOBS", "/a/TxtJb.vsf"},
         "Erreur de lecture de la section \"JOBS\" dans le fichier \"/a/TxtJb.vsf\"",
         "Error reading the section \"JOBS\" of the file \"/a/TxtJb.vsf\""},
        {7,
         {"Vantu.PrintServer"},
         "Erreur de connections au serveur OLE \"Vantu.PrintServer\"",
         "Error connecting to the automation server \"Vantu.PrintServer\""},
        {7,
         {"Vantu.PrintServer", "The name is not activatable"},
         "Erreur de connections au serveur OLE \"Vantu.PrintServer\": The name is not activatable",
         "Error connecting to the automation server \"Vantu.PrintServer\": The name is not "
         "activatable"},
        {11,
         {"in.txt", 2, "Name", 1},
         "Erreur d'interprétation du fichier \"in.txt\" a la ligne N°2 pour la data \"Name\" N°1, "
         "La data est trop longue",
         "Error interpreting the file \"in.txt\" at line No. 2 for the data \"Name\" No. 1, The "
         "data is too long"},
        {16,
         {"in.txt", 0},
         "Erreur de création de la tache d'impression du fichier \"in.txt\" a la ligne N°0, Le nom "
         "du document à imprimer n'a pas été trouve",
         "Error creating the print task of the file \"in.txt\" at line No. 0, The name of the "
         "document to print was not found"},
        {23,
         {"B.dct"},
         "Erreur lors de l'impression du document \"B.dct\", Champ record non autoriser",
         "Error printing the document \"B.dct\", Record fields are not allowed"},
        {6, {}, "Erreur d'arrêt du service", "Error stopping the service"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QString::fromUtf8(c.french), ServiceErrorMessage(c.code, c.args, 1)) << c.code;
        // Language 1 has its own French texts; 2, -1 and 0 give the same English ones.
        for (const int32_t english : {2, -1, 0})
            EXPECT_EQ(QString::fromUtf8(c.english), ServiceErrorMessage(c.code, c.args, english))
                << c.code;
    }
    // These codes give an empty message, in French as in English.
    for (int silent : {24, 25, 32, 35, 22, 99})
        for (const int32_t language : {1, 2})
            EXPECT_TRUE(ServiceErrorMessage(silent, {}, language).isEmpty()) << silent;

    // Without the dictionary compiler the test ends here as passed, with the French and English
    // texts checked.
    if (!vantu::testing::dictionaryCompilerPresent())
        return;
    QTemporaryDir folder;
    ASSERT_FALSE(vantu::testing::compileDictionary(
                     folder.path(), QStringLiteral("de"),
                     {{QStringLiteral("ImportServiceDico"),
                       {{QStringLiteral("Error printing the document \"%s\", %s"),
                         QStringLiteral("Fehler beim Drucken des Dokuments \"%s\", %s")},
                        {QStringLiteral("The document could not be printed"),
                         QStringLiteral("Das Dokument konnte nicht gedruckt werden")}}}})
                     .isEmpty());
    TDictionary dictionary(folder.filePath(QStringLiteral("AllVantu.mld")),
                           QStringLiteral("ImportServiceDico"));
    // ServiceErrorMessage is not handed this dictionary, so the dictionary is set to language 4
    // and opened before the call that asks for that language.
    dictionary.setLanguage(4);
    dictionary.open();
    // The frame and the reason are two entries, translated one by one: the first %s takes the
    // document and the second the translated reason.
    EXPECT_EQ(QStringLiteral("Fehler beim Drucken des Dokuments \"B.dct\", Das Dokument konnte "
                             "nicht gedruckt werden"),
              ServiceErrorMessage(21, {"B.dct"}, 4));
    // The French texts are the service's own, whatever the dictionary holds.
    EXPECT_EQ(QStringLiteral("Erreur d'arrêt du service"), ServiceErrorMessage(6, {}, 1));
}

// Gives each test a job to fill in and runs lines through the real decoder. A test sets the
// elements and adds fields, then calls decode(), which derives the definition from the job again;
// changes made between two calls therefore count. Records come back from decode(), while failed
// lines are found in the log through logText().
class Decode : public ::testing::Test {
protected:
    Decode() { definition = decodeDataOf(job); }

    // The variable gets the field's name with a "v" before it, so the field "a" shows up in the
    // records as "va=...". Start matters for fixed positions and stays 0 in the tests that cut at
    // a separator.
    TTextFileDataField& field(const char* Name, int Lenght, TDataFieldType Type = dtChar,
                              int Dec = 0, int Start = 0) {
        TTextFileDataField& f = job.VariableFields->Fields.AddField();
        f.Name = QString::fromLatin1(Name);
        f.VarLink = QStringLiteral("v") + f.Name;
        f.Lenght = Lenght;
        f.DtType = Type;
        f.Dec = Dec;
        f.Start = Start;
        f.Use = true;
        return f;
    }

    TPrintInfoList decode(const QStringList& Lines) {
        definition = decodeDataOf(job);
        // The name given here is the one the log entries quote.
        TFileInfo file{0, QStringLiteral("in.txt"), Lines};
        auto decoder = CreateDecoder(file, *definition);
        decoder->Decode();
        // The decoder ends with this function, so its records are moved out to the caller.
        return std::move(decoder->PrintInfos);
    }

    // The fixed document, printer and quantity a record needs.
    void fixedElements() {
        // ElType and QtType keep their defaults here, with which the name or value set on the
        // element itself is used, the same for each record.
        job.Document->NameInfo.Value = QStringLiteral("/labels/A.dct");
        job.Printer->NameInfo.Value = QStringLiteral("Office");
        job.Quantity->ValueInfo.Value = QStringLiteral("2");
    }

    static QStringList valuesOf(const TPrintInfoList& Records) {
        // One text per record, with the values joined by a bar, lets a test compare a whole record
        // at once.
        QStringList values;
        for (const TPrintInfo& r : Records)
            values.append(r.Values.join(u'|'));
        return values;
    }

    // Declared first, the temporary home is set up before the job and the definition and removed
    // after them.
    vantu::testing::TempHome home;
    TTextFileJobs job;
    std::unique_ptr<TDecFileDt> definition;
};

TEST_F(Decode, FixedFieldsCutByPositionAndFloatsTakeTheirDecimals) {
    // The format settings are shared by the whole process, so the point is put back at the end for
    // the tests that follow.
    defaultFormatSettings().DecimalSeparator = u',';
    fixedElements();
    field("a", 3, dtChar, 0, 1);
    field("f", 3, dtFloat, 2, 1);
    field("tail", 5, dtChar, 0, 5);
    field("z", 2, dtFloat, 0, 9);
    // The empty line gives no record. In the last line "f", with length 3 and 2 decimals, takes
    // the six characters " 1250 ", trims them to 1250 and sets the comma before the last two
    // digits: 12,50. The field "tail" takes positions 5 to 9, "0 x 1". In the first line "z"
    // starts beyond the end, so its value is empty and just the comma remains.
    const TPrintInfoList records = decode({"ABCDEF", "", " 1250 x 12"});
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("va=ABC|vf=ABCD,EF|vtail=EF|vz=,", valuesOf(records)[0]);
    EXPECT_EQ("va=12|vf=12,50|vtail=0 x 1|vz=12,", valuesOf(records)[1]);
    EXPECT_EQ(QStringLiteral("/labels/A.dct"), records[0].Document);
    EXPECT_EQ(QStringLiteral("Office"), records[0].Printer);
    EXPECT_EQ(2, records[0].Quantity);
    defaultFormatSettings().DecimalSeparator = u'.';
}

TEST_F(Decode, FloatsWithoutDecimalSeparatorGetOne) {
    defaultFormatSettings().DecimalSeparator = u',';
    fixedElements();
    job.JobType = jtDelimited;
    job.Separator = QStringLiteral(";");
    field("a", 9, dtFloat, 2);
    field("b", 9, dtFloat, 2);
    field("c", 9, dtFloat, 0);
    // 1250 has no separator and gets one before its last two digits. 12.5 already has a point and
    // stays as it is, although the separator is set to a comma. With no decimals, 12 gets the
    // comma at its end.
    EXPECT_EQ(QStringList{"va=12,50|vb=12.5|vc=12,"}, valuesOf(decode({"1250;12.5;12"})));
    defaultFormatSettings().DecimalSeparator = u'.';
}

TEST_F(Decode, SeparatedValues) {
    fixedElements();
    job.JobType = jtDelimited;
    job.Separator = QStringLiteral(";");
    for (const char* name : {"a", "b", "c", "d"})
        field(name, 5);
    // Blanks around a value are trimmed, and two separators in a row give an empty value that
    // still takes its field, so "c" lands in "d".
    EXPECT_EQ(QStringList{"va=a|vb=b|vc=|vd=c"}, valuesOf(decode({"a; b ;;c"})));
    job.Separator = QStringLiteral("||");
    // Without a delimiter the separator may have several characters. Two values for four fields
    // fill the first two, and the others are left out of the record without a log entry.
    EXPECT_EQ(QStringList{"va=a|vb=b"}, valuesOf(decode({"a||b"})));
    EXPECT_TRUE(logText().isEmpty());
}

// The failures of a line: too long (11), more values than fields (15), blanks after a
// separator (14); the next line is decoded all the same.
TEST_F(Decode, FailedLinesAreLoggedAndTheNextOnesPrint) {
    fixedElements();
    job.JobType = jtDelimited;
    job.Separator = QStringLiteral(";");
    field("first", 5);
    field("second", 3);
    field("third", 3);
    const TPrintInfoList records = decode({"ok;ok;ok", "ok;toolong;x", "a;b;c;d", "fine"});
    EXPECT_EQ((QStringList{"vfirst=ok|vsecond=ok|vthird=ok", "vfirst=fine"}), valuesOf(records));
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Error interpreting the file \"in.txt\" at line No. 1 for the data \"second\" No. 1, "
        "The data is too long")))
        << log.toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral("at line No. 2 for the data \"\" No. 3, The line is too long")))
        << log.toStdString();

    // Setting a delimiter brings in the stricter rules for delimited values: blanks alone after a
    // separator are now a failure. The log still holds the earlier entries, and line No. 0 tells
    // this one from them.
    job.Delimiter = QStringLiteral("\"");
    EXPECT_TRUE(decode({"a;  "}).empty());
    EXPECT_TRUE(logText().contains(QStringLiteral(
        "at line No. 0 for the data \"second\" No. 1, The field separator was not found")));
}

TEST_F(Decode, DelimitedValues) {
    fixedElements();
    job.JobType = jtDelimited;
    job.Separator = QStringLiteral(";");
    job.Delimiter = QStringLiteral("\"");
    field("a", 9);
    field("b", 9);
    field("c", 9);
    // A quote inside a quoted value ends it when the separator follows, so the one between x and y
    // is kept as text.
    EXPECT_EQ(QStringList{"va=x\"y|vb=z"}, valuesOf(decode({"\"x\"y\";z"})));
    // Blanks outside the quotes are dropped, and a separator inside them belongs to the value.
    EXPECT_EQ(QStringList{"va=a;b|vb=c|vc=d e"}, valuesOf(decode({" \"a;b\" ; c;\"d e\"  "})));
    // A value that begins without a quote still ends at one, so the quote after "un" is not part
    // of it.
    EXPECT_EQ(QStringList{"va=un|vb=two"}, valuesOf(decode({"un\";two"})));
    // A setting of two characters never matches.
    job.Separator = QStringLiteral(";;");
    // With no match for the separator, the whole line becomes the value of the first field.
    EXPECT_EQ(QStringList{"va=a;;b"}, valuesOf(decode({"a;;b"})));
}

TEST_F(Decode, ElementsFromTheDataAndTheirFailures) {
    job.JobType = jtDelimited;
    job.Separator = QStringLiteral(",");
    field("doc", 30);
    field("prn", 30);
    field("qty", 9);
    job.Document->ElType = false;
    job.Document->DataFieldInfo.Value = QStringLiteral("doc");
    // With codes in use, the value from the line is not a document name but is looked up among the
    // codes. The code U is present with its flag false, which makes it fail just like B, a code
    // that is not there.
    job.Document->UseRefCode = true;
    job.Document->RefCodes.AddCode("A").Info = {QStringLiteral("/l/A.dct"), true};
    job.Document->RefCodes.AddCode("U").Info = {QStringLiteral("/l/U.dct"), false};
    job.Printer->ElType = false;
    job.Printer->DataFieldInfo.Value = QStringLiteral("prn");
    job.Printer->UseIfBlank = true;
    job.Printer->NameInfo.Value = QStringLiteral("Fallback");
    job.Quantity->QtType = false;
    job.Quantity->DataFieldInfo.Value = QStringLiteral("qty");
    const TPrintInfoList records = decode({"A,Lab,3", "U,Lab,3", "A,,5", "A,Lab,x", "B,Lab,1"});
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(QStringLiteral("/l/A.dct"), records[0].Document);
    EXPECT_EQ(QStringLiteral("Lab"), records[0].Printer);
    EXPECT_EQ(3, records[0].Quantity);
    EXPECT_EQ(QStringLiteral("Fallback"), records[1].Printer);
    EXPECT_EQ(5, records[1].Quantity);
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("file \"in.txt\" at line No. 1, The name of the "
                                            "document to print was not found")));
    EXPECT_TRUE(log.contains(QStringLiteral("at line No. 3, The quantity to print was not found")));
    EXPECT_TRUE(log.contains(QStringLiteral("at line No. 4, The name of the document")));
}

// A document named by the file stays inside the job's document folder.
TEST_F(Decode, DocumentsFromTheDataStayInTheirFolder) {
    job.JobType = jtDelimited;
    field("doc", 60);
    job.Document->ElType = false;
    job.Document->DataFieldInfo.Value = QStringLiteral("doc");
    // In the expected names the drive is gone and the backslashes are slashes: C:\Labels becomes
    // /Labels.
    job.Document->DirectoryInfo = {QStringLiteral("C:\\Labels"), true};
    job.Printer->NameInfo.Value = QStringLiteral("P");
    job.Quantity->ValueInfo.Value = QStringLiteral("1");
    // The first two names stay below the folder, the second in a subfolder. The other four are
    // refused and logged: two are absolute, one of them with a drive, and two climb out with "..",
    // one after first going down into "a".
    const TPrintInfoList records =
        decode({"A.dct", "sub\\B.dct", "/etc/passwd", "..\\x.dct", "a/../../y.dct", "C:\\z.dct"});
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(QStringLiteral("/Labels/A.dct"), records[0].Document);
    EXPECT_EQ(QStringLiteral("/Labels/sub/B.dct"), records[1].Document);
    EXPECT_EQ(4, logText().count(QStringLiteral("The name of the document to print")));
}

// A drive alone names no document, with or without the job's document folder.
TEST_F(Decode, ABareDriveNamesNoDocument) {
    job.JobType = jtDelimited;
    field("doc", 60);
    job.Document->ElType = false;
    job.Document->DataFieldInfo.Value = QStringLiteral("doc");
    job.Printer->NameInfo.Value = QStringLiteral("P");
    job.Quantity->ValueInfo.Value = QStringLiteral("1");
    // This first pass has no document folder set; the second, below, has one, and the name is
    // refused in both.
    EXPECT_TRUE(decode({"a:"}).empty());
    EXPECT_EQ(1, logText().count(QStringLiteral("The name of the document to print")));
    job.Document->DirectoryInfo = {QStringLiteral("C:\\Labels"), true};
    EXPECT_TRUE(decode({"a:"}).empty());
}

TEST_F(Decode, AllFixedWithoutFieldsIsOneRecordPerFile) {
    fixedElements();
    // With nothing to take from the data, the lines do not matter: three lines give one record,
    // and so does a file without lines.
    EXPECT_EQ(1u, decode({"anything", "", "more"}).size());
    EXPECT_EQ(1u, decode({}).size());
    // With this job type and a field added, the same fixed elements give no record.
    job.JobType = jtDataBlock;
    field("a", 3);
    EXPECT_TRUE(decode({"abc"}).empty());
}

} // namespace
