// Writes the screen-font files of the two TEC families into the folder given.
#include "drivers/toshiba/ScreenFontFile.h"

#include <QFile>
#include <cstdio>

// Builds two screen-font files, one from fontsB30() at resolution 192 and one from fontsB372() at
// 306, and writes them into an existing folder, replacing earlier ones. It returns 2 for a wrong
// argument count and 1 at the first file that cannot be opened or written.
int main(int argc, char** argv) {
    using namespace vantu::toshiba;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char* name;
        std::span<const TTecFont> fonts;
        int32_t resolution;
    } files[] = {{ScreenFontB30, fontsB30(), 192}, {ScreenFontB372, fontsB372(), 306}};
    for (const auto& f : files) {
        QFile out(folder + QLatin1Char('/') + QLatin1String(f.name));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(BuildScreenFontFile(f.fonts, f.resolution)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", f.name);
            return 1;
        }
    }
    return 0;
}
