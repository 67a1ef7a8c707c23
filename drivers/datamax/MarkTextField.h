#pragma once

#include "drivers/engine/GenericFields.h"

// A text as DPL text records, one per line: rotation, font ID, width and height multipliers,
// row and column of the line, the line's text; each line one pitch from the next, the first
// line farthest up the label in the text's direction. A counting text adds its increment
// record after each line.
namespace vantu::datamax {

class TMark;

class TMarkTextField : public drvengine::TGenericTextField {
public:
    TMarkTextField(drvengine::TDriverFieldRecord& Record, TMark& Model);

    // The DPL font ID of the font name.
    int32_t GetFontCode(const QByteArray& FontName) override;
    // The pitch is the DPL one, taken when the records are built.
    void ComputeLinePitch() override {}
    void Generate() override;

private:
    TMark& m_mark;
};

} // namespace vantu::datamax
