#pragma once

#include "tablestore/STListVariant.h"
#include "tablestore/STMObjectLst.h"

#include <QString>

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

// The text of Key in a description list, empty when the key is missing (after the warning).
inline QString valueOf(const TListVariant& List, const QString& Key) {
    QString value;
    List.Get(Key, value);
    return value;
}

} // namespace vantu::tablestore
