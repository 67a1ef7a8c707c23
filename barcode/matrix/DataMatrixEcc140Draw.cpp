#include "barcode/matrix/DataMatrixEcc140.h"
#include "barcode/matrix/DataMatrixEcc140Tables.h"

#include "platform/error/EVantuError.h"

namespace vantu::matrixcode {

barcode::MonoRaster Ecc140Draw(const std::string& data, int level) {
    const std::string bits = EncodeBits(data, level);
    const int n = Ecc140RegionSide(bits.size());
    if (n > kEcc140MaxSide)
        throw EVantuError("TDataMatrix", "data beyond the largest ECC 000 to 140 symbol");
    const std::vector<uint16_t>& placement = Ecc140Placement(n);
    const std::span<const uint8_t> random = Ecc140RandomStream();

    barcode::MonoRaster raster(n + 6, n + 6);
    // Finder: solid left and bottom edges; the top and right edges alternate, dark at both
    // ends of each (the side n + 2 is odd) and so on every second region row.
    const int first = 2, last = n + 3;
    for (int k = first; k <= last; ++k) {
        const bool even = (k - first) % 2 == 0;
        raster.set(first, k);
        raster.set(k, last);
        raster.set(k, first, even);
        raster.set(last, k, even);
    }
    // Module k shows bit placement[k] of the bit string, zero beyond its end, randomised.
    for (int k = 0; k < n * n; ++k) {
        const size_t bit = placement[size_t(k)];
        const bool set = bit < bits.size() && bits[bit] == '1';
        if (set != Ecc140RandomBit(random, bit))
            raster.set(first + 1 + k % n, first + 1 + k / n);
    }
    return raster;
}

} // namespace vantu::matrixcode
