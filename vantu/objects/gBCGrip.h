#pragma once

#include "vantu/objects/gRGrip.h"

// The grip of a linear barcode: its top and bottom edges change the bar height, its left and
// right edges the width and through it the narrow bar (the width is held in printer dots), and
// with a free readable text a move drags the bars, the text or both, as the user took them.
namespace vantu::objects {

class TBarCodeGlyph;

class TBCGrip : public TRGrip {
public:
    explicit TBCGrip(TGlyph_Ge* Glyph);

    void UpdateRotatedOrigin() override;
    void Draw(QPainter& Canvas, document::TViewData& View) override;
    void DrawTracking(QPainter& Canvas, document::TViewData& View) override;
    void ResizeTo(double X, double Y) override;
    void CommitMove() override;
    void CommitRotate() override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void BeginResize(uint8_t Direction, double X, double Y) override;
    void BeginMove(double X, double Y) override;
    void BuildShape() override;
    void ApplyToGlyph() override;
    int32_t HandleAt(double X, double Y) override;
    void DrawHandles(QPainter& Canvas, const std::vector<TDoublePoint>& Points) override;
    void SnapTo(TDoublePoint& P) override;

    bool MoveUnderWay = false;
    double NewBarHeight = 0;
    double StartWidth = 0;

private:
    TBarCodeGlyph* barcode();
    // Width in printer dots turned into document units.
    double widthUnits(const QPoint& Dpi, bool Vertical = false) const;
    bool textTaken();
    bool barsTaken();
    TDoublePoint m_lastSnapped;
};

// The narrow bar after a resize from StartWidth to Width dots; a start width of 0 keeps it.
int32_t ResizedNarrowBar(int32_t NarrowBar, double Width, double StartWidth);

} // namespace vantu::objects
