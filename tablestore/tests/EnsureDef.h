#pragma once

#include "tablestore/STModelManager.h"

// Shared by the tests and the benchmark that build models through the manager.
namespace vantu::tablestore::testing {

// The definition a context names, made (and added) when it is not there yet.
inline TModelObject* ensureDef(TModelManager& Manager, TContext_GE& Context) {
    if (TModelObject* there = Manager.GetDef(Context))
        return there;
    Manager.CreateDef(Context);
    if (!Manager.GetDef(Context))
        Manager.AddDef(Context);
    return Manager.GetDef(Context);
}

} // namespace vantu::tablestore::testing
