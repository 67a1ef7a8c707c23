#pragma once

#include "vantu/document/gBuffer.h"
#include "vantu/document/gGeometry.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>

// The label itself under the objects: its rounded outline with a drop shadow, its white face
// or background picture, the printer's printable zone and the designer's grid.
namespace vantu {
class TPrinterVar;
}

namespace vantu::document {

class TFormat {
public:
    // Lengths in document coordinates; the radii are the corner ellipse's width and height.
    TFormat(int32_t Kind, double Width, double Height, double RadiusX, double RadiusY,
            int32_t LeftOffset, const QString& BackgroundFile);

    void SetDimensions(double AWidth, double AHeight, double ARadiusX, double ARadiusY);
    void UpdateRegion(const TViewData& View);
    void Draw(TBuffer& Buffer, const TViewData& View);
    // The outline as the printer's clipping shape, then the background picture.
    void DrawToDevice(TPrinterVar& Printer, const TViewData& View);
    QPoint GetCenter() const;
    // Lengths in tenths of a millimetre: False only when each gives exactly the stored value
    // and the picture file is the same.
    bool IsChanged(const QString& ABackgroundFile, double AWidth, double AHeight, double ARadiusX,
                   double ARadiusY) const;
    // The current printer's offsets and printable size, printer dots.
    void ReadPrinterMargins();

    double PrinterOffsetX = 0, PrinterOffsetY = 0, PrinterWidth = 0, PrinterHeight = 0;
    int32_t Kind = 0;
    int32_t LeftOffset = 0;
    double Width = 0, Height = 0;
    double RadiusX = 0, RadiusY = 0;
    TDoublePoint Origin{0, 0};
    TDoublePoint ViewTopLeft{0, 0}, ViewBottomRight{0, 0};
    double ViewRadiusX = 0, ViewRadiusY = 0;
    QRegion Region;
    QString BackgroundFile;
    QImage Picture;
    bool NoPicture = true;

private:
    void drawPrintZone(class QPainter& Canvas, const TViewData& View);
    void drawGrid(QImage& Image, const TViewData& View) const;
};

} // namespace vantu::document
