/*
 * Prints a page of labels and turns it into something a test can compare. Page data goes into a
 * structured storage, the page view prints from that storage into a PDF, pdftoppm draws the PDF as
 * a picture, and zbar reads the bars back from a picture. SetUp installs a text factory and fills
 * the job record the view is built on, so it has to run before any printing. History and error log
 * are read from files left by the run.
 */
#include "PrintViewFixtures.h"

#include "common/ProgramState.h"

#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "platform/filer/Filer.h"
#include "platform/path/Path.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Command.h"
#include "testing/PainterPrinter.h"
#include "vantu/designer/gWPrintView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPageSize>
#include <QPdfWriter>

#include <dlfcn.h>

namespace vantu::designer::testing {

using namespace document;

// The writer and the handle share one storage, so what Header and Page write is what the view
// reads through Storage().
TPrintValues::TPrintValues(const QString& Path) {
    m_storage = storage::Storage::create(Path);
    m_writer = std::make_unique<TStructuredFile>(m_storage);
    m_handle = new TTestStorage(m_storage);
}

// The value travels in a member of the writer: the caller sets the one matching Kind first, or the
// stream gets whatever that member last held.
void TPrintValues::write(const QString& Name, int Kind) {
    m_writer->OpenWrite(Name);
    m_writer->WriteValue(Name, Kind);
}

void TPrintValues::Header(const QStringList& FixedNames, const QStringList& FixedValues,
                          const QStringList& VariableNames) {
    if (!FixedNames.isEmpty()) {
        m_writer->StringListValue = FixedNames;
        write(QStringLiteral("FixedNames"), vkStringList);
        m_writer->WideStringListValue = FixedValues;
        write(QStringLiteral("FixeddValues"), vkWideStringList);
    }
    // Written even when the list is empty, unlike the fixed streams.
    m_writer->StringListValue = VariableNames;
    write(QStringLiteral("VariableNames"), vkStringList);
    m_writer->CloseStreams();
}

void TPrintValues::Page(const std::vector<QPoint>& Offsets, const QMap<int, QStringList>& Labels) {
    // Label streams of the page before are removed first; otherwise a label missing from this
    // page's Labels would still show its old values.
    m_writer->CloseStreams();
    for (const storage::ElementInfo& E : m_storage->elements())
        if (E.name.startsWith(QStringLiteral("Lbl"), Qt::CaseInsensitive))
            m_storage->destroyElement(E.name);
    for (auto L = Labels.begin(); L != Labels.end(); ++L) {
        m_writer->WideStringListValue = L.value();
        write(QStringLiteral("Lbl") + QString::number(L.key()), vkWideStringList);
    }
    const QString O = QStringLiteral("Offsets");
    m_writer->OpenWrite(O);
    // The points go out as one flat list, x before y: (10, 20) and (30, 40) become 10, 20, 30, 40
    // between the list marks.
    m_writer->WriteValue(O, vkListBegin);
    for (const QPoint& P : Offsets) {
        m_writer->IntegerValue = P.x();
        m_writer->WriteValue(O, vkInteger);
        m_writer->IntegerValue = P.y();
        m_writer->WriteValue(O, vkInteger);
    }
    m_writer->WriteValue(O, vkListEnd);
    m_writer->CloseStreams();
}

void PrintViewTest::SetUp() {
    // A widget application: some cases print what a designer window holds.
    if (!QCoreApplication::instance()) {
        // QApplication keeps references to these arguments, so they are static. The application is
        // never deleted and serves the later cases of the process too.
        static int Argc = 1;
        static char Name[] = "vantu_printview_tests";
        static char* Argv[] = {Name, nullptr};
        new QApplication(Argc, Argv);
    }
    // Removed so that errorLog() returns only what this case logs.
    QFile::remove(ErrorLogFileName());
    // The factory is global state. TearDown puts the saved one back before the fixture's own
    // Factory is destroyed, so no pointer to a dead factory stays installed.
    SavedFactory = GetTextFactory();
    Factory = std::make_unique<TTextFactory>();
    SetTextFactory(Factory.get());
    Info = new vantu::testing::TInfoPValues;
    Info->DocumentFile = Home.filePath(QStringLiteral("Doc.~dct"));
    Info->FormatName = QStringLiteral("A4");
    Info->FormatLibrary = Home.filePath(QStringLiteral("labels.fmt"));
    Info->ResolutionX = Info->ResolutionY = 300;
    // The print history reads its settings through the Data library's settings server, which
    // the program has loaded before any print.
    static void* const Data =
        dlopen(QFile::encodeName(programDir() + QStringLiteral("/Data.so")).constData(), RTLD_NOW);
    (void)Data;
}

void PrintViewTest::TearDown() {
    SetTextFactory(SavedFactory);
}

// Type, narrow bar and height are fixed, so two barcodes made here differ only in field and
// position.
std::unique_ptr<TBarCodeData> PrintViewTest::boundBarcode(const QString& Field, double X,
                                                          double Y) {
    auto D = TBarCodeData::CreateAt(X, Y);
    D->SetBarcodeType(bc_CODE128_Auto);
    D->SetBCText(QStringLiteral("Design"));
    D->Ratio.SetNarrowBar(3);
    D->BarHeight = 30;
    D->UseDefault = false;
    D->DynamicsFieldName = Field;
    return D;
}

void PrintViewTest::useHistory(const QString& Mode, const QStringList& Header) {
    QFile Ini(Home.filePath(QStringLiteral("Vantu.ini")));
    // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for the
    // failure.
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    Ini.write(QStringLiteral("[Historic parameters]\r\nActif=1\r\nMode=%1\r\n"
                             "CurrentGlobalHistoric=H\r\nNbHistorics=1\r\nHistoric0=H\r\n")
                  .arg(Mode)
                  .toLatin1());
    // Closed here so that the settings are on disk before anything reads them.
    Ini.close();
    // The definition written as the history's own files are: a component stream of THistoric.
    static const QMap<QString, QString> Internal = {{"DOCUMENT", "@LabelName"},
                                                    {"PORT", "@Port"},
                                                    {"PRINTER NAME", "@Printername"},
                                                    {"FORMAT NAME", "@LabelFormatName"},
                                                    {"FORMAT SIZE", "@LabelFormatSize"},
                                                    {"QUANTITY", "@Quantity"},
                                                    {"OPERATOR", "@Operator"}};
    filer::TWriter W;
    W.WriteSignature();
    W.WriteStr(QStringLiteral("THistoric"));
    W.WriteStr(QString());
    W.WriteStr(QStringLiteral("Filename"));
    W.WriteString(Home.filePath(QStringLiteral("History.txt")));
    W.WriteStr(QStringLiteral("DisplayFormat.Delimited"));
    W.WriteBoolean(false);
    W.WriteStr(QStringLiteral("Header.WideStrings"));
    // Display names are translated through the table and other names pass unchanged: "QUANTITY" is
    // written as "@Quantity", while a name not in the table is written as given.
    W.WriteListBegin();
    for (const QString& Name : Header)
        W.WriteWideString(Internal.value(Name, Name));
    W.WriteListEnd();
    // The end mark above closes the header names; these two close the component's property list
    // and its list of children.
    W.WriteListEnd();
    W.WriteListEnd();
    QDir().mkpath(Home.filePath(QStringLiteral("Historic")));
    QFile Str(Home.filePath(QStringLiteral("Historic/H.str")));
    ASSERT_TRUE(Str.open(QIODevice::WriteOnly));
    Str.write(W.Data());
}

QStringList PrintViewTest::historyLines() const {
    QFile F(Home.filePath(QStringLiteral("History.txt")));
    if (!F.open(QIODevice::ReadOnly))
        return {};
    const QByteArray Bytes = F.readAll();
    // A file without the little-endian mark yields one telling line, so a comparison fails with
    // the reason instead of garbled text.
    if (!Bytes.startsWith("\xFF\xFE"))
        return {QStringLiteral("no UTF-16 mark")};
    // The mark takes two bytes and each code unit two more: a file of 12 bytes holds (12 - 2) / 2
    // = 5 units.
    const QString Text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(Bytes.constData() + 2), (Bytes.size() - 2) / 2);
    return Text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList PrintViewTest::readBars(const QImage& Picture, const QString& Name) {
    const QString File = Home.filePath(Name + QStringLiteral(".png"));
    Picture.save(File);
    const auto Out =
        vantu::testing::readWithZBar(File.toStdString(), "-Sean2.enable -Sean5.enable");
    // No output from zbar becomes an empty list. Sorting below frees the expectations from the
    // order in which symbols are found.
    QStringList L =
        QString::fromStdString(Out.value_or(std::string())).split(u'\n', Qt::SkipEmptyParts);
    L.sort();
    return L;
}

void PrintViewTest::printToPdf(const QString& Pdf, TPrintValues& Values, TGlyphDataGroups& Faces,
                               int Width, int Height, const std::function<void()>& Page, int Dpi) {
    QPdfWriter Writer(Pdf);
    // Resolution and page size are set before anything is drawn, because they shape the first
    // page.
    Writer.setResolution(Dpi);
    Writer.setPageSize(QPageSize(QPageSize::A4));
    TPrinterVar Holder;
    auto* Printer = new vantu::testing::TPainterPrinter(Writer);
    Holder.PrinterIntf = Printer;
    Info->PrinterVar = &Holder;
    {
        TWPrintView V(Info.get());
        V.SetFormat(Width, Height, 40, 40, QString());
        V.SetGraphicObjectList(Faces);
        // Prepare runs on a storage that holds the header but not yet this page. Page() then
        // writes the page, and only after that can ReadOffsets and PrintPage find its data.
        V.Prepare(Values.Storage());
        V.SetResolution(QPoint(Dpi, Dpi));
        Page();
        V.ReadOffsets(Values.Storage());
        V.PrintPage(Values.Storage(), Holder);
        V.ReleasePrintData();
    }
    // The view is gone by now, and the printer is finished while Holder still refers to it.
    Printer->Finish();
    Holder.PrinterIntf = nullptr;
}

QImage PrintViewTest::printPage(const QString& Name, TGlyphDataGroups& Faces,
                                const QStringList& Names, const std::vector<QPoint>& Offsets,
                                const QMap<int, QStringList>& Labels, int Dpi) {
    const QString Pdf = Home.filePath(QStringLiteral("sheet.pdf"));
    TPrintValues Values(Home.filePath(QStringLiteral("Doc.~gdi")));
    // The header comes first because printToPdf prepares the view from it before the page is
    // written.
    Values.Header({}, {}, Names);
    printToPdf(
        Pdf, Values, Faces, 1500, 900, [&] { Values.Page(Offsets, Labels); }, Dpi);
    const QString Png = Home.filePath(QStringLiteral("sheet"));
    // Drawing at the printing resolution gives one pixel per printer dot, so offsets can be used
    // as pixel positions. With -singlefile the output is named "sheet.png", without a page number.
    vantu::testing::runCommand("pdftoppm -r " + std::to_string(Dpi) + " -png -singlefile " +
                               vantu::testing::shellQuoted(Pdf.toStdString()) + " " +
                               vantu::testing::shellQuoted(Png.toStdString()));
    QImage Sheet(Png + QStringLiteral(".png"));
    // Kept in the build tree's pictures to look at.
    const QString Pictures = programDir() + QStringLiteral("/../pictures");
    QDir().mkpath(Pictures);
    Sheet.save(Pictures + u'/' + Name + QStringLiteral(".png"));
    return Sheet.convertToFormat(QImage::Format_RGB32);
}

QString PrintViewTest::errorLog() const {
    QFile F(ErrorLogFileName());
    // A missing log reads as an empty string, the same as a log without entries.
    return F.open(QIODevice::ReadOnly) ? QString::fromLatin1(F.readAll()) : QString();
}

} // namespace vantu::designer::testing
