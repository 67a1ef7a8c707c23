#pragma once

#include "vantu/shell/MCmdFactory_Ge.h"
#include "vantu/shell/MIhmCommand_Ge.h"

#include <QString>

#include <cstdint>
#include <memory>

// The Design module's commands: one per command identifier, each made for one execution. Most
// hand their request to the facade of the active designer window; the file commands create,
// open, close, save and print documents.
namespace vantu::designer {

class TGDIMediator;

// The public variable store, "Public.dat" in the variable-fields folder.
QString publicStorePath();

// What one identifier does in the Design module.
using TGDIOperation = void (*)(TGDIMediator& Mediator, const QString& Sender, uint16_t Id);

class TGDICmd : public shell::TIhmCommand_Ge {
public:
    TGDICmd(TGDIMediator& Mediator, TGDIOperation Operation)
        : m_mediator(Mediator), m_operation(Operation) {}
    void Execute(const QString& Sender, uint16_t CommandId) override;

private:
    TGDIMediator& m_mediator;
    TGDIOperation m_operation;
};

class TGDICmdFactory : public shell::TCmdFactory_Ge {
public:
    // Whether the module has a command of its own for the identifier.
    static bool Serves(uint16_t CommandId);

protected:
    std::unique_ptr<shell::TIhmCommand_Ge>
    createOperation(uint16_t Operation, shell::TIhmMediator_Ge& Mediator) override;
};

// Opens Path in a new designer window unless one shows it already; ".LBL" files are imported.
// False when no document was opened.
bool OpenDocumentFile(TGDIMediator& Mediator, const QString& Path);

} // namespace vantu::designer
