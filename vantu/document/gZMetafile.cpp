#include "vantu/document/gZMetafile.h"

#include "platform/filer/Filer.h"

namespace vantu::document {

const filer::TClassInfo& TZMetaFile::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TZMetaFile, filer::TPersistent>("TZMetaFile", {});
    return info;
}

void TZMetaFile::DefineProperties(filer::TFiler& Filer) {
    if (!StoreImage)
        return;
    Filer.DefineBinaryProperty(
        "Data", [this](const QByteArray& bytes) { Data = bytes; }, [this] { return Data; },
        !Data.isEmpty());
}

} // namespace vantu::document
