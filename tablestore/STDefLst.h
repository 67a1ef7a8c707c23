#pragma once

#include "tablestore/STHelpers.h"
#include "tablestore/STListVariant.h"
#include "tablestore/STMObjectLst.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace vantu::tablestore {

// The base of the lists below the database level (tables, queries, fields, indexes, query
// fields, filters, criteria): one entry per name, letter case ignored.
class TDefLst : public TMObjectLst {
public:
    // Every definition writes itself into File, in list order; the first failure ends it.
    bool SaveAll(IniFile& File) { return saveAll(File); }

protected:
    // Puts Definition under Name. An entry of that name is replaced where it stands and the
    // definition it held is freed: a context may still refer to that one, but the model no
    // longer holds it.
    void putDefinition(const QString& Name, std::unique_ptr<TModelObject> Definition) {
        const std::int32_t index = IndexOf(Name);
        if (index < 0) {
            addDefinition(Name, std::move(Definition));
            return;
        }
        Delete(index);
        Insert(index, Name, std::move(Definition));
    }
    // The definition of an entry taken out of the list.
    template <class D> std::unique_ptr<D> extractAs(const QString& Name) {
        return std::unique_ptr<D>(static_cast<D*>(extractDefinition(Name).release()));
    }
};

// A list whose entries come from contexts of kind C: C names the entry in NameOf and carries its
// definition D in Carried. The lists of tables, queries, fields, indexes, query fields, filters
// and criteria differ only in these; each keeps its own names for what it offers.
template <class D, class C, QString C::*NameOf, auto Carried>
class TContextDefLst : public TDefLst {
public:
    // Puts the definition the context owns under the context's name; a context of another kind,
    // or one that owns nothing, adds nothing.
    void AddFromContext(TContext_GE& Context) override {
        auto* context = dynamic_cast<C*>(&Context);
        if (!context)
            return;
        if (std::unique_ptr<TModelObject> definition = (context->*Carried).HandOver())
            putDefinition(context->*NameOf, std::move(definition));
    }

protected:
    // The entry's name in a context; empty for a context of another kind.
    static QString nameIn(const TContext_GE& Context) {
        const auto* context = dynamic_cast<const C*>(&Context);
        return context ? context->*NameOf : QString();
    }
    D* named(const QString& Name) const { return static_cast<D*>(findDefinition(Name)); }
    D* at(std::int32_t Index) const { return static_cast<D*>(Definitions(Index)); }
    D* findIn(const TContext_GE& Context) const { return named(nameIn(Context)); }
    std::unique_ptr<D> extractIn(const TContext_GE& Context) {
        return extractAs<D>(nameIn(Context));
    }
    void deleteIn(const TContext_GE& Context) { deleteDefinition(nameIn(Context)); }
};

// The text of Key in a description list, empty when the key is missing (after the warning).
inline QString valueOf(const TListVariant& List, const QString& Key) {
    QString value;
    List.Get(Key, value);
    return value;
}

// The names a section lists under Key, in order: the members a definition loads. "<>" is the
// empty list.
inline QStringList storedNames(const TListVariant& List, const QString& Key) {
    QStringList names;
    if (const QString stored = valueOf(List, Key); stored != QLatin1String("<>"))
        names = SplitNames(stored);
    return names;
}

// Lists the names of Members under Key, as storedNames reads them back.
inline void putNames(TListVariant& List, const QString& Key, const TMObjectLst& Members) {
    QStringList names;
    Members.GetNames(names);
    List.PutList(Key, names);
}

} // namespace vantu::tablestore
