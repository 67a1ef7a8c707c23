#pragma once

#include "vantu/objects/gPictureGlyph.h"

#include <QByteArray>

// The metafile picture of a label: its records played into the object's frame on views and
// printers, never turned themselves; at print time it may show the metafile a variable names.
namespace vantu::objects {

class TEMFGlyph : public TPictureGlyph {
public:
    explicit TEMFGlyph(TBitmapData* AData);

    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void SetVariableValue(const QString& Value) override;
    // The view's angle alone: the records are not turned.
    int32_t GetViewAngle() const override { return ViewAngle; }

    // The metafile as the document keeps it (its length in front).
    QByteArray Metafile;
};

} // namespace vantu::objects
