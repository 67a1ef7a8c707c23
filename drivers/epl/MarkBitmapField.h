#pragma once

#include "drivers/engine/GenericFields.h"

// A picture as a PCX graphic stored in the printer ("GM") and printed where it lies ("GG");
// the QB printers may send it with the label instead ("GX"). A fixed picture goes once per
// job, a changing one with every label.
namespace vantu::epl {

class TMark;

class TMarkBitmapField : public drvengine::TGenericBitmapField {
public:
    TMarkBitmapField(drvengine::TDriverFieldRecord& Record, TMark& Model);
    void Generate() override;

    // The PCX file of the picture: the P and QB families widen its rows to whole 16 pixels.
    QByteArray EncodePicture() const;

private:
    TMark& m_mark;
};

} // namespace vantu::epl
