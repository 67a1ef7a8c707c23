#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The independent ZPL renderer of the tests: zpl-renderer-js, installed pinned by the install
// script into build/tools/zpl-renderer, run by node. It draws every label of a stream; it draws
// no ^SN field and reads Code 128 data badly after an invocation code inside the data, which
// the tests leave to the ZPL reader.
namespace vantu::zebra::testing {

// Whether node and the renderer are installed; marks the test as the peer rules say.
bool zplRendererReady();

struct TRenderedLabels {
    QString Error; // empty on success
    QStringList Files;
    QList<QImage> Images;
};
// The labels of the stream, each WidthMm x HeightMm at the dots per millimetre, as PNG files in
// Folder.
TRenderedLabels renderZpl(const QByteArray& Zpl, const QString& Folder, double WidthMm,
                          double HeightMm, int DotsPerMillimetre);

// The dark pixels of an image inside the rectangle.
int darkPixels(const QImage& Image, const QRect& Area);

} // namespace vantu::zebra::testing
