#pragma once
// Linearcode: validation, check characters, encoded and readable texts, widths and bar
// bitmaps of the linear symbologies. The library keeps nothing between calls.
//
// Calling contract of every export:
// - Data and the other text arguments point to short strings: one length byte, then the bytes.
// - A text result is written into the caller's 256-byte short-string buffer (last argument).
// - Booleans are uint8_t 0 or 1; integers are int32_t.
// - A bitmap result is a new TMonoBitmap (one pixel per module, 1 = black) that the caller
//   frees with FreeMonoBitmap; null when the library could not build it.
// - Every export is also reachable by ordinal through LinearcodeProcByOrdinal.

#include "barcode/MonoBitmap.h"
#include "barcode/linear/BCTypeInfos.h"

#include <stdint.h>

#if defined(LINEARCODE_BUILD)
#define LINEARCODE_API __attribute__((visibility("default")))
#else
#define LINEARCODE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// One RSS-14 data character: its value, then its eight element widths in symbol order.
struct TRss14DataCharacter {
    int32_t Value;
    int32_t Widths[8];
};

typedef void (*TLinearcodeProc)(void);

// The export at an ordinal (1 to 199); null for an unassigned ordinal.
LINEARCODE_API TLinearcodeProc LinearcodeProcByOrdinal(int32_t Ordinal);
// Frees a bitmap the library returned; null is ignored.
LINEARCODE_API void FreeMonoBitmap(struct TMonoBitmap* Bitmap);

// Code 128, code sets chosen automatically (10-17) and written in the data (21-27)
LINEARCODE_API void GetC128Mask(const uint8_t* Data, uint8_t* Result);          // 10
LINEARCODE_API void GetC128Check(const uint8_t* Data, uint8_t* Result);         // 11
LINEARCODE_API void GetC128Str(const uint8_t* Data, uint8_t* Result);           // 12
LINEARCODE_API int32_t GetC128StrLen(const uint8_t* Data);                      // 13
LINEARCODE_API void GetC128ReadableStr(const uint8_t* Data, uint8_t* Result);   // 14
LINEARCODE_API struct TMonoBitmap* GetC128hBitmapLine(const uint8_t* Data);     // 15
LINEARCODE_API uint8_t IsC128Valid(const uint8_t* Data);                        // 16
LINEARCODE_API int32_t GetC128LineWidth(const uint8_t* Data);                   // 17
LINEARCODE_API void __GetC128Check(const uint8_t* Data, uint8_t* Result);       // 21
LINEARCODE_API void __GetC128Str(const uint8_t* Data, uint8_t* Result);         // 22
LINEARCODE_API int32_t __GetC128StrLen(const uint8_t* Data);                    // 23
LINEARCODE_API void __GetC128ReadableStr(const uint8_t* Data, uint8_t* Result); // 24
LINEARCODE_API struct TMonoBitmap* __GetC128hBitmapLine(const uint8_t* Data);   // 25
LINEARCODE_API uint8_t __IsC128Valid(const uint8_t* Data);                      // 26
LINEARCODE_API int32_t __GetC128LineWidth(const uint8_t* Data);                 // 27

// EAN and UPC with add-ons
LINEARCODE_API void GetEAN13TypeInfos(struct TBarcodeTypeInfos* Infos);         // 1
LINEARCODE_API void GetEANCheck(const uint8_t* Data, uint8_t* Result);          // 31
LINEARCODE_API void GetEANStr(const uint8_t* Data, uint8_t* Result);            // 32
LINEARCODE_API void GetEANReadable(const uint8_t* Data, uint8_t* Result);       // 34
LINEARCODE_API uint8_t IsEANValid(const uint8_t* Data);                         // 36
LINEARCODE_API void GetDigit2Sep(const uint8_t* Data, uint8_t* Result);         // 38
LINEARCODE_API int32_t GetDigit5Check(const uint8_t* Data);                     // 39
LINEARCODE_API int32_t GetModulo4(const uint8_t* Data);                         // 40
LINEARCODE_API void GetDigit5Str(const uint8_t* Data, uint8_t* Result);         // 41
LINEARCODE_API struct TMonoBitmap* GetEAN13hBitmapLine(const uint8_t* Data);    // 45
LINEARCODE_API uint8_t IsEAN13Valid(const uint8_t* Data);                       // 46
LINEARCODE_API int32_t GetEAN13LineWidth(const uint8_t* Data);                  // 47
LINEARCODE_API uint8_t IsEAN13_2dValid(const uint8_t* Data);                    // 49
LINEARCODE_API struct TMonoBitmap* GetEAN13_2dhBitmapLine(const uint8_t* Data); // 50
LINEARCODE_API int32_t GetEAN13_2dLineWidth(const uint8_t* Data);               // 51
LINEARCODE_API uint8_t IsEAN13_5dValid(const uint8_t* Data);                    // 52
LINEARCODE_API struct TMonoBitmap* GetEAN13_5dhBitmapLine(const uint8_t* Data); // 53
LINEARCODE_API int32_t GetEAN13_5dLineWidth(const uint8_t* Data);               // 54
LINEARCODE_API struct TMonoBitmap* GetEAN8hBitmapLine(const uint8_t* Data);     // 55
LINEARCODE_API uint8_t IsEAN8Valid(const uint8_t* Data);                        // 56
LINEARCODE_API int32_t GetEAN8LineWidth(const uint8_t* Data);                   // 57
LINEARCODE_API void GetUPCACheck(const uint8_t* Data, uint8_t* Result);         // 61
LINEARCODE_API void GetUPCAStr(const uint8_t* Data, uint8_t* Result);           // 62
LINEARCODE_API void GetUPCAReadable(const uint8_t* Data, uint8_t* Result);      // 64
LINEARCODE_API struct TMonoBitmap* GetUPCAhBitmapLine(const uint8_t* Data);     // 65
LINEARCODE_API uint8_t IsUPCAValid(const uint8_t* Data);                        // 66
LINEARCODE_API int32_t GetUPCALineWidth(const uint8_t* Data);                   // 67
LINEARCODE_API void GetUPCECheck(const uint8_t* Data, uint8_t* Result);         // 71
LINEARCODE_API void GetUPCEStr(const uint8_t* Data, uint8_t* Result);           // 72
LINEARCODE_API void GetUPCEReadable(const uint8_t* Data, uint8_t* Result);      // 74
LINEARCODE_API struct TMonoBitmap* GetUPCEhBitmapLine(const uint8_t* Data);     // 75
LINEARCODE_API uint8_t IsUPCEValid(const uint8_t* Data);                        // 76
LINEARCODE_API int32_t GetUPCELineWidth(const uint8_t* Data);                   // 77
LINEARCODE_API void GetEAN2dTypeInfos(struct TBarcodeTypeInfos* Infos);         // 183
LINEARCODE_API void GetEAN5dTypeInfos(struct TBarcodeTypeInfos* Infos);         // 184

// Interleaved 2 of 5
LINEARCODE_API void GetITFCheck(const uint8_t* Data, uint8_t* Result);     // 81
LINEARCODE_API struct TMonoBitmap* GetITFhBitmapLine(const uint8_t* Data); // 85
LINEARCODE_API uint8_t IsITFValid(const uint8_t* Data);                    // 86
LINEARCODE_API int32_t GetITFLineWidth(const uint8_t* Data);               // 87
LINEARCODE_API int32_t GetITFRatioWidth(const uint8_t* Data, int32_t NarrowBar, int32_t NarrowSpace,
                                        int32_t WideBar, int32_t WideSpace); // 88

// ITF-14
LINEARCODE_API void GetITF14Check(const uint8_t* Data, uint8_t* Result); // 195
LINEARCODE_API uint8_t IsITF14Valid(const uint8_t* Data);                // 196
LINEARCODE_API struct TMonoBitmap* GetITF14hBitmapLine(const uint8_t* Data,
                                                       int32_t Resolution);        // 197
LINEARCODE_API int32_t GetITF14LineWidth(const uint8_t* Data, int32_t Resolution); // 198
LINEARCODE_API int32_t GetITF14RatioWidth(const uint8_t* Data, int32_t NarrowBar,
                                          int32_t NarrowSpace, int32_t WideBar, int32_t WideSpace,
                                          int32_t Resolution); // 199

// 2 of 5
LINEARCODE_API void Get2_of_5Check(const uint8_t* Data, uint8_t* Result);     // 177
LINEARCODE_API void Get2_of_5Str(const uint8_t* Data, uint8_t* Result);       // 178
LINEARCODE_API void Get2_of_5Readable(const uint8_t* Data, uint8_t* Result);  // 179
LINEARCODE_API uint8_t Is2_of_5Valid(const uint8_t* Data);                    // 180
LINEARCODE_API struct TMonoBitmap* Get2_of_5hBitmapLine(const uint8_t* Data); // 181
LINEARCODE_API int32_t Get2_of_5LineWidth(const uint8_t* Data);               // 182

// Code 39, Code 39 full ASCII, Code 93
LINEARCODE_API void GetC39Check(const uint8_t* Data, uint8_t* Result);       // 91
LINEARCODE_API void GetC39Str(const uint8_t* Data, uint8_t* Result);         // 92
LINEARCODE_API void GetC39ReadableStr(const uint8_t* Data, uint8_t* Result); // 94
LINEARCODE_API struct TMonoBitmap* GetC39hBitmapLine(const uint8_t* Data);   // 95
LINEARCODE_API uint8_t IsC39Valid(const uint8_t* Data);                      // 96
LINEARCODE_API int32_t GetC39LineWidth(const uint8_t* Data);                 // 97
LINEARCODE_API int32_t GetC39RatioWidth(const uint8_t* Data, int32_t NarrowBar, int32_t NarrowSpace,
                                        int32_t WideBar, int32_t WideSpace);    // 98
LINEARCODE_API void GetC39_FACheck(const uint8_t* Data, uint8_t* Result);       // 99
LINEARCODE_API void GetC39_FAReadableStr(const uint8_t* Data, uint8_t* Result); // 100
LINEARCODE_API void GetC39_FAStr(const uint8_t* Data, uint8_t* Result);         // 101
LINEARCODE_API uint8_t IsC39_FAValid(const uint8_t* Data);                      // 102
LINEARCODE_API struct TMonoBitmap* GetC39_FAhBitmapLine(const uint8_t* Data);   // 103
LINEARCODE_API int32_t GetC39_FALineWidth(const uint8_t* Data);                 // 104
LINEARCODE_API int32_t GetC39_FARatioWidth(const uint8_t* Data, int32_t NarrowBar,
                                           int32_t NarrowSpace, int32_t WideBar,
                                           int32_t WideSpace);               // 105
LINEARCODE_API void GetC93Check(const uint8_t* Data, uint8_t* Result);       // 111
LINEARCODE_API void GetC93Str(const uint8_t* Data, uint8_t* Result);         // 112
LINEARCODE_API void GetC93ReadableStr(const uint8_t* Data, uint8_t* Result); // 114
LINEARCODE_API struct TMonoBitmap* GetC93hBitmapLine(const uint8_t* Data);   // 115
LINEARCODE_API uint8_t IsC93Valid(const uint8_t* Data);                      // 116
LINEARCODE_API int32_t GetC93LineWidth(const uint8_t* Data);                 // 117
LINEARCODE_API int32_t GetC93RatioWidth(const uint8_t* Data, int32_t NarrowBar, int32_t NarrowSpace,
                                        int32_t WideBar, int32_t WideSpace); // 118

// NW-7 (Codabar) and MSI
LINEARCODE_API void GetNW7Check(const uint8_t* Data, uint8_t* Result);       // 121
LINEARCODE_API void GetNW7Str(const uint8_t* Data, uint8_t* Result);         // 122
LINEARCODE_API void GetNW7ReadableStr(const uint8_t* Data, uint8_t* Result); // 124
LINEARCODE_API struct TMonoBitmap* GetNW7hBitmapLine(const uint8_t* Data);   // 125
LINEARCODE_API uint8_t IsNW7Valid(const uint8_t* Data);                      // 126
LINEARCODE_API int32_t GetNW7LineWidth(const uint8_t* Data);                 // 127
LINEARCODE_API int32_t GetNW7RatioWidth(const uint8_t* Data, int32_t NarrowBar, int32_t NarrowSpace,
                                        int32_t WideBar, int32_t WideSpace); // 128
LINEARCODE_API uint8_t IsCodabarValid(const uint8_t* Data);                  // 136
LINEARCODE_API void GetMSICheck(const uint8_t* Data, uint8_t* Result);       // 141
LINEARCODE_API void GetMSIStr(const uint8_t* Data, uint8_t* Result);         // 142
LINEARCODE_API void GetMSIReadableStr(const uint8_t* Data, uint8_t* Result); // 144
LINEARCODE_API struct TMonoBitmap* GetMSIhBitmapLine(const uint8_t* Data);   // 145
LINEARCODE_API uint8_t IsMSIValid(const uint8_t* Data);                      // 146
LINEARCODE_API int32_t GetMSILineWidth(const uint8_t* Data);                 // 147
LINEARCODE_API int32_t GetMSIRatioWidth(const uint8_t* Data, int32_t NarrowBar, int32_t NarrowSpace,
                                        int32_t WideBar, int32_t WideSpace); // 148

// Plessey
LINEARCODE_API void GetPlesseyCheck(const uint8_t* Data, uint8_t* Result);       // 170
LINEARCODE_API void GetPlesseyReadableStr(const uint8_t* Data, uint8_t* Result); // 171
LINEARCODE_API void GetPlesseyStr(const uint8_t* Data, uint8_t* Result);         // 172
LINEARCODE_API uint8_t IsPlesseyValid(const uint8_t* Data);                      // 173
LINEARCODE_API struct TMonoBitmap* GetPlesseyhBitmapLine(const uint8_t* Data);   // 174
LINEARCODE_API int32_t GetPlesseyLineWidth(const uint8_t* Data);                 // 175

// Postnet and Code 11
LINEARCODE_API void GetPostnetCheck(const uint8_t* Data, uint8_t* Result);     // 150
LINEARCODE_API void GetPostnetStr(const uint8_t* Data, uint8_t* Result);       // 151
LINEARCODE_API void GetPostnetReadable(const uint8_t* Data, uint8_t* Result);  // 152
LINEARCODE_API uint8_t IsPostnetValid(const uint8_t* Data);                    // 153
LINEARCODE_API struct TMonoBitmap* GetPostnethBitmapLine(const uint8_t* Data); // 154
LINEARCODE_API int32_t GetPostnetLineWidth(const uint8_t* Data);               // 155
LINEARCODE_API void GetCCheck(const uint8_t* Data, uint8_t* Result);           // 160
LINEARCODE_API void GetKCheck(const uint8_t* Data, uint8_t* Result);           // 161
LINEARCODE_API struct TMonoBitmap* GetCode11hBitmapLine(const uint8_t* Data);  // 163
LINEARCODE_API int32_t GetCode11LineWidth(const uint8_t* Data);                // 164
LINEARCODE_API uint8_t IsCode11Valid(const uint8_t* Data);                     // 165

// RSS-14 and RSS-14 Stacked
LINEARCODE_API struct TMonoBitmap* GetCodeRSS14StackedLines(const uint8_t* Data,
                                                            int32_t SeparatorHeight); // 186
LINEARCODE_API int32_t Modulo79RSS14(const struct TRss14DataCharacter* Characters);   // 188
LINEARCODE_API struct TMonoBitmap* GetCodeRSS14SingleLine(const uint8_t* Data);       // 189
LINEARCODE_API struct TMonoBitmap* GetRSS14StackedLinesTop(const uint8_t* Data);      // 190
LINEARCODE_API struct TMonoBitmap* GetRSS14StackedLinesBottom(const uint8_t* Data);   // 191
LINEARCODE_API struct TMonoBitmap* GetRSS14StackedLinesSep(const struct TMonoBitmap* First,
                                                           const struct TMonoBitmap* Second,
                                                           const uint8_t* Data,
                                                           int32_t Height); // 192
LINEARCODE_API uint8_t IsRSS14Valid(const uint8_t* Data);                   // 193
LINEARCODE_API void GetRSS14Check(const uint8_t* Data, uint8_t* Result);    // 194

#ifdef __cplusplus
}
#endif
