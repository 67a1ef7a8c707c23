#pragma once

#include "platform/filer/Persistent.h"

#include <QByteArray>

// The metafile of a picture object. Its bytes are kept as read and written back unchanged;
// they go into the document only while StoreImage is on (an embedded picture), not when the
// picture is only linked to its file.
namespace vantu::document {

class TZMetaFile : public filer::TPersistent {
    VANTU_PERSISTENT(TZMetaFile)
public:
    void SetStoreImage(bool B) { StoreImage = B; }
    void DefineProperties(filer::TFiler& Filer) override;

    bool IsEmpty() const { return Data.isEmpty(); }

    bool StoreImage = false;
    // The metafile as the stream holds it.
    QByteArray Data;
};

} // namespace vantu::document
