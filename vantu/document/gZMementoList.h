#pragma once

#include "common/zClasses.h"
#include "vantu/document/gMemento.h"

namespace vantu::document {

// The undo records that commands, layers and face managers pass around. Like every TZList it
// frees nothing unless asked (FreeObjects).
class TZMementoList : public TZList<TMemento> {
public:
    TMemento* GetItem(int32_t Index) const { return Items(Index); }
};

} // namespace vantu::document
