/*
 * Fills a connected area of an image run by run, with a stack of seed points instead of recursion.
 * Each seed is widened to a horizontal run, the run is painted, and fillable neighbours above and
 * below become new seeds.
 */
#include "printengine/FloodFill.h"

#include <vector>

namespace vantu::printengine {

bool floodFill(QImage& Image, QPoint Start, QRgb Color, TFloodFillStyle Style, QRgb Fill) {
    if (!Image.rect().contains(Start))
        return false;
    if (Image.format() != QImage::Format_ARGB32 && Image.format() != QImage::Format_RGB32 &&
        Image.format() != QImage::Format_ARGB32_Premultiplied)
        Image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Colours are compared without their alpha byte, so 0xFF102030 and 0x00102030 are equal.
    const QRgb colour = Color & 0xFFFFFF;
    auto pixel = [&](int x, int y) { return reinterpret_cast<QRgb*>(Image.scanLine(y)) + x; };
    auto fillable = [&](int x, int y) {
        const QRgb p = *pixel(x, y) & 0xFFFFFF;
        return Style == FloodFillSurface ? p == colour : p != colour;
    };
    if (!fillable(Start.x(), Start.y()))
        return false;
    // Filled pixels are marked apart, so a fill colour equal to the border never loops.
    std::vector<bool> done(static_cast<size_t>(Image.width()) * Image.height(), false);
    auto mark = [&](int x, int y) -> std::vector<bool>::reference {
        return done[static_cast<size_t>(y) * Image.width() + x];
    };
    std::vector<QPoint> seeds{Start};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        int y = seed.y();
        int left = seed.x();
        // A pixel can be pushed several times before its run is painted; later copies are dropped
        // here.
        if (mark(left, y) || !fillable(left, y))
            continue;
        while (left > 0 && !mark(left - 1, y) && fillable(left - 1, y))
            --left;
        int right = seed.x();
        while (right + 1 < Image.width() && !mark(right + 1, y) && fillable(right + 1, y))
            ++right;
        for (int x = left; x <= right; ++x) {
            mark(x, y) = true;
            *pixel(x, y) = 0xFF000000 | Fill;
            // Only the rows above and below are looked at, which keeps the fill four-way: diagonal
            // pixels are not joined.
            for (int dy : {-1, 1}) {
                const int ny = y + dy;
                if (ny >= 0 && ny < Image.height() && !mark(x, ny) && fillable(x, ny))
                    seeds.emplace_back(x, ny);
            }
        }
    }
    return true;
}

} // namespace vantu::printengine
