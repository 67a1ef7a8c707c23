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

    // Unless a descriptor overrides them, the operations below answer through the Linearcode
    // exports of the descriptor's symbology (GetBarcodeType).
    virtual void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                                    int32_t Width) const;
    virtual QString GetReadableData(const QString& Data) const;
    virtual QString GetText(const QString& Data, uint8_t CheckDigit) const;
    virtual QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const;
    // The check-digit methods the symbology offers, Index from 0 to GetCheckDigitCount() - 1,
    // and their display names.
    virtual TBarCodeCheckDigit GetCheckDigitMethod(int32_t Index) const;
    QString GetCheckDigitName(int32_t Index) const;
    virtual int32_t GetCheckDigitCount() const { return 1; }
    virtual QString GetCodeSetMask(const QString& Data) const { return Data; }
    // One row per module, 1 bit per module (colour index 1 is black).
    virtual QImage GetBitmapLine(const QString& Data) const;
    virtual QImage GetStackedBitmap(const QString& Data, int32_t SeparatorHeight) const;
    // False for data longer than the library takes, with the check characters the symbology
    // may append.
    bool IsValid(const QString& Data) const;
    virtual QString GetSampleData() const = 0;
    virtual int32_t GetLineWidth(const QString& Data) const;
    virtual TBarcodeEnum GetBarcodeType() const = 0;
    virtual int32_t GetMaxLength() const { return 1; }
    virtual int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const;
    virtual bool IsModuleBased() const { return false; }
    QString GetPlaceholderData(int32_t Count) const;

    // Characters a check option adds to the readable text.
    static int32_t GetCheckDigitLength(uint8_t CheckDigit);

protected:
    // The symbology's own rule, asked once the length is known to fit.
    virtual bool IsValidData(const QString& Data) const;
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
    QString GetCodeSetMask(const QString& Data) const override;
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("Code 128"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_CODE128_Auto; }
    int32_t GetMaxLength() const override { return 255; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;
    bool IsModuleBased() const override { return true; }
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
    QImage GetBitmapLine(const QString& Data) const override;
    QString GetSampleData() const override { return QStringLiteral("^BCode 128"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_CODE128_Man; }
    int32_t GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const override;

protected:
    bool IsValidData(const QString& Data) const override;
};

// What EAN and UPC share: the readable text always carries the check digit.
class TEANCode : public TBarcode {
public:
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    bool IsModuleBased() const override { return true; }
};

class TEAN13 : public TEANCode {
    VANTU_BARCODE_CLASS(TEAN13)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetSampleData() const override { return QStringLiteral("300254030013"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_EAN13; }
    int32_t GetMaxLength() const override { return 12; }
};

class TEAN8 : public TEANCode {
    VANTU_BARCODE_CLASS(TEAN8)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetSampleData() const override { return QStringLiteral("2254706"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_EAN8; }
    int32_t GetMaxLength() const override { return 7; }
};

class TUPCA : public TEANCode {
    VANTU_BARCODE_CLASS(TUPCA)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetSampleData() const override { return QStringLiteral("02310000210"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_UPCA; }
    int32_t GetMaxLength() const override { return 11; }
};

class TUPCE : public TEANCode {
    VANTU_BARCODE_CLASS(TUPCE)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetSampleData() const override { return QStringLiteral("712003"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_UPCE; }
    int32_t GetMaxLength() const override { return 6; }
};

// The 2-digit add-on; it behaves the same whatever the main symbol. Its readable text is the
// data itself and it appends no check.
class TEAN13_2d : public TEAN13 {
    VANTU_BARCODE_CLASS(TEAN13_2d)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetSampleData() const override { return QStringLiteral("34"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_EAN13_2d; }
    int32_t GetMaxLength() const override { return 2; }
};

// The 5-digit add-on.
class TEAN13_5d : public TEAN13 {
    VANTU_BARCODE_CLASS(TEAN13_5d)
    void LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                            int32_t Width) const override;
    QString GetSampleData() const override { return QStringLiteral("51234"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_EAN13_5d; }
    int32_t GetMaxLength() const override { return 5; }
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
    int32_t GetCheckDigitCount() const override { return 2; }
    QString GetSampleData() const override { return QStringLiteral("22511200"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_ITF; }
};

class TITF14 : public TBarcode {
    VANTU_BARCODE_CLASS(TITF14)
    QString GetReadableData(const QString& Data) const override;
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
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    int32_t GetCheckDigitCount() const override { return 2; }
    QString GetSampleData() const override { return QStringLiteral("CODE 39"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_CODE39; }
};

class TCode39_FA : public TCode39 {
    VANTU_BARCODE_CLASS(TCode39_FA)
    QString GetSampleData() const override { return QStringLiteral("CODE 39_FA"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_Code39_FA; }
};

class TCode93 : public TBarcode {
    VANTU_BARCODE_CLASS(TCode93)
    QString GetSampleData() const override { return QStringLiteral("CODE 93"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_CODE93; }
    bool IsModuleBased() const override { return true; }
};

class TNW7 : public TBarcode {
    VANTU_BARCODE_CLASS(TNW7)
    QString GetSampleData() const override { return QStringLiteral("a$12345b"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_NW7; }
};

class TCodabar : public TNW7 {
    VANTU_BARCODE_CLASS(TCodabar)
    TBarcodeEnum GetBarcodeType() const override { return bc_Codabar; }
};

class TMSI : public TBarcode {
    VANTU_BARCODE_CLASS(TMSI)
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    TBarCodeCheckDigit GetCheckDigitMethod(int32_t Index) const override;
    int32_t GetCheckDigitCount() const override { return 3; }
    QString GetSampleData() const override { return QStringLiteral("12345678"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_MSI; }
};

class TPostnet : public TBarcode {
    VANTU_BARCODE_CLASS(TPostnet)
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    int32_t GetCheckDigitCount() const override { return 2; }
    QString GetSampleData() const override { return QStringLiteral("1234"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_Postnet; }
};

class TCode11 : public TBarcode {
    VANTU_BARCODE_CLASS(TCode11)
    QString GetCheckDigit(uint8_t CheckDigit, const QString& Data) const override;
    TBarCodeCheckDigit GetCheckDigitMethod(int32_t Index) const override;
    int32_t GetCheckDigitCount() const override { return 2; }
    QString GetSampleData() const override { return QStringLiteral("1235"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_Code11; }
};

class TPlessey : public TBarcode {
    VANTU_BARCODE_CLASS(TPlessey)
    QString GetText(const QString& Data, uint8_t CheckDigit) const override;
    QString GetSampleData() const override { return QStringLiteral("1234567890"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_PLESSEY; }
};

class TSTF : public TBarcode {
    VANTU_BARCODE_CLASS(TSTF)
    QString GetSampleData() const override { return QStringLiteral("12345"); }
    TBarcodeEnum GetBarcodeType() const override { return bc_STF; }
};

// A fixed number of modules whatever the data, so the ratio width is that many NarrowBars.
class TRSS14_Single : public TBarcode {
    VANTU_BARCODE_CLASS(TRSS14_Single)
    // Twelve digits: the library's RSS-14 takes at most twelve.
    QString GetSampleData() const override { return QStringLiteral("200123456789"); }
    int32_t GetLineWidth(const QString& Data) const override { return 96; }
    TBarcodeEnum GetBarcodeType() const override { return bc_RSS14_Single; }
};

class TRSS14_Stacked : public TRSS14_Single {
    VANTU_BARCODE_CLASS(TRSS14_Stacked)
    QImage GetBitmapLine(const QString& Data) const override;
    QImage GetStackedBitmap(const QString& Data, int32_t SeparatorHeight) const override;
    int32_t GetLineWidth(const QString& Data) const override { return 50; }
    TBarcodeEnum GetBarcodeType() const override { return bc_RSS14_Stacked; }
};

// The standard MSI modulo 11 check (IBM weights 2 to 7 from the right); a remainder of 10 is
// written "10". Empty for empty data or data holding anything but digits.
QString Modulo11CheckDigit(const QString& Data);

// The one table of check-digit method names, shared by the descriptors and the dialogs: the
// translated "<None>" for ckdNone and for a value without a name.
QString CheckDigitDisplayName(TBarCodeCheckDigit Method);
// The method whose display name is exactly Name; false (Method untouched) for any other text.
bool CheckDigitFromDisplayName(const QString& Name, TBarCodeCheckDigit& Method);

// The main descriptor and the add-on descriptor (null when none) of a symbology.
void BarcodeClassesOf(TBarcodeEnum Type, TBarcodeClass& Main, TBarcodeClass& AddOn);
// True for the symbologies of a main symbol and a 2- or 5-digit add-on.
bool HasAddOn(TBarcodeEnum Type);

} // namespace vantu::document
