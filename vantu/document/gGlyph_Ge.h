#pragma once

#include "printengine/IPrinter_It.h"
#include "vantu/document/gGeometry.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

class QBrush;
class QPainter;

// The drawn side of a label object: the glyph that shows one glyph data on a view, prints it,
// answers hits and writes edits back. TGlyph_Ge declares what the designer asks of any object
// on the screen (drawn object or decorator around one); TGeometricGlyph is the base of the
// drawn objects and of the decorators.
namespace vantu::document {

class TMonoGlyph;
class TBuffer;

class TGlyph_Ge : public TGlyphDataObserver {
public:
    TGlyph_Ge() = default;
    ~TGlyph_Ge() override = default;
    TGlyph_Ge(const TGlyph_Ge&) = delete;
    TGlyph_Ge& operator=(const TGlyph_Ge&) = delete;

    virtual bool GetDisabled() const { return Disabled; }
    virtual int32_t GetOrdinal() const { return Ordinal; }
    virtual TGlyph_Ge* GetDecorator() const;
    virtual int32_t GetScreenX() const { return ScreenX; }
    virtual int32_t GetScreenY() const { return ScreenY; }
    virtual bool GetTransparent() const { return Transparent; }
    virtual void SetDisabled(bool Value) { Disabled = Value; }
    virtual void SetOrdinal(int32_t Value) { Ordinal = Value; }
    virtual void SetDecorator(TMonoGlyph* Glyph) { Decorator = Glyph; }
    virtual void SetTransparent(bool Value) { Transparent = Value; }
    // The data's kind code, 0 without data.
    virtual uint8_t GetKind() const;
    virtual void SetData(TGlyphData_Ge* AData) { Data = AData; }
    virtual double GetBottom() const { return Bottom; }
    virtual double GetLeft() const { return Left; }
    virtual double GetRight() const { return Right; }
    virtual double GetTop() const { return Top; }
    virtual int32_t GetAngle() const { return Angle; }
    virtual double GetHeight() const { return Height; }
    virtual double GetWidth() const { return Width; }
    virtual double GetXOrigin() const { return XOrigin; }
    virtual double GetYOrigin() const { return YOrigin; }
    // Below 0 becomes 359, 360 and more become 0.
    virtual void SetAngle(int32_t Value);
    virtual void SetHeight(double Value) { Height = Value; }
    virtual void SetWidth(double Value) { Width = Value; }
    virtual void SetXOrigin(double Value) { XOrigin = Value; }
    virtual void SetYOrigin(double Value) { YOrigin = Value; }
    virtual void SetTop(double Value) { Top = Value; }
    virtual void SetLeft(double Value) { Left = Value; }
    virtual void SetBottom(double Value) { Bottom = Value; }
    virtual void SetRight(double Value) { Right = Value; }
    virtual void SetInner(TGlyph_Ge*) {}
    virtual void GetCenter(TDoublePoint& Centre) { Centre = {}; }
    virtual TGlyphData_Ge* GetData() const { return Data; }
    virtual void UpdateRotatedOrigin() = 0;
    virtual bool GetVisible() const { return Visible; }
    virtual void SetVisible(bool Value) { Visible = Value; }
    virtual bool IsSelectable() const { return true; }
    virtual void RotateTo(int32_t) {}
    virtual void GetIndexedPoint(int32_t, TDoublePoint& P) { P = {}; }
    virtual uint8_t HitHandle(double, double) { return 0; }
    // Where the grabbed handle lies on the screen (1 top, clockwise to 8 top-left), so that one
    // drag resizes every selected object from the same side; 0 without a handle.
    virtual uint8_t GetHandleDirection() { return 0; }
    virtual void Draw(QPainter& Canvas, TViewData& View) = 0;
    virtual void DrawTracking(QPainter&, TViewData&) {}
    virtual void Print(IPrinter_It& Printer, TViewData& View) = 0;
    virtual void PrintTo(IPrinter_It& Printer, TViewData& View) = 0;
    virtual void ResizeTo(double, double) {}
    virtual void CommitMove() = 0;
    virtual void CommitRotate() = 0;
    virtual void EndTracking() {}
    // The selection decorator for this object; the caller owns it.
    virtual TGlyph_Ge* CreateGrip() = 0;
    // A lock over this glyph; the caller owns it.
    virtual TGlyph_Ge* CreateLocking();
    virtual bool HitTest(double X, double Y) = 0;
    virtual bool IntersectsRect(const TDoubleRect& R) = 0;
    virtual TGlyph_Ge* GetRealGlyph() { return this; }
    void UpdateFromData(TGlyphData_Ge& AData) override = 0;
    // The data goes: the glyph no longer shows any.
    void dataDestroyed(const TGlyphData_Ge& AData) override;
    virtual void SizeTo(double, double) {}
    virtual void PointHook(double, double) {}
    virtual void MoveBy(double, double) {}
    // Kind 0 and 1 set the origin's Y and X; 2 to 9 align by the bounding rectangle.
    virtual bool Align(uint8_t Kind, double Value);
    virtual bool AlignLeft(double Value) = 0;
    virtual bool AlignVCenter(double Value) = 0;
    virtual bool AlignRight(double Value) = 0;
    virtual bool AlignTop(double Value) = 0;
    virtual bool AlignHCenter(double Value) = 0;
    virtual bool AlignBottom(double Value) = 0;
    virtual bool AlignExtraA(double) { return false; }
    virtual bool AlignExtraB(double) { return false; }
    virtual void GetBoundingRect(TDoubleRect& R) = 0;
    virtual void MergeVariableValue(const QString&) {}
    virtual QString GetVariableName() const { return QString(); }
    virtual void SetVariableValue(const QString&) {}
    virtual void SetPrintOption(int32_t) {}
    virtual void PairHook(int32_t, int32_t) {}
    virtual void PointsHook(const std::vector<TDoublePoint>&) {}
    virtual void StoreGeometry();
    virtual void SyncPosition() {}
    virtual void StorePositionAndAngle();
    virtual void BeginResize(uint8_t, double, double) {}
    virtual uint8_t GetActiveHandle() const { return 0; }
    virtual void BeginCreate() { CreateAnchor = {XOrigin, YOrigin}; }
    virtual void BeginMove(double, double) {}
    virtual void SecondPointHook(double, double) {}
    virtual void CommitResize() = 0;
    virtual bool TextKeyDown(uint16_t, uint8_t) { return false; }
    virtual void TextKeyUp(uint16_t) {}
    virtual bool TextShortcut(uint16_t) { return false; }
    virtual bool HitTextArea(int32_t, int32_t) { return false; }
    // Whether the view point lies where a click edits the object's data in place.
    virtual bool IsInEditArea(int32_t, int32_t) { return false; }
    virtual void FlagHook(uint8_t) {}
    virtual void ThirdPointHook(double, double) {}
    virtual TGlyph_Ge* GetDeselected() { return this; }
    virtual TGlyph_Ge* GetUnlocked() { return this; }
    // The mask pattern of its view's glyph factory, which owns it.
    virtual const QBrush* GetMaskBrush() const { return MaskBrush; }
    virtual void SetMaskBrush(const QBrush* Brush) { MaskBrush = Brush; }

    int32_t Ordinal = 0;
    TAffineMatrix Matrix = IdentityMatrix;
    double Height = 0;
    double Width = 0;
    double XOrigin = 0;
    double YOrigin = 0;
    double VisualYOrigin = 0;
    double VisualXOrigin = 0;
    double Top = 0;
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
    TDoublePoint CreateAnchor;
    TGlyphData_Ge* Data = nullptr;
    TMonoGlyph* Decorator = nullptr;
    int32_t Angle = 0;
    int32_t PenWidth = 0;
    TColor PenColor = 0;
    TPenStyle PenStyle = psSolid;
    TColor BrushColor = 0;
    TBrushStyle BrushStyle = bsSolid;
    bool Disabled = false;
    bool Visible = true;
    bool Transparent = false;
    int32_t ScreenX = 0;
    int32_t ScreenY = 0;
    const QBrush* MaskBrush = nullptr;
};

class TGeometricGlyph : public TGlyph_Ge {
public:
    // Attaches to the data and takes its values. Classes that extend the construction call
    // Init themselves from their own constructor, once their own state exists.
    explicit TGeometricGlyph(TGlyphData_Ge* AData, bool DeferInit = false);
    ~TGeometricGlyph() override;

    void GetCenter(TDoublePoint& Centre) override;
    void UpdateRotatedOrigin() override;
    void Draw(QPainter& Canvas, TViewData& View) override;
    void Print(IPrinter_It& Printer, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    void CommitMove() override;
    void CommitRotate() override;
    void CommitResize() override;
    void UpdateFromData(TGlyphData_Ge& AData) override;
    void dataDestroyed(const TGlyphData_Ge& AData) override;
    bool AlignLeft(double Value) override;
    bool AlignVCenter(double Value) override;
    bool AlignRight(double Value) override;
    bool AlignTop(double Value) override;
    bool AlignHCenter(double Value) override;
    bool AlignBottom(double Value) override;
    void GetBoundingRect(TDoubleRect& R) override;

    virtual double GetZoom() const { return Zoom; }
    virtual void SetZoom(double Value) { Zoom = Value; }
    virtual int32_t GetViewAngle() const { return (Angle + ViewAngle) % 360; }
    virtual void GetMidPoint(const TDoublePoint& P1, const TDoublePoint& P2, TDoublePoint& M) const;
    virtual void TransformShape();
    virtual void BuildShape() {}
    virtual void ValueHook(int32_t) {}
    virtual void UpdatePen();
    virtual void AdjustShape() {}
    virtual void SaveAnchor();
    virtual void RestoreAnchor();
    virtual void SetCaption(const QString& Value);
    virtual void SetCaptionSize(int32_t Value);
    virtual TBuffer* GetBitmap() { return nullptr; }

    // White and the other colours of a disabled glyph in their pale forms.
    TColor DisplayColor(TColor Colour) const;
    void PrepareDrawing();
    void ComputePenWidth(const TViewData& View);
    void TransformToView(const TViewData& View);
    static int32_t PointSide(const TDoublePoint& P, const TDoublePoint& A, const TDoublePoint& B);
    static bool SegmentsCross(const TDoublePoint& P1, const TDoublePoint& P2,
                              const TDoublePoint& Q1, const TDoublePoint& Q2);
    bool PointsInRect(const std::vector<TDoublePoint>& Points, const TDoubleRect& R) const;
    bool PolygonCrossesRect(const std::vector<TDoublePoint>& Points, const TDoubleRect& R) const;
    // The rotated origin of the current geometry.
    TDoublePoint RotatedOrigin() const;
    // The painter's pen and brush for the last prepared pen.
    void ApplyPenAndBrush(QPainter& Canvas) const;

    TLogBrush LogBrush;
    uint32_t PenStyleFlags = 0x12200;
    TDoublePoint Anchor;
    std::vector<TDoublePoint> ShapePoints;
    std::vector<TDoublePoint> TransformedPoints;
    std::vector<TDoublePoint> ViewPoints;
    int32_t ScreenPenWidth = 1;
    double Zoom = 1.0;
    QPoint Resolution;
    int32_t ViewAngle = 0;
    QString Caption;
    int32_t CaptionSize = 0;
    int32_t FieldValuesStale = 0;
    int32_t FieldLengthsStale = 0;

protected:
    // Decorators: no data of their own, never attached.
    TGeometricGlyph() = default;
    void Init();

private:
    // The data this glyph is attached to as an observer; it may differ from Data, which
    // SetData changes without attaching.
    TGlyphData_Ge* m_attachedTo = nullptr;
};

// A Qt brush for a brush colour and style of the document.
QBrush BrushOf(TColor Color, TBrushStyle Style);

} // namespace vantu::document
