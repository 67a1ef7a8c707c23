#include "barcode/linear/tests/Peers.h"

#include "platform/testing/Command.h"
#include "platform/testing/ZintDump.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace lctest {

namespace {

using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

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

std::vector<std::string> zintRows(const std::string& symbology, const std::string& data,
                                  const std::string& options) {
    return vantu::testing::zintDumpRows("-b " + symbology + " " + options + " -d " +
                                        shellQuoted(data));
}

std::string padToNibble(std::string row) {
    while (row.size() % 4 != 0)
        row += '0';
    return row;
}

std::string narrowWide(const std::string& row) {
    const size_t first = row.find('1');
    const size_t last = row.rfind('1');
    if (first == std::string::npos)
        return {};
    std::string out;
    size_t i = first;
    while (i <= last) {
        size_t j = i;
        while (j <= last && row[j] == row[i])
            ++j;
        out += row[i] == '1' ? 'B' : 'S';
        out += j - i > 1 ? 'W' : 'N';
        i = j;
    }
    return out;
}

std::optional<std::string> readWithZXing(const Line& line, int pixelsPerModule) {
    QTemporaryDir dir;
    const std::string path = writePng(dir, line, pixelsPerModule);
    const std::string out = runCommand("ZXingReader " + shellQuoted(path) + " 2>/dev/null");
    const size_t at = out.find("Bytes:");
    if (out.find("Text:") == std::string::npos || at == std::string::npos)
        return std::nullopt;
    std::string text;
    const std::string hex = out.substr(at + 6, out.find('\n', at) - at - 6);
    for (size_t i = 0; i + 1 < hex.size(); ++i) {
        if (std::isxdigit(static_cast<unsigned char>(hex[i])) &&
            std::isxdigit(static_cast<unsigned char>(hex[i + 1]))) {
            text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            ++i;
        }
    }
    return text;
}

std::optional<std::string> readWithZBar(const Line& line, int pixelsPerModule) {
    QTemporaryDir dir;
    const std::string path = writePng(dir, line, pixelsPerModule);
    std::string out = runCommand("zbarimg -q --raw " + shellQuoted(path) + " 2>/dev/null");
    if (out.empty())
        return std::nullopt;
    if (out.back() == '\n')
        out.pop_back();
    return out;
}

} // namespace lctest
