#pragma once

#include "vantu/shell/workdb/WorkTables.h"

#include <QString>
#include <QStringList>

#include <functional>

// The work database Sid: the catalogue of data sources (sources, databases, tables, fields,
// indexes, queries, filters with their criteria, joins, stored procedures and the state of
// their tree nodes) and the catalogue of variables, created empty at every start and removed
// at exit.
namespace vantu {

class TInitSID {
public:
    // Creates the folder of Sid when missing; raises EWorkDatabaseError
    // "Cannot create path <folder>" when it cannot.
    void CreateFolder();
    // Deletes the table when it exists and creates it empty. A failure is logged ("Error
    // loading table :" and the name) and the caller goes on with the next table.
    void CreateTable(const QString& TableName);
    // Empties Table's definition and fills it for the Sid table of exactly that name
    // (extension and letter case included); any other name leaves it empty.
    void DefineTable(TWorkTableDef& Table);
    // Deletes the files of the folder, then the folder; nothing is reported.
    void RemoveFolder();

    // Every table of Sid, in the order of creation.
    static const QStringList& TableNames();
};

// Start-up: creates the folder and every table. AdvanceProgress, when given, is called once
// before the folder, once before each table and once after the last.
void CreateSidDatabase(const std::function<void()>& AdvanceProgress = {});
// Exit: closes the process's connections to Sid, then removes the folder.
void RemoveSidDatabase();

} // namespace vantu
