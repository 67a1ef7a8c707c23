// The exported functions: each one reads its short strings, calls the symbology module and
// hands back its result. Nothing may escape a call, so every body is guarded.

#include "barcode/linear/Linearcode.h"

#include "barcode/ExportGuard.h"
#include "barcode/MonoRaster.h"

#include "barcode/linear/CB128red.h"
#include "barcode/linear/U2_OF_5.h"
#include "barcode/linear/UCode11.h"
#include "barcode/linear/UCode39_FA.h"
#include "barcode/linear/UPostnet.h"
#include "barcode/linear/URSS14.h"
#include "barcode/linear/Ucode128.h"
#include "barcode/linear/Ucode39.h"
#include "barcode/linear/Ucode93.h"
#include "barcode/linear/Ueans.h"
#include "barcode/linear/Uitf.h"
#include "barcode/linear/Uitf14.h"
#include "barcode/linear/uBCPriv.h"
#include "barcode/linear/uMSI.h"
#include "barcode/linear/uNW7.h"
#include "barcode/linear/uPlessey.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

using namespace vantu::linearcode;
using vantu::barcode::guarded;
using vantu::barcode::shortStringView;

namespace {

void writeText(uint8_t* result, std::string_view text) {
    toShortString(text, result);
}

// The first 50 pixels of row 0 of a bitmap handed in by the caller; what it does not hold
// reads white.
rss14::Row firstRow(const TMonoBitmap* bitmap) {
    rss14::Row row = 0;
    if (bitmap == nullptr || bitmap->Bits == nullptr || bitmap->Height < 1 || bitmap->Stride < 1)
        return row;
    const int32_t n = std::min({50, bitmap->Width, bitmap->Stride * 8});
    for (int32_t x = 0; x < n; ++x)
        if (bitmap->Bits[x / 8] & (0x80u >> (x % 8)))
            row |= uint64_t(1) << (63 - x);
    return row;
}

// The explicit-set Code 128 exports read the data anew on every call.
std::string cb128Check(std::string_view data) {
    return std::string(1, static_cast<char>(code128::checkValue(cb128::parse(data).code.view())));
}

} // namespace

#define LC_VALID(name, expr)                                                                       \
    extern "C" LINEARCODE_API uint8_t name(const uint8_t* Data) {                                  \
        return guarded<uint8_t>(0, [&]() -> uint8_t {                                              \
            [[maybe_unused]] const std::string_view d = shortStringView(Data);                     \
            return (expr) ? 1 : 0;                                                                 \
        });                                                                                        \
    }

#define LC_TEXT(name, expr)                                                                        \
    extern "C" LINEARCODE_API void name(const uint8_t* Data, uint8_t* Result) {                    \
        guarded<int>(0, [&] {                                                                      \
            [[maybe_unused]] const std::string_view d = shortStringView(Data);                     \
            writeText(Result, expr);                                                               \
            return 0;                                                                              \
        });                                                                                        \
    }

#define LC_INTEGER(name, expr)                                                                     \
    extern "C" LINEARCODE_API int32_t name(const uint8_t* Data) {                                  \
        return guarded<int32_t>(0, [&]() -> int32_t {                                              \
            [[maybe_unused]] const std::string_view d = shortStringView(Data);                     \
            return toInteger(expr);                                                                \
        });                                                                                        \
    }

#define LC_BITMAP(name, expr)                                                                      \
    extern "C" LINEARCODE_API TMonoBitmap* name(const uint8_t* Data) {                             \
        return guarded<TMonoBitmap*>(nullptr, [&] {                                                \
            [[maybe_unused]] const std::string_view d = shortStringView(Data);                     \
            return (expr).toMonoBitmap();                                                          \
        });                                                                                        \
    }

#define LC_RATIO(name, expr)                                                                       \
    extern "C" LINEARCODE_API int32_t name(const uint8_t* Data, int32_t NarrowBar,                 \
                                           int32_t NarrowSpace, int32_t WideBar,                   \
                                           int32_t WideSpace) {                                    \
        return guarded<int32_t>(0, [&]() -> int32_t {                                              \
            [[maybe_unused]] const std::string_view d = shortStringView(Data);                     \
            const int64_t nb = NarrowBar, ns = NarrowSpace, wb = WideBar, ws = WideSpace;          \
            return toInteger(expr);                                                                \
        });                                                                                        \
    }

// Code 128, code sets chosen automatically (10-17) and written in the data (21-27)
LC_TEXT(GetC128Mask, code128::plan(d).mask.view())
LC_TEXT(GetC128Check, std::string(1, char(code128::checkValue(code128::plan(d).codes.view()))))
LC_TEXT(GetC128Str, code128::withCheckAndStop(code128::plan(d).codes.view()))
LC_INTEGER(GetC128StrLen, int64_t(code128::plan(d).mask.size()) + 2)
LC_TEXT(GetC128ReadableStr, code128::readable(d))
LC_BITMAP(GetC128hBitmapLine, code128::bitmapLine(code128::plan(d).codes.view()))
LC_VALID(IsC128Valid, code128::isValid(d))
LC_INTEGER(GetC128LineWidth, code128::lineWidthOf(code128::plan(d).codes.size()))
LC_TEXT(__GetC128Check, cb128Check(d))
LC_TEXT(__GetC128Str, code128::withCheckAndStop(cb128::parse(d).code.view()))
LC_INTEGER(__GetC128StrLen, int64_t(cb128::parse(d).code.size()) + 2)
LC_TEXT(__GetC128ReadableStr, cb128::parse(d).readable.view())
LC_BITMAP(__GetC128hBitmapLine, code128::bitmapLine(cb128::parse(d).code.view()))
LC_VALID(__IsC128Valid, cb128::parse(d).valid)
LC_INTEGER(__GetC128LineWidth, code128::lineWidthOf(cb128::parse(d).code.size()))

// EAN and UPC with add-ons
LC_TEXT(GetEANCheck, eans::eanCheck(d))
LC_TEXT(GetEANStr, eans::eanStr(d))
LC_TEXT(GetEANReadable, eans::eanStr(d))
LC_VALID(IsEANValid, eans::isEANValid(d))
LC_TEXT(GetDigit2Sep, eans::digit2Sep(d))
LC_INTEGER(GetDigit5Check, eans::digit5Check(d))
LC_INTEGER(GetModulo4, eans::modulo4(d))
LC_TEXT(GetDigit5Str, eans::digit5Str(d))
LC_BITMAP(GetEAN13hBitmapLine, eans::ean13Line(d))
LC_VALID(IsEAN13Valid, eans::isEANValid(d) && d.size() == 12)
LC_INTEGER(GetEAN13LineWidth, eans::EAN13Width)
LC_VALID(IsEAN13_2dValid, eans::isEANValid(d) && d.size() == 2)
LC_BITMAP(GetEAN13_2dhBitmapLine, eans::addOn2Line(d))
LC_INTEGER(GetEAN13_2dLineWidth, eans::AddOn2Width)
LC_VALID(IsEAN13_5dValid, eans::isEANValid(d) && d.size() == 5)
LC_BITMAP(GetEAN13_5dhBitmapLine, eans::addOn5Line(d))
LC_INTEGER(GetEAN13_5dLineWidth, eans::AddOn5Width)
LC_BITMAP(GetEAN8hBitmapLine, eans::ean8Line(d))
LC_VALID(IsEAN8Valid, eans::isEANValid(d) && d.size() == 7)
LC_INTEGER(GetEAN8LineWidth, eans::EAN8Width)
LC_TEXT(GetUPCACheck, eans::upcaCheck(d))
LC_TEXT(GetUPCAStr, eans::upcaStr(d))
LC_TEXT(GetUPCAReadable, eans::upcaReadable(d))
LC_BITMAP(GetUPCAhBitmapLine, eans::upcaLine(d))
LC_VALID(IsUPCAValid, eans::isEANValid(d) && d.size() == 11)
LC_INTEGER(GetUPCALineWidth, eans::UPCAWidth)
LC_TEXT(GetUPCECheck, eans::upceCheck(d))
LC_TEXT(GetUPCEStr, eans::upceStr(d))
LC_TEXT(GetUPCEReadable, eans::upceStr(d))
LC_BITMAP(GetUPCEhBitmapLine, eans::upceLine(d))
LC_VALID(IsUPCEValid, eans::isEANValid(d) && d.size() == 6)
LC_INTEGER(GetUPCELineWidth, eans::UPCEWidth)

// Interleaved 2 of 5
LC_TEXT(GetITFCheck, itf::check(d))
LC_BITMAP(GetITFhBitmapLine, itf::bitmapLine(d))
LC_VALID(IsITFValid, itf::isValid(d))
LC_INTEGER(GetITFLineWidth, itf::lineWidth(d))
LC_RATIO(GetITFRatioWidth, itf::ratioWidth(d, nb, ns, wb, ws))

// ITF-14
LC_TEXT(GetITF14Check, itf14::check(d))
LC_VALID(IsITF14Valid, itf14::isValid(d))

// 2 of 5
LC_TEXT(Get2_of_5Check, two_of_5::check(d))
LC_TEXT(Get2_of_5Str, two_of_5::str(d))
LC_TEXT(Get2_of_5Readable, two_of_5::str(d))
LC_VALID(Is2_of_5Valid, two_of_5::isValid(d))
LC_BITMAP(Get2_of_5hBitmapLine, two_of_5::bitmapLine(d))
LC_INTEGER(Get2_of_5LineWidth, two_of_5::lineWidth(d))

// Code 39, Code 39 full ASCII, Code 93
LC_TEXT(GetC39Check, code39::check(d))
LC_TEXT(GetC39Str, code39::str(d))
LC_TEXT(GetC39ReadableStr, code39::readable(d))
LC_BITMAP(GetC39hBitmapLine, code39::bitmapLine(d))
LC_VALID(IsC39Valid, code39::isValid(d))
LC_INTEGER(GetC39LineWidth, code39::lineWidth(d))
LC_RATIO(GetC39RatioWidth, code39::ratioWidth(d, nb, ns, wb, ws))
LC_TEXT(GetC39_FACheck, code39::check(code39_fa::expand(d).view()))
LC_TEXT(GetC39_FAReadableStr, code39::readable(code39_fa::expand(d).view()))
LC_TEXT(GetC39_FAStr, code39::str(code39_fa::expand(d).view()))
LC_VALID(IsC39_FAValid, code39_fa::isValid(d))
LC_BITMAP(GetC39_FAhBitmapLine, code39::bitmapLine(code39_fa::expand(d).view()))
LC_INTEGER(GetC39_FALineWidth, code39::lineWidth(code39_fa::expand(d).view()))
LC_RATIO(GetC39_FARatioWidth, code39::ratioWidth(code39_fa::expand(d).view(), nb, ns, wb, ws))
LC_TEXT(GetC93Check, code93::check(d))
LC_TEXT(GetC93Str, code93::str(d))
LC_TEXT(GetC93ReadableStr, code93::readable(d))
LC_BITMAP(GetC93hBitmapLine, code93::bitmapLine(d))
LC_VALID(IsC93Valid, code93::isValid(d))
LC_INTEGER(GetC93LineWidth, code93::lineWidth(d))
LC_RATIO(GetC93RatioWidth, code93::ratioWidth(d, nb, ns, wb, ws))

// NW-7 (Codabar) and MSI
LC_TEXT(GetNW7Check, std::string_view())
LC_TEXT(GetNW7Str, nw7::str(d))
LC_TEXT(GetNW7ReadableStr, nw7::readable(d))
LC_BITMAP(GetNW7hBitmapLine, nw7::bitmapLine(d))
LC_VALID(IsNW7Valid, nw7::isNW7Valid(d))
LC_INTEGER(GetNW7LineWidth, nw7::lineWidth(d))
LC_RATIO(GetNW7RatioWidth, nw7::ratioWidth(d, nb, ns, wb, ws))
LC_VALID(IsCodabarValid, nw7::isCodabarValid(d))
LC_TEXT(GetMSICheck, msi::check(d))
LC_TEXT(GetMSIStr, msi::values(d))
LC_TEXT(GetMSIReadableStr, msi::readable(d))
LC_BITMAP(GetMSIhBitmapLine, msi::bitmapLine(d))
LC_VALID(IsMSIValid, msi::isHexValid(d))
LC_INTEGER(GetMSILineWidth, msi::lineWidth(d))
LC_RATIO(GetMSIRatioWidth, msi::ratioWidth(d, nb, ns, wb, ws))

// Plessey
LC_TEXT(GetPlesseyCheck, plessey::check(d))
LC_TEXT(GetPlesseyReadableStr, msi::readable(d))
LC_TEXT(GetPlesseyStr, msi::values(d))
LC_VALID(IsPlesseyValid, msi::isHexValid(d))
LC_BITMAP(GetPlesseyhBitmapLine, plessey::bitmapLine(d))
LC_INTEGER(GetPlesseyLineWidth, plessey::lineWidth(d))

// Postnet and Code 11
LC_TEXT(GetPostnetCheck, postnet::check(d))
LC_TEXT(GetPostnetStr, postnet::str(d))
LC_TEXT(GetPostnetReadable, postnet::str(d))
LC_VALID(IsPostnetValid, postnet::isValid(d))
LC_BITMAP(GetPostnethBitmapLine, postnet::bitmapLine(d))
LC_INTEGER(GetPostnetLineWidth, postnet::lineWidth(d))
LC_TEXT(GetCCheck, code11::cCheck(d))
LC_TEXT(GetKCheck, code11::kCheck(d))
LC_BITMAP(GetCode11hBitmapLine, code11::bitmapLine(d))
LC_INTEGER(GetCode11LineWidth, code11::lineWidth(d))
LC_VALID(IsCode11Valid, code11::isValid(d))

// RSS-14 and RSS-14 Stacked
LC_BITMAP(GetCodeRSS14SingleLine, rss14::singleLine(d))
LC_BITMAP(GetRSS14StackedLinesTop, rss14::topLines(d))
LC_BITMAP(GetRSS14StackedLinesBottom, rss14::bottomLines(d))
LC_VALID(IsRSS14Valid, rss14::isValid(d))
LC_TEXT(GetRSS14Check, rss14::check(d))

// Exports with arguments of their own

extern "C" LINEARCODE_API void GetEAN13TypeInfos(TBarcodeTypeInfos* Infos) {
    if (Infos != nullptr)
        eans::ean13TypeInfos(*Infos);
}

extern "C" LINEARCODE_API void GetEAN2dTypeInfos(TBarcodeTypeInfos* Infos) {
    if (Infos != nullptr)
        eans::addOnTypeInfos(*Infos);
}

extern "C" LINEARCODE_API void GetEAN5dTypeInfos(TBarcodeTypeInfos* Infos) {
    if (Infos != nullptr)
        eans::addOnTypeInfos(*Infos);
}

extern "C" LINEARCODE_API TMonoBitmap* GetITF14hBitmapLine(const uint8_t* Data,
                                                           int32_t Resolution) {
    return guarded<TMonoBitmap*>(nullptr, [&]() -> TMonoBitmap* {
        const std::string_view d = shortStringView(Data);
        if (itf14::lineWidth(d, Resolution) > MaxLineWidth)
            return nullptr;
        return itf14::bitmapLine(d, Resolution).toMonoBitmap();
    });
}

extern "C" LINEARCODE_API int32_t GetITF14LineWidth(const uint8_t* Data, int32_t Resolution) {
    return guarded<int32_t>(0, [&] { return itf14::lineWidth(shortStringView(Data), Resolution); });
}

extern "C" LINEARCODE_API int32_t GetITF14RatioWidth(const uint8_t* Data, int32_t NarrowBar,
                                                     int32_t NarrowSpace, int32_t WideBar,
                                                     int32_t WideSpace, int32_t Resolution) {
    return guarded<int32_t>(0, [&] {
        return toInteger(itf14::ratioWidth(shortStringView(Data), NarrowBar, NarrowSpace, WideBar,
                                           WideSpace, Resolution));
    });
}

extern "C" LINEARCODE_API TMonoBitmap* GetCodeRSS14StackedLines(const uint8_t* Data,
                                                                int32_t SeparatorHeight) {
    return guarded<TMonoBitmap*>(nullptr, [&]() -> TMonoBitmap* {
        if (SeparatorHeight < 0 || SeparatorHeight > MaxLineWidth)
            return nullptr;
        return rss14::stackedLines(shortStringView(Data), SeparatorHeight).toMonoBitmap();
    });
}

extern "C" LINEARCODE_API int32_t Modulo79RSS14(const TRss14DataCharacter* Characters) {
    return guarded<int32_t>(0, [&] { return Characters ? rss14::modulo79(Characters) : 0; });
}

extern "C" LINEARCODE_API TMonoBitmap* GetRSS14StackedLinesSep(const TMonoBitmap* First,
                                                               const TMonoBitmap* Second,
                                                               const uint8_t* Data,
                                                               int32_t Height) {
    return guarded<TMonoBitmap*>(nullptr, [&]() -> TMonoBitmap* {
        if (Height < 0 || Height > MaxLineWidth)
            return nullptr;
        return rss14::separator(firstRow(First), firstRow(Second), Height).toMonoBitmap();
    });
}

extern "C" LINEARCODE_API void FreeMonoBitmap(TMonoBitmap* Bitmap) {
    vantu::barcode::freeMonoBitmap(Bitmap);
}

// Ordinal table

namespace {

template <class F> TLinearcodeProc proc(F* f) {
    return reinterpret_cast<TLinearcodeProc>(f);
}

const std::array<TLinearcodeProc, 200>& ordinalTable() {
    static const std::array<TLinearcodeProc, 200> table = [] {
        std::array<TLinearcodeProc, 200> t{};
        t[1] = proc(&GetEAN13TypeInfos);
        t[10] = proc(&GetC128Mask);
        t[11] = proc(&GetC128Check);
        t[12] = proc(&GetC128Str);
        t[13] = proc(&GetC128StrLen);
        t[14] = proc(&GetC128ReadableStr);
        t[15] = proc(&GetC128hBitmapLine);
        t[16] = proc(&IsC128Valid);
        t[17] = proc(&GetC128LineWidth);
        t[21] = proc(&__GetC128Check);
        t[22] = proc(&__GetC128Str);
        t[23] = proc(&__GetC128StrLen);
        t[24] = proc(&__GetC128ReadableStr);
        t[25] = proc(&__GetC128hBitmapLine);
        t[26] = proc(&__IsC128Valid);
        t[27] = proc(&__GetC128LineWidth);
        t[31] = proc(&GetEANCheck);
        t[32] = proc(&GetEANStr);
        t[34] = proc(&GetEANReadable);
        t[36] = proc(&IsEANValid);
        t[38] = proc(&GetDigit2Sep);
        t[39] = proc(&GetDigit5Check);
        t[40] = proc(&GetModulo4);
        t[41] = proc(&GetDigit5Str);
        t[45] = proc(&GetEAN13hBitmapLine);
        t[46] = proc(&IsEAN13Valid);
        t[47] = proc(&GetEAN13LineWidth);
        t[49] = proc(&IsEAN13_2dValid);
        t[50] = proc(&GetEAN13_2dhBitmapLine);
        t[51] = proc(&GetEAN13_2dLineWidth);
        t[52] = proc(&IsEAN13_5dValid);
        t[53] = proc(&GetEAN13_5dhBitmapLine);
        t[54] = proc(&GetEAN13_5dLineWidth);
        t[55] = proc(&GetEAN8hBitmapLine);
        t[56] = proc(&IsEAN8Valid);
        t[57] = proc(&GetEAN8LineWidth);
        t[61] = proc(&GetUPCACheck);
        t[62] = proc(&GetUPCAStr);
        t[64] = proc(&GetUPCAReadable);
        t[65] = proc(&GetUPCAhBitmapLine);
        t[66] = proc(&IsUPCAValid);
        t[67] = proc(&GetUPCALineWidth);
        t[71] = proc(&GetUPCECheck);
        t[72] = proc(&GetUPCEStr);
        t[74] = proc(&GetUPCEReadable);
        t[75] = proc(&GetUPCEhBitmapLine);
        t[76] = proc(&IsUPCEValid);
        t[77] = proc(&GetUPCELineWidth);
        t[81] = proc(&GetITFCheck);
        t[85] = proc(&GetITFhBitmapLine);
        t[86] = proc(&IsITFValid);
        t[87] = proc(&GetITFLineWidth);
        t[88] = proc(&GetITFRatioWidth);
        t[91] = proc(&GetC39Check);
        t[92] = proc(&GetC39Str);
        t[94] = proc(&GetC39ReadableStr);
        t[95] = proc(&GetC39hBitmapLine);
        t[96] = proc(&IsC39Valid);
        t[97] = proc(&GetC39LineWidth);
        t[98] = proc(&GetC39RatioWidth);
        t[99] = proc(&GetC39_FACheck);
        t[100] = proc(&GetC39_FAReadableStr);
        t[101] = proc(&GetC39_FAStr);
        t[102] = proc(&IsC39_FAValid);
        t[103] = proc(&GetC39_FAhBitmapLine);
        t[104] = proc(&GetC39_FALineWidth);
        t[105] = proc(&GetC39_FARatioWidth);
        t[111] = proc(&GetC93Check);
        t[112] = proc(&GetC93Str);
        t[114] = proc(&GetC93ReadableStr);
        t[115] = proc(&GetC93hBitmapLine);
        t[116] = proc(&IsC93Valid);
        t[117] = proc(&GetC93LineWidth);
        t[118] = proc(&GetC93RatioWidth);
        t[121] = proc(&GetNW7Check);
        t[122] = proc(&GetNW7Str);
        t[124] = proc(&GetNW7ReadableStr);
        t[125] = proc(&GetNW7hBitmapLine);
        t[126] = proc(&IsNW7Valid);
        t[127] = proc(&GetNW7LineWidth);
        t[128] = proc(&GetNW7RatioWidth);
        t[136] = proc(&IsCodabarValid);
        t[141] = proc(&GetMSICheck);
        t[142] = proc(&GetMSIStr);
        t[144] = proc(&GetMSIReadableStr);
        t[145] = proc(&GetMSIhBitmapLine);
        t[146] = proc(&IsMSIValid);
        t[147] = proc(&GetMSILineWidth);
        t[148] = proc(&GetMSIRatioWidth);
        t[150] = proc(&GetPostnetCheck);
        t[151] = proc(&GetPostnetStr);
        t[152] = proc(&GetPostnetReadable);
        t[153] = proc(&IsPostnetValid);
        t[154] = proc(&GetPostnethBitmapLine);
        t[155] = proc(&GetPostnetLineWidth);
        t[160] = proc(&GetCCheck);
        t[161] = proc(&GetKCheck);
        t[163] = proc(&GetCode11hBitmapLine);
        t[164] = proc(&GetCode11LineWidth);
        t[165] = proc(&IsCode11Valid);
        t[170] = proc(&GetPlesseyCheck);
        t[171] = proc(&GetPlesseyReadableStr);
        t[172] = proc(&GetPlesseyStr);
        t[173] = proc(&IsPlesseyValid);
        t[174] = proc(&GetPlesseyhBitmapLine);
        t[175] = proc(&GetPlesseyLineWidth);
        t[177] = proc(&Get2_of_5Check);
        t[178] = proc(&Get2_of_5Str);
        t[179] = proc(&Get2_of_5Readable);
        t[180] = proc(&Is2_of_5Valid);
        t[181] = proc(&Get2_of_5hBitmapLine);
        t[182] = proc(&Get2_of_5LineWidth);
        t[183] = proc(&GetEAN2dTypeInfos);
        t[184] = proc(&GetEAN5dTypeInfos);
        t[186] = proc(&GetCodeRSS14StackedLines);
        t[188] = proc(&Modulo79RSS14);
        t[189] = proc(&GetCodeRSS14SingleLine);
        t[190] = proc(&GetRSS14StackedLinesTop);
        t[191] = proc(&GetRSS14StackedLinesBottom);
        t[192] = proc(&GetRSS14StackedLinesSep);
        t[193] = proc(&IsRSS14Valid);
        t[194] = proc(&GetRSS14Check);
        t[195] = proc(&GetITF14Check);
        t[196] = proc(&IsITF14Valid);
        t[197] = proc(&GetITF14hBitmapLine);
        t[198] = proc(&GetITF14LineWidth);
        t[199] = proc(&GetITF14RatioWidth);
        return t;
    }();
    return table;
}

} // namespace

extern "C" LINEARCODE_API TLinearcodeProc LinearcodeProcByOrdinal(int32_t Ordinal) {
    if (Ordinal < 1 || Ordinal > 199)
        return nullptr;
    return ordinalTable()[static_cast<size_t>(Ordinal)];
}
