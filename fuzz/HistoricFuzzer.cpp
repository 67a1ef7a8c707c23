// The print-history definition ".str": any input either reads as a definition or fails with
// the library's error. A definition that reads writes a stream that reads back to the same
// definition, and writes the same bytes again.

#include "chronicle/Historic.h"
#include "fuzz/FuzzSupport.h"
#include "platform/error/EVantuError.h"

#include <cstdlib>

using vantu::chronicle::THistoric;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    THistoric read([] { return 0.0; });
    try {
        read.fromStream(vantu::fuzz::inputBytes(data, size));
    } catch (const vantu::EVantuError&) {
        return 0;
    }
    const QByteArray written = read.toStream();
    THistoric again([] { return 0.0; });
    try {
        again.fromStream(written);
    } catch (const vantu::EVantuError&) {
        std::abort(); // a definition we wrote does not read back
    }
    if (again.toStream() != written)
        std::abort();
    return 0;
}
