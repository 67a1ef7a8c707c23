/*
 * Defines the tables of the catalogue database and runs its creation and removal.
 * CreateSidDatabase makes the folder first, then walks TableNames; for each name CreateTable has
 * DefineTable fill a definition, which the shared work-table step turns into SQL and runs. The
 * name is the only link between the list and the definitions, so a new table needs an entry in
 * both, spelt alike. A folder error stops the whole creation, while a failing table is logged and
 * passed over.
 */
#include "vantu/shell/workdb/STInitSID.h"

#include "common/zWorkDatabase.h"

namespace vantu {

namespace {

using F = TWorkFieldType;

const QString Sid = QString::fromLatin1(WorkAliasSid);

// Date and time variables share their columns; so do value-list and formula variables, and
// the five tables of tree-node states.
void dateOrTimeField(TWorkTableDef& t) {
    t.Field("Name", F::Alpha, 255)
        .Field("Format", F::Alpha, 255)
        .Field("IncType", F::Alpha, 30)
        .Field("IncValue", F::Number)
        .Field("Increment", F::Logical)
        .Key({"Name"});
}

void dateOrTimeList(TWorkTableDef& t) {
    // Increment stands before ValeurInc here, where dateOrTimeField has IncValue first, so an
    // INSERT without column names cannot serve both forms.
    t.Field("Nom", F::Alpha, 255)
        .Field("Format", F::Alpha, 255)
        .Field("TypeInc", F::Alpha, 30)
        .Field("Increment", F::Logical)
        .Field("ValeurInc", F::Number)
        .Key({"Nom"});
}

void linesField(TWorkTableDef& t) {
    t.Field("Name", F::Alpha, 255).Field("StringList", F::Memo, 240).Key({"Name"});
}

void nodeStates(TWorkTableDef& t) {
    // Without a key, nothing in the table stops a second row for the same SourceName.
    t.Field("Expanded", F::Alpha, 1).Field("SourceName", F::Alpha, 255);
}

// Picks the columns by t.Name, which must be set beforehand. Fields and indexes are appended, so t
// must arrive empty; DefineTable sees to that. The comparison is exact: "LstidxM.DB" has a small
// i, some names end in .DB, others in .db, and seven have no extension.
bool defineSidTable(TWorkTableDef& t) {
    const QString& n = t.Name;
    if (n == "LstTbl.DB") {
        // CleTbl is AutoInc and the whole key, so SQLite numbers it. CleSrc and CleDB bear the
        // names of the keys of LstSrc and LstDB, but no foreign key is declared: deleting a source
        // or a database leaves its rows here unless the caller deletes them too.
        t.Field("CleTbl", F::AutoInc)
            .Field("CleSrc", F::LongInt)
            .Field("NomTable", F::Alpha, 255)
            .Field("Type", F::Alpha, 25)
            .Field("NomPhys", F::Alpha, 255)
            .Field("Description", F::Memo, 55)
            .Field("CleDB", F::LongInt)
            .Field("Expanded", F::Alpha, 1)
            .Field("Selected", F::Alpha, 1)
            .Key({"CleTbl"})
            .Index("IdxDB", "CleDB")
            .Index("IdxSrc", "CleSrc")
            .Index("IdxNom", "NomTable");
    } else if (n == "LstDB.DB") {
        // The password column holds what the database layer's password scheme stores, never
        // the password itself, and is not cut to a width.
        t.Field("CleDB", F::AutoInc)
            .Field("NomDB", F::Alpha, 255)
            .Field("Alias", F::Alpha, 255)
            .Field("Type", F::Alpha, 15)
            .Field("Moteur", F::Alpha, 15)
            .Field("Description", F::Memo, 55)
            .Field("CleSrc", F::LongInt)
            .Field("Login", F::Alpha, 15)
            .Field("MotPasse", F::Text)
            .Key({"CleDB"})
            .Index("IdxNom", "NomDB")
            .Index("IdxSrc", "CleSrc");
    } else if (n == "LstField.DB") {
        // CleTbl and CleSP both accept NULL, so a row can carry the number of a table, of a stored
        // procedure, or neither.
        t.Field("CleCh", F::AutoInc)
            .Field("NomChamp", F::Alpha, 255)
            .Field("Type", F::Alpha, 25)
            .Field("Index", F::Logical)
            .Field("Taille", F::LongInt)
            .Field("CleTbl", F::LongInt)
            .Field("CleSP", F::LongInt)
            .Key({"CleCh"})
            .Index("IdxNom", "NomChamp")
            .Index("IdxSP", "CleSP")
            .Index("IdxTbl", "CleTbl");
    } else if (n == "LstQField.DB") {
        t.Field("CleCh", F::AutoInc)
            .Field("NomChamp", F::Alpha, 255)
            .Field("Type", F::Alpha, 25)
            .Field("Taille", F::LongInt)
            .Field("CleQry", F::LongInt)
            .Key({"CleCh"})
            .Index("IdxNom", "NomChamp")
            .Index("IdxQry", "CleQry");
    } else if (n == "LstFltD.DB") {
        t.Field("CleCh", F::AutoInc)
            .Field("Name", F::Alpha, 255)
            .Field("OpGrp", F::Alpha, 5)
            .Field("FieldName", F::Alpha, 255)
            .Field("Condition", F::Alpha, 10)
            .Field("Value", F::Alpha, 255)
            .Field("Sort", F::Alpha, 5)
            .Field("CleFlt", F::LongInt)
            .Key({"CleCh"})
            .Index("IdxFltM", "CleFlt")
            .Index("IdxCh", "CleCh");
    } else if (n == "LstFltM.DB") {
        // Description is Alpha 30 here, not a Memo as in LstTbl. SQLite records the width without
        // enforcing it, so a longer text is stored whole.
        t.Field("CleFlt", F::AutoInc)
            .Field("NomFiltre", F::Alpha, 255)
            .Field("Description", F::Alpha, 30)
            .Field("Default", F::Logical)
            .Field("CleSrc", F::LongInt)
            .Field("CleDB", F::LongInt)
            .Key({"CleFlt"})
            .Index("IdxNom", "NomFiltre")
            .Index("IdxSrc", "CleSrc")
            .Index("IdxDB", "CleDB");
    } else if (n == "LstIdxD.DB") {
        // CleIdx is a plain LongInt, so the inserter supplies the number that LstidxM gave. The
        // pair is the key: index 3 can hold Code and Ref, but not Code twice.
        t.Field("CleIdx", F::LongInt)
            .Field("NomChamp", F::Alpha, 255)
            .Field("Sens", F::Alpha, 1)
            .Field("CleCh", F::LongInt)
            .Key({"CleIdx", "NomChamp"})
            .Index("IdxCh", "CleCh")
            .Index("IdxIdx", "CleIdx");
    } else if (n == "LstidxM.DB") {
        t.Field("CleIdx", F::AutoInc)
            .Field("NomIndex", F::Alpha, 255)
            .Field("CleTbl", F::LongInt)
            .Field("Primaire", F::Logical)
            .Key({"CleIdx"})
            .Index("IdxNom", "NomIndex")
            .Index("IdxTbl", "CleTbl");
    } else if (n == "LstJoinD.DB") {
        // Keyed on the whole pair within its join: two joins may share a master field, and
        // one join may link a master field to two detail fields.
        t.Field("NomChampMaitre", F::Alpha, 255)
            .Field("NomChampDetail", F::Alpha, 255)
            .Field("CleJoin", F::LongInt)
            .Key({"CleJoin", "NomChampMaitre", "NomChampDetail"})
            .Index("IdxNom", "NomChampDetail")
            .Index("IdxJoin", "CleJoin");
    } else if (n == "LstJoinM.DB") {
        // The two tables are held by name, not by CleTbl, so renaming a table in LstTbl does not
        // carry over to its joins.
        t.Field("CleJoin", F::AutoInc)
            .Field("NomJointure", F::Alpha, 255)
            .Field("Description", F::Memo, 55)
            .Field("CleSrc", F::LongInt)
            .Field("NomTblMaitre", F::Alpha, 255)
            .Field("NomTblDetail", F::Alpha, 255)
            .Key({"CleJoin"})
            .Index("IdxSrc", "CleSrc")
            .Index("IdxNom", "NomJointure");
    } else if (n == "LstQry.DB") {
        t.Field("CleQry", F::AutoInc)
            .Field("NomQuery", F::Alpha, 255)
            .Field("CleSrc", F::LongInt)
            .Field("Description", F::Memo, 55)
            .Field("SQL", F::Memo, 240)
            .Field("CleDB", F::LongInt)
            .Field("Expanded", F::Alpha, 1)
            .Field("Selected", F::Alpha, 1)
            .Field("Default", F::Logical)
            .Key({"CleQry"})
            .Index("IdxDB", "CleDB")
            .Index("IdxSrc", "CleSrc")
            .Index("IdxNom", "NomQuery");
    } else if (n == "LstSP.DB") {
        // The database column is CleBD, not CleDB as in LstTbl and LstQry, although the index on
        // it is IdxDB. Queries must use that spelling.
        t.Field("CleSP", F::AutoInc)
            .Field("NomSP", F::Alpha, 255)
            .Field("NomPhys", F::Alpha, 255)
            .Field("Description", F::Memo, 55)
            .Field("CleBD", F::LongInt)
            .Field("CleSrc", F::LongInt)
            .Key({"CleSP"})
            .Index("IdxDB", "CleBD")
            .Index("IdxSrc", "CleSrc")
            .Index("IdxNom", "NomSP");
    } else if (n == "LstSrc.db") {
        // CleSrc is the number that the CleSrc columns of the other tables refer to. Nothing in
        // the table stops two rows from having DefaultSource set.
        t.Field("CleSrc", F::AutoInc)
            .Field("NomSrc", F::Alpha, 255)
            .Field("Description", F::Memo, 55)
            .Field("DateCreation", F::Date)
            .Field("DefaultSource", F::Logical)
            .Field("Expanded", F::Alpha, 1)
            .Field("Selected", F::Alpha, 1)
            .Key({"CleSrc"});
    } else if (n == "CriterList.db") {
        // The columns of LstFltD, with No in place of CleCh and without CleFlt. There is no key:
        // No is not numbered by the table and may repeat.
        t.Field("No", F::LongInt)
            .Field("Name", F::Alpha, 255)
            .Field("OpGrp", F::Alpha, 5)
            .Field("FieldName", F::Alpha, 255)
            .Field("Condition", F::Alpha, 10)
            .Field("Value", F::Alpha, 255)
            .Field("Sort", F::Alpha, 5);
    } else if (n == "LstData.DB") {
        t.Field("CleData", F::AutoInc)
            .Field("NomDataSet", F::Alpha, 255)
            .Field("Type", F::Alpha, 25)
            .Field("Description", F::Memo, 55)
            .Key({"CleData"});
    } else if (n == "LstCommonField.db") {
        // Name is the key here and in the other variable tables that begin with it. SQLite
        // compares such a key exactly, so Total and total are two variables, whereas the secondary
        // indexes ignore case.
        t.Field("Name", F::Alpha, 255)
            .Field("Type", F::Alpha, 30)
            .Field("Range", F::Alpha, 10)
            .Field("Prompt", F::Alpha, 255)
            .Field("Description", F::Alpha, 255)
            .Field("DefaultValue", F::Alpha, 255)
            .Field("Prefix", F::Alpha, 255)
            .Field("Suffix", F::Alpha, 255)
            .Field("NulAuthorized", F::Logical)
            .Field("EmptyAuthorized", F::Logical)
            .Field("NewDocument", F::Alpha, 1)
            .Key({"Name"});
    } else if (n == "LstCustomField.db") {
        t.Field("Name", F::Alpha, 255)
            .Field("Mask", F::Alpha, 255)
            .Field("SpaceChar", F::Alpha, 1)
            .Field("LiteralChar", F::Logical)
            .Key({"Name"});
    } else if (n == "LstRecordField.db") {
        t.Field("Name", F::Alpha, 255)
            .Field("ConnectedField", F::Alpha, 255)
            .Field("ConnectedSource", F::Alpha, 255)
            .Key({"Name"});
    } else if (n == "LstStandardField.db") {
        // MinValue and MaxValue are text: in SQL '9' sorts after '10', so a numeric comparison
        // needs a cast.
        t.Field("Name", F::Alpha, 255)
            .Field("CharType", F::Alpha, 30)
            .Field("NbrMinChar", F::LongInt)
            .Field("NbrMaxChar", F::LongInt)
            .Field("MaxValue", F::Alpha, 11)
            .Field("MinValue", F::Alpha, 11)
            .Field("KeepLastValue", F::Logical)
            .Field("SpaceDeletion", F::Alpha, 10)
            .Key({"Name"});
    } else if (n == "LstDateField.db" || n == "LstTimeField.db") {
        dateOrTimeField(t);
    } else if (n == "LstDate" || n == "LstTime") {
        dateOrTimeList(t);
    } else if (n == "LstValueListField.db" || n == "LstCalculatedField.db") {
        linesField(t);
    } else if (n == "LstFilterNodes" || n == "LstJoinNodes" || n == "LstQueryNodes" ||
               n == "LstSPNodes" || n == "LstTableNodes") {
        nodeStates(t);
    } else {
        // No Field call has run, so the definition stays empty, and that emptiness is what
        // CreateWorkTable refuses.
        return false;
    }
    return true;
}

} // namespace

const QStringList& TInitSID::TableNames() {
    // Built at the first call and kept for the life of the process, so the reference stays valid.
    // No table's SQL refers to another, so SQLite would accept them in a different order too.
    static const QStringList names{"LstTbl.DB",
                                   "LstDB.DB",
                                   "LstField.DB",
                                   "LstQField.DB",
                                   "LstFltD.DB",
                                   "LstFltM.DB",
                                   "LstIdxD.DB",
                                   "LstidxM.DB",
                                   "LstJoinD.DB",
                                   "LstJoinM.DB",
                                   "LstQry.DB",
                                   "LstSP.DB",
                                   "LstSrc.db",
                                   "CriterList.db",
                                   "LstCommonField.db",
                                   "LstCustomField.db",
                                   "LstDate",
                                   "LstDateField.db",
                                   "LstFilterNodes",
                                   "LstJoinNodes",
                                   "LstQueryNodes",
                                   "LstSPNodes",
                                   "LstTableNodes",
                                   "LstRecordField.db",
                                   "LstStandardField.db",
                                   "LstTime",
                                   "LstTimeField.db",
                                   "LstValueListField.db",
                                   "LstCalculatedField.db",
                                   "LstData.DB"};
    return names;
}

void TInitSID::CreateFolder() {
    CreateWorkFolder(Sid);
}

// The folder must exist already, as SQLite creates the file but not its directory. A name without
// a definition arrives with no columns and ends as a logged failure.
void TInitSID::CreateTable(const QString& TableName) {
    TWorkTableDef table;
    table.Name = TableName;
    DefineTable(table);
    CreateLoggedWorkTable(Sid, table, QStringLiteral("STInitSID"), QStringLiteral("TInitSID"));
}

void TInitSID::DefineTable(TWorkTableDef& Table) {
    // Clear keeps Name, by which the next call chooses. Without it a reused definition would get
    // its columns twice.
    Table.Clear();
    defineSidTable(Table);
}

void TInitSID::RemoveFolder() {
    RemoveWorkFolder(Sid);
}

void CreateSidDatabase(const std::function<void()>& AdvanceProgress) {
    // Calling an empty std::function throws, hence the test.
    const auto advance = [&] {
        if (AdvanceProgress)
            AdvanceProgress();
    };
    TInitSID init;
    advance();
    // Not caught here: without the folder no table could be made, so the error goes to the caller
    // before the loop starts.
    init.CreateFolder();
    for (const QString& name : TInitSID::TableNames()) {
        // Counted before the attempt, so a table that fails still moves the progress. With 30
        // names the calls add up to 1 + 30 + 1 = 32.
        advance();
        init.CreateTable(name);
    }
    advance();
}

void RemoveSidDatabase() {
    // Closed first: a connection left open would go on using files that have already lost their
    // names.
    CloseWorkDatabase(Sid);
    TInitSID().RemoveFolder();
}

} // namespace vantu
