/*
 * Gives the contexts a small in-memory model to work on. The test root answers the manager's calls
 * by going down from source to database to table, each step giving null when the one above is
 * missing. CreateMObject leaves a new definition in its context, and InsertMObject then moves it
 * into the parent's list, which owns it from there on. The fakes share one counter of living
 * definitions, so leaks and double frees become visible.
 */
#pragma once

// A model root of sources, databases, tables, fields, filters and criteria, enough for the
// contexts to be driven through it.

#include "tablestore/STBDLst.h"
#include "tablestore/STContext.h"
#include "tablestore/STSrcLst.h"

#include "common/zEnumDefs.h"

namespace vantu::tablestore::testing {

// Counts the definitions alive, to see each freed exactly once.
inline int g_definitions = 0;

// Base of the fakes, and the one place that counts. The destructor is virtual, so a definition
// freed through a TModelObject pointer is counted down too.
class TFakeDef : public TModelObject {
public:
    explicit TFakeDef(const QString& Name) : Name(Name) { ++g_definitions; }
    ~TFakeDef() override { --g_definitions; }
    QString Name;
};

// A list that adds what the test hands it.
class TFakeLst : public TMObjectLst {
public:
    void add(const QString& Name, std::unique_ptr<TModelObject> Definition) {
        addDefinition(Name, std::move(Definition));
    }
};

class TFakeField : public TFakeDef {
public:
    TFakeField(const QString& Name, TFldTypes Type) : TFakeDef(Name), Type(Type) {}
    TFldTypes Type;
};

class TFakeCriterion : public TFakeDef {
public:
    TFakeCriterion(const QString& Name, const QString& Field) : TFakeDef(Name), Field(Field) {}
    QString GetFieldName() const { return Field; }
    QString Field;
};

class TFakeFilter : public TFakeDef {
public:
    using TFakeDef::TFakeDef;
    TFakeLst CrtList;
};

class TFakeTable : public TFakeDef {
public:
    using TFakeDef::TFakeDef;
    TFakeLst Fields;
    TFakeLst Filters;
    TFldTypes GetFieldType(const QString& Field) const {
        // The cast is unchecked, so Fields must hold nothing but TFakeField objects. An unknown
        // name gives ftUnknown.
        const auto* field = static_cast<TFakeField*>(Fields.findDefinition(Field));
        return field ? field->Type : ftUnknown;
    }
};

class TFakeDatabase : public TFakeDef {
public:
    using TFakeDef::TFakeDef;
    TFakeLst Tables;
    // Holds any TModelObject, since Find returns a query without casting it; Tables must hold
    // TFakeTable objects, because they are cast.
    TFakeLst Queries;
};

class TFakeSource : public TFakeDef {
public:
    using TFakeDef::TFakeDef;
    TBDLst DBList;
};

// Stands in for the model root until #47 brings TModel.
class TFakeModel : public TModelObject {
public:
    TSrcLst Sources;

    TFakeSource* source(const TContext_GE& Context) const {
        return Sources.FindSource<TFakeSource>(Context);
    }
    TFakeDatabase* database(const TContext_GE& Context) const {
        TFakeSource* s = source(Context);
        return s ? s->DBList.FindDB<TFakeDatabase>(Context) : nullptr;
    }
    TFakeTable* table(const TContext_GE& Context) const {
        // Find passes field and filter contexts here too, and the cast accepts them as far as they
        // derive from TTableCtxt. Any other context gives null.
        const auto* t = dynamic_cast<const TTableCtxt*>(&Context);
        TFakeDatabase* d = database(Context);
        return t && d ? static_cast<TFakeTable*>(d->Tables.findDefinition(t->TableName)) : nullptr;
    }

    // The context owns the new definition and the returned pointer is only borrowed. It stays
    // valid until the context lets go of the object. Kinds other than source, database and table
    // create nothing.
    TModelObject* CreateMObject(TContext_GE& Context) override {
        switch (Context.ContextKind) {
        case ckSource: {
            // ContextKind alone vouches for this cast, so kind and class of a context must agree.
            auto& c = static_cast<TSrcCtxt&>(Context);
            c.CarriedSource.Own(std::make_unique<TFakeSource>(c.SourceName));
            return c.CarriedSource.Object();
        }
        case ckDatabase: {
            auto& c = static_cast<TDBCtxt&>(Context);
            c.CarriedDB.Own(std::make_unique<TFakeDatabase>(c.DBName));
            return c.CarriedDB.Object();
        }
        case ckTable: {
            auto& c = static_cast<TTableCtxt&>(Context);
            c.CarriedTable.Own(std::make_unique<TFakeTable>(c.TableName));
            return c.CarriedTable.Object();
        }
        default:
            return nullptr;
        }
    }
    void InsertMObject(TContext_GE& Context) override {
        if (Context.ContextKind == ckSource) {
            Sources.AddFromContext(Context);
        } else if (Context.ContextKind == ckDatabase) {
            // Without its source the database is not inserted and stays with the context.
            if (TFakeSource* s = source(Context))
                s->DBList.AddFromContext(Context);
        } else if (Context.ContextKind == ckTable) {
            auto& c = static_cast<TTableCtxt&>(Context);
            // The parent is looked up before HandOver, so a table whose database is missing is not
            // taken out of its context. A context that carries nothing adds nothing.
            if (TFakeDatabase* d = database(Context))
                if (auto definition = c.CarriedTable.HandOver())
                    d->Tables.add(c.TableName, std::move(definition));
        }
    }
    // Returns a borrowed pointer, or null for a missing name, a missing parent or a kind not
    // listed, such as a criterion.
    TModelObject* Find(TContext_GE& Context) override {
        switch (Context.ContextKind) {
        case ckSource:
            return source(Context);
        case ckDatabase:
            return database(Context);
        case ckTable:
            return table(Context);
        case ckField: {
            TFakeTable* t = table(Context);
            const auto* f = dynamic_cast<const TFieldCtxt*>(&Context);
            return t && f ? t->Fields.findDefinition(f->FieldName) : nullptr;
        }
        case ckFilter: {
            TFakeTable* t = table(Context);
            const auto* f = dynamic_cast<const TFilterCtxt*>(&Context);
            return t && f ? t->Filters.findDefinition(f->FilterName) : nullptr;
        }
        case ckQuery: {
            TFakeDatabase* d = database(Context);
            const auto* q = dynamic_cast<const TQueryCtxt*>(&Context);
            return d && q ? d->Queries.findDefinition(q->QueryName) : nullptr;
        }
        default:
            return nullptr;
        }
    }
    std::unique_ptr<TModelObject> Extract(TContext_GE& Context) override {
        // Only a source can be taken out, and the caller then owns it. For other kinds the null
        // answer leaves the model unchanged.
        if (Context.ContextKind == ckSource)
            return Sources.ExtractSource<TFakeSource>(Context);
        return nullptr;
    }
    TModelObject* GetTempMObjet(TContext_GE& Context) override {
        // A source has no temporary object here; for the other kinds it is the stored definition
        // itself, not a copy.
        return Context.ContextKind == ckSource ? nullptr : Find(Context);
    }
    // The last database of the named source, put into the context.
    QString GetDatabaseName(TDBCtxt& Context) {
        TFakeSource* s = source(Context);
        if (!s)
            return {};
        QString last;
        for (int i = 0; i < s->DBList.Count(); ++i)
            last = s->DBList.Strings(i);
        // A source without databases empties DBName, whereas an unknown source returns earlier and
        // leaves the context as it was.
        Context.DBName = last;
        return last;
    }
    // The first table of the named database that holds the context's filter.
    QString GetTableOfFilter(TFilterCtxt& Context) {
        TFakeDatabase* d = database(Context);
        if (!d)
            return {};
        // Names and definitions share one index. If tables A and B both hold the filter, A wins
        // when it comes first; with no match TableName keeps its old value.
        for (int i = 0; i < d->Tables.Count(); ++i) {
            auto* t = static_cast<TFakeTable*>(d->Tables.Definitions(i));
            if (t->Filters.findDefinition(Context.FilterName)) {
                Context.TableName = d->Tables.Strings(i);
                return Context.TableName;
            }
        }
        return {};
    }
};

} // namespace vantu::tablestore::testing
