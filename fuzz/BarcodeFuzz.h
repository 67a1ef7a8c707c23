#pragma once
// What the barcode harnesses share: reading arguments off the input and checking the
// patterns the libraries hand back.

#include "barcode/MonoBitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantu::fuzz {

// Takes arguments off the front of the input; past its end every value is zero.
class ArgumentReader {
public:
    ArgumentReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t byte();
    // A small signed number, or one of the int32 extremes, from one byte.
    int32_t integer();
    double real();
    // What is left as a short string (a length byte, then at most 255 bytes), in a 256-byte
    // buffer as Linearcode expects.
    std::vector<uint8_t> shortString();
    // What is left, or the next `length` bytes at most (the length from one byte), as a text
    // for Matrixcode's zero-terminated exports (a zero inside ends it, as for any caller).
    std::string text();
    std::string textField();

private:
    const uint8_t* m_data;
    size_t m_size;
};

// Reads every byte of a pattern (the sanitizer catches one shorter than its size says) and
// stops the run on a pattern whose sizes do not fit each other.
void checkPattern(const TMonoBitmap* bitmap);

} // namespace vantu::fuzz
