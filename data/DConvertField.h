#pragma once

#include "common/zClasses.h"
#include "data/zInfoFieldInput.h"

#include <memory>

namespace vantu::data {

class TField_Gen;
class TListField;

// Between the input fields and the records of the data-entry form.
class TConvertField {
public:
    // The record of a standard, value-list or masked field (its base field): name, prompt and
    // default value, an empty Value, the choices or the mask. Null for any other kind.
    std::unique_ptr<TInfoFieldInput> ConvertToInfo(TField_Gen& Field) const;
    // For each record in order, sets Value and InitialValue of the base field of every field
    // named exactly as the record. Nothing happens when either list is missing.
    void ApplyInfoValues(TListField* Fields, const TZList<TInfoField_Gen>* Infos) const;
};

} // namespace vantu::data
