#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STModelObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <typeinfo>

// A context is a path into the data-source model: the names of a source, a database, a table
// or query and of a node below it, with a kind telling which level the path addresses. The
// model's operations take one and pass it down level by level. At each level a context may
// carry a definition (a new one, or one taken out of the model) and holds the definition the
// model resolves for its names.
namespace vantu::tablestore {

// The definitions of the model's levels, declared with the model's own modules. Code here
// reaches them as TModelObject; the typed accessors below are templates, compiled where the
// definitions are known.
class TSourceDef;
class TDBDef;
class TTableDef;
class TFilterDef;
class TCriterDef;
class TFieldDef;
class TIndexDef;
class TQueryDef;
class TQFieldDef;

// The level a context (or a definition's ObjectKind) addresses.
enum TContextKind : std::uint8_t {
    ckSource = 0,
    ckQuery = 1,
    ckJoin = 2,
    ckFilter = 3,
    ckNone = 5, // no particular level: the model root, lists of any member
    ckDatabase = 6,
    ckTable = 7,
    ckSP = 8,
    ckField = 9,
    ckIndex = 10,
    ckCriterion = 11,
    ckQField = 12
};

// The definition a context carries for one level. A new definition (CreateMObject) or one
// taken out of the model (Extract) is the context's own until InsertMObject hands it to the
// model's list; from then on, as in a copy made by Duplicate, the context only refers to it.
// Clearing or destroying the context frees only what it still owns.
template <class T> class TCarriedDef {
public:
    TCarriedDef() = default;
    TCarriedDef(const TCarriedDef&) = delete;
    TCarriedDef& operator=(const TCarriedDef&) = delete;

    bool Assigned() const noexcept { return m_object != nullptr; }
    bool Owned() const noexcept { return m_owned != nullptr; }
    TModelObject* Object() const noexcept { return m_object; }
    template <class D = T> D* Get() const { return static_cast<D*>(m_object); }

    // The context owns the definition.
    void Own(std::unique_ptr<TModelObject> Definition) {
        m_owned = std::move(Definition);
        m_object = m_owned.get();
    }
    // The context refers to a definition someone else owns.
    void Refer(TModelObject* Definition) {
        if (Definition && Definition == m_owned.get())
            return; // the context's own already
        m_owned.reset();
        m_object = Definition;
    }
    // Hands ownership over and keeps referring to the definition; nothing when the context
    // does not own it.
    std::unique_ptr<TModelObject> HandOver() { return std::move(m_owned); }
    void Clear() {
        m_owned.reset();
        m_object = nullptr;
    }

private:
    std::unique_ptr<TModelObject> m_owned;
    TModelObject* m_object = nullptr;
};

// The model's definition found for a level's name; the model keeps it.
template <class T> class TDefRef {
public:
    bool Assigned() const noexcept { return m_object != nullptr; }
    TModelObject* Object() const noexcept { return m_object; }
    template <class D = T> D* Get() const { return static_cast<D*>(m_object); }
    void Set(TModelObject* Definition) noexcept { m_object = Definition; }

private:
    TModelObject* m_object = nullptr;
};

class TContext_GE : public TListObject {
public:
    TContextKind ContextKind;

    // Frees the carried definitions of the levels the class covers and empties their names.
    virtual void Clear() = 0;
    // The name of the context's own level.
    virtual QString GetName() const = 0;
    // Appends the context's "key=name" lines.
    virtual void WriteKeys(QStringList& Lines) const = 0;
    // Looks the resolved definitions up in the model root, level by level.
    virtual void ResolveDef(TModelObject& Model) = 0;

protected:
    explicit TContext_GE(TContextKind Kind) : ContextKind(Kind) {}
    // The definition Model finds when the context addresses Kind for the look-up.
    TModelObject* findAs(TModelObject& Model, TContextKind Kind);
};

class TSrcCtxt : public TContext_GE {
public:
    TSrcCtxt() : TSrcCtxt(ckSource) {}
    explicit TSrcCtxt(const QString& Source) : TSrcCtxt() { SourceName = Source; }
    static std::unique_ptr<TSrcCtxt> CreateFromKeys(const QStringList& Lines);
    // The source name of any context.
    static std::unique_ptr<TSrcCtxt> CreateCopy(const TContext_GE& Other);
    // The same names; carries what Model.GetTempMObjet gives when this context carries a
    // source (for a source, nothing).
    std::unique_ptr<TSrcCtxt> Duplicate(TModelObject& Model) const;

    TCarriedDef<TSourceDef> CarriedSource;
    TDefRef<TSourceDef> ResolvedSource;
    QString SourceName;

    void Clear() override;
    QString GetName() const override { return SourceName; }
    void WriteKeys(QStringList& Lines) const override;
    void ResolveDef(TModelObject& Model) override;

protected:
    explicit TSrcCtxt(TContextKind Kind) : TContext_GE(Kind) {}
    void readKeys(const QStringList& Lines);
};

class TDBCtxt : public TSrcCtxt {
public:
    TDBCtxt() : TDBCtxt(ckDatabase) {}
    TDBCtxt(const QString& Source, const QString& Database);
    static std::unique_ptr<TDBCtxt> CreateFromKeys(const QStringList& Lines);
    // The source and database names of a context of the database level or below.
    static std::unique_ptr<TDBCtxt> CreateFrom(const TContext_GE& Other);
    std::unique_ptr<TDBCtxt> Duplicate(TModelObject& Model) const;
    std::unique_ptr<TSrcCtxt> SourceContext() const;

    TCarriedDef<TDBDef> CarriedDB;
    TDefRef<TDBDef> ResolvedDB;
    QString DBName;

    void Clear() override;
    QString GetName() const override { return DBName; }
    void WriteKeys(QStringList& Lines) const override;
    void ResolveDef(TModelObject& Model) override;

protected:
    explicit TDBCtxt(TContextKind Kind) : TSrcCtxt(Kind) {}
    void readKeys(const QStringList& Lines);
};

class TTableCtxt : public TDBCtxt {
public:
    TTableCtxt() : TTableCtxt(ckTable) {}
    TTableCtxt(const QString& Source, const QString& Database, const QString& Table);
    static std::unique_ptr<TTableCtxt> CreateFromKeys(const QStringList& Lines);
    std::unique_ptr<TTableCtxt> Duplicate(TModelObject& Model) const;
    std::unique_ptr<TDBCtxt> DBContext() const;

    TCarriedDef<TTableDef> CarriedTable;
    TDefRef<TTableDef> ResolvedTable;
    QString TableName;

    void Clear() override;
    QString GetName() const override { return TableName; }
    void WriteKeys(QStringList& Lines) const override;
    void ResolveDef(TModelObject& Model) override;

protected:
    explicit TTableCtxt(TContextKind Kind) : TDBCtxt(Kind) {}
    void readKeys(const QStringList& Lines);
};

class TFilterCtxt : public TTableCtxt {
public:
    TFilterCtxt() : TFilterCtxt(ckFilter) {}
    TFilterCtxt(const QString& Source, const QString& Database, const QString& Table,
                const QString& Filter);
    static std::unique_ptr<TFilterCtxt> CreateFromKeys(const QStringList& Lines);

    QString FilterName;
    TDefRef<TFilterDef> ResolvedFilter;
    TCarriedDef<TFilterDef> CarriedFilter;

    void Clear() override;
    QString GetName() const override { return FilterName; }
    void ResolveDef(TModelObject& Model) override;

protected:
    explicit TFilterCtxt(TContextKind Kind) : TTableCtxt(Kind) {}
    void readKeys(const QStringList& Lines);
};

class TCriterCtxt : public TFilterCtxt {
public:
    TCriterCtxt() : TFilterCtxt(ckCriterion) {}
    TCriterCtxt(const QString& Source, const QString& Database, const QString& Table,
                const QString& Filter, const QString& Criterion);

    QString CriterionName;
    TDefRef<TCriterDef> ResolvedCriterion;
    TCarriedDef<TCriterDef> CarriedCriterion;

    void Clear() override;
    QString GetName() const override { return CriterionName; }
    void ResolveDef(TModelObject& Model) override;
};

class TFieldCtxt : public TTableCtxt {
public:
    TFieldCtxt() : TTableCtxt(ckField) {}
    TFieldCtxt(const QString& Source, const QString& Database, const QString& Table,
               const QString& Field);
    static std::unique_ptr<TFieldCtxt> CreateFromKeys(const QStringList& Lines);
    std::unique_ptr<TTableCtxt> TableContext() const;

    QString FieldName;
    TDefRef<TFieldDef> ResolvedField;
    TCarriedDef<TFieldDef> CarriedField;

    void Clear() override;
    QString GetName() const override { return FieldName; }
    void ResolveDef(TModelObject& Model) override;
};

class TIndexCtxt : public TTableCtxt {
public:
    TIndexCtxt() : TTableCtxt(ckIndex) {}
    TIndexCtxt(const QString& Source, const QString& Database, const QString& Table,
               const QString& Index);

    QString IndexName;
    TDefRef<TIndexDef> ResolvedIndex;
    TCarriedDef<TIndexDef> CarriedIndex;

    void Clear() override;
    QString GetName() const override { return IndexName; }
    void ResolveDef(TModelObject& Model) override;
};

class TQueryCtxt : public TDBCtxt {
public:
    TQueryCtxt() : TQueryCtxt(ckQuery) {}
    TQueryCtxt(const QString& Source, const QString& Database, const QString& Query);
    static std::unique_ptr<TQueryCtxt> CreateFromKeys(const QStringList& Lines);
    // The source and database names of a context of the database level or below, and the
    // query name of a context of the query kind.
    static std::unique_ptr<TQueryCtxt> CreateFrom(const TContext_GE& Other);
    std::unique_ptr<TQueryCtxt> Duplicate(TModelObject& Model) const;
    std::unique_ptr<TDBCtxt> DBContext() const;

    QString QueryName;
    TCarriedDef<TQueryDef> CarriedQuery;
    TDefRef<TQueryDef> ResolvedQuery;

    void Clear() override;
    QString GetName() const override { return QueryName; }
    void WriteKeys(QStringList& Lines) const override;
    void ResolveDef(TModelObject& Model) override;

protected:
    explicit TQueryCtxt(TContextKind Kind) : TDBCtxt(Kind) {}
    void readKeys(const QStringList& Lines);
};

class TQFieldCtxt : public TQueryCtxt {
public:
    TQFieldCtxt() : TQueryCtxt(ckQField) {}
    TQFieldCtxt(const QString& Source, const QString& Database, const QString& Query,
                const QString& Field);
    static std::unique_ptr<TQFieldCtxt> CreateFromKeys(const QStringList& Lines);
    std::unique_ptr<TQueryCtxt> QueryContext() const;

    QString FieldName;
    TDefRef<TQFieldDef> ResolvedQField;
    TCarriedDef<TQFieldDef> CarriedQField;

    void Clear() override;
    QString GetName() const override { return FieldName; }
    void ResolveDef(TModelObject& Model) override;
};

// A stored procedure of a database: named, never defined in the model.
class TSPCtxt : public TDBCtxt {
public:
    TSPCtxt() : TDBCtxt(ckSP) {}
    static std::unique_ptr<TSPCtxt> CreateFromKeys(const QStringList& Lines);

    QString SPName;
};

// A join of a source: named, never defined in the model.
class TJoinCtxt : public TSrcCtxt {
public:
    TJoinCtxt() : TSrcCtxt(ckJoin) {}
    static std::unique_ptr<TJoinCtxt> CreateFromKeys(const QStringList& Lines);

    QString JoinName;
};

// The value of the first "Key=value" line of Key (letter case ignored); empty when none.
QString keyValue(const QStringList& Lines, const QString& Key);

// Creates the context of a node kind from key lines and appends it to List under the name of
// its own level: ctSource, ctTable, ctSP, ctQuery, ctFilter and ctFilterDefault, ctJoin,
// ctField, ctQField. Any other kind adds nothing.
void CreateContextFromKeys(TCtxtType NodeKind, const QStringList& Lines, TStringListPlus& List);

// Whether Context (exactly a filter context) names the filter the lines name, once the model
// has filled in the database and the table the lines leave out. Names compare exactly.
template <class TModelRoot>
bool IsSameFilterContext(const TContext_GE* Context, const QStringList& Lines, TModelRoot& Model) {
    if (!Context || typeid(*Context) != typeid(TFilterCtxt))
        return false;
    const auto& current = static_cast<const TFilterCtxt&>(*Context);
    const std::unique_ptr<TFilterCtxt> asked = TFilterCtxt::CreateFromKeys(Lines);
    asked->DBName = Model.GetDatabaseName(*asked);
    asked->TableName = Model.GetTableOfFilter(*asked);
    return current.FilterName == asked->FilterName && current.TableName == asked->TableName &&
           current.DBName == asked->DBName && current.SourceName == asked->SourceName;
}

// The same for a query context.
template <class TModelRoot>
bool IsSameQueryContext(const TContext_GE* Context, const QStringList& Lines, TModelRoot& Model) {
    if (!Context || typeid(*Context) != typeid(TQueryCtxt))
        return false;
    const auto& current = static_cast<const TQueryCtxt&>(*Context);
    const std::unique_ptr<TQueryCtxt> asked = TQueryCtxt::CreateFromKeys(Lines);
    asked->DBName = Model.GetDatabaseName(*asked);
    return current.QueryName == asked->QueryName && current.DBName == asked->DBName &&
           current.SourceName == asked->SourceName;
}

// After ResolveDef: appends "<field name>=<field type>" for each criterion of the resolved
// filter, in its order, the type as the resolved table names it ("ftUnknown" for a field it
// does not hold).
template <class TFilter = TFilterDef, class TCriter = TCriterDef, class TTable = TTableDef>
void GetCriteriaFieldTypes(const TFilterCtxt& FilterContext, QStringList& List) {
    const TFilter* filter = FilterContext.ResolvedFilter.template Get<TFilter>();
    const TTable* table = FilterContext.ResolvedTable.template Get<TTable>();
    if (!filter)
        return;
    for (std::int32_t i = 0; i < filter->CrtList.Count(); ++i) {
        const auto* criterion = static_cast<const TCriter*>(filter->CrtList.Objects(i));
        if (!criterion)
            continue;
        const QString field = criterion->GetFieldName();
        const TFldTypes type = table ? table->GetFieldType(field) : ftUnknown;
        const std::string_view name = EnumIdentifier(type);
        List.append(field + QLatin1Char('=') +
                    QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
}

} // namespace vantu::tablestore
