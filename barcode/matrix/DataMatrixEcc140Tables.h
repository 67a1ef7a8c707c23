#pragma once
// Data Matrix ECC 000 to 140: the fixed data of the symbology, the module placement of every
// data-region size and the master random bit stream.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vantu::matrixcode {

// Data regions are n × n modules, n odd from 7 to 47.
constexpr int kEcc140MinSide = 7;
constexpr int kEcc140MaxSide = 47;

// Placement of a region of side n: entry row * n + col (row 0 at the top) is the index of the
// bit of the randomised bit string that the module there shows. Built on first use of each
// size; throws for a side that is no region size.
const std::vector<uint16_t>& Ecc140Placement(int side);

// The master random bit stream, most significant bit of each byte first: 2209 bits, enough
// for the largest region.
std::span<const uint8_t> Ecc140RandomStream();

// Bit k of the master random bit stream (k below 2209).
inline bool Ecc140RandomBit(std::span<const uint8_t> stream, size_t k) {
    return (stream[k >> 3] >> (7 - (k & 7))) & 1;
}

} // namespace vantu::matrixcode
