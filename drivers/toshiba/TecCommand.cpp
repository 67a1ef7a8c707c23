#include "drivers/toshiba/TecCommand.h"

#include <cstdarg>
#include <cstdio>

namespace vantu::toshiba {

QByteArray tecFormat(const char* Format, ...) {
    va_list args;
    va_start(args, Format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, Format, copy);
    va_end(copy);
    QByteArray text;
    if (length > 0) {
        text.resize(length);
        std::vsnprintf(text.data(), static_cast<size_t>(length) + 1, Format, args);
    }
    va_end(args);
    return text;
}

bool fitsDigits(int64_t Value, int32_t Digits) {
    int64_t limit = 1;
    for (int32_t i = 0; i < Digits; ++i)
        limit *= 10;
    return Value >= 0 && Value < limit;
}

} // namespace vantu::toshiba
