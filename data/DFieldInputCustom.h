#pragma once

#include "data/DFieldInput.h"

namespace vantu::data {

// An entry through an edit mask (the notation of the masked edit control: "!99/99/0000;1;_").
class TFieldInputCustom : public TFieldInput {
    VANTU_PERSISTENT(TFieldInputCustom)
public:
    using TFieldInput::TFieldInput;

    TCtxtType GetKind() const override { return ctCustomed; }
    void GetValue(int32_t First, QString& Text) override;
    // The number of characters the mask lets the edit hold.
    int32_t GetMaxLength() override;
    void Assign(TField_Gen& Source) override;

    QString Mask;
    // Kept and stored; nothing reads it.
    int32_t NumMask = 0;
    // What the data-entry form shows for an empty position of the mask.
    QString SpaceCaract = QStringLiteral("_");
    // The form keeps the mask's literal characters in the value.
    bool LiteralCaract = true;
};

// The number of character positions of an edit mask: escapes and case switches hold none.
int32_t maskTextLength(const QString& Mask);

} // namespace vantu::data
