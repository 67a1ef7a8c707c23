/*
 * Builds contexts from names or "key=value" lines, writes names back as such lines, and has the
 * model look up the definitions the names stand for. Each class adds one level to its base:
 * reading, writing and resolving run the base's part first, while Clear releases its own level
 * before the base's. Look-ups use the context itself, with its kind switched to the level sought
 * and then restored. CreateContextFromKeys ties this together by choosing the class for a node
 * kind and handing the new context to a list.
 */
#include "tablestore/STContext.h"

namespace vantu::tablestore {

namespace {

// The source, database, table and query keys serve both reading and writing; a changed spelling
// would leave lines written under the old one unread.
const QString kSourceName = QStringLiteral("SourceName");
const QString kDBName = QStringLiteral("LDBName");
const QString kTableName = QStringLiteral("LTableName");
const QString kFilterName = QStringLiteral("FilterName");
const QString kQueryName = QStringLiteral("QueryName");
const QString kSPName = QStringLiteral("SPName");
const QString kJoinName = QStringLiteral("JoinName");
const QString kFieldName = QStringLiteral("FieldName");

QString keyLine(const QString& Key, const QString& Name) {
    return Key + QLatin1Char('=') + Name;
}

// Puts the context's kind back however the look-up ends.
class TKindGuard {
public:
    // m_previous is taken before the body overwrites the kind, so the destructor has the old value
    // to put back.
    TKindGuard(TContext_GE& Context, TContextKind Kind)
        : m_context(Context), m_previous(Context.ContextKind) {
        Context.ContextKind = Kind;
    }
    ~TKindGuard() { m_context.ContextKind = m_previous; }
    TKindGuard(const TKindGuard&) = delete;
    TKindGuard& operator=(const TKindGuard&) = delete;

private:
    TContext_GE& m_context;
    TContextKind m_previous;
};

} // namespace

// Splits at the first "=", so "FilterName=a=b" gives "a=b". Lines without "=" are passed over, and
// nothing is trimmed: a blank before the "=" makes the key differ.
QString keyValue(const QStringList& Lines, const QString& Key) {
    for (const QString& line : Lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).compare(Key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

// Find gets the whole context, whatever its depth, and the switched kind marks the level sought.
// The guard ends after the result is computed, or when Find throws. The context is written to
// meanwhile, so no other thread may use it during the look-up.
TModelObject* TContext_GE::findAs(TModelObject& Model, TContextKind Kind) {
    TKindGuard kind(*this, Kind);
    return Model.Find(*this);
}

// ---- Source ----

std::unique_ptr<TSrcCtxt> TSrcCtxt::CreateFromKeys(const QStringList& Lines) {
    auto context = std::make_unique<TSrcCtxt>();
    context->readKeys(Lines);
    return context;
}

// Works for a context of any depth below TSrcCtxt; otherwise the name stays empty. Carried and
// resolved definitions are not taken along.
std::unique_ptr<TSrcCtxt> TSrcCtxt::CreateCopy(const TContext_GE& Other) {
    auto context = std::make_unique<TSrcCtxt>();
    if (const auto* source = dynamic_cast<const TSrcCtxt*>(&Other))
        context->SourceName = source->SourceName;
    return context;
}

// The definition is asked of the model for the copy's names, not taken from this context, and is
// held with Refer, so the copy does not free it.
std::unique_ptr<TSrcCtxt> TSrcCtxt::Duplicate(TModelObject& Model) const {
    auto copy = std::make_unique<TSrcCtxt>(SourceName);
    if (CarriedSource.Assigned())
        copy->CarriedSource.Refer(Model.GetTempMObjet(*copy));
    return copy;
}

// Not virtual: a class with its own readKeys hides this one and calls it by name, so
// CreateFromKeys has to work on the concrete type.
void TSrcCtxt::readKeys(const QStringList& Lines) {
    SourceName = keyValue(Lines, kSourceName);
}

// Leaves ContextKind and the resolved references as they were; a later ResolveDef replaces the
// references.
void TSrcCtxt::Clear() {
    CarriedSource.Clear();
    SourceName.clear();
}

void TSrcCtxt::WriteKeys(QStringList& Lines) const {
    Lines.append(keyLine(kSourceName, SourceName));
}

// Stores whatever Find returns, null included, so Assigned() tells afterwards whether the source
// was found, and an earlier result does not linger.
void TSrcCtxt::ResolveDef(TModelObject& Model) {
    ResolvedSource.Set(findAs(Model, ckSource));
}

// ---- Database ----

TDBCtxt::TDBCtxt(const QString& Source, const QString& Database) : TDBCtxt() {
    // The default constructor it delegates to sets the kind. A delegating constructor cannot
    // initialise members in its list, so the names are assigned here.
    SourceName = Source;
    DBName = Database;
}

std::unique_ptr<TDBCtxt> TDBCtxt::CreateFromKeys(const QStringList& Lines) {
    auto context = std::make_unique<TDBCtxt>();
    context->readKeys(Lines);
    return context;
}

// A context that is not of the database level or below, such as a source or a join, fails the cast
// and gives empty names: even its source name is not copied.
std::unique_ptr<TDBCtxt> TDBCtxt::CreateFrom(const TContext_GE& Other) {
    auto context = std::make_unique<TDBCtxt>();
    if (const auto* database = dynamic_cast<const TDBCtxt*>(&Other)) {
        context->SourceName = database->SourceName;
        context->DBName = database->DBName;
    }
    return context;
}

std::unique_ptr<TDBCtxt> TDBCtxt::Duplicate(TModelObject& Model) const {
    auto copy = std::make_unique<TDBCtxt>(SourceName, DBName);
    // Only the database level is looked at; a source definition carried beside it is not passed on
    // to the copy.
    if (CarriedDB.Assigned())
        copy->CarriedDB.Refer(Model.GetTempMObjet(*copy));
    return copy;
}

std::unique_ptr<TSrcCtxt> TDBCtxt::SourceContext() const {
    return std::make_unique<TSrcCtxt>(SourceName);
}

void TDBCtxt::readKeys(const QStringList& Lines) {
    TSrcCtxt::readKeys(Lines);
    DBName = keyValue(Lines, kDBName);
}

void TDBCtxt::Clear() {
    // A database definition the context owns is freed before the base frees the source one.
    CarriedDB.Clear();
    TSrcCtxt::Clear();
    DBName.clear();
}

void TDBCtxt::WriteKeys(QStringList& Lines) const {
    TSrcCtxt::WriteKeys(Lines);
    Lines.append(keyLine(kDBName, DBName));
}

void TDBCtxt::ResolveDef(TModelObject& Model) {
    TSrcCtxt::ResolveDef(Model);
    ResolvedDB.Set(findAs(Model, ckDatabase));
}

// ---- Table ----

TTableCtxt::TTableCtxt(const QString& Source, const QString& Database, const QString& Table)
    : TTableCtxt() {
    SourceName = Source;
    DBName = Database;
    TableName = Table;
}

std::unique_ptr<TTableCtxt> TTableCtxt::CreateFromKeys(const QStringList& Lines) {
    auto context = std::make_unique<TTableCtxt>();
    context->readKeys(Lines);
    return context;
}

// Not virtual: called on a filter, field or index context it gives a plain table context, without
// the lower name.
std::unique_ptr<TTableCtxt> TTableCtxt::Duplicate(TModelObject& Model) const {
    auto copy = std::make_unique<TTableCtxt>(SourceName, DBName, TableName);
    if (CarriedTable.Assigned())
        copy->CarriedTable.Refer(Model.GetTempMObjet(*copy));
    return copy;
}

std::unique_ptr<TDBCtxt> TTableCtxt::DBContext() const {
    return std::make_unique<TDBCtxt>(SourceName, DBName);
}

void TTableCtxt::readKeys(const QStringList& Lines) {
    TDBCtxt::readKeys(Lines);
    TableName = keyValue(Lines, kTableName);
}

void TTableCtxt::Clear() {
    CarriedTable.Clear();
    TDBCtxt::Clear();
    TableName.clear();
}

// Source "Main", database "Shop" and table "Orders" give "SourceName=Main", "LDBName=Shop" and
// "LTableName=Orders", which readKeys turns back into the same three names.
void TTableCtxt::WriteKeys(QStringList& Lines) const {
    TDBCtxt::WriteKeys(Lines);
    Lines.append(keyLine(kTableName, TableName));
}

// Makes three look-ups in order: source, database, table. A miss at one level does not stop the
// next ones.
void TTableCtxt::ResolveDef(TModelObject& Model) {
    TDBCtxt::ResolveDef(Model);
    ResolvedTable.Set(findAs(Model, ckTable));
}

// ---- Filter and criterion ----

TFilterCtxt::TFilterCtxt(const QString& Source, const QString& Database, const QString& Table,
                         const QString& Filter)
    : TFilterCtxt() {
    SourceName = Source;
    DBName = Database;
    TableName = Table;
    FilterName = Filter;
}

std::unique_ptr<TFilterCtxt> TFilterCtxt::CreateFromKeys(const QStringList& Lines) {
    auto context = std::make_unique<TFilterCtxt>();
    context->readKeys(Lines);
    return context;
}

void TFilterCtxt::readKeys(const QStringList& Lines) {
    TTableCtxt::readKeys(Lines);
    FilterName = keyValue(Lines, kFilterName);
}

void TFilterCtxt::Clear() {
    CarriedFilter.Clear();
    FilterName.clear();
    TTableCtxt::Clear();
}

void TFilterCtxt::ResolveDef(TModelObject& Model) {
    TTableCtxt::ResolveDef(Model);
    ResolvedFilter.Set(findAs(Model, ckFilter));
}

TCriterCtxt::TCriterCtxt(const QString& Source, const QString& Database, const QString& Table,
                         const QString& Filter, const QString& Criterion)
    : TCriterCtxt() {
    SourceName = Source;
    DBName = Database;
    TableName = Table;
    FilterName = Filter;
    CriterionName = Criterion;
}

void TCriterCtxt::Clear() {
    CarriedCriterion.Clear();
    CriterionName.clear();
    TFilterCtxt::Clear();
}

void TCriterCtxt::ResolveDef(TModelObject& Model) {
    TFilterCtxt::ResolveDef(Model);
    ResolvedCriterion.Set(findAs(Model, ckCriterion));
}

// ---- Field and index ----

TFieldCtxt::TFieldCtxt(const QString& Source, const QString& Database, const QString& Table,
                       const QString& Field)
    : TFieldCtxt() {
    SourceName = Source;
    DBName = Database;
    TableName = Table;
    FieldName = Field;
}

std::unique_ptr<TFieldCtxt> TFieldCtxt::CreateFromKeys(const QStringList& Lines) {
    auto context = std::make_unique<TFieldCtxt>();
    // The table part fills the source, database and table names; the class has no reader of its
    // own, so the field name is added below.
    context->TTableCtxt::readKeys(Lines);
    context->FieldName = keyValue(Lines, kFieldName);
    return context;
}

std::unique_ptr<TTableCtxt> TFieldCtxt::TableContext() const {
    return std::make_unique<TTableCtxt>(SourceName, DBName, TableName);
}

void TFieldCtxt::Clear() {
    CarriedField.Clear();
    TTableCtxt::Clear();
    FieldName.clear();
}

void TFieldCtxt::ResolveDef(TModelObject& Model) {
    TTableCtxt::ResolveDef(Model);
    ResolvedField.Set(findAs(Model, ckField));
}

TIndexCtxt::TIndexCtxt(const QString& Source, const QString& Database, const QString& Table,
                       const QString& Index)
    : TIndexCtxt() {
    SourceName = Source;
    DBName = Database;
    TableName = Table;
    IndexName = Index;
}

void TIndexCtxt::Clear() {
    CarriedIndex.Clear();
    TTableCtxt::Clear();
    IndexName.clear();
}

void TIndexCtxt::ResolveDef(TModelObject& Model) {
    TTableCtxt::ResolveDef(Model);
    ResolvedIndex.Set(findAs(Model, ckIndex));
}

// ---- Query and query field ----

TQueryCtxt::TQueryCtxt(const QString& Source, const QString& Database, const QString& Query)
    : TQueryCtxt() {
    SourceName = Source;
    DBName = Database;
    QueryName = Query;
}

std::unique_ptr<TQueryCtxt> TQueryCtxt::CreateFromKeys(const QStringList& Lines) {
    auto context = std::make_unique<TQueryCtxt>();
    context->readKeys(Lines);
    return context;
}

std::unique_ptr<TQueryCtxt> TQueryCtxt::CreateFrom(const TContext_GE& Other) {
    auto context = std::make_unique<TQueryCtxt>();
    if (const auto* database = dynamic_cast<const TDBCtxt*>(&Other)) {
        context->SourceName = database->SourceName;
        context->DBName = database->DBName;
    }
    // A query field context is also a TQueryCtxt, so the cast alone would let it through; the kind
    // check leaves its query name out. From a query field Main/Shop/Totals/Sum only "Main" and
    // "Shop" are copied.
    if (const auto* query = dynamic_cast<const TQueryCtxt*>(&Other);
        query && Other.ContextKind == ckQuery)
        context->QueryName = query->QueryName;
    return context;
}

std::unique_ptr<TQueryCtxt> TQueryCtxt::Duplicate(TModelObject& Model) const {
    auto copy = std::make_unique<TQueryCtxt>(SourceName, DBName, QueryName);
    if (CarriedQuery.Assigned())
        copy->CarriedQuery.Refer(Model.GetTempMObjet(*copy));
    return copy;
}

std::unique_ptr<TDBCtxt> TQueryCtxt::DBContext() const {
    return std::make_unique<TDBCtxt>(SourceName, DBName);
}

void TQueryCtxt::readKeys(const QStringList& Lines) {
    TDBCtxt::readKeys(Lines);
    QueryName = keyValue(Lines, kQueryName);
}

void TQueryCtxt::Clear() {
    CarriedQuery.Clear();
    QueryName.clear();
    TDBCtxt::Clear();
}

void TQueryCtxt::WriteKeys(QStringList& Lines) const {
    TDBCtxt::WriteKeys(Lines);
    Lines.append(keyLine(kQueryName, QueryName));
}

void TQueryCtxt::ResolveDef(TModelObject& Model) {
    TDBCtxt::ResolveDef(Model);
    ResolvedQuery.Set(findAs(Model, ckQuery));
}

TQFieldCtxt::TQFieldCtxt(const QString& Source, const QString& Database, const QString& Query,
                         const QString& Field)
    : TQFieldCtxt() {
    SourceName = Source;
    DBName = Database;
    QueryName = Query;
    FieldName = Field;
}

std::unique_ptr<TQFieldCtxt> TQFieldCtxt::CreateFromKeys(const QStringList& Lines) {
    auto context = std::make_unique<TQFieldCtxt>();
    context->readKeys(Lines);
    context->FieldName = keyValue(Lines, kFieldName);
    return context;
}

std::unique_ptr<TQueryCtxt> TQFieldCtxt::QueryContext() const {
    return std::make_unique<TQueryCtxt>(SourceName, DBName, QueryName);
}

void TQFieldCtxt::Clear() {
    CarriedQField.Clear();
    FieldName.clear();
    TQueryCtxt::Clear();
}

// Resolves source, database, query and then the field; the table level is not on this path, so no
// table is looked up.
void TQFieldCtxt::ResolveDef(TModelObject& Model) {
    TQueryCtxt::ResolveDef(Model);
    ResolvedQField.Set(findAs(Model, ckQField));
}

// ---- Stored procedure and join ----

std::unique_ptr<TSPCtxt> TSPCtxt::CreateFromKeys(const QStringList& Lines) {
    auto context = std::make_unique<TSPCtxt>();
    context->readKeys(Lines);
    context->SPName = keyValue(Lines, kSPName);
    return context;
}

std::unique_ptr<TJoinCtxt> TJoinCtxt::CreateFromKeys(const QStringList& Lines) {
    auto context = std::make_unique<TJoinCtxt>();
    // The inherited reader fills the source name alone, since a join hangs directly below its
    // source; a database line is ignored.
    context->readKeys(Lines);
    context->JoinName = keyValue(Lines, kJoinName);
    return context;
}

// ---- Contexts from key lines ----

void CreateContextFromKeys(TCtxtType NodeKind, const QStringList& Lines, TStringListPlus& List) {
    switch (NodeKind) {
    case ctSource: {
        auto context = TSrcCtxt::CreateFromKeys(Lines);
        // The name is copied out before the call: the order in which arguments are evaluated is
        // not fixed, so the context could already be moved from when its name is read. The cases
        // below keep to the same order.
        const QString name = context->SourceName;
        List.AddObject(name, std::move(context));
        break;
    }
    case ctTable: {
        auto context = TTableCtxt::CreateFromKeys(Lines);
        const QString name = context->TableName;
        List.AddObject(name, std::move(context));
        break;
    }
    case ctSP: {
        auto context = TSPCtxt::CreateFromKeys(Lines);
        const QString name = context->SPName;
        List.AddObject(name, std::move(context));
        break;
    }
    case ctQuery: {
        auto context = TQueryCtxt::CreateFromKeys(Lines);
        const QString name = context->QueryName;
        List.AddObject(name, std::move(context));
        break;
    }
    // Both kinds give the same class and ContextKind, so the new context does not show which of
    // the two was asked for.
    case ctFilter:
    case ctFilterDefault: {
        auto context = TFilterCtxt::CreateFromKeys(Lines);
        const QString name = context->FilterName;
        List.AddObject(name, std::move(context));
        break;
    }
    case ctJoin: {
        auto context = TJoinCtxt::CreateFromKeys(Lines);
        const QString name = context->JoinName;
        List.AddObject(name, std::move(context));
        break;
    }
    case ctField: {
        auto context = TFieldCtxt::CreateFromKeys(Lines);
        const QString name = context->FieldName;
        List.AddObject(name, std::move(context));
        break;
    }
    case ctQField: {
        auto context = TQFieldCtxt::CreateFromKeys(Lines);
        const QString name = context->FieldName;
        List.AddObject(name, std::move(context));
        break;
    }
    default:
        break;
    }
}

} // namespace vantu::tablestore
