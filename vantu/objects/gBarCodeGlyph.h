#pragma once

#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcodeText.h"
#include "vantu/document/gGlyph_Ge.h"

#include <QImage>
#include <QRegion>

#include <memory>
#include <optional>

// The drawn linear barcode: the bar pattern its symbology descriptor builds, kept as one-pixel
// rows turned by the view and stretched over the bars on screen and on paper, with its readable
// text, its hits, the designer's display modes for a barcode bound to a variable field and the
// value of that field at print time.
namespace vantu::objects {

using document::TBarcodeClass;
using document::TBarCodeData;
using document::TBarcodeText;
using document::TColor;
using document::TDoubleRect;
using document::TGeometricGlyph;
using document::TGlyph_Ge;
using document::TRatio;
using document::TRect;
using document::TViewData;

class TBarcodeFacade;
class TBCUpdateSequencer;

// A print value a barcode refused: its field, the value, and whether the barcode printed its
// design data in its place (use default) or nothing.
struct TRefusedValue {
    QString Field;
    QString Value;
    bool DesignData = false;
};

class TBarCodeGlyph : public TGeometricGlyph {
public:
    // A whole symbol (part 0).
    TBarCodeGlyph(TBarCodeData* AData, TBarcodeFacade* AFacade);
    // One part of a symbol with an add-on: 1 and 2 the main symbol, 3 and 4 the add-on.
    TBarCodeGlyph(TBarCodeData* AData, uint8_t APart, TBarcodeFacade* AFacade);
    ~TBarCodeGlyph() override;
    TBarCodeGlyph(const TBarCodeGlyph&) = delete;
    TBarCodeGlyph& operator=(const TBarCodeGlyph&) = delete;

    void UpdateRotatedOrigin() override;
    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    QString GetVariableName() const override;
    void SetVariableValue(const QString& Value) override;
    void MergeVariableValue(const QString& Value) override { SetVariableValue(Value); }
    // The first value refused since the last call, which forgets it; false when none. The
    // print views and the preview tell it once per job and field.
    virtual bool TakeRefusedValue(TRefusedValue& Refused);
    // Whether the last print value was refused and the design data printed in its place: a
    // printer that counts on from it would count the design data.
    virtual bool PrintsDesignData() const { return m_printsDesignData; }
    void StoreGeometry() override;
    bool IsInEditArea(int32_t X, int32_t Y) override;
    // Handle I of the outline: the corners from the top left, clockwise, and the edge middles
    // between them.
    void GetIndexedPoint(int32_t I, TDoublePoint& P) override;
    void TransformShape() override;
    void BuildShape() override;
    void SaveAnchor() override;
    void RestoreAnchor() override;
    void dataDestroyed(const document::TGlyphData_Ge& AData) override;

    virtual TBarcodeEnum GetBarcodeType() const { return BarcodeType; }
    virtual double GetBarHeight() const { return BarHeight; }
    virtual bool GetBarsHit() const { return BarsHit; }
    virtual TBarcodeClass GetDescriptor() const { return Descriptor; }
    virtual QString GetDataText() const { return DataText; }
    virtual TBarCodeCheckDigit GetCheckDigit() const { return CheckDigit; }
    virtual int32_t GetDispModule() const { return ModuleDisplay; }
    virtual QString GetDynamicsFieldName() const { return GetVariableName(); }
    virtual double GetGuardHeight() const { return GuardHeight; }
    virtual bool GetBarsInRect() const { return BarsInRect; }
    virtual bool GetTextInRect() const { return TextInRect; }
    virtual TRatio* GetRatio() const { return Ratio; }
    virtual bool GetDirty() const { return Dirty; }
    virtual bool GetShowReadableText() const { return ShowReadableText; }
    virtual TGlyph_Ge* GetTextGrip() const { return TextGrip.get(); }
    virtual bool GetTextHit() const { return TextHit; }
    virtual TBarcodeText* GetReadableText() const { return ReadableText.get(); }
    virtual bool GetUseDefault() const { return UseDefault; }
    virtual bool GetVariableBound() const { return VariableBound; }
    virtual TRect GetHotRect() const { return HotRect; }
    virtual void SetHotRect(const TRect& R) { HotRect = R; }
    virtual void SetVariableBound(bool Value) { VariableBound = Value; }
    virtual void SetBarcodeType(TBarcodeEnum Value) { BarcodeType = Value; }
    virtual void SetDescriptor(TBarcodeClass Value) { Descriptor = Value; }
    virtual void SetDataText(const QString& Value) { DataText = Value; }
    virtual void SetCheckDigit(TBarCodeCheckDigit Value) { CheckDigit = Value; }
    virtual void SetDispModule(int32_t Value) { ModuleDisplay = Value; }
    virtual void SetVariableName(const QString& Value) { VariableName = Value; }
    virtual void SetGuardHeight(double Value) { GuardHeight = Value; }
    virtual void SetRatio(TRatio* Value) { Ratio = Value; }
    virtual void SetShowReadableText(bool Value) { ShowReadableText = Value; }
    virtual void SetTextGrip(TGlyph_Ge* Value) { TextGrip.reset(Value); }
    virtual void SetUseDefault(bool Value) { UseDefault = Value; }
    virtual void SetBarHeight(double Value) { BarHeight = Value; }
    virtual void SetDirty(bool Value) { Dirty = Value; }
    // The rotated origin kept across a change of width, and the mark of a glyph that replaces
    // one of another symbology and takes its anchor at the first drawing.
    virtual TDoublePoint GetAnchor() const { return Anchor; }
    virtual bool GetAnchorPending() const;
    virtual void SetAnchor(const TDoublePoint& Value) { Anchor = Value; }
    virtual void SetAnchorPending(bool Value);
    // One row of the descriptor's pattern turned by the view angle, one pixel per module.
    virtual void CopyPatternRow(QImage& Dest, const QImage& Source, int32_t ViewAngle, int32_t N,
                                int32_t Row);
    // Puts the docked text under the bars.
    virtual void PlaceReadableText();
    // The main descriptor of the data; the add-on glyph takes the add-on one.
    virtual void SelectDescriptor();
    // The display modes of a barcode bound to a variable field: its design data, the sizes of
    // its field, the current value of its field.
    virtual void ShowDesignData();
    virtual void ShowFieldSize();
    virtual void ShowFieldValue();
    // The symbol width in document units.
    virtual double GetSymbolWidth();
    // The readable string, character advances and font size cap for a view.
    virtual void PrepareReadableText(const TViewData& View);
    // The descriptor's width in dots, stored in the data and the glyph.
    virtual void UpdateSymbolWidth();
    virtual void BuildPattern();
    virtual void DrawPattern(QPainter& Canvas, const QPoint& Origin);
    virtual void PrintPattern(IPrinter_It& Printer, const QPoint& Corner);
    // The pattern row shrunk along the bars to 1/16 of the printed extent.
    virtual QImage CompressPattern(const QImage& Pattern, const TRect& Target);
    // The rectangles of bars, guard bars and text zone, and the height.
    virtual void UpdateLayout();
    // Shows or hides "Click to change your value" over the middle of the bars.
    virtual void ShowEditHint(bool Show, QPainter& Canvas);
    virtual void LockEditHint() { HintLocked = true; }
    virtual void UnlockEditHint() { HintLocked = false; }

    // What the update sequencer does for every notification.
    void ApplyData(TBarCodeData& AData);
    // Chooses the display mode from the view's flags (bound glyphs only).
    void SwitchDisplayMode(const TViewData& View);
    // The characters of Text this part encodes, and with its check characters.
    QString PartText(const QString& Text) const;
    QString EncodedString(const QString& Text) const;
    // The readable text's height for the docked text of the current font size cap.
    double ReadableTextHeight() const;
    // Turns the view points about the rotation centre (the owner's, or the outline's middle).
    void TurnViewPoints(const TViewData& View);
    // Where the bar zone lies on the view after the turn, and its corner.
    TRect BarZoneRect(double Zoom);
    // The centre a part of a composite symbol turns about.
    void SetRotationCentre(const TDoublePoint& Centre);
    TBarCodeData* BarcodeData() const { return static_cast<TBarCodeData*>(Data); }

    TViewData LastView;
    std::unique_ptr<TBCUpdateSequencer> Sequencer;
    bool ValueJustSet = false;
    bool AnchorRestored = false;
    TRect BarZone;
    // Where the bar zone was painted on the view at the last drawing.
    QRect PaintedZone;
    int32_t FontSizeCap = 0;
    TColor FontColor = 0;
    TRect BarsRect;
    TRect GuardRect;
    double TextZoneHeight = 0;
    double SymbolWidthUnits = 0;
    document::ReadableTextLayout CharAdvances{};
    bool Dirty = true;
    int32_t TextAngle = 0;
    double TextHeight = 0;
    bool UseDefault = true;
    QString DefaultData;
    std::unique_ptr<TBarcodeText> ReadableText;
    std::unique_ptr<TGlyph_Ge> TextGrip;
    QString DataText;
    QString ReadableString;
    QString SavedDataText;
    double BarHeight = 0;
    TBarcodeEnum BarcodeType = bc_EAN13;
    TBarCodeCheckDigit CheckDigit = ckdNone;
    TRatio* Ratio = nullptr;
    double GuardHeight = 0;
    bool FirstPlacement = true;
    QString VariableName;
    int32_t ModuleDisplay = 0;
    bool BarsHit = false;
    bool TextHit = false;
    bool BarsInRect = false;
    bool TextInRect = false;
    bool UseVisualText = false;
    QString VisualText;
    QRegion HotRegion;
    TRect HotRect;
    QImage HintBackground;
    QRect HintBox;
    bool HintShown = false;
    TBarcodeFacade* Facade = nullptr;
    bool VariableBound = false;
    bool Docked = true;
    bool ShowReadableText = true;
    uint8_t Part = 0;
    TColor BarColor = 0;
    bool HasGuardRow = false;
    QImage BarsBitmap;
    QImage GuardBitmap;
    TBarcodeClass Descriptor = nullptr;
    uint8_t DisplayMode = 1;
    bool HintLocked = false;
    // The text resources of the readable text: the program's, or else those of the view that
    // made the glyph.
    document::TTextFactory* TextFactory = nullptr;
    // The view angle of the last drawing: a turn of the view rebuilds the pattern.
    int32_t LastViewAngle = -1;
    // A part of a composite symbol turns about its owner's centre.
    bool ExternalCentre = false;
    TDoublePoint RotationCentre;

protected:
    // A glyph whose pattern, readable text and layout stay empty: the facade and the composite,
    // which hand the work to glyphs of their own.
    struct TShell {};
    TBarCodeGlyph(TShell, TBarCodeData* AData);
    // The constructors' common work; Facade, Part and the descriptor are set.
    void init(TBarCodeData* AData);
    // The rows of a pattern bitmap coloured by bar colour and state.
    QImage colourPattern(const QImage& Line, bool InvertWhite) const;
    // The bar zone filled and its pattern drawn or printed, at the view points of the outline.
    void paintZone(QPainter& Canvas, TViewData& View);
    void printZone(IPrinter_It& Printer, TViewData& View);
    // The view, display mode, zoom and readable text of a drawing taken; true when the view
    // turned since the last one.
    bool beginDrawing(TViewData& View);
    // The readable text drawn or printed after the bars.
    void drawReadableText(QPainter& Canvas, TViewData& View);
    void printReadableText(IPrinter_It& Printer, TViewData& View);
    // The rotation centre in document units.
    TDoublePoint centre();
    // The rectangle painted for the bar zone on a turned view; the offset applied.
    QRect paintedRect(const TRect& Zone, int32_t ViewAngle, QPoint& Offset) const;
    // The steps of a print value shared by every symbology: the glyph hidden and its turned
    // corner kept (the data when it can take a value), the value or the document's own data
    // taken, and the layout, the facade and the anchor brought up to date.
    TBarCodeData* beginValue();
    void takeValue(TBarCodeData& D, const QString& Value);
    void takeDefault(TBarCodeData& D);
    void endValue(TBarCodeData& D, bool ThroughFacade);
    // Notes a value that is not empty and was refused, for TakeRefusedValue.
    void noteRefused(const QString& Value);
    // The readable text of the data Data the symbol encodes: the descriptor's for the Code 128
    // family, which shows neither its code sets nor its check character; else Data and its
    // check-digit text.
    QString printedReadableText(TBarCodeData& D, const QString& Data) const;
    // A manual Code 128 value without a code set of its own behind the design data's ("^A",
    // "^B" or "^C" first) when that makes it valid; else Value as it is.
    QString withDesignCodeSet(const QString& Value) const;

    std::optional<TRefusedValue> m_refused;
    bool m_printsDesignData = false;
};

// The font size in points of a font Pixels high on the document's screen.
int32_t PointsOfPixels(int32_t Pixels);
// True for a printer of two colours.
bool IsTwoColourPrinter(IPrinter_ItGe& Printer);

} // namespace vantu::objects
