#pragma once

#include "data/DFieldInput.h"

namespace vantu::data {

// A free entry with character and limit checks.
class TFieldInputStandard : public TFieldInput {
    VANTU_PERSISTENT(TFieldInputStandard)
public:
    using TFieldInput::TFieldInput;

    TCtxtType GetKind() const override { return ctStandard; }
    // Empty when nothing was entered (the default value is not used). With KeepLastValue the
    // value becomes the next default; blanks are removed as SpaceDeletion says.
    void GetValue(int32_t First, QString& Text) override;
    // The character and limit checks; the failures are shown in one warning box.
    bool CheckValue(const QString& Text) override;
    uint8_t GetValueType() override;
    int32_t GetMaxLength() override;
    void Assign(TField_Gen& Source) override;

    int32_t MaxCaract = 0;
    int32_t MinCaract = 0;
    QString MaxValue = QStringLiteral("0");
    QString MinValue = QStringLiteral("0");
    bool IsMaxValue = false;
    bool IsMinValue = false;
    bool IsMaxCaract = false;
    bool IsMinCaract = false;
    TLimitType LimitValidation = tlNoLimit;
    bool KeepLastValue = false;
    TDOrientation SpaceDeletion = toNone;
    TFInputStdType CaractType = tfistdAlphanumeric;
};

// The numbered error lines of CheckValue with their header, each ended by CR LF; empty when the
// value passes.
QString standardCheckMessage(const TFieldInputStandard& Field, const QString& Text);

} // namespace vantu::data
