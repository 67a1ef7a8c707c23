#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

namespace vantu::document {
class TFormat;
}

// The graduated strip of one ruler: unit ticks, sub-unit ticks and numbers counted from the
// label's origin corner, scaled by the view's zoom and turned with its angle. Inches for inch
// documents, centimetres for the others.
namespace vantu::designer {

// A number written on the strip: where (strip coordinate of its unit) and what.
struct TGradLabel {
    int32_t Position;
    QString Text;
};

class TGradZone {
public:
    // The band a ruler takes along the view's edge; strip coordinate 0 is control coordinate
    // Inset.
    static constexpr int32_t Inset = 23;
    static constexpr int32_t Thickness = 15;

    // Orientation 0 horizontal, 1 vertical.
    void Setup(uint8_t Orientation, const document::TFormat* Format, int32_t ViewAngle, double Zoom,
               uint8_t Unit, QSize ClientSize);
    // The strip takes the control's size.
    void SizeBuffer(QSize ClientSize);
    // False without a laid-out label.
    bool ComputeOrigin();
    void Draw(double Zoom);
    // The strip onto the ruler band of Target (white is transparent), with the unit of the
    // settings and the view's angle of now.
    void Paint(QPainter& Target, int32_t ViewAngle);
    // Whether the strip drawn last was drawn for other values.
    bool NeedsUpdate(int32_t ViewAngle, double Zoom, QSize ClientSize) const;

    const QImage& Strip() const { return m_strip; }
    // The numbers of the last drawing, in the order they were written.
    const std::vector<TGradLabel>& Labels() const { return m_labels; }
    double PixelsPerUnit() const { return m_pixelsPerUnit; }
    double OriginX = 0;
    double OriginY = 0;

private:
    void setUnit(uint8_t Unit);
    // One direction of the strip from the origin O: Step +1 towards the strip's end, -1 to its
    // start; Sign -1 counts backwards.
    void drawDirection(QPainter& Canvas, double O, int Step, int Sign);

    QImage m_strip;
    std::vector<TGradLabel> m_labels;
    uint8_t m_orientation = 0;
    uint8_t m_unit = 3;
    const document::TFormat* m_format = nullptr;
    double m_zoom = 1.0;
    int32_t m_viewAngle = 0;
    double m_width = 0;
    double m_height = 0;
    double m_pixelsPerUnit = 96.0 / 2.54;
    // What the strip was drawn for.
    int32_t m_drawnAngle = -1;
    double m_drawnZoom = 0;
    double m_drawnOrigin = 0;
    uint8_t m_drawnUnit = 255;
};

} // namespace vantu::designer
