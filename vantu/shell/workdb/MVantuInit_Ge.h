#pragma once

#include "vantu/shell/workdb/WorkTables.h"

#include <QString>

// The base of the initialisers of the work databases IAS and IPA: one folder, the tables its
// subclass defines.
namespace vantu {

class TVantuInit_Ge {
public:
    explicit TVantuInit_Ge(const QString& FolderName) : FolderName(FolderName) {}
    virtual ~TVantuInit_Ge() = default;

    // The alias: the folder's name, and the name of its database.
    const QString FolderName;

    // Creates the folder when missing; raises EWorkDatabaseError "Cannot create path
    // <folder>" when it cannot.
    void CreateFolder();
    // Deletes the table when it exists and creates it empty from DefineTable. A failure is
    // logged under the initialiser's class ("Error loading table :" and the name) and the
    // caller goes on.
    void CreateTable(const QString& TableName);
    // Deletes the files of the folder, then the folder; nothing is reported.
    void RemoveFolder();
    // Empties Table's definition and fills it for the table of exactly that name; a name
    // the subclass does not know leaves it empty.
    virtual void DefineTable(TWorkTableDef& Table) = 0;

protected:
    // The class name the error log shows.
    virtual QString ClassName() const = 0;
};

} // namespace vantu
