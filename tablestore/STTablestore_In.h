#pragma once

#include "common/zDictionary.h"
#include "tablestore/STTablestorePilot.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace vantu {
class IData_IT;
}

// The service behind the Tablestore object: turns each call into the pilot's operation by
// kind, presets the status, swallows the failures of the list and criteria operations, and
// saves the model after a change that succeeded. It owns the library's dictionary.
namespace vantu::tablestore {

class TTablestore_In {
public:
    TTablestore_In();
    ~TTablestore_In();
    TTablestore_In(const TTablestore_In&) = delete;
    TTablestore_In& operator=(const TTablestore_In&) = delete;

    TTablestorePilot& pilot() { return *m_pilot; }

    void InitAnswer(TCtxtType Kind, const QStringList& Params, QStringList& Answer,
                    std::uint8_t& Status);
    void SetParamters(std::uint8_t Kind, const QStringList& Params, std::uint8_t& Status);
    void Start(std::uint8_t& Status, const QString& Selection);
    void GetCurrent(const QString& FieldName, QVariant& Value);
    void GetType(const QStringList& Params, std::uint8_t& FieldType);
    void GetMaxLength(const QStringList& Params, std::int32_t& Length);
    void GoNext(bool& Eof);
    void FreeAnswer();
    void GetFiltersList(QStringList& List);
    void GetDistinctValues(const QStringList& Params, QStringList& Answer, std::uint8_t& Status);
    void GetQueryList(QStringList& List);
    void GetIndexList(QStringList& List);
    void GetIndexFieldNames(const QString& IndexName, QStringList& FieldNames,
                            QStringList& FieldOptions);
    void CreateRef(TCtxtType Kind, const QStringList& Params, std::uint8_t& Status,
                   QStringList& Answer, IData_IT* DataIntf);
    void DeleteRef(TCtxtType Kind, const QStringList& Params, std::uint8_t& Status,
                   QStringList& Answer);
    void UpdateRef(TCtxtType Kind, const QStringList& Params, std::uint8_t& Status,
                   QStringList& Answer, IData_IT* DataIntf);
    void ReadAnswer(TCtxtType Kind, const QStringList& Params, QStringList& Answer,
                    std::uint8_t& Status);
    void WizardTablestore(TCtxtType Kind, const QStringList& Params, std::uint8_t& Status,
                          QStringList& Answer);
    void FileDescriptor(std::uint8_t& Status);
    void ApplyFilter(QString& SQL, std::uint8_t& Status);
    void UnFilter();
    void SetCriterValue(std::int32_t Index, const QString& Value);
    void GetDefaultFilter(QString& Name);
    void GetCriterList(QStringList& List);
    void GetCriterInfos(std::int32_t Index, QStringList& Infos);
    void GetTableFromFilter(const QStringList& Params, QStringList& Answer);
    void SetIdLanguage(std::int32_t Language);
    void CreateDefaultFilter(const QStringList& Params, std::uint8_t& Status, QStringList& Answer);
    void ContexteIsValide(const QStringList& Params, std::uint8_t& Status);
    void Close();
    void ActivateQuery(QStringList& Answer, std::uint8_t& Status);
    QAbstractItemModel* AnswerModel(std::uint8_t Which);

private:
    // Restores the tree state, runs the operation with the status preset to 1, and saves the
    // model when it answered 0; a save that fails answers 1.
    template <class Operation>
    void change(std::uint8_t& Status, QStringList& Answer, Operation&& Run);

    std::unique_ptr<TDictionary> m_dictionary;
    std::unique_ptr<TTablestorePilot> m_pilot;
};

} // namespace vantu::tablestore
