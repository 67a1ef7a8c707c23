#pragma once

#include "common/zClasses.h"
#include "vantu/document/gCalque.h"

namespace vantu::document {

// The layers of a document in face order; the list owns them (a face manager holds it).
class TZCalqueList : public TZOwnedList<TCalque> {
public:
    TCalque* GetItem(int32_t Index) const { return Items(Index); }
};

} // namespace vantu::document
