/*
 * Turns the raw sample data of one scan into a single 32-bit picture. A first pass over the frames
 * checks depth and width and settles the height; a second writes their samples into a picture that
 * starts out white. Frames that carry one colour go into the same pixels one after another.
 */
#include "scanbridge/SaneFrames.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>

namespace vantu::scanbridge {

namespace {

// Sample Index of a line as 8 bits.
int sample(const uchar* Line, int Index, int Depth, bool GrayBits) {
    switch (Depth) {
    case 1: {
        // Bits run from the highest down: index 0 of byte 0xa0 is set, which gives 0 with GrayBits
        // and 255 without.
        const bool Set = (Line[Index / 8] >> (7 - Index % 8)) & 1;
        return Set != GrayBits ? 255 : 0;
    }
    case 8:
        return Line[Index];
    default: // the scanner's own byte order
        return qFromUnaligned<uint16_t>(Line + 2 * Index) >> 8;
    }
}

} // namespace

QImage ImageFromFrames(const std::vector<TSaneFrame>& Frames) {
    if (Frames.empty())
        return {};
    const int Width = Frames.front().PixelsPerLine;
    int Height = 0;
    for (const TSaneFrame& F : Frames) {
        if ((F.Depth != 1 && F.Depth != 8 && F.Depth != 16) || F.BytesPerLine <= 0 ||
            F.PixelsPerLine != Width)
            return {};
        // The division drops an unfinished last line: 7 bytes at 2 per line count as 3 lines. An
        // announced Lines value, even 0, wins over that count.
        const int Whole = static_cast<int>(F.Data.size() / F.BytesPerLine);
        Height = std::max(Height, F.Lines >= 0 ? F.Lines : Whole);
    }
    if (Width <= 0 || Height <= 0)
        return {};
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::white);
    for (const TSaneFrame& F : Frames) {
        // Data beyond the height is left out, so scanLine gets a row that exists.
        const int Whole = std::min(Height, static_cast<int>(F.Data.size() / F.BytesPerLine));
        const int Samples = F.Format == TSaneFrame::Rgb ? 3 : 1;
        // Bytes each line needs for its samples.
        const int Needed = (Width * Samples * F.Depth + 7) / 8;
        if (F.BytesPerLine < Needed)
            return {};
        for (int y = 0; y < Whole; ++y) {
            const auto* Line = reinterpret_cast<const uchar*>(F.Data.constData()) +
                               static_cast<qsizetype>(y) * F.BytesPerLine;
            auto* Out = reinterpret_cast<QRgb*>(Image.scanLine(y));
            for (int x = 0; x < Width; ++x) {
                // Starts from the pixel as it stands, so a red frame keeps its green and blue.
                int R = qRed(Out[x]), G = qGreen(Out[x]), B = qBlue(Out[x]);
                switch (F.Format) {
                case TSaneFrame::Gray:
                    R = G = B = sample(Line, x, F.Depth, true);
                    break;
                case TSaneFrame::Rgb:
                    R = sample(Line, 3 * x, F.Depth, false);
                    G = sample(Line, 3 * x + 1, F.Depth, false);
                    B = sample(Line, 3 * x + 2, F.Depth, false);
                    break;
                case TSaneFrame::Red:
                    R = sample(Line, x, F.Depth, false);
                    break;
                case TSaneFrame::Green:
                    G = sample(Line, x, F.Depth, false);
                    break;
                case TSaneFrame::Blue:
                    B = sample(Line, x, F.Depth, false);
                    break;
                }
                Out[x] = qRgb(R, G, B);
            }
        }
    }
    return Image;
}

} // namespace vantu::scanbridge
