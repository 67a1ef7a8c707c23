#pragma once

#include "data/IData_IT.h"
#include "platform/com/InterfacedObject.h"

// A variable data object for tests of its callers: every operation does nothing and answers
// false, so a fake overrides only what its test looks at.
namespace vantu::testing {

class TDataStub : public TInterfacedObject<IData_IT> {
public:
    void SetAppHandle(WId) override {}
    void SetTablestore(ITablestore_It*) override {}
    void SetParam(const QString&, const QString&) override {}
    void SetIdLanguage(int32_t) override {}
    void InitPrint(ITablestore_It*, IInfoP_It*) override {}
    void InquireFields() override {}
    void ClearCounterFlags() override {}
    bool CollectCounters() override { return false; }
    void RestoreCounterFlags() override {}
};

} // namespace vantu::testing
