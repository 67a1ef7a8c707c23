/*
 * Describes the tables of the IAS work database and creates or removes the whole database.
 * CreateIASDatabase makes the folder, then calls CreateTable for each entry of TableNames;
 * DefineTable supplies the fields and key that belong to a table's name. The names therefore stand
 * in two places, the list and the chain of comparisons, and must match exactly in both.
 */
#include "vantu/shell/workdb/MAdmiInitIAS.h"

#include "common/zWorkDatabase.h"

namespace vantu {

namespace {

using F = TWorkFieldType;

// Picks the layout by the name already set in the definition and returns false, adding nothing,
// for a name it does not know.
bool defineIASTable(TWorkTableDef& t) {
    const QString& n = t.Name;
    if (n == "UsersTbl.db") {
        t.Field("UserName", F::Alpha, 255)
            .Field("UserLock", F::Logical)
            .Field("UserActiv", F::Logical)
            .Field("UserDesc", F::Alpha, 255)
            .Key({"UserName"});
    } else if (n == "ProfilsTbl.db") {
        t.Field("ProfilName", F::Alpha, 255).Field("ProfilDesc", F::Memo, 255).Key({"ProfilName"});
    } else if (n == "UsersProfilsTbl.db") {
        // The key takes both names: a user may have several profiles and a profile several users,
        // but each pair is stored once.
        t.Field("UserName", F::Alpha, 255)
            .Field("ProfilName", F::Alpha, 255)
            .Key({"UserName", "ProfilName"});
    } else if (n == "ActionsTbl.db") {
        t.Field("ActionName", F::Alpha, 255).Field("ActionType", F::LongInt).Key({"ActionName"});
    } else if (n == "ProfilsActionsTbl.db") {
        t.Field("ActionName", F::Alpha, 255)
            .Field("ProfilName", F::Alpha, 255)
            .Key({"ActionName", "ProfilName"});
    } else if (n == "ReportTbl.db") {
        t.Field("ReportName", F::Alpha, 255).Field("Comment", F::Alpha, 255).Key({"ReportName"});
    } else if (n == "SearchTbl.db") {
        // With the path in the key, files of the same name in two folders keep a row each.
        t.Field("FileName", F::Alpha, 255)
            .Field("PathName", F::Alpha, 255)
            .Field("Size", F::Alpha, 255)
            .Field("Modified", F::Alpha, 255)
            .Key({"FileName", "PathName"});
    } else if (n == "AuditReportTbl.db") {
        t.Field("ReportName", F::Alpha, 255)
            .Field("FileName", F::Alpha, 255)
            .Field("Path", F::Alpha, 255)
            .Field("Image", F::Logical)
            .Field("Variable", F::Logical)
            .Field("DataBase", F::Logical)
            .Field("Format", F::Logical)
            .Field("Printer", F::Logical)
            .Key({"ReportName", "FileName", "Path"});
    } else if (n == "BacRes.db") {
        t.Field("JobName", F::Alpha, 255)
            .Field("BackupFile", F::Alpha, 255)
            .Field("Modified", F::Date)
            .Field("Size", F::Alpha, 255)
            .Field("Comment", F::Memo)
            .Key({"JobName"});
    } else if (n == "Batch.db") {
        t.Field("Index", F::AutoInc)
            .Field("Name", F::Alpha, 255)
            .Field("Comment", F::Memo)
            .Field("Parameter", F::Alpha, 255)
            .Field("Reference", F::Alpha, 255)
            .Field("Type", F::Alpha, 255)
            .Field("LastPrint", F::Timestamp)
            .Key({"Index"}, "Index");
    } else {
        return false;
    }
    return true;
}

} // namespace

void TAdmiInitIAS::DefineTable(TWorkTableDef& Table) {
    // Fields are appended one by one, so a definition used before must be emptied first. The name
    // has to survive this, as the layout is chosen by it.
    Table.Clear();
    defineIASTable(Table);
}

const QStringList& TAdmiInitIAS::TableNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList names{"UsersTbl.db",   "ProfilsTbl.db",        "UsersProfilsTbl.db",
                                   "ActionsTbl.db", "ProfilsActionsTbl.db", "ReportTbl.db",
                                   "SearchTbl.db",  "AuditReportTbl.db",    "BacRes.db",
                                   "Batch.db"};
    return names;
}

void CreateIASDatabase() {
    TAdmiInitIAS init(QString::fromLatin1(WorkAliasIAS));
    // The folder comes first because the tables are created in it.
    init.CreateFolder();
    for (const QString& name : TAdmiInitIAS::TableNames())
        init.CreateTable(name);
}

void RemoveIASDatabase() {
    // Connections are closed before the folder goes, so that none still holds a table in it.
    CloseWorkDatabase(QString::fromLatin1(WorkAliasIAS));
    TAdmiInitIAS(QString::fromLatin1(WorkAliasIAS)).RemoveFolder();
}

} // namespace vantu
