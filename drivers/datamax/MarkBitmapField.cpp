/*
 * Each picture becomes two pieces of output: a download of its image data under letter I, and a
 * record under the field's own letter that places the stored image. Both carry the same name,
 * which is how the record finds the image. Generate checks the position and encodes the data
 * before it writes, so a failed check raises with nothing written.
 */
#include "drivers/datamax/MarkBitmapField.h"

#include "drivers/datamax/DplPictures.h"
#include "drivers/datamax/DplText.h"
#include "drivers/datamax/Mark.h"
#include "drivers/datamax/MarkFieldManager.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/engine/PcxWriter.h"
#include "platform/numeric/Rounding.h"

#include <new>

namespace vantu::datamax {

TMarkBitmapField::TMarkBitmapField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericBitmapField(Record, Model), m_mark(Model) {}

// Work holds the picture's rows, RowStride() bytes apart, in all three formats. A format outside 0
// to 2 leaves Format at the caller's 0, which Generate reads as no download.
bool TMarkBitmapField::encode(QByteArray& Data, char& Format) const {
    const int32_t stride = RowStride();
    switch (m_mark.PrinterData().GraphicFormat) {
    case 0:
        Format = 'F';
        Data = hexImage(Work.constData(), stride, PixelWidth, PixelHeight);
        return true;
    case 1: {
        Format = 'P';
        drvengine::TPcxLayout layout;
        layout.Width = PixelWidth;
        layout.Height = PixelHeight;
        // The printer reads its resolutions the other way round.
        layout.HeaderResolution1 = m_mark.GetResolutionY();
        layout.HeaderResolution2 = m_mark.GetResolutionX();
        layout.WidenWindow = true;
        layout.MaxRun = 62;
        layout.LiteralLimit = 63;
        Data = drvengine::writePcx(Work.constData(), stride, layout);
        return true;
    }
    case 2:
        Format = 'B';
        // The last argument is the resolution per metre: 8 units per millimetre become 8000.
        Data = bmpImage(Work.constData(), stride, PixelWidth, PixelHeight,
                        static_cast<int32_t>(RoundHalfEven(m_mark.GetUnitsPerMillimetre() * 1000)));
        return true;
    default:
        return false;
    }
}

void TMarkBitmapField::Generate() {
    if (ByteCount <= 0 || Bits == nullptr)
        return;
    const TMarkFieldManager units(m_mark, *this, Name);
    // The engine could not copy the picture: the label cannot be printed whole.
    if (Work.isEmpty() && PixelHeight > 0 && BytesPerRow > 0)
        units.Refuse(drvengine::SPictureWithoutMemory);
    const int32_t column = units.Column(BoxLeft);
    // DPL rows count upward, so the record is placed by the picture's bottom edge, not its top.
    const int32_t row = units.Row(BoxTop + PixelHeight);
    const QByteArray rowText = units.Fixed(row, 4, "row");
    const QByteArray placement = rowText + units.Fixed(column, 4, "column");
    const TMarkData& printer = m_mark.PrinterData();
    if (printer.GraphicFormat == 0)
        units.Within(hexRowLength(PixelWidth), 0xFF, 2, "row length");

    QByteArray data;
    char format = 0;
    try {
        // Running out of memory here becomes an ordinary field refusal, so the label fails with a
        // message naming the field.
        encode(data, format);
    } catch (const std::bad_alloc&) {
        units.Refuse(drvengine::SPictureWithoutMemory);
    }
    // The numbers are joined without padding: label 1, row 250, column 30 hand "125030" to
    // PictureName.
    const QByteArray name =
        m_mark.PictureName(QByteArray::number(m_mark.GetLabelCounter()) + QByteArray::number(row) +
                           QByteArray::number(column));
    if (format != 0) {
        const QByteArray stx(1, printer.StxChar);
        const QByteArray soh(1, printer.SohChar);
        const QByteArray module(1, static_cast<char>(printer.MemoryModule));
        QByteArray download;
        if (format == 'F') {
            download = stx + "I" + module + "AF" + name + Crlf + data + "FFFF" + Crlf;
        } else {
            // Binary data: the immediate commands are switched off first.
            const QByteArray resume = soh + "B" + Crlf;
            download = soh + "D" + Crlf + stx + "I" + module + format + name + Crlf + data + Crlf +
                       resume + resume + resume;
        }
        WriteText('I', download);
    }
    WriteText(units.Letter(), units.MirrorLine() + "1Y11000" + placement + name + Crlf);
}

} // namespace vantu::datamax
