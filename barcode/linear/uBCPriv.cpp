#include "barcode/linear/uBCPriv.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantu::linearcode {

void toShortString(std::string_view text, uint8_t* result) {
    if (result == nullptr)
        return;
    const size_t n = std::min<size_t>(text.size(), 255);
    result[0] = static_cast<uint8_t>(n);
    std::copy_n(text.begin(), n, result + 1);
}

std::string cut255(std::string text) {
    if (text.size() > 255)
        text.resize(255);
    return text;
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts)
        out.append(part);
    return out;
}

std::string upperText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(upper(static_cast<unsigned char>(c)));
    return out;
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isDigit(static_cast<unsigned char>(c)); });
}

int32_t toInteger(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int64_t roundHalfEven(double value) {
    return static_cast<int64_t>(std::nearbyint(value));
}

MonoRaster newLine(int32_t width, int32_t height) {
    return MonoRaster(std::clamp(width, 0, MaxLineWidth), std::clamp(height, 0, MaxLineWidth));
}

} // namespace vantu::linearcode
