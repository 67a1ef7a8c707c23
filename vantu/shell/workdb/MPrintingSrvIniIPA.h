#pragma once

#include "vantu/shell/workdb/MVantuInit_Ge.h"

#include <QStringList>

// The work database IPA: print agents, text-file import jobs with their fixed and delimited
// fields, and the print-history definitions with their variables.
namespace vantu {

class TPrintingSrvIniIPA : public TVantuInit_Ge {
public:
    using TVantuInit_Ge::TVantuInit_Ge;
    void DefineTable(TWorkTableDef& Table) override;
    // Its six tables, in the order of creation.
    static const QStringList& TableNames();

protected:
    QString ClassName() const override { return QStringLiteral("TPrintingSrvIniIPA"); }
};

// Start-up: the folder "IPA" and its tables. Exit: the process's connections to IPA closed,
// then the folder removed.
void CreateIPADatabase();
void RemoveIPADatabase();

} // namespace vantu
