/*
 * Picks the source context out by dynamic_cast: another kind of context adds nothing, and gives an
 * empty name to deletions and look-ups.
 */
#include "tablestore/STSrcLst.h"

namespace vantu::tablestore {

TSrcLst::TSrcLst() {
    MemberKind = ckSource;
}

QString TSrcLst::sourceName(const TContext_GE& Context) {
    const auto* source = dynamic_cast<const TSrcCtxt*>(&Context);
    return source ? source->SourceName : QString();
}

void TSrcLst::AddFromContext(TContext_GE& Context) {
    auto* source = dynamic_cast<TSrcCtxt*>(&Context);
    if (!source)
        return;
    // The definition is held by the local pointer until it moves into addDefinition, so it has one
    // owner throughout.
    if (std::unique_ptr<TModelObject> definition = source->CarriedSource.HandOver())
        addDefinition(source->SourceName, std::move(definition));
}

void TSrcLst::DeleteFromContext(TContext_GE& Context) {
    deleteDefinition(sourceName(Context));
}

} // namespace vantu::tablestore
