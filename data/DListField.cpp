/*
 * Linear searches over the fields in list order: the first match ends the walk, and null entries
 * are skipped.
 */
#include "data/DListField.h"

#include "platform/text/DelphiFormat.h"

namespace vantu::data {

TField_Gen* TListField::FindByName(const QString& Name) const {
    for (TField_Gen* Field : *this)
        if (Field != nullptr && SameText(Field->Name, Name))
            return Field;
    return nullptr;
}

bool TListField::ContainsKind(TCtxtType Kind) const {
    for (TField_Gen* Field : *this)
        if (Field != nullptr && Field->GetKind() == Kind)
            return true;
    return false;
}

TField_Gen* TListField::FindQuantityField() const {
    // Compared exactly, unlike in FindByName: a field named "@qty" is not the quantity field.
    for (TField_Gen* Field : *this)
        if (Field != nullptr && Field->Name == QuantityFieldName)
            return Field;
    return nullptr;
}

bool TListField::HasValidContext() const {
    // The test needs the base field, because an entry may be the head of a chain of decorators.
    for (TField_Gen* Field : *this)
        if (Field != nullptr && Field->GetBaseField()->IsContextValid())
            return true;
    return false;
}

} // namespace vantu::data
