#include "vantu/document/gObjectClasses.h"

#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"

namespace vantu::document {

void RegisterObjectClasses() {
    filer::RegisterClass<TBarCodeData>();
    filer::RegisterClass<TBarcode2DData>();
    filer::RegisterClass<TBitmapData>();
}

void UnRegisterObjectClasses() {
    filer::UnRegisterClass(TBarCodeData::StaticClassInfo());
    filer::UnRegisterClass(TBarcode2DData::StaticClassInfo());
    filer::UnRegisterClass(TBitmapData::StaticClassInfo());
}

} // namespace vantu::document
