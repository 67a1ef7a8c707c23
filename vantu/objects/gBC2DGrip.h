#pragma once

#include "vantu/objects/gRGrip.h"

#include <QPoint>

// The grip of a two-dimensional barcode: the symbol's size is given by its data, so the grip
// only shows where it is. Its width and height are printer dots, turned into document units
// with the printer's resolution.
namespace vantu::objects {

class TBC2DGrip : public TRGrip {
public:
    using TRGrip::TRGrip;

    void UpdateRotatedOrigin() override;
    void ResizeTo(double, double) override {}
    void CommitMove() override {}
    void BuildShape() override;
    int32_t HandleAt(double, double) override { return -1; }
    void DrawHandles(QPainter& Canvas, const std::vector<TDoublePoint>& Points) override;

    // Printer dots per inch; the current printer's when first needed.
    QPoint PrinterDpi;

private:
    TDoublePoint screenSize();
};

} // namespace vantu::objects
