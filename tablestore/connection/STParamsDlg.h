#pragma once

#include <QString>
#include <QStringList>

namespace vantu::tablestore {

// Asks the values of a statement's parameters, each name once, in the order given. The values
// are handed back to the caller, which binds them: they never enter the statement's text.
// Each value is asked through the message service's input box ("Parameters", the name as the
// prompt), so that unattended runs take the default answer and tests script the values; #54
// brings the one dialog with a box per name.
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
