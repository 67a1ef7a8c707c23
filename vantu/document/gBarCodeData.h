#pragma once

#include "common/zEnumDefs.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBCRatio.h"
#include "vantu/document/gBarcodeClasses.h"
#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/document/gTextData.h"

#include <functional>
#include <memory>

// The persisted description of one linear barcode: symbology (through its descriptor classes),
// data, check option, bar geometry, colours, and the readable text with its font, kept in a
// text data of its own.
namespace vantu::document {

// Names of the enumerations as documents store them.
const QStringList& BarcodeTypeNames();
const QStringList& CheckDigitNames();

class TBarCodeData;

class TBarCodeData : public TGlyphData_Ge {
    VANTU_PERSISTENT(TBarCodeData)
public:
    // The stream constructor.
    explicit TBarCodeData(filer::TComponent* Owner = nullptr);
    ~TBarCodeData() override;
    static std::unique_ptr<TBarCodeData> CreateAt(double X, double Y);
    static std::unique_ptr<TBarCodeData> CreateCopy(const TBarCodeData& Source);
    std::unique_ptr<TGlyphData_Ge> Clone() const override;
    void AssignProperties(const TGlyphData_Ge& Source) override;
    void DefineProperties(filer::TFiler& Filer) override;
    // The readable text follows the alignment, which the stream gives after the data.
    void Loaded() override { RefreshReadableText(); }
    void SetAngle(int32_t Value) override;
    void ComputeRotatedPoint(int32_t AAngle, TDoublePoint& Point, double NewX, double NewY,
                             double OldX, double OldY, double AWidth,
                             double AHeight) const override;
    // Keeps the distance between the bars and the whole height across the undo.
    void RestoreMemento(TMemento& Memento) override;
    QString GetVariableNames() const override { return DynamicsFieldName; }
    void ClearVariableName() override { DynamicsFieldName.clear(); }

    void SetBarcodeType(TBarcodeEnum Value);
    void SetBCText(const QString& Value);
    void SetBarHeight(double Value);
    // A width the EAN size rule changes re-sizes the narrow bar of EAN-13, EAN-8 and UPC-A.
    void SetWidth(double Value) override;
    void SetGuardHeight(double Value) { GuardHeight = Value; }
    void SetTextXOrigin(double Value);
    void SetTextYOrigin(double Value);

    QString GetFontName() const { return ReadableTextData->FontName; }
    void SetFontName(const QString& Value) { ReadableTextData->SetFontName(Value); }
    int64_t GetFontStyle() const { return ReadableTextData->FontStyle; }
    void SetFontStyle(int64_t Value) { ReadableTextData->SetFontStyle(Value); }
    int32_t GetFontSize() const { return ReadableTextData->FontSize; }
    void SetFontSize(int32_t Value) { ReadableTextData->SetFontSize(Value); }
    int32_t GetFontColor() const { return ReadableTextData->FontColor; }
    void SetFontColor(int32_t Value) { ReadableTextData->SetFontColor(Value); }
    int32_t GetCharset() const { return ReadableTextData->Charset; }
    void SetCharset(int32_t Value) { ReadableTextData->SetCharset(Value); }

    void SetDefaults();
    TTextData& GetReadableTextData() { return *ReadableTextData; }
    const TTextData& GetReadableTextData() const { return *ReadableTextData; }
    // Invalid data is never stored: the previous valid data or the sample data stays.
    void ApplyData(const QString& Data);
    bool IsValidData(const QString& Data) const;
    QString BuildReadableText(const QString& Data);
    void SetReadableText(const QString& Text);
    void RefreshReadableText();
    void SetDataAndText(const QString& Data, const QString& Text);
    uint8_t ReadableTextHAlign() const;
    // The main part and the add-on part of data with an add-on.
    QString MainData(const QString& Data) const;
    QString AddOnData(const QString& Data) const;

    bool TextChanged = true;
    bool FromStream = true;
    TRatio Ratio;
    bool UseDefault = true;
    double BarHeight = 50.0;
    double GuardHeight = 6.0;
    int32_t SeparatorHeight = 1;
    double TextHeight = 12.0;
    TBarcodeClass Symbology = nullptr;
    TBarcodeClass AddOnSymbology = nullptr;
    TBarcodeEnum BarcodeType = bc_EAN13;
    std::unique_ptr<TTextData> ReadableTextData;
    double TextXOrigin = 0;
    double TextYOrigin = 0;
    int32_t TextAngle = 0;
    QString BCText;
    QString StandardText;
    TBarCodeCheckDigit CheckDigit = ckdNone;
    bool ShowReadableText = true;
    bool DockedText = true;
    bool SpaceEqualsBar = false;
    uint8_t TextHAlign = 5;
    uint8_t TextVAlign = 0;
    TColor BarColor = clBlack;
    QString DynamicsFieldName;
    int32_t DispModule = 2;
    bool LayedText = false;
    bool UseVisualText = false;
    QString VisualText;
    // The symbol's width in document units as its glyph last laid it out, for the property
    // dialog; never stored.
    double SymbolWidth = 0;

protected:
    std::unique_ptr<TMemento> NewMemento(uint8_t MementoKind) const override;

private:
    void newReadableTextData();
    void loadDefaultRatio();
};

} // namespace vantu::document
