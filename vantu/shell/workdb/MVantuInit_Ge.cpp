#include "vantu/shell/workdb/MVantuInit_Ge.h"

#include "common/zErrorMg.h"
#include "common/zWorkDatabase.h"

namespace vantu {

void TVantuInit_Ge::CreateFolder() {
    if (!CreateWorkFolder(FolderName))
        throw EWorkDatabaseError(QStringLiteral("Cannot create path ") +
                                 WorkDatabaseFolder(FolderName));
}

void TVantuInit_Ge::CreateTable(const QString& TableName) {
    try {
        TWorkTableDef table;
        table.Name = TableName;
        DefineTable(table);
        CreateWorkTable(FolderName, table);
    } catch (const std::exception& e) {
        LogError(QStringLiteral("MVantuInit_Ge"), ClassName(), QStringLiteral("CreateTable"),
                 QStringLiteral("Error loading table :") + TableName, &e, NonContinuable);
    }
}

void TVantuInit_Ge::RemoveFolder() {
    RemoveWorkFolder(FolderName);
}

} // namespace vantu
