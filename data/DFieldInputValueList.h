#pragma once

#include "data/DFieldInput.h"

namespace vantu::data {

// A choice from a list of values.
class TFieldInputValueList : public TFieldInput {
    VANTU_PERSISTENT(TFieldInputValueList)
public:
    using TFieldInput::TFieldInput;

    TCtxtType GetKind() const override { return ctValueList; }
    // The first choice when nothing was chosen (it stays in Value); empty without choices.
    void GetValue(int32_t First, QString& Text) override;
    // The longest choice.
    int32_t GetMaxLength() override;
    // The source's choices are appended.
    void Assign(TField_Gen& Source) override;
    void DefineProperties(filer::TFiler& Filer) override;

    // The choices, stored as "List".
    QStringList List;
};

} // namespace vantu::data
