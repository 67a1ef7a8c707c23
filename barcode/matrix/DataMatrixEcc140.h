#pragma once
// Data Matrix ECC 000 to 140: formats, CRC, convolutional coding, the symbol size and the
// drawing.

#include "barcode/MonoRaster.h"

#include <cstdint>
#include <string>

namespace vantu::matrixcode {

enum class Ecc140Format { Base11, Base27, Base41, Ascii, EightBit };

bool IsEcc140Level(int eccLevel);

Ecc140Format Ecc140ChooseFormat(const std::string& data);

// CRC-16 with the bit-reversed CCITT polynomial and start 0, fed the bits of prefix ("0" and
// "1") and then every byte of data, least significant bit first.
uint16_t Ecc140Crc(const char* prefix, const std::string& data);

// The convolutional code of level 50, 80, 100 or 140 of the bit string, after its padding
// with zero bits.
std::string Ecc140Convolve(std::string bits, int eccLevel);

// The bit string ("0" and "1") before randomising: header, then the coded prefix and data.
std::string EncodeBits(const std::string& data, int eccLevel);

// The data-region side for a bit string of `length` bits (odd, its square above the length).
int Ecc140RegionSide(size_t length);

// True when the data fits: at most 511 characters and a region of at most 47 × 47.
bool Ecc140IsValid(const std::string& data, int eccLevel);

// Raster of (n + 6) × (n + 6) modules for a region of side n: the symbol with its finder at
// (2, 2), the region at (3, 3). Throws for data that Ecc140IsValid refuses.
barcode::MonoRaster Ecc140Draw(const std::string& data, int eccLevel);

} // namespace vantu::matrixcode
