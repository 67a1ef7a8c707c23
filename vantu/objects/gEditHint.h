#pragma once

#include <QFont>
#include <QImage>
#include <QRect>

class QPainter;

// The "Click to change your value" box that barcodes show over the middle of a symbol whose data
// a click edits in place: drawn over what it covers, which comes back when it is hidden.
namespace vantu::objects {

// Shows or hides the box centred on Hot. While it is not shown, each call first keeps what the
// canvas holds under the box in Background; a call whose Show equals Shown changes nothing on
// the canvas. Box is where the box lies.
void ShowValueHintBox(QPainter& Canvas, const QRect& Hot, bool Show, bool& Shown,
                      QImage& Background, QRect& Box, int Weight = QFont::Bold);

} // namespace vantu::objects
