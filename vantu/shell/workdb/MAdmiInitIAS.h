#pragma once

#include "vantu/shell/workdb/MVantuInit_Ge.h"

#include <QStringList>

// The work database IAS: users, profiles and actions with their links, audit reports and the
// files an audit found, backup jobs and batches.
namespace vantu {

class TAdmiInitIAS : public TVantuInit_Ge {
public:
    using TVantuInit_Ge::TVantuInit_Ge;
    void DefineTable(TWorkTableDef& Table) override;
    // Its ten tables, in the order of creation.
    static const QStringList& TableNames();

protected:
    QString ClassName() const override { return QStringLiteral("TAdmiInitIAS"); }
};

// Start-up: the folder "IAS" and its tables. Exit: the process's connections to IAS closed,
// then the folder removed.
void CreateIASDatabase();
void RemoveIASDatabase();

} // namespace vantu
