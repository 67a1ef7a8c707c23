#include "printengine/RPAOPageDeco.h"

namespace vantu::printengine {

// The wrapper keeps no state of a page loop of its own.
TPaoPageDeco::TPaoPageDeco(std::unique_ptr<TPaoPage_Ge> Inner)
    : TPaoPage_Ge(nullptr, nullptr, nullptr, nullptr), m_inner(std::move(Inner)) {}

} // namespace vantu::printengine
