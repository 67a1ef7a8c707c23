/*
 * Keeps one model in memory and passes it the work on definitions that callers address by context.
 * Steps that touch the Sid catalogue go through one wrapper, which settles the catalogue in use
 * before the model runs. New names come from walking the model's lists, from source to database to
 * table or query, and counting up to a free number. Distinct values take another path: a statement
 * built for the answer module's access kind is opened on that module, which is made on demand.
 */
#include "tablestore/STModelManager.h"

#include "common/zEnumDefs.h"
#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniText.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDataModule.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"

namespace vantu::tablestore {

namespace {

// Names compare as the model's lists and files take them: in any letter case, of every script.
// Folding A to Z alone let "été" pass beside "Été", which a list and a file take for one name:
// the second definition replaced the first without a word.
bool containsName(const QStringList& Names, const QString& Name) {
    for (const QString& name : Names)
        if (SameIniName(name, Name))
            return true;
    return false;
}

// Gaps are filled first: with "query 1" and "Query 3" taken, 1 is refused despite its letter case
// and "Query 2" comes back. Taken is finite, so the loop ends.
QString firstFreeName(const QString& Stem, const QStringList& Taken) {
    for (std::int32_t n = 1;; ++n) {
        const QString name = Stem + QString::number(n);
        if (!containsName(Taken, name))
            return name;
    }
}

QString bracketed(const QString& Name) {
    // replace() changes its string in place, so it works on a copy. Inside brackets only the
    // closing one could end the name early: a]b becomes [a]]b].
    return u'[' + QString(Name).replace(u']', QStringLiteral("]]")) + u']';
}

QString doubleQuoted(const QString& Name) {
    return u'"' + QString(Name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

// With table Orders and field City, kinds 5 and 6 give SELECT DISTINCT [City] FROM [Orders], and
// kind 7 gives SELECT DISTINCT "Orders"."City" FROM "Orders".
QString DistinctValuesStatement(std::uint8_t AccessKind, const QString& Table,
                                const QString& Field) {
    switch (AccessKind) {
    case 5:
    case 6:
        return QStringLiteral("SELECT DISTINCT ") + bracketed(Field) + QStringLiteral(" FROM ") +
               bracketed(Table);
    case 7:
        return QStringLiteral("SELECT DISTINCT ") + doubleQuoted(Table) + u'.' +
               doubleQuoted(Field) + QStringLiteral(" FROM ") + doubleQuoted(Table);
    default:
        return {};
    }
}

template <class F> void TModelManager::withCatalogue(F&& Step) {
    if (sidCatalogue()) {
        Step();
        return;
    }
    // The guard lives to the end of this function, so m_catalogue is in use for the whole of Step.
    const TScopedSidCatalogue inUse(&m_catalogue);
    Step();
}

TModelManager::TModelManager() {
    withCatalogue([this] { Model = std::make_unique<TModel>(); });
}

TModelManager::~TModelManager() {
    // Left to themselves the members go in reverse order of declaration, m_catalogue before Model;
    // the explicit resets free the model while the catalogue still exists.
    m_dataModule.reset();
    Model.reset();
}

void TModelManager::Reload() {
    // Freed first so that the former and the new model never exist together; the assignment alone
    // would build the new one before dropping the old.
    Model.reset();
    withCatalogue([this] { Model = std::make_unique<TModel>(); });
}

void TModelManager::AddDef(TContext_GE& Context) {
    Model->InsertMObject(Context);
}

void TModelManager::DeleteDef(TContext_GE& Context) {
    Model->DeleteMObject(Context);
}

TModelObject* TModelManager::CreateDef(TContext_GE& Context) {
    return Model->CreateMObject(Context);
}

void TModelManager::GetNames(TContext_GE& Context, QStringList& List) {
    Model->GetMObjectNames(Context, List);
}

TModelObject* TModelManager::GetDef(TContext_GE& Context) {
    return Model->Find(Context);
}

std::unique_ptr<TModelObject> TModelManager::ExtractDef(TContext_GE& Context) {
    return Model->Extract(Context);
}

QString TModelManager::GetDatabaseName(TDBCtxt& Context) {
    return Model->GetDatabaseName(Context);
}

QString TModelManager::GetTableOfFilter(TFilterCtxt& Context) {
    return Model->GetTableOfFilter(Context);
}

void TModelManager::RenameQuery(const QString& SourceName, const QString& DatabaseName,
                                const QString& OldName, const QString& NewName) {
    Model->RenameQuery(SourceName, DatabaseName, OldName, NewName);
}

bool TModelManager::SaveCriterion(TCriterDef& Criterion, const TTableCtxt& Table) {
    return Model->SaveCriterion(Criterion, Table);
}

void TModelManager::ReadSIDState() {
    withCatalogue([this] { Model->ReadSIDState(); });
}

bool TModelManager::SaveModel() {
    const bool saved = Model->SaveWithBackup();
    // The rebuild does not depend on saved: the catalogue follows the model in memory even when
    // the files were not written, and the answer speaks only of the files.
    withCatalogue([this] { Model->RebuildCatalogue(); });
    return saved;
}

QString TModelManager::NewSourceName() {
    QStringList names;
    for (std::int32_t i = 0; i < Model->Sources.Count(); ++i)
        names << static_cast<TSourceDef*>(Model->Sources.Definitions(i))->Name;
    return firstFreeName(QStringLiteral("Database Connection "), names);
}

QString TModelManager::NewFilterName() {
    QStringList names;
    GetAllFilterNames(names);
    return firstFreeName(QStringLiteral("Filter "), names);
}

QString TModelManager::NewQueryName() {
    QStringList names;
    GetAllQueryNames(names);
    return firstFreeName(QStringLiteral("Query "), names);
}

void TModelManager::GetAllFilterNames(QStringList& List) {
    for (std::int32_t s = 0; s < Model->Sources.Count(); ++s) {
        auto* source = static_cast<TSourceDef*>(Model->Sources.Definitions(s));
        for (std::int32_t d = 0; d < source->DBList.Count(); ++d) {
            auto* database = static_cast<TDBDef*>(source->DBList.Definitions(d));
            for (std::int32_t t = 0; t < database->TblList.Count(); ++t) {
                const TFilterLst& filters = database->TblList.Tables(t)->FilterList;
                for (std::int32_t f = 0; f < filters.Count(); ++f)
                    List << filters.Filters(f)->Name;
            }
        }
    }
}

void TModelManager::GetAllQueryNames(QStringList& List) {
    for (std::int32_t s = 0; s < Model->Sources.Count(); ++s) {
        auto* source = static_cast<TSourceDef*>(Model->Sources.Definitions(s));
        for (std::int32_t d = 0; d < source->DBList.Count(); ++d) {
            const TQryLst& queries = static_cast<TDBDef*>(source->DBList.Definitions(d))->QueryList;
            for (std::int32_t q = 0; q < queries.Count(); ++q)
                List << queries.Queries(q)->Name;
        }
    }
}

bool TModelManager::FilterNameExists(const QString& Name) {
    QStringList names;
    GetAllFilterNames(names);
    return containsName(names, Name);
}

bool TModelManager::QueryNameExists(const QString& Name) {
    QStringList names;
    GetAllQueryNames(names);
    return containsName(names, Name);
}

TTablestoreDTModule& TModelManager::DataModule() {
    // The module outlives Reload, which replaces only the model; the reference holds until the
    // manager is destroyed.
    if (!m_dataModule)
        m_dataModule = std::make_unique<TTablestoreDTModule>();
    return *m_dataModule;
}

void TModelManager::GetDistinctValues(const QStringList& Request, QStringList& Trace,
                                      bool& Failed) {
    Trace.clear();
    Failed = true;
    TTablestoreDTModule& module = DataModule();
    // value() gives an empty string for an entry Request lacks, so a short list is not read out of
    // range.
    const QString table = Request.value(0);
    const QString field = Request.value(1);
    module.qSelect.Close();
    Trace << QStringLiteral("SelectType=") +
                 QString::fromLatin1(
                     EnumIdentifier(static_cast<TTablesTypes>(module.AccessKind)).data(),
                     static_cast<qsizetype>(
                         EnumIdentifier(static_cast<TTablesTypes>(module.AccessKind)).size()));
    const QString statement = DistinctValuesStatement(module.AccessKind, table, field);
    // An access kind other than 5, 6 or 7 ends here, with the select answer closed and only
    // SelectType in Trace.
    if (statement.isEmpty())
        return;
    module.qSelect.SQL = QStringList{statement};
    module.qSelect.Params.clear();
    Trace << QStringLiteral("SQL=") + statement;
    if (module.qSelect.Open()) {
        Failed = false;
        return;
    }
    BeepMessageDlg(TranslateText(module.qSelect.LastError()), mtError);
}

bool TModelManager::SetDefaultFilter(TFilterCtxt& Context) {
    try {
        const TContextKind kind = Context.ContextKind;
        // The context poses as a table context for this one search, so that Find answers with the
        // table and not the filter; its own kind comes back right after.
        Context.ContextKind = ckTable;
        TModelObject* found = Model->Find(Context);
        Context.ContextKind = kind;
        auto* table = dynamic_cast<TTableDef*>(found);
        // dynamic_cast gives null both for a null answer and for a definition that is not a table,
        // so one test covers the two.
        if (!table)
            return true;
        for (std::int32_t i = 0; i < table->FilterList.Count(); ++i) {
            TFilterDef* filter = table->FilterList.Filters(i);
            // Each filter's flag is overwritten, which clears a former default in the same pass.
            // With a name that no filter of the table has, none stays default and the answer is
            // still false.
            filter->Defaut = filter->Name == Context.FilterName;
        }
        return false;
    } catch (const EVantuError&) {
        return true;
    }
}

} // namespace vantu::tablestore
