#pragma once

#include "tablestore/STModelObject.h"
#include "tablestore/STStringListPlus.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace vantu {
class IniFile;
}

namespace vantu::tablestore {

class TContext_GE;

// The base of the model's definition lists: each entry is a name carrying the definition of
// that name, which the list owns. Searches take the first entry of a name (letter case
// ignored).
class TMObjectLst : public TStringListPlus {
public:
    TMObjectLst();

    // The context kind of the members; 5 (no particular kind) in the base.
    std::uint8_t MemberKind;

    // Appends the names of the list, in order.
    void GetNames(QStringList& List) const;

    // The definition the context names; the base finds nothing.
    virtual TModelObject* FindByContext(TContext_GE& Context);
    // Adds the definition the context carries; the base raises EAbstractError.
    virtual void AddFromContext(TContext_GE& Context);
    // Removes and frees the definition the context names; the base raises EAbstractError.
    virtual void DeleteFromContext(TContext_GE& Context);

    // The definition of an entry; null when the entry carries none.
    TModelObject* Definitions(std::int32_t Index) const;
    // The definition of the first entry of that name; null when none.
    TModelObject* findDefinition(const QString& Name) const;
    // Takes the first entry of that name out and hands its definition over.
    std::unique_ptr<TModelObject> extractDefinition(const QString& Name);
    // Removes the first entry of that name and frees its definition; false when none.
    bool deleteDefinition(const QString& Name);
    // Appends an entry; an entry of the same name already there stays first.
    void addDefinition(const QString& Name, std::unique_ptr<TModelObject> Definition);
    // Saves every definition, in order, into File; stops at the first that fails.
    bool saveAll(IniFile& File);
};

} // namespace vantu::tablestore
