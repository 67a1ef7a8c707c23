#pragma once

#include "tablestore/STContext.h"
#include "tablestore/STDefLst.h"
#include "tablestore/STModelObject.h"

#include <QString>

#include <memory>

// The filters of a table and their criteria, stored in the table's filters file.
namespace vantu::tablestore {

// One comparison of a filter: a field of the table against a value.
class TCriterDef : public TModelObject {
public:
    explicit TCriterDef(TContext_GE* Context = nullptr);

    // The filter's name, "_" and the criterion's row in the editor, from 1.
    QString Name;
    // "AND" or "OR": how it joins the criteria before it; ignored for the first.
    QString Operator;
    QString FieldName;
    // ">", "<", "<=", ">=", "<>", "=", "NULL", "NOT NULL".
    QString Condition;
    // "UP", "DOWN" or "NO"; kept and reported, not part of the filter expression.
    QString Sort;
    // The value compared with, as text; ignored for "NULL" and "NOT NULL".
    QString Value;

    QString GetFieldName() const { return FieldName; }

    void WriteSID(std::int32_t FilterKey, std::int32_t Ignored) override;
    void ReadDescription(TListVariant& List) override;
    void WriteDescription(TListVariant& List) override;
    // Reads the section "<Name>_Crt"; false when the file or the section is missing.
    bool Load(IniFile& File, const QString& Name) override;
};

// The criteria of a filter, in order, under their names. Criteria are removed by replacing the
// whole filter: deleting one through the list raises EAbstractError.
class TCriterLst : public TContextDefLst<TCriterDef, TCriterCtxt, &TCriterCtxt::CriterionName,
                                         &TCriterCtxt::CarriedCriterion> {
public:
    TCriterDef* Criteria(std::int32_t Index) const { return at(Index); }
};

// A named filter of a table: its criteria in order, and whether it is the table's default.
class TFilterDef : public TModelObject {
public:
    // Takes nothing from the context: the filter editor names it.
    explicit TFilterDef(TContext_GE* Context = nullptr);

    TCriterLst CrtList;
    QString Name;
    bool Defaut = false;

    // A criterion context: adds the criterion it carries to CrtList. Other kinds do nothing.
    void InsertMObject(TContext_GE& Context) override;
    void WriteSID(std::int32_t SourceKey, std::int32_t DatabaseKey) override;
    void ReadDescription(TListVariant& List) override;
    void WriteDescription(TListVariant& List) override;
    // Reads "<Name>_Flt" and the criteria it lists from the same file.
    bool Load(IniFile& File, const QString& Name) override;
    // Writes its section, then its criteria's, into File.
    bool Save(IniFile& File) override;
};

// The filters of a table under their names. Extracting one gives nothing: a filter leaves its
// table only by deletion.
class TFilterLst : public TContextDefLst<TFilterDef, TFilterCtxt, &TFilterCtxt::FilterName,
                                         &TFilterCtxt::CarriedFilter> {
public:
    TModelObject* FindByContext(TContext_GE& Context) override { return FindFilter(Context); }
    void DeleteFromContext(TContext_GE& Context) override { deleteIn(Context); }

    TFilterDef* FindFilter(const TContext_GE& Context) const { return findIn(Context); }
    std::unique_ptr<TFilterDef> ExtractFilter(const TContext_GE&) { return nullptr; }
    TFilterDef* FindByName(const QString& Name) const { return named(Name); }
    TFilterDef* Filters(std::int32_t Index) const { return at(Index); }

    // The filter name of a context; empty for one that names no filter.
    static QString filterName(const TContext_GE& Context) { return nameIn(Context); }
};

} // namespace vantu::tablestore
