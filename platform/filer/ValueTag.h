#pragma once

#include <cstdint>

namespace vantu::filer {

// The one-byte tag in front of every value of a component stream.
enum TValueTag : uint8_t {
    tagEnd = 0,
    tagList = 1,
    tagInt8 = 2,
    tagInt16 = 3,
    tagInt32 = 4,
    tagExtended = 5,
    tagString = 6,
    tagIdent = 7,
    tagFalse = 8,
    tagTrue = 9,
    tagBinary = 10,
    tagSet = 11,
    tagLString = 12,
    tagNil = 13,
    tagCollection = 14,
    tagSingle = 15,
    tagCurrency = 16,
    tagDate = 17,
    tagWString = 18,
    tagInt64 = 19,
};

} // namespace vantu::filer
