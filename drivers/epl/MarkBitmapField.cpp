#include "drivers/epl/MarkBitmapField.h"

#include "drivers/engine/DrvMessages.h"
#include "drivers/engine/PcxWriter.h"
#include "drivers/epl/EplText.h"
#include "drivers/epl/Mark.h"
#include "drivers/epl/MarkFieldCheck.h"

#include <new>

namespace vantu::epl {

namespace {

QByteArray num(int64_t Value) {
    return QByteArray::number(static_cast<qlonglong>(Value));
}

} // namespace

TMarkBitmapField::TMarkBitmapField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericBitmapField(Record, Model), m_mark(Model) {
    CentreOnWidth = false;
}

QByteArray TMarkBitmapField::EncodePicture() const {
    drvengine::TPcxLayout layout;
    layout.Width = PixelWidth;
    layout.Height = PixelHeight;
    layout.HeaderResolution1 = m_mark.GetResolutionY();
    layout.HeaderResolution2 = m_mark.GetResolutionX();
    layout.WidenWindow = m_mark.Family() == TEplFamily::P || m_mark.Family() == TEplFamily::QB;
    layout.MaxRun = 63;
    // A byte that reaches 64 goes behind a count byte.
    layout.LiteralLimit = 63;
    return drvengine::writePcx(Work.constData(), RowStride(), layout);
}

void TMarkBitmapField::Generate() {
    if (ByteCount <= 0 || Bits == nullptr)
        return;
    const TMarkData& s = m_mark.PrinterData();
    const uint8_t kind = m_record.Picture.Flag;
    const bool following = (m_mark.GetJobFlags() & 2) != 0;
    // A fixed picture goes with the first label; the printer keeps it stored and the label's
    // fixed part places it again. Whole labels place it again, and download it again, as
    // each of them deletes every graphic.
    if (kind == 0 && (s.WorkMode == 2 || (following && !m_mark.SendsWholeLabels())))
        return;
    const bool download = kind != 0 || !following || m_mark.SendsWholeLabels();
    const TMarkFieldCheck check(*this, Name);
    // The engine could not copy the picture: the label cannot be printed whole.
    if (Work.isEmpty() && PixelHeight > 0 && BytesPerRow > 0)
        check.Refuse(drvengine::SPictureWithoutMemory);
    const int32_t x = X1;
    const int32_t y = Y1;
    check.Position({x, y});
    QByteArray image;
    try {
        image = EncodePicture();
    } catch (const std::bad_alloc&) {
        check.Refuse(drvengine::SPictureWithoutMemory);
    }
    const char letter = s.WorkMode == 3 && kind != 0 ? 'H' : 'Q';
    const TQBData& qb = m_mark.QBData();
    const bool inline_ = m_mark.Family() == TEplFamily::QB &&
                         !(qb.MemoryCard != 0 && s.WorkMode != 3 && !qb.GraphicInMemory);
    if (inline_) {
        WriteText(letter, "GX" + num(x) + "," + num(y) + "," + num(image.size()) + image);
        const char end = qb.MemoryCard != 0 && s.WorkMode != 3 ? 'D' : letter;
        WriteText(end, QByteArray("\r\n\0", 3));
    } else {
        const QByteArray name = quotedName(m_mark.PictureName("G" + num(y) + num(x), x, y));
        if (download) {
            WriteText('D', Crlf + ("GK" + name) + Crlf);
            WriteText('D', "GM" + name + num(image.size()) + Crlf + image + Crlf);
        }
        WriteText(letter, "GG" + num(x) + "," + num(y) + "," + name + Crlf);
    }
    if (kind == 2)
        m_mark.PrinterData().VariablePicture = true;
}

} // namespace vantu::epl
