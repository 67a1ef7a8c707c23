#pragma once

#include "tablestore/STMObjectLst.h"

namespace vantu::tablestore {

// The joins of a source. None is ever defined: adding or deleting one raises EAbstractError and
// every look-up finds nothing.
class TJoinLst : public TMObjectLst {
public:
    TJoinLst() = default;

    TModelObject* FindJoin(const TContext_GE&) const { return nullptr; }
    std::unique_ptr<TModelObject> ExtractJoin(const TContext_GE&) { return nullptr; }
    void SetSourceName(const QString&) {}
};

} // namespace vantu::tablestore
