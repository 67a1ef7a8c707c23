#pragma once
// PDF417 and truncated PDF417: compaction, layout, rows and drawing.

#include "barcode/MonoRaster.h"
#include "barcode/matrix/ReedSolomon.h"

#include <string>

namespace vantu::matrixcode {

extern const uint32_t kPdf417Patterns[929][3];

struct Pdf417Layout {
    int Columns = 0;
    int Rows = 0;
};

// Codewords of the whole text, without the length descriptor.
TCodewords Pdf417Compact(const std::string& data);

// Automatic layout for n data codewords (length descriptor included) and k check codewords.
Pdf417Layout Pdf417ChooseLayout(int n, int k, double ratio, double xModule, double yModule);

// The layout the symbol gets: the given one unless both are 0.
Pdf417Layout Pdf417ResolveLayout(const std::string& data, int securityLevel, int columns, int rows,
                                 double ratio, double xModule, double yModule);

// True when the data and its check codewords fit a standard layout of the given values.
bool Pdf417IsValid(const std::string& data, int securityLevel, int columns, double xModule,
                   double yModule, double ratio, int rows);

// Every codeword of the symbol in row order: length descriptor, data, padding, checks
// (without the row indicators).
TCodewords Pdf417BuildMessage(const std::string& data, int securityLevel, Pdf417Layout layout);

// The raster of one module per pixel and one row per pixel row; throws when the data does
// not fit the layout.
barcode::MonoRaster Pdf417Draw(const std::string& data, int securityLevel, int columns,
                               double ratio, double xModule, double yModule, int rows,
                               bool truncated);

} // namespace vantu::matrixcode
