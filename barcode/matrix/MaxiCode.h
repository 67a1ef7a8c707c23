#pragma once
// MaxiCode: structured carrier message, code sets, Reed-Solomon over GF(64) and the
// hexagon raster at the print resolution.

#include "barcode/MonoRaster.h"
#include "barcode/matrix/ReedSolomon.h"

#include <optional>
#include <string>

namespace vantu::matrixcode {

extern const int16_t kMaxiGrid[33][30];
extern const int8_t kMaxiValues[256][5];

// Geometry of one module and of the raster.
struct THexagon {
    int Width = 0;
    int Height = 0;
    int X = 0;
    int Y = 0;
    double SymbolWidthMM = 0;
    double SymbolHeightMM = 0;
    int Edge = 0;
    int Pitch = 0;
    int RasterWidth = 0;
    int RasterHeight = 0;
    int Class = 0;
};

// Dots per millimetre for a print resolution in dots per inch.
int MaxiResolutionClass(int resolutionX);

// The geometry of a class, or nothing when the class has none.
std::optional<THexagon> MaxiChooseGeometry(int resolutionClass);

// Print resolutions above this (dots per inch) are refused: no printer has them, and the
// raster would grow to hundreds of megabytes.
constexpr int MaxiHighestResolution = 2400;

// The geometry for a print resolution (its X), or nothing when it is refused.
std::optional<THexagon> MaxiGeometryFor(int resolutionX);

struct MaxiInput {
    std::string Data;
    std::string Classe;
    std::string ZipCode;
    std::string CountryCode;
    int Mode = 2;
};

// The codewords of the data in the code sets, before padding.
TCodewords MaxiSecondaryEncoding(const std::string& data);

// True when the values make a readable symbol of the mode.
bool MaxiIsValid(const MaxiInput& input);

// All 144 codewords: primary data and checks, then the secondary message interleaved.
TCodewords MaxiMessage(const MaxiInput& input);

// The hexagon raster of a resolution; throws for data the symbol refuses.
barcode::MonoRaster MaxiDraw(const MaxiInput& input, int resolutionX);

} // namespace vantu::matrixcode
