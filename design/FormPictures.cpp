#include "design/FormPictures.h"

#include "design/CustomControls.h"
#include "platform/filer/Filer.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace vantu::design {

namespace {

// The graphic classes whose data starts with its size.
bool sizedGraphic(const QByteArray& ClassName) {
    return ClassName.compare("TBitmap", Qt::CaseInsensitive) == 0 ||
           ClassName.compare("TJPEGImage", Qt::CaseInsensitive) == 0;
}

// Walks the records of a form as the reader would, adding up what their pictures take.
class TPictureSum {
public:
    TPictureSum(const QByteArray& Binary, qint64 Already)
        : m_source(Binary), m_reader(m_source), m_total(Already) {}

    void Run() {
        do {
            m_reader.ReadSignature();
            object(0);
        } while (m_source.Remaining() > 0);
    }

private:
    void object(int Depth) {
        if (Depth > filer::TObjectTextLimits().MaxDepth)
            throw filer::EReadError("Invalid stream format");
        const uint8_t prefix = uint8_t(m_reader.NextValue());
        if ((prefix & 0xF0) == 0xF0) {
            m_reader.ReadValue();
            if (prefix & 0x02)
                m_reader.ReadInt64();
        }
        m_reader.ReadStr();
        m_reader.ReadStr();
        while (!m_reader.EndOfList()) {
            const QString name = m_reader.ReadStr();
            const bool picture =
                name.compare(QLatin1String("Picture.Data"), Qt::CaseInsensitive) == 0;
            const bool icon =
                Depth == 0 && name.compare(QLatin1String("Icon"), Qt::CaseInsensitive) == 0;
            if ((picture || icon) && m_reader.NextValue() == filer::tagBinary) {
                const QByteArray data = m_reader.ReadBinary();
                add(picture ? PictureDataBytes(data) : ImageBytes(data));
            } else {
                m_reader.SkipValue();
            }
        }
        m_reader.ReadValue();
        while (!m_reader.EndOfList())
            object(Depth + 1);
        m_reader.ReadValue();
    }

    void add(qint64 Bytes) {
        if (Bytes > kMaxPictureBytes)
            throw filer::EParserError(
                QStringLiteral("Picture too large: one would take %1 bytes decoded, %2 at most")
                    .arg(Bytes)
                    .arg(kMaxPictureBytes)
                    .toStdString());
        m_total += std::max<qint64>(Bytes, 0);
        if (m_total > kMaxFormPictureBytes)
            throw filer::EParserError(
                QStringLiteral("Pictures too large: the form's would take more than %1 bytes "
                               "decoded")
                    .arg(kMaxFormPictureBytes)
                    .toStdString());
    }

    filer::TByteArraySource m_source;
    filer::TReader m_reader;
    qint64 m_total;
};

qint64 pixelBytes(qint64 Pixels, qint64 BytesPerPixel) {
    if (Pixels > std::numeric_limits<qint64>::max() / BytesPerPixel)
        return std::numeric_limits<qint64>::max();
    return Pixels * BytesPerPixel;
}

// The size a picture's own header tells: what a reader of that format answers, -1 for none.
qint64 headerBytes(QIODevice& Device, const QByteArray& Format = {}) {
    QImageReader reader(&Device, Format);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return -1;
    const qint64 bytesPerPixel =
        std::max(4, int(QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel()) / 8);
    return pixelBytes(qint64(size.width()) * size.height(), bytesPerPixel);
}

// The size a PNG's header chunk tells, read in place: the first chunk after the signature, with
// the width and height at 16 and 20 and the bit depth at 24; 16 bits a channel are read at 64
// bits a pixel. 0 when there is no header chunk, and a reader then reads no picture.
qint64 pngHeaderBytes(const uchar* Png, qint64 Size) {
    if (Size < 25 || std::memcmp(Png + 12, "IHDR", 4) != 0)
        return 0;
    // A PNG is at most 2^31 - 1 pixels wide and high.
    const qint64 width = std::min<quint32>(qFromBigEndian<quint32>(Png + 16), 0x7FFFFFFF);
    const qint64 height = std::min<quint32>(qFromBigEndian<quint32>(Png + 20), 0x7FFFFFFF);
    return pixelBytes(width * height, Png[24] == 16 ? 8 : 4);
}

// An icon's directory tells at most 256 x 256 for each entry, yet an entry holding a PNG is
// decoded at the PNG's own size, and one whose directory says 0 at its bitmap header's. The
// largest entry as the reader decodes it, whichever entry is read; -1 when no entry tells a
// size. Each entry's data is looked at where it lies, its first bytes only: the directory may
// name one large picture from thousands of entries.
qint64 iconBytes(const QByteArray& Bytes) {
    static constexpr uchar kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr qsizetype kDirectory = 6, kEntry = 16;
    if (Bytes.size() < kDirectory)
        return -1;
    const auto* data = reinterpret_cast<const uchar*>(Bytes.constData());
    const int count = qFromLittleEndian<quint16>(data + 4);
    qint64 largest = -1;
    for (int i = 0; i < count && kDirectory + (i + 1) * kEntry <= Bytes.size(); ++i) {
        const uchar* entry = data + kDirectory + i * kEntry;
        const quint32 length = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        const uchar* image = data + std::min<qint64>(offset, Bytes.size());
        const qint64 size = std::min<qint64>(length, data + Bytes.size() - image);
        qint64 bytes = 0;
        if (size >= 8 && std::memcmp(image, kPngSignature, 8) == 0) {
            bytes = pngHeaderBytes(image, size);
        } else {
            qint64 width = entry[0], height = entry[1];
            // The bitmap header: its width at 4, its height (image and mask) at 8.
            if ((width == 0 || height == 0) && size >= 12) {
                if (width == 0)
                    width = qFromLittleEndian<quint32>(image + 4);
                if (height == 0)
                    height = qFromLittleEndian<quint32>(image + 8) / 2;
            }
            bytes = pixelBytes(width * height, 4);
        }
        largest = std::max(largest, bytes);
    }
    return largest > 0 ? largest : -1;
}

} // namespace

qint64 ImageBytes(const QByteArray& Bytes) {
    if (Bytes.isEmpty())
        return -1;
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader(&buffer).format().toLower();
    if (format == "ico" || format == "cur")
        return iconBytes(Bytes);
    buffer.seek(0);
    return headerBytes(buffer);
}

QImage DecodeImage(const QByteArray& Bytes) {
    // The header is the bound. Qt's allocation limit is the process's (every image it reads,
    // label pictures too) and stays as the program has it: by default it is as large as ours.
    const qint64 bytes = ImageBytes(Bytes);
    if (bytes < 0 || bytes > kMaxPictureBytes)
        return QImage();
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    // Drawn at 32 bits: a smaller depth would be widened at every paint.
    if (!image.isNull() && image.depth() < 32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
    return image;
}

QByteArray PictureDataImage(const QByteArray& Data) {
    const int nameLength = Data.isEmpty() ? 0 : uint8_t(Data[0]);
    if (nameLength == 0 || 1 + nameLength > Data.size())
        return QByteArray();
    const QByteArray className = Data.mid(1, nameLength);
    const QByteArray bytes = Data.mid(1 + nameLength);
    if (!sizedGraphic(className))
        return bytes;
    const qint64 size = bytes.size() >= 4 ? qFromLittleEndian<qint32>(bytes.constData()) : -1;
    return size >= 0 && size <= bytes.size() - 4 ? bytes.mid(4, size) : QByteArray();
}

qint64 PictureDataBytes(const QByteArray& Data) {
    return ImageBytes(PictureDataImage(Data));
}

qint64 FormPictureBytes(const QObject* Form) {
    if (Form == nullptr)
        return 0;
    // Only what is decoded takes room.
    const auto decoded = [](qint64 Bytes) {
        return Bytes > kMaxPictureBytes ? 0 : std::max<qint64>(Bytes, 0);
    };
    qint64 total = decoded(ImageBytes(Form->property("Icon").toByteArray()));
    for (const TPicture* picture : Form->findChildren<TPicture*>())
        total += decoded(PictureDataBytes(picture->Data()));
    return total;
}

void CheckRecordPictures(const QByteArray& Binary, qint64 Already) {
    TPictureSum(Binary, Already).Run();
}

} // namespace vantu::design
