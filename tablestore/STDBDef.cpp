/*
 * Routes each model operation on a database to the table, query or stored-procedure list that
 * holds the object, and carries the database between memory, its model file and the catalogue. The
 * overrides switch on the context's kind: some kinds address a list directly, while lower ones are
 * passed on to the table or query the context names. Loading reads the database's own section
 * first, because the names listed there decide which tables and queries are read next. Saving and
 * cataloguing go in the same order, from the database down. One routine builds the description for
 * both destinations, which differ in how passwords are treated.
 */
#include "tablestore/STDBDef.h"

#include "platform/error/EVantuError.h"
#include "tablestore/STErrors.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STModelFiles.h"
#include "tablestore/STNTT.h"
#include "tablestore/STPasswords.h"
#include "tablestore/STSidCatalogue.h"

namespace vantu::tablestore {

namespace {

QString dbTypeName(TDBTypes Type) {
    const std::string_view name = EnumIdentifier(Type);
    // A string_view need not end in a zero byte, so its length is passed along with the pointer.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// An unknown kind reads as the standard one, so the file still loads.
TDBTypes dbTypeFromName(const QString& Name) {
    // The view below points into these bytes, so the array needs a name that keeps it alive
    // through the lookup.
    const QByteArray latin = Name.toLatin1();
    return EnumFromIdentifier<TDBTypes>(std::string_view(latin.constData(), latin.size()))
        .value_or(dbtStandard);
}

} // namespace

std::unique_ptr<TSPDef> TSPLst::ExtractSP(const TContext_GE& Context) {
    // The cast, not ContextKind, decides here: a context of another class gives null.
    const auto* procedure = dynamic_cast<const TSPCtxt*>(&Context);
    if (!procedure)
        return nullptr;
    return extractAs<TSPDef>(procedure->SPName);
}

TDBDef::TDBDef(TContext_GE* Context) : TModelObject(Context) {
    // A null context fails the cast just as one of another class does, so both names stay empty in
    // either case.
    if (const auto* database = dynamic_cast<const TDBCtxt*>(Context)) {
        SourceName = database->SourceName;
        Name = database->DBName;
    }
}

void TDBDef::SetSourceName(const QString& Source) {
    // Each table and query keeps a source name of its own, so the new one must be pushed down as
    // well. The procedure list is left out because its setter does nothing.
    SourceName = Source;
    TblList.SetSourceName(Source);
    QueryList.SetSourceName(Source);
}

void TDBDef::SetName(const QString& Database) {
    Name = Database;
    TblList.SetDBName(Database);
    QueryList.SetDBName(Database);
}

TTableDef* TDBDef::namedTable(const TContext_GE& Context) const {
    return TblList.FindTable(Context);
}

TQueryDef* TDBDef::namedQuery(const TContext_GE& Context) const {
    return QueryList.FindQuery(Context);
}

void TDBDef::InsertMObject(TContext_GE& Context) {
    switch (Context.ContextKind) {
    case ckQuery:
        QueryList.AddFromContext(Context);
        break;
    case ckTable:
        TblList.AddFromContext(Context);
        break;
    case ckSP:
        SPList.AddFromContext(Context);
        break;
    case ckFilter:
    case ckField:
    case ckIndex:
    case ckCriterion:
        // When the context names a table that is not in the list, nothing is inserted and the
        // caller is not told.
        if (TTableDef* table = namedTable(Context))
            table->InsertMObject(Context);
        break;
    default:
        break;
    }
}

void TDBDef::DeleteMObject(TContext_GE& Context) {
    switch (Context.ContextKind) {
    case ckQuery:
        QueryList.DeleteFromContext(Context);
        break;
    case ckTable:
        TblList.DeleteFromContext(Context);
        break;
    case ckSP:
        SPList.DeleteFromContext(Context);
        break;
    case ckFilter:
    case ckField:
    case ckIndex:
        if (TTableDef* table = namedTable(Context))
            table->DeleteMObject(Context);
        break;
    default:
        break;
    }
}

TModelObject* TDBDef::CreateMObject(TContext_GE& Context) {
    switch (Context.ContextKind) {
    case ckQuery:
        if (auto* query = dynamic_cast<TQueryCtxt*>(&Context)) {
            // The context owns the new query until the list takes it over from there. The pointer
            // is fetched before AddFromContext, so the result does not depend on what the add
            // leaves in the carrier.
            query->CarriedQuery.Own(std::make_unique<TQueryDef>(&Context));
            TModelObject* created = query->CarriedQuery.Object();
            QueryList.AddFromContext(Context);
            return created;
        }
        return nullptr;
    case ckTable:
        // A context whose kind says table but whose class is another gives null, and nothing is
        // added.
        if (auto* table = dynamic_cast<TTableCtxt*>(&Context)) {
            table->CarriedTable.Own(std::make_unique<TTableDef>(&Context));
            TModelObject* created = table->CarriedTable.Object();
            TblList.AddFromContext(Context);
            return created;
        }
        return nullptr;
    case ckField:
    case ckIndex:
        // The owning table must already be in the list: a field or index for an unknown table
        // gives null rather than creating the table.
        if (TTableDef* table = namedTable(Context))
            return table->CreateMObject(Context);
        return nullptr;
    case ckQField:
        if (TQueryDef* query = namedQuery(Context))
            return query->CreateMObject(Context);
        return nullptr;
    default:
        return nullptr;
    }
}

void TDBDef::GetMObjectNames(TContext_GE& Context, QStringList& List) {
    switch (Context.ContextKind) {
    case ckQuery:
        QueryList.GetNames(List);
        break;
    case ckTable:
        TblList.GetNames(List);
        break;
    case ckSP:
        SPList.GetNames(List);
        break;
    case ckFilter:
    case ckField:
    case ckIndex:
        if (TTableDef* table = namedTable(Context))
            table->GetMObjectNames(Context, List);
        break;
    default:
        break;
    }
}

// Gives a plain pointer and takes nothing out of the model, unlike Extract, which hands the object
// over to the caller.
TModelObject* TDBDef::Find(TContext_GE& Context) {
    switch (Context.ContextKind) {
    case ckQuery:
        return QueryList.FindQuery(Context);
    case ckTable:
        return TblList.FindTable(Context);
    case ckFilter:
    case ckField:
    case ckIndex:
        if (TTableDef* table = namedTable(Context))
            return table->Find(Context);
        return nullptr;
    case ckQField:
        if (TQueryDef* query = namedQuery(Context))
            return query->Find(Context);
        return nullptr;
    default:
        return nullptr;
    }
}

// An ETablestoreError becomes null, so a caller cannot tell a failed extraction from an object
// that was not found. Exceptions of other types pass through.
std::unique_ptr<TModelObject> TDBDef::Extract(TContext_GE& Context) {
    try {
        switch (Context.ContextKind) {
        case ckQuery:
            return QueryList.ExtractQuery(Context);
        case ckTable:
            return TblList.ExtractTable(Context);
        case ckSP:
            return SPList.ExtractSP(Context);
        case ckFilter:
        case ckField:
        case ckIndex:
            if (TTableDef* table = namedTable(Context))
                return table->Extract(Context);
            return nullptr;
        case ckQField:
            if (TQueryDef* query = namedQuery(Context))
                return query->Extract(Context);
            return nullptr;
        default:
            return nullptr;
        }
    } catch (const ETablestoreError&) {
        return nullptr;
    }
}

void TDBDef::WriteSID(std::int32_t SourceKey, std::int32_t) {
    writeSidRows([&](ISidCatalogue& catalogue, TListVariant& list) {
        describe(list, true);
        // The database row must go in first: the key it returns is what ties the table and query
        // rows below to this database.
        const std::int32_t databaseKey = catalogue.InsertDB(list, SourceKey);
        for (std::int32_t i = 0; i < TblList.Count(); ++i)
            TblList.Tables(i)->WriteSID(SourceKey, databaseKey);
        for (std::int32_t i = 0; i < QueryList.Count(); ++i)
            QueryList.Queries(i)->WriteSID(SourceKey, databaseKey);
    });
}

void TDBDef::ReadSIDState() {
    // The try stands round the whole loop, so the first table to raise an EVantuError ends the
    // pass and the tables after it are not asked.
    try {
        for (std::int32_t i = 0; i < TblList.Count(); ++i)
            TblList.Tables(i)->ReadSIDState();
    } catch (const EVantuError&) {
    }
}

// Fields are set one after another, and an ETablestoreError is swallowed where it occurs. If the
// password line raises, Name and UserName are already new while LoginPrompt and everything below
// keep their old values. The table and query names are not read here; Load takes them from the
// list itself.
void TDBDef::ReadDescription(TListVariant& List) {
    try {
        TModelObject::ReadDescription(List);
        Name = valueOf(List, QStringLiteral("Name"));
        UserName = valueOf(List, QStringLiteral("UserName"));
        Password = RevealPassword(valueOf(List, QStringLiteral("Password")));
        LoginPrompt = TextIsTrue(valueOf(List, QStringLiteral("LoginPrompt")));
        DBtype = dbTypeFromName(valueOf(List, QStringLiteral("DBtype")));
        Params = RevealConnectionString(valueOf(List, QStringLiteral("Params")));
        ConnectionString =
            RevealConnectionString(valueOf(List, QStringLiteral("ConnectionString")));
        ServerName = valueOf(List, QStringLiteral("ServerName"));
        SourceName = valueOf(List, QStringLiteral("SourceName"));
        IsAlias = TextIsTrue(valueOf(List, QStringLiteral("IsAlias")));
    } catch (const ETablestoreError&) {
    }
}

void TDBDef::WriteDescription(TListVariant& List) {
    describe(List, false);
}

void TDBDef::describe(TListVariant& List, bool ForCatalogue) {
    List.Put(QStringLiteral("Name"), Name);
    List.Put(QStringLiteral("Type"), QStringLiteral("DB"));
    TModelObject::WriteDescription(List);
    List.Put(QStringLiteral("UserName"), UserName);
    // The entry is put in both forms; for the catalogue it is merely empty, and ProtectPassword is
    // not called.
    List.Put(QStringLiteral("Password"), ForCatalogue ? QString() : ProtectPassword(Password));
    List.Put(QStringLiteral("DBtype"), dbTypeName(DBtype));
    List.Put(QStringLiteral("LoginPrompt"), BoolToText(LoginPrompt));
    List.Put(QStringLiteral("ConnectionString"),
             ForCatalogue ? ConnectionStringWithoutPasswords(ConnectionString)
                          : ProtectConnectionString(ConnectionString));
    List.Put(QStringLiteral("ServerName"), ServerName);
    // a workbook's or Access file's extra items may hold a password of their own
    List.Put(QStringLiteral("Params"), ForCatalogue ? ConnectionStringWithoutPasswords(Params)
                                                    : ProtectConnectionString(Params));
    List.Put(QStringLiteral("IsAlias"), BoolToText(IsAlias));
    List.Put(QStringLiteral("SourceName"), SourceName);
    // Just the names go in here. Each table and query writes its own section, and Load finds those
    // sections again through these two lists.
    putNames(List, QStringLiteral("QueryList"), QueryList);
    putNames(List, QStringLiteral("TblList"), TblList);
}

// The parameter hides the member of the same name, so sections are looked up, and tables and
// queries attached, under the name asked for, whatever the member holds. For "Sales" the section
// is "Sales_DB"; a listed table "Orders" is then looked up from "Sales", "Orders" and "_Tbl".
bool TDBDef::Load(IniFile& File, const QString& Name) {
    if (!ModelFileThere(File))
        return false;
    const std::unique_ptr<TListVariant> list =
        TNTT::ReadSection(File, *this, Name + QStringLiteral("_DB"));
    if (!list)
        return false;
    for (const QString& tableName : storedNames(*list, QStringLiteral("TblList"))) {
        TTableCtxt scratch;
        scratch.TableName = tableName;
        auto table = std::make_unique<TTableDef>(&scratch);
        // A table that fails to load is still owned by the local pointer, so skipping it also
        // frees it.
        if (!table->Load(File, SectionBaseToRead(File, Name, tableName, QStringLiteral("_Tbl"))))
            continue;
        // It belongs to the database that lists it under that name, whatever an older or a
        // damaged file says: its file and section names are made from these.
        table->Name = tableName;
        // This comes before LDBName is copied into the context, so that the list receives the
        // table under its corrected database name.
        table->SetDBName(Name);
        scratch.SourceName = table->SourceName;
        scratch.DBName = table->LDBName;
        scratch.TableName = tableName;
        // The move empties the local pointer, so whatever is needed from the table must be read
        // above this line.
        scratch.CarriedTable.Own(std::move(table));
        TblList.AddFromContext(scratch);
    }
    // Files written before queries were kept have no list of them, and say nothing of it.
    for (const QString& queryName : storedNames(*list, QStringLiteral("QueryList"))) {
        TQueryCtxt scratch;
        scratch.QueryName = queryName;
        // Queries take the same steps as tables: load into a free object, impose the listed name,
        // then hand it to the list through the context.
        auto query = std::make_unique<TQueryDef>(&scratch);
        if (!query->Load(File, SectionBaseToRead(File, Name, queryName, QStringLiteral("_Qry"))))
            continue;
        query->Name = queryName;
        query->SetDBName(Name);
        scratch.SourceName = query->SourceName;
        scratch.DBName = query->LDBName;
        scratch.QueryName = queryName;
        scratch.CarriedQuery.Own(std::move(query));
        QueryList.AddFromContext(scratch);
    }
    // Skipped tables or queries do not change the result: false is returned just for a missing
    // model file or database section.
    return true;
}

bool TDBDef::Save(IniFile& File) {
    try {
        // The && stops at the first part that returns false: if the tables fail, the queries are
        // not written.
        return TNTT::WriteSection(File, *this) && TblList.SaveAll(File) && QueryList.SaveAll(File);
    } catch (const ETablestoreError& e) {
        // A password that cannot be protected spoils the save rather than go out plain.
        if (TModelSave* save = SaveOf(File))
            save->Spoil(QString::fromUtf8(e.what()));
        // When SaveOf finds no save for the file, the error text is dropped and false is all the
        // caller gets.
        return false;
    }
}

} // namespace vantu::tablestore
