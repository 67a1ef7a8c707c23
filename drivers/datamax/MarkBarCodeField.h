#pragma once

#include "drivers/engine/GenericFields.h"

// A linear bar code as one DPL bar code record: rotation, the symbology's identifier (upper
// case with its human-readable text), wide and narrow bar widths, height, row, column and the
// data (Code 128 in the DPL notation). The position is the symbol's reference corner, found
// from the bounding box, the bar height and the room of the readable text; the EAN and UPC
// symbols move by their guard bars.
namespace vantu::datamax {

class TMark;

class TMarkBarCodeField : public drvengine::TGenericBarCodeField {
public:
    TMarkBarCodeField(drvengine::TDriverFieldRecord& Record, TMark& Model);

    // No quiet zone: DPL places the symbol itself.
    void Prepare() override {}
    void Generate() override;

    // The data as the record carries it.
    QByteArray RecordData() const;

private:
    TMark& m_mark;
};

} // namespace vantu::datamax
