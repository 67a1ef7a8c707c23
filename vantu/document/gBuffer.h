#pragma once

#include "vantu/document/gGeometry.h"

#include <QColor>
#include <QImage>
#include <QRegion>

#include <vector>

class QPainter;

// The bitmap that drawings are composed on before they reach the screen, with a clip
// rectangle in view coordinates and the two regions the designer's paint sequence selects.
namespace vantu::document {

// 0x00BBGGRR to a Qt colour.
QColor ColorOf(int32_t Color);

class TBuffer {
public:
    TBuffer() = default;

    void SetFloatWidth(double W);
    void SetFloatHeight(double H);
    // The image's own size once it holds one (it may have been assigned or read directly).
    double GetFloatWidth() const { return m_image.isNull() ? m_width : m_image.width(); }
    double GetFloatHeight() const { return m_image.isNull() ? m_height : m_image.height(); }
    void SetSize(int32_t W, int32_t H);
    // Stores the clip rectangle; the regions follow on the next UpdateRegions.
    void SetBounds(double Left, double Top, double Right, double Bottom);
    void UpdateRegions();
    // Empty until the first UpdateRegions; an empty region as a clip means no clip.
    const QRegion& GetBitmapRegion() const { return m_bitmapRegion; }
    const QRegion& GetBoundsRegion() const { return m_boundsRegion; }
    // Paints the bitmap region in Color.
    void Fill(int32_t Color);
    // The rectangle with the painter's pen and brush, corners rounded.
    static void DrawRectangle(QPainter& Canvas, const TDoubleRect& R);
    void SetStoreImage(bool Value) { StoreImage = Value; }

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    TBounds Bounds;
    // Whether the image belongs to the stream of the object that holds the buffer.
    bool StoreImage = false;

private:
    QImage m_image;
    int32_t m_width = 0;
    int32_t m_height = 0;
    QRegion m_bitmapRegion;
    QRegion m_boundsRegion;
};

// Closed and filled with the painter's brush.
void DrawDoublePolygon(QPainter& Canvas, const std::vector<TDoublePoint>& Points);
// Open, not filled.
void DrawDoublePolyline(QPainter& Canvas, const std::vector<TDoublePoint>& Points);

} // namespace vantu::document
