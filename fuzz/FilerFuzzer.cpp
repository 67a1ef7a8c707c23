// The component stream reader on a registry of sample classes holding every property kind:
// any input either reads as a component or fails with a filer error. What was read writes
// again and reads back.

#include "fuzz/FuzzSupport.h"
#include "platform/filer/FilerError.h"
#include "platform/filer/tests/SampleClasses.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    static sample::Registration registration;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<vantu::filer::TComponent> component;
    try {
        component = sample::readRoot(vantu::fuzz::inputBytes(data, size));
    } catch (const vantu::filer::EFilerError&) {
        return 0;
    }
    if (component)
        sample::readRoot(sample::writeRoot(*component));
    return 0;
}
