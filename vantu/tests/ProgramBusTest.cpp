// The program as the automation server: a client on a session bus of the test's own asks for
// the service, the bus starts "Vantu --automation" from the checked-in activation file, and the
// client opens a saved document, sets its value and prints three labels on the CUPS page queue,
// read back with pdftoppm and ZXingReader; the program ends once the client freed its object.
#include "vantu/tests/ProgramBus.h"
#include "vantu/tests/ProgramLabels.h"
#include "vantu/tests/ZplSerials.h"

#include "common/zConvert.h"
#include "data/DFieldInputStandard.h"
#include "data/DFolioField.h"
#include "data/DListField.h"
#include "data/DStorageIni.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "drivers/zebra/tests/ZplReader.h"
#include "drivers/zebra/tests/ZplRenderer.h"
#include "formulary/IOleFormul_It.h"
#include "platform/com/ClassRegistry.h"
#include "platform/testing/PrinterEmulator.h"
#include "platform/testing/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace vantu;
using namespace vantu::testing;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintJobEnvironment);

// Writes Store with one automatic public counter "Serial" of Digits decimal digits at Value.
bool writeSerialStore(const QString& Store, int Digits, const QString& Value) {
    const auto counter = serialCounter();
    counter->Folio->NbDigit = Digits;
    counter->CurrentValue = Value;
    return writePublicVariables(Store, {counter.get()});
}

TEST_F(ProgramBus, TheProgramStartedByTheBusPrintsAClientsLabelsAndEndsWithItsLastObject) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const QString doc = serialDocument();
    const QList<QJsonObject> answers = client({
        QJsonArray{"connect"},
        QJsonArray{"start", 0},
        QJsonArray{"pid", 0},
        QJsonArray{"create", 0},
        call("OpenDocument", "s", {doc}),
        call("SetActiveDocument", "s", {doc}),
        call("SetDataValue", "ss", {"Code", "V42"}),
        call("Print", "sis", {"Page", 3, ""}),
        QJsonArray{"release", 0},
    });
    ASSERT_EQ(9, answers.size());
    EXPECT_EQ(1, answers[1].value("value").toInt()) << "the bus started the program";
    const QString process = "/proc/" + QString::number(answers[2].value("value").toInteger());
    EXPECT_TRUE(answers[3].value("path").toString().startsWith("/PrintServer/"));
    EXPECT_EQ(true, answers[4].value("value").toBool())
        << answers[4].value("message").toString().toStdString() << programLog();
    EXPECT_EQ(true, answers[6].value("value").toBool()) << "the document has the variable";
    EXPECT_EQ(true, answers[7].value("value").toBool())
        << answers[7].value("message").toString().toStdString() << programLog();
    EXPECT_TRUE(answers[8].contains("value")) << "Release answers nothing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(process); }, ProgramWaitMs))
        << "the program ends once its last object is freed";

    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(1, pdfPages());
    QStringList expected(10, QString());
    for (int i = 0; i < 3; ++i)
        expected[i] = "V42";
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
}

// A public counter over the bus: a client previews a label, then prints three labels twice
// with the same document. Each print takes its values from "Public.dat" under the store's lock
// and writes their advance before its labels go out; the preview takes none. The preview used
// to be computed as a print, and took 0001.
TEST_F(ProgramBus, APublicCounterGoesOnFromPrintToPrintAndAPreviewTakesNothing) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const QString store = m_home.filePath("Samples/Data/Public.dat");
    ASSERT_TRUE(writeSerialStore(store, 4, "0001"));
    const QString doc =
        saveLabelDocument(m_home.filePath("Public.dct"), pageOfTen(), [](designer::TDocument& D) {
            D.GetLayer(0)->AddGlyphData(boundBarcode("Serial", 20));
        });
    const QList<QJsonObject> answers = client(
        documentSession(doc, {
                                 call("SetPreviewMode", "i", {1}),
                                 call("PreviewFileName", "s", {m_home.filePath("Preview.bmp")}),
                                 call("PreviewStart", ""),
                                 call("Print", "sis", {"Page", 3, ""}),
                                 call("Print", "sis", {"Page", 3, ""}),
                             }));
    ASSERT_EQ(11, answers.size());
    for (int i : {3, 8, 9})
        ASSERT_EQ(true, answers[i].value("value").toBool())
            << i << ": " << answers[i].value("message").toString().toStdString() << programLog();
    EXPECT_EQ(1, answers[7].value("value").toInt()) << "one page previewed";

    // The queue's file holds the second job's page.
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 2)) << m_cups.log().toStdString();
    QStringList expected(10, QString());
    for (int i = 0; i < 3; ++i)
        expected[i] = QStringLiteral("%1").arg(4 + i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
    struct TOwned : data::TListField {
        ~TOwned() override { FreeObjects(); }
    } stored;
    data::TStorageIni().ReadPublicList(stored, store);
    ASSERT_EQ(1, stored.Count());
    auto* serial = dynamic_cast<data::TFolioField*>(stored.GetField(0));
    ASSERT_NE(nullptr, serial);
    EXPECT_EQ("0007", serial->CurrentValue);
}

// A data session previewed after its last print: the session prints what it collected. A
// client sets "Lot" to A and prints three labels into the session (the public counter gives
// 100 to 102), sets "Lot" to B and previews, then ends the session: the three labels read A and
// 100 to 102, and the next job goes on at 103. The preview used to have the session's labels
// computed again at its end: three labels B numbered 103 to 105.
TEST_F(ProgramBus, ADataSessionPreviewedAfterItsPrintPrintsWhatItCollected) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const QString store = m_home.filePath("Samples/Data/Public.dat");
    ASSERT_TRUE(writeSerialStore(store, 3, "100"));
    // Lot in the upper half of each label, the counter in the lower half, each symbol half as
    // high as usual.
    const QString doc =
        saveLabelDocument(m_home.filePath("Lots.dct"), pageOfTen(), [](designer::TDocument& D) {
            for (const auto& [field, y] : {std::pair{"Lot", 5}, std::pair{"Serial", 52}}) {
                auto symbol = boundBarcode(field, y);
                symbol->BarHeight = 25;
                D.GetLayer(0)->AddGlyphData(std::move(symbol));
            }
        });
    {
        data::TFieldInputStandard lot;
        lot.Name = QStringLiteral("Lot");
        lot.Value = QStringLiteral("START");
        writeVariables(doc, {&lot});
    }
    const QList<QJsonObject> answers = client(
        documentSession(doc, {
                                 call("BeginDataSession", "i", {0}),
                                 call("SetDataValue", "ss", {"Lot", "A"}),
                                 call("Print", "sis", {"Page", 3, ""}),
                                 call("SetDataValue", "ss", {"Lot", "B"}),
                                 call("SetPreviewMode", "i", {1}),
                                 call("PreviewFileName", "s", {m_home.filePath("Preview.bmp")}),
                                 call("PreviewStart", ""),
                                 call("EndDataSession", ""),
                             }));
    ASSERT_EQ(14, answers.size());
    for (int i : {3, 6, 7, 8})
        ASSERT_EQ(true, answers[i].value("value").toBool())
            << i << ": " << answers[i].value("message").toString().toStdString() << programLog();
    for (int i : {11, 12})
        ASSERT_FALSE(answers[i].contains("error"))
            << i << ": " << answers[i].value("message").toString().toStdString() << programLog();

    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(1, pdfPages());
    QStringList lots(10, QString()), serials(10, QString());
    for (int i = 0; i < 3; ++i) {
        lots[i] = "A";
        serials[i] = QString::number(100 + i);
    }
    EXPECT_EQ(lots, readPage(1, pageOfTen(), 0, 0.5));
    EXPECT_EQ(serials, readPage(1, pageOfTen(), 0.5, 1));

    // The next job, of another client, goes on at 103.
    const QList<QJsonObject> next =
        client(documentSession(doc, {call("Print", "sis", {"Page", 1, ""})}));
    ASSERT_EQ(7, next.size());
    ASSERT_EQ(true, next[5].value("value").toBool())
        << next[5].value("message").toString().toStdString() << programLog();
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 2)) << m_cups.log().toStdString();
    QStringList following(10, QString());
    following[0] = "103";
    EXPECT_EQ(following, readPage(1, pageOfTen(), 0.5, 1));
}

// The road of a counter the printer runs itself: a document of a Code 128 and a text bound to a
// simple counter, printed by a client over the bus on a ZPL printer of the scheduler. The
// program hands the counter to the printer ("^SN"), the printer receives one format for five
// labels, and the five labels it prints, drawn by zpl-renderer-js, read 0001 to 0005.
TEST_F(ProgramBus, ACounterTheZplPrinterRunsPrintsOneToFive) {
    using namespace vantu::zebra::testing;
    REQUIRE_PEER("ZXingReader");
    REQUIRE_PEER(zplRendererInstalled(), ZplRendererPeer);
    PrinterEmulator emulator;
    ASSERT_TRUE(emulator.ok()) << emulator.error().toStdString();
    writeZebraPrinter(m_home.path(), emulator.deviceUri());
    // A roll of one label across: the printer counts only on such a format.
    const TFormatData roll =
        drvengine::testing::rowFormat(QStringLiteral("Counter roll"), 1000, 500);
    setFormat(roll);
    const QString doc =
        saveLabelDocument(m_home.filePath("Counter.dct"), roll, [](designer::TDocument& D) {
            D.GetLayer(0)->AddGlyphData(boundBarcode("Serial", 20));
            // A font of the printer: a text the printer draws itself can count there.
            D.GetLayer(0)->AddGlyphData(
                boundText(QStringLiteral("Serial"), 120, QStringLiteral("Zebra Font D")));
        });
    writeVariables(doc, {serialCounter().get()});
    const QList<QJsonObject> answers =
        client(documentSession(doc, {call("Print", "sis", {"Zebra", 5, ""})}));
    ASSERT_EQ(7, answers.size());
    ASSERT_EQ(true, answers[3].value("value").toBool())
        << answers[3].value("message").toString().toStdString() << programLog();
    ASSERT_EQ(true, answers[5].value("value").toBool())
        << answers[5].value("message").toString().toStdString() << programLog();

    ASSERT_TRUE(emulator.waitForJobs(1)) << m_cups.log().toStdString() << programLog();
    const QByteArray received = emulator.job(1);
    const TZplReader reader(received);
    EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
    ASSERT_EQ(1, reader.Labels.size()) << received.constData();
    EXPECT_EQ(5, reader.Labels[0].Quantity) << "one format, the printer counts the copies";
    // The text and the Code 128 both start the printer's counter at 0001.
    int serials = 0;
    for (const TZplField& field : reader.Labels[0].Fields)
        if (field.Serial) {
            ++serials;
            EXPECT_EQ(QByteArray("0001"), field.Text) << received.constData();
        }
    EXPECT_EQ(2, serials) << "the Code 128 and the text count on the printer: "
                          << received.constData();

    QTemporaryDir out;
    const TRenderedLabels labels = renderZpl(serialsWrittenOut(received), out.path(), 100, 50, 8);
    ASSERT_TRUE(labels.Error.isEmpty()) << labels.Error.toStdString();
    ASSERT_EQ(5, labels.Images.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QString("%1").arg(i + 1, 4, 10, QChar('0')).toStdString(),
                  readWithZXing(labels.Files[i].toStdString()).value_or("<none>"))
            << "label " << i + 1;
}

// An EAN-13 printed over the bus spans its frame whatever the printer, on the sheet and in the
// preview that follows: a label saved without any printer counts its modules in the screen's
// dots, one saved with a printer in that printer's, and each printer draws them as its whole
// dots nearest to the frame's, each within half a dot of it. The document file stays as it
// was. A label saved without a printer used to be printed and previewed in the printer's dots
// as they stood: a third as wide on the page queue (300 dpi), half on the ZPL printer; one
// saved on the one printer and printed on the other, half as wide again or two thirds.
TEST_F(ProgramBus, AnEanSpansItsFrameOnEachPrinterWhetherItsLabelWasSavedWithOneOrNot) {
    using namespace vantu::zebra::testing;
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    REQUIRE_PEER(zplRendererInstalled(), ZplRendererPeer);
    PrinterEmulator emulator;
    ASSERT_TRUE(emulator.ok()) << emulator.error().toStdString();
    writeZebraPrinter(m_home.path(), emulator.deviceUri());
    // A roll of one label 100 by 50 mm across, which both printers print.
    const TFormatData roll = drvengine::testing::rowFormat(QStringLiteral("Ean roll"), 1000, 500);
    setFormat(roll);
    const int screenDpi = ScreenPixelsPerInch();
    const struct {
        const char* Name;
        QString SavedOn; // empty: saved without a printer
        int SavedDpi;    // the dots the label counts in
        int NarrowBar;   // in those dots
        QString PrintedOn;
        int Dpi; // the printer's
    } cases[] = {
        {"saved without a printer, printed on the page queue", "", screenDpi, 2, "Page", 300},
        {"saved without a printer, printed on the ZPL printer", "", screenDpi, 2, "Zebra", 203},
        {"saved on the page queue, printed there", "Page", 300, 6, "Page", 300},
        {"saved on the ZPL printer, printed there", "Zebra", 203, 4, "Zebra", 203},
        {"saved on the page queue, printed on the ZPL printer", "Page", 300, 6, "Zebra", 203},
        {"saved on the ZPL printer, printed on the page queue", "Zebra", 203, 4, "Page", 300},
    };
    int pageJobs = 0, zplJobs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString doc =
            saveLabelDocument(m_home.filePath("Ean.dct"), roll, [&](designer::TDocument& D) {
                D.SetPrinterName(c.SavedOn);
                D.GetLayer(0)->AddGlyphData(ean13(c.NarrowBar));
            });
        const QByteArray saved = fileBytes(doc);
        const QString preview = m_home.filePath("Ean.bmp");
        QFile::remove(preview);
        const QList<QJsonObject> answers =
            client(documentSession(doc, {
                                            call("Print", "sis", {c.PrintedOn, 1, ""}),
                                            call("PreviewZoom", "i", {300}),
                                            call("SetPreviewMode", "i", {1}),
                                            call("PreviewFileName", "s", {preview}),
                                            call("PreviewStart", ""),
                                        }));
        ASSERT_EQ(11, answers.size());
        for (int i : {3, 5})
            ASSERT_EQ(true, answers[i].value("value").toBool())
                << i << ": " << answers[i].value("message").toString().toStdString()
                << programLog();
        ASSERT_EQ(1, answers[9].value("value").toInt()) << "one page previewed\n" << programLog();

        // The frame: the symbol's bars in the dots the label counts in.
        const double frameMm = EanBarModules * c.NarrowBar * 25.4 / c.SavedDpi;
        const double slackMm = EanBarModules * 25.4 / c.Dpi / 2;
        QTemporaryDir out;
        QString printed;
        double pixelMm = 0;
        if (c.PrintedOn == "Page") {
            ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", ++pageJobs))
                << m_cups.log().toStdString();
            // The sheet as the printer's dots.
            printed = out.filePath("sheet");
            runCommand("pdftoppm -r 300 -png -singlefile " + quoted(m_output) + " " +
                       quoted(printed));
            printed += ".png";
            pixelMm = 25.4 / 300;
        } else {
            ASSERT_TRUE(emulator.waitForJobs(++zplJobs)) << programLog();
            const TRenderedLabels labels = renderZpl(emulator.job(zplJobs), out.path(), 100, 50, 8);
            ASSERT_TRUE(labels.Error.isEmpty()) << labels.Error.toStdString();
            ASSERT_EQ(1, labels.Files.size());
            printed = labels.Files.first();
            pixelMm = 1.0 / 8;
        }
        // The preview at 300 % of the screen's 96 pixels an inch.
        const double previewPixelMm = 25.4 / (96 * 3);
        const struct {
            const char* Where;
            QString Picture;
            double PixelMm;
        } pictures[] = {{"printed", printed, pixelMm}, {"previewed", preview, previewPixelMm}};
        for (const auto& picture : pictures) {
            SCOPED_TRACE(picture.Where);
            const std::optional<TZXingSymbol> symbol =
                findWithZXing(picture.Picture.toStdString(), "EAN-13");
            ASSERT_TRUE(symbol.has_value()) << programLog();
            EXPECT_EQ("5901234123457", symbol->Text);
            // The outline's first and last pixels are each up to a pixel off the bars' edges.
            EXPECT_NEAR(frameMm, symbol->Width * picture.PixelMm, slackMm + 2 * picture.PixelMm);
        }
        EXPECT_EQ(saved, fileBytes(doc)) << "the document file is left as it was";
    }
}

// The client asks for the input form: the program, with no one to see a window, has the
// Formulary library check the value with the variable data engine and prints it.
TEST_F(ProgramBus, TheProgramsInputFormTakesTheClientsValueUnattended) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const QString doc = serialDocument();
    const QList<QJsonObject> answers = client({
        QJsonArray{"connect"},
        QJsonArray{"start", 0},
        QJsonArray{"pid", 0},
        QJsonArray{"create", 0},
        call("OpenDocument", "s", {doc}),
        call("SetActiveDocument", "s", {doc}),
        call("SetDataValue", "ss", {"Code", "V42"}),
        call("SetUseInputForm", "b", {true}),
        call("SetInputFormMode", "i", {2}),
        call("Print", "sis", {"Page", 3, ""}),
        QJsonArray{"release", 0},
    });
    ASSERT_EQ(11, answers.size());
    EXPECT_EQ(1, answers[1].value("value").toInt()) << "the bus started the program";
    const QString process = "/proc/" + QString::number(answers[2].value("value").toInteger());
    EXPECT_TRUE(answers[3].value("path").toString().startsWith("/PrintServer/"));
    EXPECT_EQ(true, answers[4].value("value").toBool())
        << answers[4].value("message").toString().toStdString() << programLog();
    EXPECT_EQ(true, answers[6].value("value").toBool()) << "the document has the variable";
    EXPECT_EQ(true, answers[9].value("value").toBool())
        << answers[9].value("message").toString().toStdString() << programLog();
    EXPECT_TRUE(answers[10].contains("value")) << "Release answers nothing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(process); }, ProgramWaitMs))
        << "the program ends once its last object is freed";
    const auto dialog = findComClass(CLASS_OleFormul);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ("Formulary.so", QFileInfo(dialog->Library).fileName())
        << "the program registered the library's input dialog over the fake";

    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(1, pdfPages());
    QStringList expected(10, QString());
    for (int i = 0; i < 3; ++i)
        expected[i] = "V42";
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
}

// gdbus's call starts the program, makes an object and leaves the bus with its answer: the
// program frees the object and ends.
TEST_F(ProgramBus, AClientThatLeavesTheBusEndsTheProgramItStarted) {
    REQUIRE_PEER("gdbus");
    QProcess gdbus;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
    gdbus.setProcessEnvironment(env);
    gdbus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gdbus.start("gdbus", {"call", "--session", "--dest", "com.morvisystems.Vantu", "--object-path",
                          "/PrintServer", "--timeout", QString::number(ProgramWaitMs / 1000),
                          "--method", "com.morvisystems.Vantu.PrintServerFactory.Create"});
    ASSERT_TRUE(gdbus.waitForFinished(2 * ProgramWaitMs));
    EXPECT_EQ(0, gdbus.exitCode());
    const QString created = QString::fromUtf8(gdbus.readAllStandardOutput());
    EXPECT_TRUE(created.contains("'/PrintServer/Object1'")) << created.toStdString();

    QDBusConnection probe = QDBusConnection::connectToBus(m_bus->address(), "probe");
    ASSERT_TRUE(probe.isConnected());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !probe.interface()->isServiceRegistered("com.morvisystems.Vantu").value(); },
        ProgramWaitMs))
        << "the program ends once the client that left freed its object";
    QDBusConnection::disconnectFromBus("probe");
}

} // namespace
