#pragma once

#include <QByteArray>
#include <QPicture>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Our player of Windows metafiles, enhanced (EMF) and Windows (WMF, with or without its
// placeable header): the records pictures use (mapping and transforms, pens, brushes, fonts,
// lines, polygons, rectangles, ellipses, text and device-independent bitmaps) drawn with
// QPainter. Records it does not know are skipped; a damaged file stops where it becomes
// unreadable, keeping what was drawn.
namespace vantu::objects {

class TMetafilePlayer {
public:
    // Bytes of the file as read; a document's metafile carries its length in front, which
    // FromDocument takes off.
    explicit TMetafilePlayer(const QByteArray& Bytes);
    static TMetafilePlayer FromDocument(const QByteArray& Stored);

    bool IsValid() const { return m_kind != Kind::None; }
    bool IsEnhanced() const { return m_kind == Kind::Enhanced; }
    // The picture's frame in document units (96 per inch).
    QSizeF Size() const { return m_size; }

    // Draws the whole picture into Target (painter units). False when nothing could be read.
    bool Play(QPainter& Painter, const QRectF& Target) const;
    // The picture recorded once, its bounding rectangle the frame (0, 0, width, height) in
    // document units, for a printer's PlayMetafile.
    QPicture Picture() const;

private:
    enum class Kind { None, Enhanced, Windows };
    QByteArray m_bytes;
    Kind m_kind = Kind::None;
    QSizeF m_size;
    // Enhanced: the frame in reference-device pixels. Windows: the placeable box, if any.
    QRectF m_frame;
    double m_devicePerMm = 96 / 25.4;
    qsizetype m_recordsAt = 0;
};

} // namespace vantu::objects
