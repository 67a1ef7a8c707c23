/*
 * Declares a barcode glyph that is itself a TBarCodeGlyph and also owns another one, so callers
 * hold a single pointer while the glyph behind it can be exchanged. Two sets of state live side by
 * side: the fields the facade inherits and those of the held glyph. The decorator chain and the
 * data pointer are answered from the facade, while position, size, symbology settings and tracking
 * go through virtual methods to the held glyph. Callers should therefore use the methods and not
 * read inherited fields directly.
 */
#pragma once

#include "vantu/objects/gBarCodeGlyph.h"

#include <memory>

namespace vantu::document {
// The header only needs the name for a pointer. Code that creates or deletes a TBCHatch must
// include its full definition, since deleting through an incomplete type does not run its
// destructor properly.
class TBCHatch;
}

// The one glyph a linear barcode has on views and printers: it observes the data, holds the
// glyph of the current symbology family (plain, with add-on, Postnet, RSS-14 stacked, GS1-128,
// ITF-14), replaces it when the symbology changes (keeping the turned origin in place), marks a
// barcode bound to a variable, and passes everything else on to that glyph.
namespace vantu::objects {

class TBarcodeFacade : public TBarCodeGlyph {
public:
    // TextFactory serves the readable text when the program has no text factory of its own.
    explicit TBarcodeFacade(TBarCodeData* AData, document::TTextFactory* AFactory = nullptr);
    // Members are destroyed only after the destructor body, and the base part after them, so the
    // body can still use Glyph. Hatch is a plain pointer and is not freed with the members.
    ~TBarcodeFacade() override;

    // A glyph of the family of the data's symbology, unless the current one already is.
    void RecreateGlyph();
    // The data text followed by its check characters, for printers that draw barcodes.
    QString GetEncodedData() const;
    // Before the add-on of a composite symbol is drawn into a bitmap, its pixel format is reset
    // once.
    void PrepareBitmapRendering();
    // The facade keeps ownership. The pointer is null while no glyph is held and dangles once
    // Glyph is replaced, so fetch it again after a change of symbology instead of storing it.
    TBarCodeGlyph* GetGlyph() const { return Glyph.get(); }

    // Answered by the facade itself.
    TGlyph_Ge* GetDecorator() const override { return TGlyph_Ge::GetDecorator(); }
    // The qualified call goes straight to the TGlyph_Ge version without virtual dispatch, so the
    // decorator chain hangs on the facade and need not be moved when Glyph is replaced.
    void SetDecorator(document::TMonoGlyph* G) override { TGlyph_Ge::SetDecorator(G); }
    document::TGlyphData_Ge* GetData() const override { return Data; }
    // A grip that asks for the real glyph gets the facade and not the glyph it holds. Geometry
    // written through the setters below then reaches whichever glyph is current.
    TGlyph_Ge* GetRealGlyph() override { return this; }
    TGlyph_Ge* CreateGrip() override;
    // The alignments need more than a plain call to the held glyph, because the decorators are
    // stored on the facade; see lendDecorator.
    bool AlignLeft(double Value) override;
    bool AlignVCenter(double Value) override;
    bool AlignRight(double Value) override;
    bool AlignTop(double Value) override;
    bool AlignHCenter(double Value) override;
    bool AlignBottom(double Value) override;
    double GetHeight() const override;
    void GetBoundingRect(TDoubleRect& R) override;
    void Draw(QPainter& Canvas, TViewData& View) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    // The data is going away when this is called, so no pointer to it may be used afterwards,
    // neither the facade's nor the held glyph's.
    void dataDestroyed(const document::TGlyphData_Ge& AData) override;

    // Passed on to the glyph of the symbology.
    bool GetDisabled() const override;
    // A virtual method added to TBarCodeGlyph or its bases needs an override here as well. Without
    // one the call still compiles, but runs on the facade's own fields and not on the held glyph.
    int32_t GetOrdinal() const override;
    int32_t GetScreenX() const override;
    int32_t GetScreenY() const override;
    bool GetTransparent() const override;
    void SetDisabled(bool Value) override;
    void SetOrdinal(int32_t Value) override;
    void SetTransparent(bool Value) override;
    uint8_t GetKind() const override;
    double GetBottom() const override;
    double GetLeft() const override;
    double GetRight() const override;
    double GetTop() const override;
    int32_t GetAngle() const override;
    double GetWidth() const override;
    double GetXOrigin() const override;
    double GetYOrigin() const override;
    void SetAngle(int32_t Value) override;
    void SetHeight(double Value) override;
    void SetWidth(double Value) override;
    void SetXOrigin(double Value) override;
    void SetYOrigin(double Value) override;
    void SetTop(double Value) override;
    void SetLeft(double Value) override;
    void SetBottom(double Value) override;
    void SetRight(double Value) override;
    void GetCenter(TDoublePoint& Centre) override;
    void UpdateRotatedOrigin() override;
    bool GetVisible() const override;
    void SetVisible(bool Value) override;
    bool IsSelectable() const override;
    void RotateTo(int32_t A) override;
    void GetIndexedPoint(int32_t I, TDoublePoint& P) override;
    uint8_t HitHandle(double X, double Y) override;
    uint8_t GetHandleDirection() override;
    void DrawTracking(QPainter& Canvas, TViewData& View) override;
    void Print(IPrinter_It& Printer, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    void ResizeTo(double X, double Y) override;
    void CommitMove() override;
    void CommitRotate() override;
    void EndTracking() override;
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;
    void SizeTo(double X, double Y) override;
    void PointHook(double X, double Y) override;
    void MoveBy(double DX, double DY) override;
    void MergeVariableValue(const QString& Value) override;
    QString GetVariableName() const override;
    void SetVariableValue(const QString& Value) override;
    void SetPrintOption(int32_t V) override;
    void StoreGeometry() override;
    void SyncPosition() override;
    void StorePositionAndAngle() override;
    void BeginResize(uint8_t H, double X, double Y) override;
    uint8_t GetActiveHandle() const override;
    void BeginCreate() override;
    void BeginMove(double X, double Y) override;
    void CommitResize() override;
    bool TextKeyDown(uint16_t K, uint8_t S) override;
    void TextKeyUp(uint16_t K) override;
    bool TextShortcut(uint16_t K) override;
    bool HitTextArea(int32_t X, int32_t Y) override;
    bool IsInEditArea(int32_t X, int32_t Y) override;
    double GetZoom() const override;
    void SetZoom(double Value) override;
    int32_t GetViewAngle() const override;
    void TransformShape() override;
    void BuildShape() override;
    void SaveAnchor() override;
    void RestoreAnchor() override;
    void SetCaption(const QString& Value) override;
    void SetCaptionSize(int32_t Value) override;

    TBarcodeEnum GetBarcodeType() const override;
    double GetBarHeight() const override;
    bool GetBarsHit() const override;
    TBarcodeClass GetDescriptor() const override;
    QString GetDataText() const override;
    TBarCodeCheckDigit GetCheckDigit() const override;
    int32_t GetDispModule() const override;
    double GetGuardHeight() const override;
    bool GetBarsInRect() const override;
    bool GetTextInRect() const override;
    TRatio* GetRatio() const override;
    bool GetDirty() const override;
    bool GetShowReadableText() const override;
    TGlyph_Ge* GetTextGrip() const override;
    bool GetTextHit() const override;
    TBarcodeText* GetReadableText() const override;
    // What its glyph refused (TBarCodeGlyph::TakeRefusedValue).
    bool TakeRefusedValue(TRefusedValue& Refused) override;
    bool PrintsDesignData() const override;
    bool GetUseDefault() const override;
    bool GetVariableBound() const override;
    // Comes back by value, so changing the returned rectangle has no effect until it is handed to
    // SetHotRect.
    TRect GetHotRect() const override;
    void SetHotRect(const TRect& R) override;
    void SetVariableBound(bool Value) override;
    void SetBarcodeType(TBarcodeEnum Value) override;
    void SetDescriptor(TBarcodeClass Value) override;
    void SetDataText(const QString& Value) override;
    void SetCheckDigit(TBarCodeCheckDigit Value) override;
    void SetDispModule(int32_t Value) override;
    void SetVariableName(const QString& Value) override;
    void SetGuardHeight(double Value) override;
    void SetRatio(TRatio* Value) override;
    void SetShowReadableText(bool Value) override;
    void SetTextGrip(TGlyph_Ge* Value) override;
    void SetUseDefault(bool Value) override;
    void SetBarHeight(double Value) override;
    void SetDirty(bool Value) override;
    TDoublePoint GetAnchor() const override;
    bool GetAnchorPending() const override;
    void SetAnchor(const TDoublePoint& Value) override;
    void SetAnchorPending(bool Value) override;
    void PlaceReadableText() override;
    void ShowDesignData() override;
    void ShowFieldSize() override;
    void ShowFieldValue() override;
    double GetSymbolWidth() override;
    void PrepareReadableText(const TViewData& View) override;
    void UpdateSymbolWidth() override;
    void BuildPattern() override;
    void UpdateLayout() override;
    void ShowEditHint(bool Show, QPainter& Canvas) override;
    void LockEditHint() override;
    void UnlockEditHint() override;

    std::unique_ptr<TBarCodeGlyph> Glyph;
    // Starts as bc_EAN13 whatever the data holds, so this value alone does not show that a glyph
    // exists; Glyph being non-null does.
    TBarcodeEnum CurrentType = bc_EAN13;
    document::TBCHatch* Hatch = nullptr;

private:
    void takeGeometry();
    // A member template, so its body has to be visible wherever it is called. TBitmapFacade has
    // one of the same name that sets the decorator on its inner glyph for the length of one
    // alignment.
    template <class F> bool lendDecorator(F Align);
};

} // namespace vantu::objects
