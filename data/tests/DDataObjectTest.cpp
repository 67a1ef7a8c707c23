// The Data object "Data_It" created by its class identifier and used through IData_IT only:
// two objects sharing a public store, the logged failures, the names it makes and the answers
// for unknown names.
#include "EngineTestSupport.h"

#include "common/IniFileInterface.h"
#include "data/DIniFileAccess.h"
#include "data/DStorageIni.h"
#include "data/DStorageStructured.h"
#include "data/IData_IT.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/storage/Storage.h"
#include "platform/testing/Command.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"
#include "testing/KnownFields.h"

#include <QProcess>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

class DDataObjectTest : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        ASSERT_EQ(RegisterComServer(programDir() + QStringLiteral("/Data.so")), S_OK);
    }
    void TearDown() override {
        UnregisterComServer(programDir() + QStringLiteral("/Data.so"));
        TDataTest::TearDown();
    }
    static ComPtr<IData_IT> create() {
        return InterfaceCast<IData_IT>(CreateComObject(CLASS_Data));
    }
    QString publicFile() const { return m_home.filePath("Public.dat"); }
    QString document() const { return m_home.filePath("Label.dct"); }

    // The private fields Fields (freed here) stored in the file Path.
    static void storeFields(const QString& Path, std::initializer_list<TField_Gen*> Fields) {
        TOwnedFields fields;
        for (TField_Gen* field : Fields)
            fields.Add(field);
        TStorageStructured file(Path);
        file.WriteFieldList(fields);
        file.Commit();
    }
    // The names a new Data object finds in the document Path.
    QStringList namesIn(const QString& Path, const QStringList& Asked) {
        ComPtr<IData_IT> reader = create();
        reader->SetParam(publicFile(), Path);
        return vantu::testing::knownFields(*reader, Asked);
    }

    // The public store as a new reader finds it: each field's name and counter value.
    QMap<QString, QString> publicCounters() {
        TOwnedFields fields;
        TStorageIni().ReadPublicList(fields, publicFile());
        QMap<QString, QString> found;
        for (TField_Gen* field : fields) {
            auto* counter = dynamic_cast<TFolioField*>(field);
            found.insert(field->Name, counter ? counter->CurrentValue : QString());
        }
        return found;
    }
};

} // namespace

TEST_F(DDataObjectTest, ACounterAJobAdvancedSurvivesTheDesignersRelease) {
    {
        TOwnedFields fields;
        fields.Add(
            counterOn(inputField("Serial", "0005", rPublic), 4, mfAutomatic, "0005").release());
        fields.Add(inputField("Other", "x", rPublic).release());
        TStorageIni().WritePublicList(fields, publicFile());
    }
    ComPtr<IData_IT> designer = create();
    designer->SetParam(publicFile(), document());

    {
        ComPtr<IData_IT> job = create();
        ComPtr<TFakeInfo> info(new TFakeInfo);
        info->PublicFile = publicFile();
        info->DocumentFile = document();
        info->DataFile = m_home.filePath("Label.~dat");
        info->Quantity = 3;
        info->Mode = 2;
        job->InitPrint(nullptr, info.get());
        bool ok = false;
        job->SetListField({"Serial"}, ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(job->InquireFields());
        EXPECT_EQ(paoLabels(paoStreams(info->DataFile)),
                  (QList<QStringList>{{"0005"}, {"0006"}, {"0007"}}));
    } // released: the advanced counter reaches the public store
    EXPECT_EQ(publicCounters().value("Serial"), "0008");

    // Unattended, the confirmation takes its first button, Yes.
    uint8_t result = 9;
    designer->DeleteField(result, "Other");
    EXPECT_EQ(result, 0);
    designer = nullptr;

    const QMap<QString, QString> stored = publicCounters();
    EXPECT_EQ(stored.keys(), QStringList{"Serial"});
    EXPECT_EQ(stored.value("Serial"), "0008");
}

namespace {

// The store of one public counter "Serial" (three digits, counted automatically) at Value,
// beside another public field.
class DPublicCounterTest : public DDataObjectTest {
protected:
    void SetUp() override {
        DDataObjectTest::SetUp();
        writeStore();
    }
    void writeStore() {
        TOwnedFields fields;
        fields.Add(
            counterOn(inputField("Serial", "100", rPublic), 3, mfAutomatic, "100").release());
        fields.Add(inputField("Shop", "Morvi", rPublic).release());
        TStorageIni().WritePublicList(fields, publicFile());
    }
    // A job object with its print information: 1 preview, 2 print; Quantity labels of Serial.
    struct TJob {
        ComPtr<IData_IT> Data;
        ComPtr<TFakeInfo> Info;
    };
    TJob newJob(int Mode, int Quantity, const QString& Name) {
        TJob job{create(), ComPtr<TFakeInfo>(new TFakeInfo)};
        job.Info->PublicFile = publicFile();
        job.Info->DocumentFile = document();
        job.Info->DataFile = m_home.filePath(Name + ".~dat");
        job.Info->Quantity = Quantity;
        job.Info->Mode = Mode;
        job.Data->InitPrint(nullptr, job.Info.get());
        bool ok = false;
        job.Data->SetListField({"Serial"}, ok);
        EXPECT_TRUE(ok);
        return job;
    }
    // One more run of a job's object, into an empty print-values file as the print engine
    // hands it one.
    static bool compute(TJob& Job, int Quantity) {
        QFile::remove(Job.Info->DataFile);
        Job.Info->Quantity = Quantity;
        return Job.Data->InquireFields();
    }
    TJob startJob(int Mode, int Quantity, const QString& Name) {
        TJob job = newJob(Mode, Quantity, Name);
        EXPECT_TRUE(job.Data->InquireFields());
        return job;
    }
    // A print job of Quantity labels in a process of its own; "killed" ends it before its
    // object is released. Its labels' values.
    QStringList otherProcess(int Quantity, bool Killed = false) {
        const QString printed = m_home.filePath("Other.~dat");
        QStringList arguments{publicFile(), printed, QString::number(Quantity)};
        if (Killed)
            arguments << "killed";
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        other.start(programDir() + "/data_counter_job", arguments);
        EXPECT_TRUE(other.waitForFinished(120000));
        if (Killed)
            EXPECT_EQ(other.exitStatus(), QProcess::CrashExit);
        else
            EXPECT_EQ(other.exitCode(), 0);
        return serials(printed);
    }
    // The values the labels of a print-values file carry, in label order.
    static QStringList serials(const QString& DataFile) {
        QStringList values;
        for (const QStringList& label : paoLabels(paoStreams(DataFile)))
            values << label.value(0);
        return values;
    }
    static QStringList range(int From, int Count) {
        QStringList values;
        for (int n = From; n < From + Count; ++n)
            values << QString::number(n);
        return values;
    }
};

} // namespace

// A preview loaded the counter at 100, a print moved it to 110 and was released; the preview's
// release used to write its snapshot back, and the next print repeated 100 to 109. A preview
// writes nothing; a job writes back only the counters it advanced, into the store as it is.
TEST_F(DPublicCounterTest, APreviewReleasedAfterAPrintLeavesThePrintsCounter) {
    TJob preview = startJob(1, 5, "Preview");
    EXPECT_EQ(serials(preview.Info->DataFile), range(100, 5));
    {
        TJob print = startJob(2, 10, "Print");
        EXPECT_EQ(serials(print.Info->DataFile), range(100, 10));
    } // released: 110 reaches the store
    EXPECT_EQ(publicCounters().value("Serial"), "110");
    preview = {};
    EXPECT_EQ(publicCounters().value("Serial"), "110") << "the preview wrote nothing back";
    EXPECT_EQ(publicCounters().keys(), (QStringList{"Serial", "Shop"}));

    TJob next = startJob(2, 3, "Next");
    EXPECT_EQ(serials(next.Info->DataFile), range(110, 3)) << "no serial number repeats";
    next = {};
    EXPECT_EQ(publicCounters().value("Serial"), "113");
}

// The same in two processes: the print runs in a process of its own while this one holds the
// preview and the store in memory.
TEST_F(DPublicCounterTest, APrintInAnotherProcessIsNeitherUndoneNorRepeated) {
    TJob preview = startJob(1, 5, "Preview");
    const QString printed = m_home.filePath("Other.~dat");
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start(programDir() + "/data_counter_job", {publicFile(), printed, "10"});
    ASSERT_TRUE(other.waitForFinished(120000));
    ASSERT_EQ(other.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(other.exitCode(), 0);
    EXPECT_EQ(serials(printed), range(100, 10));
    EXPECT_EQ(publicCounters().value("Serial"), "110");

    preview = {};
    EXPECT_EQ(publicCounters().value("Serial"), "110") << "the preview wrote nothing back";
    TJob next = startJob(2, 3, "Next");
    EXPECT_EQ(serials(next.Info->DataFile), range(110, 3)) << "no serial number repeats";
    next = {};

    // And the other way round: this process prints, the other one goes on from there.
    EXPECT_EQ(publicCounters().value("Serial"), "113");
    other.start(programDir() + "/data_counter_job", {publicFile(), printed, "2"});
    ASSERT_TRUE(other.waitForFinished(120000));
    ASSERT_EQ(other.exitCode(), 0);
    EXPECT_EQ(serials(printed), range(113, 2));
    EXPECT_EQ(publicCounters().value("Serial"), "115");
}

// Two jobs computed before either is released: each takes its values from the store under its
// lock and writes its advance before it answers, so the second goes on where the first ended.
// The store used to take each job's advance only at its release: the second job repeated
// 100 to 104, and the store went back from 110 to 105.
TEST_F(DPublicCounterTest, TwoJobsComputedBeforeEitherIsReleasedTakeSeparateRanges) {
    TJob first = startJob(2, 10, "First");
    TJob second = startJob(2, 5, "Second");
    EXPECT_EQ(serials(first.Info->DataFile), range(100, 10));
    EXPECT_EQ(serials(second.Info->DataFile), range(110, 5));
    EXPECT_EQ(publicCounters().value("Serial"), "115") << "written before the labels go out";
    first = {};
    EXPECT_EQ(publicCounters().value("Serial"), "115");
    second = {};
    EXPECT_EQ(publicCounters().value("Serial"), "115") << "the store never goes back";
}

// A job killed once its labels are computed has already written their advance: the next job
// does not print them again.
TEST_F(DPublicCounterTest, AKilledJobsValuesAreNotTakenAgain) {
    EXPECT_EQ(otherProcess(10, true), range(100, 10));
    EXPECT_EQ(publicCounters().value("Serial"), "110");
    TJob next = startJob(2, 3, "Next");
    EXPECT_EQ(serials(next.Info->DataFile), range(110, 3));
}

// The data-entry form and the automation object keep one Data object across their prints: each
// run reads the counter again, so what another process printed in between is not repeated.
TEST_F(DPublicCounterTest, OneDataObjectPrintingAroundAnotherProcesssJob) {
    TJob kept = startJob(2, 10, "Kept");
    EXPECT_EQ(serials(kept.Info->DataFile), range(100, 10));
    EXPECT_EQ(otherProcess(5), range(110, 5));
    ASSERT_TRUE(compute(kept, 3));
    EXPECT_EQ(serials(kept.Info->DataFile), range(115, 3));
    EXPECT_EQ(publicCounters().value("Serial"), "118");
    kept = {};
    EXPECT_EQ(publicCounters().value("Serial"), "118");

    // A preview between two runs shows where the next print goes on, and takes nothing.
    TJob shown = newJob(1, 2, "Shown");
    EXPECT_EQ(otherProcess(2), range(118, 2));
    ASSERT_TRUE(compute(shown, 2));
    EXPECT_EQ(serials(shown.Info->DataFile), range(120, 2));
    EXPECT_EQ(publicCounters().value("Serial"), "120");
}

// A run that cannot have the store's lock takes nothing and fails before any label is written;
// it used to count on and write its advance without the lock.
TEST_F(DPublicCounterTest, ARunWithoutTheStoresLockFailsBeforeAnyLabel) {
    TJob job = newJob(2, 4, "Locked");
    {
        const TIniFileLock held(publicFile()); // another job computing its labels
        ASSERT_TRUE(held.locked());
        EXPECT_FALSE(compute(job, 4));
        EXPECT_FALSE(QFile::exists(job.Info->DataFile)) << "no label to print";
        EXPECT_EQ(publicCounters().value("Serial"), "100");
        QStringList logged;
        for (const auto& entry : errorLogEntries())
            if (entry.value("Message").contains("locked"))
                logged << entry.value("Unit") + " " + entry.value("MethodName");
        EXPECT_EQ(logged, QStringList{"DData_imp InquireFields"});
    }
    ASSERT_TRUE(compute(job, 4));
    EXPECT_EQ(serials(job.Info->DataFile), range(100, 4));
    EXPECT_EQ(publicCounters().value("Serial"), "104");
}

// A job whose print-values file cannot be written (a full disk, in a process of its own) fails
// and takes no counter value: the values file used to be written only when the run's objects
// were freed, after the counter's advance had reached the store, so that the page loop printed
// the whole quantity without values and the values were gone.
TEST_F(DPublicCounterTest, ARunWhoseValuesFileCannotBeWrittenTakesNoCounterValue) {
    REQUIRE_PEER("crudini");
    const QString printed = m_home.filePath("Full.~dat");
    QProcess full;
    full.setProcessChannelMode(QProcess::ForwardedChannels);
    full.start(programDir() + "/data_counter_job", {publicFile(), printed, "40", "full"});
    ASSERT_TRUE(full.waitForFinished(120000));
    ASSERT_EQ(full.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(full.exitCode(), 5) << "the labels were not computed";
    EXPECT_FALSE(QFile::exists(printed)) << "no label to print";
    const std::string stored = vantu::testing::runCommand(
        "crudini --get " + vantu::testing::shellQuoted(publicFile().toStdString()) +
        " Serial_Folio CurrentValue");
    EXPECT_EQ(stored, "100\n");
    QStringList logged;
    for (const auto& entry : errorLogEntries())
        if (entry.value("Message").contains(printed))
            logged << entry.value("Unit") + " " + entry.value("MethodName");
    EXPECT_EQ(logged, QStringList{"DData_imp InquireFields"});

    EXPECT_EQ(otherProcess(3), range(100, 3)) << "the values the failed run had are given";
    EXPECT_EQ(publicCounters().value("Serial"), "103");
}

// A job the printer refused before it took any label gives back the values its run took: the
// store (as crudini reads it) holds the counter as before, and the next print takes the same
// values. A value a later run took stays taken; a give-back comes once per run. The refused
// job's values used to stay used up.
TEST_F(DPublicCounterTest, ARefusedJobGivesBackTheValuesNoLaterRunTook) {
    REQUIRE_PEER("crudini");
    const auto stored = [this] {
        return vantu::testing::runCommand("crudini --get " +
                                          vantu::testing::shellQuoted(publicFile().toStdString()) +
                                          " Serial_Folio CurrentValue");
    };
    TJob refused = startJob(2, 4, "Refused");
    EXPECT_EQ(serials(refused.Info->DataFile), range(100, 4));
    ASSERT_EQ(stored(), "104\n");
    EXPECT_TRUE(refused.Data->GiveBackCounterValues());
    EXPECT_EQ(stored(), "100\n");
    EXPECT_TRUE(refused.Data->GiveBackCounterValues()) << "nothing left to give back";
    EXPECT_EQ(stored(), "100\n");
    ASSERT_TRUE(compute(refused, 2));
    EXPECT_EQ(serials(refused.Info->DataFile), range(100, 2)) << "the same object prints them";

    // Another job took values after the refused one: the store keeps its advance.
    TJob again = startJob(2, 3, "Again");
    EXPECT_EQ(serials(again.Info->DataFile), range(102, 3));
    EXPECT_EQ(otherProcess(5), range(105, 5));
    EXPECT_TRUE(again.Data->GiveBackCounterValues());
    EXPECT_EQ(stored(), "110\n");
    TJob next = startJob(2, 1, "Next");
    EXPECT_EQ(serials(next.Info->DataFile), range(110, 1)) << "no serial number repeats";
}

// A give-back that cannot be written (the disk is full) answers false and leaves the store as
// it was: the refused job's values stay used up, no value is given twice, and the next job goes
// on after them.
TEST_F(DPublicCounterTest, AGiveBackThatCannotBeWrittenLeavesTheStoreAsItWas) {
    REQUIRE_PEER("crudini");
    TJob refused = startJob(2, 4, "Refused");
    const QByteArray before = vantu::testing::fileBytes(publicFile());
    {
        const vantu::testing::TFileSizeLimit full(before.size() - 1);
        ASSERT_TRUE(full.ok());
        EXPECT_FALSE(refused.Data->GiveBackCounterValues());
    }
    EXPECT_EQ(vantu::testing::fileBytes(publicFile()), before);
    EXPECT_EQ(vantu::testing::runCommand("crudini --get " +
                                         vantu::testing::shellQuoted(publicFile().toStdString()) +
                                         " Serial_Folio CurrentValue"),
              "104\n");
    EXPECT_TRUE(refused.Data->GiveBackCounterValues()) << "nothing is left to give back";
    EXPECT_EQ(vantu::testing::fileBytes(publicFile()), before);
    ASSERT_TRUE(compute(refused, 2));
    EXPECT_EQ(serials(refused.Info->DataFile), range(104, 2)) << "no serial number repeats";
}

// A Data object kept for another run, whose counter another program renamed or deleted in the
// store meanwhile, fails its next run before any label, and the store stays as that program left
// it. The run used to count on from the object's memory and answer true: the store no longer
// knew those values were taken, so a counter made again under that name could give them anew.
TEST_F(DPublicCounterTest, AKeptObjectWhoseCounterWasRenamedOrDeletedFailsBeforeAnyLabel) {
    for (const bool renamed : {true, false}) {
        SCOPED_TRACE(renamed ? "renamed" : "deleted");
        writeStore();
        TJob kept = startJob(2, 4, "Kept");
        EXPECT_EQ(serials(kept.Info->DataFile), range(100, 4));
        {
            TOwnedFields fields;
            TStorageIni().ReadPublicList(fields, publicFile());
            TField_Gen* serial = fields.FindByName("Serial");
            ASSERT_NE(serial, nullptr);
            if (renamed) {
                serial->Name = "Number";
            } else {
                fields.Remove(serial);
                delete serial;
            }
            ASSERT_TRUE(TStorageIni().WritePublicList(fields, publicFile()));
        }
        const QByteArray stored = vantu::testing::fileBytes(publicFile());
        const qsizetype before = errorLogEntries().size();
        EXPECT_FALSE(compute(kept, 3));
        EXPECT_FALSE(QFile::exists(kept.Info->DataFile)) << "no label to print";
        EXPECT_EQ(vantu::testing::fileBytes(publicFile()), stored);
        QStringList logged;
        for (const auto& entry : errorLogEntries().mid(before))
            if (entry.value("Message").contains("no more"))
                logged << entry.value("Unit") + " " + entry.value("MethodName");
        EXPECT_EQ(logged, QStringList{"DData_imp InquireFields"});
        kept = {};
        EXPECT_EQ(vantu::testing::fileBytes(publicFile()), stored) << "nor at its release";
    }
}

// A job merges its counter into the store as another writer left it: a field added meanwhile
// stays, and a counter deleted meanwhile is not brought back.
TEST_F(DPublicCounterTest, AJobMergesOnlyItsCountersIntoTheStoreAsItIsNow) {
    TJob print = startJob(2, 4, "Print");
    {
        TOwnedFields fields;
        TStorageIni().ReadPublicList(fields, publicFile());
        fields.Add(inputField("Added", "new", rPublic).release());
        TStorageIni().WritePublicList(fields, publicFile());
    }
    print = {};
    EXPECT_EQ(publicCounters().keys(), (QStringList{"Added", "Serial", "Shop"}));
    EXPECT_EQ(publicCounters().value("Serial"), "104");

    TJob again = startJob(2, 4, "Again");
    {
        TOwnedFields none;
        TStorageIni().WritePublicList(none, publicFile());
    }
    again = {};
    EXPECT_TRUE(publicCounters().isEmpty()) << "the deleted counter stays deleted";
}

// A counter of more than 20 digits (the most its dialog offers) is damaged, in the public store
// as in a document: it is logged, counts with the default rules (one digit) from its value, and
// the other variables are read. A preview of 2000000000 digits used to build three strings of as
// many characters.
TEST_F(DDataObjectTest, ACounterOfMoreThanTwentyDigitsIsDamaged) {
    struct {
        bool InDocument;
        int Digits;
        QString Printed;
        QString Logged;
    } const cases[] = {
        {false, 20, "00000000000000000007", ""},
        {false, 21, "7", "DStorageIni ReadFolioField"},
        {false, 2000000000, "7", "DStorageIni ReadFolioField"},
        {true, 20, "00000000000000000007", ""},
        {true, 21, "7", "DFolioField ReadFolio"},
        {true, 2000000000, "7", "DFolioField ReadFolio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 digits in the %2")
                         .arg(c.Digits)
                         .arg(c.InDocument ? "document" : "store")
                         .toStdString());
        const TRange range = c.InDocument ? rPrivate : rPublic;
        TOwnedFields fields, none;
        fields.Add(
            counterOn(inputField("Serial", "", range), c.Digits, mfAutomatic, "7").release());
        fields.Add(inputField("Shop", "Morvi", range).release());
        const QString document =
            m_home.filePath(QString("Label%1%2.dct").arg(c.Digits).arg(c.InDocument ? "d" : "s"));
        ASSERT_TRUE(TStorageIni().WritePublicList(c.InDocument ? none : fields, publicFile()));
        if (c.InDocument) {
            TStorageStructured file(document);
            file.WriteFieldList(fields);
            file.Commit();
        }
        const qsizetype logged = errorLogEntries().size();

        ComPtr<IData_IT> job = create();
        ComPtr<TFakeInfo> info(new TFakeInfo);
        info->PublicFile = publicFile();
        info->DocumentFile = document;
        info->DataFile = m_home.filePath("Preview.~dat");
        info->Mode = 1;
        QFile::remove(info->DataFile);
        job->InitPrint(nullptr, info.get());
        bool ok = false;
        job->SetListField({"Serial", "Shop"}, ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(job->InquireFields());
        const auto streams = paoStreams(info->DataFile);
        EXPECT_EQ(streams.value("FixedNames"), QStringList{"Shop"}) << "the rest is read";
        EXPECT_EQ(paoLabels(streams), QList<QStringList>{{c.Printed}});

        QStringList damaged;
        for (const auto& entry : errorLogEntries().mid(logged))
            if (entry.value("Message").contains("more than 20"))
                damaged << entry.value("Unit") + " " + entry.value("MethodName");
        EXPECT_EQ(damaged, c.Logged.isEmpty() ? QStringList() : QStringList{c.Logged});
    }
}

// The library answers through its own message service, not the one of the program that loaded
// it: while no one sees a window its confirmation takes the first button and reaches the
// error log.
TEST_F(DDataObjectTest, TheLibrarysOwnBoxesReachTheErrorLog) {
    {
        TOwnedFields fields;
        fields.Add(inputField("Other", "x", rPublic).release());
        TStorageIni().WritePublicList(fields, publicFile());
    }
    ComPtr<IData_IT> data = create();
    data->SetParam(publicFile(), document());
    uint8_t result = 9;
    data->DeleteField(result, "Other");
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_messages.records().empty()) << "the test's recorder is not the library's";
    QStringList shown;
    for (const auto& entry : errorLogEntries())
        if (entry.value("Unit") == "MessageService")
            shown << entry.value("Info");
    EXPECT_EQ(shown, QStringList{"Field deletion:   Other? [answered Yes]"});
}

TEST_F(DDataObjectTest, FailuresAreLoggedUnderTheMethodsName) {
    ComPtr<IData_IT> data = create();
    EXPECT_FALSE(data->InquireFields()); // no print information
    const auto entries = errorLogEntries();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.last()["Unit"], "DData_imp");
    EXPECT_EQ(entries.last()["ClassName"], "TData_Imp");
    EXPECT_EQ(entries.last()["MethodName"], "InquireFields");
}

TEST_F(DDataObjectTest, NamesAreMadeUniqueAcrossPublicAndPrivateVariables) {
    ComPtr<IData_IT> data = create();
    data->SetParamNewDoc(publicFile(), document());
    QString first, second;
    data->CreateEAN128Formula(first, 1, "\"(01)\"+Code");
    data->CreateEAN128Formula(second, 2, "\"(01)\"+Code");
    EXPECT_EQ(first, "EAN128Formula");
    EXPECT_EQ(second, "EAN128Formula01");

    uint8_t result = 9;
    QString qty, qtyAgain;
    data->CreateRecordField(result, {"SourceName=Sales", "FieldName=Qty"}, qty, 1);
    EXPECT_EQ(result, 0);
    data->CreateRecordField(result, {"SourceName=Sales", "FieldName=Qty"}, qtyAgain, 0);
    EXPECT_EQ(qty, "Qty");
    EXPECT_EQ(qtyAgain, "Qty01");
    EXPECT_EQ(data->GetFieldCharType("EAN128Formula"), vtText);
    EXPECT_EQ(data->GetFieldCharType("Nothing"), 0);
}

TEST_F(DDataObjectTest, UnknownNamesAreAnsweredNeverFailures) {
    ComPtr<IData_IT> data = create();
    data->SetParamNewDoc(publicFile(), document());
    uint8_t result = 9;
    QStringList strings;
    data->GetFieldBinding(result, strings, "Nothing");
    EXPECT_EQ(result, 7);
    data->GetRecordBinding(result, strings);
    EXPECT_EQ(result, 1);
    QStringList lengths{"Nothing"};
    data->GetDynMaxCharList(lengths);
    EXPECT_EQ(lengths, QStringList{"Nothing=0"});
    QStringList kinds{"Nothing"};
    data->GetDynFieldTypes(kinds);
    EXPECT_EQ(kinds, QStringList{"Nothing"});
    QStringList errors, details;
    data->GetFieldError({"Nothing"}, errors, details);
    EXPECT_EQ(errors, QStringList{"UnknownField=Nothing"});
    bool ok = true;
    data->VerifieValueFieldInput("Nothing", "1", ok);
    EXPECT_FALSE(ok);
    QString name = "Nothing";
    data->UpdateField(result, name, nullptr);
    EXPECT_EQ(result, 1);
    // No dialog opens in a program without windows, nor exists for kinds 17 and 26: nothing
    // is created.
    for (uint8_t kind : {uint8_t(17), uint8_t(23), uint8_t(26)}) {
        name = "keep";
        data->CreateField(result, name, kind, nullptr);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(name.isEmpty());
    }
    EXPECT_TRUE(errorLogEntries().isEmpty() || errorLogEntries().last()["Unit"] != "DData_imp");
}

TEST_F(DDataObjectTest, DocumentsSavedUnderAnotherNameAndClosed) {
    ComPtr<IData_IT> data = create();
    data->SetParamNewDoc(publicFile(), document());
    QString name;
    uint8_t result = 9;
    data->CreateRecordField(result, {"FieldName=Lot"}, name, 0);
    const QString other = m_home.filePath("Other.dct");
    data->SavePrivateField(document(), other);
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_FALSE(QFile::exists(document()));

    // The entry now goes by the new name: SetParam finds it without reading a file.
    data->SetParam(publicFile(), other);
    bool exists = false;
    data->IsExistField("Lot", exists);
    EXPECT_TRUE(exists);

    data->CloseDocument(other);
    data->IsExistField("Lot", exists);
    EXPECT_FALSE(exists);
    const QString temporary = m_home.filePath("Other.~dct");
    data->SaveToTemporaryFile(temporary);
    EXPECT_FALSE(QFile::exists(temporary)); // no current document any more
}

// The designer hands its document's variables to a job through the working copy and takes the
// advanced counters back from it, run after run. A run whose print-values file the full disk
// refuses prints nothing and moves no counter: the next run gives its values.
TEST_F(DDataObjectTest, PrivateCountersContinueFromRunToRun) {
    {
        TOwnedFields fields;
        fields.Add(counterOn(inputField("Box", "1"), 3, mfAutomatic, "001").release());
        fields.Add(inputField("Shop", "Morvi").release());
        TStorageStructured file(document());
        file.WriteFieldList(fields);
        file.Commit();
    }
    const QString workingCopy = m_home.filePath("Label.~dct");
    ComPtr<IData_IT> designer = create();
    designer->SetParam(publicFile(), document());
    QList<QList<QStringList>> runs;
    for (int run = 0; run < 3; ++run) {
        const bool full = run == 1;
        designer->SaveToTemporaryFile(workingCopy);
        {
            ComPtr<IData_IT> job = create();
            ComPtr<TFakeInfo> info(new TFakeInfo);
            info->PublicFile = publicFile();
            info->DocumentFile = workingCopy;
            info->DataFile = m_home.filePath("Label.~dat");
            info->Quantity = 2;
            info->Mode = 2;
            QFile::remove(info->DataFile);
            job->InitPrint(nullptr, info.get());
            bool ok = false;
            job->SetListField({"Shop", "Box"}, ok);
            if (full) {
                const vantu::testing::TFileSizeLimit disk(1024);
                ASSERT_TRUE(disk.ok());
                EXPECT_FALSE(job->InquireFields());
                EXPECT_FALSE(QFile::exists(info->DataFile));
            } else {
                ASSERT_TRUE(job->InquireFields());
                const auto streams = paoStreams(info->DataFile);
                EXPECT_EQ(streams.value("FixeddValues"), QStringList{"Morvi"});
                runs << paoLabels(streams);
            }
        }
        // The run advanced the private counter: the designer hears it has a change to save.
        EXPECT_EQ(designer->ReloadPrivateFields(), !full);
    }
    EXPECT_EQ(runs, (QList<QList<QStringList>>{{{"001"}, {"002"}}, {{"003"}, {"004"}}}));
    // Read again with nothing printed: no counter moved.
    EXPECT_FALSE(designer->ReloadPrivateFields());

    designer->SavePrivateField(document(), QString());
    designer = nullptr;
    TOwnedFields stored;
    TStorageStructured(document()).ReadFieldList(stored);
    ASSERT_EQ(stored.Count(), 2);
    auto* box = dynamic_cast<TFolioField*>(stored.GetField(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CurrentValue, "005");
}

// The stream "Variable Field" of a saved document, as olefile reads it: absent, or its bytes in
// hex.
std::optional<QString> variableStream(const QString& Path) {
    const auto run = vantu::testing::runOlefile(
        "import sys, olefile\n"
        "ole = olefile.OleFileIO(sys.argv[1])\n"
        "print(ole.openstream('Variable Field').read().hex() if ole.exists('Variable Field') "
        "else '-')\n",
        {Path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out).trimmed();
    return out == "-" ? std::nullopt : std::optional(out);
}

// The last private variables deleted: the document's stream then holds an empty list (olefile
// reads it), and the document opens without them. A file that never held any gains no stream,
// and a missing one stays missing.
TEST_F(DDataObjectTest, DeletingTheLastPrivateVariablesReachesTheFile) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const QString box = m_home.filePath("Box.dct");
    storeFields(box, {inputField("Lot", "L1").release(), inputField("Batch", "B1").release()});
    ASSERT_EQ(namesIn(box, {"Lot", "Batch"}), (QStringList{"Lot", "Batch"}));

    ComPtr<IData_IT> designer = create();
    designer->SetParam(publicFile(), box);
    for (const char* name : {"Lot", "Batch"}) {
        uint8_t result = 9;
        designer->DeleteField(result, QString::fromLatin1(name)); // unattended: Yes
        EXPECT_EQ(result, 0) << name;
    }
    EXPECT_TRUE(designer->SavePrivateField(box, QString()));
    // An empty component list: the list's start and its end.
    EXPECT_EQ(variableStream(box), std::optional<QString>("0100"));
    EXPECT_EQ(namesIn(box, {"Lot", "Batch"}), QStringList());

    // A file without variables, and no file at all.
    const QString plain = m_home.filePath("Plain.dct");
    {
        TStorageStructured file(plain);
        file.OpenWrite(QStringLiteral("Document"));
        file.StringValue = QStringLiteral("x");
        file.WriteValue(QStringLiteral("Document"), document::vkString);
        file.Commit();
    }
    const QString missing = m_home.filePath("Missing.dct");
    for (const QString& path : {plain, missing}) {
        designer->SetParamNewDoc(publicFile(), path);
        EXPECT_TRUE(designer->SavePrivateField(path, QString())) << path.toStdString();
    }
    EXPECT_EQ(variableStream(plain), std::nullopt);
    EXPECT_FALSE(QFile::exists(missing));

    // A list this program cannot read (damaged, or holding a kind of field it does not know)
    // opens as no variables; saved so, it stays as it was, and nobody is asked about it.
    const auto bytes = [](const auto& Text) { return QByteArray(Text, sizeof Text - 1); };
    const struct {
        const char* Name;
        QByteArray Stream;
    } unreadable[] = {
        {"Damaged.dct", bytes("\x01TPF0\x07")},
        {"Later.dct", bytes("\x01TPF0\x0bTLaterField\x03Lot\x00\x00\x00")},
    };
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.Name);
        const QString path = m_home.filePath(QString::fromLatin1(c.Name));
        {
            auto root = storage::Storage::create(path);
            auto stream = root->createStream(VariableFieldStream);
            stream->write(c.Stream.constData(), size_t(c.Stream.size()));
            root->commit();
        }
        designer->SetParam(publicFile(), path);
        EXPECT_EQ(vantu::testing::knownFields(*designer, {"Lot"}), QStringList());
        const qsizetype logged = errorLogEntries().size();
        EXPECT_TRUE(designer->SavePrivateField(path, QString()));
        EXPECT_EQ(variableStream(path), std::optional(QString::fromLatin1(c.Stream.toHex())));
        for (const auto& entry : errorLogEntries().mid(logged))
            EXPECT_NE(entry.value("Unit"), "MessageService") << entry.value("Info").toStdString();
    }
}

// A write of the variables that fails says so: a document that can only be read (root too is
// held to its mode here), a disk that fills up half-way through (the file size bounded).
TEST_F(DDataObjectTest, AFailedWriteOfTheVariablesIsAnswered) {
    const QString box = m_home.filePath("Box.dct");
    storeFields(box, {inputField("Lot", "L1").release()});
    ComPtr<IData_IT> designer = create();
    designer->SetParam(publicFile(), box);
    const QString copy = m_home.filePath("Box.~dct");
    EXPECT_TRUE(designer->SaveToTemporaryFile(copy));
    {
        vantu::testing::TFileSizeLimit full(512); // less than any compound file
        ASSERT_TRUE(full.ok());
        EXPECT_FALSE(designer->SaveToTemporaryFile(copy));
        EXPECT_FALSE(designer->SavePrivateField(box, QString()));
    }
    ASSERT_TRUE(QFile::setPermissions(box, QFile::ReadOwner | QFile::ReadUser));
    {
        vantu::testing::TNoPermissionOverride asAnyone;
        EXPECT_FALSE(designer->SavePrivateField(box, QString()));
    }
    ASSERT_FALSE(errorLogEntries().isEmpty());
    EXPECT_EQ(errorLogEntries().last().value("MethodName"), "SavePrivateField");
    QStringList shown;
    for (const auto& entry : errorLogEntries())
        if (entry.value("Unit") == "MessageService")
            shown << entry.value("Info");
    EXPECT_EQ(shown, QStringList()) << "the library shows nothing: its caller tells the user";
    EXPECT_EQ(namesIn(box, {"Lot"}), QStringList{"Lot"}) << "the file is as it was";
}

// After a print the variables come back from the working copy, only when it can be read: a
// copy that is missing, or whose variables cannot be read, leaves those the designer has.
TEST_F(DDataObjectTest, AWorkingCopyThatCannotBeReadLeavesTheVariables) {
    const QString box = m_home.filePath("Box.dct");
    const QString copy = m_home.filePath("Box.~dct");
    storeFields(box, {inputField("Lot", "L1").release()});
    ComPtr<IData_IT> designer = create();
    designer->SetParam(publicFile(), box);
    const auto known = [&] { return vantu::testing::knownFields(*designer, {"Lot", "Batch"}); };
    QFile::remove(copy);
    EXPECT_FALSE(designer->ReloadPrivateFields());
    EXPECT_EQ(known(), QStringList{"Lot"}) << "no working copy";

    {
        auto root = storage::Storage::create(copy);
        auto stream = root->createStream(VariableFieldStream);
        stream->write("\x01TPF0\x07", 6);
        root->commit();
    }
    EXPECT_FALSE(designer->ReloadPrivateFields());
    EXPECT_EQ(known(), QStringList{"Lot"}) << "a damaged list";

    // A copy that reads: its variables replace the designer's.
    storeFields(copy, {inputField("Batch", "B1").release()});
    EXPECT_FALSE(designer->ReloadPrivateFields());
    EXPECT_EQ(known(), QStringList{"Batch"});
}

// What the data-entry form asks of a job's Data object: the working list, whether it reads
// records, the input records to show, the binding of the record variable met, and the context
// of the variables placed on a label.
TEST_F(DDataObjectTest, TheDataEntryFormsQuestions) {
    {
        TOwnedFields fields;
        fields.Add(inputField("Lot", "L-1").release());
        fields.Add(counterOn(inputField("Auto", "1"), 2, mfAutomatic, "01").release());
        fields.Add(counterOn(inputField("Hand", "1"), 2, mfManual).release());
        fields.Add(recordField(nullptr, "Price", "PRICE").release());
        TStorageStructured file(document());
        file.WriteFieldList(fields);
        file.Commit();
    }
    ComPtr<IData_IT> data = create();
    data->SetParam(publicFile(), document());
    uint8_t result = 9;
    QStringList binding;
    data->GetRecordBinding(result, binding);
    EXPECT_EQ(result, 1); // before any GetListFieldInput

    bool ok = true;
    data->SetListField({}, ok);
    EXPECT_FALSE(ok);
    data->SetListField({"Lot", "Auto", "Hand", "Price"}, ok);
    EXPECT_TRUE(ok);
    bool isRecord = false;
    data->IsRecord(isRecord);
    EXPECT_TRUE(isRecord);

    QList<TInfoField_Gen*> inputs;
    data->GetListFieldInput(&inputs, ok);
    EXPECT_TRUE(ok);
    QStringList asked;
    for (TInfoField_Gen* input : inputs)
        asked << input->Name;
    qDeleteAll(inputs);
    EXPECT_EQ(asked, (QStringList{"Lot", "Hand"})); // an automatic counter is not asked for
    data->GetRecordBinding(result, binding);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(binding, (QStringList{"SourceName=Sales", "FieldName=PRICE"}));

    QStringList names{"Price", "Lot"}, values;
    data->GetContextFromDyn(names, document(), publicFile(), ctRecord, values);
    EXPECT_EQ(names, (QStringList{"Price=PRICE", "Lot"}));
    EXPECT_EQ(values, (QStringList{"SourceName=Sales", "FieldName=PRICE"}));
    QStringList kinds{"Auto", "Price", "Lot"};
    data->GetDynFieldTypes(kinds);
    EXPECT_EQ(kinds, (QStringList{"Auto=ctFolio", "Price=ctRecord", "Lot=ctStandard"}));
}
