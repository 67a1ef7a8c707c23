/*
 * Passes an initialiser's folder and table requests to the shared work-table steps; the subclass
 * supplies each table's columns and the logged class name.
 */
#include "vantu/shell/workdb/MVantuInit_Ge.h"

namespace vantu {

void TVantuInit_Ge::CreateFolder() {
    CreateWorkFolder(FolderName);
}

void TVantuInit_Ge::CreateTable(const QString& TableName) {
    TWorkTableDef table;
    table.Name = TableName;
    DefineTable(table);
    CreateLoggedWorkTable(FolderName, table, QStringLiteral("MVantuInit_Ge"), ClassName());
}

void TVantuInit_Ge::RemoveFolder() {
    RemoveWorkFolder(FolderName);
}

} // namespace vantu
