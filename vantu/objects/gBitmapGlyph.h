#pragma once

#include "vantu/document/gBuffer.h"
#include "vantu/objects/gPictureGlyph.h"

#include <QRect>

// The raster picture of a label: a display buffer rendered from the data's picture (crop,
// reverse video, brightness, contrast, mirror, turn) and stretched into the object's frame on
// views and printers; at print time it may show the picture file a variable names, or a scan.
namespace vantu::objects {

using document::TBuffer;

class TBitmapGlyph : public TPictureGlyph {
public:
    explicit TBitmapGlyph(TBitmapData* AData);

    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void SetVariableValue(const QString& Value) override;
    TBuffer* GetBitmap() override { return &DisplayBuffer; }

    // The buffer operations, on DisplayBuffer.
    void CropBuffer();
    void InvertBuffer();
    void MirrorBuffer();
    void FlipBuffer();
    void RotateBuffer();
    void ApplyBrightness();
    void ApplyContrast();
    // Scans a picture when the data asks for one at print time (once per glyph).
    void AcquireImage();
    void BeginCrop();
    void ApplyCropResize(int32_t NewWidth, int32_t NewHeight, int32_t Handle);

    TBuffer DisplayBuffer;
    TBuffer OriginalPicture;
    QString FileName;
    bool Opaque = false, Mirror = false, ReverseVideo = false;
    int32_t BrightnessValue = 0, ContrastPercent = 0;
    bool BrightnessOn = false, ContrastOn = false;
    bool UseDefault = true;
    bool Acquired = false;
    QRect CropStart;
    double CropDeltaX = 0, CropDeltaY = 0;
    int32_t CropHandle = 0;

private:
    void render();
};

} // namespace vantu::objects
