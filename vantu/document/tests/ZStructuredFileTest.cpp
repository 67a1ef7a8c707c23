/*
 * Exercises TStructuredFile by writing typed values into named streams of one file and checking
 * the stored bytes, the values read back and the failures reported. A value travels through the
 * object's own fields: the test fills a field such as IntegerValue, WriteValue encodes it by its
 * kind code, and ReadValue later decodes the next value back into a field. Most tests write inside
 * a nested scope, because leaving it stores the file and releases it, and a file still held cannot
 * be opened again. The fixture gives each test its own path, a registered component class and a
 * recorder for messages.
 */
#include "vantu/document/ZStructuredFile.h"

#include "platform/filer/Filer.h"
#include "platform/testing/Files.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

using namespace vantu;
using namespace vantu::document;
using storage::Access;
using storage::EStorageError;

namespace {

// Component with one published property of each simple kind. Its constructor values for Text and
// Amount differ from an empty string and zero, so a property left out of the stream can be told
// from one that was stored as empty.
class TStoredThing : public filer::TComponent {
    VANTU_PERSISTENT(TStoredThing)
public:
    using filer::TComponent::TComponent;
    int32_t Number = 0;
    QString Text = "constructor";
    double Amount = 2.5;
};

const filer::TClassInfo& TStoredThing::StaticClassInfo() {
    using namespace filer::published;
    // Built once and returned by reference, so SetUp registers and TearDown unregisters the same
    // description.
    static const filer::TClassInfo info = filer::TClassInfo::Of<TStoredThing, filer::TComponent>(
        "TStoredThing",
        {Integer("Number", &TStoredThing::Number).Default(0), String("Text", &TStoredThing::Text),
         Float("Amount", &TStoredThing::Amount)});
    return info;
}

using vantu::testing::fileBytes;
using vantu::testing::writeFile;

// The raw content of one stream, as another program would see it.
QByteArray streamBytes(const QString& path, const QString& name) {
    // Goes through the storage layer instead of TStructuredFile, so a matching mistake in its
    // writer and reader cannot hide. The file must no longer be held for writing at this point.
    auto root = storage::Storage::open(path, Access::ReadOnly);
    auto s = root->openStream(name, Access::ReadOnly);
    // The buffer gets its full size first, since read fills memory that already exists.
    QByteArray out(qsizetype(s->size()), '\0');
    s->read(out.data(), size_t(out.size()));
    return out;
}

class StructuredFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Component reading looks classes up by name, so the class must be registered before any
        // test reads one back.
        filer::RegisterClass<TStoredThing>();
        m_path = m_home.filePath("file.dct");
    }
    // Keeps the registration from outliving the test. The unknown-class test has already
    // unregistered the class itself, so this call must also cope with a class that is gone.
    void TearDown() override { filer::UnRegisterClass(TStoredThing::StaticClassInfo()); }

    vantu::testing::TempHome m_home;
    RecordingMessageService m_messages;
    // Refers to m_messages and so must be declared after it: members are destroyed in reverse
    // order, which ends the scope before the recorder goes away.
    ScopedMessageService m_scope{m_messages};
    QString m_path;
};

TEST_F(StructuredFileTest, IntegersAndStringsTakeTheirTags) {
    {
        TStructuredFile f(m_path);
        f.OpenWrite("Values");
        // The limits of each integer width: -128 and 127 still fit one byte, -129 and 32767 need
        // two, and 32768 is the first that needs four.
        for (int v : {-128, 127, -129, 32767, 32768}) {
            f.IntegerValue = v;
            f.WriteValue("Values", vkInteger);
        }
        // A length of 255 is the last that fits the single length byte; 256 forces the long form
        // with a four-byte count.
        for (int n : {0, 255, 256}) {
            f.StringValue = QString(n, u'x');
            f.WriteValue("Values", vkString);
        }
    }
    const QByteArray raw = streamBytes(m_path, "Values");
    // Tag 2 carries one byte, tag 3 two and tag 4 four, low byte first: -129 is FF7F and is stored
    // as 7F FF. That makes 2 + 2 + 3 + 3 + 5 = 15 bytes. The length is passed explicitly because
    // the data contains zero bytes.
    const QByteArray ints("\x02\x80\x02\x7F\x03\x7F\xFF\x03\xFF\x7F\x04\x00\x80\x00\x00", 15);
    ASSERT_EQ(raw.left(15), ints);
    EXPECT_EQ(raw.mid(15, 2), QByteArray("\x06\x00", 2));
    EXPECT_EQ(raw.mid(17, 2), QByteArray("\x06\xFF", 2));
    // The long string begins at 17 + 2 + 255 = 274, past the tag, length byte and characters of
    // the one before. Its count 256 is stored as 00 01 00 00.
    EXPECT_EQ(raw.mid(17 + 2 + 255, 5), QByteArray("\x0C\x00\x01\x00\x00", 5));
    EXPECT_EQ(raw.size(), 15 + 2 + 257 + 5 + 256);

    TStructuredFile f(m_path);
    ASSERT_TRUE(f.OpenRead("Values"));
    for (int v : {-128, 127, -129, 32767, 32768}) {
        ASSERT_TRUE(f.ReadValue("Values", vkInteger));
        EXPECT_EQ(f.IntegerValue, v);
    }
    for (int n : {0, 255, 256}) {
        ASSERT_TRUE(f.ReadValue("Values", vkString));
        EXPECT_EQ(f.StringValue.size(), n);
    }
    EXPECT_FALSE(f.ReadValue("Values", vkInteger)) << "nothing left";
}

TEST_F(StructuredFileTest, ListsAndEndOfList) {
    {
        TStructuredFile f(m_path);
        f.OpenWrite("L");
        // The string is set once and stays in the field; the list codes around it use no value.
        f.StringValue = "only";
        f.WriteValue("L", vkListBegin);
        f.WriteValue("L", vkString);
        f.WriteValue("L", vkListEnd);
        // Codes of the other direction write nothing.
        f.WriteValue("L", vkReadListBegin);
        f.WriteValue("L", vkEndOfList);
        f.WriteValue("L", vkReadListEnd);
    }
    // One byte opens the list, six hold the string (tag, length, four characters) and a zero
    // closes it, so the three calls after the list end added nothing.
    EXPECT_EQ(streamBytes(m_path, "L"), QByteArray("\x01\x06\x04only\x00", 8));
    TStructuredFile f(m_path);
    f.OpenRead("L");
    EXPECT_TRUE(f.ReadValue("L", vkReadListBegin));
    // The result only says that the question could be answered; the answer itself is in
    // EndOfListFlag.
    EXPECT_TRUE(f.ReadValue("L", vkEndOfList));
    EXPECT_FALSE(f.EndOfListFlag);
    EXPECT_FALSE(f.EndOfList("L"));
    EXPECT_TRUE(f.ReadValue("L", vkString));
    EXPECT_EQ(f.StringValue, "only");
    EXPECT_TRUE(f.ReadValue("L", vkEndOfList));
    EXPECT_TRUE(f.EndOfListFlag);
    EXPECT_TRUE(f.EndOfList("L"));
    // Succeeds only if the two end-of-list queries before it left the closing byte unread.
    EXPECT_TRUE(f.ReadValue("L", vkReadListEnd));
    EXPECT_FALSE(f.EndOfList("Other")) << "not open for reading";
}

TEST_F(StructuredFileTest, EveryKindRoundTrips) {
    TStoredThing a, b;
    a.Number = 7;
    a.Text.clear();
    a.Amount = 0; // neither written: reading gives the constructor's values
    b.Number = -1;
    b.Text = QString::fromUtf8("d\u00e9j\u00e0");
    {
        TStructuredFile f(m_path);
        f.OpenWrite("S");
        // The empty string in the middle must not end the list: it is stored as 06 00, while the
        // end of a list is a lone 00 where a tag is expected.
        f.StringListValue = {"a", "", "c"};
        f.WriteValue("S", vkStringList);
        // U+0416 lies outside Latin-1, so it survives only if the wide list keeps full UTF-16
        // units.
        f.WideStringListValue = {QString::fromUtf8("\u0416"), "w"};
        f.WriteValue("S", vkWideStringList);
        // The address of a local object: writing only borrows the component, and the same object
        // is written again in the list below.
        f.ComponentValue = &a;
        f.WriteValue("S", vkComponent);
        f.ComponentListValue = {&a, &b};
        f.WriteValue("S", vkComponentList);
        // The fraction .75 is exact in binary, which lets the read value be compared with plain
        // equality.
        f.DateValue = 45291.75;
        f.WriteValue("S", vkDate);
    }
    TStructuredFile f(m_path);
    f.OpenRead("S");
    ASSERT_TRUE(f.ReadValue("S", vkStringList));
    EXPECT_EQ(f.StringListValue, (QStringList{"a", "", "c"}));
    ASSERT_TRUE(f.ReadValue("S", vkWideStringList));
    EXPECT_EQ(f.WideStringListValue, (QStringList{QString::fromUtf8("\u0416"), "w"}));
    ASSERT_TRUE(f.ReadValue("S", vkComponent));
    // The component read belongs to the file object until it is moved out here.
    std::unique_ptr<filer::TComponent> one = std::move(f.ReadComponent);
    auto* thing = dynamic_cast<TStoredThing*>(one.get());
    ASSERT_TRUE(thing);
    EXPECT_EQ(thing->Number, 7);
    EXPECT_EQ(thing->Text, "constructor");
    EXPECT_EQ(thing->Amount, 2.5);
    ASSERT_TRUE(f.ReadValue("S", vkComponentList));
    ASSERT_EQ(f.ReadComponents.size(), 2u);
    // Checks the second element, which proves the order of the list as well as the accented text.
    EXPECT_EQ(dynamic_cast<TStoredThing*>(f.ReadComponents[1].get())->Text, b.Text);
    ASSERT_TRUE(f.ReadValue("S", vkDate));
    EXPECT_EQ(f.DateValue, 45291.75);
}

TEST_F(StructuredFileTest, RewrittenStreamIsCutToItsNewLength) {
    const QString secret = "old secret that must go";
    {
        TStructuredFile f(m_path);
        f.OpenWrite("Rights");
        // Makes the first version much longer than its replacement, so bytes left behind would be
        // easy to find.
        f.StringListValue = {secret, secret + "2", secret + "3"};
        f.WriteValue("Rights", vkStringList);
    }
    {
        TStructuredFile f(m_path);
        f.OpenWrite("Rights");
        f.StringListValue = {"new"};
        f.WriteValue("Rights", vkStringList);
    }
    EXPECT_EQ(streamBytes(m_path, "Rights"), QByteArray("\x01\x06\x03new\x00", 7));
    // Searches the whole file, not just the stream, because shortening a stream could still leave
    // its old content in space no stream uses. Short strings are stored as plain characters, so a
    // leftover would match.
    EXPECT_FALSE(fileBytes(m_path).contains(secret.toLatin1())) << "old bytes left in the file";
    TStructuredFile f(m_path);
    f.OpenRead("Rights");
    ASSERT_TRUE(f.ReadValue("Rights", vkStringList));
    EXPECT_EQ(f.StringListValue, QStringList{"new"});
}

TEST_F(StructuredFileTest, OpeningStreamsForReadingAndWriting) {
    {
        TStructuredFile f(m_path);
        f.OpenWrite("S");
        f.IntegerValue = 1;
        f.WriteValue("S", vkInteger);
        f.IntegerValue = 2;
        f.WriteValue("S", vkInteger);
    }
    TStructuredFile f(m_path);
    EXPECT_TRUE(f.OpenRead("S"));
    // False because the stream is already open for reading; the position is not moved either, as
    // the next read still gives the first value.
    EXPECT_FALSE(f.OpenRead("S"));
    ASSERT_TRUE(f.ReadValue("S", vkInteger));
    EXPECT_EQ(f.IntegerValue, 1);
    // Writing closes and reopens: the position returns to the beginning.
    f.OpenWrite("S");
    // A stream is in one direction at a time: opening it for writing moves its name from ReadNames
    // to WriteNames.
    EXPECT_EQ(f.ReadNames, QStringList());
    EXPECT_EQ(f.WriteNames, QStringList{"S"});
    // The stream held 02 01 02 02. Writing 9 replaces the first two bytes, and the other two must
    // not be readable afterwards.
    f.IntegerValue = 9;
    f.WriteValue("S", vkInteger);
    EXPECT_TRUE(f.OpenRead("S"));
    ASSERT_TRUE(f.ReadValue("S", vkInteger));
    EXPECT_EQ(f.IntegerValue, 9);
    EXPECT_FALSE(f.ReadValue("S", vkInteger)) << "the old second value was cut";

    // A stream that does not exist opens for reading, then has nothing to read.
    EXPECT_TRUE(f.OpenRead("Missing"));
    EXPECT_FALSE(f.ReadValue("Missing", vkInteger));
    f.CloseStream("S");
    // The name of the missing stream is still listed as open, although the storage has no such
    // stream.
    EXPECT_EQ(f.StreamNames, QStringList{"Missing"});
    f.CloseStreams();
    EXPECT_TRUE(f.StreamNames.isEmpty() && f.Streams.empty());
    // Writing needs an earlier OpenWrite; it does not open the stream by itself.
    EXPECT_THROW(f.WriteValue("S", vkInteger), EStructuredFileError);
}

TEST_F(StructuredFileTest, FailedReadsKeepThePosition) {
    {
        TStructuredFile f(m_path);
        f.OpenWrite("S");
        f.IntegerValue = 5;
        f.WriteValue("S", vkInteger);
        f.StringValue = "after";
        f.WriteValue("S", vkString);
    }
    TStructuredFile f(m_path);
    f.OpenRead("S");
    // Put there to show that a failed read empties the field and does not leave an earlier value
    // to be mistaken for a new one.
    f.StringValue = "stale";
    EXPECT_FALSE(f.ReadValue("S", vkString));
    EXPECT_TRUE(f.StringValue.isEmpty());
    EXPECT_FALSE(f.ReadValue("S", vkComponent));
    EXPECT_FALSE(f.ReadValue("S", vkStringList));
    // Succeeds only if all three mismatched reads above went back to the start of the integer.
    ASSERT_TRUE(f.ReadValue("S", vkInteger));
    EXPECT_EQ(f.IntegerValue, 5);
    ASSERT_TRUE(f.ReadValue("S", vkString));
    EXPECT_EQ(f.StringValue, "after");
    EXPECT_TRUE(m_messages.records().empty()) << "read errors are not shown";
}

TEST_F(StructuredFileTest, UnknownClassIsReportedThroughTheMessageService) {
    TStoredThing thing;
    {
        TStructuredFile f(m_path);
        f.OpenWrite("S");
        f.ComponentListValue = {&thing, &thing};
        f.WriteValue("S", vkComponentList);
    }
    // Done between writing and reading, so the stream is sound and only the lookup of the class
    // name can fail.
    filer::UnRegisterClass(TStoredThing::StaticClassInfo());
    TStructuredFile f(m_path);
    f.OpenRead("S");
    f.ReadComponents.push_back(std::make_unique<TStoredThing>()); // left from an earlier read
    EXPECT_FALSE(f.ReadValue("S", vkComponentList));
    EXPECT_TRUE(f.ReadComponents.empty());
    // Two elements have the unknown class but there is one message, so reading stops at the first
    // failure.
    ASSERT_EQ(m_messages.texts(), QStringList{"Class TStoredThing not found"});
    EXPECT_EQ(m_messages.records()[0].type, mtError);
}

TEST_F(StructuredFileTest, CountElementsByPrefix) {
    {
        TStructuredFile f(m_path);
        for (const char* name : {"Job1", "JOB22", "job", "jo", "Jobs", "xJob", "Other"}) {
            f.OpenWrite(name);
            f.WriteValue(name, vkListBegin);
        }
    }
    TStructuredFile f(m_path);
    // Counts Job1, JOB22, job and Jobs, since case is ignored. The name jo is too short, and xJob
    // has the letters in the wrong place.
    EXPECT_EQ(f.CountElements("Job", 3), 4);
    // With four characters compared, only JOB22 is left.
    EXPECT_EQ(f.CountElements("JOB2", 4), 1);
    EXPECT_EQ(f.CountElements("jo", 3), 1) << "a prefix shorter than N matches its own length only";
    EXPECT_EQ(f.CountElements("Zed", 3), 0);
}

TEST_F(StructuredFileTest, FileNamesMatchWithoutCase) {
    {
        TStructuredFile f(m_path);
        f.OpenWrite("S");
        f.IntegerValue = 3;
        f.WriteValue("S", vkInteger);
    }
    bool opened = false;
    // This constructor reports through its second argument instead of creating a file, so a true
    // result means the existing file was found under the other spelling.
    TStructuredFile f(m_home.filePath("FILE.DCT"), opened);
    ASSERT_TRUE(opened);
    f.OpenRead("S");
    ASSERT_TRUE(f.ReadValue("S", vkInteger));
    EXPECT_EQ(f.IntegerValue, 3);
}

TEST_F(StructuredFileTest, ReadingNeverCreatesOrReplacesAFile) {
    // A missing file: opening only reports, and a read-only session leaves nothing behind.
    bool opened = true;
    { TStructuredFile f(m_path, opened); }
    // The flag started as true, so the constructor itself must have cleared it.
    EXPECT_FALSE(opened);
    {
        TStructuredFile f(m_path);
        f.OpenRead("Document");
        EXPECT_FALSE(f.ReadValue("Document", vkComponent));
    }
    // The constructor used just before may create a file, but without a write nothing reaches the
    // disk.
    EXPECT_FALSE(QFile::exists(m_path));

    // A file of another kind stays exactly as it was after every kind of opening.
    const QByteArray other = "PK\x03\x04 not a compound file at all";
    writeFile(m_path, other);
    { TStructuredFile f(m_path, opened); }
    EXPECT_FALSE(opened);
    {
        TStructuredFile f(m_path);
        // Opening for reading succeeds even where there is no usable storage; the absence shows
        // only when a value is read.
        EXPECT_TRUE(f.OpenRead("Document"));
        EXPECT_FALSE(f.ReadValue("Document", vkComponent));
        EXPECT_EQ(f.CountElements("Doc", 3), 0);
    }
    EXPECT_EQ(fileBytes(m_path), other);

    // Saving over it is an explicit write.
    {
        TStructuredFile f(m_path);
        f.OpenWrite("Document");
        f.IntegerValue = 1;
        f.WriteValue("Document", vkInteger);
        f.Commit();
    }
    EXPECT_EQ(streamBytes(m_path, "Document"), QByteArray("\x02\x01", 2));

    // Loading an existing document adds no empty streams to it.
    const QByteArray saved = fileBytes(m_path);
    {
        TStructuredFile f(m_path);
        f.OpenRead("FormatData");
        EXPECT_FALSE(f.ReadValue("FormatData", vkInteger));
    }
    // Asking for a stream the file lacks must not add it, nor rewrite the file in passing.
    EXPECT_EQ(fileBytes(m_path), saved);
}

TEST_F(StructuredFileTest, FailedWritesReachTheCaller) {
    ASSERT_TRUE(QDir().mkpath(m_home.filePath("docs")));
    const QString path = m_home.filePath("docs/f.dct");
    {
        TStructuredFile f(path);
        f.OpenWrite("S");
        f.WriteValue("S", vkListBegin);
    }
    const QByteArray before = fileBytes(path);
    {
        TStructuredFile f(path);
        f.OpenWrite("S");
        f.WriteValue("S", vkListEnd);
        // Moves the folder away while the file is open, so the path that Commit has to write to no
        // longer exists.
        ASSERT_TRUE(QDir().rename(m_home.filePath("docs"), m_home.filePath("moved")));
        EXPECT_THROW(f.Commit(), EStorageError);
        // What the destructor cannot write, it reports.
    }
    // Exactly one message: the failure in Commit went to the caller as an exception, and only the
    // destructor, which cannot pass one on, used the message service.
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].contains("f.dct")) << m_messages.texts()[0].toStdString();
    EXPECT_EQ(fileBytes(m_home.filePath("moved/f.dct")), before);
}

TEST_F(StructuredFileTest, FilesAreHeldExclusively) {
    {
        TStructuredFile f(m_path);
        // Committing without any stream is enough to create the file, which the two openings below
        // need.
        f.Commit();
    }
    TStructuredFile holder(m_path);
    bool opened = true;
    TStructuredFile second(m_path, opened);
    EXPECT_FALSE(opened);
    EXPECT_EQ(second.Storage, nullptr);
    // Either call may be the one that fails; what matters is that no value can be read without a
    // storage.
    EXPECT_FALSE(second.OpenRead("S") && second.ReadValue("S", vkInteger));
    EXPECT_THROW(TStructuredFile third(m_path), EStorageError);
}

// Another reader shares the file, so a file that can be written is never taken read-only
// beside it: its writes would fail as read-only. It is held, as it is while anyone writes.
TEST_F(StructuredFileTest, AWriterMeetingAReaderFindsTheFileHeld) {
    {
        TStructuredFile f(m_path);
        f.Commit();
    }
    const auto reader = storage::Storage::open(m_path, Access::ReadOnly);
    bool opened = true;
    TStructuredFile second(m_path, opened);
    EXPECT_FALSE(opened);
    // Caught by hand because the kind has to be checked too: InUse tells a held file from a
    // damaged or missing one.
    try {
        TStructuredFile third(m_path);
        ADD_FAILURE() << "opened beside the reader";
    } catch (const EStorageError& e) {
        EXPECT_EQ(e.kind(), EStorageError::Kind::InUse) << e.what();
    }
}

TEST_F(StructuredFileTest, SharedStorageAndReadOnlyFiles) {
    {
        auto storage = storage::Storage::create(m_path);
        {
            // Several objects can work on one storage passed in from outside; it stays open when
            // doc is destroyed, so printer can go on with it.
            TStructuredFile doc(storage);
            doc.OpenWrite("Document");
            doc.IntegerValue = 11;
            doc.WriteValue("Document", vkInteger);
        }
        {
            TStructuredFile printer(storage);
            printer.OpenWrite("PrinterName");
            printer.StringValue = "Zebra";
            printer.WriteValue("PrinterName", vkString);
            // A stream held by another user of the storage is not opened twice.
            TStructuredFile other(storage);
            other.OpenRead("PrinterName");
            EXPECT_TRUE(other.StreamNames.isEmpty());
            EXPECT_FALSE(other.ReadValue("PrinterName", vkString));
        }
    }
    auto readOnly = storage::Storage::open(m_path, Access::ReadOnly);
    const QByteArray before = fileBytes(m_path);
    {
        TStructuredFile f(readOnly);
        EXPECT_TRUE(f.OpenRead("Document"));
        ASSERT_TRUE(f.ReadValue("Document", vkInteger));
        EXPECT_EQ(f.IntegerValue, 11);
        // A stream missing from a read-only file is not held, and cannot be written.
        EXPECT_TRUE(f.OpenRead("FormatData"));
        EXPECT_FALSE(f.ReadNames.contains("FormatData"));
        EXPECT_FALSE(f.ReadValue("FormatData", vkInteger));
        f.OpenWrite("FormatData");
        // OpenWrite stays silent and the failure appears here. No stream is held, hence
        // EStructuredFileError; for Document below a stream exists but refuses the write, hence
        // EStorageError.
        EXPECT_THROW(f.WriteValue("FormatData", vkInteger), EStructuredFileError);
        f.OpenWrite("Document");
        EXPECT_THROW(f.WriteValue("Document", vkInteger), EStorageError);
        f.OpenRead("PrinterName");
        ASSERT_TRUE(f.ReadValue("PrinterName", vkString));
        EXPECT_EQ(f.StringValue, "Zebra");
    }
    readOnly.reset();
    EXPECT_EQ(fileBytes(m_path), before);
}

// Damaged files and streams: every call fails cleanly, and a read session leaves the file
// byte for byte as it was, even when opened with the constructor that may create.
TEST_F(StructuredFileTest, DamagedFilesAndStreamsFailCleanly) {
    TStoredThing thing;
    // Needs the two-byte integer form and, unlike the default 0, is stored, so the damage has
    // property data to hit.
    thing.Number = 300;
    thing.Text = "text";
    {
        TStructuredFile f(m_path);
        f.OpenWrite("GraphicObjects");
        f.ComponentListValue = {&thing, &thing, &thing};
        f.WriteValue("GraphicObjects", vkComponentList);
        f.OpenWrite("FormatData");
        for (int i = 0; i < 24; ++i) {
            f.IntegerValue = i * 1000;
            f.WriteValue("FormatData", vkInteger);
        }
    }
    const QByteArray good = fileBytes(m_path);
    // A fixed seed makes every run damage the same bytes, so a round number from a failure can be
    // reproduced by running the loop from its start.
    std::mt19937 rng(777);
    for (int round = 0; round < 600; ++round) {
        QByteArray bad = good;
        if (round % 5 == 0) {
            // The new length is between 0 and one less than the full size, so an empty file can
            // occur and an undamaged one cannot.
            bad.truncate(qsizetype(rng() % good.size()));
        } else {
            // Changes one to six bytes. Odd rounds pick them anywhere in the file, even rounds
            // within the first 2048 bytes, so the file must be at least that long.
            for (int i = 0, n = 1 + int(rng() % 6); i < n; ++i) {
                // Header, FAT and directory first; the stream data sits further in.
                const qsizetype at = qsizetype(round % 2 ? rng() % bad.size() : rng() % 2048);
                bad[at] = char(rng());
            }
        }
        writeFile(m_path, bad);
        {
            TStructuredFile f(m_path);
            f.OpenRead("GraphicObjects");
            // The result is ignored, since damage may miss this stream and let it decode. The call
            // only has to return without an exception.
            f.ReadValue("GraphicObjects", vkComponentList);
            f.OpenRead("FormatData");
            // Ends at the first failed read, so each successful read must move forward even in
            // damaged data, or the test would hang.
            while (f.ReadValue("FormatData", vkInteger)) {
            }
        }
        // Compared after the object is destroyed, because its destructor is the last place where
        // an unwanted write could happen.
        ASSERT_EQ(fileBytes(m_path), bad) << "round " << round;
    }
}

} // namespace
