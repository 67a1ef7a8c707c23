#pragma once

#include "common/zEnumDefs.h"
#include "vantu/document/gBCRatio.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

// The linear symbology descriptors: one stateless class per symbology (and two for the EAN/UPC
// add-ons), each answering through the Linearcode library whether a text is valid, which
// check characters it gets, what its readable text looks like and how wide it is. A barcode
// keeps its symbology as a class reference (TBarcodeClass) and calls through it.
//
// Text handed to the library is at most 255 characters: longer data is never valid, and any
// other operation given longer data raises EVantuError instead of cutting it.
namespace vantu::document {

class TBarcode;
using TBarcodeClass = const TBarcode*;

// Where the characters of a readable text go, in pixels: [0] the cell width, [1] the offset of
// the first character, [2..] the advance from each character to the next; the even layout ends
// with -1.
using ReadableTextLayout = std::array<int32_t, 301>;

// The screen resolution ITF-14 bearer bars are sized at: the document's fixed pixel unit.
constexpr int32_t kScreenPixelsPerInch = 96;

class TBarcode {
public:
    virtual ~TBarcode() = default;
    virtual const char* ClassName() const { return "TBarcode"; }

    virtual void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                                    int32_t Width) const;
    virtual QString GetReadableData(const QString& Data) const;
    virtual QString GetText(const QString& Data, uint8_t CheckDigit) const;
    virtual QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const = 0;
    virtual QString GetCheckDigitName(int32_t Index) const;
    virtual int32_t GetCheckDigitCount() const { return 1; }
    virtual QString GetCodeSetMask(const QString& Data) const { return Data; }
    // One row per module, 1 bit per module (colour index 1 is black).
    virtual QImage GetBitmapLine(const QString& Data) const = 0;
    virtual QImage GetStackedBitmap(const QString& Data, int32_t SeparatorHeight) const;
    // False for data longer than the library takes, with the check characters the symbology
    // may append.
    bool IsValid(const QString& Data) const;
    virtual QString GetSampleData() const = 0;
    virtual int32_t GetLineWidth(const QString& Data) const = 0;
    virtual TBarcodeEnum GetBarcodeType() const = 0;
    virtual int32_t GetMaxLength() const { return 1; }
    virtual int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const = 0;
    virtual bool IsModuleBased() const { return false; }
    QString GetPlaceholderData(int32_t Count) const;

    // Characters a check option adds to the readable text.
    static int32_t GetCheckDigitLength(uint8_t CheckDigit);

protected:
    // The symbology's own rule, asked once the length is known to fit.
    virtual bool IsValidData(const QString& Data) const { return Data.size() > 1; }
    // The most check characters any option of this symbology appends to the data.
    virtual int32_t MaxCheckLength() const;
};

#define VANTU_BARCODE_CLASS(T)                                                                     \
public:                                                                                            \
    static TBarcodeClass Class() {                                                                 \
        static const T instance;                                                                   \
        return &instance;                                                                          \
    }                                                                                              \
    const char* ClassName() const override {                                                       \
        return #T;                                                                                 \
    }

class TCode128_Auto : public TBarcode {
    VANTU_BARCODE_CLASS(TCode128_Auto)
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    QString GetCodeSetMask(const QString& Data) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("Code 128"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_CODE128_Auto; }
    int32_t GetMaxLength() const override { return 255; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;
    bool IsModuleBased() const override { return true; }

protected:
    bool IsValidData(const QString& Data) const override;
};

class TEAN128 : public TCode128_Auto {
    VANTU_BARCODE_CLASS(TEAN128)
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    QString GetSampleData() const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_EAN128; }

protected:
    bool IsValidData(const QString& Data) const override;
};

class TCode128Man : public TCode128_Auto {
    VANTU_BARCODE_CLASS(TCode128Man)
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("^BCode 128"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_CODE128_Man; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

// What EAN and UPC share: the readable text always carries the check digit.
class TEANCode : public TBarcode {
public:
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;
    bool IsModuleBased() const override { return true; }
};

class TEAN13 : public TEANCode {
    VANTU_BARCODE_CLASS(TEAN13)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("300254030013"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_EAN13; }
    int32_t GetMaxLength() const override { return 12; }

protected:
    bool IsValidData(const QString& Data) const override;
};

class TEAN8 : public TEANCode {
    VANTU_BARCODE_CLASS(TEAN8)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("2254706"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_EAN8; }
    int32_t GetMaxLength() const override { return 7; }

protected:
    bool IsValidData(const QString& Data) const override;
};

class TUPCA : public TEANCode {
    VANTU_BARCODE_CLASS(TUPCA)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("02310000210"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_UPCA; }
    int32_t GetMaxLength() const override { return 11; }

protected:
    bool IsValidData(const QString& Data) const override;
};

class TUPCE : public TEANCode {
    VANTU_BARCODE_CLASS(TUPCE)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("712003"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_UPCE; }
    int32_t GetMaxLength() const override { return 6; }

protected:
    bool IsValidData(const QString& Data) const override;
};

// The 2-digit add-on; it behaves the same whatever the main symbol.
class TEAN13_2d : public TEAN13 {
    VANTU_BARCODE_CLASS(TEAN13_2d)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetReadableData(const QString& Data) const override { return Data; }
    QString GetText(const QString& Data, uint8_t CheckDigit) const override { return Data; }
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override { return {}; }
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("34"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_EAN13_2d; }
    int32_t GetMaxLength() const override { return 2; }

protected:
    bool IsValidData(const QString& Data) const override;
};

// The 5-digit add-on.
class TEAN13_5d : public TEAN13 {
    VANTU_BARCODE_CLASS(TEAN13_5d)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetReadableData(const QString& Data) const override { return Data; }
    QString GetText(const QString& Data, uint8_t CheckDigit) const override { return Data; }
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override { return {}; }
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("51234"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_EAN13_5d; }
    int32_t GetMaxLength() const override { return 5; }

protected:
    bool IsValidData(const QString& Data) const override;
};

class TEAN8_2d : public TEAN13_2d {
    VANTU_BARCODE_CLASS(TEAN8_2d)
};
class TUPCA_2d : public TEAN13_2d {
    VANTU_BARCODE_CLASS(TUPCA_2d)
};
class TUPCE_2d : public TEAN13_2d {
    VANTU_BARCODE_CLASS(TUPCE_2d)
};
class TEAN8_5d : public TEAN13_5d {
    VANTU_BARCODE_CLASS(TEAN8_5d)
};
class TUPCA_5d : public TEAN13_5d {
    VANTU_BARCODE_CLASS(TUPCA_5d)
};
class TUPCE_5d : public TEAN13_5d {
    VANTU_BARCODE_CLASS(TUPCE_5d)
};

class TITF : public TBarcode {
    VANTU_BARCODE_CLASS(TITF)
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    int32_t GetCheckDigitCount() const override { return 2; }
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("22511200"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_ITF; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TITF14 : public TBarcode {
    VANTU_BARCODE_CLASS(TITF14)
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("1540014128876"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_ITF14; }
    int32_t GetMaxLength() const override { return 13; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TCode39 : public TBarcode {
    VANTU_BARCODE_CLASS(TCode39)
    QString GetReadableData(const QString& Data) const override;
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    int32_t GetCheckDigitCount() const override { return 2; }
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("CODE 39"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_CODE39; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TCode39_FA : public TCode39 {
    VANTU_BARCODE_CLASS(TCode39_FA)
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("CODE 39_FA"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_Code39_FA; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TCode93 : public TBarcode {
    VANTU_BARCODE_CLASS(TCode93)
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("CODE 93"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_CODE93; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;
    bool IsModuleBased() const override { return true; }

protected:
    bool IsValidData(const QString& Data) const override;
};

class TNW7 : public TBarcode {
    VANTU_BARCODE_CLASS(TNW7)
    QString GetReadableData(const QString& Data) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override { return {}; }
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("a$12345b"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_NW7; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TCodabar : public TNW7 {
    VANTU_BARCODE_CLASS(TCodabar)
    TBarcodeEnum GetBarcodeType() const override { return bc_Codabar; }

protected:
    bool IsValidData(const QString& Data) const override;
};

class TMSI : public TBarcode {
    VANTU_BARCODE_CLASS(TMSI)
    QString GetReadableData(const QString& Data) const override;
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    int32_t GetCheckDigitCount() const override { return 3; }
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("12345678"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_MSI; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TPostnet : public TBarcode {
    VANTU_BARCODE_CLASS(TPostnet)
    QString GetReadableData(const QString& Data) const override;
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    int32_t GetCheckDigitCount() const override { return 2; }
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("1234"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_Postnet; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TCode11 : public TBarcode {
    VANTU_BARCODE_CLASS(TCode11)
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    int32_t GetCheckDigitCount() const override { return 2; }
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("1235"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_Code11; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TPlessey : public TBarcode {
    VANTU_BARCODE_CLASS(TPlessey)
    QString GetReadableData(const QString& Data) const override;
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("1234567890"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_PLESSEY; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TSTF : public TBarcode {
    VANTU_BARCODE_CLASS(TSTF)
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("12345"); }
    int32_t GetLineWidth(const QString& Data) const override;
    TBarcodeEnum GetBarcodeType() const override { return bc_STF; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TRSS14_Single : public TBarcode {
    VANTU_BARCODE_CLASS(TRSS14_Single)
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    QString GetCheckDigitName(int32_t Index) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    // Twelve digits: the library's RSS-14 takes at most twelve.
    QString GetSampleData() const override { return QStringLiteral("200123456789"); }
    int32_t GetLineWidth(const QString& Data) const override { return 96; }
    TBarcodeEnum GetBarcodeType() const override { return bc_RSS14_Single; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

class TRSS14_Stacked : public TRSS14_Single {
    VANTU_BARCODE_CLASS(TRSS14_Stacked)
    QImage GetBitmapLine(const QString& Data) const override;
    QImage GetStackedBitmap(const QString& Data, int32_t SeparatorHeight) const override;
    int32_t GetLineWidth(const QString& Data) const override { return 50; }
    TBarcodeEnum GetBarcodeType() const override { return bc_RSS14_Stacked; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;
};

// The standard MSI modulo 11 check (IBM weights 2 to 7 from the right); a remainder of 10 is
// written "10". Empty for empty data or data holding anything but digits.
QString Modulo11CheckDigit(const QString& Data);

// The main descriptor and the add-on descriptor (null when none) of a symbology.
void BarcodeClassesOf(TBarcodeEnum Type, TBarcodeClass& Main, TBarcodeClass& AddOn);

} // namespace vantu::document
