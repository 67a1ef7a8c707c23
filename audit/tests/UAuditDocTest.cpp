// The check of label documents saved by the document model, read through the program's real
// document service (served from this program's class table, as the program serves it), with
// stand-ins of the format library, the printers and the variable data engine.
#include "AuditTestSupport.h"

#include "audit/UAuditDoc.h"
#include "audit/UDocReport.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zVntIniFile.h"
#include "platform/com/ComServer.h"
#include "platform/com/InterfacedObject.h"
#include "platform/path/Path.h"
#include "platform/storage/Storage.h"
#include "platform/testing/Files.h"
#include "testing/GdiStub.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/automation/RDocumentServices.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace vantu;
using namespace vantu::audit;
using namespace vantu::audit::testing;
using vantu::testing::writeFile;

namespace {

class DocumentCheck : public AuditTest {
protected:
    void SetUp() override {
        AuditTest::SetUp();
        automation::RegisterDocumentServiceClasses();
        // The format library knows A4 and F2, so a document naming F1 fails the format check and
        // one naming A4 passes it.
        m_format = new TRecordingFormat({"A4", "F2"});
        m_data = new TRecordingData;
        m_printer.PrinterIntf = new TListedPrinter({"Zebra ZT410", "Office"});
        m_interfaces = std::make_unique<TInterface_Mg>(&m_printer, m_data.get(),
                                                       ComPtr<IFormat_It>(m_format.get()));
    }
    // Undoes SetUp in reverse order: the interfaces go first, then the service classes, and the
    // base fixture last.
    void TearDown() override {
        m_interfaces.reset();
        automation::RevokeDocumentServiceClasses();
        AuditTest::TearDown();
    }

    // The report of one document, checked.
    std::unique_ptr<TDocReport> check(const QString& Document) {
        // The checker is a temporary built anew for each call, so it meets the service classes
        // registered at that moment. APictureListedTwiceIsReportedTwice relies on this when it
        // swaps the service between SetUp and the check.
        auto report = TDocReport::CreateForFile(Document);
        TAuditDoc(*m_interfaces).AuditDocument(*report);
        return report;
    }

    ComPtr<TRecordingFormat> m_format;
    ComPtr<TRecordingData> m_data;
    TPrinterVar m_printer;
    std::unique_ptr<TInterface_Mg> m_interfaces;
};

TEST_F(DocumentCheck, AMissingFormatPrinterAndPictureAreReported) {
    // QImage::save does not create folders, so the picture could not be written without this step.
    ASSERT_TRUE(QDir().mkpath(path("pics")));
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(path("pics/here.bmp"), "BMP"));
    const QString doc = path("Label.dct");
    // Each part is chosen for one outcome: F1 is not in the library, the printer name is empty,
    // "p" names no file and pics/here.bmp exists. The empty printer name is still looked up and
    // shows as "()" in its message.
    saveDocument(doc, "F1", "", {"Qty"}, {"p", path("pics/here.bmp")});
    const auto report = check(doc);

    EXPECT_EQ(report->Format, QStringList{"Format (F1) not found"});
    EXPECT_EQ(report->Printer, QStringList{"Printer () not found"});
    EXPECT_EQ(report->Image, QStringList{"Image (p) not found"});
    EXPECT_TRUE(report->Variable.isEmpty());
    EXPECT_TRUE(report->DataBase.isEmpty());

    // The format was looked for in the configured library and let go again.
    EXPECT_EQ(m_format->Loads, QStringList{GetLabelsLibraryName() + "|F1"});
    // One free for the one load: a format found missing must still be released.
    EXPECT_EQ(m_format->Frees, 1);
    // The engine was given the document and the public store, then its variables.
    EXPECT_EQ(m_data->Params,
              QStringList{fromStoredPath(GetVariableFieldsDirectory()) + "/Public.dat|" + doc});
    // The engine gets the variable names of one document in a single call, recorded as one text
    // joined with commas; two variables would give "Lot,Total".
    EXPECT_EQ(m_data->Checked, QStringList{"Qty"});
}

TEST_F(DocumentCheck, APrinterInstalledUnderAnotherCasePasses) {
    const QString doc = path("Label.dct");
    saveDocument(doc, "A4", "zebra zt410", {});
    const auto report = check(doc);
    EXPECT_TRUE(report->IsPrinterOk()) << report->Printer.join('\n').toStdString();
    EXPECT_TRUE(report->IsFormatOk());
    EXPECT_TRUE(report->IsImageOk());

    // "Zebra" is the beginning of the installed "Zebra ZT410", so a comparison by prefix would
    // wrongly let it pass.
    saveDocument(doc, "A4", "Zebra", {});
    EXPECT_EQ(check(doc)->Printer, QStringList{"Printer (Zebra) not found"}) << "whole names";
}

TEST_F(DocumentCheck, TheEnginesFindingsBecomeMessagesEachOnce) {
    // A finding is "kind=value", with the parts of the value split by semicolons. Nine go in and
    // seven messages come out: "unknownfield=Lot" repeats the first finding, as the kind is
    // matched without regard to case, and the kind "Other" has no message.
    m_data->VariableErrors = {
        "UnknownField=Lot",          "UnknownFormulaVar=Qty", "UnknownFormulaVar=X;Total",
        "Catalogue=/lib/t.txt;Name", "FileName=/x.txt;Name",  "CirularyRef=Total",
        "ContextError=Price",        "unknownfield=Lot",      "Other=ignored"};
    // ContextError also occurs among the variable findings but has its own wording here.
    // BiConnection carries no value, its message needs none, and the repeat is dropped.
    m_data->DatabaseErrors = {"ContextError=\\\\Stock\\Items\\Price",
                              "BiConnection=", "BiConnection="};
    const QString doc = path("Label.dct");
    saveDocument(doc, "A4", "Office", {"Lot", "Total"});
    const auto report = check(doc);
    // The messages are grouped by kind and do not follow the engine's order: the Catalogue finding
    // is fourth above and first here. "Qty" stands alone because its message needs two parts and
    // the value holds one.
    EXPECT_EQ(report->Variable,
              (QStringList{"(/lib/t.txt) Unknown text library path in the default value of "
                           "variable (Name)",
                           "(/x.txt) Unknown file in the default value of variable (Name)",
                           "(Total) Formula variable icludes a circular reference",
                           "Database Connexion not found for (Price)", "Variable (Lot) not found",
                           "Qty", "Uknown parameter (X) in the formula of variable (Total)"}));
    EXPECT_EQ(report->DataBase,
              (QStringList{"Database Connexion (\\\\Stock\\Items\\Price) not found",
                           "Connection to several Databases"}));
    EXPECT_EQ(m_data->Checked, QStringList{"Lot,Total"});
}

TEST(FormatErrorText, PartsFillTheMessageOrTheValueStandsAlone) {
    // The number of "%s" in the message decides. Surplus parts are dropped, so "a;b;c;d" in "(%s)"
    // gives "(a)". Too few parts give the bare value, but "a;" counts as two parts, the second one
    // empty.
    const struct {
        const char* message;
        const char* value;
        const char* text;
    } rows[] = {
        {"Variable (%s) not found", "Lot", "Variable (Lot) not found"},
        {"(%s) in (%s)", "a;b", "(a) in (b)"},
        {"(%s) in (%s)", "a;", "(a) in ()"},
        {"(%s) in (%s)", "Qty", "Qty"},
        {"(%s)", "a;b;c;d", "(a)"},
        {"(%s)(%s)(%s)", "a;b;c;d", "(a)(b)(c)"},
        {"Connection to several Databases", "", "Connection to several Databases"},
        {"(%s) 100%% sure", "x", "(x) 100% sure"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TAuditDoc::FormatErrorText(row.message, row.value), row.text)
            << row.message << " / " << row.value;
}

TEST_F(DocumentCheck, DamagedAndHeldDocumentsAreReadErrorsEverywhere) {
    writeFile(path("Damaged.dct"), "not a compound file");
    {
        // A compound file whose "Document" stream holds no document properties.
        auto storage = storage::Storage::create(path("Empty.dct"));
        storage->createStream("Document")->write("x", 1);
        storage->commit();
    }
    saveDocument(path("Held.dct"), "A4", "Office", {});
    // The handle must stay open until the loop is done, since it is what makes Held.dct
    // unreadable; the file itself is sound.
    const auto held = storage::Storage::open(path("Held.dct"), storage::Access::ReadOnly);

    for (const char* name : {"Damaged.dct", "Empty.dct", "Held.dct", "Missing.dct"}) {
        SCOPED_TRACE(name);
        const auto report = check(path(name));
        for (const QStringList* list : {&report->Image, &report->Variable, &report->DataBase,
                                        &report->Format, &report->Printer})
            EXPECT_EQ(*list, QStringList{"-Read Error-"});
    }
    // Reading fails before the library or the engine is asked, so neither recorded a call for the
    // four names.
    EXPECT_TRUE(m_format->Loads.isEmpty());
    EXPECT_TRUE(m_data->Params.isEmpty());
    EXPECT_TRUE(m_messages.texts().isEmpty()) << "the check asks nobody";
}

// A document whose layers, format, printer or properties cannot be read is unreadable as a
// whole, as the designer finds it: every list says so, and no box interrupts the analysis.
// A linked picture that is no picture stops the reading of the layers too.
TEST_F(DocumentCheck, ADamagedPartMakesTheDocumentAReadErrorWithoutABox) {
    const struct {
        const char* stream;
        // The lengths are given explicitly: 14 is one leading byte, the four of "TPF0", one length
        // byte and the eight letters of "TNowhere"; the form without the leading byte has 13.
        QByteArray bytes;
    } cases[] = {
        {"GraphicObjects", "x"},
        {"GraphicObjects", QByteArray("\x01TPF0\x08TNowhere", 14)}, // a class nobody knows
        {"FormatData", "x"},
        {"PrinterName", "x"},
        {"Document", QByteArray("TPF0\x08TNowhere", 13)},
        {nullptr, {}},
    };
    // The file exists and starts like a bitmap but holds no image. That differs from gone.bmp,
    // which is missing and would merely be reported as not found.
    writeFile(path("pics/bad.bmp"), "BM");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stream ? c.stream : "linked picture");
        const QString doc = path("Label.dct");
        // Each case starts from a newly saved document, so the damage done by the case before
        // cannot carry over.
        QFile::remove(doc);
        saveDocument(doc, "F1", "Nowhere", {"Qty"}, {"gone.bmp", path("pics/bad.bmp")});
        if (c.stream) {
            // The storage must be committed and closed before check() runs, because a document
            // held open is a read error by itself and would hide the effect of the bytes.
            auto storage = storage::Storage::open(doc, storage::Access::ReadWrite);
            storage->createStream(c.stream)->write(c.bytes.constData(), c.bytes.size());
            storage->commit();
        }
        const auto report = check(doc);
        for (const QStringList* list : {&report->Image, &report->Variable, &report->DataBase,
                                        &report->Format, &report->Printer})
            EXPECT_EQ(*list, QStringList{"-Read Error-"});
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join('\n').toStdString();
        // Emptied for each case, so a box shown in one is not counted against the next.
        m_messages.clear();
    }
    EXPECT_TRUE(m_format->Loads.isEmpty());
    EXPECT_TRUE(m_data->Params.isEmpty());
}

TEST_F(DocumentCheck, AFailingFormatCheckIsLoggedAndTheRestGoesOn) {
    // Replaces the interfaces of SetUp with a set that has no format library, which makes the
    // format check fail while the printer list and the engine still work.
    m_interfaces = std::make_unique<TInterface_Mg>(&m_printer, m_data.get(), nullptr);
    const QString doc = path("Label.dct");
    saveDocument(doc, "F1", "Nowhere", {}, {"gone.bmp"});
    const auto report = check(doc);
    // A check that fails adds no message, so the list looks the same as for a format that was
    // found; the log entry below is what tells them apart.
    EXPECT_TRUE(report->Format.isEmpty());
    EXPECT_EQ(report->Printer, QStringList{"Printer (Nowhere) not found"});
    EXPECT_EQ(report->Image, QStringList{"Image (gone.bmp) not found"});
    const auto log = vantu::testing::errorLogEntries();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().value("Unit"), "UAuditDoc");
    EXPECT_EQ(log.last().value("MethodName"), "VerifFormat");
    EXPECT_EQ(log.last().value("Info"), "FDocReport Error");
    EXPECT_EQ(log.last().value("Level"), "Continuable");
}

// The document service names each picture once; a picture it lists twice is checked twice.
class TTwiceGdi : public vantu::testing::TGdiStub {
public:
    QString GetFormatNameOf(const QString&) override { return "A4"; }
    QString GetPrinterNameOf(const QString&) override { return "Office"; }
    // The caller gets a pointer into this object, valid no longer than the object lives.
    const QStringList* GetLinkedFilesOf(const QString&) override { return &m_twice; }

private:
    QStringList m_twice{"p.bmp", "p.bmp"};
};

TEST_F(DocumentCheck, APictureListedTwiceIsReportedTwice) {
    static const TComObjectFactory<TTwiceGdi> twice(CLASS_GDI, "TTwiceGdi", "GDI_It");
    RegisterLocalClass(twice);
    const QString doc = path("Label.dct");
    saveDocument(doc, "A4", "Office", {});
    const auto report = check(doc);
    // Puts the real classes back before the comparison, so TearDown finds the registration it
    // expects.
    automation::RegisterDocumentServiceClasses();
    EXPECT_EQ(report->Image, (QStringList{"Image (p.bmp) not found", "Image (p.bmp) not found"}));
}

TEST_F(DocumentCheck, WithoutTheDocumentServiceNoCheckStarts) {
    // TearDown revokes the classes once more after this, so revoking twice has to be harmless.
    automation::RevokeDocumentServiceClasses();
    // The braces matter: with parentheses the statement would declare a pointer named m_interfaces
    // and construct no checker.
    EXPECT_THROW(TAuditDoc{*m_interfaces}, std::exception);
}

} // namespace
