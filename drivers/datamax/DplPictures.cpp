/*
 * Encodes one-bit pictures for a DPL download, either as ASCII hex lines or as a complete Windows
 * bitmap. Both encoders take the same row layout and build their result in one QByteArray, without
 * state between calls. The sizes are not checked here: they must not be negative, and Rows must
 * hold Height times Stride bytes.
 */
#include "drivers/datamax/DplPictures.h"

namespace vantu::datamax {

namespace {

// File header, info header and two palette entries of four bytes each; the pixels start at offset
// 62.
constexpr int32_t BmpHeaders = 14 + 40 + 8;

void putLong(QByteArray& Bytes, qsizetype Offset, int32_t Value) {
    const auto v = static_cast<uint32_t>(Value);
    for (int i = 0; i < 4; ++i)
        Bytes[Offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void putWord(QByteArray& Bytes, qsizetype Offset, int32_t Value) {
    Bytes[Offset] = static_cast<char>(Value & 0xFF);
    Bytes[Offset + 1] = static_cast<char>((Value >> 8) & 0xFF);
}

} // namespace

int32_t hexRowLength(int32_t Width) {
    // A width of 17 gives 24 / 8 = 3 bytes, raised to 4; a width of 16 gives 2, which is even
    // already.
    const int32_t bytes = (Width + 7) / 8;
    return bytes + (bytes % 2);
}

QByteArray hexImage(const char* Rows, int32_t Stride, int32_t Width, int32_t Height) {
    static const char Hex[] = "0123456789ABCDEF";
    const int32_t length = hexRowLength(Width);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(Height) * (6 + 2 * length));
    for (int32_t y = Height - 1; y >= 0; --y) {
        const char* row = Rows + static_cast<qsizetype>(y) * Stride;
        out += "80";
        out += Hex[(length >> 4) & 0xF];
        out += Hex[length & 0xF];
        for (int32_t b = 0; b < length; ++b) {
            // The even row length can exceed Stride; the bytes beyond it are written as zero,
            // unprinted.
            const auto value = b < Stride ? static_cast<uint8_t>(row[b]) : uint8_t{0};
            out += Hex[value >> 4];
            out += Hex[value & 0xF];
        }
        out += "\r\n";
    }
    return out;
}

QByteArray bmpImage(const char* Rows, int32_t Stride, int32_t Width, int32_t Height,
                    int32_t PelsPerMetre) {
    // Bitmap rows are padded to four bytes: a width of 33 gives 64 / 32 * 4 = 8.
    const int32_t rowSize = (Width + 31) / 32 * 4;
    const int32_t imageSize = rowSize * Height;
    QByteArray out(BmpHeaders + imageSize, '\0');
    out[0] = 'B';
    out[1] = 'M';
    putLong(out, 2, imageSize + BmpHeaders);
    putLong(out, 10, BmpHeaders);
    putLong(out, 14, 40);
    putLong(out, 18, Width);
    putLong(out, 22, -Height);
    putWord(out, 26, 1);
    putWord(out, 28, 1);
    putLong(out, 30, 0);
    putLong(out, 34, imageSize);
    putLong(out, 38, PelsPerMetre);
    putLong(out, 42, PelsPerMetre);
    putLong(out, 46, 2);
    putLong(out, 50, 0);
    // Palette: black (0), then white (1).
    for (int i = 0; i < 3; ++i)
        out[58 + i] = static_cast<char>(0xFF);
    const int32_t bytes = (Width + 7) / 8;
    for (int32_t y = 0; y < Height; ++y) {
        const char* row = Rows + static_cast<qsizetype>(y) * Stride;
        char* target = out.data() + BmpHeaders + static_cast<qsizetype>(y) * rowSize;
        // A printed pixel takes the black entry.
        for (int32_t b = 0; b < bytes && b < Stride; ++b)
            target[b] = static_cast<char>(~static_cast<uint8_t>(row[b]));
    }
    return out;
}

} // namespace vantu::datamax
