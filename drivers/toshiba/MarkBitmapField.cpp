/*
 * Writes a picture as one command made of a header, the rows and the two terminators. Place sets
 * the corners from the box's top left and the pixel size, and Generate checks them against the
 * digits of the header before it builds a buffer. The high-speed setting decides both the header
 * and the body encoding, so the two must be chosen together. The finished buffer goes to the
 * sequence file in a single write.
 */
#include "drivers/toshiba/MarkBitmapField.h"

#include "drivers/engine/DrvMessages.h"
#include "drivers/toshiba/TecCommand.h"
#include "drivers/toshiba/TecMessages.h"

namespace vantu::toshiba {

// ---- TMarkBitmapField ----

TMarkBitmapField::TMarkBitmapField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericBitmapField(Record, Model), m_mark(Model) {
    CounterNumbering = true;
    CentreOnWidth = Model.CentresFields();
}

void TMarkBitmapField::Place() {
    X1 = m_mark.UnitsX(BoxLeft);
    // Converts the absolute right edge instead of adding a converted width, so rounding errors do
    // not add up: at 300 dots per inch, edges 100 and 200 give 85 and 169, not 85 and 170.
    X2 = m_mark.UnitsX(BoxLeft + PixelWidth);
    Y1 = m_mark.UnitsY(BoxTop);
    Y2 = m_mark.UnitsY(BoxTop + PixelHeight);
}

void TMarkBitmapField::appendBody(QByteArray& Buffer, bool Raw, const QByteArray& Separator) const {
    // The working copy already has each row's last byte masked and its padding cleared.
    const int32_t stride = RowStride();
    for (int32_t row = 0; row < PixelHeight; ++row) {
        // Rows lie stride bytes apart, but only BytesPerRow of them are sent. The cast comes
        // before the product so that it is computed in the wider type.
        const char* bytes = Work.constData() + static_cast<qsizetype>(row) * stride;
        if (Raw) {
            Buffer.append(bytes, BytesPerRow);
        } else {
            for (int32_t i = 0; i < BytesPerRow; ++i) {
                const auto byte = static_cast<uint8_t>(bytes[i]);
                // 0xA5 becomes ':' (10 + 48) and '5' (5 + 48), so nibbles 10 to 15 give ':' to '?'
                // and not the letters A to F.
                Buffer += static_cast<char>((byte >> 4) + 48);
                Buffer += static_cast<char>((byte & 0x0F) + 48);
            }
        }
        // The last row gets no separator because the trailer ends the command.
        if (row + 1 < PixelHeight)
            Buffer += Separator;
    }
}

QByteArray TMarkBitmapField::trailer() const {
    // Built from bytes and not from the T1 and T2 strings, because a NUL terminator would vanish
    // in a "%s" but has to be sent.
    QByteArray bytes;
    bytes += static_cast<char>(m_mark.GetTerminator1());
    bytes += static_cast<char>(m_mark.GetTerminator2());
    return bytes;
}

bool TMarkBitmapField::writeBuffer(char Letter, const QByteArray& Buffer) {
    // The size is passed explicitly because raw rows may contain zero bytes. An answer of 0 means
    // success.
    if (m_mark.WriteSequence(Letter, Buffer.constData(), Buffer.size()) == 0)
        return true;
    drvengine::showDriverError(drvengine::SSequenceWriteError);
    return false;
}

// ---- Tx30_BitmapField ----

Tx30_BitmapField::Tx30_BitmapField(drvengine::TDriverFieldRecord& Record, TFM_30& Model)
    : TMarkBitmapField(Record, Model), m_family(Model) {
    // Ends one row's command and opens the next. It is a copy of the framing at construction, so a
    // later SetFraming does not reach it.
    RowSeparator += static_cast<char>(Model.GetTerminator1());
    RowSeparator += static_cast<char>(Model.GetTerminator2());
    RowSeparator += static_cast<char>(Model.GetSeparator0());
    RowSeparator += "SG1;";
}

void Tx30_BitmapField::Generate() {
    // Only a picture that has a size but no working copy is refused here.
    if (Work.isEmpty() && PixelHeight > 0 && BytesPerRow > 0) {
        Refuse(drvengine::SPictureWithoutMemory);
        return;
    }
    if (!m_family.FitsPrinter(PixelWidth)) {
        Refuse(SBitmapTooLarge);
        return;
    }
    const bool high = m_mark.Settings().GraphicHighSpeed;
    // Rounds up so that a partial band counts: 17 rows give 24 / 8 = 3 bands.
    const int32_t bands = (PixelHeight + 7) / 8;
    // Each header is tested for the values it carries: the high-speed one gives the height in
    // dots in four digits, the normal one the bands of 8 rows in two.
    const bool fits = fitsDigits(X1, 4) && fitsDigits(Y1, 4) && fitsDigits(RowBytes(), 3) &&
                      (high ? fitsDigits(X2, 4) && fitsDigits(Y2, 4) && fitsDigits(PixelHeight, 4)
                            : fitsDigits(bands, 2));
    if (!fits) {
        Refuse(SOutOfRange);
        return;
    }
    QByteArray buffer;
    if (high) {
        buffer.reserve(ByteCount + 50);
        buffer += m_mark.P();
        buffer += '\x10';
        // The '!' form needs the picture flag set and no picture counted so far; otherwise the
        // header has '%', written "%%" in the layout.
        const bool first = m_mark.GetPictureFlag() != 0 && m_mark.GetPictureNumber() == 0;
        buffer += first ? tecFormat("!;%4.4d,%4.4d,%4.4d,%4.4d,%4.4d,%4.4d,%3.3d,%4.4d,0,", X1, Y1,
                                    X2, Y2, X1, Y1, RowBytes(), PixelHeight)
                        : tecFormat("%%;%4.4d,%4.4d,%4.4d,%4.4d,%4.4d,%4.4d,%3.3d,%4.4d,0,", X1, Y1,
                                    X2, Y2, X1, Y1, RowBytes(), PixelHeight);
        appendBody(buffer, true, {});
    } else {
        // Two characters per byte, 7 for each separator (three framing bytes and "SG1;") and 50
        // for the header and trailer.
        buffer.reserve(2 * ByteCount + 7 * PixelHeight + 50);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        // The layout comes from the family at run time, so it must take one string and four
        // integers in exactly this order.
        buffer +=
            tecFormat(m_family.GetNormalHeaderFormat(), m_mark.P(), X1, Y1, bands, RowBytes());
#pragma GCC diagnostic pop
        appendBody(buffer, false, RowSeparator);
    }
    buffer += trailer();
    // The letter has to agree with the body built above: raw rows go to K, character pairs to J.
    writeBuffer(high ? 'K' : 'J', buffer);
    m_mark.RecordArea(Y1, Y2);
}

// ---- Tx72_BitmapField ----

Tx72_BitmapField::Tx72_BitmapField(drvengine::TDriverFieldRecord& Record, TFM_72& Model)
    : TMarkBitmapField(Record, Model), m_family(Model) {}

void Tx72_BitmapField::Generate() {
    if (Work.isEmpty() && PixelHeight > 0 && BytesPerRow > 0) {
        Refuse(drvengine::SPictureWithoutMemory);
        return;
    }
    if (!fitsDigits(X1, 4) || !fitsDigits(Y1, 4) || !fitsDigits(PixelWidth, 4) ||
        !fitsDigits(PixelHeight, 4)) {
        Refuse(SOutOfRange);
        return;
    }
    const bool high = m_mark.Settings().GraphicHighSpeed;
    // High speed treats every nonzero RecoverMode alike, while the normal form reacts only to 1: a
    // value of 2 gives mode 5 or mode 0.
    const int32_t mode =
        high ? (m_family.RecoverMode != 0 ? 5 : 1) : (m_family.RecoverMode == 1 ? 4 : 0);
    QByteArray buffer;
    buffer.reserve((high ? ByteCount : 2 * ByteCount) + 50);
    buffer += tecFormat("%sSG;%4.4d,%4.4d,%4.4d,%4.4d,%d,", m_mark.P(), X1, Y1, PixelWidth,
                        PixelHeight, mode);
    // No separator is needed, as the header gives the width and height in dots: a width of 17
    // means 3 bytes per row.
    appendBody(buffer, high, {});
    buffer += trailer();
    writeBuffer(Name.isEmpty() ? 'G' : 'H', buffer);
}

} // namespace vantu::toshiba
