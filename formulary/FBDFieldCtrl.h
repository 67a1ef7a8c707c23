#pragma once

#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>

// The record selection of the data-entry form: the records behind the document's record
// fields, and which of them print: every record of the table ("Full table"), those of a filter
// ("From filter"), the one an index's values locate ("From index"), or every row of a query.
namespace vantu {
class IData_IT;
class IInfoP_It;
} // namespace vantu

namespace vantu::modules {
class TCommonsDM;
}

namespace vantu::formulary {

using modules::TCommonsDM;
class TFormTablestore;
class TFormularyView;

// Answer kinds and parameter kinds of the database layer.
inline constexpr std::uint8_t AnswerTable = 1;
inline constexpr std::uint8_t AnswerQuery = 3;
inline constexpr std::uint8_t ParamsTableOrder = 1;
inline constexpr std::uint8_t ParamsIndex = 2;

class TBDFieldCtrl {
public:
    TBDFieldCtrl(IInfoP_It* Info, TCommonsDM& DataModule, TFormularyView& View,
                 TFormTablestore& Tablestore, IData_IT* Data);
    ~TBDFieldCtrl();

    // Opens the records and the selection methods; false, after the message, when the
    // database cannot be reached.
    bool Open();
    void SelectFullTable();
    void SelectFromFilter();
    void SelectFromIndex();
    void SelectIndex(const QString& Name);
    void ApplyFilter();
    void ShowFilter(const QString& Name);
    void SetCriterValue(int Index, const QString& Text);
    void FillIndexValues();
    void Search(const QString& Text);
    void SetActive(bool Active);
    // Hands the selection to the job before a print or preview; false (after the message, with
    // the focus on the value) when an index value is missing or unfit.
    bool Commit();

    bool FullTable() const { return m_fullTable; }
    bool FromFilter() const { return m_fromFilter; }
    bool FromIndex() const { return m_fromIndex; }
    bool Query() const { return m_query; }
    const QString& IndexName() const { return m_indexName; }
    const QStringList& IndexFields() const { return m_indexFields; }

private:
    void setMode(bool& Mode);
    void initTable();
    void initQuery();
    bool setParameters(std::uint8_t Kind, const QStringList& Params);
    void unfilter();
    std::uint8_t reopenAnswer();
    std::uint8_t createAnswer(std::uint8_t Kind, const QStringList& Description);

    ComPtr<IInfoP_It> m_info;
    ComPtr<IData_IT> m_data;
    TFormTablestore& m_tablestore;
    TFormularyView& m_view;
    TCommonsDM& m_dataModule;
    QStringList m_indexFields;
    QString m_indexName;
    bool m_fullTable = false;
    bool m_fromFilter = false;
    bool m_fromIndex = false;
    bool m_query = false;
};

} // namespace vantu::formulary
