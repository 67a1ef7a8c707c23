#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STContext.h"
#include "tablestore/STDefLst.h"
#include "tablestore/STModelObject.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"

#include <QString>

#include <memory>

// The databases of a data source: where the data is and how it is reached, with the tables and
// queries read from it. A database is a section of its source's model file.
namespace vantu::tablestore {

// A stored procedure: none can be defined.
class TSPDef : public TModelObject {
public:
    using TModelObject::TModelObject;
};

// The stored procedures of a database. They are not supported: adding or deleting one raises
// EAbstractError, and nothing is ever found.
class TSPLst : public TDefLst {
public:
    std::unique_ptr<TSPDef> ExtractSP(const TContext_GE& Context);
    void SetSourceName(const QString&) {}
    void SetDBName(const QString&) {}
};

class TDBDef : public TModelObject {
public:
    // From a database context: the source and database names.
    explicit TDBDef(TContext_GE* Context = nullptr);

    // "<>" when the connection has no login.
    QString UserName;
    // In the clear in memory only: the model files hold it protected (STPasswords.h).
    QString Password;
    bool LoginPrompt = true;
    TDBTypes DBtype = dbtStandard;
    // Extra connection parameters; for a workbook, the text in front of the data source in the
    // connection string. Its password items, as those of ConnectionString, are in the clear in
    // memory only.
    QString Params;
    // The folder, alias, data source, server or file of the database; the whole connection
    // string for dbtADO.
    QString ConnectionString;
    QString ServerName;
    // ConnectionString names an alias.
    bool IsAlias = false;
    TTblLst TblList;
    TSPLst SPList;
    TQryLst QueryList;
    QString SourceName;
    QString Name;

    QString GetSourceName() const { return SourceName; }
    // The source's new name, for the database and every table and query in it.
    void SetSourceName(const QString& Source);
    // The database's new name, for it and every table and query in it.
    void SetName(const QString& Database);

    // Query and table contexts address the lists; filter, field, index and criterion contexts
    // go to the table they name, query-field contexts to the query.
    void InsertMObject(TContext_GE& Context) override;
    void DeleteMObject(TContext_GE& Context) override;
    TModelObject* CreateMObject(TContext_GE& Context) override;
    void GetMObjectNames(TContext_GE& Context, QStringList& List) override;
    TModelObject* Find(TContext_GE& Context) override;
    std::unique_ptr<TModelObject> Extract(TContext_GE& Context) override;

    void WriteSID(std::int32_t SourceKey, std::int32_t Ignored) override;
    void ReadSIDState() override;
    void ReadDescription(TListVariant& List) override;
    // Raises ETablestoreError when a password cannot be protected: it is never written plain.
    void WriteDescription(TListVariant& List) override;
    // Reads "<Name>_DB" and the tables and queries it lists from the same file; a table or
    // query that does not load is left out.
    bool Load(IniFile& File, const QString& Name) override;
    // Writes its section, then its tables' and queries', into File.
    bool Save(IniFile& File) override;

private:
    // The description; for the catalogue, with the passwords left out instead of sealed: the
    // catalogue keeps none, and reading the model must make no key.
    void describe(TListVariant& List, bool ForCatalogue);
    // The table or query a lower context names.
    TTableDef* namedTable(const TContext_GE& Context) const;
    TQueryDef* namedQuery(const TContext_GE& Context) const;
};

} // namespace vantu::tablestore
