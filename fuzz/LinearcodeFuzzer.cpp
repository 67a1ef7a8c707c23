// Every export of Linearcode: the first byte picks the export, the next ones give its number
// arguments, the rest is the data. Nothing may crash, leak or leave a short buffer; each
// pattern handed back must be whole.

#include "barcode/linear/Linearcode.h"
#include "fuzz/BarcodeFuzz.h"

#include <cstdlib>
#include <iterator>
#include <set>

using vantu::fuzz::ArgumentReader;
using vantu::fuzz::checkPattern;

namespace {

using TTextExport = void (*)(const uint8_t*, uint8_t*);
using TIntegerExport = int32_t (*)(const uint8_t*);
using TPatternExport = TMonoBitmap* (*)(const uint8_t*);
using TValidExport = uint8_t (*)(const uint8_t*);
using TRatioExport = int32_t (*)(const uint8_t*, int32_t, int32_t, int32_t, int32_t);

// An export's place in these tables is part of its call number. Inserting one in the middle shifts
// those after it, and saved inputs then reach other exports; adding to a table moves the tables
// that follow it as well.
const TTextExport kText[] = {
    GetC128Mask,
    GetC128Check,
    GetC128Str,
    GetC128ReadableStr,
    __GetC128Check,
    __GetC128Str,
    __GetC128ReadableStr,
    GetEANCheck,
    GetEANStr,
    GetEANReadable,
    GetDigit2Sep,
    GetDigit5Str,
    GetUPCACheck,
    GetUPCAStr,
    GetUPCAReadable,
    GetUPCECheck,
    GetUPCEStr,
    GetUPCEReadable,
    GetITFCheck,
    GetITF14Check,
    Get2_of_5Check,
    Get2_of_5Str,
    Get2_of_5Readable,
    GetC39Check,
    GetC39Str,
    GetC39ReadableStr,
    GetC39_FACheck,
    GetC39_FAReadableStr,
    GetC39_FAStr,
    GetC93Check,
    GetC93Str,
    GetC93ReadableStr,
    GetNW7Check,
    GetNW7Str,
    GetNW7ReadableStr,
    GetMSICheck,
    GetMSIStr,
    GetMSIReadableStr,
    GetPlesseyCheck,
    GetPlesseyReadableStr,
    GetPlesseyStr,
    GetPostnetCheck,
    GetPostnetStr,
    GetPostnetReadable,
    GetCCheck,
    GetKCheck,
    GetRSS14Check,
};
const TIntegerExport kInteger[] = {
    GetC128StrLen,        GetC128LineWidth,   __GetC128StrLen,   __GetC128LineWidth,
    GetDigit5Check,       GetModulo4,         GetEAN13LineWidth, GetEAN13_2dLineWidth,
    GetEAN13_5dLineWidth, GetEAN8LineWidth,   GetUPCALineWidth,  GetUPCELineWidth,
    GetITFLineWidth,      Get2_of_5LineWidth, GetC39LineWidth,   GetC39_FALineWidth,
    GetC93LineWidth,      GetNW7LineWidth,    GetMSILineWidth,   GetPlesseyLineWidth,
    GetPostnetLineWidth,  GetCode11LineWidth,
};
const TPatternExport kPattern[] = {
    GetC128hBitmapLine,     __GetC128hBitmapLine,    GetEAN13hBitmapLine,
    GetEAN13_2dhBitmapLine, GetEAN13_5dhBitmapLine,  GetEAN8hBitmapLine,
    GetUPCAhBitmapLine,     GetUPCEhBitmapLine,      GetITFhBitmapLine,
    Get2_of_5hBitmapLine,   GetC39hBitmapLine,       GetC39_FAhBitmapLine,
    GetC93hBitmapLine,      GetNW7hBitmapLine,       GetMSIhBitmapLine,
    GetPlesseyhBitmapLine,  GetPostnethBitmapLine,   GetCode11hBitmapLine,
    GetCodeRSS14SingleLine, GetRSS14StackedLinesTop, GetRSS14StackedLinesBottom,
};
const TValidExport kValid[] = {
    IsC128Valid,    __IsC128Valid,  IsEANValid,    IsEAN13Valid, IsEAN13_2dValid, IsEAN13_5dValid,
    IsEAN8Valid,    IsUPCAValid,    IsUPCEValid,   IsITFValid,   IsITF14Valid,    Is2_of_5Valid,
    IsC39Valid,     IsC39_FAValid,  IsC93Valid,    IsNW7Valid,   IsCodabarValid,  IsMSIValid,
    IsPlesseyValid, IsPostnetValid, IsCode11Valid, IsRSS14Valid,
};
const TRatioExport kRatio[] = {
    GetITFRatioWidth, GetC39RatioWidth, GetC39_FARatioWidth,
    GetC93RatioWidth, GetNW7RatioWidth, GetMSIRatioWidth,
};

// The exports of a shape of their own, called one by one below.
const void* const kOthers[] = {
    reinterpret_cast<const void*>(&GetEAN13TypeInfos),
    reinterpret_cast<const void*>(&GetEAN2dTypeInfos),
    reinterpret_cast<const void*>(&GetEAN5dTypeInfos),
    reinterpret_cast<const void*>(&GetITF14hBitmapLine),
    reinterpret_cast<const void*>(&GetITF14LineWidth),
    reinterpret_cast<const void*>(&GetITF14RatioWidth),
    reinterpret_cast<const void*>(&GetCodeRSS14StackedLines),
    reinterpret_cast<const void*>(&Modulo79RSS14),
    reinterpret_cast<const void*>(&GetRSS14StackedLinesSep),
};

// The tables hold 47, 22, 21, 22, 6 and 9 exports, 127 in all, so the single byte that picks the
// call can reach each of them. Past 256 entries the last ones would be out of its reach.
constexpr size_t kCalls = std::size(kText) + std::size(kInteger) + std::size(kPattern) +
                          std::size(kValid) + std::size(kRatio) + std::size(kOthers);

// Every export the ordinal table holds is one of the calls above: a new export must be added.
void checkEveryExportIsCalled() {
    // Exports are compared by address, so two ordinals of one function need one entry. Being
    // listed in kOthers is enough to pass here; the call itself has to be written in the switch
    // below.
    std::set<const void*> called(std::begin(kOthers), std::end(kOthers));
    for (auto f : kText)
        called.insert(reinterpret_cast<const void*>(f));
    for (auto f : kInteger)
        called.insert(reinterpret_cast<const void*>(f));
    for (auto f : kPattern)
        called.insert(reinterpret_cast<const void*>(f));
    for (auto f : kValid)
        called.insert(reinterpret_cast<const void*>(f));
    for (auto f : kRatio)
        called.insert(reinterpret_cast<const void*>(f));
    // Ordinals without an export give null and are skipped. The bound has to grow with the ordinal
    // table, or exports beyond 199 go unchecked.
    for (int32_t ordinal = 1; ordinal <= 199; ++ordinal) {
        const auto proc = reinterpret_cast<const void*>(LinearcodeProcByOrdinal(ordinal));
        if (proc != nullptr && !called.count(proc))
            std::abort(); // an export the harness does not call
    }
}

// Takes over the bitmap: it is checked first, while its memory is still there, then freed, so
// callers must not use it afterwards.
void pattern(TMonoBitmap* bitmap) {
    checkPattern(bitmap);
    FreeMonoBitmap(bitmap);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Needs no input, so it runs once, and a forgotten export stops the harness before the first
    // input.
    checkEveryExportIsCalled();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ArgumentReader in(data, size);
    size_t call = in.byte() % kCalls;
    // The five numbers are read whether or not the call uses them, so the text starts after the
    // same fields for each export. Separate initializers run in order, which arguments of one
    // function call would not promise.
    const int32_t a = in.integer(), b = in.integer(), c = in.integer(), d = in.integer(),
                  e = in.integer();
    const std::vector<uint8_t> text = in.shortString();
    // The exports get no size for this buffer; 256 bytes hold a length byte and 255 characters. It
    // is local and zeroed, so nothing of an earlier input shows in it.
    uint8_t result[256] = {};
    // The call picks a table, then an export in it.
    if (call < std::size(kText)) {
        // Each failed test below takes off the size of the table passed. For 100: 100 - 47 - 22 -
        // 21 = 10, which is under 22 and so calls kValid[10], IsITF14Valid.
        kText[call](text.data(), result);
        return 0;
    }
    call -= std::size(kText);
    if (call < std::size(kInteger)) {
        // The number is dropped: the call itself is the test, as with the validity and ratio
        // exports below.
        kInteger[call](text.data());
        return 0;
    }
    call -= std::size(kInteger);
    if (call < std::size(kPattern)) {
        pattern(kPattern[call](text.data()));
        return 0;
    }
    call -= std::size(kPattern);
    if (call < std::size(kValid)) {
        kValid[call](text.data());
        return 0;
    }
    call -= std::size(kValid);
    if (call < std::size(kRatio)) {
        kRatio[call](text.data(), a, b, c, d);
        return 0;
    }
    call -= std::size(kRatio);
    // What is left is 0 to 8, in the order of kOthers. An entry added there also needs a case
    // here, or its number falls into the default branch.
    switch (call) {
    case 0:
    case 1:
    case 2: {
        TBarcodeTypeInfos infos{};
        (call == 0 ? GetEAN13TypeInfos : call == 1 ? GetEAN2dTypeInfos : GetEAN5dTypeInfos)(&infos);
        break;
    }
    case 3:
        pattern(GetITF14hBitmapLine(text.data(), a));
        break;
    case 4:
        GetITF14LineWidth(text.data(), a);
        break;
    case 5:
        GetITF14RatioWidth(text.data(), a, b, c, d, e);
        break;
    case 6:
        pattern(GetCodeRSS14StackedLines(text.data(), a));
        break;
    case 7: {
        TRss14DataCharacter characters[4] = {};
        // Nine bytes fill one character, the value and then eight widths: byte 10 goes to
        // characters[1].Widths[0]. Bytes are taken as signed, and those a short input lacks stay
        // zero. Reading starts at data[0], the byte that picked this call, so the first value is
        // 125 or, from 252, -4.
        for (size_t i = 0; i < 4 * 9 && i < size; ++i) {
            auto& character = characters[i / 9];
            (i % 9 == 0 ? character.Value : character.Widths[i % 9 - 1]) = int8_t(data[i]);
        }
        Modulo79RSS14(characters);
        break;
    }
    default: {
        // Both neighbours are built whatever the bits of a say, and a & 1 and a & 2 decide which
        // of them the separator is given: a = 2 passes only the bottom one.
        TMonoBitmap* top = GetRSS14StackedLinesTop(text.data());
        TMonoBitmap* bottom = GetRSS14StackedLinesBottom(text.data());
        pattern(GetRSS14StackedLinesSep(a & 1 ? top : nullptr, a & 2 ? bottom : nullptr,
                                        text.data(), b));
        // The separator's pattern frees only itself, so the two neighbours are freed here, after
        // their last use. Their own contents are checked when kPattern calls these exports.
        FreeMonoBitmap(top);
        FreeMonoBitmap(bottom);
        break;
    }
    }
    return 0;
}
