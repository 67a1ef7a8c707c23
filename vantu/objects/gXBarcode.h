/*
 * Declares a barcode glyph made of two others, and the add-on glyph it needs. The composite is
 * itself a barcode glyph, so callers can use it like a plain one, while most of its getters ask
 * the main part and most setters pass the value to both. Position is held by the main part, and
 * the add-on's origin is recomputed from it, so code that moves or resizes the main part must see
 * that PlaceAddOn runs before the add-on's position is used. Drawing and printing go through the
 * composite, which calls DrawPart or PrintPart on the add-on once the main part is done.
 */
#pragma once

#include "vantu/objects/gBarCodeGlyph.h"

#include <memory>

// EAN-13, EAN-8, UPC-A and UPC-E with a 2- or 5-digit add-on: the main symbol and the add-on
// placed after it, turned together about the centre of the whole, answering as one glyph.
namespace vantu::objects {

// The add-on: its own bars (one row, no check), its readable text above them.
class TBarcodeExt : public TBarCodeGlyph {
public:
    // Part 3 (2 digits) or 4 (5 digits).
    TBarcodeExt(TBarCodeData* AData, uint8_t APart, document::TTextFactory* AFactory = nullptr);

    // Copies the settings from the shared barcode data, but takes the add-on's symbology and
    // encodes only its part of the text, without a check digit.
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void PlaceReadableText() override;
    // Takes the add-on symbology from the data; without data the current descriptor stays.
    void SelectDescriptor() override;
    void BuildPattern() override;
    // Reserves the text zone only when the text is both shown and docked; otherwise Height is the
    // bar height alone.
    void UpdateLayout() override;

    // Drawn and printed with the main symbol's font size cap.
    void DrawPart(QPainter& Canvas, TViewData& View, int32_t Cap);
    // Relies on the composite having placed this part and set its rotation centre, as DrawPart
    // does.
    void PrintPart(IPrinter_It& Printer, TViewData& View, int32_t Cap);

    int32_t Reserved = 3;

private:
    // Where the add-on's own text lies: on its glyph, since the main symbol's text shares the
    // readable text data.
    void placeText();
};

// Owns both parts and keeps a few fields of its own, such as Angle, Resolution, Anchor and Data,
// for working on the symbol as a whole. These are separate from the parts' fields of the same
// name, so a change to one does not reach the other unless a method here passes it on.
class TXBarcode : public TBarCodeGlyph {
public:
    // Creates both parts at once, so the inline getters can use them without a null test. The data
    // may be null, and a null facade means the add-on gets no text factory.
    TXBarcode(TBarCodeData* AData, TBarcodeFacade* AFacade);
    ~TXBarcode() override;

    // The add-on's origin: after the main symbol.
    void PlaceAddOn();

    // Answered by the main part.
    bool GetDisabled() const override { return Main->GetDisabled(); }
    int32_t GetOrdinal() const override { return Main->GetOrdinal(); }
    int32_t GetScreenX() const override { return Main->GetScreenX(); }
    int32_t GetScreenY() const override { return Main->GetScreenY(); }
    bool GetTransparent() const override { return Main->GetTransparent(); }
    uint8_t GetKind() const override { return Main->GetKind(); }
    double GetBottom() const override { return Main->GetBottom(); }
    double GetLeft() const override { return Main->GetLeft(); }
    double GetTop() const override { return Main->GetTop(); }
    int32_t GetAngle() const override { return Main->GetAngle(); }
    // The main symbol's height stands for the whole; the add-on's is not added or compared.
    double GetHeight() const override { return Main->GetHeight(); }
    double GetXOrigin() const override { return Main->GetXOrigin(); }
    double GetYOrigin() const override { return Main->GetYOrigin(); }
    double GetZoom() const override { return Main->GetZoom(); }
    int32_t GetViewAngle() const override { return Main->GetViewAngle(); }
    TBarcodeEnum GetBarcodeType() const override { return Main->GetBarcodeType(); }
    double GetBarHeight() const override { return Main->GetBarHeight(); }
    TBarcodeClass GetDescriptor() const override { return Main->GetDescriptor(); }
    QString GetDataText() const override { return Main->GetDataText(); }
    TBarCodeCheckDigit GetCheckDigit() const override { return Main->GetCheckDigit(); }
    int32_t GetDispModule() const override { return Main->GetDispModule(); }
    QString GetVariableName() const override { return Main->GetVariableName(); }
    double GetGuardHeight() const override { return Main->GetGuardHeight(); }
    TRatio* GetRatio() const override { return Main->GetRatio(); }
    bool GetDirty() const override { return Main->GetDirty(); }
    bool GetShowReadableText() const override { return Main->GetShowReadableText(); }
    TGlyph_Ge* GetTextGrip() const override { return Main->GetTextGrip(); }
    TBarcodeText* GetReadableText() const override { return Main->GetReadableText(); }
    bool GetUseDefault() const override { return Main->GetUseDefault(); }
    bool GetVariableBound() const override { return Main->GetVariableBound(); }

    // Answered by both.
    bool GetVisible() const override { return Main->GetVisible() && AddOn->GetVisible(); }
    // A hit on either part counts for the whole, whereas visibility above needs both.
    bool GetBarsHit() const override { return Main->GetBarsHit() || AddOn->GetBarsHit(); }
    bool GetBarsInRect() const override { return Main->GetBarsInRect() || AddOn->GetBarsInRect(); }
    bool GetTextInRect() const override { return Main->GetTextInRect() || AddOn->GetTextInRect(); }
    bool GetTextHit() const override { return Main->GetTextHit() || AddOn->GetTextHit(); }
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;

    // Measured together.
    double GetWidth() const override { return Main->GetWidth() + AddOn->GetWidth(); }
    // In the units of the origins, unlike the parts' Width fields, which SaveAnchor converts from
    // dots.
    double GetSymbolWidth() override { return Main->GetSymbolWidth() + AddOn->GetSymbolWidth(); }
    // Correct only while the add-on is placed, since it comes from the add-on's own origin and not
    // from the main symbol's width.
    double GetRight() const override { return AddOn->GetRight(); }
    void GetBoundingRect(TDoubleRect& R) override;
    void GetIndexedPoint(int32_t I, TDoublePoint& P) override;
    void GetCenter(TDoublePoint& Centre) override;

    // Passed to both.
    void SetDisabled(bool V) override;
    void SetOrdinal(int32_t V) override;
    void SetTransparent(bool V) override;
    void SetAngle(int32_t V) override;
    void SetHeight(double V) override;
    void SetYOrigin(double V) override;
    void SetTop(double V) override;
    void SetBottom(double V) override;
    void SetVisible(bool V) override;
    void SetDecorator(document::TMonoGlyph* G) override;
    void BeginResize(uint8_t H, double X, double Y) override;
    void BeginMove(double X, double Y) override;
    void SetZoom(double V) override;
    void SetCaption(const QString& V) override;
    void SetCaptionSize(int32_t V) override;
    // Merging is the same as setting here, including the saved corner and the rebuilt text.
    void MergeVariableValue(const QString& V) override { SetVariableValue(V); }
    void SetVariableValue(const QString& V) override;
    // What either part refused: the value goes to both.
    bool TakeRefusedValue(TRefusedValue& Refused) override;
    bool PrintsDesignData() const override {
        // One part that still prints design data is enough to report it for the whole symbol.
        return Main->PrintsDesignData() || AddOn->PrintsDesignData();
    }
    void UpdateLayout() override;
    void SetVariableBound(bool V) override;
    void SetBarcodeType(TBarcodeEnum V) override;
    void SetDescriptor(TBarcodeClass V) override;
    void SetDataText(const QString& V) override;
    void SetCheckDigit(TBarCodeCheckDigit V) override;
    void SetDispModule(int32_t V) override;
    void SetGuardHeight(double V) override;
    void SetRatio(TRatio* V) override;
    void SetShowReadableText(bool V) override;
    void SetUseDefault(bool V) override;
    void SetBarHeight(double V) override;
    void SetDirty(bool V) override;

    // The main part, the add-on after it.
    void SetXOrigin(double V) override;
    void SetLeft(double V) override;
    // Sets the add-on first and then ends the main symbol where it begins.
    void SetRight(double V) override;
    bool Align(uint8_t Kind, double Value) override;
    void SyncPosition() override;
    void EndTracking() override;
    // Commits the main part only, then copies its bar height to the add-on.
    void CommitMove() override;
    void CommitResize() override;

    // The main part only.
    void CommitRotate() override { Main->CommitRotate(); }
    void StorePositionAndAngle() override { Main->StorePositionAndAngle(); }
    void StoreGeometry() override { Main->StoreGeometry(); }
    void MoveBy(double DX, double DY) override;
    // The align calls below move the main part alone and do not place the add-on, unlike Align,
    // which does so at once.
    bool AlignLeft(double V) override { return Main->AlignLeft(V); }
    bool AlignVCenter(double V) override { return Main->AlignVCenter(V); }
    bool AlignRight(double V) override { return Main->AlignRight(V); }
    bool AlignTop(double V) override { return Main->AlignTop(V); }
    bool AlignHCenter(double V) override { return Main->AlignHCenter(V); }
    bool AlignBottom(double V) override { return Main->AlignBottom(V); }
    void SetVariableName(const QString& V) override { Main->SetVariableName(V); }

    // Answered by the composite itself.
    document::TGlyphData_Ge* GetData() const override { return Data; }
    // The composite answers with itself, so callers are not handed one of the parts.
    TGlyph_Ge* GetRealGlyph() override { return this; }
    TGlyph_Ge* CreateGrip() override;
    bool IsInEditArea(int32_t X, int32_t Y) override;
    // Measures both parts as one block, so the corner kept is that of the whole symbol and not of
    // the main part.
    void SaveAnchor() override;
    void RestoreAnchor() override;
    void UpdateRotatedOrigin() override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void Draw(QPainter& Canvas, TViewData& View) override;
    void Print(IPrinter_It& Printer, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    void TransformShape() override;
    void BuildShape() override;

    // Nothing.
    void SetWidth(double) override {}
    // Free resizing has no effect on the composite, and neither has setting its width, which is
    // the sum of its parts.
    void ResizeTo(double, double) override {}
    uint8_t HitHandle(double, double) override { return 0; }
    bool TextKeyDown(uint16_t, uint8_t) override { return false; }
    void TextKeyUp(uint16_t) override {}
    bool TextShortcut(uint16_t) override { return false; }
    // Takes ownership and frees the grip at once, so the caller must not use the pointer
    // afterwards. Null is harmless, as deleting it does nothing.
    void SetTextGrip(TGlyph_Ge* Value) override { delete Value; }
    // Hands the pattern back unchanged and ignores the rectangle.
    QImage CompressPattern(const QImage& Pattern, const TRect&) override { return Pattern; }

    // Set in the constructor and used throughout without a null test, so it must not be reset
    // while the composite is in use. The same holds for AddOn.
    std::unique_ptr<TBarCodeGlyph> Main;
    // Its origin is derived: a value written directly is overwritten by the next PlaceAddOn.
    std::unique_ptr<TBarcodeExt> AddOn;
    uint8_t PartSelector = 0;
    // Cleared by Draw between the main part and the add-on.
    bool ResetPixelFormat = false;

private:
    // The centre of the whole symbol, handed to both parts.
    void setCommonCentre();
    // Both parts' readable text, rebuilt from the data's whole value.
    void rebuildReadableText();
};

} // namespace vantu::objects
