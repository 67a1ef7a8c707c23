#pragma once

#include "vantu/document/gMonoGlyph.h"

#include <QPoint>

#include <vector>

// Selection grips: the decorator of a selected glyph, with its handles, the rubber band of a
// drag, the magnet of guide lines and grid, and the write-back of the dragged geometry.
namespace vantu::document {

class TText_Ge;

class TGrip : public TMonoGlyph {
public:
    explicit TGrip(TGlyph_Ge* Glyph);

    void Draw(QPainter& Canvas, TViewData& View) override;
    void DrawTracking(QPainter& Canvas, TViewData& View) override;
    void CommitMove() override;
    void CommitRotate() override;
    void EndTracking() override { Moving = false; }
    void MoveBy(double DX, double DY) override;
    void BeginResize(uint8_t Handle, double X, double Y) override;
    void BeginCreate() override;
    void BeginMove(double X, double Y) override;
    void CommitResize() override;
    void ApplyToGlyph() override;
    uint8_t GetActiveHandle() const override {
        return static_cast<uint8_t>(ActiveHandle < 0 ? 0 : ActiveHandle);
    }

    virtual void DrawOutline(QPainter& Canvas) = 0;
    virtual void ComputeHandles() = 0;
    // The first handle within the pointer tolerance of the document point, -1 for none.
    virtual int32_t HandleAt(double X, double Y);
    virtual void DrawHandles(QPainter& Canvas, const std::vector<TDoublePoint>& Points);
    // Moves P onto guide lines and the grid.
    virtual void SnapTo(TDoublePoint& P);

    std::vector<TDoublePoint> Handles;
    std::vector<QPoint> OutlinePoints;
    TColor HandleColor = 0xFFFFFF;
    TColor FirstHandleColor = 0x00FF00;
    bool Tracking = false;
    bool FirstTracking = false;
    bool OffsetActive = false;
    bool Resizing = false;
    bool Moving = false;
    TDoublePoint DragPoint;
    TDoublePoint HandleOffset;
    int32_t ActiveHandle = -1;

protected:
    // The pointer of a resize in the unturned shape's coordinates, the handle offset added and
    // the shape rebuilt; false when the shape's turn cannot be undone.
    bool PointerInShape(double X, double Y, TDoublePoint& P);
};

// The grip of a text: eight handles around the frame, resizing that keeps the opposite
// corner in place and, for fitted texts, the aspect and a minimum size.
class TTGrip : public TGrip {
public:
    explicit TTGrip(TGlyph_Ge* Glyph);
    ~TTGrip() override;

    uint8_t HitHandle(double X, double Y) override;
    void Draw(QPainter& Canvas, TViewData& View) override;
    void ResizeTo(double X, double Y) override;
    void CommitMove() override;
    void SizeTo(double X, double Y) override;
    void BeginResize(uint8_t Code, double X, double Y) override;
    void BeginMove(double X, double Y) override;
    void CommitResize() override;
    void TransformShape() override;
    void BuildShape() override;
    void DrawOutline(QPainter& Canvas) override;
    void ComputeHandles() override;
    int32_t HandleAt(double X, double Y) override;
    void DrawHandles(QPainter& Canvas, const std::vector<TDoublePoint>& Points) override;

    // The compass code (1 north, clockwise to 8 north-west) of the active handle, 0 for none.
    uint8_t GetResizeDirection() const;
    uint8_t GetHandleDirection() override { return GetResizeDirection(); }
    void SelectHandleByDirection(uint8_t Code, double X, double Y);
    // Whether the point lies on the text itself (the text object answers); the grip's frame and
    // handles do not count.
    bool HitTextArea(int32_t X, int32_t Y) override { return HitsText(X, Y); }
    bool HitsText(int32_t X, int32_t Y) { return Inner->HitTextArea(X, Y); }
    void ApplyWidthScale();
    TText_Ge* Text() const;

    int32_t AnchorIndex = 0;
    TDoublePoint AnchorPoint;
    double AspectRatio = 1.0;
    double MinimumWidth = 0;
    double MinimumHeight = 0;

private:
    bool Fitted() const;
    bool PrinterFontText() const;
};

} // namespace vantu::document
