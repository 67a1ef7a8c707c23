#pragma once

#include "common/zEnumDefs.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <memory>

// Two-dimensional barcodes: the parameters of one symbology, handed to the Matrixcode library
// (validity, module pattern, symbol size), and the persisted glyph data that keeps every value
// twice, in its stored fields and in its parameters object.
namespace vantu::document {

class TBarcode2DParams {
public:
    virtual ~TBarcode2DParams() = default;
    // The parameters of a symbology with its class defaults; null for an unknown value.
    static std::unique_ptr<TBarcode2DParams> CreateForKind(int32_t Kind);

    // Errors inside the library's check count as refusals.
    virtual bool IsValid() const { return false; }
    // The module pattern (colour index 1 is black); a null image when the library builds none.
    virtual QImage GetPattern() const { return {}; }
    // Symbol size in printer dots.
    virtual void GetSize(QPoint& Size) const { Size = QPoint(0, 0); }

    int32_t XModule = 0;
    int32_t YModule = 0;
    QString Data;
    double Ratio = 0;
    int32_t SecurityLevel = 0;
    int32_t Truncated = 0;
    int32_t Columns = 0;
    int32_t Rows = 0;
    uint8_t ECCLevel = 0;
    QString Classe;
    QString CountryCode;
    QString ZipCode;
};

class TPDF417 : public TBarcode2DParams {
public:
    TPDF417();
    bool IsValid() const override;
    QImage GetPattern() const override;
    void GetSize(QPoint& Size) const override;

protected:
    virtual uint8_t TruncationFlag() const { return 0; }
};

class TPDF417Truncated : public TPDF417 {
public:
    void GetSize(QPoint& Size) const override;

protected:
    uint8_t TruncationFlag() const override { return 1; }
};

class TCode16K : public TBarcode2DParams {
public:
    TCode16K();
    bool IsValid() const override;
    QImage GetPattern() const override;
    void GetSize(QPoint& Size) const override;
};

class TDataMatrix : public TBarcode2DParams {
public:
    TDataMatrix();
    bool IsValid() const override;
    QImage GetPattern() const override;
    void GetSize(QPoint& Size) const override;
};

class TMaxiCode : public TBarcode2DParams {
public:
    TMaxiCode();
    bool IsValid() const override;
    QImage GetPattern() const override;
    void GetSize(QPoint& Size) const override;
};

// Names of TBarcode2DEnum values as documents store them.
const QStringList& Barcode2DTypeNames();

class TBarcode2DData : public TGlyphData_Ge {
    VANTU_PERSISTENT(TBarcode2DData)
public:
    // The stream constructor: Data Matrix parameters, the stored values still zero.
    explicit TBarcode2DData(filer::TComponent* Owner = nullptr);
    static std::unique_ptr<TBarcode2DData> CreateAt(double X, double Y);
    static std::unique_ptr<TBarcode2DData> CreateCopy(const TBarcode2DData& Source);
    std::unique_ptr<TGlyphData_Ge> Clone() const override;
    void AssignProperties(const TGlyphData_Ge& Source) override;
    void SetAngle(int32_t Value) override;
    void ComputeRotatedPoint(int32_t AAngle, TDoublePoint& Point, double NewX, double NewY,
                             double OldX, double OldY, double AWidth,
                             double AHeight) const override;
    QString GetVariableNames() const override { return DynamicsFieldName; }
    void ClearVariableName() override { DynamicsFieldName.clear(); }
    bool IsSelectable() const override { return true; }

    void SetBarcodeType(TBarcode2DEnum Value);
    void SetXModule(int32_t Value);
    void SetYModule(int32_t Value);
    void SetData(const QString& Value);
    void SetRatio(double Value);
    // Levels 2 and 3 (the MaxiCode modes) re-format the postal code and an empty one becomes
    // "0"; a postal code that mode 2 cannot read raises EVantuError and leaves the object as
    // it was.
    void SetSecurityLevel(int32_t Value);
    void SetTruncated(bool Value);
    void SetColumns(int32_t Value);
    void SetRows(int32_t Value);
    void SetECCLevel(uint8_t Value);
    void SetClasse(const QString& Value);
    void SetCountryCode(const QString& Value);
    void SetZipCode(const QString& Value);

    bool IsDataValid() const { return Params->IsValid(); }
    QImage GetPattern() const { return Params->GetPattern(); }
    void GetSymbolSize(QPoint& Size) const { Params->GetSize(Size); }
    const TBarcode2DParams& GetParams() const { return *Params; }

    // What the 2D barcode dialog asks: one level serves as security and correction level.
    static bool IsValidBarcode2D(int32_t Kind, const QString& Data, const QString& Classe,
                                 const QString& ZipCode, const QString& CountryCode,
                                 int32_t XModule, int32_t YModule, double Ratio, int32_t Level,
                                 int32_t Columns, int32_t Rows);

    bool SkipResize = false;
    TBarcode2DEnum BarcodeType = bc2d_DATAMATRIX;
    int32_t XModule = 0;
    int32_t YModule = 0;
    QString Data;
    double Ratio = 0;
    int32_t SecurityLevel = 0;
    bool Truncated = false;
    int32_t Columns = 0;
    int32_t Rows = 0;
    uint8_t ECCLevel = 0;
    QString Classe;
    QString CountryCode;
    QString ZipCode;
    QString DynamicsFieldName;
    TColor BarColor = clBlack;
    bool useDefault = false;

    // After a change of type: the values of the parameters, the data fitted to the symbol and
    // the symbol's size (only the values while SkipResize holds, which it then clears).
    void LoadFromParams();

private:
    void SetNewDefaults();
    void FitDataToCapacity();
    // The postal code as the MaxiCode mode keeps it; raises on a mode-2 code that is no number.
    static QString FormatZipCode(const QString& Value, int32_t Level);

    std::unique_ptr<TBarcode2DParams> Params;
};

} // namespace vantu::document
