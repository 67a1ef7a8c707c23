/*
 * Turns a field's picture into a ZPL download and a recall of it by name. Generate asks the family
 * for the name, has EncodeRows turn the bitmap rows into hexadecimal text, and writes the download
 * to 'S' before the recall goes to 'O' or 'P'. EncodeRows writes plain digits or, when compressed,
 * shortens each row with AppendRun and the row shorthands of ZPL. Running out of memory while the
 * download is built refuses the picture, and nothing of it is written.
 */
#include "drivers/zebra/MarkBitmapField.h"

#include "drivers/engine/DrvMessages.h"
#include "drivers/zebra/Mark.h"

#include <new>

namespace vantu::zebra {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr qsizetype MaxRun = 419; // "z" (400) and "Y" (19)

void appendHex(QByteArray& Out, const char* Bytes, qsizetype Count) {
    // Written in place: a picture's rows are most of a label's bytes.
    const qsizetype at = Out.size();
    // The pointer is taken after the resize, because growing the array may move its storage.
    Out.resize(at + 2 * Count);
    char* digits = Out.data() + at;
    for (qsizetype i = 0; i < Count; ++i) {
        // Without the unsigned cast a byte from 0x80 up could give a negative table index. 0xA5
        // becomes "A5".
        const auto byte = static_cast<uint8_t>(Bytes[i]);
        digits[2 * i] = HexDigits[byte >> 4];
        digits[2 * i + 1] = HexDigits[byte & 0x0F];
    }
}

// The digits as runs of equal digits.
void appendRuns(QByteArray& Out, const char* Digits, qsizetype Count) {
    qsizetype i = 0;
    while (i < Count) {
        qsizetype j = i + 1;
        while (j < Count && Digits[j] == Digits[i])
            ++j;
        TMarkBitmapField::AppendRun(Out, Digits[i], j - i);
        i = j;
    }
}

// Counts digits, not bytes, so the result can be odd.
qsizetype trailing(const QByteArray& Digits, char Digit) {
    qsizetype n = 0;
    while (n < Digits.size() && Digits[Digits.size() - 1 - n] == Digit)
        ++n;
    return n;
}

} // namespace

TMarkBitmapField::TMarkBitmapField(drvengine::TDriverFieldRecord& Record, TMark& Family)
    : TGenericBitmapField(Record, Family), m_family(Family) {
    CentreOnWidth = false;
}

// Count 45 of '0' gives "hK0": 'h' for 40, 'K' for 5. Count 420 gives "zY0" for 419 and then a
// bare "0". A single digit takes no letter, and a count of zero or less writes nothing.
void TMarkBitmapField::AppendRun(QByteArray& Out, char Digit, qsizetype Count) {
    while (Count > 0) {
        const qsizetype run = qMin(Count, MaxRun);
        if (run >= 20) {
            Out += static_cast<char>('g' + run / 20 - 1);
            if (run % 20 != 0)
                Out += static_cast<char>('G' + run % 20 - 1);
        } else if (run >= 2) {
            Out += static_cast<char>('G' + run - 1);
        }
        Out += Digit;
        Count -= run;
    }
}

QByteArray TMarkBitmapField::EncodeRows(const QByteArray& Rows, int32_t RowBytes, int32_t Stride,
                                        int32_t Height, bool Compressed) {
    QByteArray out;
    // Two digits per byte and a line end per row is the plain size; the compressed form never
    // exceeds it.
    out.reserve(static_cast<qsizetype>(RowBytes) * Height * 2 + 2 * Height);
    QByteArray previous;
    QByteArray digits;
    for (int32_t row = 0; row < Height; ++row) {
        // Rows lie Stride bytes apart but only RowBytes of each are sent, so padding stays out.
        const char* bytes = Rows.constData() + static_cast<qsizetype>(row) * Stride;
        if (!Compressed) {
            appendHex(out, bytes, RowBytes);
            out += "\r\n";
            continue;
        }
        const QByteArray current(bytes, RowBytes);
        if (row > 0 && current == previous) {
            out += ":\r\n";
            continue;
        }
        digits.clear();
        appendHex(digits, bytes, RowBytes);
        const qsizetype zeros = trailing(digits, '0');
        const qsizetype ones = trailing(digits, 'F');
        // The comma fills the row with zeros from a byte boundary, so an odd count leaves one '0'
        // written out: "0FF000" becomes "0HF0,". The '!' below does the same for 'F'.
        if (zeros >= 2) {
            appendRuns(out, digits.constData(), digits.size() - zeros);
            if (zeros % 2 != 0)
                out += '0';
            out += ',';
        } else if (ones >= 2) {
            appendRuns(out, digits.constData(), digits.size() - ones);
            if (ones % 2 != 0)
                out += 'F';
            out += '!';
        } else {
            // The last byte stays as two plain digits: "5555" becomes "H555".
            appendRuns(out, digits.constData(), digits.size() - 2);
            out += digits.right(2);
        }
        out += "\r\n";
        previous = current;
    }
    return out;
}

void TMarkBitmapField::Generate() {
    if (ByteCount == 0)
        return;
    const TMarkData& s = m_family.Settings();
    // Work mode 1 keeps the pictures that change per label out of the stored format; work
    // mode 2 prints a stored format and sends only them.
    if ((s.WorkMode == 1 && Marker == 2) || (s.WorkMode == 2 && Marker != 2))
        return;
    // The engine could not copy the picture: the label cannot be printed whole.
    if (Work.isEmpty()) {
        // A picture without height or width is passed over silently; only one with dimensions is
        // refused.
        if (PixelHeight > 0 && BytesPerRow > 0)
            Refuse(drvengine::SPictureWithoutMemory);
        return;
    }
    const QByteArray& fp = m_family.FormatPrefix();
    const QByteArray& sep = m_family.Separator();
    const QByteArray& T = m_family.Terminator();
    PictureName = m_family.PictureName(QPoint(X1, Y1));
    QByteArray download;
    try {
        // The total is height times bytes per row, widened first so the product cannot overflow 32
        // bits.
        download = m_family.ControlPrefix() + "DG" + "R:" + PictureName + sep +
                   QByteArray::number(static_cast<qsizetype>(PixelHeight) * BytesPerRow) + sep +
                   QByteArray::number(BytesPerRow) + sep + T +
                   EncodeRows(Work, BytesPerRow, RowStride(), PixelHeight, s.HighSpeedGraphics);
    } catch (const std::bad_alloc&) {
        Refuse(drvengine::SPictureWithoutMemory);
        return;
    }
    const QByteArray recall = fp + "FO" + QByteArray::number(X1) + sep + QByteArray::number(Y1) +
                              fp + "FR" + fp + "XGR:" + PictureName + fp + "FS" + T;
    // Failed writes are left to the label's end, which then fails.
    m_family.WriteSequence('S', download.constData(), download.size());
    m_family.WriteSequence('S', T.constData(), T.size());
    m_family.WriteCommand(Marker != 0 ? 'P' : 'O', recall);
}

} // namespace vantu::zebra
