#pragma once

#include "platform/filer/Persistent.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// The metafile of a picture object. Its bytes are kept as read and written back unchanged;
// they go into the document only while StoreImage is on (an embedded picture), not when the
// picture is only linked to its file. Stored bytes are read whatever the switch says.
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

// One pen line of a recorded metafile: colour 0x00BBGGRR, from (X1, Y1) up to (X2, Y2), the
// end point left out as a pen leaves it.
struct TMetafileLine {
    uint32_t Color;
    int32_t X1, Y1, X2, Y2;
};

// An enhanced metafile of Width by Height document pixels (96 per inch) holding the lines.
QByteArray RecordLineMetafile(int32_t Width, int32_t Height,
                              const std::vector<TMetafileLine>& Lines);

} // namespace vantu::document
