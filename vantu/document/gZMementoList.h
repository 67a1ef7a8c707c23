#pragma once

#include "common/zClasses.h"
#include "vantu/document/gMemento.h"

namespace vantu::document {

// The undo records that commands, layers and face managers pass around; the list owns them,
// so a command's records die with the command.
class TZMementoList : public TZOwnedList<TMemento> {
public:
    TMemento* GetItem(int32_t Index) const { return Items(Index); }
};

} // namespace vantu::document
