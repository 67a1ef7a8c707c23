#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STContext.h"
#include "tablestore/STDefLst.h"
#include "tablestore/STModelObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// The named SQL queries of a database and their result fields. A query is a section of its
// source's model file; its fields go into a side file named after it.
namespace vantu::tablestore {

// A result field of a query.
class TQFieldDef : public TModelObject {
public:
    explicit TQFieldDef(TContext_GE* Context = nullptr);

    std::int32_t Taille = 0;
    TFldTypes FldType = ftADTField;
    QString Name;

    void WriteSID(std::int32_t QueryKey, std::int32_t Ignored) override;
    void ReadDescription(TListVariant& List) override;
    void WriteDescription(TListVariant& List) override;
    // Reads "<Name>_QFld"; false when the file or the section is missing.
    bool Load(IniFile& File, const QString& Name) override;
};

class TQFldLst : public TContextDefLst<TQFieldDef, TQFieldCtxt, &TQFieldCtxt::FieldName,
                                       &TQFieldCtxt::CarriedQField> {
public:
    TQFldLst();
    TModelObject* FindByContext(TContext_GE& Context) override { return FindQField(Context); }
    void DeleteFromContext(TContext_GE& Context) override { deleteIn(Context); }
    TQFieldDef* FindQField(const TContext_GE& Context) const { return findIn(Context); }
    std::unique_ptr<TQFieldDef> ExtractQField(const TContext_GE& Context) {
        return extractIn(Context);
    }
    TQFieldDef* QFields(std::int32_t Index) const { return at(Index); }
    static QString qfieldName(const TContext_GE& Context) { return nameIn(Context); }
};

// A query of a database: its SQL text line by line, whether it is the default one, the
// explorer's tree flags and its result fields. Its operations address the result fields: the
// context is a query-field context, whatever its kind.
class TQueryDef : public TModelObject {
public:
    // From a query context: the source, database and query names.
    explicit TQueryDef(TContext_GE* Context = nullptr);

    QString Name;
    QString LDBName;
    QString SourceName;
    QStringList SQL;
    bool Defaut = false;
    QString Expanded = QStringLiteral("N");
    QString Selected = QStringLiteral("N");
    // The key of its catalogue row, from the last rebuild.
    std::int32_t CleQry = 0;
    TQFldLst QFieldList;

    QString GetSourceName() const { return SourceName; }
    QString GetDBName() const { return LDBName; }
    void SetSourceName(const QString& Source) { SourceName = Source; }
    void SetDBName(const QString& Database) { LDBName = Database; }

    void InsertMObject(TContext_GE& Context) override;
    void DeleteMObject(TContext_GE& Context) override;
    TModelObject* CreateMObject(TContext_GE& Context) override;
    void GetMObjectNames(TContext_GE& Context, QStringList& List) override;
    TModelObject* Find(TContext_GE& Context) override;
    std::unique_ptr<TModelObject> Extract(TContext_GE& Context) override;

    void WriteSID(std::int32_t SourceKey, std::int32_t DatabaseKey) override;
    void ReadDescription(TListVariant& List) override;
    // The SQL lines follow the description lines under the same numbered keys.
    void WriteDescription(TListVariant& List) override;
    // Reads "<Name>_Qry" and the result fields it lists from the fields file; the query takes
    // the name it is listed under. False when the fields file is missing.
    bool Load(IniFile& File, const QString& Name) override;
    // Writes its section into File and its result fields into the fields file.
    bool Save(IniFile& File) override;
};

class TQryLst : public TContextDefLst<TQueryDef, TQueryCtxt, &TQueryCtxt::QueryName,
                                      &TQueryCtxt::CarriedQuery> {
public:
    TQryLst();
    TModelObject* FindByContext(TContext_GE& Context) override { return FindQuery(Context); }
    void DeleteFromContext(TContext_GE& Context) override { deleteIn(Context); }
    TQueryDef* FindQuery(const TContext_GE& Context) const { return findIn(Context); }
    std::unique_ptr<TQueryDef> ExtractQuery(const TContext_GE& Context) {
        return extractIn(Context);
    }
    TQueryDef* FindByName(const QString& Name) const { return named(Name); }
    TQueryDef* Queries(std::int32_t Index) const { return at(Index); }
    // Puts NewName on the entry of OldName; the definition stays as it is.
    void Rename(const QString& OldName, const QString& NewName);
    void SetSourceName(const QString& Source);
    void SetDBName(const QString& Database);
    static QString queryName(const TContext_GE& Context) { return nameIn(Context); }
};

} // namespace vantu::tablestore
