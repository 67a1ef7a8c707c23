#pragma once

#include "tablestore/STContext.h"
#include "tablestore/STModel.h"
#include "tablestore/STSidWriters.h"

#include <QString>
#include <QStringList>

#include <memory>

// The door to the data-source model of one Tablestore object: the operations on definitions,
// the save with the rebuild of the Sid catalogue, new names, and the distinct values of a
// field read on the object's answer connection.
namespace vantu::tablestore {

class TCriterDef;
class TTablestoreDTModule;

class TModelManager {
public:
    // Reads the model files and rebuilds the catalogue.
    TModelManager();
    // Frees the answer module, then the model.
    ~TModelManager();
    TModelManager(const TModelManager&) = delete;
    TModelManager& operator=(const TModelManager&) = delete;

    std::unique_ptr<TModel> Model;

    // A new model from the model files, and the catalogue rebuilt from it. Every definition
    // taken from the former model is gone.
    void Reload();

    // The model root's operations.
    void AddDef(TContext_GE& Context);
    void DeleteDef(TContext_GE& Context);
    TModelObject* CreateDef(TContext_GE& Context);
    void GetNames(TContext_GE& Context, QStringList& List);
    TModelObject* GetDef(TContext_GE& Context);
    std::unique_ptr<TModelObject> ExtractDef(TContext_GE& Context);
    QString GetDatabaseName(TDBCtxt& Context);
    QString GetTableOfFilter(TFilterCtxt& Context);
    void RenameQuery(const QString& SourceName, const QString& DatabaseName, const QString& OldName,
                     const QString& NewName);
    bool SaveCriterion(TCriterDef& Criterion, const TTableCtxt& Table);
    // The explorer's tree flags of sources and tables, from the catalogue.
    void ReadSIDState();

    // The model files, then the catalogue from the model; false when the files were not
    // written.
    bool SaveModel();

    // "Database Connection <n>", "Filter <n>" and "Query <n>" with the first n not in use,
    // letter case ignored in every script, as the model's lists and files ignore it.
    QString NewSourceName();
    QString NewFilterName();
    QString NewQueryName();
    // Every filter of every table, source by source and database by database; a name that
    // several tables use comes once per table.
    void GetAllFilterNames(QStringList& List);
    void GetAllQueryNames(QStringList& List);
    // Letter case ignored in every script ("été" is taken when "Été" exists).
    bool FilterNameExists(const QString& Name);
    bool QueryNameExists(const QString& Name);

    // Request: the table name, then the field name. Runs the distinct values of the field on
    // the answer module's select answer by its AccessKind, with the statement and the access
    // kind in Trace; Failed stays true when nothing was opened (an open failure is shown).
    void GetDistinctValues(const QStringList& Request, QStringList& Trace, bool& Failed);
    // Makes the context's filter the only default filter of its table (its name in exact letter
    // case); true when it failed (no such table). The change reaches the files at the next save.
    bool SetDefaultFilter(TFilterCtxt& Context);

    // The object's answer module, made on first use.
    TTablestoreDTModule& DataModule();
    bool HasDataModule() const { return m_dataModule != nullptr; }

private:
    // Runs a step that may write or read the catalogue with Sid's catalogue in use, unless the
    // caller put another in use.
    template <class F> void withCatalogue(F&& Step);

    TSidWorkCatalogue m_catalogue;
    std::unique_ptr<TTablestoreDTModule> m_dataModule;
};

// The statement of the distinct values of a field: AccessKind 5 and 6 write the names in
// brackets, 7 in double quotes, each with its closing mark doubled inside; empty for any other
// kind.
QString DistinctValuesStatement(std::uint8_t AccessKind, const QString& Table,
                                const QString& Field);

} // namespace vantu::tablestore
