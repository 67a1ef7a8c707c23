#pragma once

#include "drivers/engine/GenericFields.h"

// Lines and boxes drawn by the printer's graphic box (^GB) into the format ('O'): a line is a
// box as thick as it is narrow. Corners are put in order, so a box never has a negative size.
// Diagonal lines, rounded boxes and ellipses have no ZPL form here.
namespace vantu::zebra {

class TMark;

// "^FOx,y^GBw,h,t^FS" and the terminator.
QByteArray graphicBoxCommand(const TMark& Family, int32_t X, int32_t Y, int32_t Width,
                             int32_t Height, int32_t Thickness);

class TMarkLineField : public drvengine::TGenericLineField {
public:
    TMarkLineField(drvengine::TDriverFieldRecord& Record, TMark& Family);

    void Generate() override;
    void IncFieldNumber() override {}
    void KeepFieldNumber() override {}
    // Corners by line kind: the thickness below, above, right or left of the line.
    void PlaceKind0() override;
    void PlaceKind1() override;
    void PlaceKind2() override;
    void PlaceKind3() override;
    void PlaceKind6() override;

private:
    TMark& m_family;
};

class TMarkRectangleField : public drvengine::TGenericRectangleField {
public:
    TMarkRectangleField(drvengine::TDriverFieldRecord& Record, TMark& Family);

    void Generate() override;
    void IncFieldNumber() override {}
    void KeepFieldNumber() override {}

private:
    TMark& m_family;
};

} // namespace vantu::zebra
