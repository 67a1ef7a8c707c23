#pragma once

#include "drivers/engine/GenericFields.h"

// Lines as EPL2 "LE" (straight) and "LS" (diagonal) commands, cut into pieces longer than the
// printer draws at once; boxes as "X" (outline) and "LO" (filled, "LE" on the QB-485). Round
// boxes and ellipses have no EPL2 command.
namespace vantu::epl {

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
    // FilledWithLE: the QB-485, which fills boxes with the exclusive line command.
    TMarkRectangleField(drvengine::TDriverFieldRecord& Record, TMark& Model, bool FilledWithLE);
    void Generate() override;

private:
    bool m_filledWithLE;
};

} // namespace vantu::epl
