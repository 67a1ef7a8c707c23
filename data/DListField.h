#pragma once

#include "common/zClasses.h"
#include "data/DFields.h"

#include <QString>

namespace vantu::data {

// An ordered list of fields. It does not free them: owners free each entry (deleting a chain's
// head frees the chain) or call FreeObjects.
class TListField : public TZList<TField_Gen> {
public:
    TField_Gen* GetField(int32_t Index) const { return Items(Index); }
    void PutField(int32_t Index, TField_Gen* Field) { SetItem(Index, Field); }
    // Names compare with the ASCII letters folded.
    bool ContainsName(const QString& Name) const { return FindByName(Name) != nullptr; }
    TField_Gen* FindByName(const QString& Name) const;
    bool ContainsKind(TCtxtType Kind) const;
    // The field named exactly "@QTY", which carries the quantity of a print job.
    TField_Gen* FindQuantityField() const;
    // Some entry's base field reads a valid database context.
    bool HasValidContext() const;
};

// The name of the quantity pseudo-field.
inline const QString QuantityFieldName = QStringLiteral("@QTY");

} // namespace vantu::data
