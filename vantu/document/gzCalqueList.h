#pragma once

#include "common/zClasses.h"

namespace vantu::document {

class TCalque;

// The layers of a document in face order; the list frees none of them (the face manager does).
class TZCalqueList : public TZList<TCalque> {
public:
    TCalque* GetItem(int32_t Index) const { return Items(Index); }
};

} // namespace vantu::document
