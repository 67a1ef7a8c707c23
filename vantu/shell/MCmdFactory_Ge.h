#pragma once

#include "vantu/shell/MIhmCommand_Ge.h"

#include <array>
#include <cstdint>
#include <memory>

// The base of every module's command factory. Each command identifier (1 to 304) has a
// creation operation of its own, shares one with the other identifiers of its group, or takes
// the default operation. A module's factory replaces the operations of the identifiers it
// serves and leaves the rest to the base.
namespace vantu::shell {

class TIhmMediator_Ge;

// The highest command identifier.
inline constexpr uint16_t MaxCommandId = 304;
// The default operation.
inline constexpr uint16_t DefaultOperation = 0;

class TCmdFactory_Ge {
public:
    virtual ~TCmdFactory_Ge() = default;

    // The operation of an identifier: the identifier itself when it has its own, the first
    // identifier of its group for a shared one, DefaultOperation otherwise (also for
    // identifiers above 304).
    static uint16_t operationOf(uint16_t CommandId);

    // A new command for the identifier, or null when its operation has no command (the exit
    // identifier 28 in the base): nothing is executed then.
    std::unique_ptr<TIhmCommand_Ge> CreateCommand(uint16_t CommandId, TIhmMediator_Ge& Mediator);

protected:
    // The creation operations. Module factories override this, answer the operations they
    // serve and hand every other one to the base.
    virtual std::unique_ptr<TIhmCommand_Ge> createOperation(uint16_t Operation,
                                                            TIhmMediator_Ge& Mediator);
};

} // namespace vantu::shell
