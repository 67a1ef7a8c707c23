#pragma once

#include "platform/datetime/DateTime.h"
#include "tablestore/STBDLst.h"
#include "tablestore/STContext.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STJoinLst.h"
#include "tablestore/STModelObject.h"
#include "tablestore/STSrcLst.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>

// The root of the data-source model and its sources. The model reads itself from the model
// files when it is made, writes itself back as one step on request, and copies itself into the
// Sid work catalogue.
namespace vantu::tablestore {

// A data source: a named group of databases.
class TSourceDef : public TModelObject {
public:
    // Named by the context's source name.
    explicit TSourceDef(TContext_GE* Context = nullptr);

    // None is ever added.
    TJoinLst JoinList;
    TBDLst DBList;
    QString Name;
    TDateTime DateCreation = 0;
    // The explorer's tree flags, "Y" or "N".
    QString Expanded = QStringLiteral("N");
    QString Selected = QStringLiteral("N");
    // The key of its catalogue row, from the last rebuild.
    std::int32_t CatalogueKey = 0;

    // The source's new name, for it and every database, table and query in it.
    void SetName(const QString& Source);

    // Database and join contexts address the lists; the lower kinds go to the database the
    // context names.
    void InsertMObject(TContext_GE& Context) override;
    void DeleteMObject(TContext_GE& Context) override;
    // A database is made for the context, not added: InsertMObject adds it.
    TModelObject* CreateMObject(TContext_GE& Context) override;
    void GetMObjectNames(TContext_GE& Context, QStringList& List) override;
    TModelObject* Find(TContext_GE& Context) override;
    std::unique_ptr<TModelObject> Extract(TContext_GE& Context) override;

    void WriteSID(std::int32_t SourceKey, std::int32_t DatabaseKey) override;
    void ReadSIDState() override;
    // "DateCreation" is read as ISO 8601, or as the regional short date and time files of
    // earlier versions hold; each key is read on its own.
    void ReadDescription(TListVariant& List) override;
    void WriteDescription(TListVariant& List) override;
    // Reads "<Name>_Src" and the databases it lists from the source's file.
    bool Load(IniFile& File, const QString& Name) override;
    // Writes the source's own file "<Name>_Src.Ini" beside File: its section, then its
    // databases'.
    bool Save(IniFile& File) override;
};

// The model root: the sources, in the order of the stored list.
class TModel : public TModelObject {
public:
    // Reads the model files, once a save that was cut off is finished or taken back and a
    // missing model file is restored from its backups; on a first start, writes the empty model
    // first. The context is not used.
    explicit TModel(TContext_GE* Context = nullptr);
    ~TModel() override;

    TSrcLst Sources;

    // A source context addresses the sources; any other kind goes to the source it names.
    void InsertMObject(TContext_GE& Context) override;
    void DeleteMObject(TContext_GE& Context) override;
    // A source is made for the context, not added: InsertMObject adds it.
    TModelObject* CreateMObject(TContext_GE& Context) override;
    void GetMObjectNames(TContext_GE& Context, QStringList& List) override;
    // The model's own definition of the path, for a copy of a context; nothing for a source.
    TModelObject* GetTempMObjet(TContext_GE& Context) override;
    TModelObject* Find(TContext_GE& Context) override;
    std::unique_ptr<TModelObject> Extract(TContext_GE& Context) override;

    // Every source writes its catalogue rows; the keys are not used.
    void WriteSID(std::int32_t SourceKey, std::int32_t DatabaseKey) override;
    // The explorer's tree flags of sources and tables, read back from the catalogue.
    void ReadSIDState() override;
    // The stored description lines are not taken back: the root keeps "TheModel".
    void ReadDescription(TListVariant& List) override;
    void WriteDescription(TListVariant& List) override;
    // Reads "Model_Mdl" from File, then every source it lists from its own file. False after
    // a warning (a missing or damaged file); the sources that could be read are there.
    bool Load(IniFile& File, const QString& Name) override;
    // Writes "Model_Mdl" into File and every source's file beside it.
    bool Save(IniFile& File) override;

    // Writes the whole model as one step: every file whole under a temporary name, then the
    // former "*.Ini" files to their ".Old" backups and the new files in. False, with the
    // former files as they were, when any of it failed (logged).
    bool SaveWithBackup();
    // Empties the Sid catalogue and copies the model into it.
    void RebuildCatalogue();
    // Writes one criterion into the filters file of the table the context names, where that
    // table's filters are read from.
    bool SaveCriterion(TCriterDef& Criterion, const TTableCtxt& Table);
    // The last database of the source the context names; it is left in the context too.
    QString GetDatabaseName(TDBCtxt& Context);
    // The first table of the context's database holding a filter of the context's filter name;
    // it is left in the context too.
    QString GetTableOfFilter(TFilterCtxt& Context);
    // Gives a query of a database a new name.
    void RenameQuery(const QString& SourceName, const QString& DatabaseName, const QString& OldName,
                     const QString& NewName);

    // The table and query names (lower case) that more than one database of the model uses;
    // their side files are named after their source and database too.
    QSet<QString> sharedNames() const;

private:
    TSourceDef* namedSource(const TContext_GE& Context) const;
    bool saveFiles(bool Backup);
    // A save cut off by the end of a process is finished or taken back, a missing model file
    // taken from its backup, each with a warning.
    void recoverFiles();
};

} // namespace vantu::tablestore
