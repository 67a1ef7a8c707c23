#pragma once
// Matrixcode: the two-dimensional barcode library (PDF417, Data Matrix, Code 16K and
// MaxiCode). Texts are zero-terminated strings of 8-bit characters, of any length (a null
// text is empty); a pattern is a TMonoBitmap that the caller frees with FreeMonoBitmap; no
// pattern is a null pointer.
// Every call starts from scratch and no failure leaves a call: a refused input gives
// false, no pattern or an untouched size.

#include "barcode/MonoBitmap.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MATRIXCODE_EXPORT __attribute__((visibility("default")))

struct TMatrixPoint {
    int32_t X;
    int32_t Y;
};

// Ordinal 1 to 3: PDF417 (Truncated 1 for the truncated form).
MATRIXCODE_EXPORT struct TMonoBitmap* GetPDF417Pattern(const char* Data, uint8_t SecurityLevel,
                                                       int32_t Columns, double Ratio,
                                                       double XModule, double YModule, int32_t Rows,
                                                       uint8_t Truncated);
MATRIXCODE_EXPORT void GetPDF417Size(const char* Data, uint8_t SecurityLevel, int32_t Columns,
                                     double XModule, double YModule, double Ratio, int32_t Rows,
                                     uint8_t Truncated, struct TMatrixPoint* Size);
MATRIXCODE_EXPORT uint8_t IsValidPDF417(const char* Data, uint8_t SecurityLevel, int32_t Columns,
                                        double XModule, double YModule, double Ratio, int32_t Rows);

// Ordinal 4 to 6: Data Matrix; ECCLevel 0, 50, 80, 100, 140 or 200.
MATRIXCODE_EXPORT struct TMonoBitmap* GetMATRIXPattern(const char* Data, uint8_t ECCLevel);
MATRIXCODE_EXPORT void GetMATRIXSize(const char* Data, uint8_t ECCLevel, struct TMatrixPoint* Size);
MATRIXCODE_EXPORT uint8_t IsValidMATRIX(const char* Data, uint8_t ECCLevel);

// Ordinal 7 to 9: Code 16K; heights in pixels.
MATRIXCODE_EXPORT struct TMonoBitmap* GetCODE16KPattern(const char* Data, int32_t SeparatorHeight,
                                                        int32_t RowHeight);
MATRIXCODE_EXPORT void GetCODE16KSize(const char* Data, int32_t SeparatorHeight, int32_t RowHeight,
                                      struct TMatrixPoint* Size);
MATRIXCODE_EXPORT uint8_t IsValidCODE16K(const char* Data);

// Ordinal 10 to 12: MaxiCode; Resolution.X is the print resolution in dots per inch.
MATRIXCODE_EXPORT struct TMonoBitmap*
GetMaxicodePattern(const char* Data, const char* Classe, const char* ZipCode,
                   const char* CountryCode, struct TMatrixPoint Resolution, int32_t Mode);
MATRIXCODE_EXPORT void GetMaxicodeSize(struct TMatrixPoint Resolution, struct TMatrixPoint* Size);
MATRIXCODE_EXPORT uint8_t IsValidMaxicode(const char* Data, const char* Classe, const char* ZipCode,
                                          const char* CountryCode, struct TMatrixPoint Resolution,
                                          int32_t Mode);

// Frees a pattern of this library; null is allowed.
MATRIXCODE_EXPORT void FreeMonoBitmap(struct TMonoBitmap* Bitmap);

// The twelve functions above by ordinal 1 to 12; null for any other ordinal.
MATRIXCODE_EXPORT void* MatrixcodeProcByOrdinal(int32_t Ordinal);

typedef struct TMonoBitmap* (*TGetPDF417Pattern)(const char*, uint8_t, int32_t, double, double,
                                                 double, int32_t, uint8_t);
typedef void (*TGetPDF417Size)(const char*, uint8_t, int32_t, double, double, double, int32_t,
                               uint8_t, struct TMatrixPoint*);
typedef uint8_t (*TIsValidPDF417)(const char*, uint8_t, int32_t, double, double, double, int32_t);
typedef struct TMonoBitmap* (*TGetMATRIXPattern)(const char*, uint8_t);
typedef void (*TGetMATRIXSize)(const char*, uint8_t, struct TMatrixPoint*);
typedef uint8_t (*TIsValidMATRIX)(const char*, uint8_t);
typedef struct TMonoBitmap* (*TGetCODE16KPattern)(const char*, int32_t, int32_t);
typedef void (*TGetCODE16KSize)(const char*, int32_t, int32_t, struct TMatrixPoint*);
typedef uint8_t (*TIsValidCODE16K)(const char*);
typedef struct TMonoBitmap* (*TGetMaxicodePattern)(const char*, const char*, const char*,
                                                   const char*, struct TMatrixPoint, int32_t);
typedef void (*TGetMaxicodeSize)(struct TMatrixPoint, struct TMatrixPoint*);
typedef uint8_t (*TIsValidMaxicode)(const char*, const char*, const char*, const char*,
                                    struct TMatrixPoint, int32_t);
typedef void (*TFreeMonoBitmap)(struct TMonoBitmap*);
typedef void* (*TMatrixcodeProcByOrdinal)(int32_t);

#ifdef __cplusplus
}
#endif
