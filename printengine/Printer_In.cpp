/*
 * Draws to the running print job and repeats part of the drawing on the mirror, an image of the
 * label in memory. Drawing goes through onCanvases, which sets the tools and runs one paint
 * closure on the printer and, if asked, on the mirror. The mirror is there to be read back:
 * combine and CopyRect take from it what has been drawn already. SetLabelRegion gives the mirror
 * its size and the printer its clip, so it belongs after BeginDoc and before the label's drawing.
 * Between StartBufferFile and StopBufferFile, documents collect in a work file instead of going to
 * the printer.
 */
#include "printengine/Printer_In.h"

#include "common/zErrorMg.h"
#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "platform/numeric/Rounding.h"
#include "platform/ui/MessageService.h"
#include "printengine/EPrinterW.h"
#include "printengine/PdfJoin.h"
#include "printengine/RawOutput.h"

#include <QFile>

namespace vantu::printengine {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundOf(double Value) {
    return static_cast<int>(RoundHalfEven(Value));
}

// Judges by the content, not the file name. A file that cannot be opened counts as no PDF and
// takes the raw path, which reports the failure.
bool isPdfFile(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

} // namespace

TPrinter_In::TPrinter_In(IPrinterDialogs* Dialogs) : m_printer(Dialogs), m_list(m_printer) {
    // A single white pixel stands in until SetLabelRegion sets the size, because a painter cannot
    // work on a null image.
    m_mirror = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    m_mirror.fill(Qt::white);
}

// Runs paint once or twice, so the closure must not change anything outside the painter it gets.
// Without a running job GetCanvas raises before the mirror is touched.
template <class Paint> void TPrinter_In::onCanvases(bool Mirrored, Paint paint) {
    QPainter& printer = m_printer.GetCanvas();
    // Save and restore keep the tools and whatever the closure changes, such as a scale or a clip,
    // from reaching the next drawing. The label's clip was set outside this pair and stays.
    printer.save();
    m_tools.apply(printer);
    paint(printer);
    printer.restore();
    if (!Mirrored)
        return;
    QPainter mirror(&m_mirror);
    // Drawing is given in printer dots: with the mirror's origin at (100, 50), the dot (120, 60)
    // lands on mirror pixel (20, 10).
    mirror.translate(-m_mirrorOrigin);
    m_tools.apply(mirror);
    paint(mirror);
}

bool TPrinter_In::SendFileToPrinter(const QString& FileName) {
    // A page printer's buffer file holds the pages as PDF (StopBufferFile): it goes in as a
    // print of this printer does, through its queue's filters. Other files go in raw.
    if (isPdfFile(FileName) && m_printer.GetPrinters().contains(m_list.GetPrinterName())) {
        // A PDF that the queue refuses is logged and answered with false; it is not tried again as
        // raw data.
        try {
            m_printer.SendPdf(FileName);
            return true;
        } catch (const EPrinterW& e) {
            LogError(QStringLiteral("RPrinter_In"), QStringLiteral("TPrinter_In"),
                     QStringLiteral("SendFileToPrinter"), m_list.GetPrinterName(), &e);
            return false;
        }
    }
    const QString queue =
        rawOutputQueue(m_list.GetCurrentPort(), m_list.portsList(), m_list.GetPrinterName());
    QString error;
    if (sendRawFile(queue, m_printer.Title, FileName, error))
        return true;
    LogError(QStringLiteral("RPrinter_In"), QStringLiteral("TPrinter_In"),
             QStringLiteral("SendFileToPrinter"), queue + QStringLiteral(": ") + error);
    return false;
}

void TPrinter_In::PrinterSetupDialog(WId Owner) {
    // The dialog offers the system's printers as they are now.
    m_list.Refresh();
    m_printer.SetupDialog(Owner);
    // Set even when the dialog was cancelled; the next RefreshPrinter uses it up.
    m_skipRefresh = true;
}

void TPrinter_In::PrinterPropertiesDialog(WId Owner) {
    m_printer.PropertiesDialog(Owner);
    m_skipRefresh = true;
}

void TPrinter_In::BeginDoc() {
    if (m_printer.GetPrinters().isEmpty()) {
        // No printer at all: the program runs, but printing is refused.
        const QString text = TranslateText(QString::fromLatin1(SNoDefaultPrinter));
        messages().messageBox(text, QString(), mtError, mbOK);
        throw EPrinterW(text);
    }
    // With the buffer file "out" the document is written to "outTpDoc" and EndDoc adds it to
    // "outTp". Writing to "outTp" directly would replace the pages of earlier documents.
    const bool buffered = !m_bufferTempFile.isEmpty();
    m_printer.BeginDoc(buffered ? m_bufferTempFile + QStringLiteral("Doc") : QString());
    // The clip and picture of the last label must not carry over into the new document.
    m_clipRegion = QPainterPath();
    m_mirror.fill(Qt::white);
}

void TPrinter_In::EndDoc() {
    // Comes first, because the document's file is written only when the job ends.
    m_printer.EndDoc();
    // Each document of a buffer file adds its pages to the ones before.
    const QString document = m_bufferTempFile + QStringLiteral("Doc");
    // The name is tested first: without buffering, document would be just "Doc", a name that has
    // nothing to do with this job.
    if (!m_bufferTempFile.isEmpty() && QFile::exists(document) &&
        !appendPdf(document, m_bufferTempFile))
        throw EPrinterW(QStringLiteral("Cannot add the pages to \"%1\"").arg(m_bufferTempFile));
}

void TPrinter_In::NewPage() {
    m_printer.NewPage();
    // Puts the label's clip on the painter again for the new page.
    applyClip(m_printer.GetCanvas());
}

// The aborted pages never reach the buffer's work file, and those of earlier documents stay in it.
void TPrinter_In::Abort() {
    m_printer.Abort();
}

// In tenths of a millimetre: a width of 101.6 mm gives 1016.
int32_t TPrinter_In::horzSize() {
    return roundOf(m_printer.paperMm().width() * 10);
}

int32_t TPrinter_In::vertSize() {
    return roundOf(m_printer.paperMm().height() * 10);
}

// Negative means more colours than can be counted, so StretchDraw tests for the range 0 to 2 to
// find a two-colour printer.
int32_t TPrinter_In::numColors() {
    return m_printer.isColor() ? -1 : 2;
}

QString TPrinter_In::GetPortName() {
    return m_list.GetCurrentPort();
}

QStringList TPrinter_In::GetPrinters() {
    return m_list.Reload();
}

void TPrinter_In::SetPrinterName(const QString& Name) {
    const qsizetype position = m_printer.GetPrinters().indexOf(Name);
    if (position >= 0) {
        m_printer.SetPrinterIndex(static_cast<int32_t>(position));
    } else {
        // A native printer: the wrapper keeps to the default printer, when there is one.
        try {
            // Raises when there is no default printer. That is accepted, as a native printer can
            // be chosen without one.
            m_printer.SetPrinterIndex(-1);
        } catch (const EPrinterW&) {
        }
    }
    // The list takes the name in both cases, so a native printer is the current one here even
    // though the wrapper stands on another.
    m_list.SetPrinterName(Name);
}

void TPrinter_In::SetPrinterIndex(int32_t Index) {
    // The index counts in this list, which also holds native printers and so can differ from the
    // wrapper's. It is turned into a name before anything is chosen.
    const QStringList& names = m_list.Reload();
    if (Index < 0 || Index >= names.size())
        throw EPrinterW(QString::fromLatin1(SPrinterIndexError));
    SetPrinterName(names[Index]);
}

void TPrinter_In::GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) {
    fontPitchOf(FontName, PitchAndFamily);
}

int32_t TPrinter_In::TextHeight(const QString& Text) {
    return m_tools.textHeight(m_printer.dpi(), Text);
}

int32_t TPrinter_In::TextWidth(const QString& Text) {
    return m_tools.textWidth(m_printer.dpi(), Text);
}

void TPrinter_In::RefreshPrinter(const QString& Name) {
    if (m_skipRefresh) {
        m_skipRefresh = false; // the dialog's settings stay
        return;
    }
    m_printer.RefreshPrinter(Name);
}

// Only notes the names and creates no file; BeginDoc and EndDoc act on them.
void TPrinter_In::StartBufferFile(const QString& FileName) {
    m_bufferFile = FileName;
    m_bufferTempFile = FileName + QStringLiteral("Tp");
}

void TPrinter_In::StopBufferFile() {
    const QString target = m_bufferFile;
    const QString pages = m_bufferTempFile;
    // Cleared before the files are joined, so buffering is off even if the join raises and the
    // next document goes to the printer.
    m_bufferFile.clear();
    m_bufferTempFile.clear();
    // No pages were collected, so the target stays untouched.
    if (target.isEmpty() || !QFile::exists(pages))
        return;
    const bool joined =
        QFile::exists(target) ? joinPdf(target, pages, target) : QFile::rename(pages, target);
    // A failed join keeps the pages printed since the buffer began.
    if (!joined)
        throw EPrinterW(
            QStringLiteral("Cannot add the pages of \"%1\" to \"%2\"").arg(pages, target));
    // Needed after a join; after a rename there is nothing left under this name.
    QFile::remove(pages);
}

void TPrinter_In::SetBrushColor(uint32_t Color) {
    m_tools.BrushColor = Color;
    // StretchDraw prints this colour white. Changing BrushColor in the tools directly does not
    // change it.
    m_maskColor = Color;
}

void TPrinter_In::SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    // A QRect built from two points includes the second one, hence the minus one: X1 = 10 and X2 =
    // 20 cover the ten dots 10 to 19. The rectangle is only stored here, and ExtTextOut applies
    // it.
    m_clipRect = QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1));
}

void TPrinter_In::applyClip(QPainter& Painter) const {
    // An empty region stands for no clip; set as a path it would hide everything.
    if (m_clipRegion.isEmpty())
        Painter.setClipping(false);
    else
        Painter.setClipPath(m_clipRegion);
}

// Starts a label: sets its clip and gives it a fresh white mirror. BeginDoc empties the region, so
// one set before it would not clip.
void TPrinter_In::SetLabelRegion(double X1, double Y1, double X2, double Y2, double CornerWidth,
                                 double CornerHeight) {
    const QRect frame(QPoint(roundOf(X1), roundOf(Y1)), QPoint(roundOf(X2) - 1, roundOf(Y2) - 1));
    // The region is replaced, not extended. Qt wants radii where the caller gives full widths, so
    // a CornerWidth of 40 becomes a radius of 20.
    m_clipRegion = QPainterPath();
    // The corner ellipse is CornerWidth by CornerHeight.
    m_clipRegion.addRoundedRect(frame, roundOf(CornerWidth) / 2.0, roundOf(CornerHeight) / 2.0);
    // GetCanvas raises without a job, while the mirror can be prepared at any time.
    if (m_printer.Printing())
        applyClip(m_printer.GetCanvas());
    // The mirror covers the label; what is drawn is placed by printer dots.
    m_mirror = QImage(std::max(frame.width(), 1), std::max(frame.height(), 1),
                      QImage::Format_ARGB32_Premultiplied);
    m_mirror.fill(Qt::white);
    m_mirrorOrigin = frame.topLeft();
}

void TPrinter_In::Polygon(const QPolygon& Points) {
    onCanvases(true, [&](QPainter& p) { p.drawPolygon(Points); });
}

void TPrinter_In::Polyline(const QPolygon& Points) {
    onCanvases(true, [&](QPainter& p) { p.drawPolyline(Points); });
}

// Flattens a transparent picture onto what the mirror shows beneath it, so the printer gets an
// opaque image. A picture without an alpha channel is only scaled.
void TPrinter_In::combine(const QRect& Rect, const QImage& Picture) {
    if (Rect.isEmpty() || Picture.isNull())
        return;
    QImage source;
    const QImage scaled = Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(Rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (Picture.hasAlphaChannel()) {
        // What lies under the picture, as the mirror kept it; white beyond the label.
        QImage background(Rect.size(), QImage::Format_ARGB32_Premultiplied);
        background.fill(Qt::white);
        {
            // The inner block ends the painter before the image is passed on. With the mirror's
            // origin at (100, 50), a picture for (130, 70) takes its background from mirror pixel
            // (30, 20).
            QPainter p(&background);
            p.drawImage(QPoint(0, 0), m_mirror, Rect.translated(-m_mirrorOrigin));
            p.drawImage(QPoint(0, 0), scaled);
        }
        source = background;
    } else {
        source = scaled;
    }
    // Drawn on the mirror too, so that a later transparent picture finds this one beneath it.
    onCanvases(true, [&](QPainter& p) { p.drawImage(Rect.topLeft(), source); });
}

// One pixel of the picture becomes one printer dot.
void TPrinter_In::Draw(int32_t X, int32_t Y, const QImage& Picture) {
    combine(QRect(QPoint(X, Y), Picture.size()), Picture);
}

void TPrinter_In::StretchDraw(const QRect& Rect, const QImage& Picture) {
    if (Rect.isEmpty() || Picture.isNull())
        return;
    const int32_t colors = numColors();
    if (colors >= 0 && colors <= 2) {
        // A two-colour printer: the brush colour prints white, every other colour black.
        const QRgb white = ColorToQColor(m_maskColor).rgb() & 0xFFFFFF;
        // Scaling must not blend pixels, because the test below looks for the exact colour and a
        // blend would turn black. With a white brush, 0xFFFFFF stays white and 0x808080 becomes
        // black.
        QImage mask = Picture.convertToFormat(QImage::Format_RGB32)
                          .scaled(Rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        for (int y = 0; y < mask.height(); ++y) {
            // The cast relies on the 32-bit format chosen above, with one QRgb per pixel.
            auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
            for (int x = 0; x < mask.width(); ++x)
                line[x] = (line[x] & 0xFFFFFF) == white ? 0xFFFFFFFF : 0xFF000000;
        }
        // The mirror is left out, so CopyRect and later transparent pictures do not see this
        // image.
        onCanvases(false, [&](QPainter& p) { p.drawImage(Rect.topLeft(), mask); });
        return;
    }
    onCanvases(false, [&](QPainter& p) { p.drawImage(Rect, Picture); });
}

int32_t TPrinter_In::PlayMetafile(const QRect& Rect, const QPicture& Metafile) {
    const QRect bounds = Metafile.boundingRect();
    // An empty picture or target answers 0, which also keeps the divisions below from a zero size.
    if (Metafile.isNull() || bounds.isEmpty() || Rect.isEmpty())
        return 0;
    onCanvases(false, [&](QPainter& p) {
        // The steps act on the picture in reverse order: its corner moves to zero, it is scaled,
        // then moved to Rect. Bounds 200 wide in a Rect 600 wide give a factor of 3.
        p.translate(Rect.topLeft());
        p.scale(double(Rect.width()) / bounds.width(), double(Rect.height()) / bounds.height());
        p.translate(-bounds.topLeft());
        // A picture plays scaled by its device's resolution over its own; its units are
        // meant as given.
        p.scale(double(Metafile.logicalDpiX()) / p.device()->logicalDpiX(),
                double(Metafile.logicalDpiY()) / p.device()->logicalDpiY());
        // Qt enlarges a 96 dpi picture on a 300 dpi printer by 3.125; the scale of 96 / 300 = 0.32
        // just before cancels that.
        p.drawPicture(0, 0, Metafile);
    });
    return 1;
}

void TPrinter_In::TextOut(int32_t X, int32_t Y, const QString& Text) {
    // Read before onCanvases, since dpi can raise and a raise inside the closure would skip the
    // painter's restore.
    const int32_t dpi = m_printer.dpi();
    onCanvases(false,
               [&](QPainter& p) { m_tools.drawText(p, dpi, X, Y, Text, m_tools.BrushStyle != 1); });
}

void TPrinter_In::CopyRect(const QRect& Dest, const QRect& Source) {
    // Copied before drawing, so Source and Dest may overlap. Only what was drawn with mirroring
    // can be found here, and parts of Source beyond the mirror come out transparent.
    const QImage copy = m_mirror.copy(Source.translated(-m_mirrorOrigin))
                            .scaled(Dest.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    onCanvases(true, [&](QPainter& p) { p.drawImage(Dest.topLeft(), copy); });
}

void TPrinter_In::FillRect(const QRect& Rect) {
    onCanvases(true, [&](QPainter& p) { p.fillRect(Rect, m_tools.brush()); });
}

void TPrinter_In::ExtTextOut(int32_t X, int32_t Y, const QString& Text) {
    const int32_t dpi = m_printer.dpi();
    onCanvases(false, [&](QPainter& p) {
        // Without a label region the rectangle is the only clip; with one, the text must stay
        // inside both. The restore in onCanvases removes the rectangle again.
        p.setClipRect(m_clipRect, m_clipRegion.isEmpty() ? Qt::ReplaceClip : Qt::IntersectClip);
        m_tools.drawText(p, dpi, X, Y, Text);
    });
}

// Draws like ExtTextOut but without the rectangle of SetClipRect; the label's own clip still
// holds.
void TPrinter_In::TextOutW(int32_t X, int32_t Y, const QString& Text) {
    const int32_t dpi = m_printer.dpi();
    onCanvases(false, [&](QPainter& p) { m_tools.drawText(p, dpi, X, Y, Text); });
}

int32_t TPrinter_In::GetTextOffset() {
    // A font size of 12 gives 2 + 4 = 6. Halves go to the even number: size 3 gives 4.5 and so 4,
    // size 9 gives 5.5 and so 6.
    return static_cast<int32_t>(RoundHalfEven(m_tools.FontSize / 6.0 + 4));
}

int32_t TPrinter_In::GetTextDescent(const QString& Text) {
    const int32_t dpi = m_printer.dpi();
    // What the text height leaves below the baseline: a height of 40 dots with an ascent of 32
    // gives 8.
    return m_tools.textHeight(dpi, Text) - m_tools.ascent(dpi);
}

} // namespace vantu::printengine
