// The report model and the report file, read back by us and by independent readers: olefile
// for the compound file, Free Pascal's component streaming for the two streams.
#include "AuditTestSupport.h"

#include "audit/UDocReport.h"
#include "audit/UStorageStruct.h"
#include "common/testing/SettingsTestLog.h"
#include "platform/storage/Storage.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vantu;
using namespace vantu::audit;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

namespace {

// Saves reports to compound files, loads them again and compares the two, then lets outside
// readers and a Pascal writer confirm the format. Most tests start from sample() and go through
// save() and load(); some change the raw bytes of a stream in between to see how loading copes
// with damage. A report file holds a "Report" stream for the report itself and a "Document" stream
// for its entries, and the two can fail separately.
class ReportFile : public vantu::audit::testing::AuditTest {
protected:
    // A report of two documents, the first with an entry in each list.
    static std::unique_ptr<TReport> sample() {
        auto report = std::make_unique<TReport>();
        report->ReportName = "Inside name";
        // The accented letter lies outside ASCII, so a wrong text encoding shows up in the round
        // trip and in the Pascal listing.
        report->Comment = QString::fromUtf8("Caf\u00e9 audit");
        auto first = std::make_unique<TDocReport>();
        first->FileName = "Label1.dct";
        first->Path = "/labels/";
        first->Size = 12345;
        first->Modified = "01/03/2024";
        // The same text twice on purpose: the file must keep repeated entries and not merge them.
        first->Image = {"Image (a.bmp) not found", "Image (a.bmp) not found"};
        first->Variable = {"Variable (Qty) not found"};
        first->DataBase = {"Connection to several Databases"};
        first->Format = {"Format (F1) not found"};
        first->Printer = {"Printer () not found"};
        report->AddDocReport(std::move(first));
        // Only the name and the folder are set, so this entry shows how a zero size, an empty date
        // and empty lists are stored.
        auto second = std::make_unique<TDocReport>();
        second->FileName = "Label2.dct";
        second->Path = "/labels/sub/";
        report->AddDocReport(std::move(second));
        return report;
    }

    // The storage object is a temporary, gone when the statement ends, so the file is closed
    // before a test reads it back.
    static void save(const QString& Path, TReport& Report) {
        TStorageStruct(Path).SaveReport(Report);
    }

    // A null result means either that the file did not open or that LoadReport found no report in
    // it.
    static std::unique_ptr<TReport> load(const QString& Path) {
        bool opened = false;
        TStorageStruct file(Path, opened);
        return opened ? file.LoadReport() : nullptr;
    }

    // The bytes of one stream, through our own storage.
    static QByteArray streamBytes(const QString& File, const QString& Stream) {
        auto storage = storage::Storage::open(File, storage::Access::ReadOnly);
        auto stream = storage->openStream(Stream, storage::Access::ReadOnly);
        QByteArray bytes(qsizetype(stream->size()), '\0');
        stream->read(bytes.data(), size_t(bytes.size()));
        return bytes;
    }
    static void setStreamBytes(const QString& File, const QString& Stream,
                               const QByteArray& Bytes) {
        auto storage = storage::Storage::open(File, storage::Access::ReadWrite);
        auto stream = storage->openStream(Stream, storage::Access::ReadWrite);
        // Emptied first, because writing fewer bytes than the stream held would leave the old tail
        // behind the new content.
        stream->setSize(0);
        stream->write(Bytes.constData(), size_t(Bytes.size()));
        // The stream is let go before the commit, so nothing still holds it when the change is
        // made final.
        stream.reset();
        storage->commit();
    }

    // The bytes of one stream, as olefile reads them.
    QByteArray olefileStream(const QString& File, const QString& Stream) {
        const auto run = vantu::testing::runOlefile("import olefile, sys\n"
                                                    "sys.stdout.buffer.write(olefile.OleFileIO(sys."
                                                    "argv[1]).openstream(sys.argv[2]).read())",
                                                    {File, Stream});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out;
    }

    QStringList pascal(const QStringList& Args) {
        const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_ADTPEER), Args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        return QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(ReportFile, NewNamesCountTheReportsOfTheDay) {
    ASSERT_TRUE(QDir().mkpath(reportFolder()));
    QStringList names;
    // The next number is worked out from the files in the report folder, so each name must exist
    // on disk before the next one is asked for; without the write the first name would come back
    // twelve times.
    for (int i = 0; i < 12; ++i) {
        names << TReport::NewReportName();
        writeFile(reportFolder() + '/' + names.last() + ".adt", "x");
    }
    // The first report of a day has no number, the second gets 01, and so the twelfth gets 11.
    EXPECT_EQ(names[0], "Report 16_12_2026");
    EXPECT_EQ(names[1], "Report01 16_12_2026");
    EXPECT_EQ(names[2], "Report02 16_12_2026");
    EXPECT_EQ(names[9], "Report09 16_12_2026");
    EXPECT_EQ(names[10], "Report10 16_12_2026");
    EXPECT_EQ(names[11], "Report11 16_12_2026");
    // The separator of the locale is back at once.
    EXPECT_EQ(defaultFormatSettings().DateSeparator, u'/');

    // Another day starts again; a file that differs only in letter case counts as taken.
    ScopedClock nextDay(EncodeDate(2026, 12, 17));
    writeFile(reportFolder() + "/report 17_12_2026.ADT", "x");
    EXPECT_EQ(TReport::NewReportName(), "Report01 17_12_2026");

    TReport report;
    // Gives NewReport something to clear: it must drop the old entries as well as choose a name.
    // No file was written since the last call, so the name is the same Report01.
    report.AddDocReport(std::make_unique<TDocReport>());
    report.NewReport();
    EXPECT_EQ(report.ReportName, "Report01 17_12_2026");
    EXPECT_EQ(report.DocReports.Count(), 0);
}

TEST_F(ReportFile, IndexOfFileNameFallsBackToTheFirstDocument) {
    TReport empty;
    // Minus one comes back only when the report has no documents. Otherwise an unknown name gives
    // 0, so a caller cannot take 0 as proof that the document was found.
    EXPECT_EQ(empty.IndexOfFileName("Label1.dct"), -1);
    const auto report = sample();
    EXPECT_EQ(report->IndexOfFileName("Label2.dct"), 1);
    EXPECT_EQ(report->IndexOfFileName("label2.dct"), 0) << "case counts";
    EXPECT_EQ(report->IndexOfFileName("Other.dct"), 0);
}

TEST_F(ReportFile, AReportReadsBackUnderItsFileName) {
    auto report = sample();
    // The file name differs from the stored "Inside name", which shows where the loaded name comes
    // from.
    const QString file = path("Audit Q3.adt");
    save(file, *report);
    const auto read = load(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ReportName, "Audit Q3") << "the name inside the file is not used";
    EXPECT_EQ(read->Comment, report->Comment);
    ASSERT_EQ(read->DocReports.Count(), 2);
    const TDocReport* first = read->DocReports[0];
    EXPECT_EQ(first->FileName, "Label1.dct");
    EXPECT_EQ(first->Path, "/labels/");
    EXPECT_EQ(first->Size, 12345);
    EXPECT_EQ(first->Modified, "01/03/2024");
    EXPECT_EQ(first->Image, report->DocReports[0]->Image);
    EXPECT_EQ(first->Printer, QStringList{"Printer () not found"});
    const TDocReport* second = read->DocReports[1];
    for (const QStringList* list :
         {&second->Image, &second->Variable, &second->DataBase, &second->Format, &second->Printer})
        EXPECT_TRUE(list->isEmpty());
    // An empty list is what counts as passed, so an entry that was never checked passes as well.
    EXPECT_TRUE(second->IsImageOk() && second->IsPrinterOk());
    // Joined with "or", so a single list wrongly taken as passed makes the expectation fail.
    EXPECT_FALSE(first->IsImageOk() || first->IsVariableOk() || first->IsDataBaseOk() ||
                 first->IsFormatOk() || first->IsPrinterOk());

    // The name is cut at the first ".adt", letter case counting.
    const struct {
        const char* file;
        const char* name;
    } names[] = {{"Audit.ADT", "Audit.ADT"}, {"Two.adt.adt", "Two"}, {"Plain", "Plain"}};
    // Traced through the cut: "Two.adt.adt" ends at its first ".adt" and gives "Two", while
    // "Audit.ADT" holds no lower-case ".adt" and stays whole, as does "Plain".
    for (const auto& n : names) {
        save(path(n.file), *report);
        const auto again = load(path(n.file));
        ASSERT_TRUE(again) << n.file;
        EXPECT_EQ(again->ReportName, n.name);
    }
}

TEST_F(ReportFile, AnEmptyReportKeepsItsEmptyLists) {
    TReport report;
    save(path("Empty.adt"), report);
    auto read = load(path("Empty.adt"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DocReports.Count(), 0);

    // Saved over the same file, so this also shows that a second save replaces the first.
    report.AddDocReport(std::make_unique<TDocReport>());
    save(path("Empty.adt"), report);
    read = load(path("Empty.adt"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->DocReports.Count(), 1);
    EXPECT_TRUE(read->DocReports[0]->Image.isEmpty());
}

TEST_F(ReportFile, MissingStreamsGiveNoReportOrNoDocuments) {
    {
        // A sound compound file, but without a "Report" stream, so there is nothing to build a
        // report from.
        auto storage = storage::Storage::create(path("Other.adt"));
        storage->createStream("Something")->write("x", 1);
        storage->commit();
    }
    EXPECT_FALSE(load(path("Other.adt")));
    EXPECT_FALSE(load(path("Missing.adt")));
    EXPECT_FALSE(QFileInfo::exists(path("Missing.adt"))) << "reading never makes a file";

    // The "Report" stream alone: a report without documents.
    auto report = sample();
    save(path("Full.adt"), *report);
    const QByteArray reportStream = streamBytes(path("Full.adt"), "Report");
    {
        auto storage = storage::Storage::create(path("NoDocs.adt"));
        // Copies the bytes of a real "Report" stream, so the absent "Document" stream is the one
        // difference from a full file.
        storage->createStream("Report")->write(reportStream.constData(),
                                               size_t(reportStream.size()));
        storage->commit();
    }
    const auto read = load(path("NoDocs.adt"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DocReports.Count(), 0);
}

// A list holding a number among its texts is logged and read as empty; the properties after
// it are still read.
TEST_F(ReportFile, ADamagedListIsLoggedAndLeftEmpty) {
    auto report = sample();
    save(path("Damaged.adt"), *report);
    QByteArray docs = streamBytes(path("Damaged.adt"), "Document");
    // The first entry of the first document's "Image" list, "Image (a.bmp) not found" (23
    // bytes behind its tag and length), becomes a 4-byte integer and a text of 18 bytes.
    const QByteArray entry = QByteArray("\x06\x17", 2) + "Image (a.bmp) not found";
    // Seven bytes come before the entry: the length 5, the five letters of "Image" and the byte
    // that opens the list. The entry therefore starts at the found position plus 7.
    const qsizetype at = docs.indexOf(QByteArray("\x05Image\x01", 7) + entry);
    // indexOf gives -1 when the pattern is missing; without this stop the replacement would hit
    // the wrong bytes.
    ASSERT_GT(at, 0);
    // The size stays the same: the old entry takes 2 + 23 = 25 bytes, and the new one takes 5 for
    // the integer, 2 for tag and length and 18 for the text. What follows in the stream does not
    // move.
    docs.replace(at + 7, entry.size(),
                 QByteArray("\x04\x01\x02\x03\x04\x06\x12", 7) + QByteArray(18, 'p'));
    setStreamBytes(path("Damaged.adt"), "Document", docs);

    const auto read = load(path("Damaged.adt"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->DocReports.Count(), 2);
    // The whole list is given up, including the texts after the number that could have been read.
    EXPECT_TRUE(read->DocReports[0]->Image.isEmpty());
    // Proves that the reader skipped to the end of the damaged list; stopping at the number would
    // have lost its place for this property.
    EXPECT_EQ(read->DocReports[0]->Variable, QStringList{"Variable (Qty) not found"});
    EXPECT_EQ(read->DocReports[0]->Printer, QStringList{"Printer () not found"});
    EXPECT_EQ(read->DocReports[1]->FileName, "Label2.dct");
    const auto log = vantu::testing::errorLogEntries();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().value("Unit"), "UDocReport");
    EXPECT_EQ(log.last().value("ClassName"), "TDocReport");
    EXPECT_EQ(log.last().value("MethodName"), "ReadList");
    EXPECT_EQ(log.last().value("Info"), "Reader Error");

    // A stream that ends inside a list reads no documents at all.
    setStreamBytes(path("Damaged.adt"), "Document", docs.left(at + 12));
    const auto cut = load(path("Damaged.adt"));
    // The report comes from the other stream and still loads, with no documents in it.
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->DocReports.Count(), 0);
}

TEST_F(ReportFile, ADocumentEntryDescribesItsFile) {
    writeFile(path("docs/Label1.dct"), QByteArray(2500, 'x'));
    const auto entry = TDocReport::CreateForFile(path("docs/Label1.dct"));
    EXPECT_EQ(entry->FileName, "Label1.dct");
    // The folder of an entry ends with a separator, unlike the PathName of a search result.
    EXPECT_EQ(entry->Path, path("docs") + '/');
    EXPECT_EQ(entry->Size, 2500);
    // The expected date is read from the file and not from the test's clock, since the file system
    // stamps the file with the real time.
    const QDate today = QFileInfo(path("docs/Label1.dct")).lastModified().date();
    EXPECT_EQ(entry->Modified, today.toString("dd/MM/yyyy"));

    // A missing file is no error here: the entry gets its name, size 0 and an empty date, and
    // finding out that it cannot be read is left to the check.
    const auto missing = TDocReport::CreateForFile(path("docs/Gone.dct"));
    EXPECT_EQ(missing->FileName, "Gone.dct");
    EXPECT_EQ(missing->Size, 0);
    EXPECT_EQ(missing->Modified, "");
}

TEST_F(ReportFile, OlefileAndFreePascalReadOurReport) {
    auto report = sample();
    save(path("Peer.adt"), *report);

    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const auto listing = vantu::testing::runOlefile(
        "import olefile, sys\n"
        "print('\\n'.join(sorted('/'.join(e) for e in olefile.OleFileIO(sys.argv[1]).listdir())))",
        {path("Peer.adt")});
    EXPECT_EQ(listing.exitCode, 0) << listing.err.toStdString();
    EXPECT_EQ(QString::fromLatin1(listing.out).split('\n', Qt::SkipEmptyParts),
              (QStringList{"Document", "Report"}));

    // The Pascal reader gets the bytes olefile extracted, so our own storage code takes no part in
    // the reading.
    writeFile(path("report.bin"), olefileStream(path("Peer.adt"), "Report"));
    writeFile(path("documents.bin"), olefileStream(path("Peer.adt"), "Document"));
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_ADTPEER)).isExecutable(), "fpc");
    // #233 is the character code of the accented e, printed as a number so that the comparison
    // stays plain ASCII.
    EXPECT_EQ(
        pascal({"report", path("report.bin")}),
        (QStringList{"0 class=TReport", "0 ReportName=Inside name", "0 Comment=Caf#233 audit"}));
    // Each line starts with the index of the document, and the texts of a list are joined with
    // "|". The second document shows that empty lists and an empty date are still written by name.
    EXPECT_EQ(
        pascal({"documents", path("documents.bin")}),
        (QStringList{
            "0 FileName=Label1.dct", "0 Path=/labels/", "0 Size=12345", "0 Modified=01/03/2024",
            "0 Image=Image (a.bmp) not found|Image (a.bmp) not found",
            "0 Variable=Variable (Qty) not found", "0 DataBase=Connection to several Databases",
            "0 Format=Format (F1) not found", "0 Printer=Printer () not found",
            "1 FileName=Label2.dct", "1 Path=/labels/sub/", "1 Size=0",
            "1 Modified=", "1 Image=", "1 Variable=", "1 DataBase=", "1 Format=", "1 Printer="}));
}

TEST_F(ReportFile, WeReadWhatFreePascalWrites) {
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_ADTPEER)).isExecutable(), "fpc");
    // The peer writes two bare streams; the compound file around them is built below with our own
    // storage.
    pascal({"write", path("report.bin"), path("documents.bin")});
    {
        auto storage = storage::Storage::create(path("Pascal.adt"));
        const QByteArray report = fileBytes(path("report.bin"));
        const QByteArray docs = fileBytes(path("documents.bin"));
        storage->createStream("Report")->write(report.constData(), size_t(report.size()));
        storage->createStream("Document")->write(docs.constData(), size_t(docs.size()));
        storage->commit();
    }
    const auto read = load(path("Pascal.adt"));
    ASSERT_TRUE(read);
    // Taken from Pascal.adt, again not from the name stored inside.
    EXPECT_EQ(read->ReportName, "Pascal");
    EXPECT_EQ(read->Comment, QString::fromUtf8("Caf\u00e9 audit"));
    ASSERT_EQ(read->DocReports.Count(), 2);
    // 70000 does not fit in 16 bits, whose largest value is 65535, so the size has to be read from
    // a wider integer.
    EXPECT_EQ(read->DocReports[0]->Size, 70000);
    EXPECT_EQ(read->DocReports[1]->Modified, "02/03/2024");
    EXPECT_EQ(read->DocReports[0]->Printer,
              (QStringList{"Printer (Zebra) not found", "second line"}));
    EXPECT_EQ(read->DocReports[0]->Image, QStringList{"Image (logo.bmp) not found"});
    EXPECT_TRUE(read->DocReports[1]->IsImageOk());
}

} // namespace
