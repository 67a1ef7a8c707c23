#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The independent ZPL renderer of the tests: zpl-renderer-js, installed pinned by the install
// script into build/tools/zpl-renderer, run by node. It draws the labels of a stream, stored
// formats and downloaded graphics. What it does not draw is left to the ZPL reader: ^SN fields,
// the EAN-8, UPC, Code 93, MSI and Codabar commands, Code 128 data with an invocation code
// inside it (it drops a character after one), label images (it prints the one ^IS stores and
// recalls none with ^IL) and bitmaps kept by ^MCN.
namespace vantu::zebra::testing {

// Whether node and the renderer are installed (check with REQUIRE_PEER).
bool zplRendererInstalled();
inline constexpr const char* ZplRendererPeer = "zpl-renderer-js (scripts/install-deps.sh)";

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
