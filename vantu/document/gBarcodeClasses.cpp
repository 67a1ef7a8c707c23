#include "vantu/document/gBarcodeClasses.h"

#include "barcode/linear/Linearcode.h"
#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "vantu/document/gGS1AI.h"

#include <dlfcn.h>

namespace vantu::document {

namespace {

// The Linearcode library of the program folder, bound by ordinal (GetEAN13TypeInfos by name).
class Linearcode {
public:
    static const Linearcode& get() {
        static const Linearcode lib;
        return lib;
    }
    void* proc(int32_t ordinal) const {
        void* p = reinterpret_cast<void*>(m_byOrdinal(ordinal));
        if (p == nullptr)
            throw EVantuError("TBarcode",
                              "Linearcode has no export at ordinal " + std::to_string(ordinal));
        return p;
    }
    void* byName(const char* name) const {
        void* p = dlsym(m_handle, name);
        if (p == nullptr)
            throw EVantuError("TBarcode", std::string("Linearcode has no export ") + name);
        return p;
    }
    void free(TMonoBitmap* b) const { m_free(b); }

private:
    Linearcode() {
        const QString path = programDir() + QStringLiteral("/Linearcode.so");
        m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle == nullptr)
            throw EVantuError("TBarcode", "Cannot load " + path.toStdString());
        m_byOrdinal = reinterpret_cast<decltype(&::LinearcodeProcByOrdinal)>(
            dlsym(m_handle, "LinearcodeProcByOrdinal"));
        m_free = reinterpret_cast<decltype(&::FreeMonoBitmap)>(dlsym(m_handle, "FreeMonoBitmap"));
        if (m_byOrdinal == nullptr || m_free == nullptr)
            throw EVantuError("TBarcode", "Linearcode exports are missing");
    }
    void* m_handle = nullptr;
    decltype(&::LinearcodeProcByOrdinal) m_byOrdinal = nullptr;
    decltype(&::FreeMonoBitmap) m_free = nullptr;
};

#define LC(name, ordinal) reinterpret_cast<decltype(&::name)>(Linearcode::get().proc(ordinal))

// The short string the library takes. Longer text would be cut by the library's buffer, so it
// is refused instead.
QByteArray shortString(const QString& text) {
    const QByteArray bytes = toCp1252(text);
    if (bytes.size() > 255)
        throw EVantuError("TBarcode", "Barcode data longer than 255 characters");
    QByteArray s(1, static_cast<char>(bytes.size()));
    return s + bytes;
}

const uint8_t* ptr(const QByteArray& s) {
    return reinterpret_cast<const uint8_t*>(s.constData());
}

using TextFn = void (*)(const uint8_t*, uint8_t*);
using IntFn = int32_t (*)(const uint8_t*);
using BoolFn = uint8_t (*)(const uint8_t*);
using BitmapFn = TMonoBitmap* (*)(const uint8_t*);
using RatioFn = int32_t (*)(const uint8_t*, int32_t, int32_t, int32_t, int32_t);

QString callText(TextFn fn, const QString& data) {
    const QByteArray s = shortString(data);
    uint8_t result[256] = {};
    fn(ptr(s), result);
    return fromCp1252(reinterpret_cast<const char*>(result + 1), result[0]);
}

int32_t callInt(IntFn fn, const QString& data) {
    const QByteArray s = shortString(data);
    return fn(ptr(s));
}

bool callBool(BoolFn fn, const QString& data) {
    const QByteArray s = shortString(data);
    return fn(ptr(s)) != 0;
}

int32_t callRatio(RatioFn fn, const QString& data, const TRatioRecord& r) {
    const QByteArray s = shortString(data);
    return fn(ptr(s), r.NarrowBar, r.NarrowSpace, r.WideBar, r.WideSpace);
}

// Takes over a library bitmap: one image row per bitmap row, black where the library set 1.
QImage toImage(TMonoBitmap* b) {
    if (b == nullptr)
        return {};
    QImage image(b->Width, b->Height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < b->Height; ++y) {
        const uint8_t* row = b->Bits + static_cast<size_t>(y) * static_cast<size_t>(b->Stride);
        for (int x = 0; x < b->Width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8)))
                image.setPixel(x, y, 1);
    }
    Linearcode::get().free(b);
    return image;
}

QImage callBitmap(BitmapFn fn, const QString& data) {
    const QByteArray s = shortString(data);
    return toImage(fn(ptr(s)));
}

int32_t round(double v) {
    return RoundToInt(v);
}

TBarcodeTypeInfos typeInfos(int which) {
    TBarcodeTypeInfos infos{};
    if (which == 13)
        reinterpret_cast<decltype(&::GetEAN13TypeInfos)>(
            Linearcode::get().byName("GetEAN13TypeInfos"))(&infos);
    else if (which == 2)
        LC(GetEAN2dTypeInfos, 183)(&infos);
    else
        LC(GetEAN5dTypeInfos, 184)(&infos);
    return infos;
}

// Module width in pixels of a symbol laid out over Width pixels.
double moduleWidth(const TBarcode& code, int32_t width) {
    const int32_t modules = code.GetLineWidth(code.GetSampleData());
    return modules > 0 ? static_cast<double>(width) / modules : 0.0;
}

void clearLayout(ReadableTextLayout& layout) {
    layout.fill(0);
}

QString repeated(QChar c, int32_t count) {
    return count > 0 ? QString(count, c) : QString();
}

} // namespace

// ---- TBarcode ----

void TBarcode::LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                                  int32_t Width) const {
    clearLayout(Layout);
    const int32_t n = static_cast<int32_t>(Text.size());
    if (n == 0) {
        Layout[0] = -1;
        return;
    }
    const int32_t cell = Width / n;
    Layout[0] = cell;
    Layout[1] = (Width - cell * n) / 2;
    size_t i = 2;
    for (int32_t k = 1; k < n && i < Layout.size() - 1; ++k)
        Layout[i++] = cell;
    Layout[i] = -1;
}

QString TBarcode::GetReadableData(const QString& Data) const {
    return Data;
}

QString TBarcode::GetText(const QString& Data, uint8_t CheckDigit) const {
    return CheckDigit == 0 ? Data : GetReadableData(Data);
}

QString TBarcode::GetCheckDigitName(int32_t Index) const {
    return TranslateText(QStringLiteral("<None>"));
}

QImage TBarcode::GetStackedBitmap(const QString& Data, int32_t SeparatorHeight) const {
    throw EVantuError(ClassName(), "The symbology has no stacked form");
}

// Check characters the caller may append before drawing, by the options each symbology offers.
int32_t TBarcode::MaxCheckLength() const {
    switch (GetBarcodeType()) {
    case bc_CODE128_Man:
    case bc_CODE128_Auto:
    case bc_EAN128:
    case bc_ITF:
    case bc_ITF14:
    case bc_CODE39:
    case bc_Code39_FA:
    case bc_Postnet:
    case bc_STF:
        return 1;
    case bc_CODE93:
    case bc_MSI:
    case bc_Code11:
    case bc_PLESSEY:
        return 2;
    default:
        return 0;
    }
}

bool TBarcode::IsValid(const QString& Data) const {
    if (toCp1252(Data).size() + MaxCheckLength() > 255)
        return false;
    return IsValidData(Data);
}

QString TBarcode::GetPlaceholderData(int32_t Count) const {
    switch (GetBarcodeType()) {
    case bc_CODE128_Man:
        return QStringLiteral("^B") + repeated(QLatin1Char('X'), Count);
    case bc_CODE128_Auto:
    case bc_CODE93:
    case bc_CODE39:
    case bc_Code39_FA:
    case bc_PLESSEY:
    case bc_EAN128:
        return repeated(QLatin1Char('X'), Count);
    case bc_Code11:
    case bc_MSI:
    case bc_ITF:
    case bc_Postnet:
    case bc_STF:
    case bc_RSS14_Single:
    case bc_RSS14_Stacked:
    case bc_ITF14:
        return repeated(QLatin1Char('9'), Count);
    case bc_NW7:
    case bc_Codabar:
        return QStringLiteral("a$") + repeated(QLatin1Char('X'), Count) + QLatin1Char('b');
    default:
        return GetSampleData();
    }
}

int32_t TBarcode::GetCheckDigitLength(uint8_t CheckDigit) {
    switch (CheckDigit) {
    case ckdModulo10:
    case ckdModulo11:
    case ckdModulo43:
    case ckdPseudo103:
    case ckdModulo9_11_1D:
        return 1;
    case ckdModulo47:
    case ckdDoubleModulo10:
    case ckdModulo9_11_2D:
    case ckdRecursive:
        return 2;
    default:
        return 0;
    }
}

// ---- Code 128 ----

QString TCode128_Auto::GetReadableData(const QString& Data) const {
    return callText(LC(GetC128ReadableStr, 14), Data);
}
QString TCode128_Auto::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(GetC128Check, 11), Data);
}
QString TCode128_Auto::GetCheckDigitName(int32_t) const {
    return QStringLiteral("Modulo 103");
}
QString TCode128_Auto::GetCodeSetMask(const QString& Data) const {
    return callText(LC(GetC128Mask, 10), Data);
}
// Two characters alone are drawn in code set B: the automatic choice would take set C for two
// digits and give a symbol readers confuse with a fragment.
QImage TCode128_Auto::GetBitmapLine(const QString& Data) const {
    if (Data.size() == 2)
        return callBitmap(LC(__GetC128hBitmapLine, 25), QStringLiteral("^B") + Data);
    return callBitmap(LC(GetC128hBitmapLine, 15), Data);
}
int32_t TCode128_Auto::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetC128LineWidth, 17), Data);
}
int32_t TCode128_Auto::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    const int32_t modules = Data.size() == 2
                                ? callInt(LC(__GetC128LineWidth, 27), QStringLiteral("^B") + Data)
                                : GetLineWidth(Data);
    return modules * Ratio.NarrowBar;
}
bool TCode128_Auto::IsValidData(const QString& Data) const {
    return callBool(LC(IsC128Valid, 16), Data);
}

QString TEAN128::GetText(const QString& Data, uint8_t) const {
    TAIArray items;
    if (!ParseFNC1AIs(Data, items))
        return Data;
    QString text;
    AIArrayToText(items, text);
    return text;
}
QString TEAN128::GetSampleData() const {
    return QStringLiteral("^F100123456789123456789");
}
bool TEAN128::IsValidData(const QString& Data) const {
    TAIArray items;
    return ParseFNC1AIs(Data, items);
}

QString TCode128Man::GetReadableData(const QString& Data) const {
    return callText(LC(__GetC128ReadableStr, 24), Data);
}
QString TCode128Man::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(__GetC128Check, 21), Data);
}
QImage TCode128Man::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(__GetC128hBitmapLine, 25), Data);
}
int32_t TCode128Man::GetLineWidth(const QString& Data) const {
    return callInt(LC(__GetC128LineWidth, 27), Data);
}
int32_t TCode128Man::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return GetLineWidth(Data) * Ratio.NarrowBar;
}
bool TCode128Man::IsValidData(const QString& Data) const {
    try {
        return Data.size() >= 2 && callBool(LC(__IsC128Valid, 26), Data);
    } catch (const std::exception&) {
        return false;
    }
}

// ---- EAN and UPC ----

QString TEANCode::GetText(const QString& Data, uint8_t) const {
    return GetReadableData(Data);
}
QString TEANCode::GetCheckDigitName(int32_t) const {
    return QStringLiteral("Modulo 10");
}
int32_t TEANCode::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return GetLineWidth(Data) * Ratio.NarrowBar;
}

void TEAN13::LayoutReadableText(const QString&, ReadableTextLayout& Layout, int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    const TBarcodeTypeInfos infos = typeInfos(13);
    const int32_t cell = round(7 * x);
    Layout[0] = cell;
    Layout[1] = 2;
    Layout[2] = round((infos.LeftMargin + infos.StartGuardWidth) * x);
    for (int i = 3; i <= 7; ++i)
        Layout[i] = cell;
    Layout[8] = round(11 * x);
    for (int i = 9; i <= 13; ++i)
        Layout[i] = cell;
}
QString TEAN13::GetReadableData(const QString& Data) const {
    return callText(LC(GetEANReadable, 34), Data);
}
QString TEAN13::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(GetEANCheck, 31), Data);
}
QImage TEAN13::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetEAN13hBitmapLine, 45), Data);
}
int32_t TEAN13::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetEAN13LineWidth, 47), Data);
}
bool TEAN13::IsValidData(const QString& Data) const {
    return callBool(LC(IsEAN13Valid, 46), Data);
}

void TEAN8::LayoutReadableText(const QString&, ReadableTextLayout& Layout, int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    const int32_t cell = round(27 * x / 4);
    Layout[0] = cell;
    Layout[1] = round(12 * x);
    for (int i = 2; i <= 4; ++i)
        Layout[i] = cell;
    Layout[5] = round(12 * x);
    for (int i = 6; i <= 8; ++i)
        Layout[i] = cell;
}
QString TEAN8::GetReadableData(const QString& Data) const {
    return callText(LC(GetEANReadable, 34), Data);
}
QString TEAN8::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(GetEANCheck, 31), Data);
}
QImage TEAN8::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetEAN8hBitmapLine, 55), Data);
}
int32_t TEAN8::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetEAN8LineWidth, 57), Data);
}
bool TEAN8::IsValidData(const QString& Data) const {
    return callBool(LC(IsEAN8Valid, 56), Data);
}

void TUPCA::LayoutReadableText(const QString&, ReadableTextLayout& Layout, int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    const int32_t b = round(42 * x / 5);
    Layout[0] = b;
    Layout[1] = b / 2;
    Layout[2] = round(16 * x) - b / 2;
    for (int i = 3; i <= 6; ++i)
        Layout[i] = b;
    Layout[7] = round(12 * x);
    for (int i = 8; i <= 11; ++i)
        Layout[i] = b;
    Layout[12] = round(x) * 14 - 1;
}
QString TUPCA::GetReadableData(const QString& Data) const {
    return callText(LC(GetUPCAReadable, 64), Data);
}
QString TUPCA::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(GetUPCACheck, 61), Data);
}
QImage TUPCA::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetUPCAhBitmapLine, 65), Data);
}
int32_t TUPCA::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetUPCALineWidth, 67), Data);
}
bool TUPCA::IsValidData(const QString& Data) const {
    return callBool(LC(IsUPCAValid, 66), Data);
}

void TUPCE::LayoutReadableText(const QString&, ReadableTextLayout& Layout, int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    const int32_t b = round(42 * x / 5);
    Layout[0] = b;
    Layout[1] = b / 2;
    Layout[2] = round(16 * x) - b / 2;
    for (int i = 3; i <= 6; ++i)
        Layout[i] = b;
    Layout[7] = round(16 * x);
}
QString TUPCE::GetReadableData(const QString& Data) const {
    return callText(LC(GetUPCEReadable, 74), Data);
}
QString TUPCE::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(GetUPCECheck, 71), Data);
}
QImage TUPCE::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetUPCEhBitmapLine, 75), Data);
}
int32_t TUPCE::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetUPCELineWidth, 77), Data);
}
bool TUPCE::IsValidData(const QString& Data) const {
    return callBool(LC(IsUPCEValid, 76), Data);
}

void TEAN13_2d::LayoutReadableText(const QString&, ReadableTextLayout& Layout,
                                   int32_t Width) const {
    clearLayout(Layout);
    Layout[0] = Width / 4;
    Layout[1] = Width / 4;
    Layout[2] = Width / 4;
}
QImage TEAN13_2d::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetEAN13_2dhBitmapLine, 50), Data);
}
int32_t TEAN13_2d::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetEAN13_2dLineWidth, 51), Data);
}
bool TEAN13_2d::IsValidData(const QString& Data) const {
    return callBool(LC(IsEAN13_2dValid, 49), Data);
}

void TEAN13_5d::LayoutReadableText(const QString&, ReadableTextLayout& Layout,
                                   int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    const TBarcodeTypeInfos five = typeInfos(5);
    const TBarcodeTypeInfos two = typeInfos(2);
    const int32_t cell = round(Width - (five.LeftMargin + five.RightMargin) * x) / 5;
    Layout[0] = cell;
    Layout[1] = round(two.LeftMargin * x);
    for (int i = 2; i <= 5; ++i)
        Layout[i] = cell;
}
QImage TEAN13_5d::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetEAN13_5dhBitmapLine, 53), Data);
}
int32_t TEAN13_5d::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetEAN13_5dLineWidth, 54), Data);
}
bool TEAN13_5d::IsValidData(const QString& Data) const {
    return callBool(LC(IsEAN13_5dValid, 52), Data);
}

// ---- Interleaved 2 of 5 and ITF-14 ----

QString TITF::GetReadableData(const QString& Data) const {
    return Data + GetCheckDigit(ckdModulo10, Data);
}
QString TITF::GetCheckDigit(uint8_t CheckDigit, const QString& Data) const {
    if (CheckDigit != ckdModulo10)
        return {};
    return callText(LC(GetEANCheck, 31), Data);
}
QString TITF::GetCheckDigitName(int32_t Index) const {
    return Index == 1 ? QStringLiteral("Modulo 10") : TranslateText(QStringLiteral("<None>"));
}
QImage TITF::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetITFhBitmapLine, 85), Data);
}
int32_t TITF::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetITFLineWidth, 87), Data);
}
int32_t TITF::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return callRatio(LC(GetITFRatioWidth, 88), Data, Ratio);
}
bool TITF::IsValidData(const QString& Data) const {
    return Data.size() >= 2 && callBool(LC(IsITFValid, 86), Data);
}

QString TITF14::GetReadableData(const QString& Data) const {
    return Data + callText(LC(GetEANCheck, 31), Data);
}
QString TITF14::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(GetEANCheck, 31), Data);
}
QString TITF14::GetCheckDigitName(int32_t) const {
    return QStringLiteral("Modulo 10");
}
QImage TITF14::GetBitmapLine(const QString& Data) const {
    const QByteArray s = shortString(Data);
    return toImage(LC(GetITF14hBitmapLine, 197)(ptr(s), kScreenPixelsPerInch));
}
int32_t TITF14::GetLineWidth(const QString& Data) const {
    const QByteArray s = shortString(Data);
    return LC(GetITF14LineWidth, 198)(ptr(s), kScreenPixelsPerInch);
}
int32_t TITF14::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    const QByteArray s = shortString(Data);
    return LC(GetITF14RatioWidth, 199)(ptr(s), Ratio.NarrowBar, Ratio.NarrowSpace, Ratio.WideBar,
                                       Ratio.WideSpace, kScreenPixelsPerInch);
}
bool TITF14::IsValidData(const QString& Data) const {
    return Data.size() == 13 && callBool(LC(IsITF14Valid, 196), Data);
}

// ---- Code 39, Code 39 full ASCII, Code 93 ----

QString TCode39::GetReadableData(const QString& Data) const {
    return callText(LC(GetC39ReadableStr, 94), Data);
}
QString TCode39::GetText(const QString& Data, uint8_t CheckDigit) const {
    return QLatin1Char('*') + Data.toUpper() + GetCheckDigit(CheckDigit, Data) + QLatin1Char('*');
}
QString TCode39::GetCheckDigit(uint8_t CheckDigit, const QString& Data) const {
    if (CheckDigit != ckdModulo43)
        return {};
    return callText(LC(GetC39Check, 91), Data);
}
QString TCode39::GetCheckDigitName(int32_t Index) const {
    return Index == 1 ? QStringLiteral("Modulo 43") : TranslateText(QStringLiteral("<None>"));
}
QImage TCode39::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetC39hBitmapLine, 95), Data);
}
int32_t TCode39::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetC39LineWidth, 97), Data);
}
int32_t TCode39::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return callRatio(LC(GetC39RatioWidth, 98), Data, Ratio);
}
bool TCode39::IsValidData(const QString& Data) const {
    return Data.size() >= 2 && callBool(LC(IsC39Valid, 96), Data);
}

QString TCode39_FA::GetReadableData(const QString& Data) const {
    return callText(LC(GetC39_FAReadableStr, 100), Data);
}
// The modulo 43 check of a full-ASCII symbol counts the characters actually encoded, the
// shift pairs included.
QString TCode39_FA::GetCheckDigit(uint8_t CheckDigit, const QString& Data) const {
    if (CheckDigit != ckdModulo43)
        return {};
    return callText(LC(GetC39_FACheck, 99), Data);
}
QImage TCode39_FA::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetC39_FAhBitmapLine, 103), Data);
}
int32_t TCode39_FA::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetC39_FALineWidth, 104), Data);
}
int32_t TCode39_FA::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return callRatio(LC(GetC39_FARatioWidth, 105), Data, Ratio);
}
bool TCode39_FA::IsValidData(const QString& Data) const {
    return callBool(LC(IsC39_FAValid, 102), Data);
}

QString TCode93::GetReadableData(const QString& Data) const {
    return callText(LC(GetC93ReadableStr, 114), Data);
}
QString TCode93::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(GetC93Check, 111), Data);
}
QString TCode93::GetCheckDigitName(int32_t) const {
    return QStringLiteral("Modulo 47 (C-K)");
}
QImage TCode93::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetC93hBitmapLine, 115), Data);
}
int32_t TCode93::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetC93LineWidth, 117), Data);
}
int32_t TCode93::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return callRatio(LC(GetC93RatioWidth, 118), Data, Ratio);
}
bool TCode93::IsValidData(const QString& Data) const {
    return Data.size() >= 2 && callBool(LC(IsC93Valid, 116), Data);
}

// ---- NW-7, Codabar, MSI ----

QString TNW7::GetReadableData(const QString& Data) const {
    return callText(LC(GetNW7ReadableStr, 124), Data);
}
QImage TNW7::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetNW7hBitmapLine, 125), Data);
}
int32_t TNW7::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetNW7LineWidth, 127), Data);
}
int32_t TNW7::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return callRatio(LC(GetNW7RatioWidth, 128), Data, Ratio);
}
bool TNW7::IsValidData(const QString& Data) const {
    return Data.size() >= 2 && callBool(LC(IsNW7Valid, 126), Data);
}
bool TCodabar::IsValidData(const QString& Data) const {
    return callBool(LC(IsCodabarValid, 136), Data);
}

QString TMSI::GetReadableData(const QString& Data) const {
    return callText(LC(GetMSIReadableStr, 144), Data);
}
QString TMSI::GetText(const QString& Data, uint8_t CheckDigit) const {
    return GetReadableData(Data) + GetCheckDigit(CheckDigit, Data);
}
// MSI's own modulo 10 (the library's), and modulo 10/10: a second modulo 10 over the data
// followed by the first check digit.
QString TMSI::GetCheckDigit(uint8_t CheckDigit, const QString& Data) const {
    switch (CheckDigit) {
    case ckdModulo10:
        return callText(LC(GetMSICheck, 141), Data);
    case ckdDoubleModulo10: {
        const QString first = callText(LC(GetMSICheck, 141), Data);
        return first + callText(LC(GetMSICheck, 141), Data + first);
    }
    case ckdModulo11:
        return Modulo11CheckDigit(Data);
    default:
        return {};
    }
}
QString TMSI::GetCheckDigitName(int32_t Index) const {
    switch (Index) {
    case 0:
        return QStringLiteral("Modulo 10");
    case 1:
        return QStringLiteral("Double Modulo 10");
    default:
        return QStringLiteral("Modulo 11");
    }
}
QImage TMSI::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetMSIhBitmapLine, 145), Data);
}
int32_t TMSI::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetMSILineWidth, 147), Data);
}
int32_t TMSI::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return callRatio(LC(GetMSIRatioWidth, 148), Data, Ratio);
}
bool TMSI::IsValidData(const QString& Data) const {
    return Data.size() >= 2 && callBool(LC(IsMSIValid, 146), Data);
}

QString Modulo11CheckDigit(const QString& Data) {
    if (Data.isEmpty())
        return {};
    int sum = 0;
    int weight = 2;
    for (qsizetype i = Data.size() - 1; i >= 0; --i) {
        const QChar c = Data[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        sum += (c.unicode() - '0') * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    return QString::number((11 - sum % 11) % 11);
}

// ---- Postnet, Code 11, Plessey, 2 of 5 ----

QString TPostnet::GetReadableData(const QString& Data) const {
    return callText(LC(GetPostnetReadable, 152), Data);
}
QString TPostnet::GetText(const QString& Data, uint8_t CheckDigit) const {
    if (CheckDigit == ckdNone)
        return Data;
    if (CheckDigit == ckdModulo10)
        return GetReadableData(Data);
    return {};
}
QString TPostnet::GetCheckDigit(uint8_t CheckDigit, const QString& Data) const {
    if (CheckDigit != ckdModulo10)
        return {};
    return callText(LC(GetPostnetCheck, 150), Data);
}
QString TPostnet::GetCheckDigitName(int32_t Index) const {
    return Index == 1 ? QStringLiteral("Modulo 10") : TranslateText(QStringLiteral("<None>"));
}
QImage TPostnet::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetPostnethBitmapLine, 154), Data);
}
int32_t TPostnet::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetPostnetLineWidth, 155), Data);
}
int32_t TPostnet::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return GetLineWidth(Data) * Ratio.NarrowBar;
}
bool TPostnet::IsValidData(const QString& Data) const {
    return callBool(LC(IsPostnetValid, 153), Data);
}

// One check digit is C, whatever the length; two are C, then K (which the library already
// computes over the data followed by C).
QString TCode11::GetCheckDigit(uint8_t CheckDigit, const QString& Data) const {
    if (CheckDigit == ckdModulo9_11_1D)
        return callText(LC(GetCCheck, 160), Data);
    if (CheckDigit == ckdModulo9_11_2D)
        return callText(LC(GetCCheck, 160), Data) + callText(LC(GetKCheck, 161), Data);
    return {};
}
QString TCode11::GetCheckDigitName(int32_t Index) const {
    return Index == 1 ? QStringLiteral("Modulo 9/11(2 digits)")
                      : QStringLiteral("Modulo 9/11(1 digit)");
}
QImage TCode11::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetCode11hBitmapLine, 163), Data);
}
int32_t TCode11::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetCode11LineWidth, 164), Data);
}
int32_t TCode11::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return GetLineWidth(Data) * Ratio.NarrowBar;
}
bool TCode11::IsValidData(const QString& Data) const {
    return callBool(LC(IsCode11Valid, 165), Data);
}

QString TPlessey::GetReadableData(const QString& Data) const {
    return callText(LC(GetPlesseyReadableStr, 171), Data);
}
QString TPlessey::GetText(const QString& Data, uint8_t) const {
    return GetReadableData(Data) + GetCheckDigit(ckdRecursive, Data);
}
QString TPlessey::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(GetPlesseyCheck, 170), Data);
}
QString TPlessey::GetCheckDigitName(int32_t) const {
    return QStringLiteral("Recursive");
}
QImage TPlessey::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetPlesseyhBitmapLine, 174), Data);
}
int32_t TPlessey::GetLineWidth(const QString& Data) const {
    return callInt(LC(GetPlesseyLineWidth, 175), Data);
}
int32_t TPlessey::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return GetLineWidth(Data) * Ratio.NarrowBar;
}
bool TPlessey::IsValidData(const QString& Data) const {
    return callBool(LC(IsPlesseyValid, 173), Data);
}

QString TSTF::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(Get2_of_5Check, 177), Data);
}
QString TSTF::GetCheckDigitName(int32_t) const {
    return QStringLiteral("Modulo 10");
}
QImage TSTF::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(Get2_of_5hBitmapLine, 181), Data);
}
int32_t TSTF::GetLineWidth(const QString& Data) const {
    return callInt(LC(Get2_of_5LineWidth, 182), Data);
}
int32_t TSTF::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return GetLineWidth(Data) * Ratio.NarrowBar;
}
bool TSTF::IsValidData(const QString& Data) const {
    return callBool(LC(Is2_of_5Valid, 180), Data);
}

// ---- RSS-14 ----

QString TRSS14_Single::GetCheckDigit(uint8_t, const QString& Data) const {
    return callText(LC(GetRSS14Check, 194), Data);
}
QString TRSS14_Single::GetCheckDigitName(int32_t) const {
    return QStringLiteral("Modulo 79");
}
QImage TRSS14_Single::GetBitmapLine(const QString& Data) const {
    return callBitmap(LC(GetCodeRSS14SingleLine, 189), Data);
}
int32_t TRSS14_Single::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return 96 * Ratio.NarrowBar;
}
bool TRSS14_Single::IsValidData(const QString& Data) const {
    return callBool(LC(IsRSS14Valid, 193), Data);
}

QImage TRSS14_Stacked::GetBitmapLine(const QString& Data) const {
    return GetStackedBitmap(Data, 1);
}
QImage TRSS14_Stacked::GetStackedBitmap(const QString& Data, int32_t SeparatorHeight) const {
    const QByteArray s = shortString(Data);
    return toImage(LC(GetCodeRSS14StackedLines, 186)(ptr(s), SeparatorHeight));
}
int32_t TRSS14_Stacked::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    return 50 * Ratio.NarrowBar;
}

// ---- Symbology to classes ----

void BarcodeClassesOf(TBarcodeEnum Type, TBarcodeClass& Main, TBarcodeClass& AddOn) {
    AddOn = nullptr;
    switch (Type) {
    case bc_EAN13:
        Main = TEAN13::Class();
        break;
    case bc_EAN8:
        Main = TEAN8::Class();
        break;
    case bc_UPCE:
        Main = TUPCE::Class();
        break;
    case bc_UPCA:
        Main = TUPCA::Class();
        break;
    case bc_EAN13_2d:
        Main = TEAN13::Class();
        AddOn = TEAN13_2d::Class();
        break;
    case bc_EAN13_5d:
        Main = TEAN13::Class();
        AddOn = TEAN13_5d::Class();
        break;
    case bc_EAN8_2d:
        Main = TEAN8::Class();
        AddOn = TEAN8_2d::Class();
        break;
    case bc_EAN8_5d:
        Main = TEAN8::Class();
        AddOn = TEAN8_5d::Class();
        break;
    case bc_UPCE_2d:
        Main = TUPCE::Class();
        AddOn = TUPCE_2d::Class();
        break;
    case bc_UPCE_5d:
        Main = TUPCE::Class();
        AddOn = TUPCE_5d::Class();
        break;
    case bc_UPCA_2d:
        Main = TUPCA::Class();
        AddOn = TUPCA_2d::Class();
        break;
    case bc_UPCA_5d:
        Main = TUPCA::Class();
        AddOn = TUPCA_5d::Class();
        break;
    case bc_CODE128_Man:
        Main = TCode128Man::Class();
        break;
    case bc_CODE128_Auto:
        Main = TCode128_Auto::Class();
        break;
    case bc_EAN128:
        Main = TEAN128::Class();
        break;
    case bc_CODE93:
        Main = TCode93::Class();
        break;
    case bc_Code11:
        Main = TCode11::Class();
        break;
    case bc_MSI:
        Main = TMSI::Class();
        break;
    case bc_ITF:
        Main = TITF::Class();
        break;
    case bc_Postnet:
        Main = TPostnet::Class();
        break;
    case bc_STF:
        Main = TSTF::Class();
        break;
    case bc_ITF14:
        Main = TITF14::Class();
        break;
    case bc_CODE39:
        Main = TCode39::Class();
        break;
    case bc_Code39_FA:
        Main = TCode39_FA::Class();
        break;
    case bc_NW7:
        Main = TNW7::Class();
        break;
    case bc_Codabar:
        Main = TCodabar::Class();
        break;
    case bc_PLESSEY:
        Main = TPlessey::Class();
        break;
    case bc_RSS14_Single:
        Main = TRSS14_Single::Class();
        break;
    case bc_RSS14_Stacked:
        Main = TRSS14_Stacked::Class();
        break;
    default:
        Main = TEAN13::Class();
        break;
    }
}

} // namespace vantu::document
