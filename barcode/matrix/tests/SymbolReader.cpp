#include "SymbolReader.h"

#include "platform/testing/Command.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace vantu::matrixcode::testing {

using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

bool WritePng(const TMonoBitmap* bitmap, const std::string& path, int scaleX, int scaleY,
              int quiet) {
    if (!bitmap)
        return false;
    QImage image((bitmap->Width + 2 * quiet) * scaleX, (bitmap->Height + 2 * quiet) * scaleY,
                 QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < bitmap->Height; ++y)
        for (int x = 0; x < bitmap->Width; ++x) {
            bool dark = bitmap->Bits[y * bitmap->Stride + x / 8] & (0x80 >> (x % 8));
            if (!dark)
                continue;
            for (int dy = 0; dy < scaleY; ++dy)
                for (int dx = 0; dx < scaleX; ++dx)
                    image.setPixel((x + quiet) * scaleX + dx, (y + quiet) * scaleY + dy,
                                   qRgb(0, 0, 0));
        }
    return image.save(QString::fromStdString(path), "PNG");
}

static std::string Unhex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size();) {
        if (!isxdigit(uint8_t(hex[i]))) {
            ++i;
            continue;
        }
        bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

std::optional<std::string> ReadWithZXing(const std::string& path, const std::string& format,
                                         bool pure) {
    std::string out = runCommand("ZXingReader -format " + format + (pure ? " -ispure" : "") + " " +
                                 shellQuoted(path) + " 2>/dev/null");
    size_t at = out.find("\nBytes:");
    if (out.rfind("Bytes:", 0) == 0)
        at = 0;
    else if (at == std::string::npos)
        return std::nullopt;
    else
        at += 1;
    size_t end = out.find('\n', at);
    return Unhex(out.substr(at + 6, end == std::string::npos ? std::string::npos : end - at - 6));
}

std::optional<std::string> ReadWithDmtx(const std::string& path) {
    std::string out = runCommand("dmtxread -N1 -m 2000 " + shellQuoted(path) + " 2>/dev/null");
    if (out.empty())
        return std::nullopt;
    return out;
}

std::string ImageFolder() {
    static std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    return dir->path().toStdString();
}

} // namespace vantu::matrixcode::testing
