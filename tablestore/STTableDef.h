#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STContext.h"
#include "tablestore/STDefLst.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STModelObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// The tables of a database with their fields, indexes and filters. A table is a section of its
// source's model file; its fields, indexes and filters go into three side files named after it.
namespace vantu::tablestore {

// The kind of a table file.
enum TTableType : std::uint8_t { ttDefault, ttParadox, ttDBase, ttFoxPro, ttASCII };

// "ttParadox"; and back, letter case ignored, ttDefault for a name that is none of them.
QString TableTypeName(TTableType Type);
TTableType TableTypeFromName(const QString& Name);
// "ftStringField"; and back, letter case ignored, ftUnknown for a name that is none of them.
QString FieldTypeName(TFldTypes Type);
TFldTypes FieldTypeFromName(const QString& Name);

// The description a table's field and a query's result field share: "Name", "Type" (Kind),
// "FieldName", the description lines, "FldType" and "Taille".
void readFieldDescription(TListVariant& List, TModelObject& Field, QString& Name,
                          TFldTypes& FldType, std::int32_t& Taille);
void writeFieldDescription(TListVariant& List, TModelObject& Field, const QString& Kind,
                           const QString& Name, TFldTypes FldType, std::int32_t Taille);

// A field of a table.
class TFieldDef : public TModelObject {
public:
    explicit TFieldDef(TContext_GE* Context = nullptr);

    // The field belongs to an index of the table.
    bool Index = false;
    // Size (characters for text fields).
    std::int32_t Taille = 0;
    TFldTypes FldType = ftADTField;
    QString Name;

    TFldTypes GetFldType() const { return FldType; }

    // A field holds nothing below it: these say so in a box and change nothing.
    void InsertMObject(TContext_GE& Context) override;
    void DeleteMObject(TContext_GE& Context) override;
    TModelObject* CreateMObject(TContext_GE& Context) override;
    void GetMObjectNames(TContext_GE& Context, QStringList& List) override;
    TModelObject* GetTempMObjet(TContext_GE& Context) override;
    std::unique_ptr<TModelObject> GetCopy() override;
    TModelObject* Find(TContext_GE& Context) override;
    std::unique_ptr<TModelObject> Extract(TContext_GE& Context) override;

    void WriteSID(std::int32_t TableKey, std::int32_t SPKey) override;
    void ReadDescription(TListVariant& List) override;
    void WriteDescription(TListVariant& List) override;
    // Reads "<Name>_Fld"; false when the file or the section is missing.
    bool Load(IniFile& File, const QString& Name) override;
};

// An index of a table: its fields in index order and its options ("ixPrimary", "ixUnique",
// "ixDescending", "ixCaseInsensitive", "ixExpression", "ixNonMaintained"). It keeps no
// description lines.
class TIndexDef : public TModelObject {
public:
    explicit TIndexDef(TContext_GE* Context = nullptr);

    // "Primary" for an index the database does not name.
    QString Name;
    QStringList FieldNames;
    QStringList FieldOptions;

    // An index holds nothing below it: these say so in a box and change nothing.
    void InsertMObject(TContext_GE& Context) override;
    void DeleteMObject(TContext_GE& Context) override;
    TModelObject* CreateMObject(TContext_GE& Context) override;
    TModelObject* GetTempMObjet(TContext_GE& Context) override;
    std::unique_ptr<TModelObject> GetCopy() override;
    TModelObject* Find(TContext_GE& Context) override;
    std::unique_ptr<TModelObject> Extract(TContext_GE& Context) override;

    void WriteSID(std::int32_t TableKey, std::int32_t Ignored) override;
    void ReadDescription(TListVariant& List) override;
    void WriteDescription(TListVariant& List) override;
    // Reads "<Name>_Idx"; false when the file or the section is missing.
    bool Load(IniFile& File, const QString& Name) override;
};

class TFldLst : public TContextDefLst<TFieldDef, TFieldCtxt, &TFieldCtxt::FieldName,
                                      &TFieldCtxt::CarriedField> {
public:
    TFldLst();
    TModelObject* FindByContext(TContext_GE& Context) override { return FindField(Context); }
    void DeleteFromContext(TContext_GE& Context) override { deleteIn(Context); }
    TFieldDef* FindField(const TContext_GE& Context) const { return findIn(Context); }
    std::unique_ptr<TFieldDef> ExtractField(const TContext_GE& Context) {
        return extractIn(Context);
    }
    TFieldDef* FindByName(const QString& Name) const { return named(Name); }
    TFieldDef* Fields(std::int32_t Index) const { return at(Index); }
    static QString fieldName(const TContext_GE& Context) { return nameIn(Context); }
};

class TIdxLst : public TContextDefLst<TIndexDef, TIndexCtxt, &TIndexCtxt::IndexName,
                                      &TIndexCtxt::CarriedIndex> {
public:
    TIdxLst();
    TModelObject* FindByContext(TContext_GE& Context) override { return FindIndex(Context); }
    void DeleteFromContext(TContext_GE& Context) override { deleteIn(Context); }
    TIndexDef* FindIndex(const TContext_GE& Context) const { return findIn(Context); }
    std::unique_ptr<TIndexDef> ExtractIndex(const TContext_GE& Context) {
        return extractIn(Context);
    }
    TIndexDef* Indexes(std::int32_t Index) const { return at(Index); }
    static QString indexName(const TContext_GE& Context) { return nameIn(Context); }
};

// A table of a database: its logical name (by which everything refers to it), its physical
// name and kind, and its fields, indexes and filters.
class TTableDef : public TModelObject {
public:
    // From a table context: the source, database and table names.
    explicit TTableDef(TContext_GE* Context = nullptr);

    TTableType TblType = ttDefault;
    QString LDBName;
    QString SourceName;
    QString Name;
    QString PhysTblName;
    TFldLst FieldList;
    TIdxLst IndexList;
    TFilterLst FilterList;
    // The explorer's tree flags, "Y" or "N".
    QString Expanded = QStringLiteral("N");
    QString Selected = QStringLiteral("N");
    // The key of its catalogue row, from the last rebuild.
    std::int32_t CleTbl = 0;

    QString GetSourceName() const { return SourceName; }
    QString GetDBName() const { return LDBName; }
    void SetSourceName(const QString& Source) { SourceName = Source; }
    void SetDBName(const QString& Database) { LDBName = Database; }
    // The kind of the field of that name (letter case ignored); ftUnknown when it has none.
    TFldTypes GetFieldType(const QString& FieldName) const;

    // Filter, field and index contexts address the lists; a criterion context goes to the
    // filter it names.
    void InsertMObject(TContext_GE& Context) override;
    void DeleteMObject(TContext_GE& Context) override;
    // A field or an index; a filter is made by the filter editor and inserted.
    TModelObject* CreateMObject(TContext_GE& Context) override;
    void GetMObjectNames(TContext_GE& Context, QStringList& List) override;
    TModelObject* Find(TContext_GE& Context) override;
    std::unique_ptr<TModelObject> Extract(TContext_GE& Context) override;

    void WriteSID(std::int32_t SourceKey, std::int32_t DatabaseKey) override;
    void ReadSIDState() override;
    void ReadDescription(TListVariant& List) override;
    void WriteDescription(TListVariant& List) override;
    // Reads "<Name>_Tbl" from the source's file, then the fields, indexes and filters it lists
    // from their side files. False when a listed side file is missing: the database leaves the
    // table out.
    bool Load(IniFile& File, const QString& Name) override;
    // Writes its section into File and its members into their side files; a side file with
    // nothing to hold is not written.
    bool Save(IniFile& File) override;
};

class TTblLst : public TContextDefLst<TTableDef, TTableCtxt, &TTableCtxt::TableName,
                                      &TTableCtxt::CarriedTable> {
public:
    TTblLst();
    TModelObject* FindByContext(TContext_GE& Context) override { return FindTable(Context); }
    void DeleteFromContext(TContext_GE& Context) override { deleteIn(Context); }
    TTableDef* FindTable(const TContext_GE& Context) const { return findIn(Context); }
    std::unique_ptr<TTableDef> ExtractTable(const TContext_GE& Context) {
        return extractIn(Context);
    }
    TTableDef* FindByName(const QString& Name) const { return named(Name); }
    TTableDef* Tables(std::int32_t Index) const { return at(Index); }
    void SetSourceName(const QString& Source);
    void SetDBName(const QString& Database);
    static QString tableName(const TContext_GE& Context) { return nameIn(Context); }
};

} // namespace vantu::tablestore
