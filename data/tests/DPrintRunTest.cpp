// Print runs over a stand-in print information and database layer: the values of every label
// as python3-olefile reads them from the print-values file, the quantities the job is left
// with, and the counters after the run.
#include "EngineTestSupport.h"

#include "data/DFieldCalculated.h"
#include "data/DFieldMg.h"
#include "data/DPAODataFile.h"
#include "data/DProcessDlg.h"
#include "data/DProcessStrategy.h"
#include "platform/error/EVantuError.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <functional>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// Sets up one field manager, one print information and one record source per test. A test adds
// fields, fills the records and the job's settings, calls run, then reads the result from the data
// file, the print information and the counters it kept pointers to.
class DPrintRunTest : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        // The request's ComPtr holds the reference; m_records is a plain second pointer through
        // which tests fill the records and read the call counts.
        m_request.Tablestore = ComPtr<TFakeTablestore>(m_records = new TRecordsTablestore);
        m_manager = std::make_unique<TFieldMg>(&m_request);
        m_manager->SetParamNewDoc(m_home.filePath("Public.dat"), m_home.filePath("Doc.dct"));
        m_info = ComPtr<TFakeInfo>(new TFakeInfo);
        m_info->DataFile = m_home.filePath("Doc.~dat");
    }
    // The manager was built on m_request and goes first, before the base fixture tears down what
    // lies beneath.
    void TearDown() override {
        m_manager.reset();
        TDataTest::TearDown();
    }
    // Hands a field over to the manager. The request is set on the outer field and on its base
    // field, since a counter wraps another field and both may need it. After release the returned
    // pointer is only for looking at the field, not for deleting it.
    template <class T> T* add(std::unique_ptr<T> Field) {
        Field->setRequest(&m_request);
        Field->GetBaseField()->setRequest(&m_request);
        T* field = Field.release();
        m_manager->AddField(field);
        return field;
    }
    bool run(const QStringList& Names) {
        // The data file opens an existing file instead of replacing it, so label streams of an
        // earlier run would otherwise survive and be counted with the new ones.
        QFile::remove(m_info->DataFile);
        // The names must be in place before the run: they decide which fields are stored, and in
        // which order.
        m_manager->SetListField(Names);
        return m_manager->CreatePaoDataFile(m_info.get());
    }
    QMap<QString, QStringList> streams() { return paoStreams(m_info->DataFile); }

    TFakeRequest m_request;
    TRecordsTablestore* m_records = nullptr;
    std::unique_ptr<TFieldMg> m_manager;
    ComPtr<TFakeInfo> m_info;
};

// One job: what the test puts in place, the variables named, and what the file holds after.
struct TJobCase {
    const char* Name;
    // Receives the fixture, the print information, the record source and the request, all freshly
    // reset by the loop that runs the cases, so a setup states only what differs from the
    // defaults.
    std::function<void(DPrintRunTest&, TFakeInfo&, TRecordsTablestore&, TFakeRequest&)> Setup;
    QStringList Names;
    QStringList FixedNames;
    QStringList FixedValues;
    QStringList VariableNames;
    // One inner list per stored label, its values in the order of VariableNames.
    QList<QStringList> Labels;
    // The job quantity once the run is over; it can differ from the number of stored labels.
    int QuantityAfter;
    // When false, the run is expected to throw and to leave no data file.
    bool Ok = true;
};

} // namespace

// Gives the setup functions public access to the protected add. They receive a DPrintRunTest and
// cast it down, which is valid because the cases run only in a test of this class.
class DPrintRunJobs : public DPrintRunTest {
public:
    // Three records with their own quantity and lot, as a sales table would hold them.
    static QList<QMap<QString, QVariant>> sales(const QVariantList& Quantities) {
        QList<QMap<QString, QVariant>> rows;
        // Five lots, so Quantities may hold five entries at most: each one takes the lot at its
        // own index. The entries are variants, which lets a case pass text such as "x2" as a
        // quantity.
        const QStringList lots{"A", "B", "C", "D", "E"};
        for (int i = 0; i < Quantities.size(); ++i)
            rows.append({{"QTY", Quantities[i]}, {"LOT", lots[i]}});
        return rows;
    }
    template <class T> T* addField(std::unique_ptr<T> Field) { return add(std::move(Field)); }
    // Adds three fields: the quantity and the lot from the record, and a manual counter from 1.
    // The counter makes every label differ, so each printed label has to be stored, and it runs on
    // from one record to the next.
    void recordJob(TRequestField* Request) {
        add(recordField(Request, "@QTY", "QTY"));
        add(recordField(Request, "Lot", "LOT"));
        add(counterOn(inputField("No", "1"), 1, mfManual));
    }
};

TEST_F(DPrintRunJobs, EachSituationStoresItsLabels) {
    const QStringList recordNames{"@QTY", "Lot", "No"};
    const std::vector<TJobCase> cases = {
        {"plain job, every field fixed: header only, the quantity stays",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore&, TFakeRequest&) {
             // An input field without a counter is the same on every label, so it goes into the
             // header and no label stream is needed for the five labels.
             static_cast<DPrintRunJobs&>(T).addField(inputField("Shop", "Morvi"));
             I.Quantity = 5;
         },
         {"Shop"},
         {"Shop"},
         {"Morvi"},
         {},
         {},
         5},
        {"plain job, a counter on every label",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore&, TFakeRequest&) {
             // Two digits keep the leading zero: 07, 08, 09. A counter varies from label to label,
             // so the field moves from the fixed names to the variable ones.
             static_cast<DPrintRunJobs&>(T).addField(
                 counterOn(inputField("No", "07"), 2, mfManual));
             I.Quantity = 3;
         },
         {"No"},
         {},
         {},
         {"No"},
         {{"07"}, {"08"}, {"09"}},
         3},
        {"plain job, a counter printed twice per value",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore&, TFakeRequest&) {
             // The last argument prints each value twice, so three labels take 07, 07 and 08, and
             // the second 08 is never reached.
             static_cast<DPrintRunJobs&>(T).addField(
                 counterOn(inputField("No", "07"), 2, mfManual, {}, 2));
             I.Quantity = 3;
         },
         {"No"},
         {},
         {},
         {"No"},
         {{"07"}, {"07"}, {"08"}},
         3},
        {"record quantities 2, 0 and 5, every printed label stored",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore& R, TFakeRequest& Q) {
             // The job quantity becomes the sum 2 + 0 + 5 = 7. Record B has quantity 0 and leaves
             // no label, and the counter goes straight from 2 to 3 across it.
             static_cast<DPrintRunJobs&>(T).recordJob(&Q);
             R.Records = DPrintRunJobs::sales({2, 0, 5});
             I.QuantityIsDataField = true;
         },
         recordNames,
         {},
         {},
         recordNames,
         {{"2", "A", "1"},
          {"2", "A", "2"},
          {"5", "C", "3"},
          {"5", "C", "4"},
          {"5", "C", "5"},
          {"5", "C", "6"},
          {"5", "C", "7"}},
         7},
        {"record quantities limited to 4: the third record is cut and ends the walk",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore& R, TFakeRequest& Q) {
             // Of the limit of 4, record A uses 2 and B none, so C gets 2 of its 5 and D is not
             // reached. The cut labels still show the record's own quantity, 5.
             static_cast<DPrintRunJobs&>(T).recordJob(&Q);
             R.Records = DPrintRunJobs::sales({2, 0, 5, 1});
             I.QuantityIsDataField = true;
             I.Limited = true;
             I.Quantity = 4;
         },
         recordNames,
         {},
         {},
         recordNames,
         {{"2", "A", "1"}, {"2", "A", "2"}, {"5", "C", "3"}, {"5", "C", "4"}},
         4},
        {"a record quantity that is no number counts 0 and the walk goes on",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore& R, TFakeRequest& Q) {
             // Lot A is skipped because "x2" gives no number; lot B then supplies the only label,
             // and the counter still begins at 1.
             static_cast<DPrintRunJobs&>(T).recordJob(&Q);
             R.Records = DPrintRunJobs::sales({"x2", 1});
             I.QuantityIsDataField = true;
         },
         recordNames,
         {},
         {},
         recordNames,
         {{"1", "B", "1"}},
         1},
        {"an empty selection: no label, the job quantity becomes 0",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore&, TFakeRequest& Q) {
             // The records were cleared before this setup and none are added. The 9 set here is
             // overwritten with the sum over no records, while the variable names are still
             // written.
             static_cast<DPrintRunJobs&>(T).recordJob(&Q);
             I.QuantityIsDataField = true;
             I.Quantity = 9;
         },
         recordNames,
         {},
         {},
         recordNames,
         {},
         0},
        {"one label per record, limited to 3 of 5 records",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore& R, TFakeRequest& Q) {
             // The prefix is part of the stored value, so the labels read <A, <B and <C. The QTY
             // column plays no part, as no field is bound to it.
             static_cast<DPrintRunJobs&>(T).addField(recordField(&Q, "Lot", "LOT"))->Prefix = "<";
             R.Records = DPrintRunJobs::sales({1, 2, 3, 4, 5});
             I.Limited = true;
             I.Quantity = 3;
         },
         {"Lot"},
         {},
         {},
         {"Lot"},
         {{"<A"}, {"<B"}, {"<C"}},
         3},
        {"quantity from an input @QTY for each of two records, optimised: one label each",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore& R, TFakeRequest& Q) {
             // The quantity is fixed at 5 and only the lot changes, so one stored label stands for
             // five printed ones. Two records give two labels and a job quantity of 2 x 5 = 10;
             // the zeros in the QTY column are not used.
             auto& test = static_cast<DPrintRunJobs&>(T);
             test.addField(inputField("@QTY", "5"));
             test.addField(recordField(&Q, "Lot", "LOT"));
             R.Records = DPrintRunJobs::sales({0, 0});
             I.QuantityIsDataField = true;
         },
         {"@QTY", "Lot"},
         {"@QTY"},
         {"5"},
         {"Lot"},
         {{"A"}, {"B"}},
         10},
        {"index printing with a limit takes the smaller of @QTY and the job quantity",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore&, TFakeRequest&) {
             // The smaller of 2 from the field and 3 from the job wins, so two labels are stored
             // and the job quantity drops to 2.
             auto& test = static_cast<DPrintRunJobs&>(T);
             test.addField(inputField("@QTY", "2"));
             test.addField(counterOn(inputField("No", "1"), 1, mfManual));
             I.QuantityIsDataField = true;
             I.RecordMode = true;
             I.Limited = true;
             I.Quantity = 3;
         },
         {"@QTY", "No"},
         {"@QTY"},
         {"2"},
         {"No"},
         {{"1"}, {"2"}},
         2},
        {"@QTY holding abc with the quantity from the field: the run fails, nothing is written",
         [](DPrintRunTest& T, TFakeInfo& I, TRecordsTablestore&, TFakeRequest&) {
             // Here the bad quantity comes from an input field and not from a record, and the run
             // throws instead of counting it as 0. The job quantity keeps its 4.
             static_cast<DPrintRunJobs&>(T).addField(inputField("@QTY", "abc"));
             I.QuantityIsDataField = true;
             I.Quantity = 4;
         },
         {"@QTY"},
         {},
         {},
         {},
         {},
         4,
         false},
    };
    for (const TJobCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // SetUp runs once for the whole test, so each case gets a new manager and print
        // information here. The request and the record source are shared, which is why their
        // records and selections are cleared by hand.
        m_manager->CloseAll();
        m_manager = std::make_unique<TFieldMg>(&m_request);
        m_manager->SetParamNewDoc(m_home.filePath("Public.dat"), m_home.filePath("Doc.dct"));
        m_info = ComPtr<TFakeInfo>(new TFakeInfo);
        m_info->DataFile = m_home.filePath("Doc.~dat");
        m_info->Selection = "Orders;ByDate";
        m_records->Records.clear();
        m_records->Selections.clear();
        c.Setup(*this, *m_info, *m_records, m_request);
        bool ok = false;
        if (c.Ok) {
            ok = run(c.Names);
        } else {
            // When run throws, the assignment does not happen and ok keeps its false, which the
            // next check relies on.
            EXPECT_THROW(ok = run(c.Names), std::exception);
        }
        EXPECT_EQ(ok, c.Ok);
        EXPECT_EQ(m_info->Quantity, c.QuantityAfter);
        if (!c.Ok) {
            // run deleted the file of the case before, so its absence says something about this
            // run.
            EXPECT_FALSE(QFile::exists(m_info->DataFile));
            continue;
        }
        const auto s = streams();
        // A stream that is not in the file reads as an empty list here, so an empty expectation
        // does not tell a missing stream from an empty one.
        EXPECT_EQ(s.value("FixedNames"), c.FixedNames);
        EXPECT_EQ(s.value("FixeddValues"), c.FixedValues);
        EXPECT_EQ(s.value("VariableNames"), c.VariableNames);
        EXPECT_EQ(paoLabels(s), c.Labels);
        // Cases that print without records may open no selection at all; where one is opened it
        // must be the job's own, and opened once.
        if (!m_records->Selections.isEmpty()) {
            EXPECT_EQ(m_records->Selections, QStringList{"Orders;ByDate"});
        }
    }
    m_manager->CloseAll();
}

TEST_F(DPrintRunTest, ARecordQuantityThatIsNoNumberIsLogged) {
    add(recordField(&m_request, "@QTY", "QTY"));
    m_records->Records = {{{"QTY", "x2"}}};
    m_info->QuantityIsDataField = true;
    m_info->Limited = true;
    m_info->Quantity = 5;
    // The bad quantity does not fail the run; it is only logged, under the process that handles
    // limited jobs with a quantity per record.
    ASSERT_TRUE(run({"@QTY"}));
    const auto entries = errorLogEntries();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.last()["Unit"], "DProcessQteRFJ");
    EXPECT_EQ(entries.last()["ClassName"], "TPQteRecordLimited");
    EXPECT_EQ(entries.last()["MethodName"], "Execute");
    EXPECT_EQ(entries.last()["Info"], "No quantity in the record: x2");
}

TEST_F(DPrintRunTest, TheLimitedRecordWalkStopsAtTheLimit) {
    add(recordField(&m_request, "Lot", "LOT"));
    m_records->Records = DPrintRunJobs::sales({1, 1, 1, 1, 1});
    m_info->Limited = true;
    m_info->Quantity = 3;
    ASSERT_TRUE(run({"Lot"}));
    // Three records need two moves, because the walk begins on the first one.
    EXPECT_EQ(m_records->Moves, 2); // never past the third record
    EXPECT_EQ(m_records->Closes, 1);
}

// Fixed automatic counters the printer counts advance after the run by the labels produced,
// under their own rules.
TEST_F(DPrintRunTest, FixedAutomaticCountersAdvanceByTheLabelsProduced) {
    // With enough digits the counter simply adds the quantity, keeping its width: 07 + 10 gives
    // 17, 095 + 10 gives 105. With a single digit, ten steps end on 7 again.
    struct {
        int Digits;
        QString Current;
        int Quantity;
        QString After;
    } const cases[] = {{2, "07", 10, "17"}, {1, "7", 10, "7"}, {3, "095", 10, "105"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Current.toStdString());
        m_manager->CloseAll();
        m_manager->SetParamNewDoc(m_home.filePath("Public.dat"), m_home.filePath("Doc.dct"));
        m_info->Quantity = c.Quantity;
        // Mode 2 is a print run; in a preview the counter would stay where it was and the check
        // below would fail.
        m_info->Mode = 2;
        TFolioField* counter =
            add(counterOn(inputField("Serial", c.Current), c.Digits, mfAutomatic, c.Current));
        // Leaves the counting to the printer, so the field is the same on every label for the
        // engine. That is why no label stream is expected although ten labels are printed.
        counter->SetPrinterCounting();
        ASSERT_TRUE(run({"Serial"}));
        EXPECT_EQ(paoLabels(streams()), QList<QStringList>());
        EXPECT_EQ(counter->CurrentValue, c.After);
    }
}

TEST_F(DPrintRunTest, APreviewLeavesTheCountersWhereTheyBegan) {
    // The entered value is 5 and the counter's current value 05; the labels show the latter.
    TFolioField* counter = add(counterOn(inputField("Serial", "5"), 2, mfAutomatic, "05"));
    m_info->Quantity = 3;
    m_info->Mode = 1; // preview
    ASSERT_TRUE(run({"Serial"}));
    EXPECT_EQ(paoLabels(streams()), (QList<QStringList>{{"05"}, {"06"}, {"07"}}));
    EXPECT_EQ(counter->CurrentValue, "05");
    // Nothing may be kept for saving either, or a later save would move the counter on for labels
    // that were only looked at.
    EXPECT_TRUE(m_manager->savedCounterValues().isEmpty());

    // The same manager and counter run again. Starting from 05 once more shows that the preview
    // really put the counter back, and only now does it end on 08.
    m_info->Mode = 2; // print
    ASSERT_TRUE(run({"Serial"}));
    EXPECT_EQ(paoLabels(streams()), (QList<QStringList>{{"05"}, {"06"}, {"07"}}));
    EXPECT_EQ(counter->CurrentValue, "08");
}

TEST_F(DPrintRunTest, ValuesEnteredForTheJobReachTheFieldsOfThatExactName) {
    add(inputField("Lot", "old"));
    add(inputField("Batch", "old"));
    m_info->enter("Lot", "L-17");
    m_info->enter("batch", "ignored: letter case differs");
    ASSERT_TRUE(run({"Lot", "Batch"}));
    // Lot takes the entered value, while Batch keeps "old" because "batch" is another name. Both
    // are fixed fields, so the values are found in the header.
    EXPECT_EQ(streams().value("FixeddValues"), (QStringList{"L-17", "old"}));
}

TEST_F(DPrintRunTest, WithoutPrintInformationTheRunFailsAndNothingChanges) {
    TFolioField* counter = add(counterOn(inputField("Serial", "5"), 2, mfAutomatic, "05"));
    // The steps of run are done by hand here, since run always passes the fixture's own print
    // information.
    m_manager->SetListField({"Serial"});
    EXPECT_THROW(m_manager->CreatePaoDataFile(nullptr), std::exception);
    EXPECT_EQ(counter->CurrentValue, "05");
    EXPECT_FALSE(QFile::exists(m_info->DataFile));
}

// The quantity strategies on their own: how many labels each call stores.
TEST_F(DPrintRunTest, LimitedStrategiesCutTheLastCallToTheLimit) {
    // Takes ownership of the field released into it below, and lives through all three strategies.
    TOwnedFields fields;
    auto quantity = inputField("@QTY", "4");
    quantity->Suffix = " pcs"; // the quantity is stored without it
    fields.Add(quantity.release());
    {
        TPAODataFile file(m_info->DataFile);
        TPQteLimitedStrategy plain(&file, m_info.get());
        // Four calls ask for 4 labels each against a limit of 10: they yield 4, 4, 2 and nothing.
        for (int call = 0; call < 4; ++call)
            plain.ProduceLabelsLimited(fields, 10, 4);
        EXPECT_EQ(plain.GetLabelCount(), 10);
    }
    EXPECT_EQ(paoLabels(streams()).size(), 10);

    QFile::remove(m_info->DataFile);
    {
        TPAODataFile file(m_info->DataFile);
        // Stores one label per call and writes the number it stands for into @QTY: 4, 4, and 2 for
        // the cut call. The fourth call stores none. GetLabelCount still answers 10, as it counts
        // printed labels and not stored ones.
        TPOptimizedQteLimitedStrategy optimized(&file, m_info.get());
        for (int call = 0; call < 4; ++call)
            optimized.ProduceLabelsLimited(fields, 10, 4);
        EXPECT_EQ(optimized.GetLabelCount(), 10);
    }
    EXPECT_EQ(paoLabels(streams()), (QList<QStringList>{{"4"}, {"4"}, {"2"}}));

    QFile::remove(m_info->DataFile);
    {
        TPAODataFile file(m_info->DataFile);
        TPOptimizedQteNoLimitStrategy unlimited(&file, m_info.get());
        // One call, one stored label, seven counted.
        unlimited.ProduceLabels(fields, 7);
        EXPECT_EQ(unlimited.GetLabelCount(), 7);
    }
    EXPECT_EQ(paoLabels(streams()).size(), 1);
}

TEST_F(DPrintRunTest, StrategiesThatAreNotOptimisedClearTheJobsFlag) {
    TPAODataFile file(m_info->DataFile);
    TProcessStrategyFactory factory;
    // Starts as true so that both outcomes can be seen: the first strategy leaves the flag alone,
    // the second clears it.
    m_info->HasQuantityField = true;
    factory.CreateLimitedStrategy(false, true, m_info.get(), &file);
    EXPECT_TRUE(m_info->HasQuantityField);
    factory.CreateNoLimitStrategy(true, false, m_info.get(), &file);
    EXPECT_FALSE(m_info->HasQuantityField);
}

// The progress window: shown while an attended job writes its labels, counting them from 1 at
// every run, and gone at the end; a silent job shows none and writes the same data file.
TEST_F(DPrintRunTest, AnAttendedJobShowsDataStatusWhileItWritesLabels) {
    // QApplication keeps references to argc and argv, so both have to outlive it; they are
    // declared first for that reason.
    int argc = 1;
    char name[] = "data_engine_tests";
    char* argv[] = {name};
    QApplication app(argc, argv);
    add(recordField(&m_request, "Lot", "LOT"));
    m_records->Records = DPrintRunJobs::sales({1, 1, 1});
    QStringList seen;
    // Runs inside the job whenever a record value is read, the only moment at which a test on the
    // same thread can see the window. Comparing the texts with one entry per label relies on one
    // read per label, with the text already set for that label.
    m_records->OnRead = [&] {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible() && window->title() == "Data Status") {
                TProcessDlg* dlg = processDlg();
                // A fatal assertion leaves only the lambda, not the test, and it compiles only
                // because the lambda returns nothing.
                ASSERT_NE(dlg, nullptr);
                seen << dlg->text();
                // The picture is taken once, on the second reading, when the window has already
                // been updated after it was first shown.
                if (auto* form = dynamic_cast<QWidget*>(dlg); form && seen.size() == 2)
                    form->grab().save(m_home.filePath("DataStatus.png"));
            }
    };
    const QStringList counted{"Write Label : 1", "Write Label : 2", "Write Label : 3"};
    m_info->Unattended = false;
    ASSERT_TRUE(run({"Lot"}));
    EXPECT_EQ(seen, counted);
    EXPECT_TRUE(QFile::exists(m_home.filePath("DataStatus.png"))) << "the window drew itself";
    // The window is gone when the run returns, not only hidden.
    EXPECT_EQ(processDlg(), nullptr);
    for (QWindow* window : QGuiApplication::topLevelWindows())
        EXPECT_FALSE(window->isVisible()) << window->title().toStdString();
    // Kept for comparison with the silent run at the end.
    const auto attended = paoLabels(streams());

    seen.clear();
    ASSERT_TRUE(run({"Lot"}));
    EXPECT_EQ(seen, counted) << "a second run counts from 1";

    seen.clear();
    m_info->Unattended = true;
    ASSERT_TRUE(run({"Lot"}));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(paoLabels(streams()), attended);
}

// A field whose value cannot be computed ends the process's execution: logged under the
// process, nothing counted, the job quantity kept, and the run answered as failed.
TEST_F(DPrintRunTest, AFieldThatFailsEndsTheRunAsFailed) {
    add(recordField(&m_request, "Lot", "LOT"));
    m_records->Records = DPrintRunJobs::sales({1, 1});
    // Thrown from the first read of a value, when the selection is already open and no label has
    // been stored.
    m_records->OnRead = [] { throw EVantuError("EDatabaseError", "connection lost"); };
    m_info->Quantity = 6;
    // Unlike a missing print information, an error during the walk does not reach the caller as an
    // exception; the run answers false.
    EXPECT_FALSE(run({"Lot"}));
    EXPECT_EQ(m_info->Quantity, 6);
    EXPECT_EQ(paoLabels(streams()), QList<QStringList>());
    QList<QMap<QString, QString>> process;
    // Other units may log the same failure, so only the entries of the process itself are counted.
    for (const auto& entry : errorLogEntries())
        if (entry["Unit"] == "DProcessRFJ")
            process << entry;
    ASSERT_EQ(process.size(), 1);
    EXPECT_EQ(process[0]["ClassName"], "TPRFJNoLimit");
    EXPECT_EQ(process[0]["MethodName"], "Execute");
    EXPECT_EQ(process[0]["Info"], "");
    EXPECT_TRUE(process[0]["Exception"].contains("EDatabaseError"))
        << process[0]["Exception"].toStdString();
    EXPECT_EQ(m_records->Closes, 1) << "the selection is closed also when a record raises";
}

// A field the labels are bound to that the answer lacks, directly or through a formula, ends
// the run before its first label, whatever the walk: one log record and one message name it and
// its table, and no label prints the text's fixed text in place of the field.
TEST_F(DPrintRunTest, AFieldTheAnswerLacksIsNamedAndNothingPrints) {
    const QString name = QString::fromUtf8("Название");
    auto bound = recordField(&m_request, "Name", name);
    // The field's context names the table as well as the field; the message expected below takes
    // the table's name from LTableName.
    bound->Ctxt = QStringList{"SourceName=Shop", "LDBName=Main",
                              QString::fromUtf8("LTableName=Склад"), "FieldName=" + name};
    // a formula the label shows in place of the field reads it all the same
    auto shown = std::make_unique<TFieldCalculated>();
    shown->Name = "Shown";
    // Reads Name without the label naming it, so the lacking field has to be found through the
    // formula's variables.
    shown->List = {"Concat('<', Name, '>')"};
    // the job's variables, as the formula finds them
    for (TField_Gen* field : std::initializer_list<TField_Gen*>{
             add(std::move(bound)), add(recordField(&m_request, "Lot", "LOT")),
             add(std::move(shown))})
        m_request.Known.Add(field);
    const QString message = QString::fromUtf8(
        "The table \"Склад\" has no field \"Название\".\r\nThe labels are not printed.");
    struct Walk {
        const char* Name;
        bool Limited;
        bool QuantityIsDataField;
        bool RecordMode;
        QStringList Names;
    };
    // The formula field is added to the manager once but is printed only in the last walk, which
    // lists it in place of Name.
    const QStringList direct{"Name", "Lot"};
    for (const Walk& walk : {Walk{"every record", false, false, false, direct},
                             Walk{"limited", true, false, false, direct},
                             Walk{"quantity per record", false, true, false, direct},
                             Walk{"the record a key found", false, false, true, direct},
                             Walk{"through a formula", false, false, false, {"Shown", "Lot"}}}) {
        SCOPED_TRACE(walk.Name);
        // The log and the messages are emptied for every walk, since the counts below must come
        // from this one alone.
        QFile::remove(ErrorLogFileName());
        m_messages.clear();
        m_records->Records = {{{"LOT", "A"}, {"QTY", 1}}, {{"LOT", "B"}, {"QTY", 1}}};
        // The answer holds a column with a similar name, which must not be taken for the one that
        // is asked for.
        m_records->Columns = {"LOT", "QTY", QString::fromUtf8("Наименование")};
        m_info->Limited = walk.Limited;
        m_info->QuantityIsDataField = walk.QuantityIsDataField;
        m_info->RecordMode = walk.RecordMode;
        m_info->Quantity = 2;
        EXPECT_FALSE(run(walk.Names));
        EXPECT_EQ(paoLabels(streams()), QList<QStringList>());
        int named = 0;
        for (const auto& entry : errorLogEntries())
            named += entry["Info"].contains(name) || entry["Message"].contains(name);
        // One entry for the whole run, although two records would each run into the lacking field.
        EXPECT_EQ(named, 1);
        EXPECT_EQ(m_messages.texts(), QStringList{message});
        // The walk over a record found by its key is left out of this check; the other four must
        // have closed their selection exactly once.
        if (!walk.RecordMode)
            EXPECT_EQ(m_records->Closes, 1) << "the selection is closed";
        m_records->Closes = 0;
    }
    // with the column back, the labels print its values
    m_records->Columns.clear();
    // The same fields and manager are used again, so the earlier failures must not have left a
    // mark on them.
    m_records->Records = {{{"LOT", "A"}, {name, QString::fromUtf8("Болт")}},
                          {{"LOT", "B"}, {name, QString::fromUtf8("Гайка")}}};
    m_info->Limited = false;
    m_info->QuantityIsDataField = false;
    m_info->RecordMode = false;
    m_messages.clear();
    ASSERT_TRUE(run(direct));
    EXPECT_EQ(paoLabels(streams()), (QList<QStringList>{{QString::fromUtf8("Болт"), "A"},
                                                        {QString::fromUtf8("Гайка"), "B"}}));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// A printer of counter mode 1 counts by itself only when no field changes from label to label:
// a record-by-record job gives the counters it took back to the engine; mode 2 keeps them.
TEST_F(DPrintRunTest, PrinterCountersComeBackOnlyForCounterMode1) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        m_manager->CloseAll();
        m_manager->SetParamNewDoc(m_home.filePath("Public.dat"), m_home.filePath("Doc.dct"));
        add(recordField(&m_request, "Lot", "LOT"));
        TFolioField* serial = add(counterOn(inputField("Serial", "1"), 2, mfAutomatic, "01"));
        m_records->Records = DPrintRunJobs::sales({1, 1});
        m_info->CounterMode = mode;
        m_info->Quantity = 1;
        m_manager->SetListField({"Lot", "Serial"});
        // Takes the counter away from the engine, as for a printer that counts by itself; the
        // assertion below makes sure of this starting point before the run.
        m_manager->ClearCounterFlags({"Serial"});
        ASSERT_FALSE(serial->IsVaryingPerLabel());
        ASSERT_TRUE(run({"Lot", "Serial"}));
        const auto s = streams();
        // The lot changes with each record, so in mode 1 the counter goes back to the engine: it
        // is stored on each label as 01 and 02, and stands at 03 afterwards.
        if (mode == 1) {
            EXPECT_TRUE(serial->IsVaryingPerLabel());
            EXPECT_EQ(paoLabels(s), (QList<QStringList>{{"A", "01"}, {"B", "02"}}));
            EXPECT_EQ(serial->CurrentValue, "03");
        } else {
            EXPECT_FALSE(serial->IsVaryingPerLabel());
            // In mode 2 the counter stays in the header and the labels hold only the lot. It must
            // still advance by the two labels, although the job quantity was set to 1.
            EXPECT_EQ(s.value("FixedNames"), QStringList{"Serial"});
            EXPECT_EQ(paoLabels(s), (QList<QStringList>{{"A"}, {"B"}}));
            EXPECT_EQ(serial->CurrentValue, "03"); // by the two labels produced
        }
    }
}

// An optimised job: each stored label stands for its record's quantity; a counter the printer
// does not count advances by that quantity, a counter on a record field by one step and starts
// again from each record's value.
TEST_F(DPrintRunTest, OptimisedJobsAdvanceCountersByEachLabelsQuantity) {
    add(recordField(&m_request, "@QTY", "QTY"));
    TFolioField* fromRecord =
        add(counterOn(recordField(&m_request, "Start", "START"), 3, mfManual));
    TFolioField* serial = add(counterOn(inputField("Serial", "1"), 2, mfAutomatic, "01"));
    serial->SetPrinterCounting();
    fromRecord->SetPrinterCounting();
    // The quantities 5 and 3 are chosen to differ from the number of stored labels, so a counter
    // advancing by one per stored label would give other values.
    m_records->Records = {{{"QTY", 5}, {"START", "100"}}, {{"QTY", 3}, {"START", "200"}}};
    m_info->QuantityIsDataField = true;
    m_info->CounterMode = 1;
    ASSERT_TRUE(run({"@QTY", "Start", "Serial"}));
    // The flag survives only in an optimised job, so this confirms that such a strategy was
    // chosen.
    EXPECT_TRUE(m_info->HasQuantityField);
    EXPECT_EQ(m_info->Quantity, 8);
    EXPECT_EQ(streams().value("VariableNames"), (QStringList{"@QTY", "Start", "Serial"}));
    // The printer receives the counters' start values packed with their rules.
    const auto packed = [](const QString& Value, int Digits) {
        const QString separator = QString::fromUtf8("\xc3\xb0\xc3\xb1\xc3\xb2");
        return QStringList{Value, "0", QString::number(Digits), "1"}.join(separator);
    };
    // Serial starts at 01 and moves on by the first label's 5 to 06, then by 3 to 09, its value
    // after the run. Start follows the record instead: 100, then 200, whatever the quantities are.
    EXPECT_EQ(paoLabels(streams()), (QList<QStringList>{{"5", packed("100", 3), packed("01", 2)},
                                                        {"3", packed("200", 3), packed("06", 2)}}));
    EXPECT_EQ(serial->CurrentValue, "09");
}
