#pragma once

#include <QString>

#include <cstdint>

// The base of every command of the main window's modules: made for one execution by the
// module's command factory, executed once by the mediator, then freed.
namespace vantu::shell {

class TIhmCommand_Ge {
public:
    virtual ~TIhmCommand_Ge() = default;
    // Sender: the name of the item, combo or control that was used; empty for commands the
    // program sends itself.
    virtual void Execute(const QString& Sender, uint16_t CommandId) = 0;
};

// An identifier without a command of its own: nothing happens but the state's hook.
class TDefaultCmd : public TIhmCommand_Ge {
public:
    void Execute(const QString&, uint16_t) override {}
};

} // namespace vantu::shell
