#include "barcode/linear/Uitf14.h"

#include "barcode/linear/Uitf.h"

namespace vantu::linearcode::itf14 {

int64_t bearerAllowance(int32_t resolution) {
    if (resolution <= 0)
        return 0;
    return roundHalfEven(resolution * 1.9 / 25.4);
}

bool isValid(std::string_view data) {
    return itf::isValid(data);
}

std::string check(std::string_view data) {
    return itf::check(data);
}

int32_t lineWidth(std::string_view data, int32_t resolution) {
    return toInteger(static_cast<int64_t>(itf::lineWidth(data)) + 20 +
                     2 * bearerAllowance(resolution));
}

int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws,
                   int32_t resolution) {
    return itf::ratioWidth(data, nb, ns, wb, ws) + 20 * ns + 2 * bearerAllowance(resolution);
}

MonoRaster bitmapLine(std::string_view data, int32_t resolution) {
    const int64_t b = bearerAllowance(resolution);
    const int32_t width = lineWidth(data, resolution);
    if (width > MaxLineWidth)
        return MonoRaster(0, 0);
    return itf::bitmapLine(data, width, static_cast<int32_t>(b + 10));
}

} // namespace vantu::linearcode::itf14
