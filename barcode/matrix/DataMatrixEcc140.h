#pragma once
// Data Matrix ECC 000 to 140: formats, CRC, convolutional coding and the symbol size.

#include <cstdint>
#include <string>

namespace vantu::matrixcode {

enum class Ecc140Format { Base11, Base27, Base41, Ascii, EightBit };

bool IsEcc140Level(int eccLevel);

Ecc140Format Ecc140ChooseFormat(const std::string& data);

// CRC-16 with the bit-reversed CCITT polynomial and start 0, fed the bits of prefix ("0" and
// "1") and then every byte of data, least significant bit first.
uint16_t Ecc140Crc(const char* prefix, const std::string& data);

// The bit string ("0" and "1") before randomising: header, then the coded prefix and data.
std::string EncodeBits(const std::string& data, int eccLevel);

// The data-region side for a bit string of `length` bits (odd, its square above the length).
int Ecc140RegionSide(size_t length);

// True when the data fits: at most 511 characters and a region of at most 47 × 47.
bool Ecc140IsValid(const std::string& data, int eccLevel);

} // namespace vantu::matrixcode
