#include "drivers/engine/PcxWriter.h"

#include <algorithm>

namespace vantu::drvengine {

namespace {

constexpr int32_t HeaderSize = 128;

void putWord(QByteArray& Bytes, int32_t Offset, int32_t Value) {
    Bytes[Offset] = static_cast<char>(Value & 0xFF);
    Bytes[Offset + 1] = static_cast<char>((Value >> 8) & 0xFF);
}

// One coded row: runs of equal bytes behind a count byte, single bytes as they are unless
// they could be taken for a count.
void encodeRow(QByteArray& Out, const uint8_t* Row, int32_t Length, const TPcxLayout& Layout) {
    const int32_t maxRun = std::clamp(Layout.MaxRun, 1, 63);
    const uint8_t limit = std::min<uint8_t>(Layout.LiteralLimit, 0xBF);
    int32_t i = 0;
    while (i < Length) {
        const uint8_t value = Row[i];
        int32_t run = 1;
        while (i + run < Length && run < maxRun && Row[i + run] == value)
            ++run;
        if (run > 1 || value > limit)
            Out.append(static_cast<char>(0xC0 | run));
        Out.append(static_cast<char>(value));
        i += run;
    }
}

} // namespace

int32_t pcxBytesPerLine(int32_t Width) {
    return (std::max(0, Width) + 15) / 16 * 2;
}

QByteArray writePcx(const char* Rows, int32_t Stride, const TPcxLayout& Layout) {
    const int32_t width = std::max(0, Layout.Width);
    const int32_t height = std::max(0, Layout.Height);
    const int32_t bytesPerLine = pcxBytesPerLine(width);
    QByteArray out(HeaderSize, '\0');
    out[0] = 10; // ZSoft
    out[1] = 0;  // version 0
    out[2] = 1;  // run-length coding
    out[3] = 1;  // bits per pixel
    putWord(out, 8, (Layout.WidenWindow ? bytesPerLine * 8 : width) - 1);
    putWord(out, 10, height - 1);
    putWord(out, 12, Layout.HeaderResolution1);
    putWord(out, 14, Layout.HeaderResolution2);
    out[65] = 1; // planes
    putWord(out, 66, bytesPerLine);
    putWord(out, 68, 1); // palette information
    out.reserve(HeaderSize + height * (bytesPerLine + 2));

    QByteArray row(bytesPerLine, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(row.data());
    const int32_t padBits = bytesPerLine * 8 - width;
    for (int32_t y = 0; y < height; ++y) {
        const char* source = Rows + static_cast<qsizetype>(y) * Stride;
        for (int32_t b = 0; b < bytesPerLine; ++b) {
            const uint8_t value = b < Stride ? static_cast<uint8_t>(source[b]) : 0;
            bytes[b] = static_cast<uint8_t>(~value);
        }
        // The bits past the picture are white whatever the row held there.
        for (int32_t bit = 0; bit < padBits; ++bit) {
            const int32_t x = width + bit;
            bytes[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        encodeRow(out, bytes, bytesPerLine, Layout);
    }
    return out;
}

} // namespace vantu::drvengine
