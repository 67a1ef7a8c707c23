/*
 * Keeps the tree of sources and their databases, and moves it between memory, the ini files and
 * the catalogue. A context's kind selects the level: the model handles sources, a source handles
 * databases, and deeper kinds go on to the database the context names. Construction recovers an
 * interrupted save, ensures a root file, loads the tree and then fills the catalogue from it.
 * Catalogue keys flow downwards, so a parent's row is written before its children's. Many calls
 * swallow errors and answer with null, false or nothing, so callers must test the results.
 */
#include "tablestore/STModel.h"

#include "common/zUtils.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/error/EVantuError.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/STErrors.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STModelFiles.h"
#include "tablestore/STNTT.h"
#include "tablestore/STSidCatalogue.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace vantu::tablestore {

namespace {

const QString kModelFile = QStringLiteral("Tablestore.ini");
const QString kModelSection = QStringLiteral("Model_Mdl");

// Puts the context's kind back however the call ends.
class TKindFor {
public:
    // The old kind is copied in the initializer list, before the body overwrites it; the
    // destructor then restores it on an early return or an exception too.
    TKindFor(TContext_GE& Context, TContextKind Kind)
        : m_context(Context), m_previous(Context.ContextKind) {
        Context.ContextKind = Kind;
    }
    ~TKindFor() { m_context.ContextKind = m_previous; }
    TKindFor(const TKindFor&) = delete;
    TKindFor& operator=(const TKindFor&) = delete;

private:
    TContext_GE& m_context;
    TContextKind m_previous;
};

bool isSourceKind(const TContext_GE& Context) {
    return Context.ContextKind == ckSource;
}

} // namespace

// ---- Source ----

TSourceDef::TSourceDef(TContext_GE* Context) : TModelObject(Context) {
    // With a null context or one of another type the cast gives null and Name keeps its default.
    if (const auto* source = dynamic_cast<const TSrcCtxt*>(Context))
        Name = source->SourceName;
}

// Passes the name on to the database list as well, which assigning Name directly does not do. The
// join list ignores it.
void TSourceDef::SetName(const QString& Source) {
    Name = Source;
    DBList.SetSourceName(Source);
    JoinList.SetSourceName(Source);
}

// Adds a database itself and leaves deeper kinds to the database the context names. Source, join
// and no kind are ignored, as is an unknown database. An ETablestoreError ends here, so the caller
// is not told that nothing was added.
void TSourceDef::InsertMObject(TContext_GE& Context) {
    try {
        switch (Context.ContextKind) {
        case ckDatabase:
            DBList.AddFromContext(Context);
            break;
        case ckSource:
        case ckJoin:
        case ckNone:
            break;
        default:
            if (TDBDef* database = DBList.FindDB(Context))
                database->InsertMObject(Context);
            break;
        }
    } catch (const ETablestoreError&) {
    }
}

// Follows the same routing as InsertMObject, with the same silence when the database is unknown or
// the removal raises ETablestoreError.
void TSourceDef::DeleteMObject(TContext_GE& Context) {
    try {
        switch (Context.ContextKind) {
        case ckDatabase:
            DBList.DeleteFromContext(Context);
            break;
        case ckSource:
        case ckJoin:
        case ckNone:
            break;
        default:
            if (TDBDef* database = DBList.FindDB(Context))
                database->DeleteMObject(Context);
            break;
        }
    } catch (const ETablestoreError&) {
    }
}

TModelObject* TSourceDef::CreateMObject(TContext_GE& Context) {
    try {
        switch (Context.ContextKind) {
        case ckDatabase: {
            auto* database = dynamic_cast<TDBCtxt*>(&Context);
            if (!database)
                return nullptr;
            // The context carries and owns the new database; the pointer returned is a borrowed
            // one. DBList is not changed until an insert with this context takes the database
            // over.
            database->CarriedDB.Own(std::make_unique<TDBDef>(&Context));
            return database->CarriedDB.Object();
        }
        case ckSource:
        case ckJoin:
        case ckNone:
            return nullptr;
        default:
            if (TDBDef* database = DBList.FindDB(Context))
                return database->CreateMObject(Context);
            return nullptr;
        }
    } catch (const EVantuError&) {
        return nullptr;
    }
}

void TSourceDef::GetMObjectNames(TContext_GE& Context, QStringList& List) {
    switch (Context.ContextKind) {
    case ckDatabase:
        DBList.GetNames(List);
        break;
    case ckJoin:
        JoinList.GetNames(List);
        break;
    // The kinds passed down are listed one by one here, where the other calls use the default
    // branch. A kind added to the enumeration gives no names until it is listed. Errors are not
    // caught in this call.
    case ckQuery:
    case ckFilter:
    case ckTable:
    case ckSP:
    case ckField:
    case ckIndex:
        if (TDBDef* database = DBList.FindDB(Context))
            database->GetMObjectNames(Context, List);
        break;
    default:
        break;
    }
}

// Looks up without changing ownership: the pointer belongs to the list it was found in and ends
// with its entry. Null stands for an unknown name, a kind not held here and an EVantuError alike.
TModelObject* TSourceDef::Find(TContext_GE& Context) {
    try {
        switch (Context.ContextKind) {
        case ckDatabase:
            return DBList.FindDB(Context);
        case ckSource:
        case ckJoin:
        case ckNone:
            return nullptr;
        default:
            if (TDBDef* database = DBList.FindDB(Context))
                return database->Find(Context);
            return nullptr;
        }
    } catch (const EVantuError&) {
        return nullptr;
    }
}

// Routed as Find, but the definition leaves its list and the caller becomes its owner; dropping
// the result frees it.
std::unique_ptr<TModelObject> TSourceDef::Extract(TContext_GE& Context) {
    try {
        switch (Context.ContextKind) {
        case ckDatabase:
            return DBList.ExtractDB(Context);
        case ckSource:
        case ckJoin:
        case ckNone:
            return nullptr;
        default:
            if (TDBDef* database = DBList.FindDB(Context))
                return database->Extract(Context);
            return nullptr;
        }
    } catch (const EVantuError&) {
        return nullptr;
    }
}

void TSourceDef::WriteSID(std::int32_t, std::int32_t) {
    writeSidRows([&](ISidCatalogue& catalogue, TListVariant& list) {
        WriteDescription(list);
        // The source's row comes first because its key is what the databases below store as their
        // parent. The key is kept in CatalogueKey, which ReadSIDState uses later to find the same
        // row. Both parameters of this method are unused, since a source has no parent row.
        CatalogueKey = catalogue.InsertSource(list);
        for (std::int32_t i = 0; i < DBList.Count(); ++i)
            static_cast<TDBDef*>(DBList.Definitions(i))->WriteSID(CatalogueKey, 0);
    });
}

void TSourceDef::ReadSIDState() {
    ISidCatalogue* catalogue = sidCatalogue();
    if (!catalogue)
        return;
    try {
        // Read into locals, so an exception leaves the old flags in place. "N" is the answer when
        // the catalogue sets nothing.
        QString expanded = QStringLiteral("N");
        QString selected = QStringLiteral("N");
        catalogue->ReadSourceTreeState(CatalogueKey, expanded, selected);
        Expanded = expanded;
        Selected = selected;
        for (std::int32_t i = 0; i < DBList.Count(); ++i)
            static_cast<TDBDef*>(DBList.Definitions(i))->ReadSIDState();
    } catch (const EVantuError&) {
    }
}

void TSourceDef::ReadDescription(TListVariant& List) {
    TModelObject::ReadDescription(List);
    // Each key on its own: a date that does not read leaves the flags after it alone.
    QString text = Name;
    List.Get(QStringLiteral("Name"), text);
    Name = text;
    // Get leaves its argument alone when the key is absent; without this clearing, the source's
    // name would be tried as a date.
    text.clear();
    List.Get(QStringLiteral("DateCreation"), text);
    // ISO text is tried first, then the regional form. When neither reads, DateCreation keeps its
    // former value.
    if (const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODate); iso.isValid()) {
        DateCreation = fromQDateTime(iso);
    } else {
        TDateTime regional = 0;
        if (TryStrToDateTime(text, regional))
            DateCreation = regional;
    }
    List.Get(QStringLiteral("Expanded"), Expanded);
    List.Get(QStringLiteral("Selected"), Selected);
}

void TSourceDef::WriteDescription(TListVariant& List) {
    List.Put(QStringLiteral("Name"), Name);
    List.Put(QStringLiteral("Type"), QStringLiteral("Src"));
    TModelObject::WriteDescription(List);
    // ISO 8601: the same on every machine, whatever its regional settings.
    QString date;
    // A date that cannot be converted leaves the text empty, and the key is still written.
    try {
        date = toQDateTime(DateCreation).toString(Qt::ISODate);
    } catch (const EVantuError&) {
    }
    List.Put(QStringLiteral("DateCreation"), date);
    // These two keys hold names alone. The databases themselves are written by Save, and Load
    // follows the DBList key to find them again.
    putNames(List, QStringLiteral("JoinList"), JoinList);
    putNames(List, QStringLiteral("DBList"), DBList);
    List.Put(QStringLiteral("Expanded"), Expanded);
    List.Put(QStringLiteral("Selected"), Selected);
}

// The parameter hides the member Name: within this method Name is the name the source is listed
// under, not the one read from its section. False means that the file or the section was not
// found; trouble with single databases does not change the result.
bool TSourceDef::Load(IniFile& File, const QString& Name) {
    if (!ModelFileThere(File))
        return false;
    const std::unique_ptr<TListVariant> list =
        TNTT::ReadSection(File, *this, Name + QStringLiteral("_Src"));
    if (!list)
        return false;
    try {
        for (const QString& databaseName : storedNames(*list, QStringLiteral("DBList"))) {
            TDBCtxt scratch;
            auto database = std::make_unique<TDBDef>(&scratch);
            // A database that does not load is left out, and the remaining ones are still read.
            if (!database->Load(File, databaseName))
                continue;
            database->Name = databaseName;
            // Everything below takes the name the source is listed under.
            database->SetSourceName(Name);
            // Taken from the database before the move below empties the pointer. The context must
            // name both source and database before AddFromContext takes over what it carries.
            scratch.SourceName = database->SourceName;
            scratch.DBName = databaseName;
            scratch.CarriedDB.Own(std::move(database));
            DBList.AddFromContext(scratch);
        }
    } catch (const EVantuError&) {
        // The source keeps the databases read so far.
    }
    return true;
}

// The source gets a file of its own, such as Sales_Src.Ini for a source Sales, opened by way of
// the parent's file. Its databases are saved through that file, not through File. The steps stop
// at the first failure, so no database is written when the description could not be.
bool TSourceDef::Save(IniFile& File) {
    const TSideFile own(File, Name + QStringLiteral("_Src.Ini"));
    return own && TNTT::WriteSection(*own.get(), *this) && DBList.SaveAll(*own.get());
}

// ---- Model ----

TModel::TModel(TContext_GE* Context) : TModelObject(Context) {
    SetObjectKind(ckNone);
    Description.Add(QStringLiteral("TheModel"));
    // Recovery has to come before the file test: a root file lost to an interrupted save would
    // otherwise be taken for a new model and replaced by an empty one.
    recoverFiles();
    // Still no root file, so the empty model is saved first, without backups, to give Load a
    // section to read.
    if (!QFileInfo(ModelFilePath(kModelFile)).isFile())
        saveFiles(false);
    IniFile file(ModelFilePath(kModelFile), IniFlush::EveryWrite);
    Load(file, kModelSection);
    // Comes after loading because the rows are made from the tree in memory. The result of Load is
    // not tested; a partly loaded model is catalogued as it stands.
    RebuildCatalogue();
}

TModel::~TModel() = default;

void TModel::recoverFiles() {
    // A warning that cannot be formatted or shown is dropped, so that it does not stop the model
    // from being constructed.
    auto warn = [](const QString& Text) {
        try {
            BeepMessageDlg(Format(TranslateText(Text), ModelFolder()), mtWarning);
        } catch (const EVantuError&) {
        }
    };
    switch (RecoverModelSave()) {
    case TSaveRecovery::Completed:
        warn(QStringLiteral("A save of the database model was cut off; it has been completed : "
                            "%s"));
        break;
    case TSaveRecovery::RolledBack:
        warn(QStringLiteral("A save of the database model was cut off; the model saved before "
                            "it is kept : %s"));
        break;
    case TSaveRecovery::None:
        break;
    }
    // Never an empty model in place of one whose file went: its backups are taken first.
    if (!QFileInfo(ModelFilePath(kModelFile)).isFile() && RestoreModelBackups(kModelFile))
        warn(QStringLiteral("File of database model not found; the model was restored from its "
                            "backups : %s"));
}

TSourceDef* TModel::namedSource(const TContext_GE& Context) const {
    return Sources.FindSource(Context);
}

// Sources are added here; other kinds go to the source the context names, which routes them
// further. An unknown source leaves the model unchanged, and an ETablestoreError is swallowed, so
// success can be confirmed with Find.
void TModel::InsertMObject(TContext_GE& Context) {
    try {
        if (isSourceKind(Context))
            Sources.AddFromContext(Context);
        else if (TSourceDef* source = namedSource(Context))
            source->InsertMObject(Context);
    } catch (const ETablestoreError&) {
    }
}

void TModel::DeleteMObject(TContext_GE& Context) {
    try {
        if (isSourceKind(Context))
            Sources.DeleteFromContext(Context);
        else if (TSourceDef* source = namedSource(Context))
            source->DeleteMObject(Context);
    } catch (const ETablestoreError&) {
    }
}

TModelObject* TModel::CreateMObject(TContext_GE& Context) {
    try {
        if (isSourceKind(Context)) {
            auto* source = dynamic_cast<TSrcCtxt*>(&Context);
            if (!source)
                return nullptr;
            // As with databases, the context owns the new source until an insert takes it into
            // Sources. Creating one does not make it findable.
            source->CarriedSource.Own(std::make_unique<TSourceDef>(&Context));
            return source->CarriedSource.Object();
        }
        if (TSourceDef* source = namedSource(Context))
            return source->CreateMObject(Context);
    } catch (const EVantuError&) {
    }
    return nullptr;
}

void TModel::GetMObjectNames(TContext_GE& Context, QStringList& List) {
    if (isSourceKind(Context))
        Sources.GetNames(List);
    else if (TSourceDef* source = namedSource(Context))
        source->GetMObjectNames(Context, List);
}

// Answers like Find for objects below a source, and null for a source even when it exists.
TModelObject* TModel::GetTempMObjet(TContext_GE& Context) {
    return isSourceKind(Context) ? nullptr : Find(Context);
}

TModelObject* TModel::Find(TContext_GE& Context) {
    try {
        if (isSourceKind(Context))
            return Sources.FindSource(Context);
        if (TSourceDef* source = namedSource(Context))
            return source->Find(Context);
    } catch (const EVantuError&) {
    }
    return nullptr;
}

std::unique_ptr<TModelObject> TModel::Extract(TContext_GE& Context) {
    try {
        if (isSourceKind(Context))
            return Sources.ExtractSource(Context);
        if (TSourceDef* source = namedSource(Context))
            return source->Extract(Context);
    } catch (const EVantuError&) {
    }
    return nullptr;
}

void TModel::WriteSID(std::int32_t, std::int32_t) {
    try {
        // Sources are the top level, so they get 0 as parent. An exception ends the loop, leaving
        // later sources without rows, and is noted so that RebuildCatalogue can report the rebuild
        // as failed.
        for (std::int32_t i = 0; i < Sources.Count(); ++i)
            static_cast<TSourceDef*>(Sources.Definitions(i))->WriteSID(0, 0);
    } catch (const EVantuError&) {
        sidWriteFailed();
    }
}

void TModel::ReadSIDState() {
    ISidCatalogue* catalogue = sidCatalogue();
    if (!catalogue)
        return;
    try {
        // A refused start returns without the closing call; after a successful start EndReadState
        // runs even if reading a source raised an exception. Sources read before the error keep
        // their new state.
        if (!catalogue->BeginReadState())
            return;
        for (std::int32_t i = 0; i < Sources.Count(); ++i)
            static_cast<TSourceDef*>(Sources.Definitions(i))->ReadSIDState();
    } catch (const EVantuError&) {
    }
    catalogue->EndReadState();
}

// Nothing is taken from the list here; Load reads the SrcList key from it directly.
void TModel::ReadDescription(TListVariant&) {}

void TModel::WriteDescription(TListVariant& List) {
    List.Put(QStringLiteral("Name"), QStringLiteral("Model"));
    List.Put(QStringLiteral("Type"), QStringLiteral("Mdl"));
    TModelObject::WriteDescription(List);
    putNames(List, QStringLiteral("SrcList"), Sources);
}

// The section name passed in is ignored in favour of the fixed one. The result is false when the
// root file or its section cannot be read, or when a listed source has no file.
bool TModel::Load(IniFile& File, const QString&) {
    if (!ModelFileThere(File))
        return false;
    const std::unique_ptr<TListVariant> list = TNTT::ReadSection(File, *this, kModelSection);
    if (!list) {
        try {
            BeepMessageDlg(
                Format(TranslateText(QStringLiteral("File of database model is corrupted : %S")),
                       File.FileName()),
                mtWarning);
        } catch (const EVantuError&) {
        }
        return false;
    }
    bool result = true;
    for (const QString& name : storedNames(*list, QStringLiteral("SrcList"))) {
        TSrcCtxt scratch(name);
        // A source Sales is looked for as Sales_Src.Ini. Without a file the source is skipped and
        // the result turns false, but the others are still loaded.
        const QString path = ExistingModelFile(name + QStringLiteral("_Src.Ini"));
        if (path.isEmpty()) {
            result = false;
            continue;
        }
        IniFile file(path, IniFlush::EveryWrite);
        auto source = std::make_unique<TSourceDef>(&scratch);
        // A source whose file exists but does not load is skipped without changing the result.
        if (!source->Load(file, name))
            continue;
        // A section naming its definition otherwise (a damaged file) would have the next save
        // write it where no list finds it: the name it is listed under is its name.
        source->Name = name;
        scratch.CarriedSource.Own(std::move(source));
        Sources.AddFromContext(scratch);
    }
    return result;
}

bool TModel::Save(IniFile& File) {
    return TNTT::WriteSection(File, *this) && Sources.SaveAll(File);
}

bool TModel::saveFiles(bool Backup) {
    // The shared names are gathered from the whole tree before any file is opened, since they
    // affect how side files are named.
    TModelSave save(sharedNames());
    IniFile* root = save.Open(kModelFile);
    // A failed write is handed to the save as a reason instead of returning at once; Commit still
    // runs and its answer is the result. When the root file could not be opened, nothing is
    // written and Commit decides alone.
    if (root && !Save(*root))
        save.Spoil(QStringLiteral("A definition of the model could not be written"));
    return save.Commit(Backup);
}

bool TModel::SaveWithBackup() {
    return saveFiles(true);
}

void TModel::RebuildCatalogue() {
    // The catalogue in use, the model manager's over Sid as a rule; with none, the model
    // keeps no catalogue.
    ISidCatalogue* catalogue = sidCatalogue();
    if (!catalogue || !catalogue->BeginRebuild())
        return;
    // Failures noted in an earlier rebuild would otherwise make this one count as failed.
    // EndRebuild gets true when no failure was noted after this point.
    resetSidWriteFailures();
    try {
        WriteSID(0, 0);
    } catch (const EVantuError&) {
        sidWriteFailed();
    }
    catalogue->EndRebuild(!sidWriteFailuresNoted());
}

bool TModel::SaveCriterion(TCriterDef& Criterion, const TTableCtxt& Table) {
    try {
        QString source = Table.SourceName;
        QString database = Table.DBName;
        QString name = Table.TableName;
        // Find needs a context it may change, and Table is const, so a copy is searched. If the
        // table is found, its stored names replace the given ones for choosing the file; if not,
        // the given names are used.
        TTableCtxt path(Table.SourceName, Table.DBName, Table.TableName);
        if (const auto* table = static_cast<TTableDef*>(Find(path))) {
            source = table->SourceName;
            database = table->LDBName;
            name = table->Name;
        }
        // Where the table's filters are read from; else where the next save puts them.
        QString missing;
        QString file =
            ExistingSideFile(source, database, name, QStringLiteral("_Flt.Ini"), missing);
        // With no file to read from yet, the name is built as a save would build it, including
        // whether several databases use the table name. The lookup is in lower case because
        // sharedNames stores its keys that way.
        if (file.isEmpty())
            file = ModelFilePath(SideFileName(source, database, name, QStringLiteral("_Flt.Ini"),
                                              sharedNames().contains(name.toLower())));
        if (file.isEmpty())
            return false;
        // Written straight to the filter file, outside a TModelSave, so the rest of the model is
        // not saved with it.
        IniFile filters(file, IniFlush::EveryWrite);
        return Criterion.Save(filters);
    } catch (const EVantuError&) {
        return false;
    }
}

QString TModel::GetDatabaseName(TDBCtxt& Context) {
    // The database holding the table, query or filter the context names, when one does: a
    // source of several databases otherwise answered its last one for an object of another.
    const bool inDatabase = Context.ContextKind != ckSource && Context.ContextKind != ckDatabase &&
                            Context.ContextKind != ckJoin && Context.ContextKind != ckNone;
    try {
        if (TSourceDef* source = namedSource(Context); source && inDatabase) {
            QStringList names;
            source->DBList.GetNames(names);
            for (const QString& name : names) {
                // The search works by changing the context. On success it is left naming the
                // database returned.
                Context.DBName = name;
                if (source->Find(Context))
                    return name;
            }
        }
    } catch (const EVantuError&) {
    }
    // Reached for sources, databases and joins, and when no database holds the object. With the
    // kind set to database, each listed name that is found replaces the result, so the last one
    // wins: databases A and B give B. The kind is restored on return, but DBName stays at the last
    // name tried.
    TKindFor kind(Context, ckDatabase);
    QString result;
    try {
        TSourceDef* source = namedSource(Context);
        if (!source)
            return result;
        QStringList names;
        source->DBList.GetNames(names);
        for (const QString& name : names) {
            Context.DBName = name;
            if (source->Find(Context))
                result = name;
        }
    } catch (const EVantuError&) {
    }
    return result;
}

QString TModel::GetTableOfFilter(TFilterCtxt& Context) {
    try {
        TSourceDef* source = namedSource(Context);
        if (!source)
            return {};
        // the named database first, then every other one of the source: the context of a
        // filter may name its source only
        QStringList names{Context.DBName};
        QStringList others;
        source->DBList.GetNames(others);
        for (const QString& name : others)
            if (name != Context.DBName)
                names << name;
        // Put back when no table has the filter. On a hit the context keeps the database and table
        // found, so the caller can go on using it to reach the filter.
        const QString given = Context.DBName;
        for (const QString& name : names) {
            Context.DBName = name;
            TDBDef* database = source->DBList.FindDB(Context);
            // An empty or unknown database name finds nothing and is passed over; the source's
            // other databases still get their turn.
            if (!database)
                continue;
            for (std::int32_t i = 0; i < database->TblList.Count(); ++i) {
                if (database->TblList.Tables(i)->FilterList.FindFilter(Context)) {
                    Context.TableName = database->TblList.Strings(i);
                    return Context.TableName;
                }
            }
        }
        Context.DBName = given;
    } catch (const EVantuError&) {
    }
    return {};
}

// Renames a query in memory; the files change at the next save. An unknown source, database or old
// name leaves everything as it was.
void TModel::RenameQuery(const QString& SourceName, const QString& DatabaseName,
                         const QString& OldName, const QString& NewName) {
    TSourceDef* source = Sources.FindByName(SourceName);
    TDBDef* database = source ? source->DBList.FindByName(DatabaseName) : nullptr;
    if (!database || !database->QueryList.FindByName(OldName))
        return;
    // The name is held twice, by the list entry and by the definition. Both must change, or the
    // next save would list the query under one name and write it under the other.
    database->QueryList.Rename(OldName, NewName);
    if (TQueryDef* query = database->QueryList.FindByName(NewName))
        query->Name = NewName;
}

// Collects, in lower case, the table and query names used by more than one database. If two
// databases have a table Orders, the set holds "orders". A table and a query of the same name
// within one database do not make it shared.
QSet<QString> TModel::sharedNames() const {
    // Each name with the first database seen using it; a second database makes it shared.
    QHash<QString, const TDBDef*> firstUser;
    QSet<QString> shared;
    // Databases are compared by address, so two sources that each have a database of the same name
    // count as two users.
    auto note = [&](const QString& Name, const TDBDef* Database) {
        const QString key = Name.toLower();
        const auto found = firstUser.constFind(key);
        if (found == firstUser.constEnd())
            firstUser.insert(key, Database);
        else if (found.value() != Database)
            shared.insert(key);
    };
    for (std::int32_t s = 0; s < Sources.Count(); ++s) {
        const auto* source = static_cast<const TSourceDef*>(Sources.Definitions(s));
        for (std::int32_t d = 0; d < source->DBList.Count(); ++d) {
            const auto* database = static_cast<const TDBDef*>(source->DBList.Definitions(d));
            for (std::int32_t t = 0; t < database->TblList.Count(); ++t)
                note(database->TblList.Tables(t)->Name, database);
            for (std::int32_t q = 0; q < database->QueryList.Count(); ++q)
                note(database->QueryList.Queries(q)->Name, database);
        }
    }
    return shared;
}

} // namespace vantu::tablestore
