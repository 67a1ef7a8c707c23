/*
 * Carries data-entry values in both directions: ConvertToInfo builds a blank record from a field,
 * and ApplyInfoValues writes the filled records back, matching them by name. Neither keeps any
 * state.
 */
#include "data/DConvertField.h"

#include "data/DFieldInputCustom.h"
#include "data/DFieldInputValueList.h"
#include "data/DListField.h"
#include "data/zInfoFieldCustom.h"
#include "data/zInfoFieldStandard.h"
#include "data/zInfoFieldValueList.h"

namespace vantu::data {

// The caller owns the record. The kind picks its class, while the choices or the mask come from
// the base field; if that is of another class, the record is still returned without them.
std::unique_ptr<TInfoFieldInput> TConvertField::ConvertToInfo(TField_Gen& Field) const {
    std::unique_ptr<TInfoFieldInput> info;
    switch (Field.GetKind()) {
    case ctStandard:
        info = std::make_unique<TInfoFieldStandard>();
        break;
    case ctValueList: {
        auto list = std::make_unique<TInfoFieldValueList>();
        if (auto* field = dynamic_cast<TFieldInputValueList*>(Field.GetBaseField()))
            list->Values = field->List;
        info = std::move(list);
        break;
    }
    case ctCustomed: {
        auto custom = std::make_unique<TInfoFieldCustom>();
        if (auto* field = dynamic_cast<TFieldInputCustom*>(Field.GetBaseField()))
            custom->Mask = field->Mask;
        info = std::move(custom);
        break;
    }
    default:
        return nullptr;
    }
    info->Name = Field.Name;
    info->Prompt = Field.Prompt;
    info->DefaultValue = Field.DefaultValue;
    info->Value.clear();
    info->Kind = Field.GetKind();
    return info;
}

// A name may match several fields, and each match is set. With two records of the same name the
// later one wins, as records are applied in order.
void TConvertField::ApplyInfoValues(TListField* Fields, const TZList<TInfoField_Gen>* Infos) const {
    if (Fields == nullptr || Infos == nullptr)
        return;
    for (TInfoField_Gen* info : *Infos) {
        if (info == nullptr)
            continue;
        for (TField_Gen* field : *Fields) {
            if (field == nullptr || field->Name != info->Name)
                continue;
            TField_Gen* base = field->GetBaseField();
            base->Value = info->Value;
            base->InitialValue = info->Value;
        }
    }
}

} // namespace vantu::data
