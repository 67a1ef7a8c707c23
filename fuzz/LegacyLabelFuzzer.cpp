// The ".LBL" import: any file either imports whole into a new layer or fails with nothing kept.

#include "fuzz/FuzzSupport.h"
#include "vantu/document/DataLorvan.h"
#include "vantu/document/gDocumentNtt.h"

#include <cstdlib>

using namespace vantu;
using namespace vantu::document;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(true);
    RegisterDocumentClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::writeScratch("input.lbl", fuzz::inputBytes(data, size));
    TZCalqueList layers;
    QString format = "Proposed", printer;
    TDoublePoint paper{-1, -1}, workSpace{-1, -1};
    const bool imported =
        LoadLvLabelFile(path, "labels.fmt", layers, format, printer, paper, workSpace);
    if (imported != (layers.Count() == 1))
        std::abort(); // a failed import kept a layer, or a good one added none
    return 0;
}
