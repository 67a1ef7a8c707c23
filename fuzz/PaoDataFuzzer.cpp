// The print-values file of a job as the drawing, the preview and the page loop read it: any
// file reads without changing it, the header and every stored label.

#include "data/DPAODataFile.h"
#include "fuzz/FuzzSupport.h"
#include "vantu/document/ZStructuredFile.h"

#include <cstdlib>
#include <exception>

using namespace vantu;

namespace {

// The labels read of a file; more are stored only by a huge file.
constexpr int32_t LabelsRead = 64;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = vantu::fuzz::inputBytes(data, size);
    const QString path = vantu::fuzz::writeScratch("Label.~dat", input);
    try {
        bool opened = false;
        data::TPAODataFile file(path, opened);
        if (opened) {
            QStringList fixedNames, fixedValues, variableNames, values;
            file.ReadHeader(fixedNames, fixedValues, variableNames);
            const int32_t count = file.LabelCount();
            for (int32_t n = 1; n <= count && n <= LabelsRead; ++n)
                file.ReadLabel(values, n);
            file.ReadLabel(values, count + 1);
        }
    } catch (const std::exception&) {
        // A file that is no print-values file is refused; that is all.
    }
    if (vantu::fuzz::readFile(path) != input)
        std::abort(); // reading changed the file
    return 0;
}
