/*
 * Free functions that crop, turn, mirror and recolour a QImage, with no state between calls. They
 * bring their input through Picture32 first, which lets the loops treat scan lines as arrays of
 * QRgb. The geometric functions return their result, while inversion, brightness and contrast
 * replace the picture passed in.
 */
#include "vantu/objects/gPictureBuffer.h"

#include <algorithm>
#include <cmath>

namespace vantu::objects {

QImage Picture32(const QImage& Source) {
    // A picture already in one of these formats comes back as a shared copy; Qt duplicates the
    // pixels only when one side is written.
    if (Source.format() == QImage::Format_RGB32 || Source.format() == QImage::Format_ARGB32)
        return Source;
    return Source.convertToFormat(Source.hasAlphaChannel() ? QImage::Format_ARGB32
                                                           : QImage::Format_RGB32);
}

QImage CropPicture(const QImage& Source, const QRect& Crop, int W, int H) {
    const QImage S = Picture32(Source);
    QImage Out(std::max(W, 0), std::max(H, 0), S.isNull() ? QImage::Format_RGB32 : S.format());
    // A negative side is taken as 0, and a QImage with a zero side is null, so such sizes end
    // here.
    if (Out.isNull())
        return Out;
    Out.fill(Qt::white);
    // Crop holds the edges: its right and bottom lie outside it.
    const int L = Crop.left(), T = Crop.top();
    const int SW = Crop.width(), SH = Crop.height();
    for (int y = 0; y < H; ++y) {
        // The half step samples at the centre of the target row: with SH 10 and H 4, rows 0 to 3
        // read source rows 1, 3, 6 and 8 below T.
        const int SY = T + static_cast<int>(std::floor((y + 0.5) * SH / H));
        if (SY < 0 || SY >= S.height())
            continue;
        const auto* From = reinterpret_cast<const QRgb*>(S.constScanLine(SY));
        auto* To = reinterpret_cast<QRgb*>(Out.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const int SX = L + static_cast<int>(std::floor((x + 0.5) * SW / W));
            if (SX >= 0 && SX < S.width())
                To[x] = From[SX];
        }
    }
    return Out;
}

void InvertPicture(QImage& Picture) {
    Picture = Picture32(Picture);
    // The fourth byte of a Qt pixel is its opacity, which stays.
    Picture.invertPixels(QImage::InvertRgb);
}

QImage MirrorPicture(const QImage& Picture) {
    return Picture32(Picture).mirrored(true, false);
}

QImage FlipPicture(const QImage& Picture) {
    return Picture32(Picture).mirrored(false, true);
}

QImage RotatePicture(const QImage& Picture, int32_t Angle) {
    const QImage S = Picture32(Picture);
    const int W = S.width(), H = S.height();
    if (Angle != 90 && Angle != 180 && Angle != 270)
        return S;
    const bool Quarter = Angle != 180;
    QImage Out(Quarter ? H : W, Quarter ? W : H, S.format());
    for (int y = 0; y < H; ++y) {
        const auto* From = reinterpret_cast<const QRgb*>(S.constScanLine(y));
        // For a picture 3 wide and 2 high turned by 90, pixel (2, 0) lands on (0, 0) and pixel (0,
        // 0) on (0, 2).
        for (int x = 0; x < W; ++x) {
            QPoint To;
            if (Angle == 90)
                To = QPoint(y, W - 1 - x);
            else if (Angle == 180)
                To = QPoint(W - 1 - x, H - 1 - y);
            else
                To = QPoint(H - 1 - y, x);
            reinterpret_cast<QRgb*>(Out.scanLine(To.y()))[To.x()] = From[x];
        }
    }
    return Out;
}

namespace {
template <class F> void eachChannel(QImage& Picture, F Channel) {
    Picture = Picture32(Picture);
    for (int y = 0; y < Picture.height(); ++y) {
        auto* Line = reinterpret_cast<QRgb*>(Picture.scanLine(y));
        for (int x = 0; x < Picture.width(); ++x) {
            const QRgb P = Line[x];
            Line[x] = qRgba(Channel(qRed(P)), Channel(qGreen(P)), Channel(qBlue(P)), qAlpha(P));
        }
    }
}
} // namespace

void AdjustBrightness(QImage& Picture, int32_t Value) {
    // qRgba keeps only the low eight bits of a channel, so without the clamp 200 + 100 would wrap
    // to 44 instead of stopping at 255.
    eachChannel(Picture, [Value](int C) { return std::clamp(C + Value, 0, 255); });
}

void AdjustContrast(QImage& Picture, int32_t Percent) {
    // With Percent 50 the factor is 1.5: channel 200 becomes 236, and 20 gives -34, clamped to 0.
    // At -100 every channel becomes 128.
    const double F = (100.0 + Percent) / 100.0;
    eachChannel(Picture, [F](int C) {
        return std::clamp(static_cast<int>(std::lround(128 + (C - 128) * F)), 0, 255);
    });
}

} // namespace vantu::objects
