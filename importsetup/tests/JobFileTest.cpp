// The job file: its bytes as olefile extracts them, the integer and string tags, a damaged
// tail, and the job list's operations.

#include "JobPeer.h"

#include "importsetup/IMSJobsMg.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/storage/Storage.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/FreePascalPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "platform/testing/ScriptNames.h"
#include "platform/testing/TempHome.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vantu::importsetup;

namespace {

// Checks the bytes of a saved job list, the values that come back from it, and how the list
// manager treats whole, damaged and new files. Jobs are built in memory and save writes them to a
// file in the test's own folder; load, olefile or the Free Pascal peer then reads that file. The
// two outside readers keep an error made alike in the writer and the reader from going unnoticed.
// TJobsMg works on the same path, so each manager and storage object must be gone before the next
// reader's view of the file counts.
class JobFile : public ::testing::Test {
protected:
    // Runs before each test body, so the job classes are registered before a list is written or
    // read.
    void SetUp() override { RegisterJobClasses(); }

    QString path() const { return home.filePath(QStringLiteral("TxtJb.vsf")); }

    void save(const TTxtFileJobsList& Jobs) {
        // The storage object lasts only for this call, so the file is released before a test opens
        // it again by another route.
        TTxtFileJobStorage file(path());
        file.WriteJobs(QStringLiteral("JOBS"), Jobs);
    }

    // Returns the jobs that could be read even when the read was not whole. A test that cares
    // passes Whole to receive ReadJobs' answer; the others leave it null.
    TTxtFileJobsList load(bool* Whole = nullptr) {
        TTxtFileJobsList jobs;
        TTxtFileJobStorage file(path());
        const bool whole = file.ReadJobs(QStringLiteral("JOBS"), jobs);
        if (Whole)
            *Whole = whole;
        return jobs;
    }

    // The stream as olefile reads it, an independent reader of the compound file.
    QByteArray streamBytes() {
        // The script fails if the file holds any stream besides JOBS, which shows as a nonzero
        // exit code. The bytes travel as hex because Python's sys.stdout takes text, not raw
        // bytes.
        const auto run =
            vantu::testing::runOlefile("import olefile, sys\n"
                                       "o = olefile.OleFileIO(sys.argv[1])\n"
                                       "assert o.listdir() == [['JOBS']], o.listdir()\n"
                                       "sys.stdout.write(o.openstream('JOBS').read().hex())\n",
                                       {path()});
        // EXPECT rather than ASSERT: googletest's fatal assertions need a function returning void,
        // and this one returns the bytes.
        EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
        return QByteArray::fromHex(run.out);
    }

    // What Free Pascal's reader prints of the saved file's job stream, which olefile takes out.
    void readWithFreePascal(QByteArray& Printed) {
        // The helper uses fatal assertions, so the text comes back through Printed, and callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE to stop when it fails.
        vantu::importsetup::testing::readJobsWithFreePascal(
            path(), home.filePath(QStringLiteral("JOBS.bin")), Printed);
    }

    // A name as the stream holds it: one length byte, then the characters, with no type tag.
    // "JobType" gives 07 and seven letters. Class names take the same form, so the tests use this
    // for both. The single length byte limits Name to 255 characters.
    static QByteArray prop(const char* Name) {
        QByteArray bytes(1, char(qstrlen(Name)));
        return bytes + Name;
    }

    vantu::testing::TempHome home;
};

TEST_F(JobFile, AnEmptyListIsTheCountAndAnEmptyList) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    save({});
    // 02 00 is the count, an 8-bit integer of zero; 01 opens the list and 00 closes it.
    EXPECT_EQ(QByteArray::fromHex("02000100"), streamBytes());
}

// A job fresh from the constructor: every Boolean, enumeration and integer, the strings that
// are set, no Name; the element records with their published flags and data.
TEST_F(JobFile, ANewJobIsWrittenByteByByte) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    TTxtFileJobsList jobs;
    jobs.push_back(std::make_unique<TTextFileJobs>());
    // A fixed value, because the expected bytes below spell it out: 19 characters, so tag 06 and
    // length 13 hex.
    jobs[0]->LastWriteTime = QStringLiteral("17/12/2026 10:00:00");
    save(jobs);

    // A short string value: tag 06, one length byte, the characters. A comma becomes 06 01 2C.
    // Good for up to 255 bytes; longer strings take another tag.
    const auto str = [](const QByteArray& s) { return QByteArray(1, 6) + char(s.size()) + s; };
    // Booleans are a bare tag with no data after it: 08 for False, 09 for True.
    const QByteArray f("\x08", 1), t("\x09", 1);
    // An element's info is its Value and then its Use flag: here an empty string (06 00) and False
    // (08).
    const QByteArray emptyInfo = QByteArray::fromHex("060008");
    QByteArray expected =
        QByteArray::fromHex("020101") + "TPF0" + prop("TTextFileJobs") + QByteArray(1, 0);
    // The properties must stand in the order the writer gives them. An enumeration is tag 07 and
    // its name as text, so jtFixed is 07 07 and seven letters. The line ending is the seven
    // visible characters \0D+\0A, not a carriage return and line feed. Frequence needs the
    // explicit length 2, since its zero byte would otherwise end the literal.
    expected += prop("Activate") + f + prop("JobType") + "\x07\x07jtFixed" + prop("CharacterSet") +
                t + prop("Separator") + str(",") + prop("DataLineEnding") + str("\\0D+\\0A") +
                prop("TriggerFile") + str("*.*") + prop("Frequence") + QByteArray("\x02\x00", 2) +
                prop("DeleteFile") + t + prop("RenameFile") + f + prop("LastWriteTime") +
                str("17/12/2026 10:00:00") + prop("FormatFile") + f;
    // 01 00 is an empty list. No zero byte ends the job's properties here, so the four element
    // records that follow lie inside this property's data.
    expected += prop("TextFileJobsDt") + QByteArray::fromHex("0100");
    for (const char* element : {"TDocumentDt", "TPrinterDt"}) {
        // The zero after the class name is an empty component name. ElementData holds the name
        // info, the data field info and then the list of reference codes, empty here.
        expected += prop(element) + QByteArray(1, 0) + prop("UseRefCode") + f + prop("UseIfBlank") +
                    f + prop("ElType") + t + prop("ElementData") + emptyInfo + emptyInfo +
                    QByteArray::fromHex("0100");
        // A document has one info more than a printer, its directory, and it comes after the
        // reference codes.
        if (qstrcmp(element, "TDocumentDt") == 0)
            expected += emptyInfo;
        // One zero ends the element's properties, the other its list of children.
        expected += QByteArray(2, 0);
    }
    // A quantity has neither reference codes nor their flags: QtType, then the value info and the
    // data field info.
    expected += prop("TQuantityDt") + QByteArray(1, 0) + prop("QtType") + t + prop("QuantityData") +
                emptyInfo + emptyInfo + QByteArray(2, 0);
    expected += prop("TVariableFieldDt") + QByteArray(1, 0) + prop("VariableFieldData") +
                QByteArray::fromHex("0100") + QByteArray(2, 0);
    // The first two zeros end the job's properties and children; the last one closes the list
    // opened by the 01 after the count.
    expected += QByteArray(2, 0) + QByteArray(1, 0);
    // Compared as hex text, so that a mismatch prints readably.
    EXPECT_EQ(expected.toHex().toStdString(), streamBytes().toHex().toStdString());

    // Name was left out of the stream, so reading must give an empty one, while the default
    // trigger file was written and comes back.
    const TTxtFileJobsList read = load();
    ASSERT_EQ(1u, read.size());
    EXPECT_TRUE(read[0]->Name.isEmpty());
    EXPECT_EQ(QStringLiteral("*.*"), read[0]->TriggerFile);
}

// The smallest integer tag, and the string tag by length.
TEST_F(JobFile, IntegersAndStringsTakeTheSmallestTag) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    // Values are signed and stored low byte first. 100 fits 8 bits: 02 64. 300 is 012C hex and
    // needs 16: 03 2C 01. 43200 is A8C0 hex, above the 16-bit limit of 32767, so it takes 32 bits:
    // 04 C0 A8 00 00.
    const struct {
        int32_t frequence;
        QByteArray bytes;
    } periods[] = {{100, QByteArray::fromHex("0264")},
                   {300, QByteArray::fromHex("032c01")},
                   {43200, QByteArray::fromHex("04c0a80000")}};
    for (const auto& period : periods) {
        TTxtFileJobsList jobs;
        jobs.push_back(std::make_unique<TTextFileJobs>());
        jobs[0]->Frequence = period.frequence;
        // The two sides of the limit: 255 is the largest length one byte holds, so Name keeps tag
        // 06, while Directory at 256 needs tag 0C with a four-byte length, 00 01 00 00.
        jobs[0]->Name = QString(255, QLatin1Char('a'));
        jobs[0]->Directory = QString(256, QLatin1Char('b'));
        save(jobs);
        const QByteArray bytes = streamBytes();
        EXPECT_TRUE(bytes.contains(prop("Frequence") + period.bytes)) << period.frequence;
        // The match runs on into the next property's name, which shows that the string ends
        // exactly where its length says.
        EXPECT_TRUE(
            bytes.contains(prop("Name") + "\x06\xff" + QByteArray(255, 'a') + prop("Activate")));
        EXPECT_TRUE(bytes.contains(prop("Directory") + QByteArray::fromHex("0c00010000") +
                                   QByteArray(256, 'b') + prop("JobType")));
        const TTxtFileJobsList read = load();
        ASSERT_EQ(1u, read.size());
        EXPECT_EQ(period.frequence, read[0]->Frequence);
        EXPECT_EQ(255, read[0]->Name.size());
        EXPECT_EQ(256, read[0]->Directory.size());
    }
}

// A job whose own settings differ from the constructor's defaults in the byte test, so a value
// lost on the way to the file or back shows up as a default. LastWriteTime and Directory are left
// alone; tests that need them set them.
std::unique_ptr<TTextFileJobs> fullJob(const QString& Name) {
    auto job = std::make_unique<TTextFileJobs>();
    job->Name = Name;
    job->Activate = true;
    job->JobType = jtDelimited;
    job->CharacterSet = false;
    job->Delimiter = QStringLiteral("\"");
    job->Separator = QStringLiteral("\t");
    job->DataLineEnding = QStringLiteral("\\0A");
    job->TriggerDirectory = QStringLiteral("/srv/in");
    job->TriggerFile = QStringLiteral("*.txt");
    job->Frequence = 5;
    job->DeleteFile = false;
    job->RenameFile = true;
    job->NewFileName = QStringLiteral("*.bak");
    job->FormatFile = true;
    // An accented letter, and an empty second line that must survive as a line of its own.
    job->Description = {QStringLiteral("Caf\u00e9 labels"), QString()};
    job->Document->ElType = false;
    job->Document->UseRefCode = true;
    job->Document->UseIfBlank = true;
    job->Document->NameInfo = {QStringLiteral("Default.dct"), true};
    job->Document->DataFieldInfo = {QStringLiteral("Doc"), true};
    job->Document->DirectoryInfo = {QStringLiteral("/srv/labels"), true};
    job->Document->RefCodes.AddCode(QStringLiteral("A")).Info = {QStringLiteral("A.dct"), true};
    // A code with no document and its Use flag off, to show that such an entry is kept too.
    job->Document->RefCodes.AddCode(QStringLiteral("B")).Info = {QString(), false};
    job->Printer->NameInfo = {QStringLiteral("Office"), true};
    job->Quantity->QtType = false;
    job->Quantity->DataFieldInfo = {QStringLiteral("Qty"), true};
    job->Quantity->ValueInfo = {QStringLiteral("3"), false};
    // Three fields that differ in each number: types 0, 3 and 6, lengths 10, 11 and 12, decimals
    // 0, 1 and 2, starts 1, 11 and 21. The middle one is not in use and the last has no linked
    // variable.
    for (int i = 0; i < 3; ++i) {
        TTextFileDataField& field = job->VariableFields->Fields.AddField();
        field.Name = QStringLiteral("Field%1").arg(i + 1);
        field.VarLink = i == 2 ? QString() : QStringLiteral("Var%1").arg(i + 1);
        field.DtType = TDataFieldType(i * 3);
        field.Lenght = 10 + i;
        field.Dec = i;
        field.Start = 1 + 10 * i;
        field.Use = i != 1;
    }
    return job;
}

TEST_F(JobFile, EveryValueComesBack) {
    TTxtFileJobsList jobs;
    jobs.push_back(fullJob(QStringLiteral("Orders")));
    save(jobs);
    // Starts as the opposite of the expected answer, so the check proves that load set it.
    bool whole = false;
    const TTxtFileJobsList read = load(&whole);
    EXPECT_TRUE(whole);
    ASSERT_EQ(1u, read.size());
    const TTextFileJobs& a = *jobs[0];
    const TTextFileJobs& b = *read[0];
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Activate, b.Activate);
    EXPECT_EQ(a.JobType, b.JobType);
    EXPECT_EQ(a.CharacterSet, b.CharacterSet);
    EXPECT_EQ(a.Delimiter, b.Delimiter);
    EXPECT_EQ(a.Separator, b.Separator);
    EXPECT_EQ(a.DataLineEnding, b.DataLineEnding);
    EXPECT_EQ(a.TriggerDirectory, b.TriggerDirectory);
    EXPECT_EQ(a.TriggerFile, b.TriggerFile);
    EXPECT_EQ(a.Frequence, b.Frequence);
    EXPECT_EQ(a.DeleteFile, b.DeleteFile);
    EXPECT_EQ(a.RenameFile, b.RenameFile);
    EXPECT_EQ(a.NewFileName, b.NewFileName);
    EXPECT_EQ(a.LastWriteTime, b.LastWriteTime);
    EXPECT_EQ(a.FormatFile, b.FormatFile);
    EXPECT_EQ(a.Description, b.Description);
    EXPECT_FALSE(b.Document->ElType);
    EXPECT_TRUE(b.Document->UseRefCode);
    EXPECT_TRUE(b.Document->UseIfBlank);
    EXPECT_EQ(QStringLiteral("Default.dct"), b.Document->NameInfo.Value);
    EXPECT_EQ(QStringLiteral("/srv/labels"), b.Document->DirectoryInfo.Value);
    EXPECT_TRUE(b.Document->DirectoryInfo.Use);
    // Fatal, and needed beside the lookups: B holds an empty value, so its empty answer alone
    // would not show that the code was read.
    ASSERT_EQ(2, b.Document->RefCodes.Count());
    EXPECT_EQ(QStringLiteral("A.dct"), b.Document->RefCodes.Lookup(QStringLiteral("A")));
    EXPECT_EQ(QString(), b.Document->RefCodes.Lookup(QStringLiteral("B")));
    EXPECT_EQ(QStringLiteral("Office"), b.Printer->NameInfo.Value);
    EXPECT_FALSE(b.Quantity->QtType);
    EXPECT_EQ(QStringLiteral("Qty"), b.Quantity->DataFieldInfo.Value);
    EXPECT_EQ(QStringLiteral("3"), b.Quantity->ValueInfo.Value);
    // Stops the test before the loop asks for a field that was not read.
    ASSERT_EQ(3, b.VariableFields->Fields.Count());
    for (int i = 0; i < 3; ++i) {
        const TTextFileDataField& x = *a.VariableFields->Fields.Items(i);
        const TTextFileDataField& y = *b.VariableFields->Fields.Items(i);
        EXPECT_EQ(x.Name, y.Name);
        EXPECT_EQ(x.VarLink, y.VarLink);
        EXPECT_EQ(x.DtType, y.DtType);
        EXPECT_EQ(x.Lenght, y.Lenght);
        EXPECT_EQ(x.Dec, y.Dec);
        EXPECT_EQ(x.Start, y.Start);
        EXPECT_EQ(x.Use, y.Use);
    }
}

// Two jobs followed by damaged bytes: the two load, and the list says it is not whole, so the
// job list does not write the file back over the damage.
TEST_F(JobFile, TwoJobsBeforeGarbageLoad) {
    TTxtFileJobsList jobs;
    jobs.push_back(fullJob(QStringLiteral("One")));
    jobs.push_back(fullJob(QStringLiteral("Two")));
    save(jobs);
    {
        // Storage and stream live in this block only, so the changed file is released before load
        // opens it.
        auto storage = vantu::storage::Storage::open(path(), vantu::storage::Access::ReadWrite);
        auto stream =
            storage->openStream(QStringLiteral("JOBS"), vantu::storage::Access::ReadWrite);
        // The last byte is the zero that closes the list. Writing from there leaves the count and
        // both jobs intact but puts other bytes where the reader looks for the end.
        const uint64_t end = stream->size() - 1; // the list end
        stream->seek(end);
        const QByteArray garbage = "TPF0\x0dTTextFileJobs\x00\x05Bogus\x09junk";
        stream->write(garbage.constData(), size_t(garbage.size()));
        // The stream is let go before the storage commits the change.
        stream.reset();
        storage->commit();
    }
    bool whole = true;
    const TTxtFileJobsList read = load(&whole);
    EXPECT_FALSE(whole);
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(QStringLiteral("One"), read[0]->Name);
    EXPECT_EQ(QStringLiteral("Two"), read[1]->Name);

    const qint64 size = QFileInfo(path()).size();
    // The lambda closes the file as it returns, so no handle of the test's own is open while the
    // manager works.
    const QByteArray before = [&] {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        // Leaving this block is part of the test: a manager's release can save its list, and after
        // a partial read it must leave the bytes alone.
        TJobsMg manager(path());
        EXPECT_EQ(2u, manager.Jobs.size());
        EXPECT_FALSE(manager.LoadedWhole());
    }
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(size, f.size());
    EXPECT_EQ(before, f.readAll());
}

TEST_F(JobFile, TheListFindsChangesAndDeletesByExactName) {
    {
        TJobsMg manager(path());
        EXPECT_TRUE(manager.Jobs.empty());
        // Opening a manager on a path with no file creates one at once, before any job is added.
        EXPECT_TRUE(QFileInfo::exists(path()));
        manager.AddJob(fullJob(QStringLiteral("Twice")));
        manager.AddJob(fullJob(QStringLiteral("Other")));
        manager.AddJob(fullJob(QStringLiteral("Twice")));
        // Marks the second "Twice", so that later checks can tell which of the two was deleted.
        manager.Jobs[2]->Frequence = 77;
        // A null job adds no entry: three jobs added and one deleted leave the two counted below.
        manager.AddJob(nullptr);
        // The comparison is by case, so "twice" does not find "Twice".
        EXPECT_EQ(nullptr, manager.FindJob(QStringLiteral("twice")));
        manager.DeactivateJob(QStringLiteral("Other"));
        manager.ActivateJob(QStringLiteral("missing"));
        // Removes the first match only. The list goes from Twice, Other, Twice to Other, Twice,
        // and the one left is the marked one with 77. A name no job has, as in the next call,
        // changes nothing.
        manager.DeleteJob(QStringLiteral("Twice"));
        manager.DeleteJob(QStringLiteral("missing"));
        ASSERT_EQ(2u, manager.Jobs.size());
        ASSERT_TRUE(manager.FindJob(QStringLiteral("Twice")));
        ASSERT_TRUE(manager.FindJob(QStringLiteral("Other")));
        EXPECT_EQ(77, manager.FindJob(QStringLiteral("Twice"))->Frequence);
        EXPECT_FALSE(manager.FindJob(QStringLiteral("Other"))->Activate);
    }
    // The release saved the list; a reload discards what was not saved.
    TJobsMg manager(path());
    ASSERT_EQ(2u, manager.Jobs.size());
    EXPECT_EQ(QStringLiteral("Other"), manager.Jobs[0]->Name);
    EXPECT_EQ(77, manager.Jobs[1]->Frequence);
    // Clearing empties the list in memory and not the file, so the reload finds both jobs again.
    manager.ClearJobs();
    manager.ReloadJobs();
    EXPECT_EQ(2u, manager.Jobs.size());
}

// Free Pascal's TReader reads each job through classes of its own.
TEST_F(JobFile, FreePascalReadsEveryJob) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_JOBPEER)).isExecutable(), "fpc");
    TTxtFileJobsList jobs;
    jobs.push_back(fullJob(QStringLiteral("Orders")));
    jobs[0]->LastWriteTime = QStringLiteral("17/12/2026 10:00:00");
    // A nearly default job after a full one: it can be read correctly only if the reader finds the
    // exact end of the first record. Its missing Name must print as empty.
    jobs.push_back(std::make_unique<TTextFileJobs>());
    jobs[1]->Frequence = 43200;
    jobs[1]->Description = {QStringLiteral("a"), QStringLiteral("b")};
    save(jobs);
    QByteArray printed;
    ASSERT_NO_FATAL_FAILURE(readWithFreePascal(printed));
    const QStringList lines = QString::fromLatin1(printed).split(u'\n');
    // The peer prints some characters as # and their decimal code: #9 is a tab, #44 a comma, #58 a
    // colon, #233 the accented e. So 10:00:00 appears as 10#5800#5800, where each 00 after #58 is
    // the time's own digits. A bar separates the entries of a list.
    const QStringList expected{
        "Jobs=2",
        "Job0 TTextFileJobs.Name=Orders",
        "Job0 TTextFileJobs.Activate=True",
        "Job0 TTextFileJobs.JobType=jtDelimited",
        "Job0 TTextFileJobs.CharacterSet=False",
        "Job0 TTextFileJobs.Delimiter=\"",
        "Job0 TTextFileJobs.Separator=#9",
        "Job0 TTextFileJobs.DataLineEnding=\\0A",
        "Job0 TTextFileJobs.TriggerDirectory=/srv/in",
        "Job0 TTextFileJobs.TriggerFile=*.txt",
        "Job0 TTextFileJobs.Frequence=5",
        "Job0 TTextFileJobs.DeleteFile=False",
        "Job0 TTextFileJobs.RenameFile=True",
        "Job0 TTextFileJobs.NewFileName=*.bak",
        "Job0 TTextFileJobs.LastWriteTime=17/12/2026 10#5800#5800",
        "Job0 TTextFileJobs.FormatFile=True",
        "Job0.Description=Caf#233 labels|",
        "Job0.Document TDocumentDt.UseRefCode=True",
        "Job0.Document TDocumentDt.UseIfBlank=True",
        "Job0.Document TDocumentDt.ElType=False",
        "Job0.Document.Data=Default.dct#44True|Doc#44True|A#58A.dct#44True|B#58#44False|/srv/"
        "labels#44True",
        "Job0.Printer TPrinterDt.ElType=True",
        "Job0.Printer.Data=Office#44True|#44False",
        "Job0.Quantity TQuantityDt.QtType=False",
        "Job0.Quantity.Data=3#44False|Qty#44True",
        "Job0.Field0 TTextFileDataField.Name=Field1",
        "Job0.Field0 TTextFileDataField.VarLink=Var1",
        "Job0.Field1 TTextFileDataField.DtType=dtBool",
        "Job0.Field1 TTextFileDataField.Use=False",
        "Job0.Field2 TTextFileDataField.VarLink=",
        "Job0.Field2 TTextFileDataField.DtType=dtTime",
        "Job0.Field2 TTextFileDataField.Lenght=12",
        "Job0.Field2 TTextFileDataField.Dec=2",
        "Job0.Field2 TTextFileDataField.Start=21",
        "Job1 TTextFileJobs.Name=",
        "Job1 TTextFileJobs.Separator=#44",
        "Job1 TTextFileJobs.Frequence=43200",
        "Job1.Description=a|b",
    };
    // Each line is looked for anywhere in the output, so other printed lines and their order do
    // not matter; a miss shows the whole output.
    for (const QString& line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << printed.toStdString();
}

// Names of any script go through the job file as they were written: names, folders, files,
// documents, printers, fields and descriptions; Free Pascal reads each of them so too.
TEST_F(JobFile, NamesOfAnyScriptComeBackAsWritten) {
    const QStringList names = vantu::testing::NamesOfAnyScript();
    TTxtFileJobsList jobs;
    // Each job starts as a full one and has its texts replaced by the name, alone or within a path
    // or pattern. The code added here is the job's third, after A and B.
    for (const QString& name : names) {
        auto job = fullJob(name);
        job->TriggerDirectory = "/srv/" + name + "/in";
        job->TriggerFile = name + "*.txt";
        job->NewFileName = name + ".bak";
        job->Description = {name, "Line " + name};
        job->Document->NameInfo = {"/srv/labels/" + name + ".dct", true};
        job->Document->RefCodes.AddCode(name).Info = {name + ".dct", true};
        job->Printer->NameInfo = {name, true};
        job->VariableFields->Fields.Items(0)->Name = name;
        job->VariableFields->Fields.Items(0)->VarLink = name;
        jobs.push_back(std::move(job));
    }
    save(jobs);
    bool whole = false;
    const TTxtFileJobsList read = load(&whole);
    EXPECT_TRUE(whole);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(jobs.size(), read.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        const TTextFileJobs& a = *jobs[i];
        const TTextFileJobs& b = *read[i];
        SCOPED_TRACE(a.Name.toStdString());
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.TriggerDirectory, b.TriggerDirectory);
        EXPECT_EQ(a.TriggerFile, b.TriggerFile);
        EXPECT_EQ(a.NewFileName, b.NewFileName);
        EXPECT_EQ(a.Description, b.Description);
        EXPECT_EQ(a.Document->NameInfo.Value, b.Document->NameInfo.Value);
        EXPECT_EQ(a.Name + ".dct", b.Document->RefCodes.Lookup(a.Name));
        EXPECT_EQ(a.Printer->NameInfo.Value, b.Printer->NameInfo.Value);
        EXPECT_EQ(a.VariableFields->Fields.Items(0)->Name, b.VariableFields->Fields.Items(0)->Name);
        EXPECT_EQ(a.VariableFields->Fields.Items(0)->VarLink,
                  b.VariableFields->Fields.Items(0)->VarLink);
    }
    // Two names that differ stay two jobs.
    TJobsMg manager(path());
    // Needs at least five names. Each lookup must return the job with exactly that name, not the
    // other one of the pair.
    for (const QString& name : {names[3], names[4]}) {
        const TTextFileJobs* job = manager.FindJob(name);
        ASSERT_TRUE(job) << name.toStdString();
        EXPECT_EQ(name, job->Name);
    }

    // Asked for only now, since the round trip and the lookups above need neither peer.
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_JOBPEER)).isExecutable(), "fpc");
    QByteArray printed;
    ASSERT_NO_FATAL_FAILURE(readWithFreePascal(printed));
    const QStringList lines = QString::fromLatin1(printed).split(u'\n');
    using vantu::testing::StreamPeerText;
    // Jobs were added in the order of the names, so the peer's job number is also the index of the
    // name.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString job = QStringLiteral("Job%1").arg(i);
        // Puts the name in the form the peer prints, so that it can be compared with the output's
        // lines.
        const QString name = StreamPeerText(names[i]);
        for (const QString& line :
             {job + " TTextFileJobs.Name=" + name,
              job + " TTextFileJobs.TriggerDirectory=" + StreamPeerText("/srv/" + names[i] + "/in"),
              job + " TTextFileJobs.TriggerFile=" + StreamPeerText(names[i] + "*.txt"),
              job + " TTextFileJobs.NewFileName=" + StreamPeerText(names[i] + ".bak"),
              job + ".Description=" + name + "|" + StreamPeerText("Line " + names[i]),
              job + ".Field0 TTextFileDataField.Name=" + name,
              job + ".Field0 TTextFileDataField.VarLink=" + name})
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n"
                                              << printed.toStdString();
    }
}

TEST_F(JobFile, ElementsAndReferenceCodesAssignWhole) {
    auto job = fullJob(QStringLiteral("A"));
    TDocumentDt copy;
    // Assignment must replace the codes, not add to them: the count is 2 afterwards, not 3, and
    // the first code is A.
    copy.RefCodes.AddCode(QStringLiteral("stale"));
    copy.AssignFrom(*job->Document);
    EXPECT_EQ(2, copy.RefCodes.Count());
    EXPECT_EQ(QStringLiteral("A"), copy.RefCodes.Items(0)->Code);
    EXPECT_EQ(QStringLiteral("/srv/labels"), copy.DirectoryInfo.Value);
    EXPECT_FALSE(copy.ElType);
    EXPECT_TRUE(copy.UseIfBlank);
    EXPECT_TRUE(copy.UseRefCode);
    // Assigning a list to itself must keep its codes; clearing the target before copying would
    // empty the source as well.
    copy.RefCodes.Assign(copy.RefCodes);
    EXPECT_EQ(2, copy.RefCodes.Count());
}

} // namespace
