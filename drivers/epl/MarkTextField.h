#pragma once

#include "drivers/engine/GenericFields.h"

#include <QByteArrayList>

// A text as EPL2 "A" commands, one per line: fixed in the form, declared once as a printer
// variable or counter and fed with its value at every label, or (without a stored form) sent
// whole with every label. A fixed one-line text that begins with "~" carries a raw counter or
// variable declaration.
namespace vantu::epl {

class TMark;

class TMarkTextField : public drvengine::TGenericTextField {
public:
    TMarkTextField(drvengine::TDriverFieldRecord& Record, TMark& Model);

    int32_t GetFontCode(const QByteArray& FontName) override;
    void ComputeLinePitch() override;
    void Rotate90() override { Y1 = Y2; }
    void Rotate180() override {
        X1 = X2;
        Y1 = Y2;
    }
    void Rotate270() override { X1 = X2; }
    void Generate() override;

    // The horizontal and vertical multipliers of a size index (clamped to 1 to 9).
    static int32_t HorizontalMultiplier(int32_t SizeIndex);
    static int32_t VerticalMultiplier(int32_t SizeIndex);

private:
    // "A" and the line's values up to the data, with its comma.
    QByteArray head(size_t Line) const;
    QByteArray prompt(size_t Line) const;

    TMark& m_mark;
    QByteArrayList m_references;
};

} // namespace vantu::epl
