#pragma once

#include "vantu/objects/gPictureGlyph.h"

#include <QImage>

#include <memory>

namespace vantu::document {
class TBHatch;
}

// The one glyph a picture object has on views and printers: it holds the glyph of the
// picture's kind (raster or metafile), changes it when the data changes kind, marks a picture
// bound to a variable, and passes the rest on.
namespace vantu::objects {

class TBitmapFacade : public TGeometricGlyph {
public:
    explicit TBitmapFacade(TBitmapData* AData);
    ~TBitmapFacade() override;

    // A raster or a metafile glyph for the data's picture, replacing the former one.
    void CreateInner();

    void Draw(QPainter& Canvas, TViewData& View) override;
    void Print(IPrinter_It& Printer, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void dataDestroyed(const document::TGlyphData_Ge& AData) override;
    void GetBoundingRect(TDoubleRect& R) override;
    bool GetVisible() const override;
    void SetVisible(bool Value) override;
    QString GetVariableName() const override;
    void SetVariableValue(const QString& Value) override;
    void MergeVariableValue(const QString& Value) override { SetVariableValue(Value); }
    void StoreGeometry() override;
    void StorePositionAndAngle() override;
    void CommitMove() override;
    void CommitResize() override;
    void CommitRotate() override;
    void SetAngle(int32_t Value) override;
    void SetWidth(double Value) override;
    void SetHeight(double Value) override;
    void SetXOrigin(double Value) override;
    void SetYOrigin(double Value) override;
    bool AlignLeft(double Value) override;
    bool AlignVCenter(double Value) override;
    bool AlignRight(double Value) override;
    bool AlignTop(double Value) override;
    bool AlignHCenter(double Value) override;
    bool AlignBottom(double Value) override;
    void TransformShape() override;
    void BuildShape() override;
    document::TBuffer* GetBitmap() override;

    // The picture as a bitmap: the metafile drawn at its own size, or the rendered buffer.
    void CopyToBitmap(QImage& Bitmap) const;
    void BeginCrop();
    void ApplyCropResize(int32_t NewWidth, int32_t NewHeight, int32_t Handle);

    TPictureGlyph* GetInnerGlyph() const { return m_inner.get(); }

    document::TBHatch* VariableMarking = nullptr;
    bool HasVariable = false;
    QString VariableName;
    QPoint PrinterDpi;
    // Where relative print-time picture paths are looked for; the print view sets it.
    QString DocumentFolder;

private:
    void takeGeometry();
    template <class F> bool lendDecorator(F Align);
    std::unique_ptr<TPictureGlyph> m_inner;
};

} // namespace vantu::objects
