#pragma once

#include "tablestore/STContext.h"
#include "tablestore/STMObjectLst.h"

namespace vantu::tablestore {

// The databases of a source, listed under their names. The typed look-ups are templates so
// that they compile where the database definition is known.
class TBDLst : public TMObjectLst {
public:
    TBDLst();

    // Appends an entry named by the context's database name that takes over the database the
    // context owns; a context that owns none adds nothing. A database of the same name already
    // listed stays first.
    void AddFromContext(TContext_GE& Context) override;
    // Frees and removes the first database of the context's database name; nothing when
    // absent.
    void DeleteFromContext(TContext_GE& Context) override;

    template <class D = TDBDef> D* FindDB(const TContext_GE& Context) const {
        return static_cast<D*>(findDefinition(databaseName(Context)));
    }
    template <class D = TDBDef> std::unique_ptr<D> ExtractDB(const TContext_GE& Context) {
        return std::unique_ptr<D>(
            static_cast<D*>(extractDefinition(databaseName(Context)).release()));
    }
    template <class D = TDBDef> D* FindByName(const QString& Name) const {
        return static_cast<D*>(findDefinition(Name));
    }
    // Every database writes its sections into the source's file; the first failure ends the
    // loop.
    bool SaveAll(IniFile& File) { return saveAll(File); }
    // Gives every database of the list the source's new name.
    template <class D = TDBDef> void SetSourceName(const QString& Name) {
        for (std::int32_t i = 0; i < Count(); ++i)
            if (D* database = static_cast<D*>(Definitions(i)))
                database->SetSourceName(Name);
    }

    // The database name of a context; empty for one above the database level.
    static QString databaseName(const TContext_GE& Context);
};

} // namespace vantu::tablestore
