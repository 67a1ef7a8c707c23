#pragma once

#include "drivers/engine/GenericFields.h"

// A picture as an image download into printer memory (seven-bit ASCII hex, PCX or BMP, as the
// printer data chooses) in letter I, and the record that places the stored image. Each
// picture of the job is stored under a name of its own: the label counter, its row and its
// column.
namespace vantu::datamax {

class TMark;

class TMarkBitmapField : public drvengine::TGenericBitmapField {
public:
    TMarkBitmapField(drvengine::TDriverFieldRecord& Record, TMark& Model);
    void Generate() override;

private:
    // The download's data and its format letter; false for a format without image data.
    bool encode(QByteArray& Data, char& Format) const;

    TMark& m_mark;
};

} // namespace vantu::datamax
