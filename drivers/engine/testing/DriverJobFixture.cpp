/*
 * Makes labels, jobs and raw field records for driver tests and runs them. A drawing copies each
 * test object into reusable print objects and hands them either to a native printer or to a
 * driver. A job supplies the folders, the format and the info object that both routes receive. The
 * run functions keep the call order of a real job: setup, begin, the labels one by one, end. The
 * counter labels and the counter command lines are a pair, the second being the text expected for
 * the first.
 */
#include "drivers/engine/testing/DriverJobFixture.h"

#include "common/DynamicIntFactory.h"
#include "drivers/engine/Code128Plan.h"
#include "drivers/engine/SpoolFiles.h"
#include "format/IFormat_It.h"
#include "platform/com/ComObj.h"

#include <QFile>

namespace vantu::drvengine::testing {

// The bounds are nominal: 200 wide and 40 high for each line, so three lines give 120. An object
// without lines still gets the height of one.
TTestObject TTestObject::text(const QString& Name, QPoint Origin, const QStringList& Lines) {
    TTestObject object;
    object.Kind = Text;
    object.Name = Name;
    object.Origin = Origin;
    object.Bounds = QRect(Origin, QSize(200, 40 * qMax<qsizetype>(1, Lines.size())));
    object.Lines = Lines;
    return object;
}

TTestObject TTestObject::barcode(const QString& Name, QPoint Origin, const QString& Data) {
    TTestObject object;
    object.Kind = BarCode;
    object.Name = Name;
    object.Origin = Origin;
    object.Bounds = QRect(Origin, QSize(300, 100));
    object.Data = Data;
    return object;
}

// Padded to four digits, so 7 becomes "0007"; a longer number such as 12345 is not cut.
QString counterText(int32_t N) {
    return QStringLiteral("%1").arg(N, 4, 10, QLatin1Char('0'));
}

TTestLabel counterLabel(const QString& Value, QPoint At) {
    // With At at 0,0 these offsets are the 20,30 and 20,100 that counterLines writes, so both have
    // to change together.
    TTestLabel label{TTestObject::text("Counter", At + QPoint(20, 30), {Value}),
                     TTestObject::barcode("Code", At + QPoint(20, 100), Value)};
    for (TTestObject& object : label)
        object.Marker = 2;
    return label;
}

// A First of 5 and a Count of 3 give 0005, 0006 and 0007; a Count of 0 gives no labels.
std::vector<TTestLabel> counterLabels(int32_t Count, int32_t First) {
    std::vector<TTestLabel> labels;
    for (int32_t n = First; n < First + Count; ++n)
        labels.push_back(counterLabel(counterText(n)));
    return labels;
}

// Takes First before Count, the reverse of counterLabels. Both are int32_t, so swapped arguments
// compile without a word.
QByteArray counterLines(int32_t First, int32_t Count) {
    QByteArray lines;
    for (int32_t n = First; n < First + Count; ++n) {
        const QByteArray counter = counterText(n).toLatin1();
        const int32_t check = code128CheckValue(counter);
        // The check value ends the bar code data as a character. Below 95 it is the value plus 32,
        // so 33 becomes "A"; from 95 on it is ">" and a digit, so 95 becomes ">1" and 102 becomes
        // ">8".
        lines += "T0 20,30 R0 FA M1 " + counter + "\nB1 20,100 R0 CODE128 2:4 H100 >6" + counter +
                 (check < 95 ? QByteArray(1, char(check + 32))
                             : QByteArray(">") + char('1' + check - 95)) +
                 "\nEND Q1\n";
    }
    return lines;
}

// One object of each kind and one header, created once and filled again for every test object.
TTestDrawing::TTestDrawing()
    : m_header(InterfaceCast<IFieldHeader_It>(CreateComObject(CLASS_FieldHeader))),
      m_text(InterfaceCast<IPrintText_It>(CreateComObject(CLASS_PrintText))),
      m_barcode(InterfaceCast<IPrintBarCode_It>(CreateComObject(CLASS_PrintBarCode))),
      m_line(InterfaceCast<IPrintLine_It>(CreateComObject(CLASS_PrintLine))),
      m_box(InterfaceCast<IPrintBox_It>(CreateComObject(CLASS_PrintBox))),
      m_bitmap(InterfaceCast<IPrintBitmap_It>(CreateComObject(CLASS_PrintBitmap))) {}

// Sets every header field used here on each call, as the header still holds the values of the
// object before.
void TTestDrawing::fillHeader(const TTestObject& Object) {
    int32_t code = 1;
    switch (Object.Kind) {
    case TTestObject::Text:
        code = 1;
        break;
    case TTestObject::BarCode:
        code = 2;
        break;
    case TTestObject::Line:
        code = 3;
        break;
    // A filled box has a code of its own, while Picture and Graphic share one below and differ
    // only in the method that is called with them.
    case TTestObject::Box:
        code = Object.Filled ? 7 : 4;
        break;
    case TTestObject::Picture:
    case TTestObject::Graphic:
        code = 6;
        break;
    }
    m_header->SetObjectCode(code);
    m_header->SetOrigin(Object.Origin.x(), Object.Origin.y());
    m_header->SetBounds(Object.Bounds);
    m_header->SetColor(0);
    m_header->SetName(Object.Name);
    m_header->SetAngle(Object.Angle);
    m_header->SetMarker(Object.Marker);
}

// Fills only the print object of this kind. The settings a test object has no field for are set to
// fixed values, so that nothing depends on the objects' defaults.
void TTestDrawing::fillKind(const TTestObject& Object) {
    switch (Object.Kind) {
    case TTestObject::Text: {
        // Each line as the main program's texts carry it: a leading character, the line, CR LF.
        QString text;
        for (const QString& line : Object.Lines)
            text += QStringLiteral("\r") + line + QStringLiteral("\r\n");
        m_text->SetText(text);
        m_text->SetFontName(Object.FontName);
        m_text->SetFontSize(0, Object.FontSize);
        m_text->SetCharSpacing(0);
        m_text->SetCounter1(Object.SerialMode);
        m_text->SetCounter2(0);
        m_text->SetCounter3(0);
        break;
    }
    case TTestObject::BarCode:
        m_barcode->SetBarcodeType(Object.BarcodeType);
        m_barcode->SetData(Object.Data);
        m_barcode->SetNarrowBar(Object.NarrowBar);
        m_barcode->SetWideBar(Object.WideBar);
        // A ratio above 0 is used as given. Otherwise it comes from the bars: 5 over 2 gives 2.5,
        // the cast keeping the fraction, and a narrow bar of 0 counts as 1 to avoid dividing by
        // zero.
        m_barcode->SetWideRatio(Object.WideRatio > 0 ? Object.WideRatio
                                                     : static_cast<double>(Object.WideBar) /
                                                           qMax(1, Object.NarrowBar));
        m_barcode->SetBarHeight(Object.BarHeight);
        m_barcode->SetGuardHeight(0);
        m_barcode->SetShowReadable(Object.ShowReadable);
        m_barcode->SetOption(Object.Option);
        m_barcode->SetCounter1(Object.SerialMode);
        m_barcode->SetCounter2(0);
        m_barcode->SetCounter3(0);
        break;
    case TTestObject::Line:
        m_line->SetEndPoint(Object.End.x(), Object.End.y());
        m_line->SetDirection(Object.Direction);
        m_line->SetLineWidth(Object.LineWidth);
        break;
    case TTestObject::Box:
        m_box->SetCorner(Object.End.x(), Object.End.y());
        m_box->SetRadii(0, 0);
        m_box->SetFlag1(false);
        m_box->SetFilled(Object.Filled);
        m_box->SetLineWidth(Object.LineWidth);
        break;
    case TTestObject::Picture:
    case TTestObject::Graphic:
        m_bitmap->SetWidth(Object.Image.width());
        m_bitmap->SetHeight(Object.Image.height());
        // Passed as a pointer to the object's own image, which stays alive through the print call
        // that follows.
        m_bitmap->SetBitmap(&Object.Image);
        break;
    }
}

// Fills the shared header and print object, then calls the method for the kind and returns the
// printer's answer, where PrintLabel takes 0 as success.
int32_t TTestDrawing::PrintObject(IPrinterNative_It& Printer, const TTestObject& Object) {
    fillHeader(Object);
    fillKind(Object);
    switch (Object.Kind) {
    case TTestObject::Text:
        return Printer.PrintText(m_text.get(), m_header.get());
    case TTestObject::BarCode:
        return Printer.PrintBarCode(m_barcode.get(), m_header.get());
    case TTestObject::Line:
        return Printer.PrintLine(m_line.get(), m_header.get());
    case TTestObject::Box:
        return Printer.PrintBox(m_box.get(), m_header.get());
    case TTestObject::Picture:
        return Printer.PrintBitmap(m_bitmap.get(), m_header.get());
    case TTestObject::Graphic:
        return Printer.PrintGraphic(m_bitmap.get(), m_header.get());
    }
    // Reached only by a Kind outside the enumeration; being other than 0, it counts as a failure.
    return -1;
}

bool TTestDrawing::PrintLabel(IPrinterNative_It& Printer, const TTestLabel& Label) {
    bool ok = true;
    // The print call stands left of the "&&", so the remaining objects are still printed after one
    // has failed.
    for (const TTestObject& object : Label)
        ok = PrintObject(Printer, object) == 0 && ok;
    return ok;
}

// The driver's counterpart of PrintObject: the same filling, but the Add methods also take the job
// info. The answer is passed on without being judged.
int32_t TTestDrawing::AddObject(IDrv_ItGe& Driver, const TTestObject& Object, IInfoP_It* Info) {
    fillHeader(Object);
    fillKind(Object);
    switch (Object.Kind) {
    case TTestObject::Text:
        return Driver.AddTextField(m_text.get(), m_header.get(), Info);
    case TTestObject::BarCode:
        return Driver.AddBarCodeField(m_barcode.get(), m_header.get(), Info);
    case TTestObject::Line:
        return Driver.AddLineField(m_line.get(), m_header.get(), Info);
    case TTestObject::Box:
        return Driver.AddBoxField(m_box.get(), m_header.get(), Info);
    case TTestObject::Picture:
        return Driver.AddBitmapField(m_bitmap.get(), m_header.get(), Info);
    case TTestObject::Graphic:
        return Driver.AddGraphicField(m_bitmap.get(), m_header.get(), Info);
    }
    return -1;
}

// The format library's path has to be set before AddFormat, which reads it from the info. A new
// job thus has one format of 1000 by 500, under the name the info refers to.
TTestJob::TTestJob() : m_info(new TTestInfoP) {
    m_info->WorkFolder = m_folder.path();
    m_info->DocumentFile = m_folder.filePath(QStringLiteral("Label.dct"));
    m_info->FormatLibrary = m_formats.filePath(QStringLiteral("Formats.fmt"));
    m_info->FormatName = QStringLiteral("Test format");
    AddFormat(m_info->FormatName, 1000, 500);
}

// Describes one row of labels. The row's width counts the gaps only between labels: three of 300
// with a gap of 20 give 3 * 300 + 2 * 20 = 940. A single label has no gap in it, whatever
// AcrossGap says.
TFormatData rowFormat(const QString& Name, int32_t Width, int32_t Height, int32_t Across,
                      int32_t AcrossGap) {
    TFormatData data;
    data.FormatType = Across > 1 ? 2 : 1;
    data.FormatName = Name;
    data.LabWidth = Width;
    data.LabHeight = Height;
    data.LabAccross = Across;
    data.LabDown = 1;
    data.HGap = AcrossGap;
    data.VGap = 30;
    data.SupWidth = Across * Width + (Across - 1) * AcrossGap;
    data.SupHeight = Height;
    return data;
}

bool TTestJob::AddFormat(const QString& Name, int32_t Width, int32_t Height, int32_t Across,
                         int32_t AcrossGap) {
    ComPtr<IFormat_It> format;
    GetFormatIntf(format);
    // Without the format interface nothing is added, and there is nothing to release.
    if (!format)
        return false;
    TFormatData data = rowFormat(Name, Width, Height, Across, AcrossGap);
    format->AddFormat(m_info->FormatLibrary, &data);
    ReleaseFormatIntf(format);
    return true;
}

// Lies in the folder the info names as WorkFolder; runDriverJob deletes this file before a run and
// reads it afterwards.
QString TTestJob::CommandFile() const {
    return m_folder.filePath(QLatin1String(CommandFileName));
}

TDriverJobResult runDriverJob(IDrv_ItGe& Driver, TTestJob& Job, const QString& Model,
                              int32_t PrinterNumber, const std::vector<TTestLabel>& Labels) {
    TDriverJobResult result;
    // Removes what an earlier run of the same job left, so that Commands can only hold the output
    // of this one.
    QFile::remove(Job.CommandFile());
    TTestDrawing drawing;
    Driver.SelectModel(Model, PrinterNumber);
    Driver.BeginJob(Job.InfoIntf(), Job.Info().CopyCount);
    // The answers are collected, not judged, so a refused field does not stop the run.
    // FieldAnswers is one flat list over all labels: two labels of two objects give four entries,
    // in the order they were drawn.
    for (const TTestLabel& label : Labels) {
        result.BeginLabelAnswers << Driver.BeginLabel(Job.InfoIntf());
        for (const TTestObject& object : label)
            result.FieldAnswers << drawing.AddObject(Driver, object, Job.InfoIntf());
        result.EndLabelAnswers << Driver.EndLabel();
    }
    Driver.EndJob();
    // Opened only after EndJob, so that what the driver writes at the end is included. If there is
    // no file, Commands stays empty.
    QFile file(Job.CommandFile());
    if (file.open(QIODevice::ReadOnly))
        result.Commands = file.readAll();
    return result;
}

// Job info, copies and title are set before the document begins. The answer is true only when
// every step succeeded, EndDoc included.
bool runNativeDocument(IPrinterNative_It& Printer, TTestJob& Job,
                       const std::vector<TTestLabel>& Labels, const QString& Title) {
    TTestDrawing drawing;
    Printer.SetJobInfo(Job.InfoIntf());
    Printer.SetCopies(Job.Info().CopyCount);
    Printer.SetTitle(Title);
    if (!Printer.BeginDoc(Title))
        return false;
    for (size_t i = 0; i < Labels.size(); ++i) {
        // NewPage comes only between labels, so three labels make two calls and a single label
        // makes none.
        if (i > 0 && !Printer.NewPage())
            return false;
        // PrintLabel has tried all objects of the label by the time it reports a failure; the
        // document is then aborted and not ended.
        if (!drawing.PrintLabel(Printer, Labels[i])) {
            Printer.Abort();
            return false;
        }
    }
    return Printer.EndDoc();
}

// The record keeps a pointer into Data and no copy, so the caller has to keep the byte array alive
// and unchanged while the record is in use; a temporary will not do. The bounds are a nominal 200
// by 40 from X, Y.
TDriverFieldRecord fieldRecord(uint16_t Kind, int32_t X, int32_t Y, const QByteArray& Data) {
    TDriverFieldRecord r;
    r.Header.ObjectCode = Kind;
    r.Header.X = X;
    r.Header.Y = Y;
    r.Header.Left = X;
    r.Header.Top = Y;
    r.Header.Right = X + 200;
    r.Header.Bottom = Y + 40;
    r.Header.Data = Data.constData();
    r.Header.DataLength = static_cast<int32_t>(Data.size());
    r.Header.FieldNumber = -1;
    r.Barcode.RatioIndex = -1;
    return r;
}

// Rows receives the packed bits and belongs to the caller, because the record only points to them.
// It has to outlive the record.
TDriverFieldRecord pictureRecord(const QByteArray& Name, int32_t X, int32_t Y, const QImage& Image,
                                 QByteArray& Rows) {
    // Rows are padded to whole 16-bit words: a width of 16 takes 2 bytes and a width of 17 takes
    // 4.
    const int32_t rowBytes = (Image.width() + 15) / 16 * 2;
    Rows = QByteArray(static_cast<qsizetype>(rowBytes) * Image.height(), '\0');
    // Pixels darker than 128 set their bit, the leftmost pixel in the highest bit. For x = 10 that
    // is byte 1 of the row and 0x80 >> 2 = 0x20. Light pixels keep the zero the array was filled
    // with.
    for (int32_t y = 0; y < Image.height(); ++y)
        for (int32_t x = 0; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 128)
                Rows[static_cast<qsizetype>(y) * rowBytes + x / 8] |=
                    static_cast<char>(0x80 >> (x % 8));
    // Made only once the rows are complete, since it takes their address and length.
    TDriverFieldRecord r = fieldRecord(6, X, Y, Rows);
    r.Header.Name = Name;
    // Replaces the nominal bounds with the real size of the picture.
    r.Header.Right = X + Image.width();
    r.Header.Bottom = Y + Image.height();
    r.Picture.Width = Image.width();
    r.Picture.Height = Image.height();
    return r;
}

QImage testPicture(int32_t Width, int32_t Height) {
    QImage image(Width, Height, QImage::Format_Mono);
    // A mono image stores colour indexes, so the table decides what is black: index 1 here, which
    // is what setPixel writes below.
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    // A new QImage has undefined contents, and the loop does not reach the padding bits at the end
    // of each row.
    image.fill(0);
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x) {
            // A frame, a diagonal, and a block in the top left corner.
            const bool frame = x == 0 || y == 0 || x == Width - 1 || y == Height - 1;
            // The last term scatters single pixels, one in every eleven along a row: in row 5 they
            // are x = 1, 12 and 23, as 1 * 7 + 5 * 3 = 22 divides by 11. The rows thus differ, and
            // a shifted or swapped row shows up.
            const bool black =
                frame || x == y || (x < Width / 3 && y < Height / 4) || ((x * 7 + y * 3) % 11 == 0);
            image.setPixel(x, y, black ? 1 : 0);
        }
    return image;
}

} // namespace vantu::drvengine::testing
