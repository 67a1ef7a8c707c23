/*
 * Does for the IPA work database what its counterpart does for IAS: it chooses fields and key by
 * table name, creates the folder and the tables at start, and removes them at the end. A new table
 * needs both a branch in defineIPATable and an entry in TableNames, since creation walks only that
 * list.
 */
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"

#include "common/zWorkDatabase.h"

namespace vantu {

namespace {

using F = TWorkFieldType;

bool defineIPATable(TWorkTableDef& t) {
    const QString& n = t.Name;
    if (n == "PrtAgtTbl.db") {
        t.Field("JobNum", F::AutoInc)
            .Field("Agent", F::Alpha, 255)
            .Field("JobName", F::Alpha, 255)
            .Field("Description", F::Alpha, 255)
            .Field("LastWriteTime", F::Alpha, 255)
            .Key({"JobNum"}, "JobNum");
    } else if (n == "TextFileTbl.db") {
        // The fields are added in the order of this list, so moving a name moves its column; the
        // logical Activate follows as the tenth.
        for (const char* name :
             {"JobName", "Location", "FileType", "LogFile", "TriggerEvent", "Notification",
              "DocumentNameLnk", "QuantityLnk", "PrinterNameLnk"})
            t.Field(QString::fromLatin1(name), F::Alpha, 255);
        t.Field("Activate", F::Logical).Key({"JobName"});
    } else if (n == "TFFixedJobTbl.db") {
        for (const char* name :
             {"JobName", "FieldName", "VariableName", "Type", "Start", "Length", "Dec"})
            t.Field(QString::fromLatin1(name), F::Alpha, 255);
        // A field name may recur in other jobs but only once within a job. The delimited table
        // below uses the same key, with MaxLength where this one has Start and Length.
        t.Key({"JobName", "FieldName"});
    } else if (n == "TFDelimitedJobTbl.db") {
        for (const char* name :
             {"JobName", "FieldName", "VariableName", "Type", "MaxLength", "Dec"})
            t.Field(QString::fromLatin1(name), F::Alpha, 255);
        t.Key({"JobName", "FieldName"});
    } else if (n == "ChronicleTbl.db") {
        for (const char* name :
             {"Name", "Type", "Typefilter", "LastModified", "ReportFile", "Structure"})
            t.Field(QString::fromLatin1(name), F::Alpha, 255);
        t.Field("Image", F::Logical).Key({"Name"}, "Name");
    } else if (n == "ChronicleVarTbl.db") {
        // The counter is added before the loop to be the first column, and it alone is the key, so
        // several rows may share a Name.
        t.Field("Index", F::AutoInc);
        for (const char* name : {"Name", "Varname", "Vartype", "Verlength"})
            t.Field(QString::fromLatin1(name), F::Alpha, 255);
        t.Key({"Index"}, "Index");
    } else {
        return false;
    }
    return true;
}

} // namespace

void TPrintingSrvIniIPA::DefineTable(TWorkTableDef& Table) {
    // Emptied first, so that no field of an earlier definition remains beside the new ones.
    Table.Clear();
    defineIPATable(Table);
}

const QStringList& TPrintingSrvIniIPA::TableNames() {
    // The order here is the order of creation.
    static const QStringList names{"PrtAgtTbl.db",         "TextFileTbl.db",  "TFFixedJobTbl.db",
                                   "TFDelimitedJobTbl.db", "ChronicleTbl.db", "ChronicleVarTbl.db"};
    return names;
}

void CreateIPADatabase() {
    TPrintingSrvIniIPA init(QString::fromLatin1(WorkAliasIPA));
    init.CreateFolder();
    for (const QString& name : TPrintingSrvIniIPA::TableNames())
        init.CreateTable(name);
}

void RemoveIPADatabase() {
    // Has to precede the removal: the folder should have no open connection when it is deleted.
    CloseWorkDatabase(QString::fromLatin1(WorkAliasIPA));
    TPrintingSrvIniIPA(QString::fromLatin1(WorkAliasIPA)).RemoveFolder();
}

} // namespace vantu
