// The information record of a print job: its reset, its modes, its derived test, its counter
// list and what it owns.
#include "common/testing/SettingsTestLog.h"
#include "platform/testing/TempHome.h"
#include "printengine/RInfoP_Imp.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::printengine;

namespace {

// Every test starts from a new fixture, so no state passes from one test to the next. The tests
// reach the record only through its interface, apart from the counter list, which they edit in
// place. The home is declared before the record and so outlives it.
class InfoRecord : public ::testing::Test {
protected:
    vantu::testing::TempHome m_home;
    ComPtr<IInfoP_It> m_info{new TInfoP_Imp};
};

TEST_F(InfoRecord, ResetClearsTheDocumentChoicesAndKeepsTheJobsFilesAndPrinter) {
    // An address with no object behind it: the test only compares it, so the record must store the
    // pointer without reading through it.
    TPrinterVar* holder = reinterpret_cast<TPrinterVar*>(0x1234);
    m_info->SetPrinterVar(holder);
    m_info->SetDocumentFile("Label.~dct");
    m_info->SetFormatName("A4");
    m_info->SetPrinterName("Page");
    m_info->SetHasVariables(true);
    m_info->SetQuantityIsLimited(true);
    m_info->SetQuantityIsDataField(true);
    // 40 differs from the 1 expected after the reset, so a quantity left alone would show.
    m_info->SetQuantity(40);
    m_info->SetFormatLibrary("Labels.fmt");
    m_info->SetDataFile("Label.~dat");
    m_info->SetWorkFile("Label.~gdi");
    m_info->SetPublicDataFile("Public.dat");
    m_info->SetReuseData(true);
    m_info->SetSideMode(3);
    m_info->Reset();
    EXPECT_EQ(1, m_info->GetQuantity());
    EXPECT_TRUE(m_info->GetDocumentFile().isEmpty());
    EXPECT_TRUE(m_info->GetFormatName().isEmpty());
    EXPECT_TRUE(m_info->GetPrinterName().isEmpty());
    EXPECT_FALSE(m_info->GetHasVariables());
    EXPECT_FALSE(m_info->GetQuantityIsLimited());
    EXPECT_FALSE(m_info->GetQuantityIsDataField());
    // From here on the values must survive the reset, unlike the printer name, which is cleared
    // although the printer holder stays.
    EXPECT_EQ(holder, m_info->GetPrinterVar());
    EXPECT_EQ(QString("Labels.fmt"), m_info->GetFormatLibrary());
    EXPECT_EQ(QString("Label.~dat"), m_info->GetDataFile());
    EXPECT_EQ(QString("Label.~gdi"), m_info->GetWorkFile());
    EXPECT_EQ(QString("Public.dat"), m_info->GetPublicDataFile());
    EXPECT_TRUE(m_info->GetReuseData());
    EXPECT_EQ(3, m_info->GetSideMode());
}

TEST_F(InfoRecord, OneModeAtATime) {
    // A new record is in none of the three modes; idle has to be set like the others.
    EXPECT_FALSE(m_info->IsPreviewMode() || m_info->IsPrintMode() || m_info->IsIdleMode());
    m_info->SetPreviewMode();
    EXPECT_TRUE(m_info->IsPreviewMode());
    m_info->SetPrintMode();
    EXPECT_TRUE(m_info->IsPrintMode());
    EXPECT_FALSE(m_info->IsPreviewMode());
    EXPECT_FALSE(m_info->IsIdleMode());
    m_info->SetIdleMode();
    EXPECT_TRUE(m_info->IsIdleMode());
    EXPECT_FALSE(m_info->IsPrintMode());
}

TEST_F(InfoRecord, LabelValuesAreNeededOnlyForVariablesNotReusedNorComputed) {
    struct TCase {
        bool Variables, Reuse, Done, Needed;
    };
    // Needed is true only for Variables without Reuse and without Done, as in the second row; the
    // third and fourth rows each switch it off with one flag.
    const TCase cases[] = {
        {false, false, false, false}, {true, false, false, true}, {true, true, false, false},
        {true, false, true, false},   {false, true, true, false},
    };
    // One record takes all the rows in turn, so the answer must follow the current flags and not
    // an earlier result.
    for (const TCase& c : cases) {
        m_info->SetHasVariables(c.Variables);
        m_info->SetReuseData(c.Reuse);
        m_info->SetWorkZoneDone(c.Done);
        EXPECT_EQ(c.Needed, m_info->NeedsWorkZone())
            << c.Variables << " " << c.Reuse << " " << c.Done;
    }
}

TEST_F(InfoRecord, OnlyCountersThePrinterCanRunAreUsable) {
    EXPECT_EQ(nullptr, m_info->GetCounterList());
    EXPECT_EQ(-1, m_info->AddCounter("Outside")) << "no list: logged, nothing added";
    EXPECT_EQ(1, vantu::testing::errorLogEntries().size());
    m_info->CreateCounterList();
    EXPECT_EQ(0, m_info->AddCounter("Serial"));
    EXPECT_EQ(1, m_info->AddCounter("Batch"));
    EXPECT_EQ(2, m_info->AddCounter("Lot"));
    QStringList names;
    m_info->GetUsableCounters(names);
    EXPECT_TRUE(names.isEmpty()) << "unchecked counters are not usable";
    // A reference into the record's own list, not to be used once FreeCounterList has run.
    TFolioInfoList& list = *m_info->GetCounterList();
    // Serial is refused, Batch keeps its unchecked status and Lot is accepted, so one counter of
    // each kind meets the filter and only Lot comes out.
    list[0]->SetStatus(TFolioInfo::NotPrintableByPrinter);
    list[2]->SetStatus(TFolioInfo::PrintableByPrinter);
    list[2]->GetBarcodeTypes().push_back(7);
    m_info->GetUsableCounters(names);
    EXPECT_EQ(QStringList{"Lot"}, names);
    m_info->FreeCounterList();
    EXPECT_EQ(nullptr, m_info->GetCounterList());
}

// A field list that tells when it is freed.
struct TWatchedList : TInfoFieldList {
    // The flag is held by reference and written in the destructor, so it must outlive the list.
    explicit TWatchedList(bool& Freed) : m_freed(Freed) {}
    ~TWatchedList() override { m_freed = true; }
    bool& m_freed;
};

TEST_F(InfoRecord, TheRecordOwnsItsFieldListAndHoldsItsWorkStorage) {
    bool firstFreed = false;
    bool secondFreed = false;
    // The record takes over the bare pointer; the test never deletes it.
    m_info->SetFieldList(new TWatchedList(firstFreed));
    m_info->SetFieldList(new TWatchedList(secondFreed));
    EXPECT_TRUE(firstFreed) << "a new list replaces the old one";
    EXPECT_FALSE(secondFreed);
    struct TStorageStandIn : TInterfacedObject<> {};
    // The bare pointer serves to read the count later; the reference in storage keeps the object
    // alive until then.
    auto* standIn = new TStorageStandIn;
    ComPtr<IInterface> storage(standIn);
    m_info->SetWorkStorage(storage.get());
    EXPECT_EQ(storage.get(), m_info->GetWorkStorage().get());
    // Dropping the last reference here frees the record while both flags still exist. Left to the
    // fixture, the second list would be freed after the test body and write to a dead local.
    m_info = nullptr;
    EXPECT_TRUE(secondFreed);
    // The one reference left is the test's own, in storage.
    EXPECT_EQ(1, standIn->RefCount()) << "released with the record";
}

TEST_F(InfoRecord, SelectionIsKeptWholeAndSettersAnswerTheirValue) {
    // The euro sign and the Chinese character lie outside Latin-1, so a pass through that encoding
    // would lose them.
    m_info->SetSelection(QString::fromUtf8("Caf\u00e9 \u20ac \u4e2d"));
    EXPECT_EQ(QString::fromUtf8("Caf\u00e9 \u20ac \u4e2d"), m_info->GetSelection());
    EXPECT_TRUE(m_info->SetUnattended(true));
    EXPECT_TRUE(m_info->GetUnattended());
    // False here is the value just set, not a sign of failure.
    EXPECT_FALSE(m_info->SetPrinterCounters(false));
    EXPECT_TRUE(m_info->SetWorkZonePending(true));
    EXPECT_TRUE(m_info->GetWorkZonePending());
    EXPECT_TRUE(m_info->GetEmptyText().isEmpty());
}

} // namespace
