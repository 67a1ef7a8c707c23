#include "common/zClasses.h"

namespace vantu {

void raiseListIndexError(std::int32_t index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

TInteger* TIntegerList::Items(std::int32_t index) const {
    if (index < 0 || index > Count() - 1)
        // "\n" is written as two plain characters: the message has always read so.
        throw EVantuError("Exception", "Index hors de champs : TIntegerList.Items\\nindice : " +
                                           std::to_string(index) +
                                           " Max : " + std::to_string(Count() - 1));
    return TZList<TInteger>::Items(index);
}

} // namespace vantu
