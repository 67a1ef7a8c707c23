#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// The picture of one scan from the frames a scanner sent: one gray or red-green-blue frame,
// or one frame per colour; 1, 8 or 16 bits per sample.
namespace vantu::scanbridge {

struct TSaneFrame {
    enum TFormat { Gray, Rgb, Red, Green, Blue };
    TFormat Format = Gray;
    int Depth = 8;
    int BytesPerLine = 0;
    int PixelsPerLine = 0;
    // -1 when the scanner could not tell beforehand (a hand scanner): the data says.
    int Lines = -1;
    QByteArray Data;
};

// A 32-bit picture; null when the frames hold no whole line or a depth other than 1, 8 or
// 16. Lines the data lacks stay white. In a 1-bit gray frame a set bit is black; in colour
// frames a set bit is the full sample.
QImage ImageFromFrames(const std::vector<TSaneFrame>& Frames);

} // namespace vantu::scanbridge
