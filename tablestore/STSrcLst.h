#pragma once

#include "tablestore/STContext.h"
#include "tablestore/STMObjectLst.h"

namespace vantu::tablestore {

// The sources of the model, listed under their names. The typed look-ups are templates so that
// they compile where the source definition is known.
class TSrcLst : public TMObjectLst {
public:
    TSrcLst();

    // Appends an entry named by the context's source name that takes over the source the
    // context owns; a context that owns none adds nothing. A source of the same name already
    // listed stays first.
    void AddFromContext(TContext_GE& Context) override;
    // Frees and removes the first source of the context's source name; nothing when absent.
    void DeleteFromContext(TContext_GE& Context) override;

    template <class D = TSourceDef> D* FindSource(const TContext_GE& Context) const {
        return static_cast<D*>(findDefinition(sourceName(Context)));
    }
    template <class D = TSourceDef> std::unique_ptr<D> ExtractSource(const TContext_GE& Context) {
        return std::unique_ptr<D>(
            static_cast<D*>(extractDefinition(sourceName(Context)).release()));
    }
    template <class D = TSourceDef> D* FindByName(const QString& Name) const {
        return static_cast<D*>(findDefinition(Name));
    }
    // Each source writes its own model file; the first failure ends the loop.
    bool SaveAll(IniFile& File) { return saveAll(File); }

    // The source name of a context; empty for one that names no source.
    static QString sourceName(const TContext_GE& Context);
};

} // namespace vantu::tablestore
