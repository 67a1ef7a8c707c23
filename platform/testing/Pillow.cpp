/*
 * Has Pillow decode a picture and brings the result back as text. The picture and a small Python
 * script go into a temporary folder; the script prints one header line and then a line per row,
 * which readWithPillow takes apart into a PillowImage.
 */
#include "platform/testing/Pillow.h"

#include "platform/testing/Command.h"

#include <QTemporaryDir>
#include <cstdio>

namespace vantu::testing {

namespace {

// The header reads like "BMP 8 2 96 96". A grey value of 127 still counts as dark, 128 as light. A
// refused picture is reported on standard output with exit code 0, so the caller learns of it from
// the word ERROR.
const char* const Script = R"(
import sys
from PIL import Image
try:
    image = Image.open(sys.argv[1])
    image.load()
except Exception as e:
    print('ERROR', e)
    sys.exit(0)
dpi = tuple(round(v) for v in image.info.get('dpi', (0, 0)))
print(image.format, image.size[0], image.size[1], dpi[0], dpi[1])
grey = image.convert('L')
for y in range(image.size[1]):
    print(''.join('1' if grey.getpixel((x, y)) < 128 else '0' for x in range(image.size[0])))
)";

bool writeAll(const QString& path, const QByteArray& bytes) {
    FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (f == nullptr)
        return false;
    const bool ok =
        std::fwrite(bytes.constData(), 1, bytes.size(), f) == static_cast<size_t>(bytes.size());
    // Closing comes first in the condition so that it happens after a short write too; its result
    // counts because buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace

bool pillowPresent() {
    return runCommand("/usr/bin/python3 -c 'import PIL' 2>/dev/null && echo yes") == "yes\n";
}

PillowImage readWithPillow(const QByteArray& file) {
    PillowImage image;
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("picture"));
    const QString script = folder.filePath(QStringLiteral("read.py"));
    if (!folder.isValid() || !writeAll(picture, file) || !writeAll(script, Script)) {
        image.error = QStringLiteral("cannot write the files for Pillow");
        return image;
    }
    const std::string out = runCommand("/usr/bin/python3 " + shellQuoted(script.toStdString()) +
                                       " " + shellQuoted(picture.toStdString()) + " 2>&1");
    QStringList lines = QString::fromStdString(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList header =
        lines.isEmpty() ? QStringList() : lines.takeFirst().split(QLatin1Char(' '));
    // An error message of four words would also make five fields, hence the look at the first.
    // Other output, such as a traceback, goes into the error text whole.
    if (header.size() != 5 || header.front() == QLatin1String("ERROR")) {
        image.error = header.join(QLatin1Char(' ')) + QLatin1Char('\n') + lines.join('\n');
        return image;
    }
    image.read = true;
    image.format = header[0];
    image.width = header[1].toInt();
    image.height = header[2].toInt();
    image.dpiX = header[3].toInt();
    image.dpiY = header[4].toInt();
    // takeFirst() has removed the header, so index 0 is the top row.
    image.rows = lines;
    return image;
}

} // namespace vantu::testing
