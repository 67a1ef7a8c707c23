/*
 * Turns a printf layout and its arguments into the bytes of a command, and tells whether a number
 * fits its field. tecFormat first lets formatCommand write into a stack buffer; when that gives up
 * with -1, it starts over with the C library, which measures the text and then writes it. Both
 * ways must give the same text for a layout they both accept, since the caller cannot tell which
 * one ran. Nothing is kept between calls.
 */
#include "drivers/toshiba/TecCommand.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vantu::toshiba {

namespace {

// Writes the layout into Out (at most Room bytes) for the conversions the commands use: %d, %i,
// %u, %s and %c with a width and a precision, and %%. The count written, or -1 for anything
// else (flags, lengths, '*') or a text longer than Room: the C library then writes it.
int formatCommand(char* Out, int Room, const char* Format, va_list Args) {
    int at = 0;
    const auto put = [&](const char* Text, int Length) {
        if (at + Length > Room)
            return false;
        memcpy(Out + at, Text, static_cast<size_t>(Length));
        at += Length;
        return true;
    };
    const auto pad = [&](int Count, char Fill) {
        if (Count <= 0)
            return true;
        if (at + Count > Room)
            return false;
        memset(Out + at, Fill, static_cast<size_t>(Count));
        at += Count;
        return true;
    };
    for (const char* p = Format; *p != '\0'; ++p) {
        if (*p != '%') {
            if (at >= Room)
                return -1;
            Out[at++] = *p;
            continue;
        }
        // A layout that ends in a lone % lands on its NUL here, which reaches the default case and
        // returns -1 before the loop can step past the end.
        ++p;
        if (*p == '%') {
            if (!put("%", 1))
                return -1;
            continue;
        }
        int width = 0;
        while (*p >= '0' && *p <= '9') {
            if (width == 0 && *p == '0')
                return -1; // the zero flag
            width = width * 10 + (*p++ - '0');
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            while (*p >= '0' && *p <= '9')
                precision = precision * 10 + (*p++ - '0');
        }
        switch (*p) {
        case 'd':
        case 'i':
        case 'u': {
            unsigned long long magnitude = 0;
            bool negative = false;
            if (*p == 'u') {
                magnitude = va_arg(Args, unsigned int);
            } else {
                // Widened before the sign is removed: the lowest int, -2147483648, has no positive
                // counterpart in 32 bits.
                const long long value = va_arg(Args, int);
                negative = value < 0;
                magnitude = static_cast<unsigned long long>(negative ? -value : value);
            }
            char digits[24];
            int count = 0;
            // A precision of 0 writes no digit for 0.
            if (magnitude != 0 || precision != 0)
                count = static_cast<int>(
                    std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
            // With "%4.4d", 25 has 2 digits and gets 2 zeros: "0025". For -25 the sign comes on
            // top, so "-0025" takes 5 characters and the width of 4 adds no blank.
            const int zeros = precision > count ? precision - count : 0;
            const int length = (negative ? 1 : 0) + zeros + count;
            if (!pad(width - length, ' ') || (negative && !put("-", 1)) || !pad(zeros, '0') ||
                !put(digits, count))
                return -1;
            break;
        }
        case 's': {
            const char* text = va_arg(Args, const char*);
            if (text == nullptr)
                return -1;
            // The precision is tested before the character is read, so a text limited by it needs
            // no terminator within that length.
            int length = 0;
            while ((precision < 0 || length < precision) && text[length] != '\0')
                ++length;
            if (!pad(width - length, ' ') || !put(text, length))
                return -1;
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(Args, int));
            if (!pad(width - 1, ' ') || !put(&c, 1))
                return -1;
            break;
        }
        default:
            return -1;
        }
    }
    return at;
}

} // namespace

QByteArray tecFormat(const char* Format, ...) {
    // Every label formats several commands: the usual ones are written here, in one buffer.
    char buffer[512];
    va_list args;
    va_start(args, Format);
    va_list fast;
    // Reading arguments uses up a va_list, so the attempt works on a copy and args still stands at
    // the first argument for the C library.
    va_copy(fast, args);
    const int written = formatCommand(buffer, sizeof buffer, Format, fast);
    va_end(fast);
    // 0 is a finished empty text, not a failure. No terminator is written to the buffer, so a text
    // of exactly 512 bytes still fits.
    if (written >= 0) {
        va_end(args);
        return written > 0 ? QByteArray(buffer, written) : QByteArray();
    }
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, Format, copy);
    va_end(copy);
    QByteArray text;
    // The extra byte passed below is for the terminator, which lands on the one QByteArray keeps
    // after its last character.
    if (length > 0) {
        text.resize(length);
        std::vsnprintf(text.data(), static_cast<size_t>(length) + 1, Format, args);
    }
    va_end(args);
    return text;
}

// The limit is multiplied up: 4 digits give 10000, so 9999 passes and 10000 does not. A negative
// value fails because its sign would take a further character.
bool fitsDigits(int64_t Value, int32_t Digits) {
    int64_t limit = 1;
    for (int32_t i = 0; i < Digits; ++i)
        limit *= 10;
    return Value >= 0 && Value < limit;
}

} // namespace vantu::toshiba
