#pragma once

#include "vantu/document/gGlyph_Ge.h"

// Decorators: glyphs that wrap one inner glyph, stand in its place in the designer's lists and
// pass most operations on to it (grips, hatches, locks). The chain is linked both ways: the
// outer one's Inner and the inner one's Decorator.
namespace vantu::document {

class TMonoGlyph : public TGeometricGlyph {
public:
    explicit TMonoGlyph(TGlyph_Ge* Glyph);
    // Links the neighbours of the chain to each other; the inner glyph is never freed.
    ~TMonoGlyph() override;

    bool GetVisible() const override { return Inner->GetVisible(); }
    void SetVisible(bool Value) override { Inner->SetVisible(Value); }
    void RotateTo(int32_t A) override { Inner->RotateTo(A); }
    void GetIndexedPoint(int32_t I, TDoublePoint& P) override { Inner->GetIndexedPoint(I, P); }
    uint8_t HitHandle(double X, double Y) override { return Inner->HitHandle(X, Y); }
    uint8_t GetHandleDirection() override { return Inner->GetHandleDirection(); }
    void Print(IPrinter_It& Printer, TViewData& View) override { Inner->Print(Printer, View); }
    void PrintTo(IPrinter_It& Printer, TViewData& View) override { Inner->PrintTo(Printer, View); }
    void ResizeTo(double X, double Y) override { Inner->ResizeTo(X, Y); }
    void CommitMove() override { Inner->CommitMove(); }
    void CommitRotate() override { Inner->CommitRotate(); }
    TGlyph_Ge* CreateGrip() override { return Inner->CreateGrip(); }
    bool HitTest(double X, double Y) override { return Inner->HitTest(X, Y); }
    bool IntersectsRect(const TDoubleRect& R) override { return Inner->IntersectsRect(R); }
    void SizeTo(double X, double Y) override { Inner->SizeTo(X, Y); }
    void PointHook(double X, double Y) override { Inner->PointHook(X, Y); }
    void MoveBy(double DX, double DY) override { Inner->MoveBy(DX, DY); }
    QString GetVariableName() const override { return Inner->GetVariableName(); }
    void SetVariableValue(const QString& V) override { Inner->SetVariableValue(V); }
    void SetPrintOption(int32_t V) override { Inner->SetPrintOption(V); }
    void PairHook(int32_t A, int32_t B) override { Inner->PairHook(A, B); }
    void PointsHook(const std::vector<TDoublePoint>& P) override { Inner->PointsHook(P); }
    void StoreGeometry() override { Inner->StoreGeometry(); }
    void StorePositionAndAngle() override { Inner->StorePositionAndAngle(); }
    void BeginResize(uint8_t H, double X, double Y) override { Inner->BeginResize(H, X, Y); }
    uint8_t GetActiveHandle() const override { return Inner->GetActiveHandle(); }
    void BeginMove(double X, double Y) override { Inner->BeginMove(X, Y); }
    void SecondPointHook(double X, double Y) override { Inner->SecondPointHook(X, Y); }
    void CommitResize() override { Inner->CommitResize(); }
    bool TextKeyDown(uint16_t K, uint8_t S) override { return Inner->TextKeyDown(K, S); }
    void TextKeyUp(uint16_t K) override { Inner->TextKeyUp(K); }
    bool TextShortcut(uint16_t K) override { return Inner->TextShortcut(K); }
    void FlagHook(uint8_t V) override { Inner->FlagHook(V); }
    bool IsInEditArea(int32_t X, int32_t Y) override { return Inner->IsInEditArea(X, Y); }
    void ThirdPointHook(double X, double Y) override { Inner->ThirdPointHook(X, Y); }

    void Draw(QPainter& Canvas, TViewData& View) override;
    TGlyph_Ge* GetRealGlyph() override { return Inner->GetRealGlyph(); }
    TGlyphData_Ge* GetData() const override;
    TGlyph_Ge* GetDeselected() override { return Inner; }
    void SetInner(TGlyph_Ge* Glyph) override { Inner = Glyph; }
    void MergeVariableValue(const QString& Value) override { Inner->SetVariableValue(Value); }
    void SyncPosition() override;
    void BeginCreate() override;
    // Copies the data like a drawn object, then hands it to the decorator above.
    void UpdateFromData(TGlyphData_Ge& AData) override;

    // A grip writes the geometry it was dragged to into its real glyph.
    virtual void ApplyToGlyph() {}

    TGlyph_Ge* Inner;
};

// The lock of an object that must not move or resize.
class TLocking : public TMonoGlyph {
public:
    explicit TLocking(TGlyph_Ge* Glyph) : TMonoGlyph(Glyph) {}

    uint8_t GetKind() const override { return 13; }
    uint8_t HitHandle(double, double) override { return 0; }
    void DrawTracking(QPainter&, TViewData&) override {}
    void ResizeTo(double, double) override {}
    void MoveBy(double, double) override {}
    void BeginMove(double, double) override {}
    void BeginResize(uint8_t, double, double) override {}
    void CommitMove() override;
    void CommitRotate() override;
    void EndTracking() override {}
    TGlyph_Ge* CreateGrip() override { return this; }
    void GetBoundingRect(TDoubleRect& R) override { Inner->GetBoundingRect(R); }
    uint8_t GetActiveHandle() const override { return 0; }
    bool TextShortcut(uint16_t) override { return false; }
    bool HitTextArea(int32_t, int32_t) override { return false; }
    TGlyph_Ge* GetDeselected() override { return this; }
    TGlyph_Ge* GetUnlocked() override { return Inner; }
};

} // namespace vantu::document
