#include "barcode/linear/tests/Peers.h"

#include "platform/testing/BarcodeReaders.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace lctest {

namespace {

// Writes the line scaled up: every module `ppm` pixels wide, every row enough pixels high
// for a reader, with ten white modules on each side.
std::string writePng(const QTemporaryDir& dir, const Line& line, int ppm) {
    const int quiet = 10 * ppm;
    const int rowHeight = line.height == 1 ? 60 : std::max(4 * ppm, 60 / line.height);
    QImage image(line.width * ppm + 2 * quiet, line.height * rowHeight + 2 * quiet,
                 QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < line.height; ++y)
        for (int x = 0; x < line.width; ++x)
            if (line.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '1')
                for (int dy = 0; dy < rowHeight; ++dy)
                    for (int dx = 0; dx < ppm; ++dx)
                        image.setPixel(quiet + x * ppm + dx, quiet + y * rowHeight + dy, 0);
    const QString path = dir.filePath(QStringLiteral("line.png"));
    image.save(path);
    return path.toStdString();
}

} // namespace

std::string padToNibble(std::string row) {
    while (row.size() % 4 != 0)
        row += '0';
    return row;
}

std::optional<std::string> readWithZXing(const Line& line, int pixelsPerModule) {
    QTemporaryDir dir;
    return vantu::testing::readWithZXing(writePng(dir, line, pixelsPerModule));
}

std::optional<std::string> readWithZBar(const Line& line, int pixelsPerModule,
                                        const std::string& options) {
    QTemporaryDir dir;
    return vantu::testing::readWithZBar(writePng(dir, line, pixelsPerModule), options);
}

std::optional<std::string> readWithZXingAddOn(const Line& line, int pixelsPerModule) {
    QTemporaryDir dir;
    return vantu::testing::readWithZXingAddOn(writePng(dir, line, pixelsPerModule));
}

} // namespace lctest
