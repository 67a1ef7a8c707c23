// The document printing session over the fake collaborators: documents opened and closed, the
// active one, the record selection its data source receives, and prints (alone and collected
// in a data session) that reach the CUPS queue, read back with pdftoppm and ZXingReader.
#include "printengine/testing/PrintJobFixture.h"

#include "common/testing/SettingsTestLog.h"
#include "data/DPAODataFile.h"
#include "printengine/EPrinterW.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"

#include <QDir>

using namespace vantu;
using namespace vantu::testing;

namespace {

// A label document as the file check sees it: the properties in its "Document" stream.
void writeLabelDocument(const QString& Path) {
    // Default properties are enough for the file to be recognised as a label document. Commit
    // comes last, once the stream has been written.
    document::TDocDataProperties properties;
    document::TDocDataPropertiesNtt file(Path);
    file.WriteDocProperties(properties);
    file.Commit();
}

class Session : public PrintJob {
protected:
    // The base set-up runs first, because the lines below use the fakes' state and the data
    // folder. The tests start with one input field, "Code", whose value is "START", and three
    // documents on disk, none of them open.
    void SetUp() override {
        PrintJob::SetUp();
        m_state->DataFields = QStringList{"Code"};
        m_state->FieldValues = QStringList{"START"};
        for (const char* name : {"A.dct", "B.dct", "C.dct"})
            writeLabelDocument(m_home.filePath(name));
        m_session = InterfaceCast<IVexoOle_It>(CreateComObject(CLASS_VexoOle));
        ASSERT_TRUE(m_session);
        // The session works with the fixture's printer holder from here on; without this call its
        // operations answer nothing, as a later test shows.
        m_session->Connect(&m_holder);
    }
    // The session is released before the base class tears down, since it is connected to the
    // fixture's holder and should not outlive it.
    void TearDown() override {
        m_session = nullptr;
        PrintJob::TearDown();
    }
    QString doc(const char* Name) { return m_home.filePath(Name); }
    // A document whose data source opens, with three filters and an index on two fields.
    void withDataSource() {
        // This only fills the state the fakes answer from, so it has to run before the document is
        // opened. Of the two indexes only "ByCode", at position 1, gets key fields, and their
        // order is the order of the key values.
        m_state->HasRecordFields = true;
        m_state->RecordFields = QStringList{"Code", "Size"};
        m_state->Filters = QStringList{"North", "South", "West"};
        m_state->Indexes = QStringList{"Primary", "ByCode"};
        m_state->IndexFields.insert("ByCode", QStringList{"Code", "Size"});
    }

    // Every entry of the error log, its fields joined.
    static QStringList logged() {
        // Each log entry becomes one string, so the size of the list is the number of boxes shown.
        QStringList lines;
        for (const auto& entry : errorLogEntries())
            lines << QStringList(entry.values()).join(" | ");
        return lines;
    }

    ComPtr<IVexoOle_It> m_session;
};

// The print engine runs unattended here: its boxes reach the error log.
TEST_F(Session, ADocumentOpensOnceInAnyLetterCaseAndANonDocumentIsRefusedWithItsBox) {
    EXPECT_TRUE(m_session->OpenDocument(doc("A.dct")));
    // The same path, the same path in other letters and a missing file are refused by the answer
    // alone; the empty log after them proves that no box was raised.
    EXPECT_FALSE(m_session->OpenDocument(doc("A.dct")));
    EXPECT_FALSE(m_session->OpenDocument(doc("a.DCT")));
    EXPECT_FALSE(m_session->OpenDocument(doc("Missing.dct")));
    EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();

    const QString text = doc("Text.dct");
    writeFile(text, "not a label\r\n");
    EXPECT_FALSE(m_session->OpenDocument(text));
    const QString box =
        "The specified file \"" + text + "\" cannot be identified as a supported type.";
    // Exactly one entry: the text file is the only refusal so far that is told to the user.
    ASSERT_EQ(1, logged().size()) << logged().join('\n').toStdString();
    EXPECT_TRUE(logged()[0].contains(box)) << logged()[0].toStdString();
    EXPECT_EQ(1, m_session->GetOpenDocumentsCount());
    // Refused files must not be added on either side, so the session and the drawing service both
    // still hold just the first document.
    EXPECT_EQ(QStringList{doc("A.dct")}, m_state->OleDocuments)
        << "the drawing service holds the same documents";
}

TEST_F(Session, AFormatMissingFromTheLibraryFailsTheOpenAndLeavesNoDocumentAnywhere) {
    // The fake document names its format from this state, so it is set before the open that has to
    // look it up.
    m_state->FormatName = "NoSuchFormat";
    EXPECT_FALSE(m_session->OpenDocument(doc("A.dct")));
    // The failed open must be undone in both places: neither the session nor the drawing service
    // keeps the document.
    EXPECT_EQ(0, m_session->GetOpenDocumentsCount());
    EXPECT_TRUE(m_state->OleDocuments.isEmpty());
}

TEST_F(Session, AServiceRefusesADocumentWithRecordFieldsUntilTheNextGoodOpen) {
    m_session->SetIsService(true);
    m_state->HasRecordFields = true;
    EXPECT_FALSE(m_session->OpenDocument(doc("A.dct")));
    // The error stays readable after the refused open and is cleared by the next one that
    // succeeds.
    EXPECT_EQ(1, m_session->ServiceError());
    EXPECT_TRUE(m_state->OleDocuments.isEmpty());
    // Only the record fields are taken away while the session remains a service, so they were the
    // reason for the refusal.
    m_state->HasRecordFields = false;
    EXPECT_TRUE(m_session->OpenDocument(doc("B.dct")));
    EXPECT_EQ(0, m_session->ServiceError());
}

TEST_F(Session, BeforeConnectEveryOperationAnswersNothing) {
    // This object is created like the fixture's but never connected, so it has no printer holder.
    // The calls answer false, zero or an empty string and do not throw.
    const auto loose = InterfaceCast<IVexoOle_It>(CreateComObject(CLASS_VexoOle));
    EXPECT_FALSE(loose->OpenDocument(doc("A.dct")));
    EXPECT_FALSE(loose->SmartPrint());
    EXPECT_EQ(0, loose->GetOpenDocumentsCount());
    EXPECT_EQ(0, loose->GetPrinterPort());
    EXPECT_EQ(QString(), loose->GetActiveDocument());
    EXPECT_TRUE(loose->SetDataValue("Code", "X")) << "no document takes every value";
    EXPECT_EQ(0, loose->PreviewStart());
}

TEST_F(Session, ClosingADocumentBeforeTheActiveOneKeepsTheSameActive) {
    for (const char* name : {"A.dct", "B.dct", "C.dct"})
        ASSERT_TRUE(m_session->OpenDocument(doc(name)));
    EXPECT_EQ(QString(), m_session->GetActiveDocument()) << "an opened document is not active";
    // The last of three is made active, so that closing the first one moves it from position 2 to
    // position 1.
    m_session->SetActiveDocument(doc("C.dct"));
    m_session->SetDataValue("Code", "KEPT");
    EXPECT_TRUE(m_session->CloseDocument(doc("a.DCT")));
    EXPECT_EQ(doc("C.dct"), m_session->GetActiveDocument());
    // The value set before the close is still there, so the active document was neither reloaded
    // nor swapped for its neighbour. The field name matches in any letter case.
    EXPECT_EQ("KEPT", m_session->GetDataValue("code"));
    EXPECT_EQ((QStringList{doc("B.dct"), doc("C.dct")}),
              (QStringList{m_session->GetOpenDocuments(0), m_session->GetOpenDocuments(1)}));
    EXPECT_TRUE(m_session->CloseDocument(doc("C.dct")));
    // Closing the active document leaves none active, although "B.dct" is still open: the session
    // does not choose a successor.
    EXPECT_EQ(QString(), m_session->GetActiveDocument());
    EXPECT_EQ(QString(), m_session->GetDataValue("Code"));
    m_session->CloseAll();
    EXPECT_EQ(0, m_session->GetOpenDocumentsCount());
    EXPECT_TRUE(m_state->OleDocuments.isEmpty());
}

TEST_F(Session, TheInputFieldsAreFoundByNameInAnyCaseAndTheQuantityFieldIsAddedOnce) {
    // The quantity field is already among the fields of the document, so the session must not add
    // another one.
    m_state->DataFields = QStringList{"Code", "Size", "@QTY"};
    m_state->FieldValues = QStringList{"C1", "S1", "2"};
    ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
    m_session->SetActiveDocument(doc("A.dct"));
    // Three and not four fields, which shows that the existing quantity field was recognised.
    EXPECT_EQ(3, m_session->GetDataCount());
    EXPECT_EQ(2, m_session->IndexOfDataName("@qty"));
    EXPECT_EQ(-1, m_session->IndexOfDataName("Nothing"));
    EXPECT_EQ("S1", m_session->GetDataValue("SIZE"));
    EXPECT_TRUE(m_session->SetDataValue("size", "S2"));
    EXPECT_EQ("S2", m_session->GetDataValues(1));
    EXPECT_FALSE(m_session->SetDataValue("Nothing", "X"));
    // Positions run from 0 to 2; one past the end gives an empty name.
    EXPECT_EQ(QString(), m_session->GetDataNames(3));
    // The whole call text is compared, so a second announcement of the fields, or one with a
    // repeated quantity field, would fail here.
    EXPECT_EQ(1, m_state->DataCalls.count("SetListField Code,Size,@QTY"))
        << m_state->DataCalls.join('\n').toStdString();
}

// What the data source receives for each way of choosing records.
TEST_F(Session, EachRecordChoiceSendsItsSelectionLines) {
    struct Case {
        const char* Name;
        std::function<void(IVexoOle_It&)> Choose;
        QStringList Sent;
    };
    // This character separates the key values in the print parameter, one value for each field of
    // the index.
    const QChar sep(0x00A8);
    // The setters run in the order written and each one applies the selection again. An empty list
    // of expected lines is stricter than the others: then no setter of that case may have sent
    // anything.
    const std::vector<Case> cases{
        {"all records",
         [](IVexoOle_It& S) { S.SetPrintMethod(PRINTMETHOD_DB_ALL); },
         {"1: IndexName=Primary", "Start"}},
        {"the third filter",
         [](IVexoOle_It& S) {
             // Filters count from 0, so 2 means "West". The method is set last, when type and
             // filter are already in place.
             S.SetPrintParamType(PRINTPARAMTYPE_ISINDEX);
             S.SetDataFilter(2);
             S.SetPrintMethod(PRINTMETHOD_DB_FILTER);
         },
         {"3: FilterName=West"}},
        {"a literal filter",
         [](IVexoOle_It& S) {
             // The same filter position is given, but as a literal it does not name a filter of
             // the list, so nothing is sent.
             S.SetPrintParamType(PRINTPARAMTYPE_ISLITERAL);
             S.SetDataFilter(2);
             S.SetPrintMethod(PRINTMETHOD_DB_FILTER);
         },
         {}},
        {"an index with both key values",
         [&](IVexoOle_It& S) {
             // The selection is complete only with the last call: "ByCode" needs two values, and
             // "A", the separator and "B" become Code=A and Size=B.
             S.SetDataIndex(1);
             S.SetPrintMethod(PRINTMETHOD_DB_INDEX);
             S.SetPrintParam(QStringLiteral("A") + sep + "B");
         },
         {"2: IndexName=ByCode|Code=A|Size=B"}},
        {"an empty first key value",
         [&](IVexoOle_It& S) {
             // The separator comes first, so the first value is empty but present. It is sent as
             // "Code=", unlike a value that is absent.
             S.SetDataIndex(1);
             S.SetPrintMethod(PRINTMETHOD_DB_INDEX);
             S.SetPrintParam(sep + QStringLiteral("B"));
         },
         {"2: IndexName=ByCode|Code=|Size=B"}},
        {"an index with one of two values",
         [](IVexoOle_It& S) {
             // One value for two key fields is incomplete, and the index is not sent with a
             // partial key.
             S.SetDataIndex(1);
             S.SetPrintMethod(PRINTMETHOD_DB_INDEX);
             S.SetPrintParam("A");
         },
         {}},
        {"a key value with a line break",
         [&](IVexoOle_It& S) {
             // A line break inside a value would make its second half a selection line of its own,
             // here a filter, so the whole selection is held back.
             S.SetDataIndex(1);
             S.SetPrintMethod(PRINTMETHOD_DB_INDEX);
             S.SetPrintParam(QStringLiteral("A\r\nFilterName=x") + sep + "B");
         },
         {}},
        {"no database", [](IVexoOle_It& S) { S.SetPrintMethod(PRINTMETHOD_NODB); }, {}},
    };
    withDataSource();
    ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The choices of the case before are put back to their defaults. The data filter is not
        // among them, as the check after the loop shows.
        m_session->DefaultReset();
        // A new activation opens the data source again and makes the selection apply.
        m_session->SetActiveDocument(doc("A.dct"));
        // Activating a document that is already active does nothing, so it is closed and opened
        // again to make the next activation open the data source.
        ASSERT_TRUE(m_session->CloseDocument(doc("A.dct")));
        ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
        m_session->SetActiveDocument(doc("A.dct"));
        ASSERT_EQ(3, m_session->GetDataFiltersCount());
        ASSERT_EQ(2, m_session->GetDataIndexCount());
        // The activation itself calls the data source; clearing the list leaves only what the
        // setters of this case send.
        m_state->TablestoreCalls.clear();
        c.Choose(*m_session);
        // Intermediate setters may have sent earlier selections, so only as many calls as expected
        // are kept from the end. With nothing expected, the full list is compared and must be
        // empty.
        QStringList sent = m_state->TablestoreCalls;
        // Every setter applies the selection again: the last answer is the one that counts.
        if (!c.Sent.isEmpty())
            sent = sent.mid(sent.size() - c.Sent.size());
        EXPECT_EQ(c.Sent, sent) << m_state->TablestoreCalls.join('\n').toStdString();
    }
    // The filter chosen in the literal case is still set after the later resets and openings.
    EXPECT_EQ(2, m_session->GetDataFilter());
    EXPECT_EQ("West", m_session->GetDataFilters(2));
    EXPECT_EQ(QString(), m_session->GetDataFilters(3));
}

TEST_F(Session, NoSelectionIsSentBeforeADocumentIsActive) {
    withDataSource();
    ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
    // The choice is made while the document is open but not active, so there is no data source to
    // send it to.
    m_session->SetPrintMethod(PRINTMETHOD_DB_ALL);
    EXPECT_TRUE(m_state->TablestoreCalls.isEmpty());
    m_session->SetActiveDocument(doc("A.dct"));
    // Activation opens the data source with its record fields and does nothing more: the choice
    // made earlier is not sent afterwards.
    EXPECT_EQ(QStringList{"InitAnswer 1: Code|Size"}, m_state->TablestoreCalls);
    // The same name again changes nothing: the data source is not opened anew.
    m_session->SetActiveDocument(doc("A.dct"));
    EXPECT_EQ(1, m_state->TablestoreCalls.size());
}

TEST_F(Session, SmartPrintPutsTheSetValueOnEachLabelOfTheQuantity) {
    // The printed page is rendered and its codes are read by outside tools, so both are required
    // before anything is printed.
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    m_state->FieldLabels = true;
    ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
    m_session->SetActiveDocument(doc("A.dct"));
    // The input form is on, so the print has to run it first; the fake form records the mode it
    // was given, which gives "Run 2" below.
    m_session->SetUseInputForm(true);
    m_session->SetInputFormMode(2);
    ASSERT_TRUE(m_session->SetDataValue("Code", "V123"));
    m_session->SetPrintQuantity(3);
    ASSERT_TRUE(m_session->SmartPrint()) << logged().join('\n').toStdString();
    EXPECT_EQ(QStringList{"Run 2"}, m_state->OleFormCalls);
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(1, pdfPages());
    // One entry for each of the ten places on the sheet, where an empty string means that nothing
    // was printed there. With a quantity of 3 only the first three carry the value.
    QStringList expected(10, QString());
    for (int i = 0; i < 3; ++i)
        expected[i] = "V123";
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
}

// The Formulary library's input dialog: with no one to see it, it takes the values as they
// are once the data engine accepts them, and a refused value stops the print.
TEST_F(Session, TheLibrarysInputDialogChecksTheValuesUnattended) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    // The real input dialog takes the place of the fake one, so it has to be registered before the
    // first print asks for a form.
    ASSERT_TRUE(registerRealForms());
    m_state->FieldLabels = true;
    ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
    m_session->SetActiveDocument(doc("A.dct"));
    m_session->SetUseInputForm(true);
    m_session->SetInputFormMode(2);
    ASSERT_TRUE(m_session->SetDataValue("Code", "BAD"));
    // The fake data engine refuses exactly this pair of field and value, so changing the value is
    // enough to let the next print through.
    m_state->RefusedInputs = QStringList{"Code=BAD"};
    m_session->SetPrintQuantity(2);
    EXPECT_FALSE(m_session->SmartPrint());
    // The value reached the data engine, so the print failed because of its answer and not
    // earlier.
    EXPECT_TRUE(m_state->DataCalls.contains("Verify Code=BAD"))
        << m_state->DataCalls.join('\n').toStdString();
    EXPECT_TRUE(logged().join('\n').contains("The value of the input field Code is refused"))
        << logged().join('\n').toStdString();

    // Document, form settings and the quantity of 2 stay as they were; a refused print leaves the
    // session usable.
    ASSERT_TRUE(m_session->SetDataValue("Code", "V7"));
    ASSERT_TRUE(m_session->SmartPrint()) << logged().join('\n').toStdString();
    EXPECT_TRUE(m_state->OleFormCalls.isEmpty()) << "the fake dialog stayed away";
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    // The count is taken after the second print has finished, so a job from the refused print
    // would make it 2.
    EXPECT_EQ(1, m_cups.completedJobs("Page")) << "the refused print sent nothing";
    QStringList expected(10, QString());
    for (int i = 0; i < 2; ++i)
        expected[i] = "V7";
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
}

TEST_F(Session, ADataSessionOfFiveAndThreePrintsEightLabelsAsOneJob) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    m_state->FieldLabels = true;
    ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
    // The data session is opened for the document at position 0, before that document is made
    // active. From here on SmartPrint collects labels instead of sending them.
    m_session->BeginDataSession(0);
    m_session->SetActiveDocument(doc("A.dct"));
    for (const auto& [quantity, value] : {std::pair{5, "FIVE"}, std::pair{3, "THREE"}}) {
        // Each round has its own quantity and value, and both are fixed at SmartPrint: the second
        // round must not change the five labels already collected.
        m_session->SetPrintQuantity(quantity);
        m_session->SetDataValue("Code", value);
        ASSERT_TRUE(m_session->SmartPrint());
    }
    EXPECT_TRUE(m_state->Sheets.isEmpty()) << "a data session prints nothing before its end";
    ASSERT_FALSE(m_state->DataFiles.isEmpty());
    const QFileInfo data(m_state->DataFiles.last());
    // The collected labels lie beside the data file, under the same base name with the ending
    // "wrk".
    const QString work = data.dir().filePath(data.completeBaseName() + ".wrk");
    {
        bool opened = false;
        // The inner block closes the file again before EndDataSession, which reads it for printing
        // and then removes it.
        data::TPAODataFile file(work, opened);
        ASSERT_TRUE(opened);
        EXPECT_EQ(8, file.LabelCount());
        QStringList values;
        // Label 6 lies past the five of the first print, so it must hold the value of the second.
        file.ReadLabel(values, 6);
        EXPECT_EQ(QStringList{"THREE"}, values);
    }
    m_session->EndDataSession();
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(1, pdfPages());
    // All eight labels fit on one sheet of ten: the first five places carry "FIVE", the next three
    // "THREE" and the last two stay empty.
    QStringList expected(10, QString());
    for (int i = 0; i < 8; ++i)
        expected[i] = i < 5 ? "FIVE" : "THREE";
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
    EXPECT_FALSE(QFileInfo::exists(work));
    // The job printed eight labels, yet the quantity is still the 3 set in the last round.
    EXPECT_EQ(3, m_session->GetPrintQuantity()) << "the client's quantity stays";
}

TEST_F(Session, ClosingADocumentRemovesItsWorkFolderWithOrWithoutTheEndOfItsDataSession) {
    m_state->FieldLabels = true;
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "ended" : "not ended");
        // The list of data files is emptied in each round, so that the count of 1 below and the
        // folder taken from it belong to this round.
        m_state->DataFiles.clear();
        ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
        m_session->BeginDataSession(0);
        m_session->SetActiveDocument(doc("A.dct"));
        ASSERT_TRUE(m_session->SmartPrint());
        ASSERT_EQ(1, m_state->DataFiles.size());
        // The path is noted while the document is open, because the folder is expected to be gone
        // after the close.
        const QString folder = QFileInfo(m_state->DataFiles[0]).absolutePath();
        EXPECT_TRUE(QDir(folder).exists());
        if (ended)
            m_session->EndDataSession();
        // In the first round the data session is still running; closing the document must clear up
        // after it all the same.
        ASSERT_TRUE(m_session->CloseDocument(doc("A.dct")));
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

TEST_F(Session, ADataSessionOnADocumentThatIsNotOpenIsAnError) {
    ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
    // With one document open only position 0 exists, so 1 is the first position refused, here by
    // an exception and not by an answer of false.
    EXPECT_THROW(m_session->BeginDataSession(1), std::exception);
}

} // namespace

// A printer chosen by position that is refused leaves nothing printed, alone or in a data
// session, rather than the labels going to the printer chosen before; choosing one that is
// there prints again.
TEST_F(Session, APrinterRefusedByPositionPrintsNothingUntilOneThatIsThereIsChosen) {
    REQUIRE_PEER("pdftoppm");
    const QStringList printers = m_holder.PrinterIntf->GetPrinters();
    // The position is looked up and not assumed, since it depends on the other printers in the
    // list.
    const int page = int(printers.indexOf("Page"));
    ASSERT_GE(page, 0);
    m_state->FieldLabels = true;
    ASSERT_TRUE(m_session->OpenDocument(doc("A.dct")));
    m_session->SetActiveDocument(doc("A.dct"));
    m_session->SetDataValue("Code", "V1");
    // Three past the number of printers is out of range whatever the list holds. The setter itself
    // does not throw; the refusal takes effect at the next print.
    m_session->SetPrinterPort(int(printers.size()) + 3);
    EXPECT_FALSE(m_session->SmartPrint());
    EXPECT_TRUE(logged().join('\n').contains("nothing was printed"))
        << logged().join('\n').toStdString();
    m_session->BeginDataSession(0);
    m_session->SetActiveDocument(doc("A.dct"));
    EXPECT_FALSE(m_session->SmartPrint());
    // Within a data session SmartPrint answers false again, and the end of the session throws,
    // because there is still no printer to send to.
    EXPECT_THROW(m_session->EndDataSession(), printengine::EPrinterW);
    EXPECT_TRUE(m_state->Sheets.isEmpty());
    m_session->SetPrinterPort(page);
    // With a valid printer the same call now succeeds. The session has to end before the next
    // SmartPrint, which would otherwise be collected and not printed.
    m_session->EndDataSession();
    ASSERT_TRUE(m_session->SmartPrint()) << logged().join('\n').toStdString();
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    // One page in the output: the refused attempts left nothing behind that was printed later.
    EXPECT_EQ(1, pdfPages());
}
