#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vantu::tablestore {

// The "Parameters" window: one edit per name, answered with the values typed.
class IParamsDlgForm {
public:
    virtual ~IParamsDlgForm() = default;
    // True on OK with Values holding one text per name, in the names' order.
    virtual bool Ask(const QString& Statement, const QStringList& Names, QStringList& Values) = 0;
};

// The window of the dialog; none where no one can answer one. The widget part of the layer
// installs the source.
using TParamsDlgFormSource = std::unique_ptr<IParamsDlgForm> (*)();
// Returns the source installed before.
TParamsDlgFormSource SetParamsDlgFormSource(TParamsDlgFormSource Source);

// Asks the values of a statement's parameters, each name once, in the order given. The values
// are handed back to the caller, which binds them: they never enter the statement's text.
// Without a window each value is asked through the message service's input box ("Parameters",
// the name as the prompt), so that unattended runs take the default answer.
class TFParamsDlg {
public:
    TFParamsDlg(const QString& Statement, const QStringList& ParamNames);

    // The values typed, one per name in ParamNames' order; filled by Execute.
    QStringList Values;

    // True when every value was given (OK); false on Cancel, with Values left empty.
    bool Execute();

private:
    QString m_statement;
    QStringList m_names;
};

} // namespace vantu::tablestore
