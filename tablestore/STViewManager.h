#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STAccesBD.h"
#include "tablestore/STContext.h"
#include "tablestore/STNavRep.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

// Answers: how the database layer hands records out. The view manager opens the answer of a
// table, filter or query context through TCreateAnswer (which owns the record access), and
// reads it, seeks in it and gives field values through the navigator TNavRepData, all on the
// answer module of its own Tablestore object.
namespace vantu::tablestore {

class TModel;
class TModelObject;
class TTableDef;
class TQueryDef;
class TTablestoreDTModule;
class TAnswerDataset;

// Opens and closes answers; the record access is made on first use and freed by CloseAll.
class TCreateAnswer {
public:
    explicit TCreateAnswer(TTablestoreDTModule& Module);
    ~TCreateAnswer();
    TCreateAnswer(const TCreateAnswer&) = delete;
    TCreateAnswer& operator=(const TCreateAnswer&) = delete;

    std::unique_ptr<TAccesBD> Access;

    std::uint8_t OpenTableAnswer(TDBCtxt& DatabaseContext, TTableCtxt& TableContext,
                                 QStringList& Info);
    std::uint8_t OpenDatabase(TDBCtxt& DatabaseContext, QStringList& Info);
    // Forget what was open and open again; exceptions reach the caller.
    std::uint8_t ReopenTableAnswer(TDBCtxt& DatabaseContext, TTableCtxt& TableContext,
                                   QStringList& Info);
    std::uint8_t ReopenQueryAnswer(TDBCtxt& DatabaseContext, TQueryCtxt& QueryContext,
                                   QStringList& Info);
    void CloseAll();
    void ApplyFilter(TFilterCtxt& FilterContext, QString& Expression, std::uint8_t& Code);
    // Criteria no definition holds yet; Error: the engine's reason when it refused them.
    void ApplyFilter(const std::vector<TFilterCriterion>& Criteria, QString& Expression,
                     std::uint8_t& Code, QString& Error);
    void ClearFilter();
    // 3 when no record access exists yet.
    std::uint8_t RunQuery(QStringList& Info);
    bool ExecuteSQL(TDBTypes Kind, const QString& Statement);
    void ForgetDatabase();

private:
    TAccesBD& access();

    TTablestoreDTModule& m_module;
};

// Reads the answers of the module: the table answer in the order of an index, along a record
// selection or from a seeked key, and the query answer forward.
class TNavRepData : public TNavRep {
public:
    TNavRepData(TTablestoreDTModule& Module, TCreateAnswer& Answer);

    // The key values of the last seek (the manager's, not owned).
    const TKeyValues* Keys = nullptr;

    bool Seek(const QString& IndexName, const TKeyValues* Keys) override;
    void NextTableRecord(bool& AtEnd) override;
    void NextQueryRecord(bool& AtEnd) override;
    void GetTableValue(const QString& FieldName, QVariant& Value) override;
    void GetQueryValue(const QString& FieldName, QVariant& Value) override;

    // Puts the table answer's statement in place for a reading in the order of the index
    // (empty: the primary one, when the table has one).
    void PrepareTableAnswer(const QString& IndexName);

private:
    // A field's column in the answer, letter case ignored; kept until the answer opens again.
    struct TFieldCache {
        std::uint32_t Generation = 0;
        const void* Answer = nullptr;
        QHash<QString, std::int32_t> Columns;
    };
    static QVariant valueOf(TAnswerDataset& Answer, TFieldCache& Cache, const QString& FieldName);

    // The last seek's key values as the answer compares them (texts read by their field's type).
    TKeyValues m_boundKeys;

    TCreateAnswer& m_answer;
    TFieldCache m_tableFields;
    TFieldCache m_queryFields;
};

class TViewManager {
public:
    // The manager reads the answers of Module, its Tablestore object's.
    explicit TViewManager(TTablestoreDTModule& Module);
    ~TViewManager();
    TViewManager(const TViewManager&) = delete;
    TViewManager& operator=(const TViewManager&) = delete;

    std::uint8_t NavigationMode = 1;
    QString IndexName;
    std::unique_ptr<TKeyValues> KeyValues;
    std::unique_ptr<TCreateAnswer> Answer;
    std::unique_ptr<TNavRepData> Navigator;

    // Codes: 0 opened, 3 not opened, 6 filter not applied, 8 unchanged, 9 not connected.
    std::uint8_t InitAnswer(TContext_GE& Context, TModelObject& Model, QStringList& Info);
    std::uint8_t OpenContext(TContext_GE& Context, TModelObject& Model, QStringList& Info);
    std::uint8_t OpenQueryDatabase(TQueryCtxt& QueryContext, QStringList& Info);
    // True when there is nothing to read: the answer did not open or holds no record to read,
    // also when there is none.
    bool StartAnswer(const QString& Selection);
    void Next(bool& AtEnd);
    void GetValue(const QString& FieldName, QVariant& Value);
    // Whether the answer GetValue reads is open without a column of that name.
    bool AnswerLacksField(const QString& FieldName) const;
    void CloseAnswer();
    // "Primary" names the primary index, as the empty name does.
    void SetIndexName(const QString& Name);
    void AddKeyValue(const QString& FieldName, const QVariant& Value);
    void ClearKeys();
    bool Seek();
    void GetIndexNames(TModelObject& Model, QStringList& Names);
    void GetIndexFields(const QString& Name, TModelObject& Model, QStringList& Options,
                        QStringList& FieldNames);
    void GetFilterNames(TContext_GE& Context, TModelObject& Model, QStringList& Names);
    void GetDefaultFilter(TContext_GE& Context, TModelObject& Model, QString& Name);
    void ApplyFilter(TFilterCtxt& FilterContext, QString& Expression, std::uint8_t& Code);
    void ApplyFilter(const std::vector<TFilterCriterion>& Criteria, QString& Expression,
                     std::uint8_t& Code, QString& Error);
    void UnFilter();
    // The open table's answer from its first record, narrowed by the applied filter, for a
    // grid; false when there is no table or it does not open.
    bool OpenTableRows();
    std::uint8_t RunQuery(QStringList& Info);
    bool ExecuteSQL(TQueryCtxt& QueryContext, TDBTypes Kind, const QString& Statement);
    void ForgetDatabase();

private:
    void ensureNavigator();
    void readTable(const TTableCtxt& Table);
    void readQuery();
    void readNothing();
    // The open table's definition as Model holds it now; null when it no longer does.
    TTableDef* currentTable(TModelObject& Model);

    TTablestoreDTModule& m_module;
    // The open table by its keys, never by its definition: the model frees a definition it
    // deletes, replaces or reads again while the answer stays open.
    std::unique_ptr<TTableCtxt> m_table;
    bool m_readsQuery = false;
};

// Kinds of context the pilot opens.
class TContextFactory {
public:
    // A query context for ctQuery and ctQueryDefault, a filter context for ctFilter and
    // ctFilterDefault, built from the key lines; nothing for any other kind.
    static std::unique_ptr<TContext_GE> CreateContext(TCtxtType Kind, const QStringList& KeyLines);
};

} // namespace vantu::tablestore
