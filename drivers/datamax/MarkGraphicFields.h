#pragma once

#include "drivers/engine/GenericFields.h"

// Lines, boxes and ellipses as DPL graphic records ("1X11..."): a line is a filled rectangle
// ('l'), cut into pieces of the model's longest line; a box is a 'b' record whose edges are at
// most half its smaller side; an ellipse is a circle ('C') as wide as its box. Rounded boxes
// and diagonal lines have no record.
namespace vantu::datamax {

class TMark;

class TMarkLineField : public drvengine::TGenericLineField {
public:
    TMarkLineField(drvengine::TDriverFieldRecord& Record, TMark& Model);
    void Generate() override;

private:
    TMark& m_mark;
};

class TMarkRectangleField : public drvengine::TGenericRectangleField {
public:
    TMarkRectangleField(drvengine::TDriverFieldRecord& Record, TMark& Model);
    void Generate() override;

private:
    TMark& m_mark;
};

class TMarkEllipseField : public drvengine::TGenericRectangleField {
public:
    // Printed false: the model has no ellipse; the field writes nothing.
    TMarkEllipseField(drvengine::TDriverFieldRecord& Record, TMark& Model, bool Printed);
    void Generate() override;

private:
    TMark& m_mark;
    bool m_printed;
};

} // namespace vantu::datamax
