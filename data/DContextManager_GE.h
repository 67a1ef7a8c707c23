#pragma once

namespace vantu::data {

// The base of the context managers, which turn a node of a data-source tree into the lines of a
// record context.
class TContextManager_GE {
public:
    virtual ~TContextManager_GE() = default;
};

} // namespace vantu::data
