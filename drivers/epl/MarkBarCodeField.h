#pragma once

#include "drivers/engine/GenericFields.h"

// A linear bar code as the EPL2 "B" command: its data written into the command, or declared
// once as a printer counter or variable and fed with its value at every label.
namespace vantu::epl {

class TMark;

class TMarkBarCodeField : public drvengine::TGenericBarCodeField {
public:
    TMarkBarCodeField(drvengine::TDriverFieldRecord& Record, TMark& Model);

    // The quiet zone is the printer's: the origin stays where the object is.
    void Prepare() override {}
    void Generate() override;

    // The bar height in dots: tenths of a millimetre, with the guard bars of EAN and UPC.
    int32_t HeightDots() const;

private:
    QByteArray recordData() const;

    TMark& m_mark;
};

} // namespace vantu::epl
