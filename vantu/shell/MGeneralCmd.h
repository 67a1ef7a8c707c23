#pragma once

#include "vantu/shell/MIhmCommand_Ge.h"

#include <QString>

// The commands every module inherits from the base command factory: login and password,
// toolbar customising and reset, options, printer administration, help, web addresses and
// the About box.
namespace vantu::shell {

class TIhmMediator_Ge;
class TMainFormModel;

// The maker's support page.
extern const char* const TechnicalSupportAddress;

// A command that acts on the main window of the mediator that made it.
class TMainFormCmd : public TIhmCommand_Ge {
public:
    explicit TMainFormCmd(TIhmMediator_Ge& Mediator) : m_mediator(Mediator) {}

protected:
    TIhmMediator_Ge& mediator() const { return m_mediator; }
    TMainFormModel& mainForm() const;

private:
    TIhmMediator_Ge& m_mediator;
};

// 25: the login of a user, when profile security is on.
class TFileUserProfilCmd : public TMainFormCmd {
public:
    using TMainFormCmd::TMainFormCmd;
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 26: the change of the connected user's password.
class TChgPwdCmd : public TMainFormCmd {
public:
    using TMainFormCmd::TMainFormCmd;
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 63: the bars' customising dialog.
class TViewCustomizeBarCmd : public TMainFormCmd {
public:
    using TMainFormCmd::TMainFormCmd;
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 119 (and 117 where a module does not replace it): the Options dialog.
class TToolOptionCmd : public TMainFormCmd {
public:
    using TMainFormCmd::TMainFormCmd;
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 121: the printer administration, then the printer list again.
class TToolAddPrinterCmd : public TMainFormCmd {
public:
    using TMainFormCmd::TMainFormCmd;
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 186: the help contents.
class THelpContentsIndexCmd : public TIhmCommand_Ge {
public:
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 187: the product's web address (menu item and web link).
class THelpOnLineCmd : public TIhmCommand_Ge {
public:
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 188: the maker's support page.
class THelpTechnicalSupportCmd : public TIhmCommand_Ge {
public:
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 189: the help on printing.
class THelpWinSupportCmd : public TIhmCommand_Ge {
public:
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 190: the About box.
class THelpAboutCmd : public TMainFormCmd {
public:
    using TMainFormCmd::TMainFormCmd;
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

// 276, sent after a bar was reset: the default layouts shipped with the program replace the
// stored ones; the state's hook then shows the module's bars again.
class TdxManagerResetCmd : public TIhmCommand_Ge {
public:
    void Execute(const QString& Sender, uint16_t CommandId) override;
};

} // namespace vantu::shell
