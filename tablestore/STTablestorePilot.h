#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STCheck.h"
#include "tablestore/STContext.h"
#include "tablestore/STModelManager.h"
#include "tablestore/STTableData.h"
#include "tablestore/STViewManager.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

class QAbstractItemModel;

namespace vantu {
class IData_IT;
}

// The facade of one Tablestore object over its model, its answers and the checks: contexts
// built from callers' key lines, the answer that record reading works on, the filter and
// criteria of the current table, and the operations that change the model.
namespace vantu::tablestore {

class TFilterDef;

class TTablestorePilot {
public:
    // Loads the model; without the SQL drivers the layer needs, there is neither a model nor
    // answers and every operation needing them fails.
    TTablestorePilot();
    ~TTablestorePilot();
    TTablestorePilot(const TTablestorePilot&) = delete;
    TTablestorePilot& operator=(const TTablestorePilot&) = delete;

    std::unique_ptr<TCheck> Check;
    std::unique_ptr<TModelManager> ModelManager;
    std::unique_ptr<TViewManager> ViewManager;
    // The table, query or filter the filter and criteria operations address.
    std::unique_ptr<TContext_GE> CurrentContext;

    // The context of a kind from key lines (the database completed where the kind asks it);
    // nothing for kinds without one.
    std::unique_ptr<TContext_GE> MakeContext(TCtxtType Kind, const QStringList& Params);
    void SaveModel();
    bool SaveCriterion(TCriterDef& Criterion, const TTableCtxt& Table);
    void RestoreTreeState();

    // ---- Reading ----
    std::uint8_t OpenAnswer(TCtxtType Kind, const QStringList& Params, QStringList& Answer);
    std::uint8_t CheckContext(const QStringList& Params);
    std::uint8_t SetParamters(std::uint8_t Kind, QStringList Params);
    std::uint8_t Start(const QString& Selection);
    void GoNext(bool& Eof);
    void GetCurrent(const QString& FieldName, QVariant& Value);
    bool AnswerLacksField(const QString& FieldName);
    void FreeAnswer();
    void Close();
    void GetType(const QStringList& Params, std::uint8_t& FieldType);
    void GetMaxLength(const QStringList& Params, std::int32_t& Length);
    void GetIndexList(QStringList& List);
    void GetIndexFieldNames(const QString& IndexName, QStringList& FieldNames,
                            QStringList& FieldOptions);
    void GetFiltersList(QStringList& List);
    void GetDefaultFilter(QString& Name);
    void GetCriterList(QStringList& List);
    void GetCriterInfos(std::int32_t Index, QStringList& Infos);
    void SetCriterValue(std::int32_t Index, const QString& Value);
    QString GetTableFromFilter(const QStringList& Params);
    void ApplyFilter(QString& SQL, std::uint8_t& Status);
    void UnFilter();
    std::uint8_t GetDistinctValues(const QStringList& Params, QStringList& Answer);
    std::uint8_t ActivateQuery(QStringList& Answer);
    // 1 the table answer's rows, 3 the query answer's, 0 the distinct values'; null otherwise.
    QAbstractItemModel* AnswerModel(std::uint8_t Which);
    std::uint8_t ReadTable(const QStringList& Params, QStringList& Answer);
    std::uint8_t ReadQuery(const QStringList& Params, QStringList& Answer);
    std::uint8_t ReadFilter(const QStringList& Params, QStringList& Answer);
    std::uint8_t ReadSP(const QStringList& Params);

    // ---- Editing ----
    std::uint8_t CreateSource(const QStringList& Params, QStringList& Answer, IData_IT* DataIntf);
    std::uint8_t WizardSource(const QStringList& Params, QStringList& Answer);
    std::uint8_t UpdateSource(const QStringList& Params, QStringList& Answer, IData_IT* DataIntf);
    std::uint8_t DeleteSource(const QStringList& Params, QStringList& Answer);
    std::uint8_t CreateTable(const QStringList& Params);
    std::uint8_t WizardTable(const QStringList& Params);
    std::uint8_t UpdateTable(const QStringList& Params);
    std::uint8_t DeleteTable(const QStringList& Params, QStringList& Answer);
    std::uint8_t DeleteQuery(const QStringList& Params);
    std::uint8_t CreateFilter(const QStringList& Params);
    std::uint8_t UpdateFilter(const QStringList& Params);
    std::uint8_t DeleteFilter(const QStringList& Params);
    std::uint8_t CreateDefaultFilter(const QStringList& Params);
    std::uint8_t FileDescriptor();

    // ---- What the filter editor calls ----
    void GetTableNames(QStringList& List);
    std::uint8_t SelectTable(const QString& TableName, QStringList& Answer);
    QString NewFilterName();
    bool FilterNameExists(const QString& Name);
    // Adds the filter the context points to with its criteria, in the editor's order.
    void SaveFilter(TFilterCtxt& Context);
    void DeleteFilterDef(TFilterCtxt& Context);
    // A copy of the filter the model holds under the context's keys, criteria included; null
    // when it holds none. (The model gives no filter out: one leaves only by deletion.)
    std::unique_ptr<TFilterDef> CopyFilterDef(TFilterCtxt& Context);
    // The columns of a table of the connection the editor opened.
    bool DescribeTable(const QString& PhysicalName, std::vector<TColumnDef>& Columns);
    // The records of the table SelectTable opened, narrowed by Criteria as a condition with
    // bound values; nothing is stored. The rows (the answer's), or null with the engine's
    // reason in Error (empty when the criteria do not suit the table).
    QAbstractItemModel* FilteredRecords(const std::vector<TFilterCriterion>& Criteria,
                                        QString& Error);
    // The table without that filter again, its rows closed.
    void CloseFilteredRecords();

private:
    TModelManager& manager();
    TViewManager& view();
    TModel& model();
    // A caller's database name stays; an empty one becomes the source's last database that
    // holds the object.
    void completeDatabase(TDBCtxt& Context);
    // The check's texts for the mode (1 creation, 0 update, 3 deletion).
    QStringList refusals(TContext_GE& Context, std::uint8_t Mode);
    bool newSourceAllowed(const QStringList& Params);
    bool confirmed(const char* Text, const QString& Name);
    std::uint8_t editFilter(TFilterCtxt& Context);
    TFilterCtxt& currentFilter();
};

} // namespace vantu::tablestore
