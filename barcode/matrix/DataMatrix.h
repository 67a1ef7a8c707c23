#pragma once
// Data Matrix: ECC 200 with Reed-Solomon correction, and ECC 000 to 140 with convolutional
// correction.

#include "barcode/MonoRaster.h"
#include "barcode/matrix/ReedSolomon.h"

#include <optional>
#include <string>

namespace vantu::matrixcode {

// One square ECC 200 symbol size.
struct Ecc200Size {
    int Side;
    int DataCodewords;
    int CheckCodewords;
    int Blocks;
    int RegionsAcross;
};

// The smallest size whose data capacity holds count codewords, or nothing.
const Ecc200Size* Ecc200SizeFor(int count);

enum class Ecc200Mode { Ascii, C40, Text, X12, Edifact, Base256 };

// The mode the look-ahead chooses for data from position pos, the current mode being mode.
Ecc200Mode Ecc200LookAhead(const std::string& data, size_t pos, Ecc200Mode mode);

// The data codewords of the text, before padding; minimumCapacity receives the data
// capacity the symbol needs (at least the count of codewords).
TCodewords Ecc200EncodeCodewords(const std::string& data, size_t* minimumCapacity = nullptr);

// Data, padding and check codewords of the symbol for the text, and its size.
TCodewords Ecc200Message(const std::string& data, const Ecc200Size*& size);

// Raster of (S + 4) × (S + 4) modules, the symbol at (2, 2); throws for data that does not fit.
barcode::MonoRaster Ecc200Draw(const std::string& data);

// The symbol side S for the text, or nothing when it does not fit.
std::optional<int> Ecc200Side(const std::string& data);

} // namespace vantu::matrixcode
